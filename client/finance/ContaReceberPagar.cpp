/*
 * Fills the totals and status of the receivable and payable grids from server sums, and guards the
 * regeneration of a contract's documents. One class serves both sides: the table names set by the
 * screen decide the date column, the key column and the tables the server sums. Results reach the
 * screen through Visao. A refusal shows its message or follows the user's answer, reloads the data
 * set concerned and leaves by SilentAbort, so code after it does not run.
 */
#include "client/finance/ContaReceberPagar.h"

#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/CadastroTabelas.h"

namespace {

const QString Classe = QStringLiteral("TServidorContaReceberPagar.");

// Stops with an AppError naming the data set the screen left unbound, so callers can work on a
// reference.
ClientDataSet &exigir(ClientDataSet *dataSet, const char *nome)
{
    if (!dataSet)
        throw AppError(QStringLiteral("%1 não foi definido.").arg(QLatin1String(nome)));
    return *dataSet;
}

} // namespace

ContaReceberPagarVisao &TContaReceberPagar::visao()
{
    // One default view serves the instances without a Visao, so callers use the result without a
    // null test.
    static ContaReceberPagarVisao nenhuma;
    return Visao ? *Visao : nenhuma;
}

QString TContaReceberPagar::campoData() const
{
    return pagar() ? QStringLiteral("DATAPAGTO") : QStringLiteral("DATARECTO");
}

QString TContaReceberPagar::documentoChave() const
{
    return ChaveEstrangeiraNome(TabelaLancamento);
}

void TContaReceberPagar::gradeRecarregar(const QVariant &id)
{
    ClientDataSet &det = exigir(DataSetLancamentoDet, "DataSetLancamentoDet");
    DataSetReabrir(det);
    // Reopening loses the current row, so it is found again by id; with no id the grid stays where
    // the reopening left it.
    if (id.isValid() && !id.isNull())
        det.locate(QStringLiteral("ID"), {id});
}

void TContaReceberPagar::recusar(const QString &mensagem)
{
    // Read before the reload, while the refused row is still current.
    const QVariant id = DataSetLancamentoDet && DataSetLancamentoDet->isActive() ? DataSetLancamentoDet->value(QStringLiteral("ID"))
                                                                                  : QVariant();
    MensagemInformacao(mensagem);
    gradeRecarregar(id);
    throw SilentAbort();
}

void TContaReceberPagar::TotalGrade()
{
    ClientDataSet &doc = exigir(DataSetLancamento, "DataSetLancamento");
    const qint32 id = doc.value(Chave).toInt();
    const Currency parcelado = ValorChamar(Classe + QStringLiteral("ValorTotalParcelado"), TabelaLancamento, TabelaLancamentoDet, id);
    const Currency pago = ValorChamar(Classe + QStringLiteral("ValorTotalPago"), TabelaLancamento, TabelaLancamentoDet, id);
    visao().RotuloMostrar(ContaReceberPagarVisao::Rotulo::Total, ValorExibir(pago));
    // The balance is the document's VALOR less what was paid, 1.000,00 with 250,00 paid giving
    // 750,00; the sum of the instalments takes no part in it.
    visao().RotuloMostrar(ContaReceberPagarVisao::Rotulo::Saldo, ValorExibir(CampoValor(doc, QStringLiteral("VALOR")) - pago));
    visao().RotuloMostrar(ContaReceberPagarVisao::Rotulo::Parcelas, ValorExibir(parcelado));
}

void TContaReceberPagar::TotalGradeLancamentosAberto()
{
    // These server methods take the period as formatted text, whereas AbrirLancamentosAberto binds
    // the dates themselves.
    const QString inicio = BrFormat::date(visao().DataInicial());
    const QString fim = BrFormat::date(visao().DataFinal());
    const Currency vencidos = ValorChamar(Classe + QStringLiteral("ValorTotalVencido"), SQLTotalGrade, inicio, fim);
    const Currency aberto = ValorChamar(Classe + QStringLiteral("ValorTotalEmAberto"), SQLTotalGrade, inicio, fim);
    visao().RotuloMostrar(ContaReceberPagarVisao::Rotulo::Vencidos, ValorExibir(vencidos));
    visao().RotuloMostrar(ContaReceberPagarVisao::Rotulo::Total, ValorExibir(aberto));
}

