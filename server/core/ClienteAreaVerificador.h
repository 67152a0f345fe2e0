#pragma once

#include "platform/packet/ConnectionSettings.h"

#include <QString>
#include <optional>

// The person a customer-area token was issued for: an owner, a tenant or buyer, or both. A
// customer-area session acts for that person only.
struct ClienteAreaPessoa {
    qint64 ProprietarioId = 0;
    qint64 InquilinoCompradorId = 0;

    bool Definida() const { return ProprietarioId > 0 || InquilinoCompradorId > 0; }
};

// What a valid token gives its session: the account's database and the token's person.
struct ClienteAreaAcesso {
    ConnectionSettings Banco;
    ClienteAreaPessoa Pessoa;
};

// Checks a web customer-area token against the account's database: valid while a row of
// cliente_area_acessos with that sessao is younger than 24 hours and names its person. Must not throw.
class ClienteAreaVerificador {
public:
    virtual ~ClienteAreaVerificador() = default;
    // Nothing when the token is not valid for the account.
    virtual std::optional<ClienteAreaAcesso> ClienteAreaAcessoObter(const QString &conta, const QString &token) = 0;
    bool ClienteAreaSessaoValida(const QString &conta, const QString &token)
    {
        return ClienteAreaAcessoObter(conta, token).has_value();
    }
    // The account's database, for the web backend's sessions (which carry no token); nothing when
    // it cannot be had.
    virtual std::optional<ConnectionSettings> ContaBanco(const QString &conta)
    {
        (void)conta;
        return std::nullopt;
    }
};
