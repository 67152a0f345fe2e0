#pragma once

#include "platform/core/Currency.h"

#include <QString>
#include <QVariant>

class ClientDataSet;
class TSM;

// The payable screens' rules that are not about a window: which ticked rows may not be paid yet,
// what a payout's total adds, the other-expense share of an instalment, the CPMF discount and the
// columns a document's contract shows. The editor (documents and instalments apart) and the open
// list (one row carries both) share them: where a rule reads the document, the open list passes its
// list for both data sets.
namespace PagamentoRegras {

inline const QString RepasseNaoLiberadoMensagem =
    QStringLiteral("Não foi possível quitar essa(s) conta, pois o repasse ainda não foi liberado!\r\n"
                   "Verifique se o aluguel pertinente a esse(s) repasse(s) está quitado.");

// Whether a row ticked for payment and not paid yet belongs to a rental payable that is not a
// rental-event line and waits for its rent (REPASSELIBERADO "Não"). Documento stands on the
// document of Parcelas' rows; pass Parcelas itself when each row carries its document's columns.
bool RepasseNaoLiberado(const ClientDataSet &Documento, const ClientDataSet &Parcelas);

// What a rental payout or deposit instalment adds to its total: the person's event lines of that
// instalment (the server's sum, rounded to cents); 0 for any other document.
Currency EventoValorTotal(TSM &sm, const ClientDataSet &Documento, const ClientDataSet &Parcela);

// Minus the other-expense lines of a rental payout's instalment; 0 for any other document.
Currency TotalDespesas(TSM &sm, const ClientDataSet &Documento, const ClientDataSet &Parcela);

// The CPMF of an instalment: minus |S × ValorCpmf / 100| where S sums, over the instalment's event
// lines (cdsCtaPagarEventoLocacao), the base line with the instalment's difference and charges and
// the owner's negative non-administered events (both unless the rental is exempt), and the
// positive lines of events that discount CPMF. Unrounded, as the instalment stores it.
Currency CpmfDesconto(const ClientDataSet &Eventos, const ClientDataSet &Parcela, bool IsentoCpmf, const QVariant &ValorCpmf);

// The instalment columns a document's contract shows: fine, interest and correction for a rental
// or sale, CPMF for a rental, other expenses and fee retention for a sale; the value is typed only
// where the setting allows it for that contract kind.
struct Colunas {
    bool valorEditavel = true;
    bool encargos = false;
    bool cpmf = false;
    bool despesas = false;
};
Colunas ColunasRegra(const ClientDataSet &Documento, const ClientDataSet &Configuracoes);

} // namespace PagamentoRegras

namespace PagamentoRegras {

// The open list's figures of a row: T its total ("Total desta conta"), D its other-expense lines
// (TotalDespesas). "Valor Total - CPMF:" is T − rate % of (T − D), to the cent; the CPMF the
// button writes is minus the distance between the two figures.
Currency ValorMenosCpmf(Currency Total, Currency Despesas, const QVariant &ValorCpmf);
Currency CpmfAberto(Currency Total, Currency Despesas, const QVariant &ValorCpmf);

} // namespace PagamentoRegras
