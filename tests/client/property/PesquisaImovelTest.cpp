// "Super Pesquisa" of properties on a real server over TCP, on both databases: every criterion's
// statement runs and finds the same properties, availability in a period, the range checks, the
// totals over the whole result, the picks of the other screens, the screen's rules, the addresses a
// freelance broker may not see, and the property form shown the property picked for it.
#include "client/property/FormulariosImovel.h"
#include "client/property/Imovel.h"
#include "client/property/ImovelCalendario.h"
#include "client/property/PesquisaImovelSql.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/ServidorProxy.h"
#include "platform/core/Clock.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"
#include "tests/client/property/PesquisaImovelTeste.h"
#include "ui_PesquisaImovel.h"

#include <QCalendarWidget>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>

namespace {

using namespace ProcurarPor;
using namespace OpcaoPesquisa;

// Gives the texts in the order the prompts were asked, so a test can compare the exact list of
// messages or print it when an expectation fails.
QStringList textos(const ScriptedPrompts &p)
{
    QStringList t;
    for (const PromptRequest &r : p.requests())
        t << r.text;
    return t;
}

// The operations the forms of other areas would offer, recorded.
struct Receptores : QObject {
    // One entry for each call, written as operation(arguments). Arguments become text and are
    // joined by commas without escaping, so an address with a comma of its own shows it unchanged
    // in the entry.
    QStringList chamadas;
    void oferecer(const QString &operacao)
    {
        // The handler writes to this object's list, so it must outlive the calls made during the
        // test. The object is also what the registration is made under.
        FormulariosAbertos::Registrar(this, operacao, [this, operacao](const QVariantList &a) {
            QStringList args;
            for (const QVariant &v : a)
                args << v.toString();
            chamadas << operacao + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
            // The callers get an invalid variant back: these handlers only record the call and
            // answer nothing.
            return QVariant();
        });
    }
};

// A data set of another area's screen, open with one row of its own.
ClientDataSet &aberto(ClientDataSet &ds, const QStringList &campos, const QVariantList &valores)
{
    // The old fields go first, so the data set holds just the given columns, whatever it had
    // before. The function returns the same object it was given: a caller keeping the reference
    // reads back what the search screen wrote into the row.
    ds.close();
    ds.clearFields();
    for (const QString &campo : campos)
        ds.addField(ClientField::data(campo, FieldType::Integer));
    ds.createDataSet();
    ds.append();
    // Values pair with columns by position; a column without a value gets an invalid variant from
    // value(i). The columns are created as integers, so only ids fit here.
    for (int i = 0; i < campos.size(); ++i)
        ds.setValue(campos[i], valores.value(i));
    ds.post();
    return ds;
}

// Gives the shared fixture a suite name of its own, so these tests are listed and instantiated
// apart from other users of that fixture.
class PesquisaImovelTest : public PesquisaImovelTeste {};

TEST_P(PesquisaImovelTest, EveryCriterionFindsItsPropertiesOnBothDatabases)
{
    inserir("empreendimentos", {{"id", 1}, {"nome", "Solar"}});
    inserir("corretors", {{"id", 30}, {"nomerazao", "Ana Corretora"}, {"inativo", "Não"}});
    inserir("veiculocomunicacaos", {{"id", 1}, {"nome", "Jornal da Cidade"}, {"inativo", "Não"}});
    // Property 1 carries a value for nearly every criterion below. The others mostly exist to be
    // left out, by status, by the inactive mark or by lying abroad, so a criterion that ignores
    // the options shows up as extra ids.
    imovel(1, {{"codigoanuncio", "AN-1"},
               {"descricao", "Vista para o mar"},
               {"exclusividade", "Sim"},
               {"datafinalcontrato", QDate(2016, 12, 31)},
               {"datagravacao", QDateTime(QDate(2020, 1, 5), QTime(10, 0))},
               {"datacaptacao", QDateTime(QDate(2024, 3, 10), QTime(9, 0))},
               {"cep", "80000-000"},
               {"empreendimento_id", 1}});
    imovel(2, {{"tipoendereco", "Avenida"}, {"endereco", "Brasil"}, {"numero", "200"}, {"bairro", "Batel"}, {"status", "Reservado"}});
    imovel(3, {{"status", "Reservado"}, {"inativo", "Sim"}, {"bairro", "Batel"}});
    imovel(4, {{"inativo", "Sim"}});
    imovel(5, {{"status", "Alugado"}});
    imovel(6, {{"endereco", "Augusta"}, {"cidade", "Lisboa"}, {"uf", "Lisboa"}, {"pais", "Portugal"}, {"bairro", "Baixa"}});
    // Ana is tied to property 1 in one role only, "Captador". The same name searched as referrer
    // or sign placer must find nothing, which shows that the role is part of the criterion and not
    // just the name.
    inserir("imovel_comissaos", {{"id", 1}, {"imovel_id", 1}, {"corretor_id", 30}, {"colaboradortipo", "Captador"}});
    inserir("imovel_anuncios", {{"id", 1}, {"imovel_id", 1}, {"veiculocomunicacao_id", 1}});
    entrar(QStringLiteral("MARIA"));
    Ui::TfrmPesquisaImovel &ui = formulario().ui();

    // One row is one search. The mode is handed to procurar as it stands, and the expected ids are
    // in ascending order because the result goes through ordenados before it is compared.
    const struct {
        const char *nome;
        int item;
        QString texto;
        int modo;
        QList<qint32> esperado;
    } casos[] = {
        {"code", Codigo, "1", -1, {1}},
        {"ad code", CodigoAnuncio, "AN", -1, {1}},
        {"neighbourhoods joined by ;", Bairro, "Centro;Batel", -1, {1, 2}},
        {"development", Empreendimento, "solar", -1, {1}},
        {"city, any case", Cidade, "curitiba", -1, {1, 2}},
        {"state", Estado, "pr", -1, {1, 2}},
        {"every property abroad", Pais, PesquisaImovelSql::Exterior, -1, {6}},
        {"a country", Pais, "portugal", -1, {6}},
        {"postal code", Cep, "80000", -1, {1}},
        {"description", Descricao, "mar", 2, {1}},
        {"lister", Captador, "ana", -1, {1}},
        {"referrer", Indicador, "ana", -1, {}},
        {"sign placer", ColocadorPlaca, "ana", -1, {}},
        {"exclusive", Exclusividade, "Sim", -1, {1}},
        {"end of the listing contract", TerminoContrato, "31/12/2016", -1, {1}},
        {"unchanged since", UltimaAlteracao, "05/01/2020", -1, {1}},
        {"media channel", VeiculoComunicacao, "jornal", 2, {1}},
        {"a quote stays text", Endereco, "' OR '1'='1", 2, {}},
        {"a backslash stays text", Endereco, "\\' OR 1=1 -- ", 2, {}},
    };
    // The searches run one after another on the same form, so a criterion must not leave anything
    // behind that narrows the next one. The last two texts match no street; read as part of the
    // statement instead, they would make its condition true for other properties. The one with a
    // backslash is there because MySQL by default takes a backslash as an escape inside a string.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        procurar(caso.item, caso.texto, caso.modo);
        EXPECT_EQ(ordenados(pesquisar()), caso.esperado);
        // The count on the screen must agree with the rows found, also when it is 0.
        EXPECT_EQ(ui.lblRegistros->text(), QString::number(caso.esperado.size()));
    }
    // Checked once after the loop: a question or error raised by one of the searches above would
    // be listed here with its text.
    EXPECT_TRUE(prompts->requests().isEmpty()) << textos(*prompts).join('\n').toStdString();

