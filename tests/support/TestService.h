/*
 * Server classes for remote-call tests, with a registry that offers them by name. The methods of
 * the main class cover plain values, in-out parameters, data packets, failures, batched calls,
 * session data and concurrency. Instance fields show whether calls reached the same object, while
 * static atomics and a static mutex let a test watch threads, lifetimes and simultaneous calls
 * from outside. Methods that use CallContext::session() need a current session, so they work only
 * within a dispatched call.
 */
#pragma once

#include "platform/core/Errors.h"
#include "platform/rpc/server/CallContext.h"
#include "platform/packet/ProviderHost.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "platform/rpc/server/Session.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <atomic>

// Session data that remembers on which thread it was destroyed.
struct ObjetoDaSessao {
    // Static so that it outlives the object: a test reads it after the session data is gone. The
    // latest destruction overwrites earlier ones.
    static inline std::atomic<QThread *> destruidoEm{nullptr};
    ~ObjetoDaSessao() { destruidoEm = QThread::currentThread(); }
};

// A data module: answers provider operations with what it was asked.
class TDMTeste : public ProviderHost {
public:
    // Answers only for the provider "dspOutros"; another name raises AppError and leaves the count
    // unchanged. The reply echoes the operation and the request, and adds the number of the call.
    QCborValue providerRequest(const QString &provider, const QString &operation, const QCborMap &request) override
    {
        if (provider != QLatin1String("dspOutros"))
            throw AppError(QStringLiteral("Provedor não encontrado: %1").arg(provider));
        return QCborMap{{QStringLiteral("op"), operation}, {QStringLiteral("pedido"), request},
                        {QStringLiteral("chamada"), ++m_chamadas}};
    }

private:
    // Counts per instance: a second call that answers 2 reached the same module, one that answers
    // 1 reached a new module.
    int m_chamadas = 0;
};

// The server class the tests register: one method per kind of behaviour under test.
class TServidorTeste {
public:
    // Totals over all instances in the process, not set back here, so a test should compare with
    // the values it read at its start. Atomic because instances may come and go on different
    // threads.
    static inline std::atomic<int> created{0};
    static inline std::atomic<int> destroyed{0};
    // While this is null, ForaDaThreadProibida answers true on any Qt-known thread; a test stores
    // the thread on which calls must not run.
    static inline std::atomic<QThread *> forbiddenThread{nullptr};

    TServidorTeste() { ++created; }
    ~TServidorTeste() { ++destroyed; }

