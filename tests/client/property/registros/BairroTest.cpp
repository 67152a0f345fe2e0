// The neighbourhood register on a real server over TCP, on both databases: renames reach the
// properties and lead profiles of the neighbourhood's city with the save, or nothing is written.
#include "client/property/registros/Bairro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/DataGrid.h"
#include "tests/client/property/registros/RegistrosImovelTeste.h"
#include "ui_Bairro.h"

#include <QTest>

namespace {

// Drives the register window against seeded tables and checks both what the window shows and what
// the database holds. SetUp lays down rows shared by the tests: three cities, two of them with the
// same name, five neighbourhoods, and properties and profiles that hold the neighbourhood as text.
// A test opens the window, edits a row through its binder, queues the answers to the coming
// prompts and only then clicks, because the prompts are answered during the click. Tables are then
// read back in id order and compared as lists.
class BairroTest : public RegistrosImovelTeste {
protected:
    void SetUp() override
    {
        RegistrosImovelTeste::SetUp();
        // A skip inside the base SetUp only leaves that function, so it is tested here before
        // anything is inserted.
        if (IsSkipped())
            return;
        inserir("municipios", {{"id", 1}, {"nome", "Campinas"}, {"uf", "SP"}});
        inserir("municipios", {{"id", 2}, {"nome", "Sorocaba"}, {"uf", "SP"}});
        // Differs from city 1 by state alone, so a rename that matched on the city name without
        // the state would show up in property 3.
        inserir("municipios", {{"id", 3}, {"nome", "Campinas"}, {"uf", "GO"}});
        // Ids far above those the server hands out for new rows.
        const QList<QVariantList> bairros{{101, 1, "Centro", "Centro"}, {102, 1, "Jardim América", "Zona Sul"},
                                          {103, 2, "Centro", "Centro"}, {104, 2, "Vila Hortência", "Zona Norte"},
                                          {105, 1, "Cambuí", "Zona Sul"}};
        for (const QVariantList &b : bairros)
            inserir("bairros", {{"id", b[0]}, {"municipio_id", b[1]}, {"nome", b[2]}, {"zona", b[3]}});
        // Properties refer to a neighbourhood by name, city and state, not by id: property 1
        // matches row 101, property 2 matches row 103, and property 3 matches no seeded
        // neighbourhood.
        imovelCriar(1, {{"bairro", "Centro"}, {"cidade", "Campinas"}, {"uf", "SP"}});
        imovelCriar(2, {{"bairro", "Centro"}, {"cidade", "Sorocaba"}, {"uf", "SP"}});
        imovelCriar(3, {{"bairro", "Centro"}, {"cidade", "Campinas"}, {"uf", "GO"}});
        inserir("precadastro_perfil_bairros", {{"id", 1}, {"bairro", "Centro"}, {"cidade", "Campinas"}, {"uf", "SP"}});
        inserir("precadastro_perfil_bairros", {{"id", 2}, {"bairro", "Centro"}, {"cidade", "Sorocaba"}, {"uf", "SP"}});
    }
    TfrmBairro *abrir()
    {
        auto *janela = new TfrmBairro(*sm, *modulos);
        janela->show();
        return janela;
    }
    void renomear(TfrmBairro &janela, int id, const QString &nome)
    {
        // The assertion leaves only this helper: an absent id is reported as a failure, but the
        // calling test runs on.
        ASSERT_TRUE(janela.lista().locate("ID", {id}));
        janela.ui().edtNome->setText(nome);
        // Text set from code does not raise the line edit's editing-finished signal, so the value
        // is pushed to the dataset by hand.
        janela.binder()->enviar(janela.ui().edtNome);
    }
    QStringList imoveis() { return valores("SELECT bairro FROM imovels ORDER BY id"); }
    QStringList perfis() { return valores("SELECT bairro FROM precadastro_perfil_bairros ORDER BY id"); }
};

TEST_P(BairroTest, ARenameReachesThePropertiesAndProfilesOfItsCityOnly)
{
    TfrmBairro *janela = abrir();
    renomear(*janela, 101, "Centro Histórico");
    // One answer is queued per save, ahead of the click that asks for it.
    prompts->enqueue(PromptButton::Yes);
    QTest::mouseClick(janela->ui().btnGravar, Qt::LeftButton);
    EXPECT_EQ(valores("SELECT nome FROM bairros WHERE id = 101"), QStringList{"Centro Histórico"});
    EXPECT_EQ(imoveis(), (QStringList{"Centro Histórico", "Centro", "Centro"})); // Sorocaba and Campinas (GO) keep theirs
    EXPECT_EQ(perfis(), (QStringList{"Centro Histórico", "Centro"}));
    EXPECT_EQ(janela->lista().value("ID").toInt(), 101);

    // Two renames in one save, and a new neighbourhood beside them.
    janela->Novo();
    janela->ui().edtNome->setText("Taquaral");
    janela->binder()->enviar(janela->ui().edtNome);
    // Locating row 101 moves off the new row, so this save carries one insertion and two renames.
    // Property 1 returns to "Centro" and property 2 becomes "Centro de Sorocaba", each through its
    // own city.
    renomear(*janela, 101, "Centro");
    renomear(*janela, 103, "Centro de Sorocaba");
    prompts->enqueue(PromptButton::Yes);
    QTest::mouseClick(janela->ui().btnGravar, Qt::LeftButton);
    EXPECT_EQ(imoveis(), (QStringList{"Centro", "Centro de Sorocaba", "Centro"}));
    EXPECT_EQ(perfis(), (QStringList{"Centro", "Centro de Sorocaba"}));
    EXPECT_EQ(valores("SELECT COUNT(*) FROM bairros"), QStringList{"6"});
    EXPECT_EQ(prompts->answersLeft(), 0);
    janela->close();
}

TEST_P(BairroTest, AFailedRenameLeavesEverythingAsItWas)
{
    // Makes the profile update fail. Had the neighbourhood or the properties been written on their
    // own, they would keep the new name and the checks below would see it.
    falhaProvocar("precadastro_perfil_bairros", "UPDATE");
    conectar();
    TfrmBairro *janela = abrir();
    renomear(*janela, 101, "Centro Histórico");
    prompts->enqueue(PromptButton::Yes);
    // Remembers how many texts were shown so far, so that only those raised by the click are
    // counted.
    const qsizetype marca = prompts->texts().size();
    QTest::mouseClick(janela->ui().btnGravar, Qt::LeftButton);
    EXPECT_EQ(textosDesde(marca).size(), 2) << textosDesde(marca).join('|').toStdString(); // the question, the server's error
    EXPECT_EQ(valores("SELECT nome FROM bairros WHERE id = 101"), QStringList{"Centro"});
    EXPECT_EQ(imoveis(), (QStringList{"Centro", "Centro", "Centro"}));
    EXPECT_EQ(perfis(), (QStringList{"Centro", "Centro"}));
    EXPECT_EQ(janela->lista().lookup("ID", {101}, "NOME").toString(), "Centro"); // the list shows the database
    prompts->enqueue(PromptButton::No); // nothing pending: closing asks nothing, but be safe
    janela->close();
}

TEST_P(BairroTest, SearchPanelFiltersAndADoubleClickGoesBackToTheRow)
{
    TfrmBairro *janela = abrir();
    Ui::TfrmBairro &ui = janela->ui();
    ClientDataSet &lista = janela->lista();
    QTest::mouseClick(ui.btnProcurar, Qt::LeftButton);
    EXPECT_EQ(ui.grpCadastro->title(), "Pesquisa");
    QStringList cidades;
    for (int i = 0; i < ui.cboPesquisaCidade->count(); ++i)
        cidades << ui.cboPesquisaCidade->itemText(i);
    EXPECT_EQ(cidades.first(), "(Todas)");
    EXPECT_TRUE(cidades.contains("Sorocaba"));

    ui.cboPesquisaZona->setCurrentText("Zona Sul");
    // Choosing an entry from code does not emit activated, which Qt sends only for a user's
    // choice, so the test emits it.
    emit ui.cboPesquisaZona->activated(ui.cboPesquisaZona->currentIndex());
    EXPECT_EQ(lista.recordCount(), 2); // Cambuí, Jardim América
    // Narrows within the zone already chosen: of Cambuí and Jardim América only the latter
    // contains "jar", whatever the case.
    QTest::keyClicks(ui.edtPesquisaBairro, "jar");
    ASSERT_EQ(lista.recordCount(), 1);
    EXPECT_EQ(lista.value("NOME").toString(), "Jardim América");
    janela->ui().edtPesquisaBairro->clear();
    // Goes back to the first entry without emitting activated; the city's signal below has to
    // apply all the criteria. With "Zona Sul" still in force Sorocaba would give 0 rows instead of
    // 2.
    ui.cboPesquisaZona->setCurrentIndex(0);
    ui.cboPesquisaCidade->setCurrentText("Sorocaba");
    emit ui.cboPesquisaCidade->activated(ui.cboPesquisaCidade->currentIndex());
    EXPECT_EQ(lista.recordCount(), 2);
    capturar(*janela, "registro-bairros-pesquisa", 620, 420);

    ASSERT_TRUE(lista.locate("ID", {104}));
    // The double click must drop the filter yet stay on row 104, so the count returns to 5 while
    // the name is still the chosen one.
    emit ui.DbGridResultado->doubleClicked(ui.DbGridResultado->currentIndex());
    EXPECT_EQ(ui.grpCadastro->title(), "Cadastro");
    EXPECT_FALSE(lista.filtered());
    EXPECT_EQ(lista.recordCount(), 5);
    EXPECT_EQ(lista.value("NOME").toString(), "Vila Hortência");
    EXPECT_EQ(ui.cboMunicipio->currentText(), "Sorocaba - SP");

    // Opened by the property form on its neighbourhood: the one of that city and state.
    EXPECT_TRUE(janela->Localizar("SP", "Sorocaba", "Centro"));
    // Rows 101 and 103 are both named "Centro"; only the city tells them apart.
    EXPECT_EQ(lista.value("ID").toInt(), 103);
    capturar(*janela, "registro-bairros", 620, 420);

    // The register has no report: its print button says so and opens nothing.
    const qsizetype antes = prompts->texts().size();
    QTest::mouseClick(ui.btnImprimir, Qt::LeftButton);
    EXPECT_EQ(prompts->texts().mid(antes), QStringList{"Por enquanto, a impressão de relatórios não está habilitada para esta tela."});
    janela->close();
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(BairroTest);

} // namespace
