/*
 * Derives the price per m² and the financing years of the current property and picks the caption
 * of its area edit. ValorM2Calcular chooses an area by TIPO and hands it to porArea, which writes
 * both prices. The two calculating functions do nothing on a closed dataset and put a browsing
 * record in edit; only ValorM2Calcular posts it afterwards.
 */
#include "client/property/ImovelValores.h"

#include "platform/core/Currency.h"
#include "platform/dataset/ClientDataSet.h"

namespace ImovelValores {

namespace {

double numero(const ClientDataSet &imovel, const QString &campo)
{
    const QVariant v = imovel.value(campo);
    return v.isValid() ? v.toDouble() : 0.0;
}

// A value that is not a Currency is converted through double; a missing or unconvertible one
// becomes zero.
Currency dinheiro(const ClientDataSet &imovel, const QString &campo)
{
    const QVariant v = imovel.value(campo);
    if (!v.isValid())
        return {};
    if (v.canConvert<Currency>() && v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    return Currency::fromDouble(v.toDouble()).value_or(Currency());
}

void porArea(ClientDataSet &imovel, double area)
{
    for (const auto &[preco, porM2] : {std::pair{QStringLiteral("VALORVENDA"), QStringLiteral("VALORVENDAM2")},
                                       std::pair{QStringLiteral("VALORLOCACAO"), QStringLiteral("VALORLOCACAOM2")}})
        imovel.setValue(porM2, QVariant::fromValue(area > 0 ? (dinheiro(imovel, preco) / area).roundedToCents() : Currency()));
}

} // namespace

void ValorM2Calcular(ClientDataSet &imovel)
{
    if (!imovel.isActive())
        return;
    const QString tipo = imovel.value(QStringLiteral("TIPO")).toString();
    // Unset is not the same as 0: a type with no area of its own keeps its stored values, while a
    // known type with an area of 0 has them overwritten with zero.
    std::optional<double> area;
    if (tipo == QLatin1String("Casa"))
        area = numero(imovel, QStringLiteral("CONSTRUIDA"));
    else if (tipo == QLatin1String("Apartamento") || tipo == QLatin1String("Flat"))
        area = numero(imovel, QStringLiteral("AREAUTIL"));
    else if (tipo == QLatin1String("Terreno") || tipo == QLatin1String("Rural"))
        area = numero(imovel, QStringLiteral("TERRENOTOTALM2"));
    else if (tipo == QLatin1String("Comercial")) {
        const double construida = numero(imovel, QStringLiteral("CONSTRUIDA"));
        // With 0 built and 80 useful the division uses 80.
        area = construida > 0 ? construida : numero(imovel, QStringLiteral("AREAUTIL"));
    }
    if (!area)
        return;
    if (imovel.state() == ClientDataSet::State::Browse)
        imovel.edit();
    porArea(imovel, *area);
    imovel.post();
}

void FinanciamentoAnosCalcular(ClientDataSet &imovel)
{
    if (!imovel.isActive())
        return;
    if (imovel.state() == ClientDataSet::State::Browse)
        imovel.edit();
    const QVariant meses = imovel.value(QStringLiteral("FINANCIAMENTOMESES"));
    // Part years are kept: 90 months give 7.5. Without months the years are cleared.
    imovel.setValue(QStringLiteral("FINANCIAMENTOANOS"), meses.isValid() ? QVariant(meses.toDouble() / 12) : QVariant());
}

QString AreaLegenda(const QString &tipo)
{
    if (tipo == QLatin1String("Apartamento") || tipo == QLatin1String("Flat"))
        return QStringLiteral("Área Total");
    if (tipo == QLatin1String("Comercial"))
        return QStringLiteral("Const./A. Tot.");
    return QStringLiteral("Construída");
}

} // namespace ImovelValores
