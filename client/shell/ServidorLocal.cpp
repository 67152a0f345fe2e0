/*
 * Starts the server program as a child process and polls until it answers, ends, or the wait is
 * given up. ServidorLocal holds the waiting rules and reaches the outside only through Processo
 * and the functions of Ambiente, while QProcessFilho is the real process behind them. m_iniciado
 * ties the calls together: iniciar sets it, and parar, also called by the destructor, acts only
 * while it is set.
 */
#include "client/shell/ServidorLocal.h"

#include "common/Processos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <sys/prctl.h>

namespace {

class QProcessFilho : public ServidorLocal::Processo {
public:
    QProcessFilho()
    {
        // The server's messages go where the client's go (the terminal of "make run").
        m_processo.setProcessChannelMode(QProcess::ForwardedChannels);
        m_processo.setInputChannelMode(QProcess::ForwardedInputChannel);
        // When this client dies without stopping it, the server is told to end.
        m_processo.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    }
    ~QProcessFilho() override
    {
        // Gives the process its grace period; QProcess's own destructor would kill it at once.
        if (m_processo.state() != QProcess::NotRunning)
            encerrar(ServidorLocal::PrazoEncerramentoMs);
    }
    bool iniciar(const QString &programa, const QStringList &argumentos) override
    {
        m_processo.setWorkingDirectory(QFileInfo(programa).absolutePath());
        m_processo.start(programa, argumentos);
        return m_processo.waitForStarted(10000);
    }
    bool vivo() override
    {
        m_processo.waitForFinished(0); // takes in an end that has happened
        return m_processo.state() == QProcess::Running;
    }
    qint64 id() const override { return m_processo.processId(); }
    void encerrar(int prazoMs) override
    {
        if (m_processo.state() == QProcess::NotRunning)
            return;
        m_processo.terminate();
        // The deadline applies to each of the two waits, so with 5000 ms the call can block for
        // about ten seconds.
        if (!m_processo.waitForFinished(prazoMs)) {
            m_processo.kill();
            m_processo.waitForFinished(prazoMs);
        }
    }

private:
    QProcess m_processo;
};

} // namespace

ServidorLocal::ServidorLocal(std::unique_ptr<Processo> processo, Ambiente ambiente)
    : m_processo(std::move(processo)), m_ambiente(std::move(ambiente))
{
}

ServidorLocal::~ServidorLocal()
{
    parar();
}

QString ServidorLocal::ProgramaCaminho()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("TavrelServidor"));
}

QStringList ServidorLocal::Argumentos(quint16 porta)
{
    // Port 8080, for instance, becomes the argument "-8080".
    return {QStringLiteral("-multi"), QStringLiteral("-min"), QStringLiteral("-%1").arg(porta)};
}

std::unique_ptr<ServidorLocal::Processo> ServidorLocal::ProcessoFilho()
{
    return std::make_unique<QProcessFilho>();
}

ServidorLocal::Ambiente ServidorLocal::AmbientePadrao(std::function<bool(quint16)> responde,
                                                      std::function<void(bool)> preparando, std::function<bool()> desistiu)
{
    // Shared, because copies of the std::function must go on reading the same clock.
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    return {std::move(responde), [](int ms) { Aguardar(ms); }, [relogio] { return relogio->elapsed(); },
            std::move(preparando), std::move(desistiu)};
}

ServidorLocal::Resultado ServidorLocal::iniciar(const QString &programa, quint16 porta)
{
    if (!m_processo->iniciar(programa, Argumentos(porta)))
        return Resultado::NaoIniciou;
    // Set only after a successful start, so parar leaves a process that never started alone.
    m_iniciado = true;
    const auto falhou = [this](Resultado resultado) {
        parar();
        return resultado;
    };
    // The first wait is 0, so the first try comes at once; the other 1000 wait 1 ms each. A
    // process that ends stops the tries early.
    for (const int espera : EsperasMs) {
        if (espera > 0)
            m_ambiente.aguardar(espera);
        if (m_ambiente.responde(porta))
            return Resultado::Pronto;
        if (!m_processo->vivo())
            return falhou(Resultado::Terminou);
    }
    // Alive but silent: a local service prepares its database before it answers.
    const qint64 inicio = m_ambiente.agoraMs();
    m_ambiente.preparando(true);
    // Hides the notice on every way out of the loop, exceptions included. On a failure the notice
    // goes only after falhou has stopped the process, since the return value is computed before
    // locals are destroyed.
    struct Esconder {
        const std::function<void(bool)> &preparando;
        ~Esconder() { preparando(false); }
    } esconder{m_ambiente.preparando};
    for (;;) {
        m_ambiente.aguardar(IntervaloPreparoMs);
        if (m_ambiente.responde(porta))
            return Resultado::Pronto;
        if (!m_processo->vivo())
            return falhou(Resultado::Terminou);
        // This function may be left empty, and then nobody can give up; the other functions of
        // Ambiente are called without such a test.
        if (m_ambiente.desistiu && m_ambiente.desistiu())
            return falhou(Resultado::Desistiu);
        // Checked after each wait and probe, so the wait can pass the 900000 ms limit by one
        // round.
        if (m_ambiente.agoraMs() - inicio > LimitePreparoMs)
            return falhou(Resultado::TempoEsgotado);
    }
}

void ServidorLocal::parar()
{
    if (!m_iniciado)
        return;
    // Cleared first, so a second call, such as the destructor's after a failed start, does
    // nothing.
    m_iniciado = false;
    m_processo->encerrar(PrazoEncerramentoMs);
}

bool ServidorLocal::ativo()
{
    return m_iniciado && m_processo->vivo();
}

qint64 ServidorLocal::id() const
{
    return m_processo->id();
}
