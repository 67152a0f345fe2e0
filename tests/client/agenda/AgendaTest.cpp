// The agenda on a real server on both databases, over one agency's rows: what each page lists, the
// pages the user's rights leave, the settings it keeps, its print and its double clicks.
#include "tests/client/users/ClienteUsuariosTeste.h"

#include "client/agenda/Agenda.h"
#include "client/agenda/AgendaRegras.h"
#include "client/reports/RelatorioVariaveis.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/LoginPassos.h"
#include "common/ConfiguracaoJson.h"
#include "platform/core/Clock.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/JanelasTeste.h"
#include "tests/support/LinhasFinanceiras.h"
#include "ui_Agenda.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QTabWidget>

namespace {

using Pagina = AgendaRegras::Pagina;
// Every due date in the fixture is written relative to this day, and the fixed clock gives the
// agenda the same day. Dates that have to hold against each other, such as "today + 15", therefore
// do not depend on when the tests run.
const QDate Hoje(2026, 3, 10);

// The report runner as the agenda opens it by name: what it was given.
class RelatorioTeste : public QDialog {
public:
    // Static because the dialog is created by the registered factory and the test never holds it.
    // What the last exec() saw stays readable here, until the next print overwrites it.
    static inline QString tela;
    static inline QStringList filtro;
    // The properties are read here and not in a constructor, since the factory takes no arguments
    // and the caller can set them only on the finished dialog. No event loop is started, so the
    // click on the print button comes back at once.
    int exec() override
    {
        tela = property("RelatorioTela").toString();
        filtro = property("FiltroRegistro").toStringList();
        return QDialog::Accepted;
    }
};

// One agency's rows are written before each test, with near misses beside the rows that belong on
// a page: due tomorrow, already paid, tied to a rental event, held back, rescinded. A row that
// wrongly passes a filter then shows up as an extra document or contract number in the expected
// lists.
class AgendaTest : public ClienteUsuariosTeste {
protected:
    void SetUp() override
    {
        aplicacaoJanelas();
        ClienteUsuariosTeste::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be asked for here.
        // Otherwise the inserts below would run without the database they need.
        if (IsSkipped())
            return;
        relogio = std::make_unique<FixedClock>(Hoje);
        inserir(QStringLiteral("inquilinocompradors"), {{"id", 1}, {"nomerazao", "Carlos Inquilino"}, {"codigo", 11}, {"inativo", "Não"}, {"tfj", "F"}});
        inserir(QStringLiteral("inquilinocompradors"), {{"id", 2}, {"nomerazao", "Beatriz Inquilina"}, {"codigo", 12}, {"inativo", "Não"}, {"tfj", "F"}});
        inserir(QStringLiteral("outros"), {{"id", 1}, {"nomerazao", "Fornecedor Luz"}, {"codigo", 3}, {"inativo", "Não"}});
        imovelCriar(1);
        imovelCriar(2, {{"endereco", "XV de Novembro"}, {"numero", "200"}, {"complemento", "Apto 12"}});
        // Of these five only ids 1 and 5 belong on the receivables page: 2 is due tomorrow, 3 is
        // paid and 4 has a rental event. Their amounts, 350 and 120.50, make the total of 470,50
        // that the first test reads from the label.
        receber(1, "R-HOJE", Hoje, "Não", {{"inquilinocomprador_id", 1}}, 350);
        receber(2, "R-AMANHA", Hoje.addDays(1), "Não", {{"inquilinocomprador_id", 1}});
        receber(3, "R-QUITADA", Hoje.addDays(-9), "Sim", {{"inquilinocomprador_id", 1}});
        receber(4, "R-EVENTO", Hoje.addDays(-5), "Não", {{"inquilinocomprador_id", 2}, {"locacao_evento_id", 5}});
        receber(5, "R-ATRASADA", Hoje.addDays(-28), "Não", {{"outro_id", 1}}, 120.5);
        // Contract 501 is adjusted on the last day of the 15-day window and ends in a year, so
        // only the adjustment page has it. Contract 502 is the reverse: adjusted on day 16, one
        // day too late, but ending in 3 days. Contract 503 has both dates today and is kept out by
        // its status alone.
        locacao(1, 501, Hoje.addDays(15), Hoje.addYears(1), {1, 2});
        locacao(2, 502, Hoje.addDays(16), Hoje.addDays(3), {2});
        locacao(3, 503, Hoje, Hoje, {1}, QStringLiteral("Rescindido"));
        // The release flag matters only for a payable with a rental: 11 has none and is listed
        // although its flag is "Não", 12 has one and is held back, 13 has one and is released. 14
        // is due tomorrow and stays out by its date.
        pagar(11, "P-SEM-LOCACAO", QVariant(), "Não", Hoje);
        pagar(12, "P-RETIDA", 1, "Não", Hoje);
        pagar(13, "P-LIBERADA", 1, "Sim", Hoje.addDays(-2));
        pagar(14, "P-AMANHA", QVariant(), "Não", Hoje.addDays(1));
        inserir(QStringLiteral("vendas"), {{"id", 1}, {"imovel_id", 2}, {"indicereajuste_id", 1}, {"contratonumero", 601},
                                           {"valorvenda", 350000}, {"datacontrato", QDate(2025, 3, 10)}, {"status", "Ativo"},
                                           {"reajusteproximo", Hoje}, {"datacontratofinal", QDate(2035, 3, 10)},
                                           {"descricaoimovel", "Apartamento"}});
        inserir(QStringLiteral("venda_compradors"), {{"id", 1}, {"inquilinocomprador_id", 1}, {"venda_id", 1}});
    }
    void TearDown() override
    {
        // The registry of forms outlives the fixture, so what a test registered has to go before
        // the next one starts. Each name is removed whether or not the test that just ran had
        // registered it.
        Formularios::Remover(QStringLiteral("TfrmRelatorio"));
        Formularios::Remover(QStringLiteral("TfrmContaReceber"));
        Formularios::Remover(QStringLiteral("TfrmAdministracaoLocacao"));
        // The opener set by the double-click test refers to local variables of that test by
        // reference. They are gone by now, so the opener must not stay behind.
        Formularios::AbridorDefinir({});
        relogio.reset();
        ClienteUsuariosTeste::TearDown();
    }
    // Writes one document with a single instalment, both under the same id, so ids must differ
    // between calls. The map "pessoa" carries the column that says who pays (inquilinocomprador_id
    // or outro_id) and any further document column, such as locacao_evento_id. It is taken by
    // value, so adding the document number leaves the caller's map alone.
    void receber(qint32 id, const char *documento, const QDate &vencimento, const char *ok, QVariantMap pessoa, double valor = 100)
    {
        pessoa.insert(QStringLiteral("documento"), QString::fromLatin1(documento));
        documentoCriar(banco(), QStringLiteral("contarecebers"), id, pessoa);
        parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), id, id,
                     {{"vencimento", vencimento}, {"ok", QString::fromUtf8(ok)}, {"valorparcela", valor}});
    }
    // A null QVariant for "locacao" stores a payable that belongs to no rental. The payee is outro
    // 1 in each case, so the tests tell the rows apart by document number.
    void pagar(qint32 id, const char *documento, const QVariant &locacao, const char *liberado, const QDate &vencimento)
    {
        documentoCriar(banco(), QStringLiteral("contapagars"), id,
                       {{"documento", QString::fromLatin1(documento)}, {"outro_id", 1}, {"locacao_id", locacao}});
        parcelaCriar(banco(), QStringLiteral("contapagar_parcelas"), id, id,
                     {{"vencimento", vencimento}, {"valorparcela", 80}, {"repasseliberado", QString::fromUtf8(liberado)}});
    }
    void locacao(qint32 id, qint32 contrato, const QDate &reajuste, const QDate &fim, const QList<qint32> &inquilinos,
                 const QString &status = QStringLiteral("Ativo"))
    {
        inserir(QStringLiteral("locacaos"), {{"id", id}, {"imovel_id", id == 2 ? 2 : 1}, {"indicereajuste_id", 1}, {"contratonumero", contrato},
                                             {"datacontrato", QDate(2025, 1, 10)}, {"valorlocacao", 1500}, {"vencto1aluguel", QDate(2025, 2, 10)},
                                             {"vigencia", 30}, {"tipogarantia", "Fiador"}, {"aluguelgarantido", "Não"}, {"status", status},
                                             {"reajusteproximo", reajuste}, {"datacontratofinal", fim}});
        // The link's id is built from both keys: rental 1 with tenants 1 and 2 gives 11 and 12,
        // rental 2 with tenant 2 gives 22. The ids stay distinct as long as tenant ids are below
        // 10.
        for (const qint32 inquilino : inquilinos)
            inserir(QStringLiteral("locacao_inquilinos"), {{"id", id * 10 + inquilino}, {"inquilinocomprador_id", inquilino}, {"locacao_id", id}});
    }
    // Uses the session and modules as they are at the call, so a test that changes rights or
    // settings calls conectar() first. The caller owns the form through the unique_ptr; were it
    // also deleted on closing, it would be freed twice.
    std::unique_ptr<TfrmAgenda> agenda()
    {
        auto a = std::make_unique<TfrmAgenda>(*sm, *modulos);
        a->setAttribute(Qt::WA_DeleteOnClose, false); // the test looks at it after it closed
        a->show();
        return a;
    }
    // Gives the field's values in the list's own order, so comparing with a QStringList checks the
    // sorting as well as the selection. It reads what the page has loaded and does not load
    // anything itself: the page must have been shown before.
    QStringList coluna(Pagina pagina, TfrmAgenda &a, const QString &campo)
    {
        QStringList valores;
        ClientDataSet &lista = a.lista(pagina);
        const int f = lista.fieldIndex(campo);
        for (int linha = 0; linha < lista.recordCount(); ++linha)
            valores.append(lista.valueAt(linha, f).toString());
        return valores;
    }
    // MARIA's rights on the screens named (CONSULTA); the others she keeps. A new session reads them.
    void consultas(const QList<QPair<QString, QString>> &telas)
    {
        // The administrator flag is taken away first so that the rights set per screen are what
        // decides. Screens that are not named keep the rights they already had.
        banco().execute(QStringLiteral("UPDATE usuarios SET administrador = 'Não' WHERE id = 1"));
        for (const auto &[tela, consulta] : telas)
            banco().execute(QStringLiteral("UPDATE usuario_permissaos SET consulta = :c WHERE usuario_id = 1 AND usuario_tela_id = "
                                           "(SELECT id FROM usuario_telas WHERE nome = :t)"),
                            {{QStringLiteral("c"), consulta}, {QStringLiteral("t"), tela}});
        conectar();
    }
    // Reads the settings from the database and not from the open form, so a test sees only what
    // has really been saved.
    QString configuracao(const QString &chave)
    {
        return JsonValorObter(valor(QStringLiteral("SELECT configuracoes FROM usuarios WHERE id = 1")).toString(), chave,
                              AgendaRegras::Caminho());
    }

    std::unique_ptr<FixedClock> relogio;
};

