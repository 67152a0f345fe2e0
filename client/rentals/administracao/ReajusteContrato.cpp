/*
 * Carries an adjustment, its cancel or a date change from the contract row to the server. The row
 * is first read into a Reajuste::Contrato, whose rules give the first instalment and the new
 * dates. The instalment lines are re-priced next, then the withholding is posted for the payouts
 * the server returns, and the contract row is saved last. A failed save leaves by exception, so
 * the caller's transaction must surround the whole sequence.
 */
#include "client/rentals/administracao/ReajusteContrato.h"

#include "client/finance/Financeiro.h"
#include "client/finance/IR.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/SimNao.h"
#include "platform/core/Clock.h"
#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"


namespace {

DecimalExato valor(const ClientDataSet &ds, const QString &campo)
{
    return DecimalExato::deVariant(ds.value(campo));
}

} // namespace

// Takes a snapshot, so later edits of the row do not alter the rules' input. The row must already
// stand on the wanted contract.
Reajuste::Contrato ReajusteContrato::ContratoDe(const ClientDataSet &contrato)
{
    Reajuste::Contrato c;
    c.TipoLocacao = contrato.value(QStringLiteral("TIPOLOCACAO")).toString();
    c.DataContrato = contrato.value(QStringLiteral("DATACONTRATO")).toDate();
    c.Vencto1Aluguel = contrato.value(QStringLiteral("VENCTO1ALUGUEL")).toDate();
    c.DiasConcedido = contrato.value(QStringLiteral("DIASCONCEDIDO")).toInt();
    c.ReajusteApos = contrato.value(QStringLiteral("REAJUSTEAPOS")).toInt();
    c.ReajusteAposProximo = contrato.value(QStringLiteral("REAJUSTEAPOSPROXIMO")).toInt();
    c.ReajusteProximo = contrato.value(QStringLiteral("REAJUSTEPROXIMO")).toDate();
    return c;
}

void ReajusteContrato::ContratoReajustar(ClientDataSet &contrato, const DecimalExato &percentual, const DecimalExato &novoAluguel,
                                         bool pularAtrasados, bool reajustarImovel)
{
    Reajuste::Contrato c = ContratoDe(contrato);
    // Skipping comes before the first instalment is worked out, because each skipped period also
    // moves the instalment number.
    if (pularAtrasados)
        c = Reajuste::AtrasadosPular(c, Clock::today());
    // The cancel rebuilds this factor from INDICEAPLICADO at 9 decimals, so percentual should
    // carry no more than that.
    const DecimalExato fator = DecimalExato::deInteiro(1) + percentual.porcento();
    // Uses the dates from before Avancar. With ReajusteAposProximo 12, a period of 12 and an
    // offset of 1, lines change from number 13.
    linhasAlterar(contrato, fator, Reajuste::PrimeiraParcelaReajustar(c), Sentido::Reajustar);
    if (reajustarImovel)
        m_sm.Locacao().ImovelValorAtualizar(novoAluguel.arredondado(2).texto(), contrato.value(QStringLiteral("IMOVEL_ID")).toInt());
    // The number now goes from 12 to 24. A later cancel computes 24 - 12 + 1 = 13 and so reaches
    // the same first line.
    c = Reajuste::Avancar(c);
    contrato.edit();
    contrato.setValue(QStringLiteral("INDICEAPLICADO"), percentual.paraDouble());
    contrato.setValue(QStringLiteral("VALORLOCACAOREAJUSTADO"), QVariant::fromValue(novoAluguel.centavos()));
    contrato.setValue(QStringLiteral("REAJUSTEAPOSPROXIMO"), c.ReajusteAposProximo);
    contrato.setValue(QStringLiteral("REAJUSTEPROXIMO"), c.ReajusteProximo);
    // Marks the row as having an adjustment to undo; ReajusteCancelar sets it back to Nao.
    contrato.setValue(QStringLiteral("REAJUSTECANCELAR"), Sim);
    contratoGravar(contrato);
}

void ReajusteContrato::ReajusteCancelar(ClientDataSet &contrato)
{
    const Reajuste::Contrato c = ContratoDe(contrato);
    // Read before the row is edited, since INDICEAPLICADO is cleared below. A stored 4.5 gives a
    // factor of 1.045.
    const DecimalExato fator = Reajuste::FatorDoPercentual(contrato.value(QStringLiteral("INDICEAPLICADO")).toDouble());
    linhasAlterar(contrato, fator, Reajuste::PrimeiraParcelaCancelar(c), Sentido::Cancelar);
    const Reajuste::Contrato anterior = Reajuste::Recuar(c);
    contrato.edit();
    // Only the rent is divided by the factor: 1045.00 / 1.045 returns to 1000.00, kept to the
    // cent.
    contrato.setValue(QStringLiteral("VALORLOCACAOREAJUSTADO"),
                      QVariant::fromValue(Reajuste::Desfazer(valor(contrato, QStringLiteral("VALORLOCACAOREAJUSTADO")), fator).centavos()));
    contrato.setValue(QStringLiteral("REAJUSTEPROXIMO"), anterior.ReajusteProximo);
    contrato.setValue(QStringLiteral("REAJUSTEAPOSPROXIMO"), anterior.ReajusteAposProximo);
    // With the percentage at zero, a factor read from this row is 1 and changes no amount.
    contrato.setValue(QStringLiteral("INDICEAPLICADO"), 0.0);
    contrato.setValue(QStringLiteral("REAJUSTECANCELAR"), Nao);
    contratoGravar(contrato);
}

