// The report runner as the user meets it: opened by the main window's action for "Proprietário"
// with its record list, a template run through the dialog page into the preview, the context menu
// by row, the new-template panel, and the registers' "Imprimir".
#include "client/people/Departamento.h"
#include "client/reports/ConsultaRelatorio.h"
#include "client/reports/FormulariosRelatorios.h"
#include "client/reports/RelatorioEmail.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/BlankTemplate.h"
#include "platform/report/DialogKeys.h"
#include "platform/report/ui/ReportDialogPage.h"
#include "platform/report/ui/ReportPreview.h"
#include "tests/client/reports/RelatoriosTeste.h"
#include "ui_Departamento.h"
#include "ui_Relatorio.h"
#include "tests/support/JanelasTeste.h"

#include <QAction>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Drives the report runner window and the report queries against a database. Rows go in first,
// then a window or query is opened over them, because the record list, the template tree and the
// printed text all derive from those rows. In the first test a run passes from the chosen template
// through the Dialogo callback, which supplies the ticked keys, to Exibir, which receives the
// prepared pages; the checks then read the text of those pages. The fixture registers process-wide
// hooks that reach into the test object, so they have to be gone before it is.
report::ReportObject texto(const QString &nome, double x, double largura, const QString &conteudo, bool negrito = false)
{
    report::ReportObject o;
    o.name = nome;
    o.x = x;
    o.y = 0.5;
    o.width = largura;
    o.height = 5;
    o.text = conteudo;
    o.fontSize = 9;
    o.bold = negrito;
    return o;
}

// The owners ticked in the dialog, over the blank template's company header.
report::ReportTemplate proprietariosSelecionados()
{
    // Starts from the blank template and edits its bands in place, so whatever is not touched
    // below, such as the company fields, prints as blankTemplate() laid it out.
    report::ReportTemplate t = report::blankTemplate();
    t.name = QStringLiteral("Proprietários selecionados");
    report::DataSource fonte;
    fonte.name = QStringLiteral("Proprietarios");
    // The IN list is a parameter whose values come from the dialog. With Bruno Reis unticked, the
    // first test supplies 4711, 4713 and 4714, and three owners print.
    fonte.sql = QStringLiteral("SELECT codigo, nomerazao, cidade, telefone1 FROM proprietarios\n"
                               "WHERE codigo IN (:ListaCadastroChaves)\nORDER BY nomerazao");
    t.sources.append(fonte);
    t.dialog.enabled = true;
    // By reference, because the edits must land in t; a loop over copies would return the template
    // unchanged.
    for (report::Band &b : t.bands) {
        for (report::ReportObject &o : b.objects)
            if (o.name == QLatin1String("lblTitulo"))
                o.text = QStringLiteral("PROPRIETÁRIOS SELECIONADOS");
        // Headings and data cells share the same x and width, so each heading stands over its
        // column. The columns do not overlap: 0 to 20, 22 to 102, 104 to 149 and 150 to 190. Move
        // one and its partner in the MasterData band has to move too.
        if (b.type == report::BandType::ColumnHeader)
            b.objects = {texto("hCodigo", 0, 20, "Código", true), texto("hNome", 22, 80, "Nome", true),
                         texto("hCidade", 104, 45, "Cidade", true), texto("hTelefone", 150, 40, "Telefone", true)};
        if (b.type == report::BandType::MasterData) {
            // Must equal the name of the data source above, which is also the prefix inside the
            // bracketed expressions.
            b.source = QStringLiteral("Proprietarios");
            // Holds the cells made by texto(), which start at 0.5 and are 5 high, so they end at
            // 5.5.
            b.height = 6;
            b.objects = {texto("codigo", 0, 20, "[Proprietarios.CODIGO]"), texto("nome", 22, 80, "[Proprietarios.NOMERAZAO]"),
                         texto("cidade", 104, 45, "[Proprietarios.CIDADE]"), texto("telefone", 150, 40, "[Proprietarios.TELEFONE1]")};
        }
    }
    return t;
}

