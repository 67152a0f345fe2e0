// Promissory notes of a sale on a real server over TCP, on both databases: the notes of the open
// instalments chosen (range, down payment or not, one instalment from the administration), each
// with its position in the selection, the due date and amount in words and the people of the sale.
#include "client/reports/FormulariosRelatorios.h"
#include "client/reports/Relatorio.h"
#include "client/sales/notapromissoria/NotaPromissoria.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "platform/core/Processes.h"
#include "platform/report/ReportPainter.h"
#include "common/DataSetRotinas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "tests/client/sales/VendaServidorTeste.h"
#include "tests/support/LinhasFinanceiras.h"
#include "ui_NotaPromissoria.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Prepares promissory notes for sale 1001 and reads them back from the in-memory dataset the form
// fills. `SetUp` stores the people, the eight financed instalments and the down payment that the
// selections draw on. One test varies the selection and reads single fields through `notas`; the
// other sends the prepared notes through the report runner to a PDF and searches its text. The
// report has no data of its own here, so the notes must be processed before it is opened.
class NotaPromissoriaTest : public VendaServidorTeste {
protected:
    void SetUp() override
    {
        VendaServidorTeste::SetUp();
        if (IsSkipped())
            return;
        // Filled in part by part, because the notes join these columns into two address lines.
        banco().execute("UPDATE inquilinocompradors SET endereco = 'Rua das Flores', numero = '12', complemento = 'Apto 3', cep = '80010-000',"
                        " bairro = 'Centro', cidade = 'Curitiba', uf = 'PR', cpfcnpj = '123.456.789-09' WHERE id = 50");
        banco().execute("UPDATE parametrizacaos SET empresacidade = 'Curitiba' WHERE id = 1");
        // The settings dataset was loaded before this update and has to be reopened to see the
        // city.
        DataSetReabrir(modulos->DMO().dataSet(QStringLiteral("cdsConfiguracoes")));
        inserir("vendas", {{"id", 1001}, {"imovel_id", 10}, {"contratonumero", 1001}, {"status", "Ativo"}});
        inserir("venda_compradors", {{"id", 1}, {"venda_id", 1001}, {"inquilinocomprador_id", 50}});
        inserir("venda_avalistas", {{"id", 1}, {"venda_id", 1001}, {"fiadoravalista_id", 60}});
        documentoCriar(banco(), QStringLiteral("contarecebers"), 10, {{"venda_id", 1001}, {"tiporeceita", "FINANCIAMENTO"}, {"inquilinocomprador_id", 50}});
        // Instalments 3 and 4 are paid, which leaves six open. Number 7 falls due six months after
        // 15/11/2023, on 15/05/2024, and its extra expense brings it to 1.234,56.
        for (int n = 1; n <= 8; ++n)
            parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 100 + n, 10,
                         {{"parcela", n}, {"valorparcela", 1000}, {"despesaoutra", n == 7 ? 234.56 : 0}, {"ok", n == 3 || n == 4 ? "Sim" : "Não"},
                          {"vencimento", QDate(2023, 11, 15).addMonths(n - 1)}});
        documentoCriar(banco(), QStringLiteral("contarecebers"), 11, {{"venda_id", 1001}, {"tiporeceita", "ENTRADA"}, {"inquilinocomprador_id", 50}});
        // The down payment sits in a document of its own type and is also numbered 1, so the
        // number alone does not tell it from the first financed instalment.
        parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 201, 11, {{"parcela", 1}, {"valorparcela", 60000}, {"ok", "Não"}});
    }
    QStringList notas(const char *campo)
    {
        QStringList r;
        // Reads one column of every prepared note in order and leaves the dataset at its end. A
        // dataset that is not open yields an empty list.
        ClientDataSet &n = modulos->DMR().dataSet(QStringLiteral("qryNotaPromissoriaMemoria"));
        for (n.first(); n.isActive() && !n.eof(); n.next())
            r << n.value(QString::fromLatin1(campo)).toString();
        return r;
    }
};

