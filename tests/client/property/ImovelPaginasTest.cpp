// The property form's history, map and restricted views on a real server over TCP, on both
// databases: the contracts and the holiday-let calendar of a property, the map's start, search and
// saved position against a loopback geocoder, and a freelance broker's view of another broker's
// listing.
#include "client/property/Imovel.h"
#include "client/property/ImovelCalendario.h"
#include "client/property/ImovelNavegador.h"
#include "client/property/ImovelPaginaHistorico.h"
#include "client/property/ImovelPaginaMapa.h"
#include "client/property/ImovelPaginaVisoes.h"
#include "client/property/PesquisaImovel.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Redes.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "server/shared/ArquivoIni.h"
#include "tests/client/users/ClienteUsuariosTeste.h"
#include "tests/support/JanelasTeste.h"
#include "ui_Imovel.h"
#include "ui_ImovelPaginaHistorico.h"
#include "ui_ImovelPaginaMapa.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QPainter>
#include <QFrame>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A street-map tile: light blocks crossed by two white streets, as a tile server draws a town.
QByteArray telha()
{
    // The tile is drawn on the first call and kept in the static; later requests get the same
    // bytes.
    static const QByteArray png = [] {
        QImage imagem(256, 256, QImage::Format_RGB32);
        imagem.fill(QColor(236, 232, 224));
        QPainter p(&imagem);
        p.setPen(QPen(Qt::white, 14));
        p.drawLine(0, 90, 256, 120);
        p.drawLine(150, 0, 120, 256);
        p.setPen(QPen(QColor(250, 220, 140), 8));
        p.drawLine(0, 200, 256, 180);
        p.end();
        QByteArray bytes;
        QBuffer saida(&bytes);
        saida.open(QIODevice::WriteOnly);
        imagem.save(&saida, "PNG");
        return bytes;
    }();
    return png;
}

// A geocoder and tile server on loopback: each search answers what the test says and is recorded;
// tiles are drawn streets.
class Geocodificador {
public:
    // The server lives on the test's own thread, so it answers while an event loop runs there.
    // Requests under /telhas/ get the drawn tile; others are noted in pedidos and get whatever
    // resposta holds at that moment.
    Geocodificador()
    {
        // No port is given, so the system picks a free one; url() reads it back, and test runs
        // side by side do not collide.
        m_servidor.listen(QHostAddress::LocalHost);
        QObject::connect(&m_servidor, &QTcpServer::newConnection, [this] {
            // More than one connection may be waiting when the signal comes, so the queue is
            // emptied.
            while (QTcpSocket *s = m_servidor.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // A request can arrive in pieces. Peeking leaves the bytes in the socket until
                    // the blank line that ends the headers is there, and the next readyRead looks
                    // at the whole again.
                    const QByteArray pedido = s->peek(s->bytesAvailable());
                    if (!pedido.contains("\r\n\r\n"))
                        return;
                    // The complete request is now taken out, so that it cannot be answered a
                    // second time.
                    s->readAll();
                    // The request line reads like "GET /busca?q=x HTTP/1.1", so the second piece
                    // is the path. value() gives an empty one if the line has no space, where an
                    // index would be out of range.
                    const QByteArray caminho = pedido.split(' ').value(1);
                    const bool ehTelha = caminho.startsWith("/telhas/");
                    if (!ehTelha)
                        pedidos << QString::fromLatin1(caminho);
                    const QByteArray corpo = ehTelha ? telha() : resposta;
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: " + QByteArray(ehTelha ? "image/png" : "application/json")
                             + "\r\nContent-Length: " + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo);
                    // This closes once the pending bytes are written, so the answer is not cut
                    // short.
                    s->disconnectFromHost();
                });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_servidor.serverPort()); }
    // An empty JSON list is an answer without a match. A test that needs a result replaces it
    // before the search.
    QByteArray resposta = "[]";
    // The search paths as received, still percent-encoded. Tiles are left out because how many are
    // fetched depends on the map and not on the test.
    QStringList pedidos;

private:
    QTcpServer m_servidor;
};

