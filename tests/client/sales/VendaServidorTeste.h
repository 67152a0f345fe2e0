#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Currency.h"
#include "tests/client/users/ClienteUsuariosTeste.h"

#include <QStringList>

// A money value typed as "1.234,56".
inline QVariant reais(const char *texto)
{
    return QVariant::fromValue(*Currency::fromBrText(QString::fromUtf8(texto)));
}

// A client session on a real server over TCP with an agency ready to sell: the settings' chart of
// accounts, bank charge and rate; property 10 (code 10, 300.000,00, available for sale) of Carla
// Mendes (60 %) and Rui Prado (40 %) at a 6 % fee, each with a payout account; the buyers Paulo
// Antunes (50) and Marta Lins (51), the guarantor Otávio Ribeiro (60), and the brokers Renata Vidal
// (70) and Tiago Monteiro (71), 20 % as sellers, 30 % as listers. Today is 10/01/2024.
class VendaServidorTeste : public ClienteUsuariosTeste {
protected:
    void SetUp() override;

    // Every row with its columns joined by a space (the two databases concatenate differently);
    // money columns (valor..., retencao...) with two decimals.
    QStringList linhas(const QString &sql);

    FixedClock relogio{QDate(2024, 1, 10)};
};
