/*
 * Opens a provider over one table with a column of each common type and compares the field list it
 * delivers with a fixed expectation, on both databases. The provider's fields come from the result
 * of its own SELECT, and the declarations passed by each test override parts of them. The first
 * test also sends a change back to see which columns are written. The others cover a client's text
 * and a declaration that do not fit the SELECT.
 */
#include "tests/support/ProviderAnswers.h"
#include "platform/core/Errors.h"
#include "platform/data/ProviderDeclaration.h"
#include "tests/support/TestDatabases.h"

namespace {

using F = ProviderField;

// Fields taken from the database's own report of the provider's SELECT, with declarations stating
// only what differs.
class ProviderFieldsTest : public DatabaseTest {
protected:
    void prepare() override
    {
        // The types in braces are left to createTable, since Firebird and MySQL name them
        // differently.
        createTable("CREATE TABLE fichas (id INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(40) NOT NULL, sigla VARCHAR(2),"
                    " valor DECIMAL(18,2), taxa DOUBLE PRECISION, obs {memo}, foto {blob}, criado {timestamp},"
                    " dia DATE, total BIGINT)");
        db().execute("INSERT INTO fichas (id, nome, sigla, valor, taxa, total) VALUES (1, 'Ana', 'SP', 12.34, 0.5, 7)");
    }

    // An empty select means the default one, whose :desde parameter the request must then supply.
    std::unique_ptr<Provider> provider(QList<ProviderField> fields, const QString &select = {})
    {
        auto p = ProviderDeclaration::named("dspFichas")
                     .select(select.isEmpty() ? "SELECT id, nome, UPPER(sigla) AS sigla, valor, taxa, obs, foto, criado,"
                                                " dia, total FROM fichas WHERE id >= :desde"
                                              : select)
                     .fields(std::move(fields))
                     .writes("fichas")
                     .keyOnly()
                     .orderBy("nome")
                     .parameters({"desde"})
                     .create();
        p->bind(&db());
        return p;
    }
};

TEST_P(ProviderFieldsTest, ReportedFieldsAreTheSameFromBothDatabasesAndDeclarationsRefineThem)
{
    // "ID" is matched to the column id without regard to case, and the delivered field takes the
    // declared spelling.
    auto p = provider({F::named("ID").inKey(), F::named("valor").decimal(20, 2), F::named("sigla").computed(),
                       F::named("nome").required(false)});
    const OpenAnswer answer = openDecoded(*p, {{{"desde", 1}}, {}, -1, {}});
    // The declarations show here: nome is NOT NULL in the table but not required, and valor has
    // precision 20 instead of the column's 18. The id is required without being declared so,
    // because the database reports it.
    const QList<FieldDef> expected{
        {"ID", FieldType::Integer, 0, 0, 0, true, true},
        {"nome", FieldType::String, 40, 0, 0, false, false},
        {"sigla", FieldType::String, 2, 0, 0, false, false},
        {"valor", FieldType::Currency, 0, 20, 2, false, false},
        {"taxa", FieldType::Float},
        {"obs", FieldType::Memo},
        {"foto", FieldType::Blob},
        {"criado", FieldType::DateTime},
        {"dia", FieldType::Date},
        {"total", FieldType::LargeInt},
    };
    EXPECT_EQ(answer.packet.fields, expected);
    ASSERT_EQ(answer.packet.rows.size(), 1);
    // Currency's raw value counts ten-thousandths, so 12.34 is 123400.
    EXPECT_EQ(answer.packet.rows[0][3].value<Currency>(), Currency::fromRaw(123400));

    // What is written: the table's columns, not the computed one that shares a column's name.
    const QList<ProviderField> &persistent = p->persistentFields();
    EXPECT_TRUE(persistent[1].inUpdate);
    EXPECT_FALSE(persistent[2].inUpdate) << "UPPER(sigla) is no value to write back";
    Delta change;
    change.fields = answer.packet.fields;
    // Fields left flagged as unchanged need no value, so just nome and sigla are filled in and
    // unflagged.
    QVariantList values(expected.size());
    QList<bool> unchanged(expected.size(), true);
    values[1] = "Bia";
    values[2] = "RJ";
    unchanged[1] = unchanged[2] = false;
    change.addModify(answer.packet.rows[0], values, unchanged);
    EXPECT_TRUE(p->apply({change, 0}).errors.isEmpty());
    Reader r = db().query("SELECT nome, sigla FROM fichas WHERE id = 1");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toString(), "Bia");
    EXPECT_EQ(r.value(1).toString(), "SP");
}

TEST_P(ProviderFieldsTest, ClientTextMustReturnThePersistentFieldsAndTravelsInTheirTypes)
{
    auto p = provider({F::named("id").inKey()});
    // The cast makes the text report a 64-bit id, while the provider's own SELECT reports a 32-bit
    // one.
    const QString bigId = kind() == DatabaseKind::MySQL ? "CAST(id AS SIGNED)" : "CAST(id AS BIGINT)";
    const OpenAnswer answer =
        openDecoded(*p, {{}, "SELECT " + bigId + " AS id, nome, sigla, valor, taxa, obs, foto, criado, dia, total FROM fichas", -1, {}});
    EXPECT_EQ(answer.packet.fields[0].type, FieldType::Integer) << "the own SELECT's type, whatever the text gives";
    EXPECT_EQ(answer.packet.rows[0][0].metaType().id(), QMetaType::Int);

    // The text lacks several fields; the message names sigla, the first one missing in the
    // provider's field order.
    try {
        openDecoded(*p, {{}, "SELECT id, nome FROM fichas", -1, {}});
        FAIL() << "a text without the persistent fields was accepted";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), "O texto de comando do provedor dspFichas não retorna o campo sigla.");
    }
}

TEST_P(ProviderFieldsTest, DeclaredFieldTheOwnSelectLacksIsAnError)
{
    // The SELECT is the default one and :desde is given, so the unknown field is the one reason
    // for the open to fail.
    auto p = provider({F::named("apelido")});
    try {
        openDecoded(*p, {{{"desde", 1}}, {}, -1, {}});
        FAIL() << "a field nobody returns was delivered";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), "A instrução do provedor dspFichas não retorna o campo apelido.");
    }
}

TAVREL_ON_BOTH_DATABASES(ProviderFieldsTest);

} // namespace
