// The neighbourhood selection dialog over the agency's own neighbourhoods, on a real server over
// TCP on both databases: what is ticked survives the city filter and comes back as the answer.
#include "client/property/registros/BairroSelecao.h"
#include "tests/client/property/registros/RegistrosImovelTeste.h"
#include "ui_BairroSelecao.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTest>

namespace {

class BairroSelecaoTest : public RegistrosImovelTeste {
protected:
    void SetUp() override
    {
        RegistrosImovelTeste::SetUp();
        if (IsSkipped())
            return;
        inserir("municipios", {{"id", 1}, {"nome", "Campinas"}, {"uf", "SP"}});
        inserir("municipios", {{"id", 2}, {"nome", "Sorocaba"}, {"uf", "SP"}});
        const QList<QVariantList> bairros{{1, 1, "Centro", "Centro"},        {2, 1, "Jardim América", "Zona Sul"},
                                          {3, 2, "Centro", "Centro"},        {4, 2, "Vila Hortência", "Zona Norte"},
                                          {5, 1, "Cambuí", "Zona Sul"},      {6, 2, "Campolim", "Sul"},
                                          {7, 1, "Barão Geraldo", QVariant()}, {8, 2, "Éden", "Zona Leste"},
                                          {9, 1, "Taquaral", "Zona Oeste"}};
        for (const QVariantList &b : bairros)
            inserir("bairros", {{"id", b[0]}, {"municipio_id", b[1]}, {"nome", b[2]}, {"zona", b[3]}});
    }
    std::unique_ptr<TfrmBairroSelecao> abrir()
    {
        auto dialogo = std::make_unique<TfrmBairroSelecao>(BairroSelecaoFonte::Servidor(*sm));
        dialogo->show();
        return dialogo;
    }
    static QStringList nomes(QListWidget *lista)
    {
        QStringList n;
        for (int i = 0; i < lista->count(); ++i)
            n << lista->item(i)->text();
        return n;
    }
    static void cidadeMarcar(TfrmBairroSelecao &d, int id, bool marcada)
    {
        d.Cidade(id)->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
    }
};

TEST_P(BairroSelecaoTest, ZonesColumnsAndTheBand)
{
    auto d = abrir();
    EXPECT_EQ(nomes(d->ui().scrollCidade), (QStringList{"Campinas", "Sorocaba"}));
    EXPECT_EQ(nomes(d->Zona("Sul")), (QStringList{"Cambuí", "Campolim", "Jardim América"}));
    EXPECT_EQ(nomes(d->Zona("Norte")), QStringList{"Vila Hortência"});
    QStringList centros = nomes(d->Zona("Centro"));
    centros.sort();
    EXPECT_EQ(centros, (QStringList{"Centro (Campinas)", "Centro (Sorocaba)"}));
    EXPECT_EQ(nomes(d->Zona("Leste")), QStringList{"Éden"});
    EXPECT_EQ(nomes(d->Zona("Oeste")), QStringList{"Taquaral"});
    EXPECT_EQ(nomes(d->Zona("Indefinida")), QStringList{"Barão Geraldo"});
    EXPECT_TRUE(d->ui().pnZonaIndefinida->isVisible());
    EXPECT_EQ(d->Bairro("Sul", 6)->toolTip(), "Sorocaba");
    EXPECT_EQ(d->Bairro("Indefinida", 7)->text(), "Barão Geraldo");
}

TEST_P(BairroSelecaoTest, TickedNeighbourhoodsSurviveTheCityFilterAndComeBack)
{
    auto d = abrir();
    d->Bairro("Centro", 1)->setCheckState(Qt::Checked); // Centro of Campinas
    cidadeMarcar(*d, 2, true);                           // Sorocaba only
    EXPECT_EQ(d->Bairro("Centro", 1), nullptr);
    EXPECT_EQ(d->Bairro("Centro", 3)->checkState(), Qt::Unchecked); // the same name in another city is another one
    cidadeMarcar(*d, 2, false);
    cidadeMarcar(*d, 1, true); // Campinas
    ASSERT_NE(d->Bairro("Centro", 1), nullptr);
    EXPECT_EQ(d->Bairro("Centro", 1)->checkState(), Qt::Checked);
    cidadeMarcar(*d, 1, false);

    // Both Centros: two rows, the name twice in the answer.
    d->Bairro("Centro", 3)->setCheckState(Qt::Checked);
    EXPECT_EQ(d->cdsBairrosSelecionados.recordCount(), 2);
    QTest::mouseClick(d->ui().btnOk, Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->property("ListaBairros").toString(), "Centro;Centro");
}

TEST_P(BairroSelecaoTest, AZoneBoxTicksAndUnticksItsNeighbourhoods)
{
    auto d = abrir();
    d->Bairro("Oeste", 9)->setCheckState(Qt::Checked);
    d->ZonaMarcador("Sul")->click();
    EXPECT_EQ(d->cdsBairrosSelecionados.recordCount(), 4);
    for (int id : {2, 5, 6})
        EXPECT_EQ(d->Bairro("Sul", id)->checkState(), Qt::Checked) << id;
    d->ZonaMarcador("Sul")->click();
    EXPECT_EQ(d->cdsBairrosSelecionados.recordCount(), 1);
    EXPECT_EQ(d->cdsBairrosSelecionados.value("BAIRRO").toString(), "Taquaral");

    // Rows the caller put in beforehand come up ticked.
    auto outro = std::make_unique<TfrmBairroSelecao>(BairroSelecaoFonte::Servidor(*sm));
    outro->cdsBairrosSelecionados.append();
    outro->cdsBairrosSelecionados.setValue("BAIRRO", "Campolim");
    outro->cdsBairrosSelecionados.setValue("CIDADE", "Sorocaba");
    outro->cdsBairrosSelecionados.setValue("UF", "SP");
    outro->cdsBairrosSelecionados.post();
    outro->show();
    EXPECT_EQ(outro->Bairro("Sul", 6)->checkState(), Qt::Checked);
    EXPECT_EQ(outro->Bairro("Sul", 5)->checkState(), Qt::Unchecked);
    outro->Bairro("Centro", 1)->setCheckState(Qt::Checked);
    capturar(*outro, "selecao-bairros", 980, 520);
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(BairroSelecaoTest);

} // namespace