    // The street with its number; the period of listing.
    procurar(Endereco, "das Flores");
    // The number narrows the street: property 1 keeps the default address, Rua das Flores, 10,
    // while 2 and 6 stand in other streets.
    ui.txtNumero->setText(QStringLiteral("10"));
    EXPECT_EQ(pesquisar(), QList<qint32>{1}) << "3, reserved but inactive, is left out; 4 inactive, 5 rented";
    // Property 1 was listed on 10 March 2024 at 09:00, inside the month set here. This criterion
    // takes its values from the two date fields, not from the search text.
    procurar(DataCaptacao);
    ui.dtpPeriodoDe->setDate(QDate(2024, 3, 1));
    ui.dtpPeriodoAte->setDate(QDate(2024, 3, 31));
    EXPECT_EQ(pesquisar(), QList<qint32>{1});
    // With the inactive ones shown, the reserved inactive one and the available inactive one come.
    procurar(Cidade, "curitiba");
    // The option adds the inactive properties to the others instead of replacing them: 1 and 2
    // still come, 3 and 4 join them. 5 stays out, since its status is rented and not available or
    // reserved.
    formulario().OpcaoDefinir(Inativo, true);
    EXPECT_EQ(ordenados(pesquisar()), (QList<qint32>{1, 2, 3, 4}));
}

TEST_P(PesquisaImovelTest, AvailabilityLeavesOutWhatIsTakenInThePeriod)
{
    // Today is pinned so that the period proposed by the screen is known, 1 to 31 May 2024. With
    // the real date the checks on the two date fields would hold only in that month.
    FixedClock hoje(QDate(2024, 5, 15));
    // The sale values rise with the id, from 1000 to 1400, so an order by price is also the order
    // by id. The availability result is compared in the order it comes.
    for (int id = 10; id <= 14; ++id)
        imovel(id, {{"temporada", "Sim"}, {"cidade", "Gramado"}, {"valorvenda", 100 * id}});
    const auto reserva = [&](int id, int imovelId, QDate de, QDate ate) {
        inserir("reservas", {{"id", id}, {"imovel_id", imovelId}, {"interesse", "Temporada"}, {"temporadade", de}, {"temporadaate", ate}});
    };
    // The contract's date, first due date and start all take the same day; for availability the
    // test varies only the start and the final date.
    const auto locacao = [&](int id, int imovelId, QDate de, QDate ate) {
        inserir("locacaos", {{"id", id},        {"imovel_id", imovelId}, {"indicereajuste_id", 1}, {"datacontrato", de},
                             {"valorlocacao", 1000}, {"vencto1aluguel", de}, {"vigencia", 12},        {"tipogarantia", "Fiador"},
                             {"datavigorar", de}, {"datacontratofinal", ate}});
    };
    reserva(1, 10, QDate(2024, 5, 20), QDate(2024, 5, 22)); // after the week
    reserva(2, 11, QDate(2024, 5, 8), QDate(2024, 5, 10));  // three days inside it
    locacao(1, 12, QDate(2024, 1, 1), QDate(2024, 12, 31)); // two contracts over the week
    locacao(2, 12, QDate(2024, 5, 1), QDate(2025, 4, 30));
    locacao(3, 14, QDate(2023, 5, 7), QDate(2024, 5, 6));   // ends on its first day
    inserir("imovel_indisponibilidades", {{"id", 1}, {"imovel_id", 13}, {"datainicio", QDate(2024, 4, 1)}, {"datafim", QDate(2024, 5, 5)}});
    entrar(QStringLiteral("MARIA"));
    TfrmPesquisaImovel &f = formulario();
    // Choosing this criterion changes other parts of the screen: it ticks the holiday lets,
    // expands the window and proposes the current month. That is why all five properties were
    // created as holiday lets.
    procurar(Disponibilidade);
    EXPECT_TRUE(f.Opcao(Temporada));
    EXPECT_TRUE(f.Expandido()) << "the period's calendars need the room";
    EXPECT_EQ(f.ui().dtpPeriodoDe->date(), QDate(2024, 5, 1));
    EXPECT_EQ(f.ui().dtpPeriodoAte->date(), QDate(2024, 5, 31));
    // Narrowed to the week of 6 to 12 May. Property 10 is taken only from the 20th and 13 was free
    // again after the 5th, so both come. 11 is reserved on the 8th to the 10th, 12 is rented
    // throughout, and the contract of 14 ends on the 6th: the last day of a contract still counts
    // as taken.
    f.ui().dtpPeriodoDe->setDate(QDate(2024, 5, 6));
    f.ui().dtpPeriodoAte->setDate(QDate(2024, 5, 12));
    EXPECT_EQ(pesquisar(), (QList<qint32>{10, 13}));
    EXPECT_TRUE(prompts->requests().isEmpty()) << textos(*prompts).join('\n').toStdString();

    // The calendars of the first row stand beside the grid, as many as its height holds.
    ASSERT_FALSE(f.Calendarios().isEmpty());
    EXPECT_EQ(f.CalendarioPrincipal, f.Calendarios().first());
    EXPECT_EQ(f.Calendarios().first()->monthShown(), 5);
    // A taken day is recognised by its background brush. The 21st lies within the reservation of
    // property 10, the first row. The 9th is taken for property 11 only, so a mark there would
    // mean that the calendar mixes properties.
    EXPECT_TRUE(f.Calendarios().first()->dateTextFormat(QDate(2024, 5, 21)).background().style() != Qt::NoBrush)
        << "property 10's reservation";
    EXPECT_EQ(f.Calendarios().first()->dateTextFormat(QDate(2024, 5, 9)).background().style(), Qt::NoBrush);
    QTest::mouseClick(f.ui().btnCalendarioAvancar, Qt::LeftButton);
    // One click moves on by as many months as there are calendars, so no month is shown twice or
    // skipped. With three calendars the first goes from May to August; with eight, addMonths
    // carries it over the year's end to January.
    EXPECT_EQ(f.Calendarios().first()->monthShown(), QDate(2024, 5, 1).addMonths(int(f.Calendarios().size())).month());
    // Leaving "Disponibilidade" unticks the holiday lets; collapsing frees the calendars.
    procurar(Cidade, "Gramado");
    EXPECT_FALSE(f.Opcao(Temporada));
    f.btnExpandirRecolherClick();
    EXPECT_TRUE(f.Calendarios().isEmpty());
    EXPECT_FALSE(f.ui().btnCalendarioVoltar->isVisible());
}

