#pragma once

#include "platform/packet/DatabaseKind.h"
#include "server/shared/PerfilBancoDados.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class RemoteConnection;

// What the login reads from and writes to the system's INI file: the database profiles, the last
// user, the account and the mode keys ([Tavrel] Remoto and Virtualizado). The desktop login form
// and the server's configuration methods both use it; neither holds controls here.
class TLogin {
public:
    static constexpr int PerfisMaximo = 100;

    // The INI file of the system in the program folder (see ArquivoIniCaminho).
    explicit TLogin(const QString &nomeSistema = QStringLiteral("Tavrel"));
    // An INI file elsewhere (tests, tools).
    static TLogin ComArquivo(const QString &arquivoIni, const QString &nomeSistema = QStringLiteral("Tavrel"));

    const QString &ArquivoIni() const { return m_arquivoIni; }
    const QString &NomeSistema() const { return m_nomeSistema; }

    // Reads the INI file again. Profile 1 is always there (possibly empty); profiles 2 to 100 follow
    // up to the first one without Caminho. A missing file reads as empty.
    void LocalizaConfiguracoes();

    const QList<PerfilBancoDados> &Perfis() const { return m_perfis; }
    // "1 - Matriz", "2 - Filial": the entries of the login form's profile list.
    QStringList PerfisLista() const;
    // Throws AppError "Perfil de banco de dados N não encontrado." for one not in the list.
    const PerfilBancoDados &Perfil(int numero) const;
    // The profile number a text holds ("2", or a list entry "2 - Filial"); AppError when it holds none.
    static int PerfilNumero(const QString &texto);

    // Profile 1 has no Caminho: the first-run set-up is due.
    bool ArquivoIniEmBranco() const { return m_perfis.first().Caminho.isEmpty(); }

    QString UltimoUsuarioLogado() const { return m_ultimoUsuario; }
    void UltimoUsuarioLogadoSalvar(const QString &login);
    // [Banco de Dados] Conta.
    QString Conta() const { return m_perfis.first().Conta; }
    void ContaSalvar(const QString &conta);

    // [NomeSistema] Remoto = "Sim".
    bool SoftwareNuvem() const { return m_remoto; }
    // [NomeSistema] Virtualizado = "Sim".
    bool SoftwareVirtual() const { return m_virtual; }
    // The application a presence row records: "Virtual" or "Desktop".
    QString Aplicacao() const;

    // The kind of database of the chosen profile: cloud mode is MySQL; a virtualised installation
    // is MySQL when the profile has an account; every other installation is Firebird.
    DatabaseKind DefinirBancoDados(int perfilEscolhido) const;

    // The built-in first user and its password: [PrimeiroAcesso] Usuario and Senha of the INI file,
    // by default the values the system always shipped with.
    QString PrimeiroUsuario() const { return m_primeiroUsuario; }
    QString PrimeiroUsuarioSenha() const { return m_primeiroSenha; }
    // The first-access hint naming the first user and its password (lines joined by CR LF).
    QString PrimeiroAcesso() const;
    // The password hints (five lines joined by CR LF).
    static QString DicasSenha();

    // The TConexaoParametros JSON of a Firebird profile.
    QString ConexaoFirebirdObterDados(int numero) const;

    // What the server answers to a login: the user's id, the token of a later automatic login from
    // this computer (empty when none was issued), the REST token of the pollers, and whether the
    // default password must be changed (TConfiguracoes::Salvar) before anything else.
    struct Acesso {
        qint32 UsuarioId = 0;
        QString TokenReconexao;
        QString TokenRest;
        bool SenhaTrocaObrigatoria = false;
    };
    // The server checks the typed password and logs the session in; its refusal reaches the caller
    // with the server's message. Computer 0 asks for no re-login token.
    static Acesso VerificarSenha(RemoteConnection &conexao, const QString &login, const QString &senha, qint32 computadorId);
    // The automatic login with the token of "reconexao.pwd" in the INI file's folder, which is
    // deleted in every case; nothing when there is no file.
    std::optional<Acesso> LoginAutomatico(RemoteConnection &conexao, const QString &login, qint32 computadorId) const;

private:
    TLogin(const QString &arquivoIni, const QString &nomeSistema);
    void gravar(const QString &secao, const QString &chave, const QString &valor);

    QString m_arquivoIni;
    QString m_nomeSistema;
    QList<PerfilBancoDados> m_perfis{PerfilBancoDados{}};
    QString m_ultimoUsuario;
    bool m_remoto = false;
    bool m_virtual = false;
    QString m_primeiroUsuario;
    QString m_primeiroSenha;
};