    QString Eco(const QString &text) const { return text; }
    // The sum is made in 64 bits and then narrowed to 32, so the two parameters exercise different
    // integer widths.
    qint32 Somar(qint32 a, qint64 b) { return qint32(a + b); }
    // The id joins the length of the name with the instance's counter: "CLIENTES" on a new
    // instance gives 8 * 100 + 1 = 801, and the next call 802.
    void ObterId(const QString &tabela, qint32 &id) { id = qint32(tabela.size()) * 100 + ++m_contador; }
    bool CodigoExiste(const QString &, const QString &, qint32 codigo) { return codigo == 7; }
    // valor goes in and comes back: passo 5 with valor 10 returns 15 in valor.
    void Incrementar(qint32 passo, qint32 &valor) { valor += passo; }
    // Has both a result and an output parameter: 7 by 2 returns the text "3" and sets resto to 1.
    QString Dividir(qint32 a, qint32 b, qint32 &resto) { resto = a % b; return QString::number(a / b); }
    Currency Dobrar(Currency valor) { return valor + valor; }
    QDate ProximoDia(QDate dia) { return dia.addDays(1); }
    QDateTime MaisUmaHora(QDateTime momento) { return momento.addSecs(3600); }
    QByteArray Inverter(QByteArray bytes) { std::reverse(bytes.begin(), bytes.end()); return bytes; }
    double Metade(double v) { return v / 2; }
    bool Negar(bool v) { return !v; }
    JsonValue updateEco(JsonValue valor) { return valor; }
    void updateNada() {}
    DataPacket Tabela(qint32 linhas)
    {
        DataPacket p;
        p.fields = {{QStringLiteral("ID"), FieldType::Integer, 0, 0, 0, true, true},
                    {QStringLiteral("NOME"), FieldType::String, 40},
                    {QStringLiteral("VALOR"), FieldType::Currency}};
        // Row 2 has a null VALOR, so that a packet of two or more rows carries a null. Row 1 holds
        // 150 cents and row 3 holds 450. With linhas at 0 the packet has its fields and no rows.
        for (int i = 1; i <= linhas; ++i)
            p.rows.append({i, QStringLiteral("Linha %1").arg(i), i == 2 ? QVariant() : QVariant::fromValue(Currency::fromCents(i * 150))});
        return p;
    }
    QString Falhar(const QString &mensagem) { throw AppError(mensagem); }
    // Methods that answer nothing, for calls sent in batches: each notes its text in the session's
    // instance; Recusar fails with its text.
    void Anotar(const QString &texto) { m_anotados.append(texto); }
    void Recusar(const QString &mensagem) { throw AppError(mensagem); }
    QString Anotados() const { return m_anotados.join(QLatin1Char(',')); }
    // A run of these calls notes its texts as one ("a+b") once the run ends (Session::defer).
    void AnotarJunto(const QString &texto)
    {
        m_juntos.append(texto);
        // The exchange empties m_juntos as it takes the texts, so the next run starts afresh. The
        // lambda holds this, so the instance must still exist when the deferred work runs.
        CallContext::session().defer([this] { m_anotados.append(std::exchange(m_juntos, {}).join(QLatin1Char('+'))); });
    }
    void Abortar() { throw SilentAbort(); }
    qint32 SessaoId() { return CallContext::session().identity(); }
    QString SessaoNome() { return CallContext::session().name(); }
    // Shares its counter with ObterId: after one ObterId on the same instance, this answers 2.
    qint32 Contador() { return ++m_contador; }
    void GuardarObjeto()
    {
        Session &s = CallContext::session();
        s.setText(QStringLiteral("contalogada"), QStringLiteral("acme"));
        // The method keeps no pointer of its own, so the object's life, and the thread recorded at
        // its end, depend on who holds the session's copy.
        s.setObject(QStringLiteral("conexao"), std::make_shared<ObjetoDaSessao>());
    }
    QString ContaLogada() { return CallContext::session().text(QStringLiteral("contalogada")); }
    bool TemObjeto() { return CallContext::session().object<ObjetoDaSessao>(QStringLiteral("conexao")) != nullptr; }
    bool ForaDaThreadProibida() { return QThread::currentThread() != forbiddenThread.load(); }

    // True when `quantas` sessions are inside this method at the same time (within 5 s).
    bool Encontro(qint32 quantas)
    {
        QMutexLocker lock(&s_mutex);
        ++s_presentes;
        s_chegou.wakeAll();
        QDeadlineTimer deadline(5000);
        // The wait releases the mutex, which lets other sessions enter and be counted. The loop
        // checks again after each wake, since an arrival may not yet complete the number: with
        // quantas at 3, the second arrival wakes the first, which goes back to waiting.
        while (s_presentes < quantas && !deadline.hasExpired())
            s_chegou.wait(&s_mutex, deadline);
        // The count is not lowered on return, so a session that wakes late still finds the number
        // reached even if the others have left.
        const bool todas = s_presentes >= quantas;
        return todas;
    }
    // Call before each new meeting, while no session is waiting in Encontro; otherwise arrivals of
    // the previous one are still counted.
    static void resetEncontro() { QMutexLocker lock(&s_mutex); s_presentes = 0; }

private:
    qint32 m_contador = 0;
    QStringList m_anotados;
    QStringList m_juntos;
    // Guards s_presentes. These three are static so that calls on different instances can meet.
    static inline QMutex s_mutex;
    static inline QWaitCondition s_chegou;
    static inline int s_presentes = 0;
};

