/*
 * Checks how data set values become cell text and how typed text becomes values again.
 * fieldDisplayText is tested alone on a table of types and formats; the other tests put a
 * DataSetModel over an in-memory ClientDataSet, so reads, edits and filtering pass through the
 * data set's cursor, state and records. A refused edit makes setData return false and emits
 * editRefused with a message, leaving the stored value as it was.
 */
#include "platform/core/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataSetModel.h"
#include "platform/dataset/FieldDisplay.h"

#include <gtest/gtest.h>

namespace {

// One row of the display table. An empty format selects the field type's default form, and
// expected is UTF-8 text.
struct Exibicao {
    FieldType type;
    const char *format;
    QVariant value;
    const char *expected;
};

class FieldDisplayText : public testing::TestWithParam<Exibicao> {};

TEST_P(FieldDisplayText, BrazilianFormsByTypeAndFormat)
{
    const Exibicao &e = GetParam();
    // Only the type and the display format matter here, so the field needs no data set behind it.
    ClientField field = ClientField::data("X", e.type);
    field.displayFormat = e.format;
    EXPECT_EQ(fieldDisplayText(field, e.value), QString::fromUtf8(e.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FieldDisplayText,
    testing::Values(
        Exibicao{FieldType::Currency, "#,##0.00", QVariant::fromValue(Currency::fromCents(123456789)), "1.234.567,89"},
        Exibicao{FieldType::Currency, "", QVariant::fromValue(Currency::fromRaw(-50)), "-0,01"},
        Exibicao{FieldType::Currency, "0.0000", QVariant::fromValue(Currency::fromRaw(12345)), "1,2345"},
        Exibicao{FieldType::Bcd, "#,##0.0000", "1234.5", "1.234,5000"},
        Exibicao{FieldType::Bcd, "", "0.125", "0,125"},
        Exibicao{FieldType::Float, "#,##0.00", 2.345, "2,35"},
        Exibicao{FieldType::Float, "", 0.1, "0,1"},
        Exibicao{FieldType::Integer, "", 1234567, "1234567"},
        Exibicao{FieldType::Date, "dd/mm/yyyy", QDate(2024, 2, 29), "29/02/2024"},
        Exibicao{FieldType::Boolean, "", true, "Sim"},
        Exibicao{FieldType::String, "", QVariant(), ""},
        Exibicao{FieldType::Blob, "", QByteArray("\x89PNG"), ""}));

class DataSetModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        ClientField id = ClientField::data("ID", FieldType::Integer);
        // A hidden field gets no model column, so in the tests on this fixture column 0 is NOME
        // and column 1 is VALOR, one less than their positions in the data set.
        id.visible = false;
        cds.addField(id);
        ClientField nome = ClientField::data("NOME", FieldType::String, 40);
        nome.displayLabel = "Nome";
        cds.addField(nome);
        ClientField valor = ClientField::data("VALOR", FieldType::Currency);
        valor.displayFormat = "#,##0.00";
        valor.displayLabel = "Valor";
        cds.addField(valor);
        // Each row lists its values in the order of dataFieldDefs(), hidden ID included. Rows
        // loaded this way are not logged as changes, which lets a test expect a count of 1 after
        // one edit.
        cds.loadPacket(DataPacket{cds.dataFieldDefs(),
                                  {{1, "Ana", QVariant::fromValue(Currency::fromCents(150000))},
                                   {2, "Bia", QVariant::fromValue(Currency::fromCents(5))}}});
    }

    ClientDataSet cds;
};

TEST_F(DataSetModelTest, VisibleFieldsAsColumnsWithTheirLabels)
{
    DataSetModel model(&cds);
    EXPECT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal), "Nome");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal), "Valor");
    EXPECT_EQ(model.data(model.index(0, 1)), "1.500,00");
    // The edit role gives the Currency itself, not the formatted text that the default display
    // role returns.
    EXPECT_EQ(model.data(model.index(1, 1), Qt::EditRole).value<Currency>(), Currency::fromCents(5));
}

TEST_F(DataSetModelTest, EditingACellEditsThatRecord)
{
    DataSetModel model(&cds);
    int changed = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changed; });
    // The cursor starts elsewhere, on the first record; setData has to move it to row 1 before
    // editing, or Ana would be renamed.
    EXPECT_TRUE(model.setData(model.index(1, 0), "Beatriz"));
    EXPECT_EQ(cds.recNo(), 2);
    EXPECT_EQ(cds.state(), ClientDataSet::State::Edit);
    EXPECT_EQ(model.data(model.index(1, 0)), "Beatriz");
    // Counted before post(), so the view is told of the new text while the record is still being
    // edited, and told once.
    EXPECT_EQ(changed, 1);
    cds.post();
    EXPECT_EQ(cds.changeCount(), 1);
}

