// The register of instalment plans offscreen on a real server over TCP, on both databases: a sale
// plan typed on the window and saved, the fixed day that leaves no interval, and the plan service
// the receivable and payable editors reach through the window, which closes again when it was
// opened only for that call.
#include "client/sales/parcelamento/ParcelamentoCadastro.h"
#include "client/shell/FormulariosAbertos.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "tests/client/sales/VendaServidorTeste.h"
#include "tests/support/LinhasFinanceiras.h"
#include "ui_ParcelamentoCadastro.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>

namespace {

// Drives the plan window through its real widgets and data sets, then reads the outcome back from
// the database with SQL. Text goes in through digitar, the answer to a confirmation is queued on
// prompts before the action that asks for it, and Novo, Gravar and Excluir run inside
// ActionGuard::run. Tests that keep the form on the stack switch off its deletion on close, while
// the plan service test makes it on the heap and watches it disappear through a QPointer.
class ParcelamentoCadastroTest : public VendaServidorTeste {
protected:
    // Imitates a user leaving a field. setText resets the modified flag, so setModified has to
    // come after it, and the focus-out event and editingFinished let the form's handlers react to
    // a text set by code.
    static void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setText(texto);
        campo->setModified(true);
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(campo, &saida);
        emit campo->editingFinished();
    }
};

TEST_P(ParcelamentoCadastroTest, ASalePlanTypedOnTheWindowIsSaved)
{
    TfrmParcelamento form(*sm, *modulos);
    // The form lives on the stack, so closing it must not make Qt delete it.
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    // A child widget reports isVisible() only while its window is shown, so the visibility checks
    // below depend on this call.
    form.show();
    ActionGuard::run([&] { form.Novo(); });
    Ui::TfrmParcelamento &u = form.ui();
    EXPECT_FALSE(u.PanelFinanciamentoVendas->isVisible());
    digitar(u.txtDescricao, QStringLiteral("Entrada + 2 vezes"));
    digitar(u.txtNumeroParcela, QStringLiteral("3"));
    digitar(u.txtIntervalo, QStringLiteral("30"));
    digitar(u.txtCarencia, QStringLiteral("10"));
    // Clicked after 30 was typed, so the 0 expected below proves that the window overwrote the
    // interval instead of finding it empty.
    u.ckbVencimento->click();
    EXPECT_FALSE(u.txtIntervalo->isEnabled()) << "the same day each month has no interval";
    EXPECT_EQ(u.txtIntervalo->text(), QStringLiteral("0"));
    u.ckbParcelamentoVenda->click();
    EXPECT_TRUE(u.PanelFinanciamentoVendas->isVisible());
    digitar(u.txtTaxaJuros, QStringLiteral("0,7500"));
    digitar(u.txtReajusteApos, QStringLiteral("12"));
    prompts->enqueue(PromptButton::Yes);
    // The count taken before saving lets textosDesde return just the texts shown by Gravar. One
    // text means that no message came on top of the confirmation.
    const qsizetype antes = prompts->texts().size();
    ActionGuard::run([&] { form.Gravar(); });
    EXPECT_EQ(textosDesde(antes).size(), 1) << textosDesde(antes).join(QLatin1Char('|')).toStdString();
    // The row comes back as one string with a space between columns: the interval is stored as 0,
    // not the 30 typed first.
    EXPECT_EQ(linhas(QStringLiteral("SELECT descricao, numeroparcela, intervalo, carencia, fixarvencto, parcelamentoparavenda, vendareajusteapos"
                                    " FROM parcelamentos")),
              QStringList{"Entrada + 2 vezes 3 0 10 Sim Sim 12"});
    // Compared as a number, so the count of decimals the column returns does not matter; the typed
    // 0,7500 must come back as 0.75.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT vendataxajuros FROM parcelamentos")).toDouble(), 0.75);
    form.close();
}