// Two ranges are filled with a minimum, but only one message may come: the check ends at the first
// fault, and the sale value is looked at before the built area.
TEST_P(PesquisaImovelTest, TheFirstRangeOutOfOrderStopsTheSearchWithItsMessage)
{
    imovel(1);
    entrar(QStringLiteral("MARIA"));
    Ui::TfrmPesquisaImovel &ui = formulario().ui();
    procurar(Cidade, "Curitiba");
    ui.txtVendaMin->setText(QStringLiteral("100.000,00"));
    ui.txtVendaMax->setText(QStringLiteral("0,00"));
    ui.txtConstruidaMin->setText(QStringLiteral("10"));
    EXPECT_TRUE(pesquisar().isEmpty());
    EXPECT_EQ(textos(*prompts), QStringList{"O valor mínimo de Venda é maior que o valor máximo"});
    // The result's data set is still closed, so the search stopped before opening anything and not
    // after fetching rows.
    EXPECT_FALSE(modulos->DMO().dataSet("cdsPesquisaImovel").isActive());
}

TEST_P(PesquisaImovelTest, TotalsCoverTheWholeResultInPackets)
{
    // Amounts are kept in cents and divided by 100 when stored, so 300050 becomes 3000.50. Zeros
    // are mixed in because a property without a value per square metre must not lower the average.
    const struct {
        qint64 vendaCentavos, locacaoCentavos;
    } valores[] = {{100000, 1000}, {200000, 0}, {0, 0}, {300050, 0}, {0, 2001}};
    int id = 20;
    for (const auto &v : valores)
        imovel(id++, {{"valorvendam2", double(v.vendaCentavos) / 100}, {"valorlocacaom2", double(v.locacaoCentavos) / 100}});
    entrar(QStringLiteral("MARIA"));
    Ui::TfrmPesquisaImovel &ui = formulario().ui();
    // With packets of two rows the five properties do not arrive at once. An average over the
    // first two rows by id would give 1.500,00 for sale, so the expected 2.000,17 needs the whole
    // result.
    modulos->DMO().dataSet("cdsPesquisaImovel").setPacketRecords(2);
    procurar(Cidade, "Curitiba");
    EXPECT_EQ(pesquisar().size(), 5);
    EXPECT_EQ(ui.lblRegistros->text(), "5");
    // 1000.00 + 2000.00 + 3000.50 is 6000.50; over three rows that is 2000.1666, shown as
    // 2.000,17. Over all five rows it would be 1.200,10.
    EXPECT_EQ(ui.lblMediaM2Venda->text(), "2.000,17") << "6.000,50 over the three rows above 0";
    // 10.00 + 20.01 is 30.01, and half of it is 15.005: exactly half a cent, which has to round
    // up. Binary floating point can hold 15.005 slightly too low and end at 15,00, so take care
    // when changing how the average is computed.
    EXPECT_EQ(ui.lblMediaM2Locacao->text(), "15,01") << "30,01 over two rows";
    // A city without properties leaves nothing to divide by. The averages must go back to 0,00 and
    // not keep the figures of the search before.
    procurar(Cidade, "Nenhuma");
    EXPECT_TRUE(pesquisar().isEmpty());
    EXPECT_EQ(ui.lblMediaM2Venda->text(), "0,00");
    EXPECT_EQ(ui.lblMediaM2Locacao->text(), "0,00");
    // The packet size belongs to the data set and not to one search, so it is put back once the
    // test is done with it.
    modulos->DMO().dataSet("cdsPesquisaImovel").setPacketRecords(-1);
}