// The fixture points the client's INI at a temporary folder and a loopback server, seeds property
// 90 as a holiday let without coordinates, and signs in. Tests open the form on the page they need
// with abrir(), act on that page's object, and compare the controls, the prompts, the requests
// received and the tables.
class ImovelPaginasTest : public ClienteUsuariosTeste {
protected:
    void SetUp() override
    {
        aplicacaoJanelas();
        ClienteUsuariosTeste::SetUp();
        if (IsSkipped())
            return;
        ImovelNavegador::SemMotor = qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS");
        // A static switch, like the INI folder set below; TearDown puts both back so that later
        // tests do not inherit them.
        ImovelPaginaVisoes::LogotipoBuscar = false;
        // The client's INI: the map's tiles and geocoder on loopback.
        ArquivoIniPastaDefinir(pasta.path());
        QFile ini(pasta.filePath("Tavrel.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        // The %1 stands twice in the text and both are replaced by the server's address. The parts
        // in braces stay as they are for the map to fill in.
        ini.write(QStringLiteral("[Mapa]\nTelhas=%1/telhas/{z}/{x}/{y}.png\nAtribuicao=Ruas de teste\nGeocodificador=%1/busca?q={texto}\n")
                      .arg(geocodificador.url())
                      .toUtf8());
        // Closing flushes the file; the client must find it complete when it reads its settings.
        ini.close();
        inserir("imovel_subtipos", {{"id", 1}, {"tipo", "Casa"}, {"subtipo", "Sobrado"}});
        // "temporada" set to Sim is what makes the history page open on the calendar.
        imovelCriar(90, {{"valorvenda", 300000.0}, {"valorlocacao", 250.0}, {"temporada", "Sim"}, {"dormitorio", 2}});
        inserir("proprietarios", {{"id", 1}, {"codigo", 71}, {"nomerazao", "Carla Mendes"}, {"confidencial", "Não"}, {"inativo", "Não"}});
        inserir("imovel_partilhas", {{"id", 90}, {"imovel_id", 90}, {"proprietario_id", 1}, {"porcentagem", 100.0}});
        conectar();
    }
    void TearDown() override
    {
        // The form goes first, while the session it was built on and the loopback server still
        // exist.
        if (form)
            form->close();
        delete form;
        ArquivoIniPastaDefinir(QString());
        ImovelPaginaVisoes::LogotipoBuscar = true;
        ClienteUsuariosTeste::TearDown();
    }

    // Builds a new form without deleting an earlier one, so call it once per test; to see another
    // property, call AbrirImovel() on the form already open. The page is chosen after the property
    // is loaded, so it opens with its data.
    TfrmImovel &abrir(qint32 id, TfrmImovel::Pagina pagina = TfrmImovel::Principal)
    {
        form = new TfrmImovel(*sm, *modulos);
        form->resize(1180, 760);
        form->show();
        QApplication::processEvents();
        EXPECT_TRUE(ActionGuard::run([&] { form->AbrirImovel(id); })) << prompts->texts().join("|").toStdString();
        form->ui().pagImovel->setCurrentIndex(pagina);
        QApplication::processEvents();
        return *form;
    }
    ClientDataSet &imovel() { return form->imovel(); }

    QTemporaryDir pasta;
    // Built with the fixture, before SetUp, so its port is already known when the INI is written.
    Geocodificador geocodificador;
    QPointer<TfrmImovel> form;
};

// The first day of the month that many months away. Starting from day 1 keeps addMonths() from
// shortening the date, as it would from 31 January to February. On 15 March, mes(0) is 1 March and
// mes(6) is 1 September.
QDate mes(int meses)
{
    const QDate hoje = QDate::currentDate();
    return QDate(hoje.year(), hoje.month(), 1).addMonths(meses);
}

// A day without a mark has a default brush, whose colour is black, so free days are tested by the
// brush's style and not by this colour.
QColor fundo(QCalendarWidget &c, const QDate &dia)
{
    return c.dateTextFormat(dia).background().color();
}

TEST_P(ImovelPaginasTest, AHolidayLetOpensOnItsCalendarAndTheContractsListItsRentalAndReservation)
{
    inserir("inquilinocompradors", {{"id", 1}, {"nomerazao", "Bruno Tavares"}});
    // A holiday rental from the 10th to the 20th of this month, nothing overdue; a reservation next month.
    const QDate inicio = mes(0).addDays(9);
    inserir("locacaos", {{"id", 5}, {"imovel_id", 90}, {"indicereajuste_id", 1}, {"datacontrato", inicio}, {"valorlocacao", 250.0},
                         {"vencto1aluguel", inicio}, {"vigencia", 11}, {"tipogarantia", "Fiador"}, {"datavigorar", inicio},
                         {"tipolocacao", "Temporada (cobrar por dia)"}, {"contratonumero", 31}, {"status", "Ativo"}});
    inserir("locacao_inquilinos", {{"id", 1}, {"locacao_id", 5}, {"inquilinocomprador_id", 1}});
    // The stay runs from the 5th to the 8th of next month; the check further down looks at the
    // 6th, inside it.
    inserir("reservas", {{"id", 3}, {"imovel_id", 90}, {"interesse", "Locação"}, {"inquilinocomprador_id", 1}, {"valorproposto", 900.0},
                         {"datareserva", QDate::currentDate()}, {"temporadade", mes(1).addDays(4)}, {"temporadaate", mes(1).addDays(7)}});

    abrir(90, TfrmImovel::Historico);
    ImovelPaginaHistorico &h = form->PaginaHistorico();
    EXPECT_EQ(h.ui().cbxHistorico->currentText(), "Temporada");
    EXPECT_TRUE(h.ui().grdHistorico->isHidden());
    const QList<QCalendarWidget *> c = h.Calendarios();
    ASSERT_EQ(c.size(), 6);
    EXPECT_EQ(QDate(c[0]->yearShown(), c[0]->monthShown(), 1), mes(0));
    EXPECT_EQ(QDate(c[5]->yearShown(), c[5]->monthShown(), 1), mes(5)) << "the current month and the five following";
    // The expected colour comes from the calendar's own Cor::media(), so the test follows the way
    // it blends the two shades.
    const QColor verde = ImovelCalendario::Cor{QColor(0x01, 0xB2, 0x06), QColor(0x01, 0x76, 0x09), Qt::white}.media();
    EXPECT_EQ(fundo(*c[0], inicio), verde);
    EXPECT_EQ(fundo(*c[0], inicio.addDays(10)), verde);
    EXPECT_EQ(c[0]->dateTextFormat(inicio.addDays(11)).background().style(), Qt::NoBrush) << "the 21st is free";
    EXPECT_EQ(c[0]->dateTextFormat(inicio.addDays(-1)).background().style(), Qt::NoBrush);
    EXPECT_NE(c[1]->dateTextFormat(mes(1).addDays(5)).background().style(), Qt::NoBrush) << "the reservation";
    // The reservation must be marked, and in another colour than the rental.
    EXPECT_NE(fundo(*c[1], mes(1).addDays(5)), verde);

    capturaSalvar(*form, "imovel-historico-temporada");
    // One move goes six months ahead, a full set of calendars: the first now shows mes(6). The
    // same six widgets are reused, so the pointers in c stay good.
    ASSERT_TRUE(ActionGuard::run([&] { h.MesesMover("Avancar"); }));
    EXPECT_EQ(QDate(c[0]->yearShown(), c[0]->monthShown(), 1), mes(6));
    ASSERT_TRUE(ActionGuard::run([&] { h.MesesMover("Voltar"); }));
    EXPECT_EQ(fundo(*c[0], inicio), verde) << "moved back, the days are coloured again";

    h.ui().cbxHistorico->setCurrentText("Locação, Venda e Reserva");
    // Changing the box's text is followed by Exibir(), which swaps the calendars for the grid.
    ASSERT_TRUE(ActionGuard::run([&] { h.Exibir(); }));
    EXPECT_FALSE(h.ui().grdHistorico->isHidden());
    EXPECT_TRUE(h.ui().pnlCalendarios->isHidden());
    ClientDataSet &historico = *h.ui().grdHistorico->dataSet();
    QStringList linhas;
    // TABELA is trimmed because the column may come padded with blanks. The loop leaves the cursor
    // past the last row, so a row has to be located again before the double-click.
    for (historico.first(); !historico.eof(); historico.next())
        linhas << historico.value("TABELA").toString().trimmed() + " " + historico.value("NOMERAZAO").toString() + " "
                      + historico.value("CHAVE").toString();
    // Sorted so that the comparison does not depend on the order in which the rows come.
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{"LOCACAO Bruno Tavares 5", "RESERVA Bruno Tavares 3"}));
    // The rental administration is not in this program: the double-click reports the fault.
    ASSERT_TRUE(historico.locate("TABELA", {"LOCACAO"}, ClientDataSet::LocateOptions{false, true}));
    const qsizetype antes = prompts->texts().size();
    // The result of the guard is not looked at; the message it shows is what the test compares.
    ActionGuard::run([&] { h.HistoricoDuploClick(); });
    const QString ausente = "Falha interna do Tavrel: o formulário \"TfrmAdministracaoLocacao\" não faz parte deste programa. Informe o suporte.";
    EXPECT_EQ(textosDesde(antes), QStringList{ausente});
    // The tenant/buyer and guarantor forms route their rows through the form's operation.
    const qsizetype porOperacao = prompts->texts().size();
    // The operation is called by name and gets the dataset as a QObject pointer. The same message
    // as before shows that it ends in the same handling of the current row.
    FormulariosAbertos::Executar("TfrmImovel.HistoricoDuploClick", {QVariant::fromValue<QObject *>(&historico)});
    EXPECT_EQ(textosDesde(porOperacao), QStringList{ausente});
    capturaSalvar(*form, "imovel-historico");
}

