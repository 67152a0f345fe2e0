#pragma once

#include <QString>

// Checks a web customer-area token against the account's database: valid while a row of
// cliente_area_acessos with that sessao is younger than 24 hours. Must not throw.
class ClienteAreaVerificador {
public:
    virtual ~ClienteAreaVerificador() = default;
    virtual bool ClienteAreaSessaoValida(const QString &conta, const QString &token) = 0;
};
