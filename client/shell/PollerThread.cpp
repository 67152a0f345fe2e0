/*
 * Runs a cycle on a thread, sleeps for the interval and repeats until told to stop. The HTTP
 * client and the REST session are made inside the first cycle, so they live on the thread that
 * runs it, and run() ends both there after the loop. The stop flag is read and written under the
 * mutex that the sleep waits on, so a stop cannot slip in between the check and the wait. Results
 * leave through a queued call on the receiver's thread.
 */
#include "client/shell/PollerThread.h"

#include "client/shell/HttpCliente.h"
#include "platform/core/Errors.h"

#include <QDeadlineTimer>
#include <QDebug>

namespace {

// A request that hangs does not hold the poller, nor the program's end, for long.
constexpr int TempoLimiteMs = 15000;

} // namespace

PollerThread::PollerThread(const TSM &sm, PollerContexto contexto, std::chrono::milliseconds intervalo, DestinoPollers &destino,
                           QObject &receptor)
    : m_contexto(std::move(contexto)), m_sm(sm), m_intervalo(intervalo), m_destino(destino), m_receptor(receptor)
{
}

PollerThread::~PollerThread()
{
    parar();
    wait();
}

void PollerThread::parar()
{
    QMutexLocker trava(&m_mutex);
    m_parar = true;
    m_acordar.wakeAll();
}

bool PollerThread::parado() const
{
    QMutexLocker trava(&m_mutex);
    return m_parar;
}

bool PollerThread::dormir()
{
    QMutexLocker trava(&m_mutex);
    const QDeadlineTimer prazo(m_intervalo);
    // A spurious wake-up just waits again. The deadline is fixed before the loop, so that does not
    // restart the interval.
    while (!m_parar && !prazo.hasExpired())
        m_acordar.wait(&m_mutex, prazo);
    return !m_parar;
}

void PollerThread::cicloExecutar()
{
    if (!m_http) {
        m_http = std::make_unique<HttpCliente>(m_sm.parametros().confiaveis);
        m_http->tempoLimiteDefinir(TempoLimiteMs);
    }
    try {
        if (!m_sessao) {
            TSM::SetSession(*m_http, m_sm.GetSession(*m_http, m_contexto.tokenRest, m_contexto.contaNuvem));
            m_sessao = true;
        }
        ciclo();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Tavrel:" << e.what(); // the next cycle tries again
    }
}

void PollerThread::run()
{
    do
        cicloExecutar();
    while (dormir());
    if (m_sessao) {
        try {
            m_sm.CloseSession(*m_http);
        } catch (const std::exception &) {
            // the bridge ends an idle session by itself
        }
    }
    m_http.reset();
}

TSM::RespostaRest PollerThread::postar(const RequisicaoPoller &requisicao, ClientDataSet *dataSet)
{
    return m_sm.UrlPostResposta(*m_http, requisicao.url, requisicao.corpo, dataSet);
}

qint32 PollerThread::numero(const RequisicaoPoller &requisicao)
{
    const TSM::RespostaRest resposta = postar(requisicao);
    bool ok = false;
    const qint32 valor = resposta.texto.toInt(&ok);
    // An empty text does not convert either, so it is an error and not a zero.
    if (resposta.erro || !ok)
        throw AppError(QStringLiteral("Resposta não numérica de %1: %2").arg(requisicao.url, resposta.texto.left(200)));
    return valor;
}

void PollerThread::naJanela(std::function<void(DestinoPollers &)> trabalho)
{
    // Destroying the receiver discards calls still queued to it; the destination is held by
    // reference and must last as long.
    QMetaObject::invokeMethod(
        &m_receptor,
        [&destino = m_destino, trabalho = std::move(trabalho)] {
            if (destino.Recebendo())
                trabalho(destino);
        },
        Qt::QueuedConnection);
}