TEST_P(ImovelPaginasTest, TheMapStartsOnTheStoredPointSearchesAndSavesTheLastCentre)
{
    // The coordinates are stored as text, and altitude holds the map's zoom, which is why 17 turns
    // up in setView below.
    banco().execute("UPDATE imovels SET latitude = '-23.5505199', longitude = '-46.6333094', altitude = 17 WHERE id = 90");
    abrir(90, TfrmImovel::Mapa);
    ImovelPaginaMapa &m = form->PaginaMapa();
    EXPECT_TRUE(m.Html().contains("LatLng(-23.5505199, -46.6333094, true);")) << "the stored point with its pin";
    // The view starts at 0, 0 with just the zoom taken from the property; the LatLng call checked
    // above is what brings in the stored point.
    EXPECT_TRUE(m.Html().contains("setView([0, 0], 17);"));
    EXPECT_TRUE(m.Html().contains(geocodificador.url() + "/telhas/{z}/{x}/{y}.png")) << "tiles from the setting's host";
    EXPECT_EQ(m.ui().txtMapaBuscar->text(), "Rua das Flores, 10, Curitiba, PR, ");
    EXPECT_TRUE(geocodificador.pedidos.isEmpty()) << "a stored point is not searched";

    // Saved untouched, the stored text stays byte for byte.
    prompts->enqueue(PromptButton::Yes);
    ASSERT_TRUE(ActionGuard::run([&] { form->btnGravarClick(); })) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(valor("SELECT latitude FROM imovels WHERE id = 90").toString(), "-23.5505199");

    // A search centres on the geocoder's answer; a move to zoom 9 is what the save stores.
    geocodificador.resposta = R"([{"lat": "-25.4284", "lon": "-49.2733", "display_name": "Curitiba"}])";
    m.ui().txtMapaBuscar->setText("Praça Tiradentes, Curitiba");
    ASSERT_TRUE(ActionGuard::run([&] { m.Pesquisar(); }));
    // The accent is dropped (Praça becomes Praca), and the comma and blanks are percent-encoded.
    EXPECT_EQ(geocodificador.pedidos.value(0), "/busca?q=Praca%20Tiradentes%2C%20Curitiba");
    EXPECT_TRUE(m.Html().contains("LatLng(-25.4284, -49.2733, true);"));
    if (!qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS")) {
        QTest::qWait(2500);
        capturaSalvar(*form, "imovel-mapa");
    }
    // Plays the report that the map sends after a move: latitude, longitude, zoom. On saving,
    // -25.42912345678 is rounded to seven decimals, giving -25.4291235, and -49.27 gets no zeros
    // added.
    m.Relator().relatar(-25.42912345678, -49.27, 9);
    prompts->enqueue(PromptButton::Yes);
    ASSERT_TRUE(ActionGuard::run([&] { form->btnGravarClick(); }));
    EXPECT_EQ(valor("SELECT latitude FROM imovels WHERE id = 90").toString(), "-25.4291235");
    EXPECT_EQ(valor("SELECT longitude FROM imovels WHERE id = 90").toString(), "-49.27");
    EXPECT_EQ(valor("SELECT altitude FROM imovels WHERE id = 90").toInt(), 9);

    // A failed search says why and leaves the map where it was.
    geocodificador.resposta = "[]";
    // The page is kept as it was, to prove that the failed search leaves it unchanged.
    const QString antes = m.Html();
    m.ui().txtMapaBuscar->setText("Lugar Nenhum");
    const qsizetype mensagens = prompts->texts().size();
    // The guard still gives true: an address that is not found is reported to the user and is not
    // a failed action.
    ASSERT_TRUE(ActionGuard::run([&] { m.Pesquisar(); }));
    EXPECT_EQ(textosDesde(mensagens), QStringList{"O Tavrel não encontrou o endereço, devido ao seguinte motivo: ZERO_RESULTS"});
    EXPECT_EQ(m.Html(), antes);
    // Typed coordinates centre there with a pin, without the geocoder.
    m.ui().txtMapaBuscar->setText(" -22.9, -43.2 ");
    // The blanks around the typed numbers are ignored.
    ASSERT_TRUE(ActionGuard::run([&] { m.Pesquisar(); }));
    EXPECT_TRUE(m.Html().contains("LatLng(-22.9, -43.2, true);"));
    // The two requests are those for Praça Tiradentes and Lugar Nenhum; the typed coordinates
    // added none.
    EXPECT_EQ(geocodificador.pedidos.size(), 2);
}