TEST_P(AgendaTest, EachPageListsWhatFallsDue)
{
    auto a = agenda();
    ASSERT_EQ(a->paginas().size(), 5);
    // With all five pages present, tab index and page order agree: 0 receivables, 1 payables, 2
    // rental adjustments, 3 sale adjustments, 4 contracts ending. Changing the index is what makes
    // the agenda load the page.
    QTabWidget &paginas = *a->ui().PageControl;
    EXPECT_EQ(coluna(Pagina::ContaReceber, *a, QStringLiteral("DOCUMENTO")), (QStringList{"R-ATRASADA", "R-HOJE"}))
        << "due today and before, open, of no rental event, by due date";
    EXPECT_EQ(coluna(Pagina::ContaReceber, *a, QStringLiteral("NOMERAZAO")), (QStringList{"Fornecedor Luz", "Carlos Inquilino"}));
    EXPECT_EQ(a->ui().lblTotalCtaReceber->text(), QStringLiteral("Total: 470,50"));
    paginas.setCurrentIndex(1);
    EXPECT_EQ(coluna(Pagina::ContaPagar, *a, QStringLiteral("DOCUMENTO")), (QStringList{"P-LIBERADA", "P-SEM-LOCACAO"}))
        << "a payout held back waits for its release";
    paginas.setCurrentIndex(2);
    // Contract 501 comes twice because it has two tenants, and the tenant ids checked next show
    // that the rows are not plain duplicates. Contract 502, due for adjustment on day 16, is
    // missing.
    EXPECT_EQ(coluna(Pagina::ReajusteLocacao, *a, QStringLiteral("CONTRATONUMERO")), (QStringList{"501", "501"}))
        << "today + 15 included, a row per tenant";
    EXPECT_EQ(coluna(Pagina::ReajusteLocacao, *a, QStringLiteral("INQUILINOCOMPRADOR_ID")), (QStringList{"1", "2"}));
    paginas.setCurrentIndex(3);
    EXPECT_EQ(coluna(Pagina::ReajusteVenda, *a, QStringLiteral("CONTRATONUMERO")), QStringList{"601"});
    paginas.setCurrentIndex(4);
    EXPECT_EQ(coluna(Pagina::ContratoLiquidar, *a, QStringLiteral("CONTRATONUMERO")), QStringList{"502"});
    DataGrid &liquidar = a->grade(Pagina::ContratoLiquidar);
    // The address is read through the grid's model, by the column that holds ENDERECO, so the
    // check covers what the user sees and not only the dataset. Rental 2 is on property 2, hence
    // this street.
    EXPECT_EQ(liquidar.model()->data(liquidar.model()->index(0, liquidar.colunaDoCampo(QStringLiteral("ENDERECO")))).toString(),
              QStringLiteral("XV de Novembro"));

    // A page shown again reads its list again.
    receber(6, "R-NOVA", Hoje, "Não", {{"inquilinocomprador_id", 2}});
    paginas.setCurrentIndex(0);
    EXPECT_EQ(coluna(Pagina::ContaReceber, *a, QStringLiteral("DOCUMENTO")), (QStringList{"R-ATRASADA", "R-HOJE", "R-NOVA"}));
}

