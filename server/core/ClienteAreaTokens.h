#pragma once

#include "server/core/ClienteAreaVerificador.h"

// Customer-area tokens checked against cliente_area_acessos of the named account's database
// (found through the central directory): valid while a row with that sessao is younger than 24 hours.
class ClienteAreaTokens : public ClienteAreaVerificador {
public:
    bool ClienteAreaSessaoValida(const QString &conta, const QString &token) override;
};
