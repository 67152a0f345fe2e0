#pragma once

#include "platform/core/Currency.h"

#include <QString>

class Connection;

// The administration fee taken from an owner's payout instalment, on the connection given (the
// session's for the payable screens, the posting's own inside its transaction, so that lines posted
// there count). Rate is a percentage.
//
// Base: the payout line's value, plus its fine, interest and correction unless the rental's
// taxalocacaomulta is "Não", plus the event lines of events 1 and 2 with their sign. Fee: rate ×
// base plus rate × |value| of every event line charged monthly (cobraradministracaomensal "Sim").
Currency TaxaAdministracaoCalcular(Connection &conexao, Currency taxa, qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela);

// Writes the fee, as a deduction (negative) rounded to cents, on the lowest-id instalment of that
// number among the owner's event-12 lines, and only while it is open.
void TaxaAdministracaoGravar(Connection &conexao, Currency taxaValor, qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela);

// Both: what the payable screens and the rental-event posting call.
void TaxaAdministracaoRecalcular(Connection &conexao, Currency taxa, qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela);

// The fee lines of the payout instalment, as TaxaAdministracaoCalcular reads them.
QString TaxaAdministracaoLinhasSql();
