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
    void Excluir();
    // The plain (not rental-event) receivable (payable) instalment the bank entry settled; 0 when none.
    qint32 VerificarLancamentoContaReceber(qint32 ContaCorrenteLancamentoId);
    qint32 VerificarLancamentoContaPagar(qint32 ContaCorrenteLancamentoId);
};
