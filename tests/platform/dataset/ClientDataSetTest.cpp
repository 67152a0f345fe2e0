/*
 * Drives a ClientDataSet through cursor moves, edits, the change log, searches, filters, indexes,
 * aggregates, and calculated and lookup fields, mostly over the same four rows in memory. The
 * helpers run in a fixed order: fields are defined, a packet of rows is built, and loading that
 * packet opens the data set. Tests then move, edit and post, and read the result back through the
 * same object. Every test builds its own data set, so no state passes from one to the next.
 * Expected record numbers, sums and orders are worked out from the four rows, so changing one of
 * them breaks assertions far from the helper.
 */
#include "platform/core/Currency.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetFilterText.h"

#include <gtest/gtest.h>

namespace {

// One row for peoplePacket(). The group is not given here because it is derived from the id.
// Amounts are in hundredths, so 250 is 2.50.
struct Person {
    int id;
    const char *name;
    qint64 cents; // null when negative
};

// ID, NOME (required), VALOR (money), GRUPO_ID; the key is ID.
void definePeople(ClientDataSet &cds)
{
    ClientField id = ClientField::data("ID", FieldType::Integer);
    id.def.inKey = true;
    cds.addField(id);
    ClientField name = ClientField::data("NOME", FieldType::String, 40);
    name.def.required = true;
    // The error for an empty required field names the field by this label, so the message expected
    // below says "Nome" and not "NOME".
    name.displayLabel = "Nome";
    cds.addField(name);
    cds.addField(ClientField::data("VALOR", FieldType::Currency));
    // The order of the addField calls sets the positions used in the change log checks: 0 ID, 1
    // NOME, 2 VALOR, 3 GRUPO_ID.
    cds.addField(ClientField::data("GRUPO_ID", FieldType::Integer));
}

// Row values must stand in the order of packet.fields. GRUPO_ID follows the parity of the id: ids
// 1 and 3 get group 1, ids 2 and 4 get group 2. A negative amount becomes an invalid QVariant,
// which the data set reads as NULL.
DataPacket peoplePacket(std::initializer_list<Person> people)
{
    DataPacket packet;
    packet.fields = {FieldDef{"ID", FieldType::Integer}, FieldDef{"NOME", FieldType::String, 40},
                     FieldDef{"VALOR", FieldType::Currency}, FieldDef{"GRUPO_ID", FieldType::Integer}};
    for (const Person &p : people)
        packet.rows.append({p.id, QString::fromUtf8(p.name),
                            p.cents < 0 ? QVariant() : QVariant::fromValue(Currency::fromCents(p.cents)),
                            p.id % 2 ? 1 : 2});
    return packet;
}

// Leaves the cursor on Ana, record 1. The amounts are 10.00, 2.50, NULL and 0.99, and the groups
// 1, 2, 1 and 2.
void openPeople(ClientDataSet &cds)
{
    definePeople(cds);
    cds.loadPacket(peoplePacket({{1, "Ana", 1000}, {2, "bruno", 250}, {3, "Álvaro", -1}, {4, "Carla", 99}}));
}

// Walks the view as the user would see it, so the active filter and index decide the result. It
// moves the cursor and leaves it at the end, so a test has to check the current record before
// calling this.
QStringList names(ClientDataSet &cds)
{
    QStringList list;
    for (cds.first(); !cds.eof(); cds.next())
        list << cds.value("NOME").toString();
    return list;
}

// QVariant::value() gives a default Currency when the variant holds nothing, so a NULL cannot be
// told from a default amount here. Tests for NULL use isValid() instead.
Currency money(const QVariant &v) { return v.value<Currency>(); }

TEST(ClientDataSetStates, EditPostCancelAndTheStateEachLeaves)
{
    ClientDataSet cds;
    openPeople(cds);
    EXPECT_EQ(cds.state(), ClientDataSet::State::Browse);
    EXPECT_THROW(cds.setValue("NOME", "X"), AppError); // not in edit

    cds.edit();
    EXPECT_EQ(cds.state(), ClientDataSet::State::Edit);
    cds.setValue("NOME", "Ana Maria");
    // Cancelling drops the typed value and leaves no entry in the change log, which is why the
    // count below is 0.
    cds.cancel();
    EXPECT_EQ(cds.state(), ClientDataSet::State::Browse);
    EXPECT_EQ(cds.value("NOME"), "Ana");
    EXPECT_EQ(cds.changeCount(), 0);

    cds.edit();
    cds.setValue("NOME", "Ana Maria");
    cds.post();
    EXPECT_EQ(cds.value("NOME"), "Ana Maria");
    // After the post the current value is the new one, while oldValue() still gives what was
    // fetched.
    EXPECT_EQ(cds.oldValue("NOME"), "Ana");
    EXPECT_EQ(cds.changeCount(), 1);
}

TEST(ClientDataSetStates, ARequiredFieldLeftEmptyRefusesThePostAndKeepsTheEdit)
{
    ClientDataSet cds;
    openPeople(cds);
    cds.append();
    // The ID is filled in so that NOME is the required field left empty.
    cds.setValue("ID", 9);
    try {
        cds.post();
        FAIL() << "post accepted an empty required field";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O campo \"Nome\" precisa ser preenchido."));
    }
    EXPECT_EQ(cds.state(), ClientDataSet::State::Insert);
    // The pending insert is not counted: only the 4 fetched rows are.
    EXPECT_EQ(cds.recordCount(), 4);
}