// Adds the runner's registration to the shared fixture and undoes it after each test.
class JanelaRelatorioTest : public RelatoriosTeste {
protected:
    void SetUp() override
    {
        RelatoriosTeste::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be asked
        // about again before going on.
        if (IsSkipped())
            return;
        // The lambdas dereference sm and modulos when they are called, not now. They hold the
        // fixture's address, which ties the registration to the life of this test.
        FormulariosRelatoriosRegistrar([this]() -> TSM & { return *sm; }, [this]() -> ModulosCliente & { return *modulos; });
    }
    void TearDown() override
    {
        // Both hooks go before the base class is torn down: the runner's factory points at this
        // fixture, and the e-mail hook of the first test refers to locals that ended with its
        // body. GoogleTest calls TearDown after a skipped SetUp as well, so this also runs when
        // nothing was registered.
        Formularios::Remover(RelatorioFormulario);
        RelatorioEmailRegistrar({});
        RelatoriosTeste::TearDown();
    }
};

TEST_P(JanelaRelatorioTest, RunnerFromTheOwnersActionRunsTheTickedOwnersIntoThePreview)
{
    // An UPDATE, so it counts on the settings row already being there. The company name is looked
    // for in the printed pages further down.
    banco().execute("UPDATE parametrizacaos SET empresanomerazao = 'Imobiliária Horizonte Ltda', empresaendereco = 'Av. Sete de Setembro',"
                    " empresanumero = '1200', empresabairro = 'Centro', empresacidade = 'Curitiba', empresauf = 'PR',"
                    " empresacep = '80060-070', empresatelefone1 = '(41) 3222-1100', empresaemail = 'contato@horizonte.com.br'");
    // Id and code differ on purpose of the checks (11 against 4711), so a list built from the
    // wrong column would show. The rows also cover an apostrophe, accents and an empty telephone.
    const QList<QVariantList> donos{{11, 4711, "Ana Lima", "Curitiba", "(41) 99876-1234"},
                                    {12, 4712, "Bruno Reis", "São José dos Pinhais", "(41) 98765-4321"},
                                    {13, 4713, "Carla Mendes O'Connor", "Curitiba", "(41) 3333-2211"},
                                    {14, 4714, "Diego Souza", "Pinhais", ""}};
    for (const QVariantList &d : donos)
        inserir("proprietarios", {{"id", d[0]}, {"codigo", d[1]}, {"nomerazao", d[2]}, {"cidade", d[3]}, {"telefone1", d[4]},
                                  {"confidencial", "Não"}});
    modeloInserir(4, 1, "Proprietários selecionados", proprietariosSelecionados());
    // Opened after the inserts and before the runner, whose record list is taken from these rows.
    ClientDataSet &cadastro = modulos->DMC().dataSet("cdsProprietario");
    cadastro.open();
    ASSERT_EQ(cadastro.recordCount(), 4);

    // As the main window opens it: the registered runner, the screen set by name.
    QWidget *aberto = Formularios::Obter(RelatorioFormulario)();
    formulario.reset(qobject_cast<TfrmRelatorio *>(aberto));
    ASSERT_TRUE(formulario);
    usuarioDefinir("Sim", "Não");
    formulario->setProperty("RelatorioTela", QStringLiteral("Proprietário"));
    formulario->resize(460, 520);
    formulario->show();
    TfrmRelatorio &f = *formulario;
    Ui::TfrmRelatorio &ui = f.ui();
    EXPECT_EQ(ui.lblTitulo->text(), "Proprietário");
    ASSERT_TRUE(f.Relatorio.FiltroRegistro.has_value());
    // The code is padded with zeros to ten digits and followed by the name: 4711 becomes
    // "0000004711". The dialog later reads the key back out of this text.
    EXPECT_EQ(*f.Relatorio.FiltroRegistro,
              (QStringList{"0000004711 | Ana Lima", "0000004712 | Bruno Reis", "0000004713 | Carla Mendes O'Connor",
                           "0000004714 | Diego Souza"}));
    ASSERT_EQ(ui.tvwModelo->topLevelItemCount(), 1);
    // The template inserted above and two more that this test did not add.
    EXPECT_EQ(ui.tvwModelo->topLevelItem(0)->childCount(), 3);
    capturaSalvar(f, "relatorio-runner");

    // The context menu by row: a folder cannot be cloned nor designed; a template can.
    const auto menu = [&](const char *nome) { return f.PopupMenu().findChild<QAction *>(nome)->isEnabled(); };
    // The lookup only reads the state an action has at that moment, so PopupMenuPopup() has to run
    // again after every change of row or of data.
    ui.tvwModelo->setCurrentItem(f.item(1));
    f.PopupMenuPopup();
    EXPECT_FALSE(menu("mnuClonar"));
    EXPECT_FALSE(menu("mnuAlterarLayout"));
    EXPECT_TRUE(menu("mnuExcluir"));
    ui.tvwModelo->setCurrentItem(f.item(4));
    f.PopupMenuPopup();
    EXPECT_TRUE(menu("mnuClonar"));
    EXPECT_TRUE(menu("mnuAlterarLayout"));
    // The flag is changed behind the window's back, so the template is located again before the
    // menu is asked. Refusing changes takes away design and rename, while cloning stays, since it
    // leaves the original as it is.
    banco().execute("UPDATE relatorios SET permitiralteracao = 'Não' WHERE id = 4");
    f.Relatorio.LocalizarRelatorios("Proprietário", "Proprietários selecionados");
    f.PopupMenuPopup();
    EXPECT_FALSE(menu("mnuAlterarLayout"));
    EXPECT_FALSE(menu("mnuRenomear"));
    EXPECT_TRUE(menu("mnuClonar"));

    // Double-clicking a folder does nothing; a template runs through the dialog into the preview.
    QStringList oferecidos;
    // Declared outside the callback so that the preview outlives Exibir and can still be examined
    // and e-mailed from.
    std::unique_ptr<report::ReportPreview> previa;
    // Stands in for the modal dialog: the page is shown without an event loop of its own, its
    // ticks are set by code, and returning true lets the run go on.
    f.Relatorio.Dialogo = [&](const report::ReportTemplate &modelo, const QStringList &registros, report::ReportData &dados) {
        oferecidos = registros;
        report::ReportDialogPage pagina(modelo.dialog, registros);
        pagina.show();
        pagina.list()->item(1)->setCheckState(Qt::Unchecked); // Bruno Reis left out
        capturaSalvar(pagina, "relatorio-dialogo");
        // Turns the ticked texts back into keys, so "0000004711 | Ana Lima" gives 4711, and stores
        // them under the variable the template names. Without this the query would have no owners
        // to select.
        dados.setVariable(modelo.dialog.variable, report::dialogKeys(modelo.dialog, pagina.tickedDescriptions()));
        return true;
    };
    // The callback keeps the report in exibidos itself, because the checks below count and read
    // that list.
    f.Relatorio.Exibir = [&](const report::PreparedReport &relatorio, bool restrito) {
        exibidos.append(relatorio);
        previa = std::make_unique<report::ReportPreview>();
        previa->setReport(relatorio);
        previa->setRestricted(restrito);
        previa->resize(1000, 760);
        previa->show();
    };
    // The signal is emitted directly, so no mouse position is needed and the handler has finished
    // by the next line.
    emit ui.tvwModelo->itemDoubleClicked(f.item(1), 0);
    EXPECT_TRUE(exibidos.isEmpty());
    emit ui.tvwModelo->itemDoubleClicked(f.item(4), 0);
    ASSERT_EQ(exibidos.size(), 1) << prompts->texts().join('|').toStdString();
    // All four were offered; the untick happens later, on the page.
    EXPECT_EQ(oferecidos.size(), 4);
    const QStringList impressos = textos(exibidos[0]);
    // The last entry is the template's path, the folder's name and its own joined by a slash.
    for (const char *nome : {"Ana Lima", "Carla Mendes O'Connor", "Diego Souza", "Imobiliária Horizonte Ltda",
                             "PROPRIETÁRIOS SELECIONADOS", "Cadastros/Proprietários selecionados"})
        EXPECT_TRUE(impressos.contains(nome)) << nome;
    // Together with the three names found above, this shows that the untick reached the query.
    EXPECT_FALSE(impressos.contains("Bruno Reis"));
    ASSERT_TRUE(previa);
    EXPECT_FALSE(previa->isRestricted());
    capturaSalvar(*previa, "relatorio-previa");

    // The e-mail of the preview goes to the composer's hook with the files written.
    QStringList anexos;
    RelatorioEmailRegistrar([&](const report::PreparedReport &relatorio, report::ExportFormat formato, const QStringList &arquivos,
                                QWidget *) {
        EXPECT_EQ(relatorio.pages.size(), exibidos[0].pages.size());
        EXPECT_EQ(formato, report::ExportFormat::Pdf);
        anexos = arquivos;
    });
    // The preview was built by this test's own Exibir, so its signal is also wired here. Using the
    // preview as context object ends the connection when it is destroyed.
    QObject::connect(previa.get(), &report::ReportPreview::emailRequested, previa.get(),
            [&](report::ExportFormat formato, const QStringList &arquivos) { RelatorioEmail()(previa->report(), formato, arquivos, nullptr); });
    previa->sendByEmail(report::ExportFormat::Pdf);
    ASSERT_EQ(anexos.size(), 1);
    // A size above 1000 bytes tells a written document from an empty or absent file, for which
    // QFileInfo reports 0.
    EXPECT_TRUE(QFileInfo(anexos[0]).size() > 1000);
    // The file stays on disk after the hook returns, so the test deletes it.
    QFile::remove(anexos[0]);

    // The new-template panel, opened from the menu.
    f.PopupMenu().findChild<QAction *>("mnuNovo")->trigger();
    EXPECT_TRUE(ui.panNovo->isVisible());
    EXPECT_EQ(ui.panNovoTitulo->text(), "  Criando novo modelo");
    EXPECT_EQ(ui.cboPastaRaiz->currentText(), "Cadastros");
    ui.edtNome->setText(QStringLiteral("Aniversariantes do mês"));
    capturaSalvar(f, "relatorio-novo");
    QTest::mouseClick(ui.btnOk, Qt::LeftButton);
    EXPECT_FALSE(ui.panNovo->isVisible());
    // Folder 1 is the "Cadastros" shown in the combo box; the new row must hang below it, with a
    // file name equal to the typed name.
    EXPECT_EQ(valores("SELECT nomearquivo FROM relatorios WHERE relatorio_id = 1 AND nome = 'Aniversariantes do mês'"),
              QStringList{"Aniversariantes do mês"});
}