TEST_P(NotaPromissoriaTest, OneNoteForEachOpenInstalmentChosen)
{
    TfrmNotaPromissoria form(*sm, *modulos);
    // The form lives on the stack, so `close()` must not delete it.
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.show();
    Ui::TfrmNotaPromissoria &u = form.ui();
    qsizetype antes = prompts->texts().size();
    // No contract has been chosen yet, so processing ends in the message and goes no further.
    ActionGuard::run([&] { form.btnProcessarClick(); });
    EXPECT_EQ(textosDesde(antes), QStringList{"Escolha um contrato para continuar..."});

    form.ContratoDefinir(1001, QStringLiteral("1001 - Rua 10, 10"));
    // Empty limits take every open instalment. From 3 to 5 only 5 is open, and its note reads "1 /
    // 1" because the position counts the selection, not the instalment's number. With the down
    // payment ticked, its single note of 60.000 replaces the instalments. An empty `valores`
    // leaves the amounts unchecked.
    const struct {
        const char *inicial, *final;
        bool entrada;
        QStringList posicoes, valores;
    } casos[] = {
        {"", "", false, {"1 / 6", "2 / 6", "3 / 6", "4 / 6", "5 / 6", "6 / 6"}, {}},
        {"3", "5", false, {"1 / 1"}, {"1000"}}, // 3 and 4 paid
        {"", "", true, {"1 / 1"}, {"60000"}},
    };
    for (const auto &k : casos) {
        u.txtParcelaInicial->setText(QString::fromLatin1(k.inicial));
        u.txtParcelaFinal->setText(QString::fromLatin1(k.final));
        u.cboxProcessarEntrada->setChecked(k.entrada);
        ActionGuard::run([&] { form.btnProcessarClick(); });
        // Each run must replace the notes of the one before, or the lists would grow from case to
        // case.
        EXPECT_EQ(notas("PARCELA"), k.posicoes) << k.inicial << "-" << k.final << (k.entrada ? " entrada" : "");
        if (!k.valores.isEmpty()) {
            EXPECT_EQ(notas("VALOR"), k.valores);
        }
    }

    // From the administration on instalment 7, due 15/05/2024: its total with the expense, in words.
    u.cboxProcessarEntrada->setChecked(false);
    // The third argument picks instalment 7 and prepares its note at once, with no click on the
    // button.
    FormulariosAbertos::Executar(QStringLiteral("TfrmNotaPromissoria.ContratoDefinir"), {1001, QStringLiteral("1001 - Rua 10, 10"), 7});
    EXPECT_EQ(notas("PARCELA"), QStringList{"1 / 1"});
    EXPECT_EQ(notas("VENCIMENTOEXTENSO"), QStringList{"quinze dias do mês de maio de dois mil e vinte e quatro"});
    // 1.000,00 plus the 234,56 expense. The text is compared exactly, so the spelling "cinqüenta"
    // matters.
    EXPECT_EQ(notas("VALOREXTENSO"), QStringList{"um mil duzentos e trinta e quatro reais e cinqüenta e seis centavos"});
    EXPECT_EQ(notas("COMPRADOR1NOMERAZAO"), QStringList{"Paulo Antunes"});
    EXPECT_EQ(notas("COMPRADOR1RUANUMEROCOMPLEMENTO"), QStringList{"Rua das Flores, 12 - Apto 3"});
    EXPECT_EQ(notas("COMPRADOR1CEPBAIRROCIDADEESTADO"), QStringList{"80010-000 - Centro - Curitiba - PR"});
    // The second buyer's field is there but blank, since the sale has one buyer.
    EXPECT_EQ(notas("COMPRADOR2NOMERAZAO"), QStringList{""}) << "one buyer";
    EXPECT_EQ(notas("AVALISTANOMERAZAO"), QStringList{"Otávio Ribeiro"});
    EXPECT_EQ(notas("PROPRIETARIONOMERAZAO"), QStringList{"Carla Mendes"});
    EXPECT_EQ(notas("LOCALPAGAMENTO"), QStringList{"Curitiba"});
    EXPECT_EQ(u.txtParcelaInicial->text(), QStringLiteral("7"));
    form.close();
}