inline ServerClassRegistry &testRegistry()
{
    // Built once, on the first call, and shared by the whole process: the reference is not const,
    // so a class that one test adds is there for later tests too.
    static ServerClassRegistry registry = [] {
        ServerClassRegistry r;
        // Methods are registered one by one under a text name; a method added to the class needs
        // its own entry here.
        r.registerClass<TServidorTeste>(QStringLiteral("TServidorTeste"))
            .method(QStringLiteral("Eco"), &TServidorTeste::Eco, NothingRequired{})
            .method(QStringLiteral("Somar"), &TServidorTeste::Somar, NothingRequired{})
            .method(QStringLiteral("ObterId"), &TServidorTeste::ObterId, NothingRequired{})
            .method(QStringLiteral("CodigoExiste"), &TServidorTeste::CodigoExiste, NothingRequired{})
            .method(QStringLiteral("Incrementar"), &TServidorTeste::Incrementar, NothingRequired{})
            .method(QStringLiteral("Dividir"), &TServidorTeste::Dividir, NothingRequired{})
            .method(QStringLiteral("Dobrar"), &TServidorTeste::Dobrar, NothingRequired{})
            .method(QStringLiteral("ProximoDia"), &TServidorTeste::ProximoDia, NothingRequired{})
            .method(QStringLiteral("MaisUmaHora"), &TServidorTeste::MaisUmaHora, NothingRequired{})
            .method(QStringLiteral("Inverter"), &TServidorTeste::Inverter, NothingRequired{})
            .method(QStringLiteral("Metade"), &TServidorTeste::Metade, NothingRequired{})
            .method(QStringLiteral("Negar"), &TServidorTeste::Negar, NothingRequired{})
            .method(QStringLiteral("updateEco"), &TServidorTeste::updateEco, NothingRequired{})
            .method(QStringLiteral("updateNada"), &TServidorTeste::updateNada, NothingRequired{})
            .method(QStringLiteral("Tabela"), &TServidorTeste::Tabela, NothingRequired{})
            .method(QStringLiteral("Falhar"), &TServidorTeste::Falhar, NothingRequired{})
            .method(QStringLiteral("Abortar"), &TServidorTeste::Abortar, NothingRequired{})
            .method(QStringLiteral("Anotar"), &TServidorTeste::Anotar, NothingRequired{})
            .method(QStringLiteral("Recusar"), &TServidorTeste::Recusar, NothingRequired{})
            .method(QStringLiteral("Anotados"), &TServidorTeste::Anotados, NothingRequired{})
            .method(QStringLiteral("AnotarJunto"), &TServidorTeste::AnotarJunto, NothingRequired{})
            .method(QStringLiteral("SessaoId"), &TServidorTeste::SessaoId, NothingRequired{})
            .method(QStringLiteral("SessaoNome"), &TServidorTeste::SessaoNome, NothingRequired{})
            .method(QStringLiteral("Contador"), &TServidorTeste::Contador, NothingRequired{})
            .method(QStringLiteral("ForaDaThreadProibida"), &TServidorTeste::ForaDaThreadProibida, NothingRequired{})
            .method(QStringLiteral("Encontro"), &TServidorTeste::Encontro, NothingRequired{})
            .method(QStringLiteral("GuardarObjeto"), &TServidorTeste::GuardarObjeto, NothingRequired{})
            .method(QStringLiteral("ContaLogada"), &TServidorTeste::ContaLogada, NothingRequired{})
            .method(QStringLiteral("TemObjeto"), &TServidorTeste::TemObjeto, NothingRequired{});
        // Registered with no method list: its behaviour lies in the providerRequest it overrides.
        r.registerClass<TDMTeste>(QStringLiteral("TDMTeste"));
        return r;
    }();
    return registry;
}
