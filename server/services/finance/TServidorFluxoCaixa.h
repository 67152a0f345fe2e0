#pragma once

#include <QString>

class ServerClassRegistry;

// The sums behind the cash-flow screen, on the session's main connection. The work table
// fluxocaixas holds the rows of every session at once: EntradasTotal, SaidasTotal and Excluir touch
// only the calling session's (column sessao, the session's name). Amounts are returned as text in
// the general pt_BR form; DataInicial is "dd/mm/yyyy", with or without a time.
class TServidorFluxoCaixa {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // Open receivable (payable) instalments due before DataInicial.
    QString RecebimentosVencidoServidor(QString DataInicial);
    QString PagamentosVencidoServidor(QString DataInicial);
    // Entries before DataInicial of the accounts that make up the cash flow (fluxocaixa 'Sim').
    QString AcumuladoContaCorrenteServidor(QString DataInicial);
    QString EntradasTotal();
    QString SaidasTotal();
    // The session's flow by day, as the chart draws it, summed by the database from the rows the
    // screen shows (so the screen need not read them all): a JSON list of ["dd/mm/yyyy", the day's
    // entries, its payments (below zero), the running balance of its last row], in date order; the
    // opening row (no date) has no day of its own.
    QString Dias();
    // The same days with the totals of EntradasTotal and SaidasTotal, read at once: a JSON object
    // {"entradas": text, "saidas": text, "dias": the list of Dias}.
    QString Resumo();
    void Excluir();
    // The plain (not rental-event) receivable (payable) instalment the bank entry settled; 0 when none.
    qint32 VerificarLancamentoContaReceber(qint32 ContaCorrenteLancamentoId);
    qint32 VerificarLancamentoContaPagar(qint32 ContaCorrenteLancamentoId);
    // The same for every bank entry dated in the period at once (a screen's worth in one call): a JSON
    // object by entry id of [receivable instalment, payable instalment], 0 for none; entries that
    // settled neither are left out. An entry that settled several takes the lowest id.
    QString LancamentosParcelas(QString DataInicial, QString DataFinal);
    // The realised flow of the period written as the session's rows (those before deleted): the
    // opening balance (AcumuladoContaCorrenteServidor), then the bank entries of the accounts in
    // Contas (a JSON list of their ids: the screen's ticks, saved or not), one row each or, Agrupado,
    // one per day. One transaction; the screen reads back only the rows it shows.
    void RealizadoGravar(QString DataInicial, QString DataFinal, QString Contas, bool Agrupado);
    // The open event instalments of number Parcela of the rental for the person (IdEstrangeiroNome, one
    // of the person keys, holding IdEstrangeiroValor) of kind TipoFinanciamento, leaving out positive
    // administered payments the tenant is not charged for.
    QString SomarEventosContaPagar(qint32 LocacaoId, qint32 IdEstrangeiroValor, qint32 Parcela, QString IdEstrangeiroNome,
                                   QString TipoFinanciamento);
    QString SomarEventosContaReceber(qint32 LocacaoId, qint32 IdEstrangeiroValor, qint32 Parcela, QString IdEstrangeiroNome,
                                     QString TipoFinanciamento);
};
