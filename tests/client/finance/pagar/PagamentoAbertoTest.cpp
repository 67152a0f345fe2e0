// The open payables paid in one go: the refusal of an unreleased payout before anything is paid,
// the CPMF figures, a row without contract, other expenses stored, marks kept on activation.
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/PagamentoRegras.h"
#include "client/finance/pagar/ContaPagar.h"
#include "client/finance/pagar/PagamentoAberto.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "platform/core/BrFormat.h"
#include "ui_ContaPagar.h"
#include "ui_PagamentoAberto.h"

#include <QApplication>
#include <QDialog>
#include <map>

namespace {

// Each test drives the real form over the dataset cdsCtaPagarAberto. marcar() ticks rows there,
// gravar() presses the save button, and ok() or a plain SELECT reads back what reached the
// database. Checks that go through the dataset see pending marks; checks that go through SQL see
// stored results.
class PagamentoAbertoTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        if (!aluguelPreparar())
            return;
        // Only instalment 3 of the payouts falls in the list's window (the others fell due before it
        // opens, still open: the editor a row opens holds no row ticked without its payment), and a
        // bill of the agency without contract.
        banco().execute("UPDATE contapagar_parcelas SET vencimento = :d WHERE parcela <> 3", {{"d", QDate(1999, 12, 1)}});
        documentoCriar("contapagars", 95, {{"outro_id", 9}, {"tipodespesa", "OUTROS"}, {"documento", "Luz"}});
        // Due 1 March 2016, this bill lies inside the list's window, which opens on 01/01/2000,
        // and before Hoje. That makes it the one listed row that counts as overdue.
        parcelaCriar("contapagar_parcelas", 950, 95, {{"parcela", 1}, {"valorparcela", 80}, {"vencimento", QDate(2016, 3, 1)}});
        form = std::make_unique<TfrmPagamentoAberto>(*sm, *modulos);
        // The unique_ptr owns the form, so closing it must not delete it; otherwise TearDown would
        // delete it a second time.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        // Lets the events posted by show() run before the filter loads the rows the tests rely on.
        QApplication::processEvents();
        form->Filtrar();
    }
    void TearDown() override
    {
        // The windows go before the base class tears down, because they were built on its sm and
        // modulos. reset() on an empty pointer does nothing, so this also holds when SetUp
        // returned early.
        form.reset();
        abertas.clear();
        // The registered factories capture the fixture or a test's locals, so they must not
        // outlive the test. The loop runs after tests that registered neither class as well.
        for (const char *classe : {"TfrmContaPagar", "TfrmRepasse"})
            Formularios::Remover(QString::fromLatin1(classe));
        ReceberTeste::TearDown();
    }
    // The payable editor and the other forms a row opens by class name: one of each, brought back
    // when open, as the main window does.
    void formulariosRegistrar()
    {
        Formularios::Registrar(QStringLiteral("TfrmContaPagar"), [this] { return new TfrmContaPagar(*sm, *modulos); });
        Formularios::AbridorDefinir([this](const QString &classe) {
            // operator[] creates an empty entry on the first request, and the reference stays
            // valid while the events below run, since inserting into a std::map does not move its
            // elements.
            std::unique_ptr<QWidget> &aberta = abertas[classe];
            if (!aberta) {
                aberta.reset(Formularios::Obter(classe)());
                aberta->setAttribute(Qt::WA_DeleteOnClose, false);
                aberta->show();
                QApplication::processEvents();
            }
            // Callers get a plain pointer; ownership stays in abertas until TearDown. A second
            // request for the same class therefore returns the same window with whatever state it
            // already has.
            return aberta.get();
        });
    }
    ClientDataSet &lista() { return modulos->DMF().dataSet("cdsCtaPagarAberto"); }
    // Fills the fields of a payment in the list row without saving it. mais is applied last, so it
    // can add a field, such as DESPESAOUTRA, or replace one of the defaults. A missing row fails
    // the test, but the ASSERT leaves only this helper and the test body goes on.
    void marcar(qint32 id, const QVariantMap &mais = {})
    {
        ASSERT_TRUE(lista().locate("ID", {id}));
        lista().edit();
        lista().setValue("OK", "Sim");
        lista().setValue("CONTACORRENTE_ID", 1);
        lista().setValue("DATAPAGTO", Hoje);
        lista().setValue("OPERACAO", "Dinheiro");
        lista().setValue("DOCUMENTOPARCELA", "Recibo");
        for (auto it = mais.cbegin(); it != mais.cend(); ++it)
            lista().setValue(it.key(), it.value());
        lista().post();
    }
    void gravar()
    {
        // The answer has to be queued before the click, because click() runs the save handler, and
        // the question it asks, before it returns.
        prompts->enqueue(PromptButton::Yes);
        form->ui().btnGravar->click();
    }
    // Reads the stored column, not the dataset, so a row that is merely ticked still gives "Não"
    // here.
    QString ok(qint32 id) { return texto(QStringLiteral("SELECT ok FROM contapagar_parcelas WHERE id = %1").arg(id)); }

    std::unique_ptr<TfrmPagamentoAberto> form;
    std::map<QString, std::unique_ptr<QWidget>> abertas;
};

