/*
 * Works out the dates and readjustment fields that a sale and its custom tables are stored with.
 * The functions share nothing but the sale's record, and the save runs them in a fixed order:
 * VendaDatasCalcular, PriceInicioCalcular, VendaReajusteTabelas and, once the sale is applied,
 * ParcelamentosCarimbar. REAJUSTEAPOS and REAJUSTEPROXIMO may be replaced by a later step, so the
 * order decides what is stored. Posting the sale is left to the caller.
 */
#include "client/sales/financiamento/VendaDatas.h"

#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "platform/core/Dates.h"
#include "platform/dataset/ClientDataSet.h"

#include <QVariant>

using namespace ModosVenda;

namespace {

// An invalid date is stored as null.
QVariant data(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

QDate dataDe(const ClientDataSet &ds, const QString &campo)
{
    return ds.value(campo).toDate();
}

// A running month count that ignores the day, so that dates subtract across years: 11/2024 gives
// 24299 and 02/2025 gives 24302, 3 months apart.
int meses(const QDate &d)
{
    return d.year() * 12 + d.month();
}

} // namespace

void VendaDatasCalcular(ClientDataSet &venda)
{
    RegistroEditar(venda);
    const QDate contrato = dataDe(venda, QStringLiteral("DATACONTRATO"));
    venda.setValue(QStringLiteral("PRICEAPLICADA"), QStringLiteral("Não"));
    venda.setValue(QStringLiteral("REAJUSTEPROXIMO"),
                   data(contrato.isValid() ? Dates::addMonths(contrato, CampoInteiro(venda, QStringLiteral("REAJUSTEAPOS"))) : QDate()));
    venda.setValue(QStringLiteral("DATACONTRATOFINAL"),
                   data(contrato.isValid() ? Dates::addMonths(contrato.addDays(-1), CampoInteiro(venda, QStringLiteral("FINANCIAMENTOPARCELADO")))
                                           : QDate()));
    venda.setValue(QStringLiteral("FINANCIAMENTOVALORREAJUSTADO"), venda.value(QStringLiteral("FINANCIAMENTOVALOR")));
}

QDate PriceInicioCalcular(ClientDataSet &venda, int diaPublicacao, const QDate &hoje)
{
    const QDate price = dataDe(venda, QStringLiteral("PRICEAPOS"));
    if (!price.isValid())
        return hoje;
    const QDate contrato = dataDe(venda, QStringLiteral("DATACONTRATO"));
    RegistroEditar(venda);
    // With a contract of 10/01/2024 and publication day 15, PRICEAPOS 05/07/2024 gives
    // REAJUSTEAPOS 7 − 1 = 6 and answers 05/06/2024. PRICEAPOS 20/07/2024 takes the other path,
    // gives 8 − 1 = 7 and answers 20/07/2024. So does any date when the publication day is 0.
    if (price.day() < diaPublicacao) {
        venda.setValue(QStringLiteral("REAJUSTEAPOS"), meses(price) - meses(contrato));
        return Dates::addMonths(price, -1);
    }
    venda.setValue(QStringLiteral("REAJUSTEAPOS"), meses(Dates::addMonths(price, 1)) - meses(contrato));
    return price;
}

void VendaReajusteTabelas(ClientDataSet &venda, const ClientDataSet *parcelamentos)
{
    RegistroEditar(venda);
    if (parcelamentos && parcelamentos->isActive()) {
        const QDate contrato = dataDe(venda, QStringLiteral("DATACONTRATO"));
        const int base = parcelamentos->fieldIndex(QStringLiteral("BASECALCULOTAXA"));
        const int vencimento = parcelamentos->fieldIndex(QStringLiteral("VENCTO1PARCELA"));
        // Finds the first table with the wanted base and, on request, hands back its first due
        // date. It reads by row index, counted from 0, on a const data set.
        const auto tem = [&](int procurada, QDate *primeiroVencimento = nullptr) {
            for (int r = 0; r < parcelamentos->recordCount(); ++r)
                if (BaseCalculoIndice(parcelamentos->valueAt(r, base).toString()) == procurada) {
                    if (primeiroVencimento)
                        *primeiroVencimento = parcelamentos->valueAt(r, vencimento).toDate();
                    return true;
                }
            return false;
        };
        if (tem(JurosCompostosAplicar) || tem(Sac)) {
            venda.setValue(QStringLiteral("REAJUSTEPROXIMO"), data(contrato.isValid() ? Dates::addMonths(contrato, 1) : QDate()));
            venda.setValue(QStringLiteral("REAJUSTEAPOS"), 1);
        }
        QDate primeiro;
        // Checked last, so a sale that mixes bases ends with the yearly rule: a first due date of
        // 10/03/2025 gives 10/03/2026 and 12 months.
        if (tem(JurosCompostosIndiceAplicar, &primeiro)) {
            venda.setValue(QStringLiteral("REAJUSTEPROXIMO"), data(primeiro.isValid() ? Dates::addMonths(primeiro, 12) : QDate()));
            venda.setValue(QStringLiteral("REAJUSTEAPOS"), 12);
        }
    }
    venda.setValue(QStringLiteral("REAJUSTEAPOSPROXIMO"), venda.value(QStringLiteral("REAJUSTEAPOS")));
}

// Needs the sale's ID and its REAJUSTEPROXIMO as VendaReajusteTabelas left it. The rows are walked
// with setRecNo, which counts from 1, and the last one stays current.
void ParcelamentosCarimbar(const ClientDataSet &venda, ClientDataSet &t, QDate d)
{
    if (!t.isActive())
        return;
    const QDate contrato = dataDe(venda, QStringLiteral("DATACONTRATO"));
    const bool priceApos = !venda.isNull(QStringLiteral("PRICEAPOS"));
    const QDate reajusteVenda = dataDe(venda, QStringLiteral("REAJUSTEPROXIMO"));
    for (int r = 1; r <= t.recordCount(); ++r) {
        t.setRecNo(r);
        t.edit();
        const QDate vencimento = dataDe(t, QStringLiteral("VENCTO1PARCELA"));
        // The starting value for every base is the first day of the month after the contract:
        // 01/02 for a contract of 10/01. Bases without a case below keep it, and so does PRICE
        // without PRICEAPOS or without valid dates.
        QDate proximo = contrato.isValid() ? Dates::addMonths(Dates::firstDayOfMonth(contrato), 1) : QDate();
        switch (BaseCalculoIndice(t.value(QStringLiteral("BASECALCULOTAXA")).toString())) {
        case PriceAplicar:
            if (priceApos && d.isValid() && vencimento.isValid()) {
                d = Dates::firstDayOfMonth(d);
                const QDate q = Dates::firstDayOfMonth(vencimento);
                // Both dates are first days of a month, so d stops in a month past the due one:
                // from 01/03 with a first due date of 15/05 it ends at 01/06.
                while (d <= q)
                    d = Dates::addMonths(d, 1);
                proximo = d;
            }
            break;
        case JurosCompostosAplicar:
            proximo = reajusteVenda.isValid() ? Dates::firstDayOfMonth(reajusteVenda) : QDate();
            break;
        case JurosCompostosIndiceAplicar:
            t.setValue(QStringLiteral("VALORPARCELAREAJUSTADO"), t.value(QStringLiteral("VALORPARCELA")));
            // A table whose instalments are twelve months apart counts its year from the contract
            // and stores 0; the others count it from the first due date and store 12.
            if (CampoInteiro(t, QStringLiteral("INTERVALOPARCELA")) == 12) {
                proximo = contrato.isValid() ? Dates::addMonths(contrato, 12) : QDate();
                t.setValue(QStringLiteral("REAJUSTEAPOSPROXIMO"), 0);
            } else {
                proximo = vencimento.isValid() ? Dates::addMonths(vencimento, 12) : QDate();
                t.setValue(QStringLiteral("REAJUSTEAPOSPROXIMO"), 12);
            }
            break;
        default:
            break;
        }
        t.setValue(QStringLiteral("REAJUSTEPROXIMO"), data(proximo));
        if (CampoInteiro(t, QStringLiteral("INDICEREAJUSTE_ID")) <= 0)
            t.setValue(QStringLiteral("INDICEREAJUSTE_ID"), QVariant());
        t.setValue(QStringLiteral("VENDA_ID"), venda.value(QStringLiteral("ID")));
        t.post();
    }
}
