/*
 * Tracks each database's upgrade in a process-wide registry of shared Estado objects. The first
 * Iniciar for a database creates its Estado, reads the stored version and, when steps are needed,
 * starts atualizar on another thread; later calls only read the state. atualizar publishes its
 * progress through definir, which wakes the sessions blocked in Aguardar. One mutex guards the
 * registry and each Estado has its own, so waiting for one database does not hold up the others.
 */
#include "server/core/AtualizacaoBanco.h"

#include "common/ThreadExecute.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/LogFile.h"
#include "platform/data/Connection.h"
#include "schema/AgencySchema.h"
#include "server/core/BackupAtualizacao.h"
#include "server/core/EstatisticasIndices.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QWaitCondition>
#include <cstdio>
#include <memory>

namespace {

// One database's upgrade, shared by the thread running it and the sessions waiting for it.
class Estado {
public:
    // Verificando lasts while Iniciar reads the version; Pronto and Falhou are the phases that end
    // a wait.
    enum class Fase { Verificando, Atualizando, Pronto, Falhou };

    // Pronto: true; running: false; failed: AppError.
    bool situacao() const
    {
        QMutexLocker trava(&m_mutex);
        if (m_fase == Fase::Falhou)
            throw AppError(m_erro);
        return m_fase == Fase::Pronto;
    }
    void aguardar() const
    {
        QMutexLocker trava(&m_mutex);
        // The phase is tested again after each wake-up, because definir also wakes the waiters
        // when a step merely advances the version.
        while (m_fase == Fase::Verificando || m_fase == Fase::Atualizando)
            m_mudou.wait(&m_mutex);
        if (m_fase == Fase::Falhou)
            throw AppError(m_erro);
    }
    std::optional<QString> versaoEmAndamento() const
    {
        QMutexLocker trava(&m_mutex);
        if (m_fase == Fase::Falhou)
            throw AppError(m_erro);
        // Verificando also gives nothing, as no version is known yet.
        return m_fase == Fase::Atualizando ? std::optional<QString>(QString::number(m_versao)) : std::nullopt;
    }
    // Phase, version and error change under one lock, so a reader never sees a phase with another
    // phase's message. Arguments left out clear the old values.
    void definir(Fase fase, int versao = 0, const QString &erro = QString())
    {
        QMutexLocker trava(&m_mutex);
        m_fase = fase;
        m_versao = versao;
        m_erro = erro;
        m_mudou.wakeAll();
    }

private:
    mutable QMutex m_mutex;
    mutable QWaitCondition m_mudou;
    Fase m_fase = Fase::Verificando;
    int m_versao = 0;
    QString m_erro;
};

struct Registro {
    // Guards both estados and pastaLogs. It is not recursive, so registrar and pastaServidor must
    // not be called while holding it.
    QMutex mutex;
    // Shared ownership keeps an Estado alive for its thread and its waiters after it leaves the
    // table.
    QHash<QString, std::shared_ptr<Estado>> estados;
    QString pastaLogs;
};

Registro &registro()
{
    static Registro r;
    return r;
}

// Settings that differ in anything but these four values share one Estado, and so one upgrade.
QString chave(const ConnectionSettings &banco)
{
    return QStringLiteral("%1|%2|%3|%4").arg(int(banco.kind)).arg(banco.host).arg(banco.port).arg(banco.database);
}

QString nomeBanco(const ConnectionSettings &banco)
{
    return banco.host.isEmpty() ? banco.database : banco.host + QLatin1Char('/') + banco.database;
}

void registrar(const QString &linha)
{
    std::fprintf(stderr, "%s\n", linha.toLocal8Bit().constData());
    std::fflush(stderr);
    // The folder is copied under the lock and the file written after it, so disk work does not
    // hold up the registry.
    QString pasta;
    {
        QMutexLocker trava(&registro().mutex);
        pasta = registro().pastaLogs;
    }
    if (!pasta.isEmpty())
        LogFile::append(QDir(pasta).filePath(QStringLiteral("TavrelAtualizacao.Log")), linha);
}

QString pastaServidor()
{
    QMutexLocker trava(&registro().mutex);
    return registro().pastaLogs.isEmpty() ? QDir::currentPath() : registro().pastaLogs;
}

// The upgrade itself, on its own thread.
void atualizar(const std::shared_ptr<Estado> &estado, const ConnectionSettings &banco, int versao)
{
    const QString nome = nomeBanco(banco);
    // Declared outside the try so that the handler below can name the backup when a later step
    // fails.
    QString copia;
    try {
        Connection conexao(banco);
        conexao.open();
        AgencySchema::UpgradeHooks passos;
        passos.beforeSteps = [&](int encontrada) {
            registrar(QStringLiteral("Atualizando o banco de dados %1 da versão %2 para a %3.").arg(nome).arg(encontrada).arg(AgencySchema::version));
            estado->definir(Estado::Fase::Atualizando, encontrada);
            if (banco.kind != DatabaseKind::Firebird)
                return;
            try {
                copia = BackupAtualizacao::Executar(banco, encontrada, pastaServidor(), Clock::now());
            } catch (const AppError &e) {
                // Thrown out of the hook, this reaches the handler at the end of atualizar and
                // becomes the database's stored failure.
                throw AppError(QStringLiteral("Não foi possível fazer a cópia de segurança do banco de dados antes de atualizá-lo; "
                                              "nada foi alterado nele. %1").arg(e.message()));
            }
            registrar(QStringLiteral("Cópia de segurança do banco de dados %1 (versão %2): %3").arg(nome).arg(encontrada).arg(copia));
        };
        // Stays false when no step completed, and the statistics are then left alone.
        bool mudou = false;
        passos.stepDone = [&](int alcancada) {
            mudou = true;
            registrar(QStringLiteral("Banco de dados %1 na versão %2.").arg(nome).arg(alcancada));
            estado->definir(Estado::Fase::Atualizando, alcancada);
        };
        AgencySchema::upgrade(conexao, passos);
        // Steps move data: the planner's figures are taken again for the upgraded tables.
        if (mudou)
            EstatisticasIndices::Atualizar(conexao);
        // Set only after the statistics, so waiting sessions go on when that work is over too.
        estado->definir(Estado::Fase::Pronto);
    } catch (const std::exception &e) {
        // The failure has to end in definir: an Estado left in Atualizando would keep its waiters
        // blocked for good.
        QString mensagem = QString::fromUtf8(e.what());
        if (!copia.isEmpty())
            mensagem += QStringLiteral("\nCópia de segurança feita antes da atualização: %1").arg(copia);
        registrar(QStringLiteral("Banco de dados %1: %2").arg(nome, mensagem));
        estado->definir(Estado::Fase::Falhou, versao, mensagem);
    }
}

} // namespace