TEST_P(PagamentoAbertoTest, TheWindowAndTheTwoTotals)
{
    EXPECT_EQ(form->ui().txtDataInicial->text(), u"01/01/2000");
    EXPECT_EQ(form->ui().txtDataFinal->text(), BrFormat::date(Hoje.addDays(60)));
    // The rows are 203 (600,00), 303 (400,00) and 950 (80,00), which add up to the 1.080,00 below.
    EXPECT_EQ(lista().recordCount(), 3);
    EXPECT_EQ(form->ui().lblTotalPagar->text(), u"1.080,00");
    EXPECT_EQ(form->ui().lblVencidos->text(), u"80,00") << "the bill of 01/03 is overdue; the payouts fall due today";
}

TEST_P(PagamentoAbertoTest, AnUnreleasedPayoutAmongTheTickedPaysNone)
{
    // Only 303 is released and 203 stays held, so a save that paid row by row would leave one of
    // them paid.
    banco().execute("UPDATE contapagar_parcelas SET repasseliberado = 'Sim' WHERE id = 303");
    form->Filtrar();
    marcar(203);
    marcar(303);
    // The prompts accumulate over the test. Remembering the count beforehand lets textosDesde()
    // look only at those raised by this save.
    const qsizetype antes = prompts->texts().size();
    gravar();
    EXPECT_TRUE(textosDesde(antes).contains(PagamentoRegras::RepasseNaoLiberadoMensagem));
    EXPECT_EQ(ok(203), u"Não");
    EXPECT_EQ(ok(303), u"Não") << "the released one is not paid either";
    // Counting the account entries catches a payment that was posted before the refusal even if
    // the instalments still read "Não".
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 0);

    // This time 203 is left out, so the same 303 that was refused in company goes through.
    marcar(303);
    marcar(950, {{"DESPESAOUTRA", QVariant::fromValue(reais(4.5))}});
    const qsizetype depois = prompts->texts().size();
    gravar();
    // Comparing the whole list, not just looking for one text, proves that the confirmation was
    // the only prompt and no refusal followed it.
    EXPECT_EQ(textosDesde(depois), QStringList{QStringLiteral("Dados Incluídos ou Alterados. Deseja Gravar?")});
    EXPECT_EQ(ok(303), u"Sim");
    EXPECT_EQ(ok(950), u"Sim");
    EXPECT_EQ(dinheiro("SELECT despesaoutra FROM contapagar_parcelas WHERE id = 950"), reais(4.5)) << "other expenses stored";
    // The account starts at 1000: 303 takes 400 and the bill takes 80 + 4,50 = 84,50, leaving
    // 515,50. The other expenses thus leave the account too, besides being stored in their column.
    EXPECT_EQ(dinheiro("SELECT saldo FROM contacorrentes WHERE id = 1"), reais(1000 - 400 - 84.5));
}

// A released payout paid from the list takes its owner's event lines of that month with it, each
// naming the payment's entry; the other owner's line stays open.
TEST_P(PagamentoAbertoTest, APaidPayoutsEventLinesNameItsPayment)
{
    eventoTipoCriar(30, "30", "Condomínio", false, "Cobrar do inquilino", "Pagar ao proprietário");
    eventoCriar(92, 30, 3, 50); // owner 5: 9703 (30,00); owner 6: 9803 (20,00)
    banco().execute("UPDATE contapagar_parcelas SET repasseliberado = 'Sim' WHERE id = 203");
    // The release was written straight to the table, so the list has to be loaded again before the
    // row is ticked.
    form->Filtrar();
    marcar(203);
    gravar();
    ASSERT_EQ(ok(203), u"Sim") << prompts->texts().join(" | ").toStdString();
    const qint64 entrada = contar("SELECT contacorrente_lancamento_id FROM contapagar_parcelas WHERE id = 203");
    // The payout of 600 and owner 5's event line of 30 leave the account as one entry of 630,
    // negative because it is money going out.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT valor FROM contacorrente_lancamentos WHERE id = %1").arg(entrada)), reais(-630));
    EXPECT_EQ(ok(9703), u"Sim");
    EXPECT_EQ(contar("SELECT contacorrente_lancamento_id FROM contapagar_parcelas WHERE id = 9703"), entrada);
    EXPECT_EQ(ok(9803), u"Não") << "owner 6's line";
}

