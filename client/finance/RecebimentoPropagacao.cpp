/*
 * Carries what happens to a receivable instalment on to the records that depend on it. Settling
 * and reversing reach the rental's events and the release of the owners' transfers; a changed
 * value is divided again among the owners by percentage; a fully paid contract can be closed.
 * LOCACAO_ID and VENDA_ID on the document decide which side applies. Methods that take a
 * TContaReceberPagar read the current rows of its two datasets, so these must stand on the right
 * document and instalment. ContratoLiquidar is the one that asks the user and opens transactions.
 */
#include "client/finance/RecebimentoPropagacao.h"

#include "client/finance/ContaReceberPagar.h"
#include "client/finance/DecimalExato.h"
#include "client/finance/EventosQuitacao.h"
#include "client/finance/IR.h"
#include "client/finance/RepasseLiberacao.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/BrFormat.h"
#include "platform/dataset/ClientDataSet.h"
#include "server/shared/TransacaoServidor.h"

namespace {

// An owner's share of an amount, to the cent, as the server reads amounts: "550,00".
QString parteTexto(Currency valor, const QVariant &porcentagem)
{
    // Rounded once, after the percentage is applied: half of 1.100,00 gives the text above.
    return (DecimalExato::deCurrency(valor) * DecimalExato::deVariant(porcentagem).porcento()).centavos().toBrText(2, false);
}

// A null field reads as empty text and so counts as no.
bool sim(const ClientDataSet &ds, const char *campo)
{
    return ds.value(QString::fromLatin1(campo)).toString() == QLatin1String("Sim");
}

} // namespace

