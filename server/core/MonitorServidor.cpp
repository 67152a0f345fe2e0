/*
 * Keeps the live picture of users and sessions that the server window shows, and carries out its
 * commands. The session table's signals arrive on session threads and change two linked
 * containers, users by key and sessions by name, under one mutex; the read methods build copies
 * under the same mutex. Open connections are not stored here but read from the session table at
 * each call. The change signals are emitted after the mutex is released, so a directly connected
 * slot can call the read methods without deadlock.
 */
#include "server/core/MonitorServidor.h"

#include "platform/core/BrFormat.h"
#include "platform/core/LogFile.h"
#include "platform/rpc/server/SessionTable.h"
#include "server/core/SessaoConexoes.h"
#include "server/core/TscServerContainer.h"

#include <QDir>
#include <QThread>

#include <algorithm>

namespace {

QString enderecoTexto(const QHostAddress &endereco, quint16 porta)
{
    if (endereco.isNull())
        return QStringLiteral("Channel está esperando pela propriedade ClientInfo.");
    bool ipv4 = false;
    const quint32 v4 = endereco.toIPv4Address(&ipv4);
    return QStringLiteral("%1:%2").arg(ipv4 ? QHostAddress(v4).toString() : endereco.toString()).arg(porta);
}

// The parameters of a connection as name=value lines; the password stays out of the log.
QStringList parametrosLinhas(const ConnectionSettings &c)
{
    // The list is never empty, which ConexoesDespejar relies on when it puts the session's
    // identity in front of the first line.
    QStringList linhas{QStringLiteral("DriverName=") + databaseKindName(c.kind), QStringLiteral("Database=") + c.database};
    if (c.kind == DatabaseKind::MySQL)
        linhas.append(QStringLiteral("HostName=") + c.host + (c.port ? QStringLiteral(":%1").arg(c.port) : QString()));
    linhas.append(QStringLiteral("User_Name=") + c.user);
    return linhas;
}

} // namespace

MonitorServidor::MonitorServidor(TscServerContainer &container, const QString &pastaLogs, QObject *parent)
    : QObject(parent), m_container(container), m_pastaLogs(pastaLogs), m_horaInicial(QDateTime::currentDateTime())
{
    m_ativo.start();
    SessionTable &sessoes = container.sessoes();
    // The hooks run on the sessions' threads, many at once.
    connect(&sessoes, &SessionTable::sessionCreated, this, [this](const SessionInfo &s) { sessaoCriada(s); },
            Qt::DirectConnection);
    connect(&sessoes, &SessionTable::sessionClosed, this, [this](const SessionInfo &s) { sessaoEncerrada(s); },
            Qt::DirectConnection);
    // Connections need no bookkeeping here, so the three signals are passed on as one and a
    // listener reads the current list through Conexoes().
    connect(&sessoes, &SessionTable::connectionOpened, this, &MonitorServidor::conexoesAlteradas, Qt::DirectConnection);
    connect(&sessoes, &SessionTable::connectionBound, this, &MonitorServidor::conexoesAlteradas, Qt::DirectConnection);
    connect(&sessoes, &SessionTable::connectionClosed, this, &MonitorServidor::conexoesAlteradas, Qt::DirectConnection);
}

QString MonitorServidor::UsuarioChaveObter(const QString &nomeUsuario)
{
    // Empty parts count: "acme||PRINCIPAL" has three and gives "acme()", while "acme|maria" has
    // two and gets the placeholder, so all malformed names share one entry in the users list.
    const QStringList partes = nomeUsuario.split(QLatin1Char('|'));
    if (partes.size() != 3)
        return QStringLiteral("SemConta(SemUsuario)");
    return partes.at(0) + QLatin1Char('(') + partes.at(1) + QLatin1Char(')');
}

QString MonitorServidor::TempoAtivoTexto(qint64 segundos)
{
    // For 93784 seconds, dias is 1 and resto 7384, which is 2 h 3 min 4 s, so the text is "1d
    // 02:03:04"; 86399 gives "23:59:59" with no day part.
    const qint64 dias = segundos / 86400;
    const qint64 resto = segundos % 86400;
    const QString horas = QStringLiteral("%1:%2:%3")
                              .arg(resto / 3600, 2, 10, QLatin1Char('0'))
                              .arg(resto / 60 % 60, 2, 10, QLatin1Char('0'))
                              .arg(resto % 60, 2, 10, QLatin1Char('0'));
    return dias > 0 ? QStringLiteral("%1d %2").arg(dias).arg(horas) : horas;
}

