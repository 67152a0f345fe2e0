/*
 * Decides at startup whether this process is the first instance, using a lock file and a local
 * socket that share one base path. The lock alone settles who is first; the socket only carries
 * the request to show the window. The winner starts listening, and a later instance either runs
 * alongside or sends the request and reports that it should end. The lock is held as long as this
 * object lives, so it must outlast the program's work.
 */
#include "server/shared/GuardaInstanciaUnica.h"

#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"

#include <QDir>
#include <QLocalSocket>

namespace {
const QByteArray PedidoMostrar = "mostrar\n";
}

GuardaInstanciaUnica::GuardaInstanciaUnica(const QString &nomeInstancia, const QString &pastaExecucao,
                                           const QString &pastaPrograma, QObject *parent)
    : QObject(parent), m_caminhoBase(QDir(pastaExecucao).filePath(nomeInstancia)), m_pastaPrograma(pastaPrograma)
{
}

GuardaInstanciaUnica::Resultado GuardaInstanciaUnica::verificar(bool guardaLigada)
{
    if (!guardaLigada)
        return Resultado::Desligada;
    m_trava = std::make_unique<QLockFile>(m_caminhoBase + QStringLiteral(".lock"));
    m_trava->setStaleLockTime(0); // a lock is stale only when its process is gone
    // A zero timeout makes the attempt return at once instead of waiting for the other instance.
    if (m_trava->tryLock(0)) {
        // Must follow the lock: escutar removes the existing socket, which without the lock could
        // belong to a running instance.
        escutar();
        return Resultado::Primeira;
    }
    m_trava.reset();
    if (instanciasMultiplasPermitidas())
        return Resultado::AoLado;
    avisarPrimeira();
    return Resultado::OutraFoiChamada;
}

bool GuardaInstanciaUnica::instanciasMultiplasPermitidas() const
{
    try {
        return IniFile::load(QDir(m_pastaPrograma).filePath(QStringLiteral("sig_gen.ini")))
            .boolValue(QStringLiteral("Options"), QStringLiteral("MultipleInstance"), false);
    } catch (const AppError &) {
        return false; // an unreadable file counts as a missing one
    }
}

void GuardaInstanciaUnica::avisarPrimeira() const
{
    QLocalSocket socket;
    socket.connectToServer(m_caminhoBase + QStringLiteral(".sock"));
    // Each wait is limited to two seconds. If the first instance does not answer, the request is
    // dropped and verificar still returns OutraFoiChamada.
    if (!socket.waitForConnected(2000))
        return;
    socket.write(PedidoMostrar);
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
}

void GuardaInstanciaUnica::escutar()
{
    const QString nome = m_caminhoBase + QStringLiteral(".sock");
    QLocalServer::removeServer(nome); // left behind by an instance that died; we hold the lock now
    m_servidor = std::make_unique<QLocalServer>();
    // Limits connections to processes of the same user.
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_servidor->listen(nome))
        return; // the guard still holds through the lock; only the wake-up is lost
    connect(m_servidor.get(), &QLocalServer::newConnection, this, [this] {
        // Drains the queue, as several connections may be pending when the signal is handled.
        while (QLocalSocket *socket = m_servidor->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(PedidoMostrar.trimmed()))
                    emit mostrarSolicitado();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}