// The screen's standard template (added to the agency's database by the server) prints each
// prepared note: its position, amount and due date in figures and words, the people and the place.
TEST_P(NotaPromissoriaTest, TheStandardTemplatePrintsEachPreparedNote)
{
    // The runner gets the connection and modules through these functions, which hold `this` and so
    // need the fixture alive.
    FormulariosRelatoriosRegistrar([this]() -> TSM & { return *sm; }, [this]() -> ModulosCliente & { return *modulos; });
    TfrmNotaPromissoria form(*sm, *modulos);
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.ContratoDefinir(1001, QStringLiteral("1001 - Rua 10, 10"));
    form.ui().txtParcelaInicial->setText(QStringLiteral("6"));
    form.ui().txtParcelaFinal->setText(QStringLiteral("7"));
    ActionGuard::run([&] { form.btnProcessarClick(); });
    // Instalments 6 and 7 are both open. The two notes must be ready before the report is opened
    // below.
    ASSERT_EQ(notas("PARCELA"), (QStringList{"1 / 2", "2 / 2"}));

    // The factory hands over a plain pointer; the `unique_ptr` destroys the runner at the end of
    // the test.
    std::unique_ptr<QWidget> criado(Formularios::Obter(RelatorioFormulario)());
    auto *runner = qobject_cast<TfrmRelatorio *>(criado.get());
    ASSERT_NE(runner, nullptr);
    runner->setRelatorioTela(QStringLiteral("Nota Promissória"));
    QList<report::PreparedReport> exibidos;
    // Stands in for the parameter dialog and accepts at once, so that nothing waits for a user.
    runner->Relatorio.Dialogo = [](const report::ReportTemplate &, const QStringList &, report::ReportData &) { return true; };
    // Keeps the prepared report instead of showing it, which lets the test write it to a file.
    runner->Relatorio.Exibir = [&exibidos](const report::PreparedReport &r, bool) { exibidos.append(r); };
    runner->Relatorio.LocalizarRelatorios(QStringLiteral("Nota Promissória"), QStringLiteral("Nota Promissória"));
    ActionGuard::run([&] { runner->Relatorio.Abrir(TRelatorioExibir::reExibir); });
    // Both notes come out in one report, not one report each.
    ASSERT_EQ(exibidos.size(), 1);

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("notas.pdf"));
    report::writePdf(exibidos.first(), pdf);
    // Saves a picture of the first page only when the variable names a folder; the checks do not
    // depend on it.
    if (!qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS"))
        report::renderPage(exibidos.first(), 0, 110).save(QDir(qEnvironmentVariable("TAVREL_CAPTURAS")).filePath(QStringLiteral("notapromissoria-pagina.png")));
    // Needs the `pdftotext` program on the machine; the final "-" sends the text to standard
    // output.
    const QString texto = Processes::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).outputText();
    // Collapses runs of spaces and line breaks, so the column spacing kept by `-layout` cannot
    // break a match.
    const QString plano = texto.simplified();
    // Both positions and both amounts are looked for, so a template printing only one of the two
    // notes would fail.
    for (const char *esperado : {"NOTA PROMISSÓRIA", "Nº 1 / 2", "Nº 2 / 2", "R$ 1.000,00", "R$ 1.234,56", "Vencimento: 15/05/2024",
                                 "quinze dias do mês de maio de dois mil e vinte e quatro", "um mil duzentos e trinta e quatro reais e cinqüenta e seis centavos",
                                 "Carla Mendes", "Paulo Antunes", "Rua das Flores, 12 - Apto 3", "80010-000 - Centro - Curitiba - PR",
                                 "CPF/CNPJ: 123.456.789-09", "Otávio Ribeiro", "Pagável em Curitiba."})
        EXPECT_TRUE(plano.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    form.close();
}

// Runs both tests on each database, with the database in the test's name.
INSTANTIATE_TEST_SUITE_P(Databases, NotaPromissoriaTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL), databaseKindTestName);

} // namespace
