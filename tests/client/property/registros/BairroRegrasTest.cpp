// The neighbourhood register's filter, rename detection and zone words, without a server.
#include "client/property/registros/BairroRegras.h"
#include "platform/dataset/ClientDataSet.h"

#include <gtest/gtest.h>

namespace {

// Jardim América (Campinas, Zona Sul), Centro (Campinas), Centro (Sorocaba), Vila D'Ouro (Sorocaba, Zona Norte).
void bairrosPreencher(ClientDataSet &ds)
{
    for (const char *campo : {"NOME", "ZONA", "CIDADE", "UF"})
        ds.addField(ClientField::data(QString::fromLatin1(campo), FieldType::String, 50));
    ds.addField(ClientField::data("ID", FieldType::Integer));
    ds.createDataSet();
    const QList<QStringList> linhas{{"Jardim América", "Zona Sul", "Campinas", "SP"},
                                    {"Centro", "Centro", "Campinas", "SP"},
                                    {"Centro", "Centro", "Sorocaba", "SP"},
                                    {"Vila D'Ouro", "Zona Norte", "Sorocaba", "SP"}};
    // Ids run from 1 to 4 in the order of the list above; the rename test locates its rows by
    // them.
    int id = 0;
    for (const QStringList &l : linhas) {
        ds.append();
        ds.setValue("NOME", l[0]);
        ds.setValue("ZONA", l[1]);
        ds.setValue("CIDADE", l[2]);
        ds.setValue("UF", l[3]);
        ds.setValue("ID", ++id);
        ds.post();
    }
    // Merging the log turns the four appended rows into the stored state. Without it they would
    // still count as pending inserts, and the rename test needs stored names to compare with.
    ds.mergeChangeLog();
}

// Adds the city to each name, since two rows are called Centro and the name alone would not show
// which one passed the filter.
QStringList visiveis(ClientDataSet &ds)
{
    QStringList nomes;
    for (int i = 0; i < ds.recordCount(); ++i)
        nomes << ds.valueAt(i, ds.fieldIndex("NOME")).toString() + "/" + ds.valueAt(i, ds.fieldIndex("CIDADE")).toString();
    return nomes;
}

TEST(BairroRegras, FilterTable)
{
    struct Caso {
        BairroFiltro filtro;
        QString texto;
        QStringList achados;
    };
    // The three filter values are city, zone and part of a name. "(Todas)" and a blank name add no
    // condition, so {"sorocaba", "centro", " "} yields just the city and zone terms. Matching
    // ignores case, which is why that case still finds Centro/Sorocaba. A quote is doubled in the
    // text only, and "%" is looked for literally by aceita, so it finds no row.
    const QList<Caso> casos{
        {{"(Todas)", "Zona Sul", "jar"}, "zona = 'Zona Sul' and nome like '%jar%'", {"Jardim América/Campinas"}},
        {{"Campinas", "(Todas)", ""}, "cidade = 'Campinas'", {"Jardim América/Campinas", "Centro/Campinas"}},
        {{"sorocaba", "centro", " "}, "cidade = 'sorocaba' and zona = 'centro'", {"Centro/Sorocaba"}},
        {{"(Todas)", "(Todas)", "CENTRO"}, "nome like '%CENTRO%'", {"Centro/Campinas", "Centro/Sorocaba"}},
        {{"(Todas)", "(Todas)", "D'O"}, "nome like '%D''O%'", {"Vila D'Ouro/Sorocaba"}},
        {{"(Todas)", "(Todas)", "%"}, "nome like '%%%'", {}},
        {{"(Todas)", "(Todas)", ""}, "", {"Jardim América/Campinas", "Centro/Campinas", "Centro/Sorocaba", "Vila D'Ouro/Sorocaba"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        ClientDataSet ds;
        bairrosPreencher(ds);
        // Each case checks the filter in both its forms, the text here and the row predicate
        // below, so that the two cannot drift apart unnoticed.
        EXPECT_EQ(caso.filtro.texto(), caso.texto);
        EXPECT_EQ(caso.filtro.vazio(), caso.texto.isEmpty());
        // The lambda holds its own copy of the filter, so the dataset does not depend on the
        // loop's variable.
        ds.setFilter([f = caso.filtro](const RecordValues &linha) { return f.aceita(linha); });
        ds.setFiltered(true);
        EXPECT_EQ(visiveis(ds), caso.achados);
    }
}

TEST(BairroRegras, OnlyStoredRowsWhoseNameChangedAreRenames)
{
    ClientDataSet ds;
    bairrosPreencher(ds);
    EXPECT_TRUE(BairroRenomeacoes(ds).isEmpty());
    ASSERT_TRUE(ds.locate("ID", {2}));
    ds.edit();
    ds.setValue("NOME", "Centro Histórico");
    ds.post();
    ASSERT_TRUE(ds.locate("ID", {1}));
    ds.edit();
    ds.setValue("ZONA", "Zona Oeste"); // no rename
    ds.post();
    ASSERT_TRUE(ds.locate("ID", {4}));
    ds.edit();
    ds.setValue("NOME", "Vila do Ouro");
    ds.post();
    ds.append(); // a new neighbourhood is no rename
    ds.setValue("NOME", "Cambuí");
    ds.setValue("CIDADE", "Campinas");
    ds.post();
    // Each entry holds the old name, the new name, the city and the state. Rows 2 and 4 qualify;
    // row 1 changed only its zone, and Cambuí has no stored name to be renamed from.
    EXPECT_EQ(BairroRenomeacoes(ds), (QList<BairroRenomeacao>{{"Centro", "Centro Histórico", "Campinas", "SP"},
                                                              {"Vila D'Ouro", "Vila do Ouro", "Sorocaba", "SP"}}));
}

TEST(BairroRegras, ZoneWords)
{
    // Words are matched exactly, with or without the "Zona " prefix. Case counts here, unlike in
    // the filter: "zona sul" falls to "Indefinida", as do the empty string and the unknown "Zona
    // Central".
    const QList<std::pair<QString, QString>> casos{{"Zona Norte", "Norte"}, {"Norte", "Norte"}, {"Zona Sul", "Sul"}, {"Sul", "Sul"},
                                                   {"Zona Leste", "Leste"}, {"Leste", "Leste"}, {"Zona Oeste", "Oeste"},
                                                   {"Oeste", "Oeste"}, {"Centro", "Centro"}, {"Indefinido", "Indefinida"},
                                                   {"", "Indefinida"}, {"zona sul", "Indefinida"}, {"Zona Central", "Indefinida"}};
    for (const auto &[zona, palavra] : casos)
        EXPECT_EQ(BairroZona(zona), palavra) << zona.toStdString();
}

} // namespace