TEST_P(AgendaTest, PagesFollowTheRightsToConsultTheirScreens)
{
    // Losing the rental screen takes away two pages, the adjustments and the contracts ending.
    // Losing "Contas a Receber" takes none, because the right to the open receivables is enough
    // for that page.
    consultas({{QStringLiteral("Administração de Locação"), QStringLiteral("Não")},
               {QStringLiteral("Contas a Receber"), QStringLiteral("Não")},
               {QStringLiteral("Contas a Receber em aberto"), QStringLiteral("Sim")}});
    auto a = agenda();
    EXPECT_EQ(a->paginas(), (QList<Pagina>{Pagina::ContaReceber, Pagina::ContaPagar, Pagina::ReajusteVenda}));
    EXPECT_EQ(a->ui().PageControl->count(), 3);
    EXPECT_EQ(coluna(Pagina::ContaReceber, *a, QStringLiteral("DOCUMENTO")), (QStringList{"R-ATRASADA", "R-HOJE"}))
        << "the server opens the list to either receivable screen";
    // With the two rental pages gone, index 2 is the sale adjustment and no longer the rental one.
    // A tab index must therefore be turned into a page through the list of pages left, which
    // paginaAtual() confirms.
    a->ui().PageControl->setCurrentIndex(2);
    EXPECT_EQ(a->paginaAtual(), Pagina::ReajusteVenda);
    EXPECT_EQ(coluna(Pagina::ReajusteVenda, *a, QStringLiteral("CONTRATONUMERO")), QStringList{"601"});

    // The server refuses the rental lists to her, whatever a client asks.
    ClientDataSet &locacoes = modulos->DMO().dataSet(QStringLiteral("cdsLocacaoAgendaReajuste"));
    // The dataset is opened directly, past the form that would hide its page. The window from
    // today to today + 15 would include contract 501, so the refusal cannot be mistaken for an
    // empty list.
    locacoes.close();
    locacoes.setParam(QStringLiteral("DATAINICIAL"), Hoje);
    locacoes.setParam(QStringLiteral("DATAFINAL"), Hoje.addDays(15));
    try {
        locacoes.open();
        ADD_FAILURE() << "a list without the right";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.serverMessage(), QStringLiteral("Você não tem permissão para 'Consulta' de registros de 'Administração de Locação'!"));
    }
}

