// The renegotiation page of the sale administration: the financing's open balance, its new
// instalments or the payoff, in one transaction.
#include "client/sales/administracao/AdministracaoVenda.h"

#include "client/sales/administracao/RenegociacaoVenda.h"
#include "client/sales/administracao/ParcelasEmAbertoVenda.h"
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/core/Prompts.h"
#include "platform/ui/DataBinder.h"
#include "ui_AdministracaoVenda.h"

#include <QScopeGuard>

namespace {

// Works out what is still owed on a sale's financing, then replaces the open instalments with new
// ones or settles the contract. RenegociacaoCalcular fetches the totals from the server and leaves
// them in the contract row, where the bound widgets show them. btnRenegociarContratoClick reads
// the balance and the number of instalments back from that row, so the calculation has to come
// first. The writes run inside contratoOperar, whose reload discards calculated figures that were
// not applied.
const QString NaoRenegociavel = QStringLiteral("Não foi possível fazer a renegociação deste contrato,\r\n");

// The server's totals arrive as text in Brazilian format. Text that cannot be read becomes a
// default Currency, so the calculation goes on without that part.
Currency servidorValor(const QString &texto)
{
    return Currency::fromBrText(texto).value_or(Currency());
}

} // namespace

void TfrmAdministracaoVenda::ligarRenegociacao()
{
    connect(m_ui->btnRenegociarContrato, &QPushButton::clicked, this, [this] { acao([this] { btnRenegociarContratoClick(); }); });
    // clicked answers the user only, unlike toggled, so the box can be set again by recarregar
    // without starting another calculation.
    connect(m_ui->ckbIsentarTaxaJuros, &QCheckBox::clicked, this, [this] {
        acao([this] {
            // Sent to the row first, because RenegociacaoCalcular reads ISENTARTAXAJUROS from the
            // dataset and not from the box.
            m_binder->enviar(m_ui->ckbIsentarTaxaJuros);
            RenegociacaoCalcular();
        });
    });
}

// Zero means there is no receivable: the instalments are closed or empty. Both callers test for it
// before asking the server anything about the id.
qint32 TfrmAdministracaoVenda::financiamentoReceber() const
{
    const ClientDataSet &p = parcelas();
    return p.isActive() && !p.isEmpty() ? p.value(QStringLiteral("CONTARECEBER_ID")).toInt() : 0;
}

void TfrmAdministracaoVenda::RenegociacaoCalcular()
{
    if (!linhaAtual())
        return;
    ClientDataSet &c = contratos();
    const qint32 r = financiamentoReceber();
    if (r == 0)
        return;
    // Asks only when an active contract was renegotiated before. A No leaves before any total is
    // fetched or written to the row.
    if (c.value(QStringLiteral("RENEGOCIADO")).toString() == Sim && c.value(QStringLiteral("STATUS")).toString() == QLatin1String("Ativo")
        && MensagemSimNao(QStringLiteral("Este contrato já foi renegociado.\r\nDeseja calcular 'Saldo a Receber', para renegociar novamente este contrato?"))
               != PromptButton::Yes)
        throw SilentAbort();
    TServidorVendaClient &v = m_sm.Venda();
    // All seven values have the same type and are filled by position, so a changed order would
    // compile and put amounts under the wrong heading.
    const RenegociacaoVenda::Totais t{servidorValor(v.TotalVencido(r)),           servidorValor(v.TotalAVencer(r)),
                                      servidorValor(v.TotalDiferencaEmAberto(r)), servidorValor(v.TotalDespesas(r)),
                                      servidorValor(v.TotalJurosEmAberto(r)),     servidorValor(v.TotalMultaEmAberto(r)),
                                      servidorValor(v.TotalAtualizacaoMonetariaEmAberto(r))};
    const qint32 emAberto = v.QuantidadeParcelasEmAberto(r);
    RegistroEditar(c);
    const auto definir = [&c](const char *campo, Currency valor) { c.setValue(QString::fromLatin1(campo), DinheiroValor(valor)); };
    definir("TOTALRECEBIDO", servidorValor(v.TotalRecebido(r)));
    definir("TOTALPARCELADO", servidorValor(v.TotalParcelado(r)));
    definir("TOTALVENCIDO", t.vencido);
    definir("TOTALAVENCER", t.aVencer);
    definir("TOTALDIFERENCA", t.diferenca);
    definir("TOTALDESPESAOUTRA", t.despesaOutra);
    definir("TOTALJUROS", t.juros);
    definir("TOTALMULTA", t.multa);
    definir("TOTALATUALIZACAOMONETARIA", t.atualizacaoMonetaria);
    definir("SALDOARECEBER", RenegociacaoVenda::Saldo(t));
    // Proposes as many new instalments as are open now. The renegotiation reads this field back,
    // and zero there means a payoff.
    c.setValue(QStringLiteral("PARCELADOEM"), emAberto);
    // From here on the widgets are reloaded on every way out, including the early return and an
    // exception.
    const auto mostrar = qScopeGuard([this] { m_binder->recarregar(); });
    // An exemption already put into effect is final. The flag is forced back even if the user has
    // just cleared the box, and the explicit reload shows it ticked while the message is open. The
    // return keeps the plain balance, so the exemption is not deducted a second time.
    if (c.value(QStringLiteral("ISENTARTAXAJUROSEFETIVADA")).toString() == Sim) {
        c.setValue(QStringLiteral("ISENTARTAXAJUROS"), Sim);
        m_binder->recarregar();
        MensagemInformacao(QStringLiteral("Este contrato já teve 'isenção da taxa de juros'!\r\nNão é possível alterar esta opção."));
        return;
    }
    if (c.value(QStringLiteral("ISENTARTAXAJUROS")).toString() == Sim)
        definir("SALDOARECEBER", RenegociacaoVenda::SaldoIsento(t, emAberto, CampoReal(c, QStringLiteral("FINANCIAMENTOTAXAJUROS")),
                                                                CampoInteiro(c, QStringLiteral("FINANCIAMENTOPARCELADO"))));
}