TEST_P(JanelaRelatorioTest, SessionNameWithAQuoteIsBoundAndPerSessionTablesAreRefused)
{
    inserir("outros", {{"id", 1}, {"nomerazao", "Ana Lima"}});
    inserir("outros", {{"id", 2}, {"nomerazao", "O'Brien"}});
    inserir("relatorios", {{"id", 30}, {"usuario_tela_id", 33}, {"relatorio_id", 0}, {"nome", "Dimob"}, {"icone", 0}});
    // The name is compared with <> so that the result proves the binding: O'Brien is left out and
    // Ana Lima remains. Pasted into the SQL, the apostrophe would end the literal early.
    modeloInserir(31, 30, "Outros", lista("Outros", "SELECT nomerazao FROM outros WHERE nomerazao <> :SessaoNome"), 33);
    modeloInserir(32, 30, "Da sessão", lista("Da sessão", "SELECT * FROM dimobs WHERE sessao = :SessaoNome"), 33);
    TfrmRelatorio &f = runner("Dimob");
    TRelatorio &r = f.Relatorio;
    // Takes the place of the usual opening step, so it calls RelatorioAbrir() first to have the
    // variables set and only then puts its own session name over the one found there.
    r.OnAbrir = [&] {
        f.RelatorioAbrir();
        EXPECT_FALSE(r.Dados().variable("SessaoNome")->toString().isEmpty()); // the server's name of this session
        r.Dados().setVariable("SessaoNome", QStringLiteral("O'Brien"));
    };
    ASSERT_TRUE(r.DataSetRelatorio->locate("ID", {31}));
    r.Abrir(TRelatorioExibir::reExibir);
    ASSERT_EQ(exibidos.size(), 1);
    const QStringList impressos = textos(exibidos[0]);
    EXPECT_TRUE(impressos.contains("Ana Lima"));
    EXPECT_FALSE(impressos.contains("O'Brien"));

    ASSERT_TRUE(r.DataSetRelatorio->locate("ID", {32}));
    // The query is refused even though it filters by session, and in print mode as well as
    // preview. The count stays at 1 and the message names the table.
    EXPECT_FALSE(executar([&] { r.Abrir(TRelatorioExibir::reImprimir); }));
    EXPECT_EQ(exibidos.size(), 1);
    EXPECT_TRUE(prompts->texts().last().contains("dimobs")) << prompts->texts().join('|').toStdString();
}

