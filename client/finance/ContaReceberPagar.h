#pragma once

#include "client/finance/ContaReceberPagarVisao.h"
#include "client/finance/Financeiro.h"

#include <QList>
#include <QStringList>
#include <functional>

enum class TPermitirAlteracao { taContaReceber, taContaPagar, taContaPagarReceber };

// Drives the instalment grids of the receivable and payable screens: totals and status of the
// document, the guard before a contract's documents are regenerated, and the settlement, reversal
// and replication of instalments. Queries go to the server's TServidorContaReceberPagar by name;
// rows are written through the bound client data sets.
//
// A settlement run is one server transaction: every ticked row without a bank entry is checked
// first, then the entries, the balances, the instalments' links and the documents' statuses are
// written together. A refused row or any failure leaves nothing written and the grid reloaded.
class TContaReceberPagar : public TFinanceiro {
public:
    using TFinanceiro::TFinanceiro;

    QString Chave = QStringLiteral("ID");
    QString TabelaLancamento;    // "contarecebers" or "contapagars"
    QString TabelaLancamentoDet; // "contareceber_parcelas" or "contapagar_parcelas"
    QStringList FieldsBaixaParcela; // instalment columns summed into the amount settled
    QString SQLTotalGrade;          // one of the open-items totals the server knows
    // Document columns that, when filled, mean another screen owns the document, and those
    // screens' names, line by line (LOCACAO_ID "Locação", VENDA_ID "Venda").
    QStringList FieldsMovimentacaoChave;
    QStringList FieldsMovimentacaoNome;

    ClientDataSet *DataSetLancamento = nullptr;    // the documents
    ClientDataSet *DataSetLancamentoDet = nullptr; // the instalments (or the open items of a period)
    ClientDataSet *DataSetContaDet = nullptr;      // bank entries: where a settlement inserts
    ClientDataSet *DataSetCadastro = nullptr;      // the persons, NOMERAZAO and their keys
    ClientDataSet *DataSetTrataErro = nullptr;     // reloaded at its row when an action is refused
    ContaReceberPagarVisao *Visao = nullptr;

    std::function<void()> OnBaixaParcela;        // once per instalment row a settlement visits
    // Once per ticked row a settlement books, inside its transaction and before any row's amount is
    // computed: the writes that row's settlement waits for (each try of the transaction runs them
    // again; a cancelled one takes them back).
    std::function<void()> OnBaixaPendencias;
    // The open-items windows' own save: the run goes to the server in one call (TServidorContaReceberPagar.
    // ParcelasQuitar), which settles the rows with their events and payouts; OnBaixaParcela and
    // OnCalculaConta are not raised then (OnBaixaPendencias is). The document screens, and a run another panel drives, keep
    // the row-by-row run their handlers need.
    bool BaixaNoServidor = false;
    std::function<void()> OnEstornarLancamento;
    // The bank entry the reversal being run removes (0 when the instalment had none); set before
    // OnEstornarLancamento, so the event lines settled on that entry can be told from the others.
    qint32 LancamentoEstornadoId = 0;
    std::function<void(const QString &Field, int &IntervaloParcela)> OnReplicarLancamento;
    std::function<void(int TabelaLancamentoId)> OnMudarStatusLancamento;
    std::function<void(Currency &ValorSomar)> OnCalculaConta;

    // The document screens: a new document of the current person, saving it (asking first),
    // deleting it, moving by person or by document, the duplicate-document checks.
    void NovoLancamento();
    bool GravarLancamento(bool EstadoParcelamento);
    // The two halves of GravarLancamento, for a screen that writes more in the same transaction: the
    // question and the checks of the person and the plan, before the transaction (false: the user
    // chose not to save); then the writing, which asks nothing.
    bool GravacaoConfirmar(bool EstadoParcelamento);
    void GravarLancamentoConfirmado(bool EstadoParcelamento);
    void ExcluirLancamento();
    void ProximoAnteriorNome(const QString &Valor);     // "Proximo" for the next, anything else the previous
    void ProximoAnteriorDocumento(const QString &Valor);
    void SairDocumento();
    void VerificarDocumentoDuplicado(const QString &IdEstrangeiro, ClientDataSet &DataSetDocumento);