TEST(ClientDataSetStates, MovingWhileEditingPostsAChangedRecordAndDropsAnUntouchedInsert)
{
    ClientDataSet cds;
    openPeople(cds);
    cds.edit();
    cds.setValue("VALOR", QVariant::fromValue(Currency::fromCents(1234)));
    // Leaving the record posts the edit without an explicit post(), so the change is already
    // logged when the cursor lands on bruno.
    cds.next();
    EXPECT_EQ(cds.changeCount(), 1);
    cds.first();
    EXPECT_EQ(money(cds.value("VALOR")), Currency::fromCents(1234));

    // Nothing is set on the new record, so moving away discards it. Had it been posted instead,
    // the empty NOME would have raised an error.
    cds.append();
    cds.first();
    EXPECT_EQ(cds.recordCount(), 4);
    EXPECT_EQ(cds.state(), ClientDataSet::State::Browse);
}

TEST(ClientDataSetStates, EditOnAnEmptyTableStartsAnInsert)
{
    ClientDataSet cds;
    definePeople(cds);
    // Opens the data set from its field definitions alone, with no rows.
    cds.createDataSet();
    EXPECT_TRUE(cds.isEmpty());
    cds.edit();
    EXPECT_EQ(cds.state(), ClientDataSet::State::Insert);
}

TEST(ClientDataSetStates, InsertGoesBeforeTheCurrentRecordAppendAtTheEnd)
{
    ClientDataSet cds;
    openPeople(cds);
    // Record numbers start at 1, so this is bruno. The inserted row takes number 2 and bruno moves
    // to 3.
    cds.setRecNo(2);
    cds.insert();
    cds.setValue("ID", 10);
    cds.setValue("NOME", "Inserido");
    cds.post();
    EXPECT_EQ(cds.recNo(), 2);
    cds.append();
    cds.setValue("ID", 11);
    cds.setValue("NOME", "Final");
    cds.post();
    EXPECT_EQ(names(cds), (QStringList{"Ana", "Inserido", "bruno", "Álvaro", "Carla", "Final"}));
}

// The log follows the order of the operations, not of the rows: the delete of record 3 comes
// before the change to record 1.
TEST(ClientDataSetChangeLog, OldAndNewValuesPerKindInTheOrderMade)
{
    ClientDataSet cds;
    openPeople(cds);
    cds.setRecNo(3);
    cds.deleteRecord(); // Álvaro
    cds.first();
    cds.edit();
    // An invalid QVariant sets the field to NULL.
    cds.setValue("VALOR", QVariant());
    cds.post();
    cds.append();
    cds.setValue("ID", 5);
    cds.setValue("NOME", "Duda");
    cds.post();

    const QList<ClientDataSet::Change> changes = cds.changes();
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes[0].kind, ClientDataSet::UpdateKind::Delete);
    EXPECT_EQ(changes[0].oldValues[1], "Álvaro");
    EXPECT_EQ(changes[1].kind, ClientDataSet::UpdateKind::Modify);
    EXPECT_EQ(money(changes[1].oldValues[2]), Currency::fromCents(1000));
    EXPECT_FALSE(changes[1].newValues[2].isValid()); // set to NULL: a change, not "unchanged"
    // The marks stand in data field order, so only VALOR, the third, counts as changed.
    EXPECT_EQ(changes[1].unchanged, (QList<bool>{true, true, false, true}));
    EXPECT_EQ(changes[2].kind, ClientDataSet::UpdateKind::Insert);
    // VALOR and GRUPO_ID were never given: left to the database's defaults.
    EXPECT_EQ(changes[2].unchanged, (QList<bool>{false, false, true, true}));
    EXPECT_EQ(cds.changeCount(), 3);
}

