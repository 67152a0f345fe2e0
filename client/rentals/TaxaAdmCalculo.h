#pragma once

#include "platform/core/Currency.h"

#include <optional>

// An owner share's monthly administration fee as percent and as money: whichever the user typed,
// the other follows from the rent, the share and, when the bonus is passed on to the owners, the
// rent less the bonus; a daily seasonal contract counts the whole stay.
namespace TaxaAdmCalculo {

struct Base {
    double Participacao = 0; // the share, percent
    Currency Aluguel;
    bool Diaria = false;     // "Temporada (cobrar por dia)"
    int Vigencia = 0;        // days of a daily contract
    bool BonificacaoRepassada = false;
    Currency DescontoValor;
};

// The fee in money for that percent, rounded to cents once.
Currency Valor(const Base &base, double taxaAdministracao);
// The percent for that amount (not rounded); nothing when the share, the rent or the stay is 0 (the
// previous percent stays).
std::optional<double> Porcentagem(const Base &base, Currency valor);

} // namespace TaxaAdmCalculo
