/*
 * Compounds the monthly rates of one index in exact decimals and turns the product into a
 * percentage only at the end. deAnos loads the rows into a map keyed by year; after that both
 * calculations read just this map and the dates they are given, so no data set has to stay open.
 * One calculation lists the gaps it finds, the other asks about them through a callback.
 */
#include "client/finance/IndiceReajusteAcumulado.h"

#include "platform/core/Dates.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

const char *const Meses[] = {"JANEIRO", "FEVEREIRO", "MARCO", "ABRIL", "MAIO", "JUNHO",
                             "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

DecimalExato fatorMes(const DecimalExato &taxa)
{
    return DecimalExato::deInteiro(1) + taxa.porcento();
}

// Rounding happens here and not month by month, so no rounding error builds up: 2 % and 3 % give
// 1.02 × 1.03 = 1.0506, returned as 5.06.
double percentual(const DecimalExato &fator)
{
    return ((fator - DecimalExato::deInteiro(1)) * 100).arredondado(4).paraDouble();
}

} // namespace

QString IndiceReajusteAcumulado::Mes(int mes)
{
    return QString::fromLatin1(Meses[mes - 1]);
}

IndiceReajusteAcumulado IndiceReajusteAcumulado::deAnos(ClientDataSet &anos)
{
    IndiceReajusteAcumulado indice;
    // Moves the cursor of anos and leaves it at the end. When a year comes twice, the later row
    // replaces the earlier one in the map.
    for (anos.first(); !anos.eof(); anos.next()) {
        Taxas taxas;
        for (int m = 1; m <= 12; ++m) {
            const QVariant taxa = anos.value(Mes(m));
            // A null column stays an empty optional, which keeps an unpublished month apart from a
            // published rate of 0.
            if (taxa.isValid() && !taxa.isNull())
                taxas[m - 1] = DecimalExato::deVariant(taxa);
        }
        indice.AnoDefinir(anos.value(QStringLiteral("ANO")).toInt(), taxas);
    }
    return indice;
}

IndiceReajusteAcumulado::Acumulado IndiceReajusteAcumulado::IndiceReajusteAcumuladoCalcular(const QDate &Data, std::optional<int> ReajusteApos,
                                                                                             const QDate &hoje) const
{
    Acumulado resultado;
    if (hoje < QDate(Data.year(), Data.month(), 1))
        return resultado;
    // With Data 15/03/2024 and ReajusteApos 12 the start is March 2023: months 3 to 12 of 2023 and
    // 1 to 2 of 2024 count, twelve in all.
    const QDate inicio = Dates::addMonths(Data, -ReajusteApos.value_or(1));
    DecimalExato fator = DecimalExato::deInteiro(1);
    for (int ano = inicio.year(); ano <= Data.year(); ++ano) {
        const auto taxas = m_anos.constFind(ano);
        if (taxas == m_anos.cend()) {
            resultado.faltando << QStringLiteral("'Todos os meses / %1'").arg(ano);
            continue;
        }
        const int de = ano == inicio.year() ? inicio.month() : 1;
        const int ate = ano == Data.year() ? Data.month() - 1 : 12;
        for (int m = de; m <= ate; ++m) {
            // A gap does not stop the loop, so the caller gets the whole list of missing months at
            // once.
            if (const std::optional<DecimalExato> &taxa = (*taxas)[m - 1])
                fator = fator * fatorMes(*taxa);
            else
                resultado.faltando << QStringLiteral("'%1/%2'").arg(Mes(m)).arg(ano);
        }
    }
    resultado.percentual = percentual(fator);
    return resultado;
}

std::optional<double> IndiceReajusteAcumulado::AtualizacaoMonetariaFatorCalcular(const QDate &Data, const QDate &hoje,
                                                                                const std::function<bool()> &continuar) const
{
    DecimalExato fator = DecimalExato::deInteiro(1);
    bool contou = false;
    bool perguntado = false;
    // Months from Data's up to the one before today's, in order.
    for (QDate mes(Data.year(), Data.month(), 1); mes < QDate(hoje.year(), hoje.month(), 1); mes = mes.addMonths(1)) {
        const auto taxas = m_anos.constFind(mes.year());
        // A year without a row and a month without a rate both end up as an empty optional and are
        // handled alike below.
        const std::optional<DecimalExato> taxa = taxas == m_anos.cend() ? std::nullopt : (*taxas)[mes.month() - 1];
        if (!taxa) {
            // A month not published counts 0 % once the user chose to go on without it.
            if (!perguntado && !continuar())
                return std::nullopt;
            perguntado = true;
        } else {
            fator = fator * fatorMes(*taxa);
        }
        contou = true;
    }
    // Reached when Data falls in today's month or later.
    if (!contou)
        return 0.0;
    const double p = percentual(fator);
    return p < 0 ? 0.0 : p;
}