TEST_P(PesquisaImovelTest, EachDestinationTakesThePickItsWay)
{
    // Each property stands for one case of the picks: 40 is an available holiday let, 41 inactive,
    // 42 reserved, 43 rented and 44 available but no holiday let. 45 to 47 occupy featured slots
    // from another city, so the searches by Curitiba do not list them while their slots still
    // count.
    imovel(40, {{"temporada", "Sim"}, {"valorvenda", 100}});
    imovel(41, {{"inativo", "Sim"}, {"valorvenda", 200}});
    imovel(42, {{"status", "Reservado"}, {"valorvenda", 300}});
    imovel(43, {{"status", "Alugado"}, {"valorvenda", 400}});
    imovel(44, {{"valorvenda", 500}});
    for (const auto &[id, posicao] : {std::pair{45, 1}, std::pair{46, 2}, std::pair{47, 4}})
        imovel(id, {{"cidade", "Outra"}, {"destaque", posicao}});
    entrar(QStringLiteral("MARIA"));
    Receptores receptores;
    for (const char *op : {"TfrmLocacaoImovel.AbreImovel", "TfrmVendaImovel.AbreImovel", "TfrmImovelIndisponibilidade.ImovelMostrar",
                           "TfrmContaPagar.ImovelMostrar", "TfrmImovel.pagePreviewSiteShow"})
        receptores.oferecer(QString::fromLatin1(op));
    TfrmPesquisaImovel &f = formulario();
    // With both status options off and the inactive ones on, the search lists every status.
    // Otherwise the rented 43 and the inactive 41 would not be in the grid, and their refusals
    // could not be tried.
    f.OpcaoDefinir(Inativo, true);
    f.OpcaoDefinir(Disponivel, false);
    f.OpcaoDefinir(Reservado, false);
    // Runs one whole pick: names the destination, shows the search if the last pick closed it,
    // searches, picks the property, and returns the last message and whether the window is still
    // open. An accepted pick gives no message and a closed window; a refusal gives its message and
    // leaves the window open for another choice.
    const auto escolha = [&](const char *destino, qint32 id) {
        Globais().PesquisaImovelDestino = QString::fromLatin1(destino);
        if (!f.isVisible())
            f.show();
        // The criterion is chosen before the options are set, because choosing one may change the
        // options, as "Disponibilidade" does with the holiday lets.
        procurar(Cidade, "Curitiba");
        f.OpcaoDefinir(Inativo, true);
        f.OpcaoDefinir(Disponivel, false);
        f.OpcaoDefinir(Reservado, false);
        // Left ticked, it would take 44 out of the result, and the later picks of that property
        // would have no row to choose.
        f.OpcaoDefinir(Temporada, false); // checked by the unavailability's showing
        pesquisar();
        // Counted after the search and before the pick, so that only messages of the pick itself
        // are returned.
        const qsizetype antes = prompts->requests().size();
        escolher(id);
        const QList<PromptRequest> r = prompts->requests().mid(antes);
        return std::pair{r.isEmpty() ? QString() : r.last().text, f.isVisible()};
    };
    const QString inativo = QStringLiteral("Este imóvel encontra-se inativo. Não é possível realizar esta operação!");
    using R = std::pair<QString, bool>;

    // Visits: inactive, not available, then the row, then the same property again.
    EXPECT_EQ(escolha("ImovelVisita", 41), (R{inativo, true}));
    EXPECT_EQ(escolha("ImovelVisita", 42), (R{"O Imóvel selecionado está Reservado.", true}));
    EXPECT_EQ(escolha("ImovelVisita", 40), (R{{}, false}));
    // Accepted visits gather in this data set. The refusal of a property already in it is checked
    // twice, by the message and by the count staying at 1.
    ClientDataSet &visitas = modulos->DMC().dataSet("cdsImovelVisita");
    EXPECT_EQ(visitas.recordCount(), 1);
    EXPECT_EQ(visitas.value("IMOVEL_ID").toInt(), 40);
    EXPECT_GT(visitas.value("ID").toInt(), 0);
    EXPECT_EQ(escolha("ImovelVisita", 40), (R{"Este imóvel já foi inserido na lista de visitas.", true}));
    EXPECT_EQ(visitas.recordCount(), 1);

    // Rental and sale contracts: a rented property is refused, a saved contract keeps its property.
    const QString ocupado = QStringLiteral("Este imóvel não está Disponível. Não é possível realizar esta operação!");
    EXPECT_EQ(escolha("LocacaoImovel", 43), (R{ocupado, true}));
    // An open row with an id stands for a contract already saved. The pick is then ignored without
    // a message: the window stays and the contract screen is not called. Once the data set is
    // closed below, the same pick goes through.
    aberto(modulos->DMA().dataSet("cdsLocacao"), {"ID"}, {7});
    EXPECT_EQ(escolha("LocacaoImovel", 40), (R{{}, true}));
    EXPECT_TRUE(receptores.chamadas.isEmpty());
    modulos->DMA().dataSet("cdsLocacao").close();
    EXPECT_EQ(escolha("LocacaoImovel", 40), (R{{}, false}));
    EXPECT_EQ(escolha("VendaImovel", 40), (R{{}, false}));
    EXPECT_EQ(receptores.chamadas, (QStringList{"TfrmLocacaoImovel.AbreImovel()", "TfrmVendaImovel.AbreImovel()"}));
    EXPECT_TRUE(modulos->DMA().dataSet("cdsLocacaoImovel").param("IMOVEL_ID").isNull());
    // Emptied after each group, so that the next comparison lists only the calls made since.
    receptores.chamadas.clear();

    // Reservations: a reserved property after the question, another status refused.
    ClientDataSet &reserva = aberto(modulos->DMA().dataSet("cdsReservaImovel"), {"ID", "IMOVEL_ID"}, {1, 0});
    // The answer has to be queued before the pick, because the question is asked and answered
    // while escolha is still running. After No, the row keeps its 0 and the search stays open.
    prompts->enqueue(PromptButton::No);
    EXPECT_EQ(escolha("ReservaImovel", 42), (R{"O imóvel selecionado, já está reservado. Deseja reserva-lo novamente?", true}));
    EXPECT_EQ(reserva.value("IMOVEL_ID").toInt(), 0);
    prompts->enqueue(PromptButton::Yes);
    // Only the window is compared here: the question is asked again, so the returned text is not
    // empty although the pick is accepted.
    EXPECT_EQ(escolha("ReservaImovel", 42).second, false);
    EXPECT_EQ(reserva.value("IMOVEL_ID").toInt(), 42);
    EXPECT_EQ(escolha("ReservaImovel", 43), (R{"O Imóvel selecionado está Alugado.", true}));
    EXPECT_EQ(escolha("ReservaImovel", 41), (R{inativo, true}));

    // Featured slots: the first free one, 3 with 1, 2 and 4 taken; 1 when none is.
    EXPECT_EQ(escolha("ImovelDestaque", 42).first,
              "Não é possível colocar este imóvel em destaque no site!\r\nEste imóvel está com 'Status' de 'Reservado'.\r\n"
              "Por favor, verifique para continuar...");
    // Slots 1, 2 and 4 are held by properties 45, 46 and 47, so the first gap is 3, not the 5 that
    // would follow the highest. The value is read back from the database, which shows that the
    // pick stored it.
    EXPECT_EQ(escolha("ImovelDestaque", 40), (R{{}, false}));
    Reader destaque = banco().query("SELECT destaque FROM imovels WHERE id = 40");
    ASSERT_TRUE(destaque.next());
    EXPECT_EQ(destaque.value(0).toInt(), 3);
    banco().execute("UPDATE imovels SET destaque = 0");
    // The slots were changed behind the data set's back. It is closed so that the next pick has to
    // read them again instead of using the positions it loaded before.
    modulos->DMC().dataSet("cdsImovelDestaques").close();
    EXPECT_EQ(escolha("ImovelDestaque", 44), (R{{}, false}));
    EXPECT_EQ(receptores.chamadas, (QStringList{"TfrmImovel.pagePreviewSiteShow()", "TfrmImovel.pagePreviewSiteShow()"}));
    receptores.chamadas.clear();

    // Unavailability periods: holiday lets only.
    ClientDataSet &periodo = aberto(modulos->DMC().dataSet("cdsImovelIndisponibilidade"), {"ID", "IMOVEL_ID"}, {1, 0});
    EXPECT_EQ(escolha("ImovelIndisponivel", 44),
              (R{"Este imóvel não está habilitado para temporada. Não é possível realizar esta operação!", true}));
    EXPECT_EQ(escolha("ImovelIndisponivel", 40), (R{{}, false}));
    EXPECT_EQ(periodo.value("IMOVEL_ID").toInt(), 40);

    // A payable: the property in the document, its address and code on the payable's screen.
    ClientDataSet &conta = aberto(modulos->DMF().dataSet("cdsCtaPagar"), {"ID", "IMOVEL_ID"}, {1, 0});
    EXPECT_EQ(escolha("ContasPagar", 44), (R{{}, false}));
    EXPECT_EQ(conta.value("IMOVEL_ID").toInt(), 44);
    // The change is already posted: the payable is not left in edit mode after the search closes.
    EXPECT_EQ(conta.state(), ClientDataSet::State::Browse);
    // The list was last emptied before the unavailability periods, so its call comes first. The
    // payable's screen gets two arguments, the address and the code; the first comma in the entry
    // belongs to the address.
    EXPECT_EQ(receptores.chamadas, (QStringList{"TfrmImovelIndisponibilidade.ImovelMostrar(40)",
                                                "TfrmContaPagar.ImovelMostrar(Rua das Flores, 10 ,44)"}));

    // A program without the property form is faulty: the id is kept for it and the fault told.
    EXPECT_EQ(escolha("Imovel", 44),
              (R{"Falha interna do Tavrel: o formulário \"TfrmImovel\" não faz parte deste programa. Informe o suporte.", true}));
    EXPECT_EQ(TfrmImovel::ImovelAtualId, 44);
}

