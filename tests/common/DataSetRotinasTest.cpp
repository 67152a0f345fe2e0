/*
 * Exercises helpers over an in-memory data set: detecting changes in the data set or in one field,
 * toggling the sort order of a column, and swapping a field's type to suit a named database. Each
 * test fills its own data set with the same eight fields and three rows, so nothing carries over
 * between tests. A type swap closes the data set, so tests that need values afterwards load a new
 * packet built from the adjusted definitions.
 */
#include "common/DataSetRotinas.h"
#include "platform/core/Currency.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <gtest/gtest.h>

namespace {

// DOCUMENTO runs B-2, A-1, C-3 while ID runs 1, 2, 3, so a sort visibly changes the order. Row 2
// is null from VALOR onwards, which the null comparisons rely on.
void abrirContas(ClientDataSet &cds)
{
    ClientField id = ClientField::data("ID", FieldType::Integer);
    id.def.inKey = true;
    id.displayLabel = "Código";
    cds.addField(id);
    cds.addField(ClientField::data("DOCUMENTO", FieldType::String, 20));
    cds.addField(ClientField::data("VALOR", FieldType::Currency));
    cds.addField(ClientField::data("JUROS", FieldType::Float));
    cds.addField(ClientField::data("TAXA", FieldType::Bcd));
    cds.addField(ClientField::data("OBS", FieldType::Memo));
    cds.addField(ClientField::data("PARCELAS", FieldType::SmallInt));
    cds.addField(ClientField::data("TOTAL_ID", FieldType::LargeInt));
    // Definitions come from the data set itself, so packet and fields agree; the values in each
    // row must follow the order of the addField calls.
    DataPacket packet{cds.dataFieldDefs(), {}};
    packet.rows = {
        {1, "B-2", QVariant::fromValue(Currency::fromCents(10050)), 0.5, "1.25", "x", 2, qlonglong(9)},
        {2, "A-1", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {3, "C-3", QVariant::fromValue(Currency::fromCents(1)), 1.0, "0.0001", "", 1, qlonglong(1)},
    };
    cds.loadPacket(packet);
}

TEST(DataSetAlterado, PendingEditsAndUnappliedChangesCount)
{
    ClientDataSet cds;
    abrirContas(cds);
    EXPECT_FALSE(DataSetAlterado(cds));
    cds.edit();
    EXPECT_FALSE(DataSetAlterado(cds)) << "editing without changing anything";
    cds.setValue("DOCUMENTO", "B-2a");
    EXPECT_TRUE(DataSetAlterado(cds)) << "changed, not posted";
    cds.post();
    EXPECT_TRUE(DataSetAlterado(cds)) << "posted, not applied";
    // Merging the log makes the posted row the new baseline, so nothing is left pending.
    cds.mergeChangeLog();
    EXPECT_FALSE(DataSetAlterado(cds));
    cds.append();
    cds.setValue("ID", 4);
    EXPECT_TRUE(DataSetAlterado(cds));
}

TEST(CampoAlterado, NewAgainstReadValueNullsIncluded)
{
    ClientDataSet cds;
    abrirContas(cds);
    // Record numbers start at 1, so this is the A-1 row, whose VALOR is null.
    cds.setRecNo(2);
    cds.edit();
    EXPECT_FALSE(CampoAlterado(cds, "VALOR")) << "null and null";
    cds.setValue("VALOR", QVariant::fromValue(Currency()));
    EXPECT_TRUE(CampoAlterado(cds, "VALOR")) << "null and zero";
    cds.setValue("DOCUMENTO", "A-1");
    EXPECT_FALSE(CampoAlterado(cds, "DOCUMENTO")) << "the same text again";
    cds.post();
    // Moves to the B-2 row, whose VALOR is 10050 cents, to test the opposite direction: a value
    // replaced by null.
    cds.first();
    cds.edit();
    cds.setValue("VALOR", QVariant());
    EXPECT_TRUE(CampoAlterado(cds, "VALOR")) << "a value and null";
    EXPECT_THROW(CampoAlterado(cds, "NAO_EXISTE"), AppError);
}

TEST(DataSetOrdenar, AscendingThenDescendingThenAscending)
{
    ClientDataSet cds;
    abrirContas(cds);
    // Walks the rows in the current index order and ends at eof, so each call has to start from
    // first().
    auto documentos = [&] {
        QStringList list;
        for (cds.first(); !cds.eof(); cds.next())
            list << cds.value("DOCUMENTO").toString();
        return list;
    };
    // The index name is "a" or "d" plus the field name. Repeating the call on the same field flips
    // the letter.
    DataSetOrdenar(cds, "DOCUMENTO");
    EXPECT_EQ(cds.indexName(), "aDOCUMENTO");
    EXPECT_EQ(documentos(), (QStringList{"A-1", "B-2", "C-3"}));
    DataSetOrdenar(cds, "DOCUMENTO");
    EXPECT_EQ(cds.indexName(), "dDOCUMENTO");
    EXPECT_EQ(documentos(), (QStringList{"C-3", "B-2", "A-1"}));
    DataSetOrdenar(cds, "DOCUMENTO");
    EXPECT_EQ(cds.indexName(), "aDOCUMENTO");
    EXPECT_EQ(documentos(), (QStringList{"A-1", "B-2", "C-3"}));
    DataSetOrdenar(cds, "VALOR"); // another field starts ascending
    EXPECT_EQ(cds.indexName(), "aVALOR");
}

struct Ajuste {
    const char *campo;
    const char *tipoBanco;
    FieldType esperado;
};

class CampoTipoAjustarCasos : public testing::TestWithParam<Ajuste> {};

TEST_P(CampoTipoAjustarCasos, KeepsNameLabelAndPosition)
{
    ClientDataSet cds;
    abrirContas(cds);
    const Ajuste &a = GetParam();
    // Taken before the swap, so that looking up the same position afterwards proves the new field
    // took the old one's place.
    const int posicao = cds.fieldIndex(a.campo);
    cds.fieldByName(a.campo).displayLabel = "Rótulo";
    CampoTipoAjustar(cds, a.campo, a.tipoBanco);
    const ClientField &campo = cds.field(posicao);
    EXPECT_EQ(campo.name(), a.campo);
    EXPECT_EQ(campo.label(), "Rótulo");
    EXPECT_EQ(campo.def.type, a.esperado) << fieldTypeName(campo.def.type).toStdString();
    // Still eight fields: the old one was replaced, not kept beside the new one.
    EXPECT_EQ(cds.fieldCount(), 8);
}

// For MySQL, Integer and SmallInt become LargeInt, and String and Memo trade places. For Firebird,
// Float becomes Bcd and LargeInt becomes Integer. The remaining pairs keep their type, as do an
// empty name and "mysql" in lower case, since the name is matched by case.
INSTANTIATE_TEST_SUITE_P(
    PorBanco, CampoTipoAjustarCasos,
    testing::Values(Ajuste{"ID", "MySQL", FieldType::LargeInt}, Ajuste{"PARCELAS", "MySQL", FieldType::LargeInt},
                    Ajuste{"DOCUMENTO", "MySQL", FieldType::Memo}, Ajuste{"OBS", "MySQL", FieldType::String},
                    Ajuste{"VALOR", "MySQL", FieldType::Currency}, Ajuste{"TAXA", "MySQL", FieldType::Bcd},
                    Ajuste{"JUROS", "MySQL", FieldType::Float}, Ajuste{"TOTAL_ID", "MySQL", FieldType::LargeInt},
                    Ajuste{"JUROS", "Firebird", FieldType::Bcd}, Ajuste{"TOTAL_ID", "Firebird", FieldType::Integer},
                    Ajuste{"ID", "Firebird", FieldType::Integer}, Ajuste{"VALOR", "Firebird", FieldType::Currency},
                    Ajuste{"JUROS", "", FieldType::Float}, Ajuste{"ID", "mysql", FieldType::Integer}));

TEST(CampoTipoAjustar, ReplacingClosesTheDataSetAndKeepsTheKeyFlag)
{
    ClientDataSet cds;
    abrirContas(cds);
    CampoTipoAjustar(cds, "ID", "MySQL");
    EXPECT_FALSE(cds.isActive());
    EXPECT_TRUE(cds.fieldByName("ID").def.inKey);
}

TEST(CampoTipoAjustar, NothingToReplaceLeavesTheDataSetOpen)
{
    ClientDataSet cds;
    abrirContas(cds);
    // Currency needs no swap for MySQL, so the data set must not be closed.
    CampoTipoAjustar(cds, "VALOR", "MySQL");
    EXPECT_TRUE(cds.isActive());
}

TEST(CampoTipoAjustar, RepeatingOnFirebirdChangesTheFloatOnlyOnceAndTheValuesStayExact)
{
    ClientDataSet cds;
    abrirContas(cds);
    CampoTipoAjustar(cds, "JUROS", "Firebird");
    // The second call finds a Bcd, not a Float, and has nothing left to convert.
    CampoTipoAjustar(cds, "JUROS", "Firebird");
    EXPECT_EQ(cds.fieldByName("JUROS").def.type, FieldType::Bcd);
    DataPacket packet{cds.dataFieldDefs(), {}};
    // JUROS is given as text because a binary float cannot hold 0.1 exactly.
    packet.rows = {{1, "B-2", QVariant::fromValue(Currency::fromCents(10050)), "0.1", "1.25", "x", 2, 9}};
    cds.loadPacket(packet);
    EXPECT_EQ(cds.value("JUROS"), "0.1");
    EXPECT_EQ(cds.value("VALOR").value<Currency>(), Currency::fromCents(10050));
}

TEST(CampoTipoAjustar, AMySqlPacketOfLargeIntegersOpensAfterTheAdjustment)
{
    ClientDataSet cds;
    abrirContas(cds);
    CampoTipoAjustar(cds, "ID", "MySQL");
    DataPacket packet{cds.dataFieldDefs(), {}};
    // 5000000000 is above 2147483647, the largest 32-bit integer, so the value survives only if ID
    // really became a LargeInt.
    packet.rows = {{qlonglong(5000000000), "X", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}};
    cds.loadPacket(packet);
    EXPECT_EQ(cds.value("ID"), qlonglong(5000000000));
}

} // namespace