// A change's values are the data fields' only: a calculated field defined among them takes no place.
TEST(ClientDataSetChangeLog, ADataFieldsPlaceAmongTheDataFieldsIsWhereItsChangedValueStands)
{
    ClientDataSet cds;
    cds.addField(ClientField::data("ID", FieldType::Integer));
    cds.addField(ClientField::calculated("ROTULO", FieldType::String, 20));
    cds.addField(ClientField::data("NOME", FieldType::String, 20));
    cds.createDataSet();
    cds.append();
    cds.setValue("ID", 1);
    cds.setValue("NOME", "Ana");
    cds.post();
    // fieldIndex() counts the calculated ROTULO and gives 2 for NOME, while dataFieldIndex() skips
    // it and gives 1. The lookup by name ignores case.
    EXPECT_EQ(cds.fieldIndex("NOME"), 2);
    EXPECT_EQ(cds.dataFieldIndex("nome"), 1);
    // QList::value() returns a default for an index out of range, so a missing change shows up as
    // a failed comparison and not as an assertion inside Qt.
    EXPECT_EQ(cds.changes().value(0).newValues.value(cds.dataFieldIndex("NOME")), "Ana");
    // A calculated field and an unknown name both give -1, so the result does not tell them apart.
    EXPECT_EQ(cds.dataFieldIndex("ROTULO"), -1);
    EXPECT_EQ(cds.dataFieldIndex("FALTA"), -1);
}

TEST(ClientDataSetChangeLog, AFieldGivenWhenEditingAnUnappliedInsertIsSent)
{
    ClientDataSet cds;
    openPeople(cds);
    cds.append();
    cds.setValue("ID", 5);
    cds.setValue("NOME", "Duda");
    cds.post();
    // The cursor is still on the new record after the post, so this edits the insert that has not
    // been sent yet.
    cds.edit();
    cds.setValue("VALOR", QVariant::fromValue(Currency::fromCents(7)));
    cds.post();
    const QList<ClientDataSet::Change> changes = cds.changes();
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].kind, ClientDataSet::UpdateKind::Insert);
    // The second edit is folded into the one Insert. VALOR now counts as given, while GRUPO_ID,
    // still never set, keeps its mark.
    EXPECT_EQ(changes[0].unchanged, (QList<bool>{false, false, false, true}));
}

TEST(ClientDataSetChangeLog, ReEditingKeepsTheFetchedOldValueAndCountsOnce)
{
    ClientDataSet cds;
    openPeople(cds);
    // Two rounds of edit and post on the same row: the old value must stay "Ana" and not become
    // "A1", the value in between.
    for (const char *name : {"A1", "A2"}) {
        cds.edit();
        cds.setValue("NOME", name);
        cds.post();
    }
    EXPECT_EQ(cds.changeCount(), 1);
    EXPECT_EQ(cds.oldValue("NOME"), "Ana");
}

TEST(ClientDataSetChangeLog, AnInsertDeletedBeforeApplyLeavesNothingToSend)
{
    ClientDataSet cds;
    openPeople(cds);
    cds.append();
    cds.setValue("ID", 7);
    cds.setValue("NOME", "Temporário");
    cds.post();
    // Removes the record just posted, on which the cursor still stands. The insert and the delete
    // cancel out, so not even a Delete is logged.
    cds.deleteRecord();
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_EQ(cds.recordCount(), 4);
}

TEST(ClientDataSetChangeLog, PostingTheSameValuesIsNoChange)
{
    ClientDataSet cds;
    openPeople(cds);
    cds.edit();
    // Setting a field is not enough to log a change: the value is the same as the fetched one, so
    // the post adds nothing.
    cds.setValue("NOME", "Ana");
    cds.post();
    EXPECT_EQ(cds.changeCount(), 0);
}

TEST(ClientDataSetChangeLog, CancelUpdatesRestoresFetchedRowsAndMergeKeepsCurrentOnes)
{
    ClientDataSet cds;
    openPeople(cds);
    cds.edit();
    cds.setValue("NOME", "Mudou");
    cds.post();
    cds.last();
    cds.deleteRecord();
    // Undoes both the edit of Ana and the delete of Carla, who comes back in her old place at the
    // end.
    cds.cancelUpdates();
    EXPECT_EQ(names(cds), (QStringList{"Ana", "bruno", "Álvaro", "Carla"}));
    EXPECT_EQ(cds.changeCount(), 0);

    cds.first();
    cds.edit();
    cds.setValue("NOME", "Mudou");
    cds.post();
    // Merging makes the current values the new baseline: the log is emptied and oldValue() now
    // gives "Mudou", the reverse of cancelUpdates().
    cds.mergeChangeLog();
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_EQ(cds.oldValue("NOME"), "Mudou");
}