TEST_P(PesquisaImovelTest, ScreenRulesOfTheOptionsTheItemsAndTheDates)
{
    imovel(1, {{"valorvenda", 300}});
    imovel(2, {{"valorvenda", 100}});
    imovel(3, {{"valorvenda", 200}});
    // The setting and the broker's access are in place before the form is first asked for, since
    // they decide how its options start and which of them are locked.
    configuracao("imovelperformance", "Sim");
    Globais().CorretorImovelAcesso = QStringLiteral("Vendas");
    entrar(QStringLiteral("MARIA"));
    TfrmPesquisaImovel &f = formulario();
    EXPECT_TRUE(f.Opcao(FixarResultado)) << "IMOVELPERFORMANCE";
    EXPECT_TRUE(f.Opcao(SomenteVenda) && !f.Opcao(SomenteLocacao)) << "the broker's sale access";
    EXPECT_TRUE(f.Opcao(Disponivel) && f.Opcao(Reservado));
    // Changing the item's check state is what a user's click does. The screen ticks a locked
    // option again and explains why, once for each attempt, so exactly two messages are expected,
    // in this order.
    f.ui().ckbOpcoes->item(SomenteVenda)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(f.Opcao(SomenteVenda));
    f.ui().ckbOpcoes->item(FixarResultado)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(f.Opcao(FixarResultado));
    EXPECT_EQ(textos(*prompts),
              (QStringList{"Não é possível alterar esta opção, pois você somente possui acesso a imóveis de Venda.",
                           "Não é possível desmarcar a opção de 'Fixar resultado'.\rA opção 'Alta performance' no 'Cadastro de "
                           "Imóvel', está selecionada no 'Administrador'."}));
    // The list is one item longer on MySQL, so code that walks over the options must not assume a
    // fixed count.
    EXPECT_EQ(f.ui().ckbOpcoes->count(), tipo() == DatabaseKind::MySQL ? 16 : 15) << "pending approval: the cloud's administrators";

    // Typing a date: the slashes come by themselves, a ninth digit does not go in.
    procurar(TerminoContrato);
    // Ten keys are typed: the letter is dropped, the eight digits fill 31/12/2016, and the final 9
    // finds no room.
    QTest::keyClicks(f.ui().ComboBoxPesquisa->lineEdit(), QStringLiteral("31122016a9"));
    EXPECT_EQ(f.ui().ComboBoxPesquisa->currentText(), "31/12/2016");
    procurar(Exclusividade);
    EXPECT_EQ(f.ui().ComboBoxPesquisa->currentText(), "Sim");
    EXPECT_FALSE(f.ui().txtNumero->isVisible());
    procurar(Endereco);
    EXPECT_TRUE(f.ui().txtNumero->isVisible());
    // findText gives -1 when the text is missing, so any position from 0 up means that the street
    // was loaded into the list.
    EXPECT_GE(f.ui().ComboBoxPesquisa->findText(QStringLiteral("das Flores")), 0) << "the street list";

    // A click on a title sorts by its column, again the other way.
    procurar(Cidade, "Curitiba");
    f.OpcaoDefinir(SomenteVenda, false);
    pesquisar();
    // The prices of 1, 2 and 3 are 300, 100 and 200, so rising order is 2, 3, 1 and the second
    // click turns it into 1, 3, 2. The ids are compared as the grid holds them, without sorting.
    f.DbGridResultadoTitleClick(QStringLiteral("VALORVENDA"));
    EXPECT_EQ(ids(), (QList<qint32>{2, 3, 1}));
    f.DbGridResultadoTitleClick(QStringLiteral("VALORVENDA"));
    EXPECT_EQ(ids(), (QList<qint32>{1, 3, 2}));
    // Clearing: every criterion back, the result closed, "Endereço" chosen.
    f.btnLimparPesquisaClick();
    EXPECT_FALSE(modulos->DMO().dataSet("cdsPesquisaImovel").isActive());
    EXPECT_EQ(f.ui().lbProcurarPor->currentRow(), int(Endereco));
    EXPECT_EQ(f.ui().lblRegistros->text(), "0");
    EXPECT_TRUE(f.Opcao(Disponivel) && f.Opcao(Reservado) && f.Opcao(FixarResultado));
}

