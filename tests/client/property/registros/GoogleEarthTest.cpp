// The map localities: the page's rewritten lines and the read-back of the map's centre without a
// server, then the register on a real server over TCP on both databases (without the display
// engine: the page is kept as text and the map's document is given by the test).
#include "client/property/registros/GoogleEarth.h"
#include "client/property/registros/MapaPagina.h"
#include "client/shell/Globais.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"
#include "tests/client/property/registros/RegistrosImovelTeste.h"
#include "ui_GoogleEarth.h"

#include <QFile>
#include <QTest>
#include <QUrl>

namespace {

// Checks the map page on two levels. The MapaPagina tests work in memory: they put coordinates or
// search text into the page's start and zoom lines and read a centre and zoom back from a
// document. GoogleEarthTest then runs the window against seeded localities, following a position
// from the list to the page and from the map's document to the table. Static switches on the
// window and page classes are set before a window is built, and DocumentoLer supplies the map's
// document.
TEST(MapaPagina, TheShowRoutinesLines)
{
    struct Caso {
        QString latitude, longitude, altitude, inicio, zoom;
    };
    // Taken from a fresh page, so "left unchanged" is compared with the template itself; the last
    // two checks of the test pin its actual text.
    const QString inicioModelo = MapaPagina().linha(MapaPagina::LinhaInicio);
    const QString zoomModelo = MapaPagina().linha(MapaPagina::LinhaZoom);
    // Position and zoom are judged separately: a refused latitude keeps the template's address
    // search while zoom 13 still goes in, and a refused zoom keeps the template's 15 beside a good
    // position.
    const QList<Caso> casos{
        {"-23.5613", "-46.6565", "14", "  LatLng(-23.5613, -46.6565);", "    zoom: 14,"},
        {"-23.5613", "", "", "  LatLng(-23.5613, );", zoomModelo}, // latitude only, blank zoom
        {" ", " ", "12", inicioModelo, "    zoom: 12,"},
        {"-23.5'); alert(1); ('", "-46.6", "13", inicioModelo, "    zoom: 13,"}, // text never enters as script
        {"-23.5", "-46.6", "13); evil(", "  LatLng(-23.5, -46.6);", zoomModelo},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.latitude.toStdString());
        // A new page for each case, so lines rewritten by one do not carry over to the next.
        MapaPagina pagina;
        pagina.LocalidadeMostrar(c.latitude, c.longitude, c.altitude);
        EXPECT_EQ(pagina.linha(MapaPagina::LinhaInicio), c.inicio);
        EXPECT_EQ(pagina.linha(MapaPagina::LinhaZoom), c.zoom);
        EXPECT_EQ(pagina.linha(MapaPagina::LinhaMarcador), MapaPagina().linha(MapaPagina::LinhaMarcador)); // never blanked
    }
    EXPECT_EQ(inicioModelo, "  buscarEndereco(\"SP, Brazil\");");
    EXPECT_EQ(zoomModelo, "    zoom: 15,");
}

TEST(MapaPagina, SearchesAndTheCompanysCity)
{
    MapaPagina pagina;
    pagina.CidadeBuscar("São José d'Ávila", "Brasil");
    // The accents are dropped and the apostrophe is escaped, since the text becomes part of a
    // JavaScript string.
    EXPECT_EQ(pagina.linha(MapaPagina::LinhaInicio), "  buscarEndereco(\"Sao Jose d\\'Avila, Brasil\")");
    // The search returns the text as typed, spaces included, while the line written to the page
    // has them trimmed.
    EXPECT_EQ(pagina.Pesquisar(" -23.5613 , -46.6565 ", "13"), " -23.5613 , -46.6565 ");
    EXPECT_EQ(pagina.linha(MapaPagina::LinhaInicio), "  LatLng(-23.5613, -46.6565);");
    EXPECT_EQ(pagina.linha(MapaPagina::LinhaZoom), "    zoom: 13,");
    EXPECT_EQ(pagina.Pesquisar("Av. Paulista, SP", ""), "Av. Paulista, SP");
    EXPECT_EQ(pagina.linha(MapaPagina::LinhaInicio), "  buscarEndereco(\"Av. Paulista, SP\");");
    pagina.Pesquisar("Rua \"A\"</script><script>x()", "");
    // Quotes get a backslash and angle brackets become \x3c and \x3e, so the text neither ends the
    // string nor closes the script element.
    EXPECT_EQ(pagina.linha(MapaPagina::LinhaInicio), "  buscarEndereco(\"Rua \\\"A\\\"\\x3c/script\\x3e\\x3cscript\\x3ex()\");");
    // Two decimal points do not make a number. The next check shows that a sign, a whole number
    // and a comma without a space are accepted.
    EXPECT_FALSE(MapaPagina::Coordenadas("1.2.3, 4"));
    EXPECT_TRUE(MapaPagina::Coordenadas("-1.5,2"));
}

