#pragma once

class ClientDataSet;
class TContaReceberPagar;
class TSM;

// The rental-event lines that ride on a rent or payout instalment follow its settlement: settled
// with it (same date, slip number, operation, account and bank entry), and reopened with its
// reversal. Called from a screen's settlement and reversal handlers (OnBaixaParcela,
// OnEstornarLancamento) inside their server transaction, with the controller standing on the
// instalment: its DataSetLancamento names the rental and the kind, DataSetLancamentoDet the
// instalment, DataSetContaDet the run's bank entries. DataSetEvento is the screen's event-line list
// (DMF.cdsCtaReceberEventoLocacao or cdsCtaPagarEventoLocacao); it is reopened for the instalment and
// applied with no error allowed.
namespace EventosQuitacao {

// A deposit instalment settles the deposit's event lines only, any other instalment the ordinary
// ones. On payables an administered line of positive value is not the owner's to settle. An event
// document whose last open line this is becomes "Quitado"; a line takes the entry unless the
// entry is of 0,00 (a receipt's entry is positive, a payment's negative).
void EventosQuitar(TSM &sm, TContaReceberPagar &ContaReceberPagar, ClientDataSet &DataSetEvento);
// Reopens the instalment's event lines settled with it (status "Pendente", no entry, "Não"): a line
// paid on its own, with a bank entry other than the reversed one, stays paid.
void EstornarEvento(TSM &sm, ClientDataSet &DataSetEvento, TContaReceberPagar &ContaReceberPagar);

} // namespace EventosQuitacao
