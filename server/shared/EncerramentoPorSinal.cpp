/*
 * Carries a POSIX signal into the Qt event loop as one byte holding its number, which comes out as
 * sinalRecebido. Handler and notifier share the file-level socket pair, so one instance at a time
 * may exist.
 */
#include "server/shared/EncerramentoPorSinal.h"

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int pares[2] = {-1, -1};

void aoReceberSinal(int sinal)
{
    // Only async-signal-safe calls are allowed here; write is one, emitting a Qt signal is not.
    const char byte = char(sinal);
    [[maybe_unused]] const auto escrito = ::write(pares[0], &byte, 1);
}

} // namespace

EncerramentoPorSinal::EncerramentoPorSinal(QObject *parent) : QObject(parent)
{
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pares);
    m_notificador = std::make_unique<QSocketNotifier>(pares[1], QSocketNotifier::Read);
    connect(m_notificador.get(), &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        if (::read(pares[1], &byte, 1) == 1)
            emit sinalRecebido(int(byte));
    });
    struct sigaction acao {};
    acao.sa_handler = aoReceberSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &acao, nullptr);
    sigaction(SIGINT, &acao, nullptr);
}

EncerramentoPorSinal::~EncerramentoPorSinal()
{
    // Default handling returns first, so no handler writes to a closed descriptor.
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    m_notificador.reset();
    ::close(pares[0]);
    ::close(pares[1]);
    pares[0] = pares[1] = -1;
}
