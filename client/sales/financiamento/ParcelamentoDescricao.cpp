/*
 * Writes the price and payment clause of a sale as plain text: the total price, then one numbered
 * item per row of the instalment table, with amounts in figures and in words. It walks the table
 * by moving its current record and puts the record back at the end. Rows on the SAC basis run
 * through the simulator held in the context, whose inputs are overwritten for each such row.
 */
#include "client/sales/financiamento/ParcelamentoDescricao.h"

#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/sales/financiamento/VendaContexto.h"
#include "common/Extenso.h"
#include "platform/core/Dates.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

const QString Crlf = QStringLiteral("\r\n");

QString valor(Currency v)
{
    return v.toBrText(2, true);
}

// Both singular and plural names are given so that the words can agree with the amount. The result
// is trimmed because reais puts it directly between parentheses.
QString extenso(Currency v)
{
    TExtenso e;
    e.setExibirMoeda(true);
    e.setMoeda(QStringLiteral("Real"));
    e.setPluralMoeda(QStringLiteral("reais"));
    e.setFracao(QStringLiteral("centavo"));
    e.setPluralFracao(QStringLiteral("centavos"));
    e.setNumero(v.toBrText(2, false));
    return e.ExtensoValor().trimmed();
}

// "R$ 1.234,56 (mil duzentos e trinta e quatro reais e cinquenta e seis centavos)"
QString reais(Currency v)
{
    return QStringLiteral("R$ ") + valor(v) + QStringLiteral(" (") + extenso(v) + QStringLiteral(")");
}

// An invalid date, such as that of a null field, becomes an empty text, and the sentence around it
// is still written.
QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

QString ParcelamentoDescricaoGerar(VendaContexto &c)
{
    const Currency vendaValor = CampoDinheiro(c.Venda(), QStringLiteral("VALORVENDA"));
    QString texto = QStringLiteral("PREÇO E FORMA DE PAGAMENTO") + Crlf + Crlf + QStringLiteral("Preço total: R$ ") + valor(vendaValor)
                    + QStringLiteral(" (") + extenso(vendaValor) + QStringLiteral(")") + QStringLiteral(", sendo:") + Crlf + Crlf;
    ClientDataSet &t = c.Parcelamentos();
    // With the table closed, the clause is just the heading and the total price.
    if (!t.isActive())
        return texto;
    const int atual = t.recNo();
    for (int r = 1; r <= t.recordCount(); ++r) {
        t.setRecNo(r);
        const QString nome = t.value(QStringLiteral("NOMETABELA")).toString();
        const Currency pv = CampoDinheiro(t, QStringLiteral("VALORFINANCIADO"));
        const int n = CampoInteiro(t, QStringLiteral("QUANTIDADEPARCELA"));
        const QDate vencimento = t.value(QStringLiteral("VENCTO1PARCELA")).toDate();
        // An empty or unknown basis maps to position 0, so such a row is described with its stored
        // VALORPARCELA.
        const bool sac = ModosVenda::BaseCalculoIndice(t.value(QStringLiteral("BASECALCULOTAXA")).toString()) == ModosVenda::Sac;
        Currency parcela = CampoDinheiro(t, QStringLiteral("VALORPARCELA"));
        // SAC repays equal slices of the balance plus interest on what is still owed, so its
        // instalments fall and one stored amount cannot describe them: 12.000,00 in 12 at 1 %
        // starts at 1.120,00 and ends at 1.010,00. The inputs must be set before Simular, and the
        // results belong to this row until the next SAC row runs it again.
        if (sac) {
            c.Sac.ValorFinanciado = pv;
            c.Sac.ParcelaQuantidade = n;
            c.Sac.TaxaJuros = CampoReal(t, QStringLiteral("TAXAJUROS"));
            c.Sac.Simular();
            parcela = c.Sac.GetValorPrimeiraParcela();
        }
        texto += QString::number(r) + QStringLiteral(") ") + nome + QStringLiteral(": ") + reais(pv);
        // A null or zero count is worded as a single payment too. This comes before the SAC
        // wording, so a SAC row with one instalment shows its simulated amount and gets no index
        // paragraph.
        if (n <= 1) {
            texto += QStringLiteral(", pago em uma única ") + QStringLiteral("parcela de ") + reais(parcela)
                     + QStringLiteral(" com vencimento em ") + data(vencimento) + QStringLiteral(".") + Crlf + Crlf;
            continue;
        }
        texto += QStringLiteral(", pago em ") + QString::number(n) + QStringLiteral(" parcelas ")
                 + ModosVenda::IntervaloPalavra(CampoInteiro(t, QStringLiteral("INTERVALOPARCELA")));
        if (!sac) {
            texto += QStringLiteral(" e consecutivas, de ") + reais(parcela) + QStringLiteral(" com primeiro vencimento em ") + data(vencimento)
                     + QStringLiteral(".") + Crlf + Crlf;
            continue;
        }
        // GetValorUltimaParcela still answers for this row, since nothing has run Simular again
        // since the first instalment was read.
        texto += QStringLiteral(", sendo a primeira parcela de ") + reais(parcela) + QStringLiteral(" com vencimento em ") + data(vencimento)
                 + QStringLiteral(" e a última parcela de ") + reais(c.Sac.GetValorUltimaParcela()) + QStringLiteral(" com vencimento em ")
                 + data(Dates::addMonths(vencimento, n - 1)) + QStringLiteral(" .") + Crlf;
        const QVariant indice = t.value(QStringLiteral("INDICEREAJUSTE_ID"));
        // Reached just by SAC rows with several instalments; the paragraph is left out when the
        // row names no index or the lookup finds none.
        if (c.indices && indice.isValid() && !indice.isNull()) {
            const QVariant nomeIndice = c.indices->lookup(QStringLiteral("ID"), {indice}, QStringLiteral("NOMEABREVIADO"));
            if (nomeIndice.isValid())
                texto += Crlf + QStringLiteral("Paragrafo único: As parcelas sofrerão ") + QStringLiteral("reajustes mensais com base no índice ")
                         + nomeIndice.toString() + Crlf + Crlf;
        }
    }
    // Gives the table back its current row, which the loop moved; a position of 0 is not one that
    // setRecNo could return to, as rows count from 1.
    if (atual > 0)
        t.setRecNo(atual);
    return texto;
}