TEST(ClientDataSetChangeLog, DeltaCarriesDataFieldsOnlyWithUnchangedMarks)
{
    ClientDataSet cds;
    openPeople(cds);
    cds.close();
    cds.addField(ClientField::calculated("DOBRO", FieldType::Currency));
    cds.onCalcFields = [](RecordValues &r) {
        if (r.value("VALOR").isValid())
            r.setValue("DOBRO", QVariant::fromValue(r.value("VALOR").value<Currency>() * qint64(2)));
    };
    cds.loadPacket(peoplePacket({{1, "Ana", 1000}}));
    cds.edit();
    cds.setValue("NOME", "Ana B");
    cds.post();
    const Delta delta = cds.delta();
    // Five fields are defined, but DOBRO is calculated and stays out of the delta.
    ASSERT_EQ(delta.fields.size(), 4);
    ASSERT_EQ(delta.records.size(), 1);
    EXPECT_EQ(delta.records[0].kind, DeltaKind::Modify);
    EXPECT_TRUE(delta.records[0].isUnchanged(2));
    EXPECT_FALSE(delta.records[0].isUnchanged(1));
    // Takes the delta through its encoded form and back to check that the new values survive the
    // trip.
    EXPECT_EQ(Delta::fromCbor(delta.toCbor()).records[0].newValues[1], "Ana B");
}

// One search: field names separated by semicolons, with one value for each name in the same order.
struct LocateCase {
    const char *fields;
    QVariantList values;
    ClientDataSet::LocateOptions options;
    int expectedRecNo; // 0: not found
};

class ClientDataSetLocate : public testing::TestWithParam<LocateCase> {};

TEST_P(ClientDataSetLocate, FindsTheFirstMatchOrStaysPut)
{
    ClientDataSet cds;
    openPeople(cds);
    // Starting on the last record proves two things: a match at 2 or 3 shows that the search does
    // not only look ahead of the cursor, and a miss must leave it at 4.
    cds.setRecNo(4);
    const LocateCase &c = GetParam();
    EXPECT_EQ(cds.locate(c.fields, c.values, c.options), c.expectedRecNo != 0);
    EXPECT_EQ(cds.recNo(), c.expectedRecNo ? c.expectedRecNo : 4);
}

// Without options the text must match whole and in the same case. Case folding reaches accented
// letters, since "ál" finds Álvaro. An invalid QVariant matches a NULL, record 3, and the text
// "2.5" is turned into the field's type, so it finds 2.50. In the pair {3, 2} nothing matches
// because id 3 is in group 1. Blanks around field names are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClientDataSetLocate,
    testing::Values(LocateCase{"NOME", {"bruno"}, {}, 2},
                    LocateCase{"NOME", {"Bruno"}, {}, 0},
                    LocateCase{"NOME", {"BRUNO"}, {.caseInsensitive = true}, 2},
                    LocateCase{"NOME", {"Álv"}, {}, 0},
                    LocateCase{"NOME", {"Álv"}, {.partialKey = true}, 3},
                    LocateCase{"NOME", {"ál"}, {.caseInsensitive = true, .partialKey = true}, 3},
                    LocateCase{"ID;GRUPO_ID", {3, 1}, {}, 3},
                    LocateCase{"ID;GRUPO_ID", {3, 2}, {}, 0},
                    LocateCase{"VALOR", {QVariant()}, {}, 3},
                    LocateCase{"VALOR", {"2.5"}, {}, 2},
                    LocateCase{"ID", {qlonglong(4)}, {}, 4},
                    LocateCase{"nome", {"bruno"}, {}, 2},
                    LocateCase{" ID ; GRUPO_ID ", {3, 1}, {}, 3}));

TEST(ClientDataSetLocateErrors, AValueThatCannotBeTheFieldsTypeIsAClearError)
{
    ClientDataSet cds;
    openPeople(cds);
    // These raise an error and do not just return false: a text that is no integer, two fields
    // with one value, and a field that does not exist.
    EXPECT_THROW(cds.locate("ID", {"dois"}), AppError);
    EXPECT_THROW(cds.locate("ID;NOME", {1}), AppError);
    EXPECT_THROW(cds.locate("INEXISTENTE", {1}), AppError);
}

