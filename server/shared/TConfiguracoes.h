#pragma once

#include <QString>

class RemoteConnection;

// The settings screen's work without its controls: the INI values it shows and saves, and the
// logged-in user's password change, which the server checks and stores.
class TConfiguracoes {
public:
    struct DadosIni {
        QString BancoDados; // the database the session's connection uses, not the INI value
        QString Ip;
        QString Porta;
        QString Editor;
        QString Usuario; // "SYSDBA" when the INI names none
    };

    explicit TConfiguracoes(const QString &nomeSistema = QStringLiteral("Tavrel"));
    static TConfiguracoes ComArquivo(const QString &arquivoIni);

    DadosIni RecuperarDadosIni(const QString &bancoDadosConexao) const;
    // Writes [Caminho do Editor de Texto] Caminho and [Usuario do Banco de Dados] Usuario.
    void SalvarArquivoIni(const QString &editor, const QString &usuario) const;

    // Whether the server accepts the current password (an empty one is not asked and gives false).
    static bool SenhaValidar(RemoteConnection &conexao, const QString &senhaAtual);
    // AppError "A senha de confirmação, não é igual a senha digitada!..." when they differ.
    static void SenhaConfirmar(const QString &senhaNova, const QString &confirmacao);
    // Confirms, then has the server store the new password (refused there when the current one is wrong).
    static void Salvar(RemoteConnection &conexao, const QString &senhaAtual, const QString &senhaNova,
                       const QString &confirmacao);

private:
    struct Caminho {};
    TConfiguracoes(Caminho, const QString &arquivoIni);

    QString m_arquivoIni;
};
