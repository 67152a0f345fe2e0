/*
 * Decides whether a property may start a sale and whether a filled-in sale may be saved.
 * ImovelVendaRecusa hands its reason back as text and leaves the reaction to the caller, while
 * VendaValidar refuses through the context at the first check that fails. The later checks count
 * on the earlier ones having ended the action.
 */
#include "client/sales/financiamento/VendaValidacao.h"

#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/sales/financiamento/VendaContexto.h"
#include "platform/dataset/ClientDataSet.h"

using namespace ModosVenda;

QString ImovelVendaRecusa(const ClientDataSet &imovel, bool transferencia)
{
    if (imovel.value(QStringLiteral("INATIVO")).toString() == QLatin1String("Sim"))
        return QStringLiteral("Este imóvel encontra-se inativo. Não é possível realizar esta operação!");
    // Only an exact "Não" refuses, so an empty VENDA passes; an empty STATUS below does not,
    // unless it is a transfer.
    if (imovel.value(QStringLiteral("VENDA")).toString() == QStringLiteral("Não"))
        return QStringLiteral("Este imóvel não está cadastrado para Venda.");
    const QString status = imovel.value(QStringLiteral("STATUS")).toString();
    if (status != QStringLiteral("Disponível") && !transferencia)
        return QStringLiteral("O Imóvel selecionado está ") + status + QStringLiteral(".");
    return {};
}

void VendaValidar(const VendaContexto &c)
{
    const ClientDataSet &venda = c.Venda();
    // A sale still being inserted may leave the data set empty, so the insert state counts as
    // having a record.
    if (!venda.isActive() || (venda.isEmpty() && venda.state() != ClientDataSet::State::Insert))
        c.Recusar(QStringLiteral("Para gravar, localize um imóvel para esta venda."));
    if (!c.compradores || !c.compradores->isActive() || c.compradores->isEmpty())
        c.Recusar(QStringLiteral("Para gravar, localize um comprador para esta venda."));
    // A count of 0 needs no date; the field name goes along with the message.
    if (venda.isNull(QStringLiteral("FINANCIAMENTOVENCTO1PARCELA")) && CampoInteiro(venda, QStringLiteral("FINANCIAMENTOPARCELADO")) > 0)
        c.Recusar(CampoInvalidoMensagem(QStringLiteral("Vencto. 1º Parcela -  Financiamento do Saldo a Pagar")),
                  QStringLiteral("FINANCIAMENTOVENCTO1PARCELA"));
    if (venda.isNull(QStringLiteral("ENTRADAVENCTO1PARCELA")) && CampoInteiro(venda, QStringLiteral("ENTRADAPARCELADO")) > 0)
        c.Recusar(CampoInvalidoMensagem(QStringLiteral("Vencto. 1º Parcela - Entrada")), QStringLiteral("ENTRADAVENCTO1PARCELA"));
    const int modo = ModoFinanciamentoIndice(venda.value(QStringLiteral("MODOFINANCIAMENTO")).toString());
    const Currency saldo = CampoDinheiro(venda, QStringLiteral("SALDOPAGAR"));
    // One cent is the tolerance in both directions. In a built-in mode a balance of 0.01 is
    // refused and 0.02 passes; with custom tables 0.01 counts as fully financed and 0.02 is
    // refused.
    const Currency centavo = Currency::fromCents(1);
    if (ModoPadrao(modo) && saldo <= centavo)
        c.Recusar(QStringLiteral("O valor inserido no campo 'saldo a pagar' é inválido.\r\nPor favor, verifique para continuar..."));
    if (modo == Personalizada && saldo > centavo)
        c.Recusar(QStringLiteral("O saldo a pagar, ainda não foi financiado por completo.\r\nPor favor, verifique para continuar..."));
    // Reached only when the tables already cover the balance, so an unfinished financing is
    // reported before the payout mode.
    if (modo == Personalizada && ModoRepasseIndice(venda.value(QStringLiteral("MODOREPASSEVENDA")).toString()) == Administrada)
        c.Recusar(QStringLiteral("O modo de repasse, para esse tipo de financiamento não é permitido.\r\nPor favor, verifique para continuar..."));
}