TEST_P(ParcelamentoCadastroTest, ThePlanServiceRunsThroughTheWindowOpenedForIt)
{
    inserir("parcelamentos", {{"id", 50}, {"descricao", "2 vezes"}, {"numeroparcela", 2}, {"intervalo", 30}, {"carencia", 30}, {"fixarvencto", "Não"}});
    documentoCriar(banco(), QStringLiteral("contapagars"), 10, {{"valor", 500}, {"dataemissao", QDate(2024, 1, 10)}, {"parcelamento_id", 50}});
    // The document starts with one unpaid instalment of the full 500, which the plan of two must
    // supersede.
    parcelaCriar(banco(), QStringLiteral("contapagar_parcelas"), 101, 10, {{"parcela", 1}, {"valorparcela", 500}, {"ok", "Não"}});
    ClientDataSet &parcelas = modulos->DMF().dataSet(QStringLiteral("cdsCtaPagarDet"));
    ClientDataSet doc;
    for (const auto &[campo, tipo] : {std::pair{"ID", FieldType::Integer}, {"PARCELAMENTO_ID", FieldType::Integer}, {"LOCACAO_ID", FieldType::Integer},
                                      {"VALOR", FieldType::Float}, {"DATAEMISSAO", FieldType::Date}})
        doc.addField(ClientField::data(QString::fromLatin1(campo), tipo));
    doc.createDataSet();
    doc.append();
    // The first pair spells out QVariant so that integers, a double and a date fit in one list.
    // LOCACAO_ID is left unset, as this document belongs to no rental.
    for (const auto &[campo, v] : {std::pair<const char *, QVariant>{"ID", 10}, {"PARCELAMENTO_ID", 50}, {"VALOR", 500.0}, {"DATAEMISSAO", QDate(2024, 1, 10)}})
        doc.setValue(QString::fromLatin1(campo), v);
    doc.post();

    // Made on the heap because the window is expected to destroy itself; the QPointer turns null
    // when that happens.
    QPointer<TfrmParcelamento> form = new TfrmParcelamento(*sm, *modulos);
    form->show();
    ExecutarEmTransacao(*sm, [&] {
        // The service is reached by its registered text, and its arguments go by position: the
        // instalments' data set, the document's data set, then the names as text.
        FormulariosAbertos::Executar(QStringLiteral("TfrmParcelamento.Parcelamento"),
                                     {QVariant::fromValue<QObject *>(&parcelas), QVariant::fromValue<QObject *>(&doc), QStringLiteral("contapagars"),
                                      QStringLiteral("contapagar_parcelas"), QStringLiteral("tipodespesa")});
    });
    // The grace of 30 days takes 10 January to 9 February, and the interval of 30 more, across a
    // February of 29 days, to 10 March. 500 in two is 250 each.
    EXPECT_EQ(linhas(QStringLiteral("SELECT parcela, vencimento, valorparcela FROM contapagar_parcelas ORDER BY parcela")),
              (QStringList{"1 2024-02-09 250.00", "2 2024-03-10 250.00"}));
    QApplication::processEvents();
    // processEvents does not carry out deferred deletions, so they are sent explicitly before the
    // pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << "opened only for the call, it closed";
}

TEST_P(ParcelamentoCadastroTest, ASalePlanChoosesItsIntervalByNameAndAnOtherPlanInDays)
{
    // Plan 60 is not for sales, so its interval of 30 counts days; plan 61 is for sales, and its 6
    // counts months.
    inserir("parcelamentos", {{"id", 60}, {"descricao", "A prazo"}, {"numeroparcela", 4}, {"intervalo", 30}, {"carencia", 30},
                              {"fixarvencto", "Não"}, {"parcelamentoparavenda", "Não"}});
    inserir("parcelamentos", {{"id", 61}, {"descricao", "Financiamento"}, {"numeroparcela", 12}, {"intervalo", 6}, {"carencia", 30},
                              {"fixarvencto", "Não"}, {"parcelamentoparavenda", "Sim"}});
    TfrmParcelamento form(*sm, *modulos);
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.show();
    Ui::TfrmParcelamento &u = form.ui();
    ClientDataSet &planos = modulos->DMC().dataSet(QStringLiteral("cdsParcelamento"));
    // Moving the module's data set to another record is enough to make the open window switch
    // between the two interval fields.
    ASSERT_TRUE(planos.locate(QStringLiteral("ID"), {60}));
    EXPECT_TRUE(u.txtIntervalo->isVisible());
    EXPECT_FALSE(u.cbIntervaloVenda->isVisible());
    EXPECT_EQ(u.txtIntervalo->text(), QStringLiteral("30"));
    ASSERT_TRUE(planos.locate(QStringLiteral("ID"), {61}));
    EXPECT_FALSE(u.txtIntervalo->isVisible());
    EXPECT_TRUE(u.cbIntervaloVenda->isVisible());
    EXPECT_EQ(u.cbIntervaloVenda->currentText(), QStringLiteral("Semestral"));

    // Each name keeps its number of months.
    for (const auto &[nome, meses] : {std::pair{"Anual", 12}, {"Única", 0}, {"Trimestral", 3}, {"Mensal", 1}}) {
        u.cbIntervaloVenda->setCurrentText(QString::fromUtf8(nome));
        // Setting the text by code does not emit activated, which Qt reserves for a choice by the
        // user, so the test emits it.
        emit u.cbIntervaloVenda->activated(u.cbIntervaloVenda->currentIndex());
        prompts->enqueue(PromptButton::Yes);
        ActionGuard::run([&] { form.Gravar(); });
        EXPECT_EQ(valor(QStringLiteral("SELECT intervalo FROM parcelamentos WHERE id = 61")).toInt(), meses) << nome;
    }

    // Turning a plan into a sale plan on the window swaps the days for the names.
    ASSERT_TRUE(planos.locate(QStringLiteral("ID"), {60}));
    u.ckbParcelamentoVenda->click();
    EXPECT_TRUE(u.cbIntervaloVenda->isVisible());
    EXPECT_FALSE(u.txtIntervalo->isVisible());
    u.cbIntervaloVenda->setCurrentText(QStringLiteral("Trimestral"));
    emit u.cbIntervaloVenda->activated(u.cbIntervaloVenda->currentIndex());
    prompts->enqueue(PromptButton::Yes);
    ActionGuard::run([&] { form.Gravar(); });
    // Five saves queued five answers, and none may be left over: each save really asked.
    EXPECT_EQ(prompts->answersLeft(), 0);
    // The 30 days are gone: "Trimestral" is stored as 3, together with the sale flag.
    EXPECT_EQ(linhas(QStringLiteral("SELECT intervalo, parcelamentoparavenda FROM parcelamentos WHERE id = 60")), QStringList{"3 Sim"});
    form.close();
}