TEST(AgendaRegrasTest, ThePagesLeftAndThePageKept)
{
    using P = Pagina;
    const struct {
        QMap<QString, QString> consultas;
        QList<Pagina> paginas;
    } casos[] = {
        {{}, {P::ContaReceber, P::ContaPagar, P::ReajusteLocacao, P::ReajusteVenda, P::ContratoLiquidar}},
        {{{"Administração de Locação", "Não"}}, {P::ContaReceber, P::ContaPagar, P::ReajusteVenda}},
        {{{"Contas a Receber", "Não"}}, {P::ContaReceber, P::ContaPagar, P::ReajusteLocacao, P::ReajusteVenda, P::ContratoLiquidar}},
        {{{"Contas a Receber", "Não"}, {"Contas a Receber em aberto", "Não"}, {"Contas a Pagar em aberto", "Não"}},
         {P::ContaPagar, P::ReajusteLocacao, P::ReajusteVenda, P::ContratoLiquidar}},
        {{{"Contas a Pagar", "Não"}, {"Contas a Pagar em aberto", "Não"}, {"Administração de Venda", "Não"}},
         {P::ContaReceber, P::ReajusteLocacao, P::ContratoLiquidar}},
    };
    // A screen missing from the map gives an empty string, which does not count as "Não": the
    // first case, with no entries, keeps all five pages. In the third case "Contas a Receber" is
    // refused and the open receivables are not mentioned, so the receivables page stays. It
    // disappears only in the fourth case, where both are "Não".
    for (const auto &c : casos)
        EXPECT_EQ(AgendaRegras::PaginasVisiveis([&](const QString &tela) { return c.consultas.value(tela); }), c.paginas);

    // The position is a zero-based tab index kept as text, and the second argument is the number
    // of tabs there are now. A value that cannot be used falls back to the first tab: "4" with 3
    // pages gives 0, since the last valid index is 2.
    const auto posicao = [](const char *json, int paginas) { return AgendaRegras::PosicaoLer(QString::fromUtf8(json), paginas); };
    EXPECT_EQ(posicao(R"({"Aplicacao":{"Windows":{"Agenda":{"Exibir":"Sim","Posicao":"3"}}}})", 5), 3);
    EXPECT_EQ(posicao(R"({"Aplicacao":{"Windows":{"Agenda":{"Exibir":"Sim"}}}})", 5), 0) << "missing";
    EXPECT_EQ(posicao(R"({"Aplicacao":{"Windows":{"Agenda":{"Posicao":"dois"}}}})", 5), 0) << "no whole number";
    EXPECT_EQ(posicao(R"({"Aplicacao":{"Windows":{"Agenda":{"Posicao":"4"}}}})", 3), 0) << "beyond the pages left";
    EXPECT_EQ(posicao(R"({"Aplicacao":{"Windows":{"Agenda":{"Posicao":"-1"}}}})", 5), 0);
    EXPECT_EQ(posicao("", 5), 0) << "no settings at all";
    // The period ends 15 days after its start, across the year's end here: 11 days reach 31
    // December and 4 more give 4 January.
    EXPECT_EQ(AgendaRegras::PeriodoContratos(QDate(2026, 12, 20)).final, QDate(2027, 1, 4));
}

