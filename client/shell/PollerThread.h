#pragma once

#include "client/shell/PollerContexto.h"
#include "client/shell/PollerRequisicoes.h"
#include "client/shell/TSM.h"

#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <chrono>
#include <functional>
#include <memory>

class HttpCliente;

// A user online today, as the side list shows him.
struct UsuarioOnline {
    qint32 id = 0;
    QString nome;
    QString hora;      // the time of his latest login, as text
    QString aplicacao; // "Desktop" or "Web"
};

// What the pollers bring to the main window. Called on the main thread, one call at a time.
class DestinoPollers {
public:
    virtual ~DestinoPollers() = default;
    // This login was taken over: the program ends.
    virtual void SessaoEncerrada() = 0;
    virtual void AlertaDeMensagemExibir(qint32 AnotacaoId, const QString &Assunto, const QString &Descricao) = 0;
    virtual void UsuariosListaPreencher(const QList<UsuarioOnline> &usuarios) = 0;
    virtual void UsuariosListaLimpar() = 0;
    virtual void BatePapoAbrir(qint32 SalaId) = 0;
    virtual void ContadoresExibir(qint32 imoveis, qint32 preCadastros) = 0;
    virtual void NotificacaoMostrar() = 0;
    // False once the window has stopped its pollers: what they still had queued is dropped.
    virtual bool Recebendo() const { return true; }
};

// One poller: a thread with its own HTTP client and REST session that runs a cycle, sleeps for its
// interval and again, until parar(). A cycle's error ends that cycle only; a session that could not
// be had is asked for again at the next cycle. Window work goes to the main thread, through the
// receiver's event queue, without the poller waiting for it.
class PollerThread : public QThread {
public:
    PollerThread(const TSM &sm, PollerContexto contexto, std::chrono::milliseconds intervalo, DestinoPollers &destino,
                 QObject &receptor);
    // The owner stops and waits for a poller before destroying it (its cycle is the subclass's).
    ~PollerThread() override;

    // One cycle now, on the calling thread (the poller's own loop runs these): the REST session
    // first when it has none yet. A cycle's error ends the cycle.
    void cicloExecutar();
    // Wakes the poller and ends it after its current cycle.
    void parar();
    bool parado() const;
    const PollerContexto &contexto() const { return m_contexto; }

protected:
    void run() override;
    virtual void ciclo() = 0;

    // The request through this poller's client (TSM::UrlPostResposta).
    TSM::RespostaRest postar(const RequisicaoPoller &requisicao, ClientDataSet *dataSet = nullptr);
    // The whole-number answer of a request; AppError for an error or another answer.
    qint32 numero(const RequisicaoPoller &requisicao);
    // Runs on the main thread, later, if the window still receives then.
    void naJanela(std::function<void(DestinoPollers &)> trabalho);

    const PollerContexto m_contexto;

private:
    bool dormir(); // false when told to stop

    const TSM &m_sm;
    const std::chrono::milliseconds m_intervalo;
    DestinoPollers &m_destino;
    QObject &m_receptor;
    std::unique_ptr<HttpCliente> m_http; // made by the first cycle, on its thread
    bool m_sessao = false;
    mutable QMutex m_mutex;
    QWaitCondition m_acordar;
    bool m_parar = false;
};