// There is no return after the recusar calls: each check relies on that call leaving the method,
// and the later steps assume that the earlier ones passed.
void TfrmAdministracaoVenda::btnRenegociarContratoClick()
{
    UtilsVenda.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        throw SilentAbort();
    // Moves what is still in the widgets into the row, since every value below is read from the
    // dataset.
    m_binder->enviar();
    if (MensagemSimNao(QStringLiteral("Confirma renegociação de contrato?")) != PromptButton::Yes)
        throw SilentAbort();
    ClientDataSet &c = contratos();
    if (c.value(QStringLiteral("MODOREPASSEVENDA")).toString() == QStringLiteral("Receber somente comissão"))
        recusar(QStringLiteral("Este contrato recebe apenas as comissões de venda.\r\nNão é possível, renegociar as comissões.\r\nVerifique para continuar..."));
    // A balance of 0,00 with 12 instalments is refused and 0,00 with 0 goes on to the payoff. A
    // negative balance is refused whatever the number, and 500,00 with 0 passes this check but is
    // stopped in the payoff branch.
    const Currency saldo = CampoDinheiro(c, QStringLiteral("SALDOARECEBER"));
    const int quantidade = CampoInteiro(c, QStringLiteral("PARCELADOEM"));
    // A payoff ("Parcelado em" 0) goes on with nothing left to receive.
    if (saldo < Currency() || (saldo == Currency() && quantidade != 0))
        recusar(NaoRenegociavel + QStringLiteral("pois o saldo a receber é menor ou igual a zero."));
    const qint32 venda = c.value(QStringLiteral("VENDA_ID")).toInt();
    if (!m_sm.Venda().ExisteParcelaQuitada(venda))
        recusar(QStringLiteral("Não há parcela(s) quitadas para este contrato!\r\nFavor excluir/renegociar este contrato na tela de 'Venda de Imóvel'."));
    const qint32 r = financiamentoReceber();
    if (r == 0)
        recusar(QStringLiteral("Este contrato não tem parcelas de financiamento para renegociar."));
    if (m_sm.Venda().ContaReceberStatus(r) == QLatin1String("Quitado"))
        recusar(NaoRenegociavel + QStringLiteral("pois este se encontra 'Quitado'."));
    // The receivable's status came from the server and the contract's comes from the row; either
    // one can stop the renegotiation.
    const QString status = c.value(QStringLiteral("STATUS")).toString();
    if (status == QLatin1String("Liquidado") || status == QLatin1String("Rescindido"))
        recusar(NaoRenegociavel + QStringLiteral("pois este se encontra '") + status + QStringLiteral("'."));
    if (quantidade == 0) {
        // Paying off marks the receivable settled: only when nothing is left open.
        if (saldo != Currency())
            recusar(NaoRenegociavel + QStringLiteral("pois não foi definido em quantas parcelas o saldo será pago."));
        if (MensagemSimNao(QStringLiteral("Este contrato será quitado. Confirma quitação ?")) != PromptButton::Yes)
            throw SilentAbort();
        const qint32 imovel = c.value(QStringLiteral("IMOVEL_ID")).toInt();
        // The contract row is not posted on this path, so figures left in it by the calculation
        // are cancelled when contratoOperar reloads.
        contratoOperar([&] { ParcelasEmAbertoVenda(m_sm).Quitar(venda, r, imovel); });
        return;
    }
    // Checked only now because a payoff creates no instalments and needs no new due date.
    if (c.isNull(QStringLiteral("NOVADATAVENCTO")))
        recusar(NaoRenegociavel + QStringLiteral("pois não foi definida a nova data de vencimento."));

    // Filled completely before the transaction starts, so the operation does not have to walk the
    // page's datasets. The owners' percentages begin empty and stay so if that dataset is closed.
    ParcelasEmAbertoVenda::Pedido pedido{venda, r, saldo, quantidade, c.value(QStringLiteral("NOVADATAVENCTO")).toDate(), {}};
    ClientDataSet &proprietarios = m_modulos.DMA().dataSet(QStringLiteral("cdsAdmVendaProprietario"));
    if (proprietarios.isActive())
        for (proprietarios.first(); !proprietarios.eof(); proprietarios.next())
            pedido.porcentagens.insert(proprietarios.value(QStringLiteral("PROPRIETARIO_ID")).toInt(), CampoReal(proprietarios, QStringLiteral("PORCENTAGEM")));
    const bool isencao = c.value(QStringLiteral("ISENTARTAXAJUROS")).toString() == Sim;
    contratoOperar([&] {
        ParcelasEmAbertoVenda(m_sm).Renegociar(pedido);
        RegistroEditar(c);
        c.setValue(QStringLiteral("RENEGOCIADO"), Sim);
        // Ticking the box only asks for the exemption; this makes it effective together with the
        // new instalments, and RenegociacaoCalcular treats it as final afterwards.
        if (isencao)
            c.setValue(QStringLiteral("ISENTARTAXAJUROSEFETIVADA"), Sim);
        c.post();
        aplicar(c);
    });
    MensagemInformacao(QStringLiteral("Contrato renegociado com sucesso!"));
}