void TContaReceberPagar::AbrirLancamentosAberto()
{
    ClientDataSet &det = exigir(DataSetLancamentoDet, "DataSetLancamentoDet");
    // The period takes effect on opening, so the data set is closed, given both dates and opened
    // again.
    det.close();
    det.setParam(QStringLiteral("DATAINICIAL"), visao().DataInicial());
    det.setParam(QStringLiteral("DATAFINAL"), visao().DataFinal());
    det.open();
}

void TContaReceberPagar::StatusLancamento()
{
    // Only the exact text "Quitado" counts as settled; any other status, or an unbound or closed
    // data set, shows as pending with edits open.
    const bool quitado = DataSetLancamento && DataSetLancamento->isActive()
                         && DataSetLancamento->value(QStringLiteral("STATUS")).toString() == QLatin1String("Quitado");
    visao().StatusMostrar(quitado ? ContaReceberPagarVisao::CorQuitado : ContaReceberPagarVisao::CorPendente, !quitado);
}

bool TContaReceberPagar::servidorLogico(const QString &metodo, const QString &tabela)
{
    ClientDataSet &contrato = exigir(DataSetTrataErro, "DataSetTrataErro");
    // The contract is whichever row of DataSetTrataErro is current, so that row must not move
    // between the checks.
    return Chamar(Classe + metodo, tabela, Chave, qint32(contrato.value(QStringLiteral("ID")).toInt())).toBool();
}

void TContaReceberPagar::PermitirAlteracao(TPermitirAlteracao modo)
{
    // A refusal leaves by exception, so the deletion is not reached.
    PermitirAlteracaoVerificar(modo);
    PermitirAlteracaoExcluir(modo);
}

void TContaReceberPagar::PermitirAlteracaoVerificar(TPermitirAlteracao modo)
{
    ClientDataSet &contrato = exigir(DataSetTrataErro, "DataSetTrataErro");
    // Keeps the contract's id across the reload, returns to its row and throws: no caller
    // continues past it.
    const auto recusarContrato = [&] {
        const QVariant id = contrato.value(QStringLiteral("ID"));
        DataSetReabrir(contrato);
        contrato.locate(QStringLiteral("ID"), {id});
        throw SilentAbort();
    };
    const QString quitados = QStringLiteral("Não é possível apagar um contrato com recebimentos ou pagamentos 'quitados' !\r\n"
                                            "Todas as alterações serão desfeitas.");
    // taContaPagarReceber passes both this test and the payables' one below, so both sides are
    // checked, receivables first.
    if (modo != TPermitirAlteracao::taContaPagar) {
        const QString tabela = QStringLiteral("contarecebers");
        // The two server answers read in opposite ways: true here means there are document numbers
        // to lose and the user is asked, while false from VerificarParcelasQuitadas means a
        // settled instalment blocks the change.
        if (servidorLogico(QStringLiteral("VerificarDocumentoParcela"), tabela)
            && MensagemSimNao(QStringLiteral("Existem dados no campo documento das parcelas, que podem ser números de boletos. "
                                             "Caso as alterações sejam concluídas, estes números serão perdidos.\r\n"
                                             "Tem certeza que deseja continuar? "),
                              PromptIcon::Information)
                   != PromptButton::Yes)
            recusarContrato();
        if (!servidorLogico(QStringLiteral("VerificarParcelasQuitadas"), tabela)) {
            MensagemInformacao(quitados);
            recusarContrato();
        }
    }
    if (modo != TPermitirAlteracao::taContaReceber && !servidorLogico(QStringLiteral("VerificarParcelasQuitadas"), QStringLiteral("contapagars"))) {
        MensagemInformacao(quitados);
        recusarContrato();
    }
}

void TContaReceberPagar::PermitirAlteracaoExcluir(TPermitirAlteracao modo)
{
    // The results of the two calls are not read, so a refusal by the server reaches the caller
    // only as an exception.
    const qint32 id = exigir(DataSetTrataErro, "DataSetTrataErro").value(QStringLiteral("ID")).toInt();
    if (modo != TPermitirAlteracao::taContaPagar)
        Chamar(Classe + QStringLiteral("ExcluirContaReceber"), Chave, id);
    if (modo != TPermitirAlteracao::taContaReceber)
        Chamar(Classe + QStringLiteral("ExcluirContaPagar"), Chave, id);
}