TEST(ClientDataSetFilter, HidesRowsWhileOnAndCountsOnlyTheVisible)
{
    ClientDataSet cds;
    openPeople(cds);
    cds.addAggregate("TOTAL", "SUM(VALOR)");
    cds.setFilter([](const RecordValues &r) { return r.value("GRUPO_ID").toInt() == 1; });
    // Setting the filter hides nothing until setFiltered(true).
    EXPECT_EQ(cds.recordCount(), 4);
    cds.setFiltered(true);
    EXPECT_EQ(names(cds), (QStringList{"Ana", "Álvaro"}));
    // Only the visible rows are summed: 10.00 from Ana and nothing from Álvaro, whose amount is
    // NULL.
    EXPECT_EQ(money(cds.aggregateValue("TOTAL")), Currency::fromCents(1000));
    EXPECT_FALSE(cds.locate("NOME", {"Carla"}));
    cds.setFiltered(false);
    EXPECT_EQ(cds.recordCount(), 4);
}

TEST(ClientDataSetFilter, AnEditedRecordThatNoLongerPassesLeavesTheView)
{
    ClientDataSet cds;
    openPeople(cds);
    cds.setFilter([](const RecordValues &r) { return r.value("GRUPO_ID").toInt() == 1; });
    cds.setFiltered(true);
    cds.edit();
    cds.setValue("GRUPO_ID", 2);
    // The post checks the filter again. Ana is now in group 2 and drops out, leaving Álvaro alone
    // in group 1.
    cds.post();
    EXPECT_EQ(names(cds), (QStringList{"Álvaro"}));
}

TEST(ClientDataSetIndex, AscendingDescendingAndBackKeepTheCurrentRecord)
{
    ClientDataSet cds;
    openPeople(cds);
    cds.addIndex({"aNOME", "NOME"});
    // The third member makes the order descending.
    cds.addIndex({"dNOME", "NOME", true});
    cds.locate("ID", {2});
    cds.setIndexName("aNOME");
    // The cursor follows the record and not its number: bruno goes from place 2 to place 3 in this
    // index. This has to be checked before names() moves the cursor.
    EXPECT_EQ(cds.value("ID"), 2);
    EXPECT_EQ(names(cds), (QStringList{"Álvaro", "Ana", "bruno", "Carla"})); // Portuguese collation
    cds.setIndexName("dNOME");
    EXPECT_EQ(names(cds), (QStringList{"Carla", "bruno", "Ana", "Álvaro"}));
    cds.setIndexName("");
    EXPECT_EQ(names(cds), (QStringList{"Ana", "bruno", "Álvaro", "Carla"}));
    EXPECT_THROW(cds.setIndexName("xNOME"), AppError);
}

TEST(ClientDataSetIndex, NullsComeFirstAndNewRecordsTakeTheirPlace)
{
    ClientDataSet cds;
    openPeople(cds);
    cds.setIndexFieldNames("VALOR");
    EXPECT_EQ(names(cds), (QStringList{"Álvaro", "Carla", "bruno", "Ana"}));
    cds.append();
    cds.setValue("ID", 5);
    cds.setValue("NOME", "Duda");
    cds.setValue("VALOR", QVariant::fromValue(Currency::fromCents(500)));
    cds.post();
    // The amounts sort as NULL, 0.99, 2.50, 5.00, 10.00, so the appended record lands at 4 and not
    // at the end.
    EXPECT_EQ(cds.recNo(), 4);
    EXPECT_EQ(names(cds), (QStringList{"Álvaro", "Carla", "bruno", "Duda", "Ana"}));
}