    // Totals of the current document: paid, balance and instalments.
    void TotalGrade();
    // Overdue and open totals of the open-items screen's period.
    void TotalGradeLancamentosAberto();
    void AbrirLancamentosAberto();
    // Colours the status and opens or closes the document's edits by its STATUS.
    void StatusLancamento();
    // Before a contract's documents are regenerated: deletes them, or refuses (SilentAbort) when
    // one of their instalments is settled or the user keeps the instalments' slip numbers.
    void PermitirAlteracao(TPermitirAlteracao modo);
    // The same in two steps, for a caller that asks before its transaction opens and deletes inside
    // it: the question and the refusals alone, then the deletion alone (the server still refuses a
    // document with a settled instalment).
    void PermitirAlteracaoVerificar(TPermitirAlteracao modo);
    void PermitirAlteracaoExcluir(TPermitirAlteracao modo);

    // Checks the current instalment row before it is settled; refuses with the row's message.
    void VerificaGrade();
    // Checks every ticked row not yet settled (the refusal's message, the grid reloaded, SilentAbort):
    // what a screen runs before it opens the transaction its settlement runs in.
    void BaixaVerificar();
    // The amount to settle of the current row (charges left out unless IncluirMultaJuros).
    Currency CalculaConta(bool IncluirMultaJuros);
    // Settles the ticked rows in one server transaction (joining the screen's own when one is open):
    // the bank entries and the balances first, then OnBaixaParcela for every row (the entry exists,
    // the row's edits are not applied yet, so its changed values still read as changed), then the
    // rows and the documents' statuses. A failure writes nothing; an update conflict with another
    // station is tried again (GravacaoConcorrente) with the user's marks typed back. Run on its own,
    // it raises OnMudarStatusLancamento after the commit; inside a screen's transaction the screen
    // calls MudancasStatusAvisar after its own commit.
    void BaixaParcela();
    // Documents whose instalments are all settled become "Quitado" (noted for MudancasStatusAvisar).
    void MudarStatusLancamento();
    // OnMudarStatusLancamento for each document the last writes settled; questions may follow, so
    // only after the commit.
    void MudancasStatusAvisar();
    // Forgets them (the transaction that settled them was undone).
    void MudancasStatusDescartar() { m_avisar.clear(); }
    // Undoes the settlement of the current row in one transaction; the kind is the database's
    // ("Firebird" or "MySQL").
    void EstornarLancamento(const QString &ServidorBancoDados);
    // Copies the current row's Field down to the next QtdReplicar open rows; dates step by months.
    void ReplicarLancamento(const QString &Field, const QString &QtdReplicar);

private:
    ContaReceberPagarVisao &visao();
    // "DATAPAGTO" for payables, else "DATARECTO".
    QString campoData() const;
    // The document table's key column in the instalments ("contareceber_ID").
    QString documentoChave() const;
    bool pagar() const { return TabelaLancamento.trimmed().compare(QLatin1String("contapagars"), Qt::CaseInsensitive) == 0; }
    // Shows the message, reloads the grid at the current row and ends the action.
    [[noreturn]] void recusar(const QString &mensagem);
    void gradeRecarregar(const QVariant &id);
    bool servidorLogico(const QString &metodo, const QString &tabela);

    struct Baixa;
    Baixa baixaPreparar(const QString &documento, const QString &nome);
    QList<Baixa> baixasPreparar();
    void baixaPendenciasGravar();
    void baixaGravar(const QList<Baixa> &baixas);
    void baixaServidor(const QList<Baixa> &baixas);
    // The row's columns summed, charges left out unless IncluirMultaJuros (no handler asked).
    Currency somaCampos(bool IncluirMultaJuros) const;
    QString pessoaNome();
    // The person key column and value of a record (the first of the six keys holding an id).
    static std::pair<QString, QVariant> pessoaChave(const ClientDataSet &dataSet);
    void documentosAbrir(const QString &chave, const QVariant &valor);
    void parcelasAbrir(const QVariant &documento);
    void totaisZerar();
    void gravarPendentes();

    QList<int> m_quitado; // documents of the instalments a run settled
    QList<int> m_avisar;  // documents that became "Quitado", to be told after the commit
};