TEST_P(ImovelPaginasTest, ALocalityIsAppliedAndAPropertyWithoutCoordinatesIsSearchedByItsAddress)
{
    inserir("googlemapas", {{"id", 4}, {"localidade", "Centro Cívico"}, {"latitude", "-25.41"}, {"longitude", "-49.27"}, {"altitude", 14}});
    // Here the coordinates are JSON numbers, while the previous test gave them as strings; both
    // forms must be read. The answer has to be set before abrir(), because opening the page starts
    // the search.
    geocodificador.resposta = R"([{"lat": -25.43, "lon": -49.27}])";
    abrir(90, TfrmImovel::Mapa);
    ImovelPaginaMapa &m = form->PaginaMapa();
    // The address ends in an encoded comma and blank, because the last part of the property's
    // address is empty.
    EXPECT_EQ(geocodificador.pedidos, QStringList{"/busca?q=Rua%20das%20Flores%2C%2010%2C%20Curitiba%2C%20PR%2C%20"});
    EXPECT_TRUE(m.Html().contains("LatLng(-25.43, -49.27, true);"));
    ASSERT_EQ(m.ui().cbxLocalidade->count(), 1);
    m.ui().cbxLocalidade->setCurrentIndex(0);
    // Choosing the entry is followed by LocalidadeAplicar(), which takes over the locality's point
    // and its zoom of 14. The save then writes these and not what the geocoder answered.
    ASSERT_TRUE(ActionGuard::run([&] { m.LocalidadeAplicar(); }));
    EXPECT_TRUE(m.Html().contains("LatLng(-25.41, -49.27, true);"));
    EXPECT_TRUE(m.Html().contains("setView([0, 0], 14);"));
    prompts->enqueue(PromptButton::Yes);
    ASSERT_TRUE(ActionGuard::run([&] { form->btnGravarClick(); })) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(valor("SELECT latitude FROM imovels WHERE id = 90").toString(), "-25.41");
    EXPECT_EQ(valor("SELECT altitude FROM imovels WHERE id = 90").toInt(), 14);
}

