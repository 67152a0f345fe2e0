#pragma once

#include "platform/rpc/Authentication.h"

#include <QStringList>
#include <memory>

class ClienteAreaVerificador;

// Who may open a session and what "clientearea" users may call.
// - The transport password opens a session for any user name; it proves only that the peer is
//   our program (the user's own login comes afterwards).
// - Any other password is a customer-area token, accepted only for user names of the kind
//   "clientearea" and only when the verifier finds it valid for the account.
// - "clientearea" users may call only the six customer-area methods.
class TscAutenticacao : public Authenticator, public Authorizer {
public:
    static const QStringList MetodosClienteArea;

    explicit TscAutenticacao(const QString &senhaTransporte);
    ~TscAutenticacao() override;

    // Until one is set every token is refused.
    void setVerificador(std::shared_ptr<ClienteAreaVerificador> verificador);

    bool authenticate(const Credentials &credentials) override;
    bool authorize(const Session &session, const QString &methodAlias) override;
    static bool ClienteAreaMetodoPermitido(const QString &alias);

private:
    const QByteArray m_senhaTransporte;
    std::shared_ptr<ClienteAreaVerificador> m_verificador;
};