TEST(MapaPagina, ReadingTheCentreBack)
{
    const auto documento = [](const QString &centro, const QString &zoom) {
        return "<html><body><div id=\"map_canvas\"></div><div id=\"coordenadas\">" + centro + "</div><div id=\"zoom\">" + zoom +
               "</div></body></html>";
    };
    struct Caso {
        QString centro, zoom, latitude, longitude;
        int esperado;
    };
    // The zoom is read as two characters and falls back to 16 when they are not a number, as with
    // "9" or a blank. Position and zoom are again independent: the last case yields no position
    // but keeps 12.
    const QList<Caso> casos{
        {"(-23.5613, -46.6565)", "14", "-23.5613", "-46.6565", 14},
        {"(-23.5613, -46.6565)", "9", "-23.5613", "-46.6565", 16}, // "9<" is not a whole number
        {"(-23.5613, -46.6565)", "21", "-23.5613", "-46.6565", 21},
        {"(coordenadas)", "", "", "", 16}, // never moved: no position
        {"(1); alert(2, 3)", "12", "", "", 12},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.centro.toStdString());
        const std::optional<MapaPagina::Centro> lido = MapaPagina::CentroLer(documento(c.centro, c.zoom));
        ASSERT_TRUE(lido.has_value());
        EXPECT_EQ(lido->latitude, c.latitude);
        EXPECT_EQ(lido->longitude, c.longitude);
        EXPECT_EQ(lido->zoom, c.esperado);
    }
    // Without the two elements there is no result at all, unlike "(coordenadas)", which gives a
    // result with an empty position.
    EXPECT_FALSE(MapaPagina::CentroLer("<html><body></body></html>").has_value());
}

class GoogleEarthTest : public RegistrosImovelTeste {
protected:
    void SetUp() override
    {
        // The display engine only for the screenshot, on a stand-in map script (no outside service).
        TfrmGoogleEarth::SemMotor = qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS");
        if (!TfrmGoogleEarth::SemMotor)
            MapaPagina::ScriptEndereco = QUrl::fromLocalFile(QStringLiteral(TAVREL_MAPA_SUBSTITUTO)).toString();
        RegistrosImovelTeste::SetUp();
        if (IsSkipped())
            return;
        Globais().UsuarioLogin = QStringLiteral("MARIA");
        // The altitude column holds the map's zoom: "14" is what the page shows as its zoom level.
        inserir("googlemapas", {{"id", 101}, {"localidade", "Centro de Campinas"}, {"latitude", "-22.9056"}, {"longitude", "-47.0608"},
                                {"altitude", "14"}});
        inserir("googlemapas", {{"id", 102}, {"localidade", "Praia do Gonzaga"}, {"latitude", "-23.9680"}, {"longitude", "-46.3340"},
                                {"altitude", "15"}});
        inserir("googlemapas", {{"id", 103}, {"localidade", "Centro Histórico de São Paulo"}, {"latitude", "-23.5475"},
                                {"longitude", "-46.6361"}, {"altitude", "16"}});
    }
};