TEST_P(PagamentoAbertoTest, CpmfOfAPayoutRowAndARowWithoutContract)
{
    // The rate is a percentage: 0,38 % of 1000 is 3,80, hence 996,20 after the tax and a CPMF
    // field of -3,80.
    configurar({{"valorcpmf", 0.38}});
    banco().execute("UPDATE contapagar_parcelas SET valorparcela = 1000 WHERE id = 203");
    form->Filtrar();
    ASSERT_TRUE(lista().locate("ID", {203}));
    form->btnExpandirClick();
    EXPECT_EQ(form->ui().lblValorDespesas->text(), u"996,20");
    form->btnDescontarCPMFClick();
    EXPECT_EQ(CampoValor(lista(), "CPMF"), reais(-3.80));

    ASSERT_TRUE(lista().locate("ID", {950}));
    // The panel follows the current row, so it is refreshed after moving to 950. That row has no
    // contract: the notice shows and the CPMF button is hidden.
    form->PainelLateral();
    EXPECT_TRUE(form->ui().lblAviso->isVisibleTo(form.get()));
    EXPECT_FALSE(form->ui().btnDescontarCPMF->isVisibleTo(form.get()));
}

TEST_P(PagamentoAbertoTest, MarksSurviveTheWindowComingBack)
{
    // Nothing is saved here, so the tick exists only in the dataset, and a reload on activation
    // would lose it.
    marcar(950);
    QEvent ativar(QEvent::WindowActivate);
    // sendEvent delivers the event before returning, so the check below needs no event loop and
    // does not depend on the desktop giving the window focus.
    QApplication::sendEvent(form.get(), &ativar);
    ASSERT_TRUE(lista().locate("ID", {950}));
    EXPECT_EQ(lista().value("OK").toString(), u"Sim");
}

// A double click opens the payable editor on the row's person, document and instalment.
TEST_P(PagamentoAbertoTest, ARowOpensInTheEditorAtItsInstalment)
{
    formulariosRegistrar();
    ASSERT_TRUE(lista().locate("ID", {203}));
    form->AbrirEditor();
    // The lookup gives null if the editor was never opened, and qobject_cast gives null for
    // another class, so the ASSERT below covers both.
    auto *editor = qobject_cast<TfrmContaPagar *>(abertas[QStringLiteral("TfrmContaPagar")].get());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(modulos->DMF().dataSet("cdsCtaPagar").value("ID").toInt(), RepasseA);
    EXPECT_EQ(modulos->DMF().dataSet("cdsCtaPagarDet").value("ID").toInt(), 203);
    EXPECT_EQ(editor->ui().txtNome->text(), texto("SELECT nomerazao FROM proprietarios WHERE id = 5"));
    EXPECT_EQ(editor->ui().lblTotalConta->text(), u"600,00");
}

// "Imprimir Repasse" on a row: an owner's rental payout or deposit, or a sale's payable, has a
// statement, other rows none. With "pay then print" a released payout is paid first; an unreleased
// one is printed and left open.
TEST_P(PagamentoAbertoTest, TheStatementOfARow)
{
    formulariosRegistrar();
    QStringList feito;
    // A bare widget stands in for the statement window and records the calls made to it by name.
    // The fifth argument of ProcessarRepasse is the instalment id. Its stored ok is read at that
    // very moment, so "processar 203 Sim" proves that the payment came before the statement.
    Formularios::Registrar(QStringLiteral("TfrmRepasse"), [&] {
        auto *tela = new QWidget;
        FormulariosAbertos::Registrar(tela, QStringLiteral("TfrmRepasse.ProcessarRepasse"), [&](const QVariantList &a) {
            feito << QStringLiteral("processar %1 %2").arg(a.value(4).toInt()).arg(ok(a.value(4).toInt()));
            return QVariant();
        });
        FormulariosAbertos::Registrar(tela, QStringLiteral("TfrmRepasse.Imprimir"), [&] { feito << QStringLiteral("imprimir"); });
        return tela;
    });
    inserir("vendas", {{"id", 4}, {"imovel_id", 7}, {"status", "Ativo"}});
    documentoCriar("contapagars", 55, {{"venda_id", 4}, {"corretor_id", 2}, {"tipodespesa", "COMISSAO"}});
    parcelaCriar("contapagar_parcelas", 551, 55, {{"parcela", 1}, {"valorparcela", 300}, {"vencimento", Hoje}});
    // A broker's commission on the rental has no statement, while the commission on the sale above
    // has one: the contract decides here, not the kind of expense.
    documentoCriar("contapagars", Comissao, {{"locacao_id", Locacao}, {"corretor_id", 2}, {"tipodespesa", "COMISSAO"}});
    parcelaCriar("contapagar_parcelas", 801, Comissao, {{"parcela", 1}, {"valorparcela", 500}, {"vencimento", Hoje}});
    struct Caso {
        const char *pagarImprimindo, *liberado;
        qint32 linha;
        QStringList esperado;
    };
    // The order matters: the last case really pays 203, which then drops out of the list, so no
    // later case could locate it.
    const Caso casos[] = {
        {"Não", "Não", 950, {}},
        {"Não", "Não", 801, {}},
        {"Não", "Não", 551, {"processar 551 Não", "imprimir"}},
        {"Não", "Não", 203, {"processar 203 Não", "imprimir"}},
        {"Sim", "Não", 203, {"processar 203 Não", "imprimir"}},
        {"Sim", "Sim", 203, {"processar 203 Sim", "imprimir"}},
    };
    for (const Caso &c : casos) {
        // Paying from this menu has no row filled in by marcar(), so the account to pay from is
        // set in the configuration.
        configurar({{"repasseimprimirquitar", c.pagarImprimindo}, {"repasse_contacorrente_id", 1}});
        banco().execute(QStringLiteral("UPDATE contapagar_parcelas SET repasseliberado = '%1' WHERE id = 203").arg(QString::fromUtf8(c.liberado)));
        form->Filtrar();
        ASSERT_TRUE(lista().locate("ID", {c.linha})) << c.linha;
        // The opener keeps one statement window for all the cases, so the log is emptied before
        // each click.
        feito.clear();
        form->menuRepasseClick();
        EXPECT_EQ(feito, c.esperado) << c.linha << " " << c.pagarImprimindo << " " << c.liberado << " " << prompts->texts().join(" | ").toStdString();
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 1) << "only the released payout was paid";
    EXPECT_FALSE(lista().locate("ID", {203})) << "paid: the list shows it no more";
}

