#pragma once

#include "platform/packet/ConnectionSettings.h"
#include "server/core/ClienteAreaVerificador.h"

#include <QHash>
#include <QMutex>
#include <chrono>

// Customer-area tokens checked against cliente_area_acessos of the named account's database
// (found through the central directory): valid while a row with that sessao is younger than 24 hours.
// A customer's page sends its token with every request, so for `lembrar` a verified token is taken
// as checked (never past its 24 hours) and an account's database is found without asking the
// directory again: a request costs no database connection, or one while the token is new.
class ClienteAreaTokens : public ClienteAreaVerificador {
public:
    using Clock = std::chrono::steady_clock;
    explicit ClienteAreaTokens(std::chrono::milliseconds lembrar = std::chrono::milliseconds(60000));

    bool ClienteAreaSessaoValida(const QString &conta, const QString &token) override;

private:
    ConnectionSettings banco(const QString &conta);

    const std::chrono::milliseconds m_lembrar;
    QMutex m_mutex;
    QHash<QString, Clock::time_point> m_validos;                               // account + token digest -> until
    QHash<QString, std::pair<ConnectionSettings, Clock::time_point>> m_bancos; // account -> settings, until
};
