#pragma once

#include "platform/packet/ConnectionSettings.h"
#include "server/core/ClienteAreaVerificador.h"

#include <QHash>
#include <QMutex>
#include <chrono>
#include <functional>

// Customer-area tokens checked against cliente_area_acessos of the named account's database
// (found through the central directory unless another lookup is given): valid while a row with
// that sessao is younger than 24 hours and names its owner or tenant. A token without a person is
// refused: a customer-area session acts for that person only.
// A customer's page sends its token with every request, so for `lembrar` a verified token is taken
// as checked (never past its 24 hours) and an account's database is found without asking the
// directory again: a request costs no database connection, or one while the token is new.
class ClienteAreaTokens : public ClienteAreaVerificador {
public:
    using Clock = std::chrono::steady_clock;
    using BancoDaConta = std::function<ConnectionSettings(const QString &conta)>;
    explicit ClienteAreaTokens(std::chrono::milliseconds lembrar = std::chrono::milliseconds(60000), BancoDaConta bancoDaConta = {});

    std::optional<ClienteAreaAcesso> ClienteAreaAcessoObter(const QString &conta, const QString &token) override;

private:
    ConnectionSettings banco(const QString &conta);

    const std::chrono::milliseconds m_lembrar;
    const BancoDaConta m_bancoDaConta;
    QMutex m_mutex;
    QHash<QString, std::pair<ClienteAreaAcesso, Clock::time_point>> m_validos; // account + token digest -> access, until
    QHash<QString, std::pair<ConnectionSettings, Clock::time_point>> m_bancos;  // account -> settings, until
};