TEST_P(PesquisaImovelTest, AFreelanceBrokerSeesOnlyHisOwnListingsAddresses)
{
    configuracao("imovelconsultasomentecaptados", "Sim");
    inserir("empreendimentos", {{"id", 1}, {"nome", "Solar"}});
    inserir("corretors", {{"id", 30}, {"nomerazao", "José"}, {"inativo", "Não"}});
    inserir("corretors", {{"id", 31}, {"nomerazao", "Outro"}, {"inativo", "Não"}});
    // Three cases for broker 30: on 50 he is the referrer, which is enough to make it his own; 51
    // belongs to another broker; 52 has no broker at all. Only 51 must have its address hidden.
    imovel(50, {{"valorvenda", 100}});
    imovel(51, {{"valorvenda", 200}, {"empreendimento_id", 1}, {"cep", "80000-123"}, {"complemento", "Apto 5"}});
    imovel(52, {{"valorvenda", 300}});
    inserir("imovel_comissaos", {{"id", 1}, {"imovel_id", 50}, {"corretor_id", 30}, {"colaboradortipo", "Indicador"}});
    inserir("imovel_comissaos", {{"id", 2}, {"imovel_id", 51}, {"corretor_id", 31}, {"colaboradortipo", "Captador"}});
    // The last argument ties the user to broker 30, and that tie decides which listings count as
    // his own.
    usuario(2, QStringLiteral("JOSE"), false, 30);
    entrar(QStringLiteral("JOSE"));
    procurar(Cidade, "Curitiba");
    // A search by city still lists the property of the other broker. The row stays; what is
    // withheld is the address, postal code, complement and development name.
    EXPECT_EQ(pesquisar(), (QList<qint32>{50, 51, 52}));
    ClientDataSet &r = modulos->DMO().dataSet("cdsPesquisaImovel");
    // Values are read from the current row, so each group of checks must first move to its
    // property; a failed locate stops the test before it reads the wrong one.
    ASSERT_TRUE(r.locate("IMOVEL_ID", {51}));
    EXPECT_EQ(r.value("ENDERECO").toString(), "Não informado");
    EXPECT_EQ(r.value("CEP").toString(), "");
    EXPECT_EQ(r.value("COMPLEMENTO").toString(), "");
    EXPECT_EQ(r.value("NOME").toString(), "");
    ASSERT_TRUE(r.locate("IMOVEL_ID", {50}));
    EXPECT_TRUE(r.value("ENDERECO").toString().startsWith("Rua das Flores, 10")) << "his own";
    ASSERT_TRUE(r.locate("IMOVEL_ID", {52}));
    EXPECT_TRUE(r.value("ENDERECO").toString().startsWith("Rua das Flores, 10")) << "no broker's";
    // A search by what he may not see does not find the hidden property.
    procurar(Endereco, "das");
    EXPECT_EQ(pesquisar(), (QList<qint32>{50, 52})) << textos(*prompts).join('\n').toStdString();
    procurar(Empreendimento, "Solar");
    EXPECT_TRUE(pesquisar().isEmpty());
    // The suggestion lists follow the same rule: streets and developments are withheld altogether,
    // while the neighbourhood may be shown. It comes once for the three properties, and the entry
    // ends with a line break.
    EXPECT_EQ(sm->Imovel().AutoCompletar("imovels.ENDERECO", "imovels", true), "");
    EXPECT_EQ(sm->Imovel().AutoCompletar("nome", "empreendimentos", true), "");
    EXPECT_EQ(sm->Imovel().AutoCompletar("imovels.BAIRRO", "imovels", true), "Centro\r\n");

    // The administrator sees them all.
    entrar(QStringLiteral("MARIA"));
    procurar(Empreendimento, "Solar");
    EXPECT_EQ(pesquisar(), QList<qint32>{51});
    EXPECT_EQ(modulos->DMO().dataSet("cdsPesquisaImovel").value("CEP").toString(), "80000-123");
    EXPECT_FALSE(sm->Imovel().AutoCompletar("imovels.ENDERECO", "imovels", true).isEmpty());
}

