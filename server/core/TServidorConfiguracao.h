#pragma once

class ServerClassRegistry;

#include <QString>

// How a desktop session sets itself up: it points its main connection at its database (a profile
// of this server's INI file in local mode, a cloud account otherwise; the server resolves the
// connection itself, the client never sends driver, host, user or password), logs its user in,
// records presence and checks versions. After login the account and the user are fixed.
class TServidorConfiguracao {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // A profile number ("1", "2" ...) or a cloud account name. The embedded Firebird database of a
    // profile is created (with the first user) when its file does not exist yet.
    void ConectarBancoDados(QString BancoDados);
    // Checks the user's password on the server and marks the session logged in as that user;
    // answers the user id. Also answers a token for one automatic login of this user from that
    // computer (none for computer 0 or while the default password is pending), the REST token of
    // this session's pollers, and whether the user still has the first user's default password:
    // then the session may only change it (SenhaAlterar) before any other work.
    // Refusals: "Usuário ou Senha inválidos!\r\nDigite novamente para continuar..."; after the third
    // wrong password of the session every attempt gets "...Excedido o número máximo (três) de tentativas.".
    qint32 UsuarioAutenticar(QString Login, QString Senha, qint32 ComputadorId, QString &TokenReconexao,
                             QString &TokenRest, bool &SenhaTrocaObrigatoria);
    // An authorisation prompt (Finalidade: "Administrador", "AcessoExterno", ...): checks another
    // user's password without touching the session's own user; answers that user's id and whether
    // an administrator. An administrator's authorisation is recorded on the session. Refusals as the
    // login's; the third wrong password in a row gets the "Excedido" message from then on.
    qint32 UsuarioAutorizar(QString Login, QString Senha, QString Finalidade, bool &Administrador);
    // The automatic login: the user's token for that computer, good once; answers as UsuarioAutenticar.
    qint32 UsuarioReconectar(QString Login, qint32 ComputadorId, QString Token, QString &TokenReconexao,
                             QString &TokenRest, bool &SenhaTrocaObrigatoria);
    // The database of an account or profile without user name or password (the server keeps those).
    QString ParametrosMySQL(QString Conta);
    QString ParametrosFirebird(QString BancoDadosNumero);
    qint32 UsuarioLogar(qint32 UsuarioId);
    // Stores the computer number at Aplicacao/Windows/LoginAutomatico/NumeroIdentificacao of the
    // user's settings.
    void UsuarioComputadorLogado(qint32 MachineModifier, qint32 UsuarioId, QString JsonLoginAutomatico);
    // The logged-in user's current password; a change needs it and stores the new one as a hash.
    // Changing the default password ends the obligation (the new one must be another). The new one
    // must pass the password rule (ValidarSenha).
    bool SenhaValidar(QString SenhaAtual);
    void SenhaAlterar(QString SenhaAtual, QString SenhaNova);
    void AlterarStatusDemaisUsuarios(qint32 UsuarioId);
    bool ServidorClienteCompativel(QString VersaoCliente);
    // {"URL1","URL2","SHA256"} of the newest release when its client version is the one asked for.
    QString VerificarAtualizacao(QString BancoDadosVersao);
    QString CriptografarTexto(QString Texto);
};
