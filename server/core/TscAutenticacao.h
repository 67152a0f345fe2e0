#pragma once

#include "platform/rpc/server/Authentication.h"
#include "server/core/TokensRest.h"

#include <QStringList>
#include <memory>

class ClienteAreaVerificador;

// Who may open a session and what each session may call.
// - The transport password opens a session for any user name; it proves only that the peer is
//   our program. Such a desktop session may call only the methods that lead to login until its
//   user logs in (see MetodosAntesLogin), and, while its login still owes the change of the
//   default password, only those and the password methods.
// - Over HTTP, a desktop session's REST token (issued at its login) opens a session under that
//   session's user name that acts for the same user on the same database while it lives.
// - For user names of the kind "clientearea", the web backend's own credential (a setting,
//   distinct from the transport password and from every token) opens a session of the account
//   that may call only the settlement of a paid instalment (MetodoBaixa): money is booked only on
//   the backend's word. Any other password is a customer-area token, accepted only when the
//   verifier finds it valid for the account; such a session may call only the five methods that
//   prepare the customer's documents (MetodosClienteArea).
class TscAutenticacao : public Authenticator, public Authorizer {
public:
    static const QStringList MetodosClienteArea;
    static const QString MetodoBaixa;

    explicit TscAutenticacao(const QString &senhaTransporte);
    ~TscAutenticacao() override;

    // Until one is set every customer-area token is refused.
    void setVerificador(std::shared_ptr<ClienteAreaVerificador> verificador);
    // Until one is set (not empty) no settlement notice is accepted.
    void setCredencialBackend(const QString &credencial);
    TokensRest &tokensRest() { return m_tokensRest; }

    bool authenticate(const Credentials &credentials) override;
    std::optional<bool> authenticateQuickly(const Credentials &credentials) override;
    SessionOpening restSessionOpening(const Credentials &credentials, const QString &methodAlias) override;
    void sessionOpened(Session &session, const Credentials &credentials) override;
    // A REST session still to log in keeps no database connection between its calls.
    void loginPending(Session &session) override;
    bool authorize(const Session &session, const QString &methodAlias) override;
    QString refusal(const Session &session, const QString &methodAlias) override;
    // What a customer-area session may call: the backend's the settlement only, a token's the rest.
    static bool ClienteAreaMetodoPermitido(const QString &alias, bool backend);

private:
    bool ehSenhaTransporte(const QString &senha) const;
    bool ehCredencialBackend(const UserName &nome, const QString &senha) const;

    const QByteArray m_senhaTransporte;
    QByteArray m_credencialBackend;
    std::shared_ptr<ClienteAreaVerificador> m_verificador;
    TokensRest m_tokensRest;
};