TEST(ClientDataSetAggregates, FollowEveryChangeAndStayExact)
{
    ClientDataSet cds;
    openPeople(cds);
    cds.addAggregate("Total", "SUM(valor)");
    cds.addAggregate("COUNT", "COUNT(*)");
    cds.addAggregate("COM_VALOR", "COUNT(VALOR)");
    cds.addAggregate("MAIOR", "MAX(VALOR)");
    cds.addAggregate("MENOR_NOME", "MIN(NOME)");
    // 10.00 + 2.50 + 0.99 is 13.49. Aggregate names and the fields inside the expression are found
    // whatever their case.
    EXPECT_EQ(money(cds.aggregateValue("TOTAL")), Currency::fromCents(1349));
    EXPECT_EQ(cds.aggregateValue("COUNT"), 4);
    // COUNT of a field skips NULLs, so Álvaro is left out, while COUNT(*) above takes in the 4
    // rows.
    EXPECT_EQ(cds.aggregateValue("COM_VALOR"), 3);
    EXPECT_EQ(money(cds.aggregateValue("MAIOR")), Currency::fromCents(1000));
    EXPECT_EQ(cds.aggregateValue("MENOR_NOME"), "Álvaro");

    cds.last();
    cds.deleteRecord();
    cds.first();
    cds.edit();
    cds.setValue("VALOR", QVariant::fromValue(Currency::fromRaw(1))); // 0,0001 stays exact
    cds.post();
    // Carla's 0.99 is gone and Ana's 10.00 has become 0.0001, so 2.50 + 0.0001 remains.
    EXPECT_EQ(money(cds.aggregateValue("TOTAL")), Currency::fromCents(250) + Currency::fromRaw(1));
    EXPECT_THROW(cds.addAggregate("X", "SUM(*)"), AppError);
    EXPECT_THROW(cds.addAggregate("X", "MEDIA(VALOR)"), AppError);
}

TEST(ClientDataSetAggregates, AnEmptySumIsNull)
{
    ClientDataSet cds;
    definePeople(cds);
    cds.createDataSet();
    cds.addAggregate("TOTAL", "SUM(VALOR)");
    // With no rows the sum is NULL and not zero, so callers must check isValid() before using the
    // amount.
    EXPECT_FALSE(cds.aggregateValue("TOTAL").isValid());
}

TEST(ClientDataSetLookup, ShowsTheOtherDataSetsValueOnlyWhileItIsOpen)
{
    // The lookup field below is given the address of this data set, so it is declared first and
    // thus destroyed after cds.
    ClientDataSet groups;
    groups.addField(ClientField::data("ID", FieldType::Integer));
    groups.addField(ClientField::data("NOME", FieldType::String, 20));
    groups.createDataSet();
    for (auto [id, name] : {std::pair{1, "Ímpares"}, std::pair{2, "Pares"}}) {
        groups.append();
        groups.setValue("ID", id);
        groups.setValue("NOME", name);
        groups.post();
    }

    ClientDataSet cds;
    definePeople(cds);
    // GRUPO_ID in this data set is matched against ID in groups, and NOME of the row found is
    // shown: Ana has group 1 and gets "Ímpares".
    cds.addField(ClientField::lookupOf("LookupGrupoNome", FieldType::String, {&groups, "GRUPO_ID", "ID", "NOME"}, 20));
    cds.loadPacket(peoplePacket({{1, "Ana", 1}, {2, "Bia", 2}}));
    EXPECT_EQ(cds.value("LookupGrupoNome"), "Ímpares");
    cds.next();
    EXPECT_EQ(cds.value("LookupGrupoNome"), "Pares");
}

TEST(ClientDataSetLookup, FollowsTheKeyWhileEditingAndIsNullWhenClosed)
{
    ClientDataSet groups;
    groups.addField(ClientField::data("ID", FieldType::Integer));
    groups.addField(ClientField::data("NOME", FieldType::String, 20));
    groups.loadPacket(DataPacket{groups.dataFieldDefs(), {{1, "Ímpares"}, {2, "Pares"}}});

    ClientDataSet cds;
    definePeople(cds);
    cds.addField(ClientField::lookupOf("LookupGrupoNome", FieldType::String, {&groups, "GRUPO_ID", "ID", "NOME"}, 20));
    cds.loadPacket(peoplePacket({{1, "Ana", 1}}));
    cds.edit();
    cds.setValue("GRUPO_ID", 2);
    // The lookup follows the key while the edit is still pending, without waiting for a post.
    EXPECT_EQ(cds.value("LookupGrupoNome"), "Pares");
    EXPECT_THROW(cds.setValue("LookupGrupoNome", "X"), AppError);
    cds.cancel();
    groups.close();
    EXPECT_FALSE(cds.value("LookupGrupoNome").isValid());
}