TEST_P(AgendaTest, ThePageAndTheChoiceToShowAtStartAreKept)
{
    // The choice is stored twice, in the JSON settings and in the column exibiragenda, and both
    // are set to agree before the session that reads them begins.
    banco().execute(QStringLiteral("UPDATE usuarios SET configuracoes = :c, exibiragenda = 'Sim' WHERE id = 1"),
                    {{QStringLiteral("c"), QStringLiteral(R"({"Aplicacao":{"Windows":{"Agenda":{"Exibir":"Sim","Posicao":"3"}}}})")}});
    conectar();
    auto a = agenda();
    EXPECT_EQ(a->ui().PageControl->currentIndex(), 3);
    EXPECT_EQ(a->paginaAtual(), Pagina::ReajusteVenda);
    EXPECT_EQ(coluna(Pagina::ReajusteVenda, *a, QStringLiteral("CONTRATONUMERO")), QStringList{"601"}) << "the page shown is loaded";
    EXPECT_TRUE(a->ui().ckbAgendaExibir->isChecked());
    EXPECT_TRUE(a->ui().ckbExibirAgendaVenda->isChecked());

    a->ui().PageControl->setCurrentIndex(0);
    // This box and the one on the payables page are each clicked once, and the value saved is
    // "Não". The two clicks do not cancel out, as two clicks on one box would.
    a->ui().ckbAgendaExibir->click();
    a->ui().PageControl->setCurrentIndex(1);
    a->ui().ckbExibirAgendaPagar->click();
    EXPECT_EQ(configuracao(QStringLiteral("Exibir")), QStringLiteral("Sim")) << "written when the agenda closes";
    // Closing is the step that saves. The position written is 1, the tab current at that moment,
    // and not the 3 the agenda started with or the 0 visited in between.
    a->close();
    EXPECT_EQ(configuracao(QStringLiteral("Exibir")), QStringLiteral("Não")) << prompts->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(configuracao(QStringLiteral("Posicao")), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT exibiragenda FROM usuarios WHERE id = 1")).toString(), QStringLiteral("Não"));
}

TEST_P(AgendaTest, PrintHandsTheRunnerThePeopleOfTheList)
{
    Formularios::Registrar(QStringLiteral("TfrmRelatorio"), [] { return new RelatorioTeste; });
    auto a = agenda();
    a->ui().btnImprimir->click();
    EXPECT_EQ(RelatorioTeste::tela, QStringLiteral("Contas a Receber"));
    // An entry holds the field, the id padded to ten digits and the name, in list order. Both ids
    // are 1 because they come from different tables, so the id alone does not say who is meant.
    EXPECT_EQ(RelatorioTeste::filtro, (QStringList{QStringLiteral("Nome | 0000000001 | Fornecedor Luz"),
                                                   QStringLiteral("Nome | 0000000001 | Carlos Inquilino")}));
    QVariantMap variaveis;
    RelatorioVariaveisTelasAplicar(QStringLiteral("Contas a Receber"), variaveis);
    // Names the id column for each filter entry, in the same order and separated by CRLF: the
    // first person is an "outro", the second a tenant or buyer. This is what tells the two ids of
    // 1 apart.
    EXPECT_EQ(variaveis.value(QStringLiteral("NomeCadastroId")).toString(), QStringLiteral("OUTRO_ID\r\nINQUILINOCOMPRADOR_ID"));

    a->ui().PageControl->setCurrentIndex(2);
    a->ui().btnImprimir->click();
    EXPECT_EQ(RelatorioTeste::tela, QStringLiteral("Administração de Locação"));
    // The runner's fields are static and still held two names from the first print, so an empty
    // list shows that this print handed over its own filter.
    EXPECT_TRUE(RelatorioTeste::filtro.isEmpty());
    a->close();
    // Emptied first, or the key put there by the earlier call would still be found and the check
    // below would fail for the wrong reason.
    variaveis.clear();
    a.reset();
    RelatorioVariaveisTelasAplicar(QStringLiteral("Contas a Receber"), variaveis);
    EXPECT_FALSE(variaveis.contains(QStringLiteral("NomeCadastroId"))) << "only while the agenda is open";
}

TEST_P(AgendaTest, DoubleClicksOpenTheRecordOnItsScreen)
{
    auto a = agenda();
    // The signal carries an invalid index, so the record that opens is the current one of the
    // page's list, not one worked out from the clicked cell. A test picks the record by moving the
    // list.
    const auto duploClique = [&](Pagina pagina) { emit a->grade(pagina).doubleClicked(QModelIndex()); };
    const qsizetype antes = prompts->texts().size();
    duploClique(Pagina::ContaReceber);
    // A program without that screen is faulty, and says which screen it lacks.
    EXPECT_EQ(textosDesde(antes), QStringList{QStringLiteral("Falha interna do Tavrel: o formulário \"TfrmContaReceber\" não faz parte deste programa. "
                                                             "Informe o suporte.")});

    // The screens of other areas, reached by name once they exist.
    QVariantList parcelamento;
    int painel = 0;
    Formularios::Registrar(QStringLiteral("TfrmContaReceber"), [&] {
        auto *tela = new QWidget;
        FormulariosAbertos::Registrar(tela, QStringLiteral("TfrmContaReceber.AbrirParcelamento"), [&](const QVariantList &args) {
            parcelamento = args;
            return QVariant();
        });
        return tela;
    });
    Formularios::Registrar(QStringLiteral("TfrmAdministracaoLocacao"), [&] {
        auto *tela = new QWidget;
        FormulariosAbertos::Registrar(tela, QStringLiteral("TfrmAdministracaoLocacao.ExibirDadosPainel"), [&] { ++painel; });
        return tela;
    });
    std::vector<std::unique_ptr<QWidget>> abertas;
    // The agenda gets a plain pointer, while "abertas" keeps the form alive until the test ends.
    // Being declared after the variables the forms' callbacks write to, it is destroyed before
    // them.
    Formularios::AbridorDefinir([&](const QString &classe) {
        abertas.emplace_back(Formularios::Obter(classe)());
        return abertas.back().get();
    });
    a->lista(Pagina::ContaReceber).last(); // R-HOJE, Carlos's
    duploClique(Pagina::ContaReceber);
    // R-HOJE is document 1 with instalment 1 and belongs to tenant 1. Without the move to the last
    // row the current record would be R-ATRASADA, which is document 5 of an "outro", and neither
    // the field name nor the ids would match.
    EXPECT_EQ(parcelamento, (QVariantList{QStringLiteral("INQUILINOCOMPRADOR_ID"), 1, 1, 1}));
    a->ui().PageControl->setCurrentIndex(2);
    duploClique(Pagina::ReajusteLocacao);
    EXPECT_EQ(painel, 1);
    a->ui().PageControl->setCurrentIndex(3);
    duploClique(Pagina::ReajusteVenda);
    // One message from the first double click, made before any screen was registered, and one from
    // this one. The two double clicks in between added none.
    EXPECT_EQ(textosDesde(antes).size(), 2) << "the sale administration is not built yet";
}

// Runs the TEST_P cases on both databases. AgendaRegrasTest is a plain TEST outside this fixture:
// it needs no server and runs once.
TAVREL_SERVICO_NOS_DOIS_BANCOS(AgendaTest);

} // namespace
