// A form laid out in Designer and bound by "campo": the widgets show the current record in
// Brazilian forms on a machine of another locale, follow the cursor and the insert state, and what
// is typed goes into the record only when it changed.
#include "platform/core/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/DataGrid.h"
#include "ui_FichaTeste.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Built on the first call and shared afterwards, since Qt allows a single application object per
// process.
QApplication &aplicacao()
{
    static int argc = 1;
    static char nome[] = "test_ui_binder";
    static char *argv[] = {nome, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// The application before the fixtures' widgets.
class Ambiente : public ::testing::Environment {
public:
    void SetUp() override { aplicacao(); }
};
// Registered during static initialisation, so its SetUp runs before the first fixture is
// constructed. DataBinderTest holds a QWidget as a member, built before the fixture's own SetUp,
// and a QWidget without a QApplication aborts the program. GoogleTest owns the object and deletes
// it.
const auto *ambiente = ::testing::AddGlobalTestEnvironment(new Ambiente);

class DataBinderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        aplicacao();
        // US English writes 1,234.56 and puts the month first, so Brazilian text in the controls
        // cannot come from the default locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        fichas.addField(ClientField::data("ID", FieldType::Integer));
        fichas.addField(ClientField::data("NOME", FieldType::String, 40));
        fichas.addField(ClientField::data("VALOR", FieldType::Currency));
        fichas.addField(ClientField::data("VENCIMENTO", FieldType::Date));
        fichas.addField(ClientField::data("ATIVO", FieldType::String, 3));
        fichas.addField(ClientField::data("PARCELAS", FieldType::Integer));
        fichas.createDataSet();
        linha(1, "Ana Souza", Currency::fromCents(123456), QDate(2024, 3, 5), "Sim", 12);
        linha(2, "Bruno Lima", Currency::fromCents(-5), QDate(2025, 12, 31), "Não", 1);
        // Takes the two sample rows out of the change log, so changeCount() in the tests counts
        // what the test itself did.
        fichas.mergeChangeLog();
        // The appends leave the cursor on the second row; moving back makes Ana Souza the record
        // that the binder shows first.
        fichas.first();
        ui.setupUi(&form);
        binder = std::make_unique<DataBinder>(&form, fichas);
    }
    // The default locale is process-wide, so it is set to C here and the US one does not leak into
    // later tests.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    // Appends and posts one complete record. The char texts are read as UTF-8 because "Não" holds
    // a non-ASCII letter.
    void linha(int id, const char *nome, Currency valor, QDate data, const char *ativo, int parcelas)
    {
        fichas.append();
        fichas.setValue("ID", id);
        fichas.setValue("NOME", QString::fromUtf8(nome));
        fichas.setValue("VALOR", QVariant::fromValue(valor));
        fichas.setValue("VENCIMENTO", data);
        fichas.setValue("ATIVO", QString::fromUtf8(ativo));
        fichas.setValue("PARCELAS", parcelas);
        fichas.post();
    }

    ClientDataSet fichas;
    QWidget form;
    Ui::FichaTeste ui;
    // Declared last so that it is destroyed first, while the form, its widgets and the data set it
    // was built on still exist.
    std::unique_ptr<DataBinder> binder;
};

TEST_F(DataBinderTest, ShowsTheRecordInBrazilianFormsAndFollowsTheCursor)
{
    EXPECT_EQ(ui.edtNome->text(), "Ana Souza");
    // 123456 cents is 1234.56, shown with a dot for thousands and a comma for decimals.
    EXPECT_EQ(ui.edtValor->text(), "1.234,56");
    EXPECT_EQ(ui.edtVencimento->text(), "05/03/2024");
    EXPECT_TRUE(ui.chkAtivo->isChecked());
    EXPECT_EQ(ui.edtParcelas->text(), "12");
    // The field was added as "VALOR", so the lookup by field name ignores case.
    EXPECT_EQ(binder->controle("valor"), ui.edtValor);

    fichas.next();
    EXPECT_EQ(ui.edtNome->text(), "Bruno Lima");
    // -5 cents keeps its sign and its leading zero although the whole part is 0.
    EXPECT_EQ(ui.edtValor->text(), "-0,05");
    EXPECT_EQ(ui.edtVencimento->text(), "31/12/2025");
    EXPECT_FALSE(ui.chkAtivo->isChecked());
    EXPECT_EQ(fichas.state(), ClientDataSet::State::Browse); // showing is not editing

    fichas.append();
    // Only ID is set, so NOME and VALOR stay null and their edits must go blank rather than keep
    // Bruno's values.
    fichas.setValue("ID", 3);
    fichas.post();
    EXPECT_EQ(ui.edtNome->text(), "");
    EXPECT_EQ(ui.edtValor->text(), "");
    fichas.prior();
    EXPECT_EQ(ui.edtNome->text(), "Bruno Lima");
}