TEST_P(ImovelPaginasTest, AFreelanceBrokerSeesAnotherBrokersListingLockedWithTheListersContact)
{
    banco().execute("UPDATE parametrizacaos SET imovelconsultasomentecaptados = 'Sim'");
    inserir("corretors", {{"id", 5}, {"nomerazao", "Maria Souza"}});
    inserir("corretors", {{"id", 6}, {"nomerazao", "Ana Lima"}, {"email1", "ana@imobiliaria.com.br"}, {"telefone1", "(41) 3000-1000"},
                          {"telefone2", "(41) 99999-2000"}, {"telefone3", "(41) 3000-3000"}});
    imovelCriar(91, {{"latitude", "-25.4"}, {"longitude", "-49.2"}});
    // Broker 5, who will be the signed-in user, brought in property 90; broker 6 brought in 91.
    // The rest of the test turns on this difference.
    inserir("imovel_comissaos", {{"id", 1}, {"imovel_id", 90}, {"corretor_id", 5}, {"colaboradortipo", "Captador"}});
    inserir("imovel_comissaos", {{"id", 2}, {"imovel_id", 91}, {"corretor_id", 6}, {"colaboradortipo", "Captador"}});
    banco().execute("UPDATE usuarios SET administrador = 'Não', corretor_id = 5 WHERE id = 1");
    banco().execute("UPDATE usuario_permissaos SET consulta = 'Sim', inclusao = 'Sim', alteracao = 'Sim' WHERE usuario_id = 1");
    // The user's rights and broker changed after SetUp had signed in, so a new session is needed
    // for them to count.
    conectar();

    TfrmImovel &f = abrir(91);
    Ui::TfrmImovel &u = f.ui();
    ImovelPaginaVisoes &v = f.Visoes();
    EXPECT_TRUE(v.Visao().somenteLeitura);
    // Address and number appear as placeholders; the street of a colleague's listing is not shown.
    EXPECT_EQ(u.txtEndereco->text(), "Não informado");
    EXPECT_EQ(u.txtNumero->text(), "s/n");
    EXPECT_TRUE(u.txtEndereco->isReadOnly());
    EXPECT_FALSE(u.btnGravar->isEnabled());
    EXPECT_FALSE(u.pagImovel->isTabEnabled(TfrmImovel::Historico));
    EXPECT_FALSE(v.PainelProprietarios().isHidden());
    EXPECT_TRUE(u.grpDocumentacao->isHidden());
    ASSERT_FALSE(v.RotulosCaptador().isHidden());
    EXPECT_EQ(v.RotulosCaptador().findChild<QLabel *>("lblCaptadorAviso")->text(), "Atenção, este imóvel pertence ao corretor: \r\nAna Lima");
    EXPECT_EQ(v.RotulosCaptador().findChild<QLabel *>("lblCaptadorTelefone")->text(),
              "Telefone: (41) 3000-1000 / (41) 99999-2000 / (41) 3000-3000");
    capturaSalvar(f, "imovel-freelancer");
    // The server sent no position: the map looks for the neighbourhood and shows it without pin.
    geocodificador.resposta = R"([{"lat": "-25.43", "lon": "-49.27"}])";
    u.pagImovel->setCurrentIndex(TfrmImovel::Mapa);
    EXPECT_EQ(geocodificador.pedidos, QStringList{"/busca?q=Centro%2C%20Curitiba%2C%20"});
    // The last argument is false, so the map centres on the area without marking a point.
    EXPECT_TRUE(f.PaginaMapa().Html().contains("LatLng(-25.43, -49.27, false);"));
    u.pagImovel->setCurrentIndex(TfrmImovel::Principal);

    // Nothing of it is saved, whatever was changed.
    imovel().edit();
    imovel().setValue("DESCRICAO", "mudado");
    imovel().post();
    ASSERT_TRUE(ActionGuard::run([&] { f.btnGravarClick(); }));
    EXPECT_TRUE(valor("SELECT descricao FROM imovels WHERE id = 91").isNull());

    // His own listing is his to change, with everything shown.
    ASSERT_TRUE(ActionGuard::run([&] { f.AbrirImovel(90); }));
    EXPECT_FALSE(v.Visao().somenteLeitura);
    EXPECT_EQ(u.txtEndereco->text(), "das Flores");
    EXPECT_FALSE(u.txtEndereco->isReadOnly());
    EXPECT_TRUE(u.btnGravar->isEnabled());
    EXPECT_TRUE(v.RotulosCaptador().isHidden());
    EXPECT_TRUE(v.PainelProprietarios().isHidden());
    EXPECT_FALSE(u.grpDocumentacao->isHidden());
}