TEST(ClientDataSetCalculated, WorkedOutOnLoadAndOnEveryChange)
{
    ClientDataSet cds;
    definePeople(cds);
    cds.addField(ClientField::calculated("DOBRO", FieldType::Currency));
    int passes = 0;
    // The handler may write calculated fields only: setting a data field such as NOME from here
    // throws.
    cds.onCalcFields = [&](RecordValues &r) {
        ++passes;
        const QVariant v = r.value("VALOR");
        r.setValue("DOBRO", v.isValid() ? QVariant::fromValue(v.value<Currency>() * qint64(2)) : QVariant());
        EXPECT_THROW(r.setValue("NOME", "x"), AppError);
    };
    cds.loadPacket(peoplePacket({{1, "Ana", 1000}, {2, "Bia", -1}}));
    // One pass for each of the two rows loaded. It is checked before the edit because later
    // changes run the handler again.
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(money(cds.value("DOBRO")), Currency::fromCents(2000));
    cds.edit();
    cds.setValue("VALOR", QVariant::fromValue(Currency::fromCents(3)));
    EXPECT_EQ(money(cds.value("DOBRO")), Currency::fromCents(6));
    cds.post();
    cds.addAggregate("T", "SUM(DOBRO)");
    // A calculated field can be summed too: 0.06 from Ana, and Bia's NULL adds nothing.
    EXPECT_EQ(money(cds.aggregateValue("T")), Currency::fromCents(6));
}

TEST(ClientDataSetFields, PersistentFieldsTakeTheirValuesByNameAndType)
{
    ClientDataSet cds;
    cds.addField(ClientField::data("nome", FieldType::String, 40));
    cds.addField(ClientField::data("ID", FieldType::LargeInt));
    DataPacket packet = peoplePacket({{7, "Ana", 1}});
    cds.loadPacket(packet);
    EXPECT_EQ(cds.value("ID"), qlonglong(7));
    // Position 0 is the first field defined here, nome, although the packet has ID first. The
    // packet's other two fields are simply not taken.
    EXPECT_EQ(cds.value(0), "Ana");

    ClientDataSet missing;
    missing.addField(ClientField::data("CPF", FieldType::String, 14));
    EXPECT_THROW(missing.loadPacket(packet), AppError);
    EXPECT_FALSE(missing.isActive());

    ClientDataSet narrow;
    narrow.addField(ClientField::data("ID", FieldType::SmallInt));
    // 70000 does not fit a SmallInt, whose largest value is 32767, so the load must fail and not
    // cut the number short.
    packet.rows[0][0] = 70000;
    EXPECT_THROW(narrow.loadPacket(packet), AppError);
}

// A reopen keeps the cells' layout only while the fields keep their types.
TEST(ClientDataSetFields, AFieldGivenAnotherTypeBetweenOpensReadsAsItsNewType)
{
    struct Caso {
        FieldType tipo;
        QVariant id;
    };
    for (const Caso &c : {Caso{FieldType::String, QStringLiteral("7")}, Caso{FieldType::Integer, 7}, Caso{FieldType::Float, 7.0}}) {
        SCOPED_TRACE(int(c.tipo));
        ClientDataSet cds;
        cds.addField(ClientField::data("ID", FieldType::LargeInt));
        cds.addField(ClientField::data("nome", FieldType::String, 40));
        const DataPacket packet = peoplePacket({{7, "Ana", 1}});
        cds.loadPacket(packet);
        EXPECT_EQ(cds.value("ID"), qlonglong(7));
        cds.close();
        cds.replaceField("ID", ClientField::data("ID", c.tipo, 10));
        cds.loadPacket(packet);
        EXPECT_EQ(cds.value("ID"), c.id);
        // QVariant compares numbers across types, so an Integer 7 would equal a LargeInt 7.
        // Comparing the metatypes catches a field that kept its old type.
        EXPECT_EQ(cds.value("ID").metaType(), c.id.metaType());
        EXPECT_EQ(cds.value("nome"), "Ana");
    }
}

TEST(ClientDataSetFields, MoneyNeverPassesThroughADouble)
{
    ClientDataSet cds;
    cds.addField(ClientField::data("VALOR", FieldType::Currency));
    cds.addField(ClientField::data("TAXA", FieldType::Bcd));
    cds.createDataSet();
    cds.append();
    cds.setValue("VALOR", "0.1");
    cds.setValue("TAXA", QVariant::fromValue(Currency::fromRaw(12345)));
    cds.post();
    // Raw units are ten-thousandths, so "0.1" is exactly 1000. A double cannot hold 0.1 exactly.
    EXPECT_EQ(money(cds.value("VALOR")), Currency::fromRaw(1000));
    // A Bcd value reads back as text: raw 12345 is "1.2345".
    EXPECT_EQ(cds.value("TAXA"), "1.2345");
    cds.edit();
    // The decimal separator is the point, and a comma is refused.
    EXPECT_THROW(cds.setValue("VALOR", "1,5"), AppError);
    EXPECT_THROW(cds.setValue("TAXA", "abc"), AppError);
}

