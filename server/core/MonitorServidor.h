#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

class TscServerContainer;
struct SessionInfo;

// One entry of the server window's users list: a user key's sessions.
struct TUsuarioInfo {
    QStringList SessaoId;        // names of the user's live sessions
    QString UsuarioConta;        // the transport user name of the latest of them
    QDateTime UsuarioLoginData;  // when the latest of them opened
};

// What the server window shows, kept without widgets: the users by key with their sessions, fed
// by the session table's hooks on the sessions' own threads, and the open TCP connections; plus
// the window's commands (disconnect, log switch with the connection dump, close). Every method may
// be called from any thread; the signals come from the thread that caused the change, so a window
// connects them queued.
class MonitorServidor : public QObject {
    Q_OBJECT
public:
    struct Usuario {
        QString chave;
        QString texto; // "acme(maria)[2] - 01/02/2026 09:15:00"
    };
    struct Sessao {
        QString nome;
        int identidade = 0;
        bool rest = false;
    };
    struct Conexao {
        quint64 id = 0;
        QString texto;     // "127.0.0.1:50321"
        int sessao = 0;    // identity of its session, 0 until the client identified itself
        QString usuario;   // the transport user name
    };

    static constexpr const char *ArquivoConexoes = "TavrelHashConexoes.Log";

    // pastaLogs: where the connection dump is written (the server's working folder).
    MonitorServidor(TscServerContainer &container, const QString &pastaLogs, QObject *parent = nullptr);

    // "acme(maria)" for "acme|maria|PRINCIPAL"; "SemConta(SemUsuario)" unless the name has three parts.
    static QString UsuarioChaveObter(const QString &nomeUsuario);
    // "hh:mm:ss", with the days in front past 24 hours ("1d 01:00:00").
    static QString TempoAtivoTexto(qint64 segundos);

    QList<Usuario> Usuarios() const;        // by key, without regard to case
    QList<Sessao> Sessoes(const QString &chave) const;
    QList<Conexao> Conexoes() const;         // in opening order

    // Asks the connection to close; its session ends once its current call is done.
    bool Desconectar(quint64 conexao);
    // The container's trace and temporary logs; switching them on also writes the connection dump.
    void LogHabilitar(bool habilitado);
    // Appends, for every session's main connection, "[identity] - " and its parameters as
    // name=value lines (never a password) to "TavrelHashConexoes.Log"; the file is created even
    // when there is nothing to write.
    bool ConexoesDespejar() const;
    // Ends every session and stops both transports (on the container's own thread).
    void Encerrar();

    QDateTime HoraInicial() const { return m_horaInicial; }
    QString TempoAtivo() const;

signals:
    void usuariosAlterados();
    void conexoesAlteradas();

private:
    void sessaoCriada(const SessionInfo &sessao);
    void sessaoEncerrada(const SessionInfo &sessao);

    TscServerContainer &m_container;
    const QString m_pastaLogs;
    const QDateTime m_horaInicial;
    QElapsedTimer m_ativo; // up-time on a steady clock, whatever the wall clock does

    mutable QMutex m_usuariosMutex; // FUsuarios and the sessions they name
    QMap<QString, TUsuarioInfo> m_usuarios;
    QHash<QString, Sessao> m_sessoes;
};