// "Imprimir": the report list of the payables with every listed row's person, each by its own
// person column.
TEST_P(PagamentoAbertoTest, TheReportOffersEveryRowsPerson)
{
    // Replaces the report dialog without opening it. The two properties are read inside exec(),
    // once the caller has set them, and Rejected ends the dialog as if it had been cancelled.
    struct Relatorio : QDialog {
        QString tela;
        QStringList registros;
        int exec() override
        {
            tela = property("RelatorioTela").toString();
            registros = property("FiltroRegistro").toStringList();
            return Rejected;
        }
    } relatorio;
    Formularios::RegistrarDialogo(QStringLiteral("TfrmRelatorio"), [&relatorio] { return &relatorio; });
    form->btnImprimirClick();
    // The factory returns the address of a local object, so it is removed before that object goes
    // out of scope.
    Formularios::Remover(QStringLiteral("TfrmRelatorio"));
    EXPECT_EQ(relatorio.tela, u"Contas a Pagar");
    const auto nome = [&](const char *tabela, qint32 id) {
        return texto(QStringLiteral("SELECT nomerazao FROM %1 WHERE id = %2").arg(QLatin1String(tabela)).arg(id));
    };
    QStringList registros = relatorio.registros;
    // The order of the people is not under test; sorting makes the comparison independent of it.
    registros.sort();
    EXPECT_EQ(registros, (QStringList{QStringLiteral("Nome | 0000000005 | ") + nome("proprietarios", 5),
                                      QStringLiteral("Nome | 0000000006 | ") + nome("proprietarios", 6),
                                      QStringLiteral("Nome | 0000000009 | ") + nome("outros", 9)}));
}

TEST(PagamentoRegrasTest, TheOpenListsCpmfFigures)
{
    const auto reais = [](double v) { return *Currency::fromDouble(v); };
    struct Caso {
        double total, despesas, taxa, semCpmf, cpmf;
    };
    // The tax falls on the total less the expenses, which come in negative: 1000 - (-100) = 1100,
    // and 0,38 % of it is 4,18, leaving 995,82. The third case checks rounding: 333,33 gives
    // 1,266654, taken as 1,27. A zero rate changes nothing.
    for (const Caso &c : {Caso{1000, 0, 0.38, 996.20, -3.80}, Caso{1000, -100, 0.38, 995.82, -4.18}, Caso{333.33, 0, 0.38, 332.06, -1.27},
                          Caso{500, 0, 0, 500, 0}}) {
        EXPECT_EQ(PagamentoRegras::ValorMenosCpmf(reais(c.total), reais(c.despesas), c.taxa), reais(c.semCpmf)) << c.total;
        EXPECT_EQ(PagamentoRegras::CpmfAberto(reais(c.total), reais(c.despesas), c.taxa), reais(c.cpmf)) << c.total;
    }
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(PagamentoAbertoTest);

} // namespace