void RecebimentoPropagacao::BaixaPropagar(TContaReceberPagar &crp, bool SoAluguelDeposito)
{
    const ClientDataSet &det = *crp.DataSetLancamentoDet;
    const ClientDataSet &doc = *crp.DataSetLancamento;
    // Both conditions are needed, so the caller must have the current account entry's id in the
    // row before calling; otherwise nothing is passed on.
    if (!sim(det, "OK") || det.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID")))
        return;
    const QString tipo = doc.value(QStringLiteral("TIPORECEITA")).toString();
    // SoAluguelDeposito narrows the events only; the transfers below are updated for every type of
    // document.
    if (!doc.isNull(QStringLiteral("LOCACAO_ID"))
        && (!SoAluguelDeposito || tipo == QLatin1String("LOCACAO") || tipo == QLatin1String("DEPOSITO")))
        EventosQuitacao::EventosQuitar(m_sm, crp, m_modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberEventoLocacao")));
    RepasseLiberacao repasse(m_sm, m_modulos);
    if (!doc.isNull(QStringLiteral("LOCACAO_ID")))
        repasse.AtualizarRepasseLocacao(crp);
    if (!doc.isNull(QStringLiteral("VENDA_ID")))
        repasse.AtualizarRepasseVenda(crp);
}

void RecebimentoPropagacao::AluguelAlterado(TContaReceberPagar &crp)
{
    const ClientDataSet &det = *crp.DataSetLancamentoDet;
    const ClientDataSet &doc = *crp.DataSetLancamento;
    if (!CampoAlterado(det, QStringLiteral("VALORPARCELA")))
        return;
    const qint32 locacao = doc.value(QStringLiteral("LOCACAO_ID")).toInt();
    const qint32 parcela = det.value(QStringLiteral("PARCELA")).toInt();
    ClientDataSet proprietarios;
    proprietarios.loadPacket(m_sm.ContaPagar().LocacaoProprietariosDados(locacao));
    TIR ir(m_sm, m_modulos);
    RepasseLiberacao repasse(m_sm, m_modulos);
    // The tax event is deleted by rental and instalment, with no owner in the key. Deleting it
    // again for a second owner would also remove what Incluir had just added for the first, hence
    // once per call.
    bool impostoExcluido = false;
    for (proprietarios.first(); !proprietarios.eof(); proprietarios.next()) {
        // Any other value, null included, counts as manual, and this method then neither deletes
        // nor adds tax for that owner.
        const bool automatico = proprietarios.value(QStringLiteral("IRRFCALCULARMANUAL")).toString() == QStringLiteral("Não");
        if (automatico && !impostoExcluido) {
            ir.EventoExcluir(locacao, parcela);
            impostoExcluido = true;
        }
        const qint32 proprietario = proprietarios.value(QStringLiteral("PROPRIETARIO_ID")).toInt();
        m_sm.ContaPagar().AtualizarValorParcelaLocacao(parteTexto(CampoValor(det, QStringLiteral("VALORPARCELA")),
                                                                  proprietarios.value(QStringLiteral("PORCENTAGEM"))),
                                                       locacao, proprietario, parcela);
        // Receives the rate and the keys but no amount, so it follows the update of the owner's
        // share.
        repasse.RecalcularTaxaAdm(proprietarios.value(QStringLiteral("TAXAADMINISTRACAO")).toDouble(), locacao, proprietario, parcela);
        if (automatico)
            ir.Incluir(doc, det, proprietarios);
    }
}

void RecebimentoPropagacao::FinanciamentoAlterado(TContaReceberPagar &crp)
{
    ClientDataSet &det = *crp.DataSetLancamentoDet;
    const ClientDataSet &doc = *crp.DataSetLancamento;
    // An amortization instalment is worth its two parts: 800,00 and 200,00 make 1.000,00. The sum
    // is posted before the test on VALORPARCELA below, so that a change in either part also
    // reaches the owners.
    if (det.value(QStringLiteral("EVENTODESCRICAO")).toString() == QLatin1String("Amortizacao")
        && (CampoAlterado(det, QStringLiteral("FINANCIAMENTOAMORTIZACAO")) || CampoAlterado(det, QStringLiteral("FINANCIAMENTOJUROS")))) {
        det.edit();
        det.setValue(QStringLiteral("VALORPARCELA"), QVariant::fromValue(CampoValor(det, QStringLiteral("FINANCIAMENTOAMORTIZACAO"))
                                                                         + CampoValor(det, QStringLiteral("FINANCIAMENTOJUROS"))));
        det.post();
    }
    if (!CampoAlterado(det, QStringLiteral("VALORPARCELA")))
        return;
    const qint32 venda = doc.value(QStringLiteral("VENDA_ID")).toInt();
    const qint32 parcela = det.value(QStringLiteral("PARCELA")).toInt();
    const Currency valor = CampoValor(det, QStringLiteral("VALORPARCELA"));
    ClientDataSet proprietarios;
    proprietarios.loadPacket(m_sm.ContaPagar().VendaProprietariosDados(venda));
    for (proprietarios.first(); !proprietarios.eof(); proprietarios.next()) {
        const qint32 proprietario = proprietarios.value(QStringLiteral("PROPRIETARIO_ID")).toInt();
        // The share stays unrounded for the retention, and each is rounded only when sent. For
        // 1.000,00, an owner with 50 % and a TAXAVENDA of 6 % gets 500,00 and a retention of
        // -30,00, negative because it is a deduction.
        const DecimalExato parte = DecimalExato::deCurrency(valor) * DecimalExato::deVariant(proprietarios.value(QStringLiteral("PORCENTAGEM"))).porcento();
        const DecimalExato retencao = -(parte * DecimalExato::deVariant(proprietarios.value(QStringLiteral("TAXAVENDA"))).porcento());
        m_sm.ContaPagar().AtualizarValorParcelaVenda(parte.centavos().toBrText(2, false), venda, proprietario, parcela);
        m_sm.ContaPagar().AtualizarRetencaoHorario(retencao.centavos().toBrText(2, false), venda, proprietario, parcela);
    }
}

Currency RecebimentoPropagacao::EventosValor(const ClientDataSet &instalmento, const ClientDataSet &documento, bool SoAluguelDeposito)
{
    if (documento.isNull(QStringLiteral("LOCACAO_ID")))
        return {};
    const QString tipo = documento.value(QStringLiteral("TIPORECEITA")).toString();
    const bool deposito = tipo == QLatin1String("DEPOSITO");
    // With SoAluguelDeposito, a document of another type is worth zero and the server is not
    // asked.
    if (SoAluguelDeposito && !deposito && tipo != QLatin1String("LOCACAO"))
        return {};
    // The last argument is crossed with the document's type: a deposit sends EVENTO, the others
    // send DEPOSITO.
    return ValorServidorLer(m_sm.ContaReceber().LocacaoValorTotal(documento.value(QStringLiteral("LOCACAO_ID")).toInt(),
                                                                  instalmento.value(QStringLiteral("PARCELA")).toInt(),
                                                                  deposito ? QStringLiteral("EVENTO") : QStringLiteral("DEPOSITO")));
}

// Undoes BaixaPropagar in the same order, events before transfers. It does not look at OK or at
// the account entry, so the caller decides when a reversal is due.
void RecebimentoPropagacao::EstornoPropagar(TContaReceberPagar &crp)
{
    const ClientDataSet &doc = *crp.DataSetLancamento;
    if (!doc.isNull(QStringLiteral("LOCACAO_ID")))
        EventosQuitacao::EstornarEvento(m_sm, m_modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberEventoLocacao")), crp);
    RepasseLiberacao repasse(m_sm, m_modulos);
    if (doc.value(QStringLiteral("LOCACAO_ID")).toInt() > 0)
        repasse.CancelarLiberacaoRepasse(QStringLiteral("LOCACAO_ID"), crp);
    if (doc.value(QStringLiteral("VENDA_ID")).toInt() > 0)
        repasse.CancelarLiberacaoRepasse(QStringLiteral("VENDA_ID"), crp);
}

int RecebimentoPropagacao::IntervaloReplicacao(const ClientDataSet &documento, const QString &Field)
{
    // Zero tells the caller that no sale interval applies; only the due date of a sale's financing
    // has one.
    if (Field.compare(QLatin1String("VENCIMENTO"), Qt::CaseInsensitive) != 0 || documento.isNull(QStringLiteral("VENDA_ID"))
        || documento.value(QStringLiteral("TIPORECEITA")).toString() != QLatin1String("FINANCIAMENTO"))
        return 0;
    // Keeps everything after the first dash, so a table name with dashes of its own stays whole:
    // "123-Lote-A" gives "Lote-A".
    const QString nome = documento.value(QStringLiteral("DOCUMENTO")).toString().section(QLatin1Char('-'), 1);
    return m_sm.ContaReceberPagar().VendaIntervaloParcela(documento.value(QStringLiteral("VENDA_ID")).toInt(), nome);
}

void RecebimentoPropagacao::ContratoLiquidar(qint32 ContaReceberId)
{
    ClientDataSet informacao;
    informacao.loadPacket(m_sm.ContaReceber().InformacaoDocumento(ContaReceberId));
    if (informacao.isEmpty())
        return;
    const QString pergunta = QStringLiteral("Todas as parcelas deste contrato foram quitadas.\r\n"
                                            "Confirma a alteração do status do contrato para Liquidado?");
    const QString tipo = informacao.value(QStringLiteral("TIPORECEITA")).toString();
    const qint32 locacao = informacao.value(QStringLiteral("LOCACAO_ID")).toInt();
    const qint32 venda = informacao.value(QStringLiteral("VENDA_ID")).toInt();
    // No check of the instalments is made for a rental, so the caller must call only when all are
    // paid.
    if (locacao > 0 && tipo == QLatin1String("LOCACAO")) {
        if (MensagemSimNao(pergunta, PromptIcon::Information) != PromptButton::Yes)
            return;
        // Set inside the transaction and read after it, so that the message does not hold the
        // transaction open while the user reads.
        bool liberado = false;
        TransacaoServidorExecutar(m_sm.Conexao(), [&] {
            const qint32 imovel = m_sm.ContaPagar().LocacaoImovelId(locacao);
            const QString status = m_sm.ContaPagar().LocacaoImovelStatus(locacao, imovel);
            // The property is freed only if its status is one of these two and the server confirms
            // the contract; the contract itself is closed in either case.
            liberado = (status == QLatin1String("Ativo") || status == QLatin1String("Liquidado"))
                       && m_sm.ContaPagar().LocacaoVerificarContratoValido(locacao, imovel);
            if (liberado)
                m_sm.Imovel().StatusDefinir(QStringLiteral("Disponível"), imovel);
            MudarStatusContrato(locacao, TContratoTipo::ctLocacao);
        });
        if (liberado)
            MensagemInformacao(QStringLiteral("Este contrato de locação acaba de ser liquidado.\r\n"
                                              "O imóvel referente a este contrato estará com o status 'Disponível' para uma nova locação.\r\n\r\n"
                                              "Atenção: Para renovar este contrato, faça uma nova locação."));
        return;
    }
    // One settled document does not prove the whole sale paid, so the server checks first and the
    // question appears only if that check passes.
    if (venda > 0 && (tipo == QLatin1String("FINANCIAMENTO") || tipo == QLatin1String("COMISSAO")) && m_sm.ContaReceber().VerificarParcelasQuitadas(venda)
        && MensagemSimNao(pergunta, PromptIcon::Information) == PromptButton::Yes)
        TransacaoServidorExecutar(m_sm.Conexao(), [&] { MudarStatusContrato(venda, TContratoTipo::ctVenda); });
}

void RecebimentoPropagacao::MudarStatusContrato(qint32 ContratoId, TContratoTipo ContratoTipo)
{
    // Any type other than ctLocacao is closed as a sale.
    if (ContratoTipo == TContratoTipo::ctLocacao)
        m_sm.ContaPagar().LocacaoLiquidar(ContratoId);
    else
        m_sm.ContaPagar().VendaLiquidar(ContratoId);
}