void MonitorServidor::sessaoCriada(const SessionInfo &sessao)
{
    {
        QMutexLocker trava(&m_usuariosMutex);
        TUsuarioInfo &info = m_usuarios[UsuarioChaveObter(sessao.userName)];
        // A session already listed changes nothing, not even the login time. The return leaves the
        // whole method, so no signal is emitted either.
        if (info.SessaoId.contains(sessao.name))
            return;
        info.SessaoId.append(sessao.name);
        info.UsuarioConta = sessao.userName;
        info.UsuarioLoginData = QDateTime::currentDateTime();
        m_sessoes.insert(sessao.name, {sessao.name, sessao.identity, sessao.transport == Session::Transport::Rest});
    }
    emit usuariosAlterados();
}

void MonitorServidor::sessaoEncerrada(const SessionInfo &sessao)
{
    {
        QMutexLocker trava(&m_usuariosMutex);
        m_sessoes.remove(sessao.name);
        // The session is searched for under every user, not by key, and a user disappears with the
        // last session. erase() already returns the next entry, so the iterator must not be
        // advanced again after it.
        for (auto it = m_usuarios.begin(); it != m_usuarios.end();) {
            it->SessaoId.removeAll(sessao.name);
            it = it->SessaoId.isEmpty() ? m_usuarios.erase(it) : std::next(it);
        }
    }
    emit usuariosAlterados();
}

QList<MonitorServidor::Usuario> MonitorServidor::Usuarios() const
{
    QMutexLocker trava(&m_usuariosMutex);
    QList<Usuario> usuarios;
    for (auto it = m_usuarios.cbegin(); it != m_usuarios.cend(); ++it)
        usuarios.append({it.key(), QStringLiteral("%1[%2] - %3")
                                       .arg(it.key())
                                       .arg(it->SessaoId.size())
                                       .arg(BrFormat::dateTime(it->UsuarioLoginData))});
    // The map orders keys by character code, which puts "Zeca(...)" before "ana(...)". This sort
    // ignores case, and keys that differ only in case keep the map's order.
    std::stable_sort(usuarios.begin(), usuarios.end(), [](const Usuario &a, const Usuario &b) {
        return a.chave.compare(b.chave, Qt::CaseInsensitive) < 0;
    });
    return usuarios;
}

QList<MonitorServidor::Sessao> MonitorServidor::Sessoes(const QString &chave) const
{
    QMutexLocker trava(&m_usuariosMutex);
    QList<Sessao> sessoes;
    // A key without live sessions gives an empty list, since value() then returns a default entry.
    for (const QString &nome : m_usuarios.value(chave).SessaoId)
        sessoes.append(m_sessoes.value(nome, Sessao{nome}));
    return sessoes;
}

QList<MonitorServidor::Conexao> MonitorServidor::Conexoes() const
{
    QList<Conexao> conexoes;
    for (const ConnectionInfo &c : m_container.sessoes().connections())
        conexoes.append({c.id, enderecoTexto(c.peerAddress, c.peerPort), c.sessionIdentity, c.userName});
    return conexoes;
}

bool MonitorServidor::Desconectar(quint64 conexao)
{
    return m_container.sessoes().closeConnection(conexao);
}

void MonitorServidor::LogHabilitar(bool habilitado)
{
    // Switching on while already on appends another dump.
    m_container.setLogHabilitado(habilitado);
    if (habilitado)
        ConexoesDespejar();
}

bool MonitorServidor::ConexoesDespejar() const
{
    QStringList linhas;
    try {
        const auto parametros = SessaoConexoes::existe() ? SessaoConexoes::instancia().parametrosPrincipais()
                                                         : QList<std::pair<int, ConnectionSettings>>();
        for (const auto &[identidade, configuracao] : parametros) {
            QStringList entrada = parametrosLinhas(configuracao);
            entrada.first().prepend(QStringLiteral("[%1] - ").arg(identidade));
            linhas += entrada;
        }
    } catch (const std::exception &e) {
        // A failure to read the parameters becomes two lines in the file instead of reaching the
        // caller. The returned value therefore tells only whether the lines were written.
        linhas << QStringLiteral("ErroAoLerHash") << QString::fromUtf8(e.what());
    }
    return LogFile::appendLines(QDir(m_pastaLogs).filePath(QString::fromLatin1(ArquivoConexoes)), linhas);
}

void MonitorServidor::Encerrar()
{
    // The transports belong to the container's thread.
    const auto parar = [this] { m_container.parar(); };
    // A blocking queued call to the current thread would wait for itself forever, so that case
    // runs directly. From another thread the call returns only after parar() has finished, and the
    // container's thread must be running its event loop.
    if (m_container.thread() == QThread::currentThread())
        parar();
    else
        QMetaObject::invokeMethod(&m_container, parar, Qt::BlockingQueuedConnection);
}

QString MonitorServidor::TempoAtivo() const
{
    return TempoAtivoTexto(m_ativo.elapsed() / 1000);
}