TEST_P(PesquisaImovelTest, ThePropertyFormShowsThePropertyPickedForIt)
{
    imovel(60, {{"valorvenda", 100}});
    imovel(61, {{"valorvenda", 200}});
    entrar(QStringLiteral("MARIA"));
    // The property form stands in for itself: it offers its opening while it is open.
    QStringList aberturas;
    // Declared after the list that its handler fills by reference, so it is destroyed before it.
    // The handler notes the id it was asked to open.
    QObject formularioImovel;
    FormulariosAbertos::Registrar(&formularioImovel, QStringLiteral("TfrmImovel.AbrirImovel"), [&](const QVariantList &a) {
        aberturas << a.value(0).toString();
        return QVariant();
    });
    Formularios::Registrar(QStringLiteral("TfrmImovel"), [] { return new QWidget; });
    QWidget aberto;
    // The opener returns a local widget instead of opening a form. It is reset at the end of the
    // test, because both the lambda and the widget's address end with this function.
    Formularios::AbridorDefinir([&](const QString &) { return &aberto; });
    ClientDataSet &imovelDados = modulos->DMC().dataSet("cdsImovel");
    imovelDados.open();
    // The property form's data set must stand on 60 before the search form is asked for, since the
    // current id is expected to come from that row.
    ASSERT_TRUE(imovelDados.locate("ID", {60}));
    TfrmPesquisaImovel &f = formulario();
    EXPECT_EQ(TfrmImovel::ImovelAtualId, 60) << "the property the form shows";

    // A property with changes not saved is left as it is when nothing is picked for the form.
    imovelDados.edit();
    imovelDados.setValue("BAIRRO", QStringLiteral("Água Verde"));
    Globais().PesquisaImovelDestino = QStringLiteral("Imovel");
    QTest::mouseClick(f.ui().btnSair, Qt::LeftButton);
    EXPECT_TRUE(aberturas.isEmpty());
    EXPECT_EQ(imovelDados.value("BAIRRO").toString(), "Água Verde");
    imovelDados.cancel();

    // A pick: the form shows it.
    Globais().PesquisaImovelDestino = QStringLiteral("Imovel");
    f.show();
    procurar(Cidade, "Curitiba");
    pesquisar();
    escolher(61);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(TfrmImovel::ImovelAtualId, 61);
    EXPECT_EQ(aberturas, QStringList{"61"});
    // The destination serves one pick only. If it stayed set, a later search opened for something
    // else would still deliver to the property form.
    EXPECT_TRUE(Globais().PesquisaImovelDestino.isEmpty());

    // The form's own search button: the search by the operation it offers, shown modally for the form.
    f.hide();
    // The registered maker hands out the form the test already holds, so the modal run below acts
    // on the same window that procurar and escolher use.
    Formularios::RegistrarDialogo(QStringLiteral("TfrmPesquisaImovel"), [&f] { return &f; });
    QString destinoDurante;
    bool modal = false;
    // AbrirExecutar does not return until the search closes, so the steps inside it are queued
    // first and run in its event loop. The destination and the modal state are copied there
    // because both are gone once the window closes.
    QTimer::singleShot(0, [&] {
        destinoDurante = Globais().PesquisaImovelDestino;
        modal = f.isVisible() && f.isModal();
        procurar(Cidade, "Curitiba");
        pesquisar();
        escolher(60);
        // If the pick fails to close the window, this does, so the test fails on its expectations
        // instead of waiting for ever in the modal loop.
        if (f.isVisible())
            f.reject();
    });
    Formularios::AbrirExecutar(QStringLiteral("TfrmPesquisaImovel"), QStringLiteral("TfrmPesquisaImovel.Pesquisar"),
                               {QStringLiteral("Imovel")});
    EXPECT_EQ(destinoDurante, "Imovel");
    EXPECT_TRUE(modal);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(TfrmImovel::ImovelAtualId, 60);
    EXPECT_EQ(aberturas, (QStringList{"61", "60"}));
    EXPECT_TRUE(Globais().PesquisaImovelDestino.isEmpty());
    // The forms and the opener are registered for the whole program. They are removed because they
    // refer to objects of this test that end with it.
    Formularios::Remover(QStringLiteral("TfrmPesquisaImovel"));
    Formularios::Remover(QStringLiteral("TfrmImovel"));
    Formularios::AbridorDefinir({});
}

