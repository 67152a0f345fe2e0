// The neighbourhood selection dialog over the agency's own neighbourhoods, on a real server over
// TCP on both databases: what is ticked survives the city filter and comes back as the answer.
#include "client/property/registros/BairroSelecao.h"
#include "client/shell/Globais.h"
#include "tests/client/property/registros/RegistrosImovelTeste.h"
#include "tests/client/shell/SessaoClienteTeste.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"
#include "ui_BairroSelecao.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTest>

namespace {

// Returns the texts in the order the list shows them, so comparing the result directly also checks
// the sorting.
QStringList nomes(QListWidget *lista)
{
    QStringList n;
    for (int i = 0; i < lista->count(); ++i)
        n << lista->item(i)->text();
    return n;
}

class BairroSelecaoTest : public RegistrosImovelTeste {
protected:
    void SetUp() override
    {
        RegistrosImovelTeste::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // inserts would run in a test already skipped.
        if (IsSkipped())
            return;
        inserir("municipios", {{"id", 1}, {"nome", "Campinas"}, {"uf", "SP"}});
        inserir("municipios", {{"id", 2}, {"nome", "Sorocaba"}, {"uf", "SP"}});
        // The columns are id, municipality, name and zone. The rows cover the awkward cases on
        // purpose: Centro in both cities, zone Sul written as both "Zona Sul" and "Sul", and Barão
        // Geraldo with no zone at all.
        const QList<QVariantList> bairros{{1, 1, "Centro", "Centro"},        {2, 1, "Jardim América", "Zona Sul"},
                                          {3, 2, "Centro", "Centro"},        {4, 2, "Vila Hortência", "Zona Norte"},
                                          {5, 1, "Cambuí", "Zona Sul"},      {6, 2, "Campolim", "Sul"},
                                          {7, 1, "Barão Geraldo", QVariant()}, {8, 2, "Éden", "Zona Leste"},
                                          {9, 1, "Taquaral", "Zona Oeste"}};
        for (const QVariantList &b : bairros)
            inserir("bairros", {{"id", b[0]}, {"municipio_id", b[1]}, {"nome", b[2]}, {"zona", b[3]}});
    }
    // The dialog works over the session sm, so it must be gone before TearDown; as a local of the
    // test, it is.
    std::unique_ptr<TfrmBairroSelecao> abrir()
    {
        auto dialogo = std::make_unique<TfrmBairroSelecao>(BairroSelecaoFonte::Servidor(*sm));
        dialogo->show();
        return dialogo;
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
    // Both spellings of the zone land in one column: ids 2 and 5 are stored as "Zona Sul" and id 6
    // as "Sul". The expected order is by name, across the cities.
    EXPECT_EQ(nomes(d->Zona("Sul")), (QStringList{"Cambuí", "Campolim", "Jardim América"}));
    EXPECT_EQ(nomes(d->Zona("Norte")), QStringList{"Vila Hortência"});
    QStringList centros = nomes(d->Zona("Centro"));
    // The two entries share a name, so the test sorts them itself and does not depend on which
    // city comes first.
    centros.sort();
    EXPECT_EQ(centros, (QStringList{"Centro (Campinas)", "Centro (Sorocaba)"}));
    EXPECT_EQ(nomes(d->Zona("Leste")), QStringList{"Éden"});
    EXPECT_EQ(nomes(d->Zona("Oeste")), QStringList{"Taquaral"});
    // A NULL zone puts the neighbourhood in the Indefinida column instead of leaving it out.
    EXPECT_EQ(nomes(d->Zona("Indefinida")), QStringList{"Barão Geraldo"});
    EXPECT_TRUE(d->ui().pnZonaIndefinida->isVisible());
    // A name that occurs once is shown without its city, which is then found in the tooltip.
    EXPECT_EQ(d->Bairro("Sul", 6)->toolTip(), "Sorocaba");
    EXPECT_EQ(d->Bairro("Indefinida", 7)->text(), "Barão Geraldo");
}

TEST_P(BairroSelecaoTest, TickedNeighbourhoodsSurviveTheCityFilterAndComeBack)
{
    auto d = abrir();
    d->Bairro("Centro", 1)->setCheckState(Qt::Checked); // Centro of Campinas
    cidadeMarcar(*d, 2, true);                           // Sorocaba only
    // Bairro gives null for a neighbourhood that the city filter has taken off the list. Its tick
    // has to be kept outside the list items, as the checks after the filter is lifted show.
    EXPECT_EQ(d->Bairro("Centro", 1), nullptr);
    EXPECT_EQ(d->Bairro("Centro", 3)->checkState(), Qt::Unchecked); // the same name in another city is another one
    cidadeMarcar(*d, 2, false);
    cidadeMarcar(*d, 1, true); // Campinas
    ASSERT_NE(d->Bairro("Centro", 1), nullptr);
    EXPECT_EQ(d->Bairro("Centro", 1)->checkState(), Qt::Checked);
    // With no city ticked the filter is off and both cities are listed again, so Centro of
    // Sorocaba can be reached below.
    cidadeMarcar(*d, 1, false);

    // Both Centros: two rows, the name twice in the answer.
    d->Bairro("Centro", 3)->setCheckState(Qt::Checked);
    EXPECT_EQ(d->cdsBairrosSelecionados.recordCount(), 2);
    QTest::mouseClick(d->ui().btnOk, Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // The answer joins names with ";" and carries no city. A caller that must tell the two Centros
    // apart has to read the rows of cdsBairrosSelecionados.
    EXPECT_EQ(d->property("ListaBairros").toString(), "Centro;Centro");
}

TEST_P(BairroSelecaoTest, AZoneBoxTicksAndUnticksItsNeighbourhoods)
{
    auto d = abrir();
    d->Bairro("Oeste", 9)->setCheckState(Qt::Checked);
    d->ZonaMarcador("Sul")->click();
    // One tick in Oeste plus the three neighbourhoods of Sul (2, 5 and 6) make four rows.
    EXPECT_EQ(d->cdsBairrosSelecionados.recordCount(), 4);
    for (int id : {2, 5, 6})
        EXPECT_EQ(d->Bairro("Sul", id)->checkState(), Qt::Checked) << id;
    d->ZonaMarcador("Sul")->click();
    // The second click takes away only the three of its own zone, so 4 - 3 leaves Taquaral, ticked
    // in another column.
    EXPECT_EQ(d->cdsBairrosSelecionados.recordCount(), 1);
    EXPECT_EQ(d->cdsBairrosSelecionados.value("BAIRRO").toString(), "Taquaral");

    // Rows the caller put in beforehand come up ticked.
    auto outro = std::make_unique<TfrmBairroSelecao>(BairroSelecaoFonte::Servidor(*sm));
    // The row is filled before show() and without an id: name, city and state are enough for the
    // dialog to recognise Campolim as neighbourhood 6.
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

// With a network named, the dialog lists the network database's cities and neighbourhoods (the
// cloud: the account "acme" is a member of "Rede Litoral"), never the agency's own; the city filter
// and the ticks work there as at home; a network the account may not use is refused by the server's
// message and lists nothing.
class BairroSelecaoRedeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TAVREL_REQUIRE_MYSQL();
        servidor = std::make_unique<ServidorAgenciaTeste>(DatabaseKind::MySQL);
        rede = std::make_unique<AgencyTestDatabase>(DatabaseKind::MySQL);
        // The network's database is registered under an account name of its own; the rows of redes
        // below point to it through their conta column.
        servidor->contaRegistrar(QStringLiteral("redelitoral"), rede->settings());
        auto diretorio = servidor->diretorio();
        // Both networks use the same account and differ in status, and "acme" is an active partner
        // of both. What sets Rede Serra apart is therefore the network's own "Inativo", not the
        // partnership.
        diretorio->execute("INSERT INTO redes (id, nome, conta, status) VALUES (1, 'Rede Litoral', 'redelitoral', 'Ativo'),"
                           " (2, 'Rede Serra', 'redelitoral', 'Inativo')");
        diretorio->execute("INSERT INTO rede_parceiros (id, rede_id, conta, definicoes, status) VALUES (10, 1, 'acme', '{}', 'Ativo'),"
                           " (12, 2, 'acme', '{}', 'Ativo')");
        auto banco = rede->connect();
        // The doubled quote is SQL escaping; the stored name is D'Ávila, which puts a quote into
        // the city filter.
        banco->execute("INSERT INTO municipios (id, nome, uf) VALUES (1, 'Curitiba', 'PR'), (2, 'D''Ávila', 'BA')");
        banco->execute("INSERT INTO bairros (id, municipio_id, nome, zona) VALUES (1, 1, 'Batel', 'Zona Sul'), (2, 1, 'Centro', 'Centro'),"
                       " (3, 2, 'Centro', 'Centro'), (4, 2, 'Praia do Forte', NULL)");
        // The agency's own neighbourhoods, which a network list must not show.
        servidor->banco().execute("INSERT INTO municipios (id, nome, uf) VALUES (1, 'Campinas', 'SP')");
        // Municipality 1 and neighbourhood 1 exist in both databases under different names, so the
        // tests compare names: an id alone would not tell which database answered.
        servidor->banco().execute("INSERT INTO bairros (id, municipio_id, nome, zona) VALUES (1, 1, 'Cambuí', 'Zona Sul')");
        UsuarioTesteCriar(servidor->banco(), 1, QStringLiteral("MARIA"), QStringLiteral("segredo1"));
        servidor->banco().execute("UPDATE usuarios SET administrador = 'Sim' WHERE id = 1");
        GlobaisLimpar();
        Globais().BancoDadosTipo = QStringLiteral("MySQL");
        Globais().ContaNuvem = ServidorAgenciaTeste::Conta;
        SessaoClienteEntrar(sm, modulos, servidor->container().portaTcp(), ServidorAgenciaTeste::Conta, QStringLiteral("MARIA"),
                            QStringLiteral("segredo1"), servidor->destino());
    }
    void TearDown() override
    {
        // The client side goes before the server it is connected to. The network database is not
        // reset here and lives until the fixture is destroyed, so it outlasts the server that uses
        // it.
        modulos.reset();
        sm.reset();
        servidor.reset();
        GlobaisLimpar();
    }
    std::unique_ptr<TfrmBairroSelecao> abrir(const QString &redeNome)
    {
        auto d = std::make_unique<TfrmBairroSelecao>(BairroSelecaoFonte::Servidor(*sm));
        // The network's name has to be set before show(), since the lists are expected to be
        // filled once the dialog is shown. An empty name means the agency's own neighbourhoods.
        d->setProperty("RedeNome", redeNome);
        d->show();
        return d;
    }

    // Must stay declared before escopo, which is initialised from it; members are built in the
    // order of their declaration.
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    std::unique_ptr<ServidorAgenciaTeste> servidor;
    std::unique_ptr<AgencyTestDatabase> rede;
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
};

TEST_F(BairroSelecaoRedeTest, TheNetworksNeighbourhoodsAreListedFilteredAndTicked)
{
    auto d = abrir(QStringLiteral("Rede Litoral"));
    // Refusals reach the user as prompts, so an empty list of texts shows the network was
    // accepted; the texts are printed if it was not.
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join(" | ").toStdString();
    EXPECT_EQ(nomes(d->ui().scrollCidade), (QStringList{"Curitiba", "D'Ávila"}));
    EXPECT_EQ(nomes(d->Zona("Sul")), QStringList{"Batel"});
    QStringList centros = nomes(d->Zona("Centro"));
    centros.sort();
    EXPECT_EQ(centros, (QStringList{"Centro (Curitiba)", "Centro (D'Ávila)"}));
    EXPECT_EQ(nomes(d->Zona("Indefinida")), QStringList{"Praia do Forte"});

    // The city with a quote in its name filters by itself; a tick survives the filter.
    d->Bairro("Indefinida", 4)->setCheckState(Qt::Checked);
    d->Cidade(2)->setCheckState(Qt::Checked);
    // With only D'Ávila listed the name is no longer ambiguous, so the city in brackets
    // disappears.
    EXPECT_EQ(nomes(d->Zona("Centro")), QStringList{"Centro"});
    EXPECT_TRUE(nomes(d->Zona("Sul")).isEmpty());
    EXPECT_EQ(d->Bairro("Indefinida", 4)->checkState(), Qt::Checked);
    d->Bairro("Centro", 3)->setCheckState(Qt::Checked);
    d->Cidade(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(d->Bairro("Centro", 2)->checkState(), Qt::Unchecked) << "Curitiba's Centro is another one";
    EXPECT_EQ(d->Bairro("Centro", 3)->checkState(), Qt::Checked);

    QTest::mouseClick(d->ui().btnOk, Qt::LeftButton);
    // Names come in the order they were ticked, neighbourhood 4 and then 3, not in alphabetical
    // order.
    EXPECT_EQ(d->property("ListaBairros").toString(), "Praia do Forte;Centro");
    // The cursor is moved explicitly, because the values below are read from the current row. The
    // first pick is Praia do Forte, of D'Ávila in BA.
    d->cdsBairrosSelecionados.first();
    EXPECT_EQ(d->cdsBairrosSelecionados.value("CIDADE").toString(), "D'Ávila");
    EXPECT_EQ(d->cdsBairrosSelecionados.value("UF").toString(), "BA");

    // The agency's own list is still its own.
    auto proprio = abrir(QString());
    EXPECT_EQ(nomes(proprio->ui().scrollCidade), QStringList{"Campinas"});
}

TEST_F(BairroSelecaoRedeTest, ANetworkTheAccountMayNotUseListsNothing)
{
    auto d = abrir(QStringLiteral("Rede Serra"));
    // Exactly one message is expected: the refusal must not be repeated for the cities and again
    // for the neighbourhoods. ASSERT also protects the first() below from an empty list.
    ASSERT_EQ(prompts->texts().size(), 1);
    EXPECT_TRUE(prompts->texts().first().endsWith("A rede \"Rede Serra\" está inativa.")) << prompts->texts().first().toStdString();
    // The agency does have a city of its own, Campinas, so a count of 0 also shows that the dialog
    // does not fall back to the agency's list.
    EXPECT_EQ(d->ui().scrollCidade->count(), 0);
    EXPECT_EQ(d->Zona("Centro")->count(), 0);
}

} // namespace