TEST_P(JanelaRelatorioTest, DepartmentsPrintThroughTheRunner)
{
    // The server gave the screen its row when the session connected.
    const int tela = valor("SELECT id FROM usuario_telas WHERE nome = 'Departamentos'").toInt();
    ASSERT_GT(tela, 0);
    // Parent 0 makes this a top-level folder; the template goes below it, so the runner should
    // show one folder with one child.
    inserir("relatorios", {{"id", 51}, {"usuario_tela_id", tela}, {"relatorio_id", 0}, {"nome", "Financeiro"}, {"icone", 0}});
    modeloInserir(52, 51, "Departamentos", lista("Departamentos", "SELECT descricao AS nomerazao FROM departamentos"), tela);
    auto *departamentos = new TfrmDepartamento(*sm, *modulos);
    departamentos->show();
    QString titulo;
    // Stays at -1 if the timer never met the runner, which sets that failure apart from a runner
    // with no templates (0).
    int modelos = -1;
    QTimer espera; // the runner is modal: looked at and closed from inside its loop
    // Ticks that come before the runner is visible return without stopping the timer, so it tries
    // again 20 ms later.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto *runner = qobject_cast<TfrmRelatorio *>(QApplication::activeModalWidget());
        if (!runner || !runner->isVisible())
            return;
        espera.stop();
        titulo = runner->ui().lblTitulo->text();
        // topLevelItem(0) is null on an empty tree, hence the count is asked first.
        modelos = runner->ui().tvwModelo->topLevelItemCount() ? runner->ui().tvwModelo->topLevelItem(0)->childCount() : 0;
        // Ends the modal loop; until then the click on btnImprimir does not return.
        runner->reject();
    });
    // Must start before the click, which blocks for as long as the runner is open.
    espera.start(20);
    QTest::mouseClick(departamentos->ui().btnImprimir, Qt::LeftButton);
    EXPECT_EQ(titulo, "Departamentos");
    EXPECT_EQ(modelos, 1);
    departamentos->close();
}

