/*
 * Gathers what posting a sale needs into one plain VendaLancamentoDados. The sale's fields come
 * from the current record, the buyer from the first row of his data set, and the owners, tables
 * and commissions from a walk over their rows. The walk moves cursors the wizard shares, so
 * percorrer puts them back. The settings' ids and the transfer are added last, and the result
 * holds its own values, apart from the data sets.
 */
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/sales/financiamento/VendaContexto.h"
#include "client/sales/financiamento/VendaLancamentos.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

// Every row of an open data set, the cursor back where it was.
template <class Linha>
void percorrer(ClientDataSet *ds, Linha &&linha)
{
    // A null or closed data set counts as one without rows, so the list it would fill stays empty.
    if (!ds || !ds->isActive())
        return;
    const int atual = ds->recNo();
    // Record numbers run from 1, so three rows are visited as 1, 2 and 3. The count is read again
    // on every turn: the callback must not add or delete rows.
    for (int r = 1; r <= ds->recordCount(); ++r) {
        ds->setRecNo(r);
        linha(*ds);
    }
    if (atual > 0)
        ds->setRecNo(atual);
}

// An empty or non-numeric setting gives 0, the same as the struct's default id.
qint32 inteiro(const VendaContexto &c, const char *campo)
{
    return c.Configuracao(QString::fromLatin1(campo)).toInt();
}

} // namespace

VendaLancamentoDados VendaLancamentosLer(const VendaContexto &c)
{
    const ClientDataSet &v = c.Venda();
    VendaLancamentoDados d;
    d.VendaId = v.value(QStringLiteral("ID")).toInt();
    d.ContratoNumero = v.value(QStringLiteral("CONTRATONUMERO")).toString();
    d.DataContrato = v.value(QStringLiteral("DATACONTRATO")).toDate();
    d.ModoRepasse = ModosVenda::ModoRepasseIndice(v.value(QStringLiteral("MODOREPASSEVENDA")).toString());
    d.ModoFinanciamento = ModosVenda::ModoFinanciamentoIndice(v.value(QStringLiteral("MODOFINANCIAMENTO")).toString());
    // A null fee leaves the optional empty; read as a plain number, it could not be told from a
    // fee of 0.
    if (!v.isNull(QStringLiteral("TAXAVENDA")))
        d.TaxaVenda = CampoReal(v, QStringLiteral("TAXAVENDA"));
    d.ValorComissaoVenda = CampoDinheiro(v, QStringLiteral("VALORCOMISSAOVENDA"));
    d.EntradaValor = CampoDinheiro(v, QStringLiteral("ENTRADAVALOR"));
    d.EntradaParcelado = CampoInteiro(v, QStringLiteral("ENTRADAPARCELADO"));
    d.EntradaVencto1Parcela = v.value(QStringLiteral("ENTRADAVENCTO1PARCELA")).toDate();
    d.SaldoPagar = CampoDinheiro(v, QStringLiteral("SALDOPAGAR"));
    d.FinanciamentoParcelado = CampoInteiro(v, QStringLiteral("FINANCIAMENTOPARCELADO"));
    d.FinanciamentoVencto1Parcela = v.value(QStringLiteral("FINANCIAMENTOVENCTO1PARCELA")).toDate();
    d.FinanciamentoTaxaJuros = CampoReal(v, QStringLiteral("FINANCIAMENTOTAXAJUROS"));
    d.FinanciamentoValor = CampoDinheiro(v, QStringLiteral("FINANCIAMENTOVALOR"));
    d.FinanciamentoValorTotal = CampoDinheiro(v, QStringLiteral("FINANCIAMENTOVALORTOTAL"));
    d.FinanciamentoTaxaVenda = CampoReal(v, QStringLiteral("FINANCIAMENTOTAXAVENDA"));
    d.TarifaBancaria = CampoDinheiro(v, QStringLiteral("TARIFABANCARIA"));
    // Read by row index, so the cursor does not move; without a buyer the id stays 0.
    if (c.compradores && c.compradores->isActive() && !c.compradores->isEmpty())
        d.CompradorId = c.compradores->valueAt(0, c.compradores->fieldIndex(QStringLiteral("INQUILINOCOMPRADOR_ID"))).toInt();
    // The rows' order is kept, and it matters: the last owner is the one who may take the rest of
    // a payout.
    percorrer(c.proprietarios, [&](ClientDataSet &p) {
        d.Proprietarios.append({p.value(QStringLiteral("PROPRIETARIO_ID")).toInt(), CampoReal(p, QStringLiteral("PORCENTAGEM"))});
    });
    // The values are matched to Tabela's members by position. Swapping neighbours of the same
    // type, such as count and interval, would still compile.
    percorrer(c.parcelamentos, [&](ClientDataSet &t) {
        d.Tabelas.append({t.value(QStringLiteral("NOMETABELA")).toString(), t.value(QStringLiteral("BASECALCULOTAXA")).toString(),
                          CampoDinheiro(t, QStringLiteral("VALORFINANCIADO")), CampoDinheiro(t, QStringLiteral("VALORTOTALFINANCIADO")),
                          CampoDinheiro(t, QStringLiteral("VALORPARCELA")), CampoInteiro(t, QStringLiteral("QUANTIDADEPARCELA")),
                          CampoInteiro(t, QStringLiteral("INTERVALOPARCELA")), t.value(QStringLiteral("VENCTO1PARCELA")).toDate(),
                          CampoReal(t, QStringLiteral("TAXAJUROS"))});
    });
    // Filled by position too: VALOR must come before PARCELAVALOR, both being Currency.
    percorrer(c.comissoes, [&](ClientDataSet &k) {
        d.Comissoes.append({k.value(QStringLiteral("CORRETOR_ID")).toInt(), k.value(QStringLiteral("COLABORADORTIPO")).toString(),
                            CampoDinheiro(k, QStringLiteral("VALOR")), CampoDinheiro(k, QStringLiteral("PARCELAVALOR")),
                            CampoInteiro(k, QStringLiteral("PARCELAQUANTIDADE")), k.value(QStringLiteral("PARCELA1VENCIMENTO")).toDate()});
    });
    d.PlanoContaId = inteiro(c, "VENDA_PLANOCONTA_ID");
    d.DepartamentoId = inteiro(c, "VENDA_DEPARTAMENTO_ID");
    d.ComissaoPlanoContaId = inteiro(c, "VENDA_COMISSAO_PLANOCONTA_ID");
    // The closing callback travels with the numbering; nothing here runs it.
    d.Transferencia = c.Transferencia;
    return d;
}
