#pragma once

#include "platform/packet/ProviderMessages.h"
#include "tests/server/services/ServicoTeste.h"

#include <functional>
#include <memory>
#include <vector>

// The rights on a real server: users made as a test needs them (rights rows completed as a
// connection completes them), sessions of any of them, and the provider requests of a client.
class DireitosTeste : public ServicoTeste {
protected:
    static inline const QString Senha = QStringLiteral("segredo1");

    // A user with the password Senha; administrador "Sim" or "Não"; grupo and corretor 0 for none.
    void usuarioCriar(qint32 id, const QString &login, bool administrador, qint32 grupo = 0, qint32 corretor = 0);
    void grupoCriar(qint32 id, const QString &nome);
    // Adds the screens and rights rows a connection adds.
    void telasCompletar();
    // JOSE (2), no administrator, and ANA (3), an administrator, with the rights rows completed.
    void joseEAnaCriar()
    {
        usuarioCriar(2, QStringLiteral("JOSE"), false);
        usuarioCriar(3, QStringLiteral("ANA"), true);
        telasCompletar();
    }
    // Sets one right (column "CONSULTA"...) of the screen for a user or a group; "*" for all five.
    void direitoDefinir(const QString &dono, qint32 id, const QString &tela, const QString &coluna, const QString &valor);
    void usuarioDireitos(qint32 id, const QString &tela, const QString &coluna, const QString &valor)
    {
        direitoDefinir(QStringLiteral("usuario_id"), id, tela, coluna, valor);
    }

    // A new session logged in as that user.
    std::unique_ptr<RemoteConnection> logar(const QString &login);
    // A REST session as the desktop's pollers open one, with the REST token of a new login of that
    // user (kept open while the test runs).
    HttpTestClient restDe(const QString &login);

    static OpenAnswer abrir(RemoteConnection &c, const QString &modulo, const QString &provider, const QVariantMap &parametros = {});
    static ApplyAnswer gravar(RemoteConnection &c, const QString &modulo, const QString &provider, const Delta &delta);
    // An insert over the delta's fields with every cell unchanged but the ones given.
    static DeltaRecord inclusao(const Delta &delta, const QVariantMap &valores);
    // A modify of the row leaving every cell unchanged but the ones given.
    static DeltaRecord alteracao(const Delta &delta, const QVariantList &linha, const QVariantMap &valores);
    static QVariantList linhaDe(const DataPacket &pacote, qint64 id);

    // The server's refusal, or "(aceita)".
    static QString recusa(const std::function<void()> &chamada);

private:
    std::vector<std::unique_ptr<RemoteConnection>> m_desktops;
};