TEST_P(JanelaRelatorioTest, TemplateQueriesReadOnlyThroughTheSessionsSafeguards)
{
    banco().execute("UPDATE parametrizacaos SET emailservidorsenha = 'smtp-segredo-4411', empresanomerazao = 'Horizonte'");
    inserir("outros", {{"id", 1}, {"nomerazao", "O'Brien"}});
    ProviderConnection &conexao = modulos->DMR().conexao();
    // Collects one column over all rows. A column that is absent gives "(sem campo)" for each row,
    // so it cannot be mistaken for an empty value.
    const auto valoresDe = [](report::RowSource &linhas, const QString &campo) {
        QStringList saida;
        const int f = linhas.fieldIndex(campo);
        for (linhas.first(); !linhas.eof(); linhas.next())
            saida.append(f < 0 ? QStringLiteral("(sem campo)") : linhas.value(f).toString());
        return saida;
    };
    auto empresa = ConsultaRelatorioExecutar(conexao, "SELECT * FROM parametrizacaos", {});
    EXPECT_EQ(valoresDe(*empresa, "EMPRESANOMERAZAO"), QStringList{"Horizonte"});
    // Passes whether the column is left out or its value is replaced. The check before it proves
    // that a row did come back, so this is not satisfied by an empty result.
    EXPECT_NE(valoresDe(*empresa, "EMAILSERVIDORSENHA"), QStringList{"smtp-segredo-4411"});
    auto outros = ConsultaRelatorioExecutar(conexao, "SELECT nomerazao FROM outros WHERE nomerazao = :NOME", {{"NOME", "O'Brien"}});
    EXPECT_EQ(valoresDe(*outros, "NOMERAZAO"), QStringList{"O'Brien"});
    // One case each for a write, a write hidden behind a SELECT, a column and a whole table.
    for (const char *recusado : {"DELETE FROM outros", "SELECT nomerazao FROM outros; DELETE FROM outros", "SELECT senha FROM usuarios",
                                 "SELECT * FROM boletos"}) {
        EXPECT_THROW(ConsultaRelatorioExecutar(conexao, recusado, {}), std::exception) << recusado;
    }
    // The row is still there, so neither DELETE ran before its exception.
    EXPECT_EQ(valores("SELECT COUNT(*) FROM outros"), QStringList{"1"});
}