// Moves only the schedule kept in the contract row; instalment amounts stay as they are. A refused
// date returns before edit, so the row is not left in edit state.
bool ReajusteContrato::ReajusteDataAlterar(ClientDataSet &contrato, const QDate &novaData)
{
    const std::optional<Reajuste::Contrato> c = Reajuste::DataAlterar(ContratoDe(contrato), novaData);
    if (!c)
        return false;
    contrato.edit();
    contrato.setValue(QStringLiteral("REAJUSTEAPOSPROXIMO"), c->ReajusteAposProximo);
    contrato.setValue(QStringLiteral("REAJUSTEPROXIMO"), c->ReajusteProximo);
    contratoGravar(contrato);
    return true;
}

void ReajusteContrato::contratoGravar(ClientDataSet &contrato)
{
    contrato.post();
    // No error is tolerated. The lines were already changed on the server by this point of an
    // adjustment or cancel, so the exception has to reach the caller and keep the transaction from
    // being committed.
    if (contrato.applyUpdates(0) > 0)
        throw SilentAbort(); // the reconcile handler has told why
}

void ReajusteContrato::linhasAlterar(const ClientDataSet &contrato, const DecimalExato &fator, int primeira, Sentido sentido)
{
    // Every line re-priced by the server in one call; it answers the payouts whose withholding
    // follows them (their old lines are gone).
    ClientDataSet impostos;
    // The factor travels as text, which spares it a conversion to double. The flags say whether to
    // undo, whether bonus lines are included and whether the withholding is not calculated by
    // hand.
    impostos.loadPacket(m_sm.ReajusteLocacao().LinhasReajustar(
        contrato.value(QStringLiteral("LOCACAO_ID")).toInt(), fator.texto(), primeira, sentido == Sentido::Cancelar,
        contrato.value(QStringLiteral("REAJUSTEBONIFICACAO")).toString() == Sim, contrato.value(QStringLiteral("IRRFCALCULARMANUAL")).toString() == Nao,
        contrato.value(QStringLiteral("REPASSE")).toInt()));
    // An empty answer posts nothing. The values are given by position and must follow the field
    // order of RepasseImposto.
    for (impostos.first(); !impostos.eof(); impostos.next())
        ImpostoRendaLancar(contrato, {impostos.value(QStringLiteral("PROPRIETARIO_ID")).toInt(), impostos.value(QStringLiteral("PARCELA")).toInt(),
                                      impostos.value(QStringLiteral("VENCIMENTO")).toDate(), CampoValor(impostos, QStringLiteral("VALORPARCELA")),
                                      impostos.value(QStringLiteral("PORCENTAGEM")).toDouble(),
                                      impostos.value(QStringLiteral("TAXAADMINISTRACAO")).toDouble(), impostos.value(QStringLiteral("CPFCNPJ")).toString(),
                                      impostos.value(QStringLiteral("NOMERAZAO")).toString()});
}

// Makes no test of the tenant here: the event is handed to TIR for each payout received. A new TIR
// per call keeps one payout's settings out of the next.
void ReajusteContrato::ImpostoRendaLancar(const ClientDataSet &contrato, const RepasseImposto &repasse)
{
    TIR ir(m_sm, m_modulos);
    ir.LocacaoId = contrato.value(QStringLiteral("LOCACAO_ID")).toInt();
    ir.ParcelaAtual = repasse.Parcela;
    ir.Documento = contrato.value(QStringLiteral("CONTRATONUMERO")).toString();
    ir.Vencimento = repasse.Vencimento;
    ir.Quantidade = 1;
    ir.Participacao = repasse.Porcentagem;
    ir.BreveDescricaoComplemento = TImpostoRenda::Complemento(repasse.CpfCnpj, repasse.NomeRazao);
    DecimalExato base = DecimalExato::deCurrency(repasse.Valor);
    // A payout of 1000 with a fee of 10 percent is taxed on 900; otherwise the full value is the
    // base.
    if (contrato.value(QStringLiteral("IRRFCALCULARADM")).toString() == Sim)
        base = base - base * DecimalExato::deVariant(repasse.TaxaAdministracao).porcento();
    ir.LancarEventoImpostoRenda(repasse.ProprietarioId, base.paraCurrency());
}