TEST_P(ParcelamentoCadastroTest, APlanADocumentStillNamesIsNotDeleted)
{
    // The three plans are alike except for their use: a receivable names 70, a payable names 71
    // and nothing names 72.
    for (int id : {70, 71, 72})
        inserir("parcelamentos", {{"id", id}, {"descricao", QStringLiteral("Plano %1").arg(id)}, {"numeroparcela", 2}, {"intervalo", 30},
                                  {"carencia", 30}, {"fixarvencto", "Não"}, {"parcelamentoparavenda", "Não"}});
    documentoCriar(banco(), QStringLiteral("contarecebers"), 20, {{"valor", 300}, {"dataemissao", QDate(2024, 1, 10)}, {"parcelamento_id", 70}});
    documentoCriar(banco(), QStringLiteral("contapagars"), 21, {{"valor", 300}, {"dataemissao", QDate(2024, 1, 10)}, {"parcelamento_id", 71}});
    TfrmParcelamento form(*sm, *modulos);
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.show();
    ClientDataSet &planos = modulos->DMC().dataSet(QStringLiteral("cdsParcelamento"));
    const struct {
        int plano;
        const char *recusa; // empty: deleted
    } casos[] = {{70, "1 conta(s) a receber e 0 conta(s) a pagar"}, {71, "0 conta(s) a receber e 1 conta(s) a pagar"}, {72, ""}};
    for (const auto &caso : casos) {
        ASSERT_TRUE(planos.locate(QStringLiteral("ID"), {caso.plano}));
        prompts->enqueue(PromptButton::Yes);
        const qsizetype antes = prompts->texts().size();
        ActionGuard::run([&] { form.Excluir(); });
        const QString mostrado = textosDesde(antes).join(QLatin1Char('|'));
        // Asked of the database itself, so a record removed from the client's data set alone would
        // not count as deleted.
        const bool existe = valor(QStringLiteral("SELECT COUNT(*) FROM parcelamentos WHERE id = %1").arg(caso.plano)).toInt() == 1;
        // Tests the first character: an empty text marks the plan that must go.
        if (*caso.recusa) {
            EXPECT_TRUE(mostrado.contains(QStringLiteral("Este parcelamento não pode ser excluído"))) << mostrado.toStdString();
            EXPECT_TRUE(mostrado.contains(QString::fromUtf8(caso.recusa))) << mostrado.toStdString();
            EXPECT_TRUE(existe) << caso.plano;
        } else {
            EXPECT_FALSE(existe) << "an unused plan goes";
        }
    }
    form.close();
}

// Runs each test above once on Firebird and once on MySQL.
INSTANTIATE_TEST_SUITE_P(Databases, ParcelamentoCadastroTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL), databaseKindTestName);

} // namespace