// A template over the entries the account window loads, run from the report list before that window
// filled them, names the screen to print it from and shows nothing; once they are filled, it prints.
TEST_P(JanelaRelatorioTest, ATemplateOverAnotherScreensDataNamesThatScreenUntilItFilledThem)
{
    // The SQL is empty because the rows are to come from a client data set; the helper's template
    // is then redirected to it. The data set's name has to agree in the source, the band and the
    // expression.
    report::ReportTemplate extrato = lista("Extrato", {});
    extrato.sources.first().kind = report::DataSource::Kind::DataSet;
    extrato.sources.first().name = QStringLiteral("cdsCtaCorrenteDet");
    extrato.bands.last().source = QStringLiteral("cdsCtaCorrenteDet");
    extrato.bands.last().objects.first().text = QStringLiteral("[cdsCtaCorrenteDet.HISTORICO]");
    modeloInserir(4, 1, "Extrato", extrato);
    TfrmRelatorio &f = runner();
    f.Relatorio.LocalizarRelatorios("Proprietário", "Extrato");
    // Marks where this run's messages begin, so earlier prompts do not enter the comparison.
    const qsizetype marca = prompts->texts().size();
    EXPECT_FALSE(executar([&] { f.Relatorio.Abrir(TRelatorioExibir::reExibir); }));
    EXPECT_EQ(prompts->texts().mid(marca),
              QStringList{"Este relatório imprime os dados que a tela \"Contas Correntes\" prepara.\rAbra a tela \"Contas Correntes\" e imprima a partir dela."});
    EXPECT_TRUE(exibidos.isEmpty());

    ClientDataSet &lancamentos = modulos->DMF().dataSet("cdsCtaCorrenteDet");
    // Parameters come before open(), which uses them. This test inserts no entries, so the data
    // set being open is what counts here, not its having rows.
    lancamentos.setParam("CONTACORRENTE_ID", 0);
    lancamentos.setParam("DATAINICIAL", QDate(2026, 1, 1));
    lancamentos.setParam("DATAFINAL", QDate(2026, 12, 31));
    lancamentos.open();
    // The same runner and template as before, which shows that the check is made anew on each run.
    EXPECT_TRUE(executar([&] { f.Relatorio.Abrir(TRelatorioExibir::reExibir); }));
    EXPECT_EQ(exibidos.size(), 1);
}

// TEST_P bodies run only once their suite is instantiated, so the tests above depend on this line.
TAVREL_SERVICO_NOS_DOIS_BANCOS(JanelaRelatorioTest);

} // namespace