TEST_F(DataSetModelTest, ARefusedValueIsReportedAndChangesNothing)
{
    DataSetModel model(&cds);
    QStringList refused;
    QObject::connect(&model, &DataSetModel::editRefused, [&](const QString &m) { refused << m; });
    EXPECT_FALSE(model.setData(model.index(0, 1), "um real"));
    ASSERT_EQ(refused.size(), 1);
    // The message names the field, VALOR, and not its label "Valor"; the comparison is
    // case-sensitive.
    EXPECT_TRUE(refused[0].contains("VALOR"));
    EXPECT_EQ(cds.value("VALOR").value<Currency>(), Currency::fromCents(150000));
}

// A payment date typed into an empty cell as the user writes dates: read as that day; an emptied
// cell is null again; a text that is no date is refused with its message and changes nothing.
TEST(DataSetModelDatas, ADateTypedInACellIsReadAsWrittenHere)
{
    ClientDataSet cds;
    cds.addField(ClientField::data("ID", FieldType::Integer));
    cds.addField(ClientField::data("DATAPAGTO", FieldType::Date));
    cds.loadPacket(DataPacket{cds.dataFieldDefs(), {{1, QVariant()}}});
    DataSetModel model(&cds);
    QStringList refused;
    QObject::connect(&model, &DataSetModel::editRefused, [&](const QString &m) { refused << m; });
    // Neither field is hidden here, so column 1 is DATAPAGTO.
    const QModelIndex celula = model.index(0, 1);
    const struct {
        const char *digitado;
        QDate lida;
        bool aceita;
    } casos[] = {{"12/03/2026", QDate(2026, 3, 12), true}, {" 1/4/26 ", QDate(2026, 4, 1), true}, {"", QDate(), true},
                 {"31/02/2026", QDate(), false}, {"amanhã", QDate(), false}};
    // The cases share one cell and their order matters. The empty text comes right after 1 April
    // 2026, so it has to clear a real date, and the two refused texts then expect the null it
    // left. " 1/4/26 " also shows that spaces are ignored, the day comes first and a two-digit
    // year falls in this century.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        refused.clear();
        EXPECT_EQ(model.setData(celula, QString::fromUtf8(c.digitado)), c.aceita);
        EXPECT_EQ(refused.isEmpty(), c.aceita);
        EXPECT_EQ(cds.value("DATAPAGTO").toDate(), c.lida);
    }
}

// An amount or a rate typed into a cell as the user writes numbers ("0,38", "1.234,56"): read as that
// number in a money, a decimal and a floating field alike (an index's monthly rates were refused);
// the invariant form a program writes still reads the same, and a text that is no number is refused.
TEST(DataSetModelNumeros, ANumberTypedInACellIsReadAsWrittenHere)
{
    ClientDataSet cds;
    cds.addField(ClientField::data("VALOR", FieldType::Currency));
    ClientField taxa = ClientField::data("TAXA", FieldType::Bcd);
    // Four decimals are enough to hold every number in the table exactly.
    taxa.def.precision = 18;
    taxa.def.scale = 4;
    cds.addField(taxa);
    cds.addField(ClientField::data("FATOR", FieldType::Float));
    cds.loadPacket(DataPacket{cds.dataFieldDefs(), {{QVariant(), QVariant(), QVariant()}}});
    DataSetModel model(&cds);
    QStringList refused;
    QObject::connect(&model, &DataSetModel::editRefused, [&](const QString &m) { refused << m; });
    const struct {
        const char *digitado;
        double lido;
        bool aceito;
    } casos[] = {{"0,38", 0.38, true}, {"1.234,56", 1234.56, true}, {"-0,5", -0.5, true}, {",25", 0.25, true},
                 {"2500.00", 2500, true}, {"12", 12, true}, {"um real", 12, false}, {"1,2,3", 12, false}};
    // The cases run in order on one cell per column: both refused texts expect 12, the value left
    // by the accepted "12" before them. A dot groups thousands when a comma follows, as in
    // "1.234,56", but is the decimal point in "2500.00", which reads as 2500 and not 250000.
    for (int coluna = 0; coluna < 3; ++coluna)
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.digitado) + " na coluna " + std::to_string(coluna));
            refused.clear();
            EXPECT_EQ(model.setData(model.index(0, coluna), QString::fromUtf8(c.digitado)), c.aceito);
            EXPECT_EQ(refused.isEmpty(), c.aceito);
            // Data set positions and model columns coincide because all three fields are visible.
            const QVariant v = cds.value(coluna);
            EXPECT_DOUBLE_EQ(coluna == 0 ? v.value<Currency>().toDouble() : v.toString().toDouble(), c.lido);
        }
}

TEST_F(DataSetModelTest, FilteringResetsTheRows)
{
    DataSetModel model(&cds);
    int reset = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++reset; });
    // Setting the filter only supplies the test; setFiltered(true) turns it on.
    cds.setFilter([](const RecordValues &r) { return r.value("NOME") == "Bia"; });
    cds.setFiltered(true);
    // At least one reset, not an exact number, since what matters is that views drop their old row
    // indexes.
    EXPECT_GE(reset, 1);
    EXPECT_EQ(model.rowCount(), 1);
    // Row 0 is now Bia, who was row 1: model rows follow the filtered records, not their stored
    // positions.
    EXPECT_EQ(model.data(model.index(0, 0)), "Bia");
}

} // namespace