// The advertisements page of a property advertised on a partner network and a portal (screenshot).
// Locking the controls after the search showed another property leaves the featured page only when
// the search's last pick was a featured slot, and only once.
TEST_P(ImovelPaginasTest, AfterAFeaturedPickTheNextPropertyFromTheSearchOpensOnTheMainPage)
{
    TfrmImovel &f = abrir(90, TfrmImovel::Preview);
    const QVariantList bloquear{QVariantList{}, true, true};
    // The rounds depend on their order. The first pick is an ordinary one and the page stays. The
    // second is a featured one and leads to the main page. The third sets no pick and must stay,
    // which shows that the second call used up the featured one.
    for (const auto &[ultima, pagina] : {std::pair{"Imovel", int(TfrmImovel::Preview)}, std::pair{"ImovelDestaque", int(TfrmImovel::Principal)},
                                         std::pair{"", int(TfrmImovel::Preview)}}) {
        SCOPED_TRACE(ultima);
        f.ui().pagImovel->setCurrentIndex(TfrmImovel::Preview);
        // The last pick is a static field, so an empty entry leaves it as the previous round's
        // call left it.
        if (*ultima)
            TfrmPesquisaImovel::UltimaEscolhaDestino = QString::fromLatin1(ultima);
        FormulariosAbertos::Executar(QStringLiteral("TfrmImovel.BloquearControles"), bloquear);
        EXPECT_EQ(f.ui().pagImovel->currentIndex(), pagina);
    }
}

