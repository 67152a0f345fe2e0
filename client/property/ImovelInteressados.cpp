/*
 * Copies a property's record into search criteria and hands them on as a named map. DoImovel reads
 * the data set's current row once, and mapa works from that copy, so later changes to the row
 * don't reach it.
 */
#include "client/property/ImovelInteressados.h"

#include "common/SimNao.h"
#include "platform/dataset/ClientDataSet.h"

ImovelInteressadosCriterios ImovelInteressadosCriterios::DoImovel(const ClientDataSet &imovel)
{
    // The position in this list is the value of tipoIndice, so reordering it changes the search:
    // "Flat" gives 4, and a type not listed gives -1 from indexOf.
    static const QStringList tipos{QStringLiteral("Apartamento"), QStringLiteral("Casa"), QStringLiteral("Terreno"),
                                   QStringLiteral("Rural"),       QStringLiteral("Flat"), QStringLiteral("Comercial")};
    ImovelInteressadosCriterios c;
    const auto v = [&](const char *campo) { return imovel.value(QString::fromLatin1(campo)); };
    c.locacao = v("LOCACAO").toString() == Sim;
    c.venda = v("VENDA").toString() == Sim;
    c.tipo = v("TIPO").toString();
    c.tipoIndice = int(tipos.indexOf(c.tipo));
    // For land the field stays an invalid QVariant, and mapa still passes it on under its key.
    if (c.tipo != QLatin1String("Terreno"))
        c.construida = v("CONSTRUIDA");
    c.dormitorio = v("DORMITORIO");
    c.suite = v("SUITE");
    c.vaga = v("VAGA");
    c.valorVenda = v("VALORVENDA");
    c.valorLocacao = v("VALORLOCACAO");
    c.terreno = v("TERRENOTOTALM2");
    c.areaUtil = v("AREAUTIL");
    c.bairro = v("BAIRRO").toString();
    return c;
}

QVariantMap ImovelInteressadosCriterios::mapa() const
{
    // DoImovel never sets opcao, so its default of 10 goes out unless the caller changed it.
    return {{QStringLiteral("locacao"), locacao},       {QStringLiteral("venda"), venda},
            {QStringLiteral("tipo"), tipo},             {QStringLiteral("tipoIndice"), tipoIndice},
            {QStringLiteral("construida"), construida}, {QStringLiteral("dormitorio"), dormitorio},
            {QStringLiteral("suite"), suite},           {QStringLiteral("vaga"), vaga},
            {QStringLiteral("valorVenda"), valorVenda}, {QStringLiteral("valorLocacao"), valorLocacao},
            {QStringLiteral("terreno"), terreno},       {QStringLiteral("areaUtil"), areaUtil},
            {QStringLiteral("bairro"), bairro},         {QStringLiteral("opcao"), opcao}};
}