TEST_P(GoogleEarthTest, ANewLocalityIsSavedOnlyAfterASearchWithTheMapsCentre)
{
    auto *janela = new TfrmGoogleEarth(*sm, *modulos);
    janela->show();
    Ui::TfrmGoogleEarth &ui = janela->ui();
    // Lets the shown window finish its layout before the column widths are measured.
    QApplication::processEvents();
    // The list beside the map shows the names whole at the window's own size.
    DataGrid &grade = *ui.grdLocalidades;
    for (const QString &nome : valores("SELECT localidade FROM googlemapas"))
        EXPECT_GE(grade.columnWidth(grade.colunaDoCampo("LOCALIDADE")), grade.fontMetrics().horizontalAdvance(nome) + 8) << nome.toStdString();
    // Kept in a variable because the window no longer exists when the file is checked at the end.
    const QString arquivo = janela->PaginaArquivo();
    ASSERT_TRUE(QFile::exists(arquivo)); // the current locality on the map
    ClientDataSet &lista = janela->lista();
    // Compared with whichever row is current, so the check does not depend on the list's order.
    EXPECT_EQ(janela->pagina().linha(MapaPagina::LinhaInicio), "  LatLng(" + lista.value("LATITUDE").toString() + ", " +
                                                                   lista.value("LONGITUDE").toString() + ");");
    if (!TfrmGoogleEarth::SemMotor) {
        janela->resize(1260, 420);
        QTest::qWait(2500); // the page loads and draws
    }
    capturar(*janela, "localidades-mapa", 1260, 420);

    QTest::mouseClick(ui.btnNovo, Qt::LeftButton);
    EXPECT_EQ(lista.value("ALTITUDE").toString(), "13");
    const qsizetype marca = prompts->texts().size();
    QTest::mouseClick(ui.btnGravar, Qt::LeftButton);
    // No answer is queued: the save is refused before its question, and the notice is the only
    // text.
    EXPECT_EQ(textosDesde(marca), QStringList{"Para gravar, é necessário que seja feita uma pesquisa.\rVerifique para continuar..."});

    // A search by coordinates, the map then moved by the user: its centre and zoom are saved.
    lista.edit();
    lista.setValue("LOCALIDADE", "Parque Taquaral");
    lista.post();
    ui.edtPesquisa->setText("-22.8710, -47.0530");
    QTest::mouseClick(ui.btnPesquisar, Qt::LeftButton);
    EXPECT_EQ(janela->pagina().linha(MapaPagina::LinhaInicio), "  LatLng(-22.8710, -47.0530);");
    // Takes the place of reading the live map. The centre differs from the searched point
    // (-22.8712 against -22.8710) and the zoom from the initial 13, so the saved values can only
    // come from this document.
    janela->DocumentoLer = [] {
        return std::optional<QString>("<div id=\"coordenadas\">(-22.8712, -47.0541)</div><div id=\"zoom\">17</div>");
    };
    prompts->enqueue(PromptButton::Yes);
    QTest::mouseClick(ui.btnGravar, Qt::LeftButton);
    EXPECT_EQ(valores("SELECT latitude FROM googlemapas WHERE localidade = 'Parque Taquaral'"), QStringList{"-22.8712"});
    EXPECT_EQ(valores("SELECT longitude FROM googlemapas WHERE localidade = 'Parque Taquaral'"), QStringList{"-47.0541"});
    EXPECT_EQ(valores("SELECT altitude FROM googlemapas WHERE localidade = 'Parque Taquaral'"), QStringList{"17"});
    EXPECT_EQ(prompts->answersLeft(), 0);
    janela->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Needs the deferred deletion above, as the page file is removed with the window and not
    // merely hidden with it.
    EXPECT_FALSE(QFile::exists(arquivo)); // the register's page goes with it
}

// Walking the list with the arrows redraws the map of the locality reached.
TEST_P(GoogleEarthTest, TheArrowsRedrawTheMapOfTheLocalityReached)
{
    auto *janela = new TfrmGoogleEarth(*sm, *modulos);
    janela->show();
    QApplication::processEvents();
    ClientDataSet &lista = janela->lista();
    DataGrid &grade = *janela->ui().grdLocalidades;
    grade.setFocus();
    // The expected rows below are counted from the first one.
    ASSERT_EQ(lista.recNo(), 1);
    const struct {
        Qt::Key tecla;
        int linha;
    } passos[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Up, 2}, {Qt::Key_Up, 1}};
    for (const auto &passo : passos) {
        QTest::keyClick(&grade, passo.tecla);
        ASSERT_EQ(lista.recNo(), passo.linha);
        EXPECT_EQ(janela->pagina().linha(MapaPagina::LinhaInicio),
                  "  LatLng(" + lista.value("LATITUDE").toString() + ", " + lista.value("LONGITUDE").toString() + ");")
            << passo.linha;
    }
    janela->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(GoogleEarthTest);

} // namespace
