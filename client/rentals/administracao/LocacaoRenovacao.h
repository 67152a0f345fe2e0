#pragma once

#include "client/finance/DecimalExato.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

// What a renewal (and the owner change) copies from the administered contract into the rental
// wizard's new contract, without a screen: the contract's columns, the dates it starts from and its
// rent. The wizard saves the copy as a contract of its own with its own schedule.
namespace LocacaoRenovacao {

// A rent instalment as the administration lists it.
struct Aluguel {
    QDate vencimento;
    DecimalExato valor;
};

// The last full-value rent: the last instalment, or the one before it when the last is a partial
// month (its value differs from the current rent); nullptr without instalments.
const Aluguel *UltimoAluguelCheio(const QList<Aluguel> &alugueis, const DecimalExato &aluguelAtual);

// The new contract's first rent (a month after the last full-value rent) and its date (the day after
// the old contract's end).
struct Inicio {
    QDate Vencto1Aluguel;
    QDate DataContrato;
};
Inicio RenovacaoInicio(const QList<Aluguel> &alugueis, const DecimalExato &aluguelAtual, const QDate &dataContratoFinal);

// The new contract's columns from the administered row (its column names as DMA.cdsAdmLocacao gives
// them). A renewal starts on its own date (DATAVIGORAR := DataContrato); the owner change keeps the
// copied start. The first-rent fee is none, a deposit is not booked again.
QVariantMap LocacaoDadosCopiar(const QVariantMap &administrado, const QDate &Vencto1Aluguel, const QDate &DataContrato, bool renovacao);

} // namespace LocacaoRenovacao