TEST_P(ImovelPaginasTest, Capturas)
{
    if (qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS") || tipo() != DatabaseKind::Firebird)
        GTEST_SKIP() << "screenshots only";
    // The account's list of networks is shared beyond this test, so it is cleared before and
    // after.
    RedesConta().Limpar();
    // Number 7 is the one that the first advertisement below gives as its rede_id.
    RedesConta().Add(7, "Rede Litoral", "litoral");
    inserir("veiculocomunicacaos", {{"id", 1}, {"nome", "Redes"}, {"tipo", "redes"}});
    inserir("veiculocomunicacaos", {{"id", 2}, {"nome", "Portal Casa Nova"}, {"tipo", "integracaoportal"}});
    inserir("imovel_anuncios", {{"id", 1}, {"imovel_id", 90}, {"veiculocomunicacao_id", 1}, {"rede_id", 7}, {"valor", 300000.0},
                                {"titulo", "Sobrado no Centro"}, {"data", QDate::currentDate()}, {"tipo", ""}});
    inserir("imovel_anuncios", {{"id", 2}, {"imovel_id", 90}, {"veiculocomunicacao_id", 2}, {"valor", 310000.0},
                                {"titulo", "Sobrado com 2 dormitórios"}, {"data", QDate::currentDate()}, {"tipo", "Destaque"}});
    abrir(90, TfrmImovel::Anuncios);
    // Gives the page time to paint before it is captured.
    QTest::qWait(200);
    capturaSalvar(*form, "imovel-anuncios");
    RedesConta().Limpar();
}

// Runs the tests above once per database; a test that is skipped on one of them, such as Capturas,
// is still listed for both.
INSTANTIATE_TEST_SUITE_P(Databases, ImovelPaginasTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL), databaseKindTestName);

} // namespace
