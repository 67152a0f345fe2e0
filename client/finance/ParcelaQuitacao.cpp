/*
 * Settles one instalment by loading its receivable and instalments into data sets of its own,
 * handing these to the finance controller and running the settlement in a transaction. The order
 * matters: both cursors must stand on the right rows before the controller's callbacks read them,
 * and the payment data must be on the instalment before it is checked and settled. The caller's
 * list is never edited; it is reloaded at the end to show the outcome.
 */
#include "client/finance/ParcelaQuitacao.h"

#include "client/finance/ContaReceberPagar.h"
#include "client/finance/DecimalExato.h"
#include "client/finance/RecebimentoPropagacao.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/SimNao.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QScopeGuard>
#include <optional>

bool ParcelaQuitacao::ParcelaQuitar(ClientDataSet &parcelas)
{
    // The first test also covers a closed or empty list, so the reads below can count on a current
    // row.
    if (!parcelas.isActive() || parcelas.isEmpty() || parcelas.value(QStringLiteral("OK")).toString() == Sim)
        return false;
    ModuloDados &dmf = m_modulos.DMF();
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    // The receivable and its instalments as the receivable screen holds them: the controller
    // settles rows by their own key.
    const QVariant receber = parcelas.value(QStringLiteral("CONTARECEBER_ID"));
    ClientDataSet documento;
    documento.setProvider(&m_sm.dpcDMF(), QStringLiteral("dspCtaReceber"));
    // The query has one parameter for each kind of person. Only INQUILINOCOMPRADOR_ID gets a value
    // from the row, and since that person may have several receivables, the right one is located
    // below.
    for (const char *pessoa : {"CORRETOR_ID", "FIADORAVALISTA_ID", "OUTRO_ID", "PRECADASTRO_ID", "PROPRIETARIO_ID"})
        documento.setParam(QString::fromLatin1(pessoa), 0);
    documento.setParam(QStringLiteral("INQUILINOCOMPRADOR_ID"), parcelas.value(QStringLiteral("INQUILINOCOMPRADOR_ID")));
    documento.open();
    ClientDataSet det;
    det.setProvider(&m_sm.dpcDMF(), QStringLiteral("MdspCtaReceberDet"));
    det.setParam(QStringLiteral("CONTARECEBER_ID"), receber);
    det.open();
    // Besides checking that the rows exist, this places both cursors, on which the callbacks and
    // det.edit() depend. It throws before anything has been changed.
    if (!documento.locate(QStringLiteral("ID"), {receber}) || !det.locate(QStringLiteral("ID"), {parcelas.value(QStringLiteral("CONTARECEBER_PARCELA_ID"))}))
        throw AppError(QStringLiteral("A parcela não foi encontrada. Atualize a lista de aluguéis."));

    RecebimentoPropagacao propagacao(m_sm, m_modulos);
    // The controller receives addresses of local data sets, and its callbacks capture locals by
    // reference. All of these are declared before it is used and must stay alive until
    // BaixaParcela has returned.
    TContaReceberPagar c(m_sm.Conexao());
    c.Tela = QStringLiteral("Contas a Receber");
    c.TabelaLancamento = QStringLiteral("contarecebers");
    c.TabelaLancamentoDet = QStringLiteral("contareceber_parcelas");
    c.DataSetLancamento = &documento;
    c.DataSetLancamentoDet = &det;
    c.DataSetTrataErro = &documento;
    c.DataSetContaBaixa = &dmf.dataSet(QStringLiteral("cdsContaParaBaixa"));
    c.DataSetContaDet = &dmf.dataSet(QStringLiteral("cdsCtaCorrenteDet"));
    c.DataSetConfiguracoes = &configuracoes;
    c.FieldsBaixaParcela = {QStringLiteral("VALORPARCELA"), QStringLiteral("DIFERENCA"), QStringLiteral("MULTA"), QStringLiteral("JUROS"),
                            QStringLiteral("ATUALIZACAOMONETARIA"), QStringLiteral("DESPESAOUTRA"), QStringLiteral("TARIFABANCARIA")};
    // A rent's event lines (bank fee, bonus, charges) are received with it; a sale's have none.
    c.OnCalculaConta = [&](Currency &somar) {
        // Returning here leaves somar as the controller passed it in.
        if (documento.isNull(QStringLiteral("LOCACAO_ID")))
            return;
        const QString eventos = m_sm.Locacao().TotalParcela(documento.value(QStringLiteral("LOCACAO_ID")).toInt(), det.value(QStringLiteral("PARCELA")).toInt());
        // The server sends the sum as text; a text that does not parse as a number counts as zero.
        somar = DecimalExato::deTexto(eventos).value_or(DecimalExato()).paraCurrency();
    };
    // Only the instalment the receipt settles: the contract's earlier ones had theirs when they were
    // settled, and running them again would add their differences to the open payouts twice.
    const QVariant parcelaId = parcelas.value(QStringLiteral("CONTARECEBER_PARCELA_ID"));
    c.OnBaixaParcela = [&] {
        if (det.value(QStringLiteral("ID")) == parcelaId)
            propagacao.BaixaPropagar(c, true);
    };

    // Remembered now because the reload can lose the current row. The guard then runs on every way
    // out from here, exceptions included, and puts the list back on this instalment.
    const QVariant parcela = parcelas.value(QStringLiteral("PARCELA"));
    const auto recarregar = qScopeGuard([&] {
        // What the database holds, settled or not.
        parcelas.refresh();
        parcelas.locate(QStringLiteral("PARCELA"), {parcela});
    });
    if (!c.DataSetContaBaixa->isActive())
        c.DataSetContaBaixa->open();
    // Fills in the receipt's payment data and ticks the row. The edit applies to the row located
    // above, so nothing may move det's cursor in between.
    det.edit();
    det.setValue(QStringLiteral("DATARECTO"), Clock::today());
    det.setValue(QStringLiteral("DOCUMENTOPARCELA"), QStringLiteral("Recibo"));
    det.setValue(QStringLiteral("OPERACAO"), QStringLiteral("Dinheiro"));
    det.setValue(QStringLiteral("CONTACORRENTE_ID"), configuracoes.value(QStringLiteral("RECIBO_CONTACORRENTE_ID")));
    det.setValue(QStringLiteral("OK"), Sim);
    det.post();
    // Runs before the transaction starts, so an exception from it goes straight to the caller once
    // the guard has reloaded the list.
    c.BaixaVerificar();
    // The transaction stops silently on any failure; the user must still learn why nothing was settled.
    std::optional<QString> falha;
    try {
        ExecutarEmTransacao(m_sm, [&] {
            try {
                c.BaixaParcela();
            } catch (const AppError &e) {
                // The message is kept and the exception thrown again: swallowing it would let the
                // transaction end as if the settlement had worked.
                falha = e.message();
                throw;
            }
        });
    } catch (const SilentAbort &) {
        // With a saved message the silent stop becomes an error the user can read. Without one it
        // passes on unchanged.
        if (falha)
            throw AppError(*falha);
        throw;
    }
    // Comes after the transaction, so a failed settlement announces no status change.
    c.MudancasStatusAvisar();
    return true;
}