TEST(ClientDataSetEvents, ScrollHandlersRunAroundEveryMoveAndCanStopIt)
{
    ClientDataSet cds;
    openPeople(cds);
    QStringList seen;
    // Runs while the record being left is still current, whereas afterScroll already sees the new
    // one.
    cds.beforeScroll = [&](ClientDataSet &d) { seen << "antes " + d.value("NOME").toString(); };
    cds.afterScroll = [&](ClientDataSet &d) { seen << "depois " + d.value("NOME").toString(); };
    cds.next();
    EXPECT_EQ(seen, (QStringList{"antes Ana", "depois bruno"}));
    // An exception thrown here reaches the caller of next() before the cursor has moved, so bruno
    // stays current.
    cds.beforeScroll = [](ClientDataSet &) { throw AppError("parado"); };
    EXPECT_THROW(cds.next(), AppError);
    EXPECT_EQ(cds.value("NOME"), "bruno");
}

TEST(ClientDataSetCursor, BofAndEofAtTheEnds)
{
    ClientDataSet cds;
    openPeople(cds);
    EXPECT_TRUE(cds.bof());
    cds.prior();
    EXPECT_TRUE(cds.bof());
    EXPECT_EQ(cds.recNo(), 1);
    cds.last();
    EXPECT_TRUE(cds.eof());
    // Moving past the last record stays on it without an error, but setRecNo() with a number out
    // of range throws.
    cds.next();
    EXPECT_EQ(cds.recNo(), 4);
    EXPECT_THROW(cds.setRecNo(5), AppError);
}

} // namespace

namespace {

struct FilterCase {
    const char *text;
    QStringList expected;
};

class ClientDataSetFilterText : public testing::TestWithParam<FilterCase> {};

TEST_P(ClientDataSetFilterText, KeepsTheRowsTheTextSays)
{
    ClientDataSet cds;
    openPeople(cds);
    // The data set is passed in as well because the text is checked against its fields while it is
    // being parsed.
    cds.setFilter(filterFromText(cds, GetParam().text));
    cds.setFiltered(true);
    EXPECT_EQ(names(cds), GetParam().expected);
}

// Field names ignore case, but text values do not, so 'ana' finds nothing. A NULL fails a
// comparison even with <>, which is why Álvaro is missing from "VALOR <> 10". AND binds tighter
// than OR: the last case reads as (ID > 1 AND ID < 4) OR ID = 1 and so keeps Ana.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClientDataSetFilterText,
    testing::Values(FilterCase{"GRUPO_ID = 1", {"Ana", "Álvaro"}},
                    FilterCase{"grupo_id = 2 AND VALOR >= 2.50", {"bruno"}},
                    FilterCase{"VALOR IS NULL OR NOME = 'Carla'", {"Álvaro", "Carla"}},
                    FilterCase{"VALOR IS NOT NULL AND VALOR < 10", {"bruno", "Carla"}},
                    FilterCase{"VALOR <> 10", {"bruno", "Carla"}},
                    FilterCase{"NOME = 'ana'", {}},
                    FilterCase{"ID > 1 AND ID < 4 OR ID = 1", {"Ana", "bruno", "Álvaro"}}));

TEST(ClientDataSetFilterTextErrors, AnUnreadableTextOrUnknownFieldIsRefused)
{
    ClientDataSet cds;
    openPeople(cds);
    // The error comes from filterFromText() itself, before any filter is set. Among the cases are
    // an unclosed quote, a dangling AND, an unknown field and a text compared with an integer
    // field.
    for (const char *text : {"GRUPO_ID == 1", "NOME = 'Ana", "GRUPO_ID = 1 AND", "CPF = '1'", "ID = 'x'", ""})
        EXPECT_THROW(filterFromText(cds, text), AppError) << text;
}

TEST(ClientDataSetFilterTextErrors, AQuoteInsideATextIsDoubled)
{
    ClientDataSet cds;
    definePeople(cds);
    cds.loadPacket(peoplePacket({{1, "D'Ávila", 1}, {2, "Dávila", 2}}));
    // Two quotes in a row stand for one, so the value read is D'Ávila. A single one would end the
    // text after the D.
    cds.setFilter(filterFromText(cds, "NOME = 'D''Ávila'"));
    cds.setFiltered(true);
    EXPECT_EQ(names(cds), (QStringList{"D'Ávila"}));
}

} // namespace
