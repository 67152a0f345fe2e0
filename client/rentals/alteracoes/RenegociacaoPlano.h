#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>

// The new monthly plan of a renegotiated rental: the balance S spread over n rents numbered after
// the highest settled one, due a month apart from the new due date, the last taking what rounding
// left; and each owner's payouts of the same numbers for his share of S.
namespace RenegociacaoPlano {

struct Linha {
    int Parcela = 0;
    QDate Vencimento;
    Currency Valor;
    bool operator==(const Linha &) const = default;
};

// What "Renegociar Contrato" does with the balance and the number of instalments typed.
enum class Caminho {
    Renegociar,
    Quitar,  // nothing left to spread: the contract is settled, after its own question
    Recusar, // a negative balance or count
};
Caminho Decidir(Currency saldo, int quantidade);

// Rents h + 1 .. h + n: S / n each, to the cent, the last S minus the others.
QList<Linha> Alugueis(Currency saldo, int quantidade, const QDate &vencimento, int ultimaQuitada);
// An owner's payouts of `porcentagem` % of S, split the same way.
QList<Linha> Repasses(Currency saldo, int quantidade, const QDate &vencimento, int ultimaQuitada, double porcentagem);
// The owner's payable total after the renegotiation: (received + S) × share, to the cent.
Currency RepasseTotal(Currency recebido, Currency saldo, double porcentagem);

} // namespace RenegociacaoPlano
