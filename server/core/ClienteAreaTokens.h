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
// The account is looked up in the directory before its database is opened, and for `recusaLembrar`
// an account the directory does not know, or a token its database does not hold, is refused again
// without asking: a stream of made-up tokens opens no account database.
class ClienteAreaTokens : public ClienteAreaVerificador {
public:
    using Clock = std::chrono::steady_clock;
    using BancoDaConta = std::function<ConnectionSettings(const QString &conta)>;
    explicit ClienteAreaTokens(std::chrono::milliseconds lembrar = std::chrono::milliseconds(60000),
                               std::chrono::milliseconds recusaLembrar = std::chrono::milliseconds(10000), BancoDaConta bancoDaConta = {});

    std::optional<ClienteAreaAcesso> ClienteAreaAcessoObter(const QString &conta, const QString &token) override;
    std::optional<ConnectionSettings> ContaBanco(const QString &conta) override;

private:
    ConnectionSettings banco(const QString &conta);
    bool recusado(const QString &chave, Clock::time_point agora);
    void recusar(const QString &chave, Clock::time_point agora);

    const std::chrono::milliseconds m_lembrar;
    const std::chrono::milliseconds m_recusaLembrar;
    const BancoDaConta m_bancoDaConta;
    QMutex m_mutex;
    QHash<QString, std::pair<ClienteAreaAcesso, Clock::time_point>> m_validos; // account + token digest -> access, until
    QHash<QString, std::pair<ConnectionSettings, Clock::time_point>> m_bancos;  // account -> settings, until
    QHash<QString, Clock::time_point> m_recusas; // account, or account + token digest -> until
};