namespace AtualizacaoBanco {

void Configurar(const QString &pastaLogs)
{
    QMutexLocker trava(&registro().mutex);
    registro().pastaLogs = pastaLogs;
}

bool Iniciar(const ConnectionSettings &banco)
{
    const QString k = chave(banco);
    std::shared_ptr<Estado> estado;
    {
        QMutexLocker trava(&registro().mutex);
        // Looking up and inserting happen under one lock, so of two simultaneous first calls only
        // one starts the upgrade.
        estado = registro().estados.value(k);
        if (!estado) {
            estado = std::make_shared<Estado>();
            registro().estados.insert(k, estado);
        } else {
            // Released first, since situacao takes the Estado's own lock and may throw. It gives
            // false while the other caller is still checking or upgrading.
            trava.unlock();
            return estado->situacao();
        }
    }
    int versao = 0;
    try {
        Connection conexao(banco);
        conexao.open();
        versao = AgencySchema::storedVersion(conexao);
        AgencySchema::checkUpgradable(versao);
    } catch (const DatabaseError &e) {
        // The database could not be read: the next connection looks again.
        {
            QMutexLocker trava(&registro().mutex);
            registro().estados.remove(k);
        }
        // The entry is already out of the table, so new calls start afresh, while those holding
        // this Estado are woken with the error.
        estado->definir(Estado::Fase::Falhou, 0, e.message());
        throw;
    } catch (const AppError &e) {
        // Refused: nothing was changed, and the answer stays.
        registrar(QStringLiteral("Banco de dados %1: %2").arg(nomeBanco(banco), e.message()));
        estado->definir(Estado::Fase::Falhou, versao, e.message());
        throw;
    }
    if (versao == AgencySchema::version) {
        estado->definir(Estado::Fase::Pronto);
        return true;
    }
    // Set before the thread starts, so VersaoEmAndamento can answer as soon as Iniciar returns.
    estado->definir(Estado::Fase::Atualizando, versao);
    // The lambda holds its own copies, as the caller's settings may be gone before the thread
    // ends.
    TThreadExecute::Criar([estado, banco, versao] { atualizar(estado, banco, versao); });
    return false;
}

void Aguardar(const ConnectionSettings &banco)
{
    // A known refusal or failure leaves here as an exception; false means a check or an upgrade
    // was under way.
    if (Iniciar(banco))
        return;
    std::shared_ptr<Estado> estado;
    {
        QMutexLocker trava(&registro().mutex);
        estado = registro().estados.value(chave(banco));
    }
    if (estado)
        estado->aguardar();
}

std::optional<QString> VersaoEmAndamento(const ConnectionSettings &banco)
{
    std::shared_ptr<Estado> estado;
    {
        QMutexLocker trava(&registro().mutex);
        estado = registro().estados.value(chave(banco));
    }
    // The registry lock is already released here; the copied pointer keeps the Estado valid.
    return estado ? estado->versaoEmAndamento() : std::nullopt;
}

} // namespace AtualizacaoBanco