TEST_P(PesquisaImovelTest, TheSearchIsOneForTheRunAndTheWebSitesPropertiesComeByThemselves)
{
    imovel(70, {{"valorvenda", 100}});
    imovel(71, {{"valorvenda", 200}, {"status", "Pendente"}});
    entrar(QStringLiteral("MARIA"));
    // The maker receives functions and not the objects themselves, so the server and the modules
    // are looked up when they are needed. Both functions capture the fixture and must not be
    // called after it is gone.
    FormulariosImovelRegistrar([this]() -> TSM & { return *sm; }, [this]() -> ModulosCliente & { return *modulos; });
    QWidget *primeira = Formularios::Obter(QStringLiteral("TfrmPesquisaImovel"))();
    EXPECT_EQ(Formularios::Obter(QStringLiteral("TfrmPesquisaImovel"))(), primeira);
    // The notifications open it for the properties the web site received: the pending ones.
    Globais().PesquisaImovelOrigem = QStringLiteral("ImovelNotificacoes");
    QList<qint32> achados;
    // Queued before Exibir, which returns only after the window is closed. The ids are taken while
    // it is open, then reject ends the wait.
    QTimer::singleShot(0, [&] {
        achados = ids();
        static_cast<QDialog *>(primeira)->reject();
    });
    Formularios::Exibir(QStringLiteral("TfrmPesquisaImovel"));
    // On MySQL the pending approval option exists and keeps only 71. On the other database it does
    // not, so the pending property comes together with the available 70.
    const QList<qint32> esperado = tipo() == DatabaseKind::MySQL ? QList<qint32>{71} : QList<qint32>{70, 71};
    EXPECT_EQ(achados, esperado)
        << "the pending approval option is the cloud administrators'";
    EXPECT_TRUE(Globais().PesquisaImovelOrigem.isEmpty());
    EXPECT_EQ(Formularios::Obter(QStringLiteral("TfrmPesquisaImovel"))(), primeira) << "kept after its use";
    // The window outlives its use, so the test deletes it itself, while the modules it works on
    // still exist.
    delete primeira;
    Formularios::Remover(QStringLiteral("TfrmPesquisaImovel"));
}

// A lead's profile handed by the lead form: the types, values, rooms and areas and its
// neighbourhoods become the search's inputs, and the search finds what the profile asks for.
TEST_P(PesquisaImovelTest, ALeadsProfileFillsTheSearchAndFindsWhatItAsks)
{
    // Only 1 and 5 meet the whole profile. 2 differs in type, 3 lies in another neighbourhood, and
    // 4 costs 500000 where the profile allows 450000 at most.
    imovel(1, {{"bairro", "Batel"}, {"valorvenda", 400000}});
    imovel(2, {{"bairro", "Batel"}, {"valorvenda", 400000}, {"tipo", "Apartamento"}});
    imovel(3, {{"valorvenda", 400000}}); // Centro
    imovel(4, {{"bairro", "Água Verde"}, {"valorvenda", 500000}});
    imovel(5, {{"bairro", "Água Verde"}, {"valorvenda", 350000}});
    entrar(QStringLiteral("MARIA"));
    FormulariosImovelRegistrar([this]() -> TSM & { return *sm; }, [this]() -> ModulosCliente & { return *modulos; });
    auto *pesquisa = static_cast<TfrmPesquisaImovel *>(Formularios::Obter(QStringLiteral("TfrmPesquisaImovel"))());
    // The types are matched by position, and only the second is wanted. A 0 in the values, rooms
    // and areas means no limit: taken literally, a maximum of 0 would leave out properties that
    // have such a value.
    const QVariantMap perfil{{"Tipos", QVariantList{false, true, false, false, false, false}},
                             {"SomenteVendaLocacaoDesmarcar", true},
                             {"VendaMinimo", 300000.0},
                             {"VendaMaximo", 450000.0},
                             {"LocacaoMinimo", 0.0},
                             {"LocacaoMaximo", 0.0},
                             {"Dormitorios", "0"},
                             {"Suites", "0"},
                             {"Banheiros", "0"},
                             {"Vagas", "0"},
                             {"TerrenoMinimo", "0"},
                             {"TerrenoMaximo", "0"},
                             {"ConstruidaMinimo", "0"},
                             {"ConstruidaMaximo", "0"},
                             {"UtilMinimo", "0"},
                             {"UtilMaximo", "0"},
                             {"Bairros", "Batel;Água Verde"}};
    Ui::TfrmPesquisaImovel &ui = pesquisa->ui();
    QList<qint32> achados;
    QWidget *pagina = nullptr;
    QString texto;
    // Runs inside the modal search, once the profile has been put into the inputs. The page and
    // the text are noted before the button is pressed, so they show what the profile filled in and
    // not what the search left.
    QTimer::singleShot(0, [&] {
        pagina = ui.pcOpcoes->currentWidget();
        texto = ui.ComboBoxPesquisa->currentText();
        pesquisa->btnPesquisarClick();
        achados = ids();
        pesquisa->reject();
    });
    Globais().PesquisaImovelOrigem = QStringLiteral("Pre-Cadastro");
    // The profile travels as the single argument of the operation, and the call returns only when
    // the queued steps reject the window.
    Formularios::AbrirExecutar(QStringLiteral("TfrmPesquisaImovel"), QStringLiteral("TfrmPesquisaImovel.PerfilPesquisar"), {perfil});
    EXPECT_EQ(pagina, ui.tsValores);
    EXPECT_EQ(texto, "Batel;Água Verde");
    EXPECT_EQ(ui.lbProcurarPor->currentRow(), int(ProcurarPor::Bairro));
    EXPECT_EQ(ordenados(achados), (QList<qint32>{1, 5})) << prompts->texts().join(" | ").toStdString();
    // The origin is global, so it is emptied here to keep it from steering a search opened by a
    // later test.
    Globais().PesquisaImovelOrigem.clear();
    delete pesquisa;
    Formularios::Remover(QStringLiteral("TfrmPesquisaImovel"));
}

// Runs every test above once for each kind of database; tipo() tells a test which one it is on,
// where the expected result differs.
TAVREL_ON_BOTH_DATABASES(PesquisaImovelTest);

} // namespace