// An amount only shown reads 0,00 where the record holds none; nothing goes back into the record.
TEST_F(DataBinderTest, AReadOnlyAmountWithoutValueReadsZeroAndWritesNothing)
{
    fichas.append();
    fichas.setValue("ID", 3);
    fichas.post();
    fichas.mergeChangeLog();
    EXPECT_EQ(ui.edtValor->text(), "") << "editable: empty, for the user to type";
    ui.edtValor->setReadOnly(true);
    // The cursor leaves the record and comes back so that the edit is filled again, now as
    // read-only; the text it already had was written while it was editable.
    fichas.first();
    fichas.last();
    EXPECT_EQ(ui.edtValor->text(), "0,00");
    // The edit reads 0,00 while the record holds null. Taking that difference for typed input
    // would open an edit and store a zero, which the next three checks rule out.
    binder->enviar();
    EXPECT_EQ(fichas.state(), ClientDataSet::State::Browse);
    EXPECT_TRUE(fichas.isNull("VALOR"));
    EXPECT_EQ(fichas.changeCount(), 0);
    // No record at all shows no amount.
    while (!fichas.isEmpty()) {
        // Goes to the first record before each delete, so the loop reaches every row wherever the
        // cursor was.
        fichas.first();
        fichas.deleteRecord();
    }
    EXPECT_EQ(ui.edtValor->text(), "");
}

TEST_F(DataBinderTest, TypedValuesGoIntoTheRecordAndPostWithIt)
{
    binder->enviar();
    EXPECT_EQ(fichas.state(), ClientDataSet::State::Browse); // nothing changed, nothing edited

    ui.edtNome->setText("Ana Souza Lima");
    ui.edtValor->setText("2.500,10");
    ui.edtVencimento->setText("10/04/2024");
    // The tick box stands for text: unchecking it writes "Não" into ATIVO, the counterpart of the
    // "Sim" that shows as checked.
    ui.chkAtivo->setChecked(false);
    binder->enviar();
    EXPECT_EQ(fichas.state(), ClientDataSet::State::Edit);
    fichas.post();
    EXPECT_EQ(fichas.value("NOME").toString(), "Ana Souza Lima");
    EXPECT_EQ(fichas.value("VALOR").value<Currency>(), Currency::fromCents(250010));
    EXPECT_EQ(fichas.value("VENCIMENTO").toDate(), QDate(2024, 4, 10));
    EXPECT_EQ(fichas.value("ATIVO").toString(), "Não");
    // Four fields changed in the same record, yet the log counts one change, as it goes by record.
    EXPECT_EQ(fichas.changeCount(), 1);

    // An impossible date and an emptied amount are nulls, not garbage.
    ui.edtVencimento->setText("31/02/2024");
    ui.edtValor->clear();
    binder->enviar();
    fichas.post();
    EXPECT_TRUE(fichas.isNull("VENCIMENTO"));
    EXPECT_TRUE(fichas.isNull("VALOR"));
}

TEST_F(DataBinderTest, GridTakesItsColumnsAndTitlesFromTheLayoutAndMovesTheCursor)
{
    DataGrid &grade = *ui.grdFichas;
    ASSERT_EQ(grade.dataSet(), &fichas);
    // Columns are looked up by field name because the layout may order them differently from the
    // data set.
    const int nome = grade.colunaDoCampo("NOME");
    EXPECT_EQ(grade.model()->headerData(nome, Qt::Horizontal).toString(), "Nome do cliente");
    EXPECT_EQ(grade.model()->headerData(grade.colunaDoCampo("VALOR"), Qt::Horizontal).toString(), "VALOR");
    EXPECT_TRUE(grade.isColumnHidden(grade.colunaDoCampo("VENCIMENTO")));
    // NOME is the second field added but is shown first: the visual position comes from the layout
    // and is not the model's column number.
    EXPECT_EQ(grade.horizontalHeader()->visualIndex(nome), 0);

    grade.setCurrentIndex(grade.model()->index(1, nome));
    // Model rows count from 0 and recNo() from 1, so row 1 is record 2. The cursor link works both
    // ways: choosing a cell moves the data set, and first() below moves the grid.
    EXPECT_EQ(fichas.recNo(), 2);
    EXPECT_EQ(ui.edtNome->text(), "Bruno Lima");
    fichas.first();
    EXPECT_EQ(grade.currentIndex().row(), 0);

    grade.setSomenteLeitura("NOME", true);
    // Read-only is enforced through the model's item flags, which the view consults before it
    // opens an editor.
    EXPECT_FALSE(grade.model()->flags(grade.model()->index(0, nome)) & Qt::ItemIsEditable);
}

} // namespace
