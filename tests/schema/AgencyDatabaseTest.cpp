/*
 * Runs one set of checks on a new agency database of each kind: the rows it starts with, values
 * coming back as they were stored, rows filled to their full width, a search over several tables,
 * and creation as the server does it. Every test gets its own database and an open connection to
 * it, so it can insert fixed ids and delete starting rows without disturbing another test. Queries
 * ask for an order wherever the comparison depends on one.
 */
#include "platform/data/DatabaseCreation.h"
#include "schema/AgencySchema.h"
#include "tests/schema/SchemaCatalog.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class AgencyDatabaseTest : public testing::TestWithParam<DatabaseKind> {
protected:
    void SetUp() override
    {
        // Comes before anything is built, so that a run without a test MariaDB does not try to
        // reach one.
        SKIP_WITHOUT_MYSQL(GetParam());
        database = std::make_unique<AgencyTestDatabase>(GetParam());
        db = database->connect();
    }

    // Collects the first column of every row, in the order the query returns them; other columns
    // are ignored.
    QStringList texts(const QString &sql)
    {
        QStringList result;
        Reader reader = db->query(sql);
        while (reader.next())
            result << reader.value(0).toString();
        return result;
    }

    // The connection is declared after the database, so it is destroyed first and is closed before
    // the database goes away.
    std::unique_ptr<AgencyTestDatabase> database;
    std::unique_ptr<Connection> db;
};

TEST_P(AgencyDatabaseTest, TheSettingsRowIsIdOneAndCarriesTheSchemaVersion)
{
    // Comparing the whole list fails on a second settings row as well as on a missing one.
    EXPECT_EQ(texts(QStringLiteral("SELECT id FROM parametrizacaos ORDER BY id")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(texts(QStringLiteral("SELECT versaobancodados FROM parametrizacaos WHERE id = 1")),
              QStringList{AgencySchema::versionText()});
}

TEST_P(AgencyDatabaseTest, TheRentalEventsTheProgramsNameByIdExist)
{
    // Joined into one text, so that a missing, extra or renumbered event shows up as a single
    // readable difference.
    EXPECT_EQ(texts(QStringLiteral("SELECT id FROM locacao_eventos ORDER BY id")).join(QLatin1Char(',')),
              QStringLiteral("1,2,11,12,13,18,19,20,21,22"));
    const QStringList modes{QStringLiteral("(Nenhum)"), QStringLiteral("Cobrar do inquilino"),
                            QStringLiteral("Creditar o inquilino"), QStringLiteral("Descontar do proprietário"),
                            QStringLiteral("Repassar para o proprietário")};
    Reader events = db->query(QStringLiteral("SELECT id, nome, modoeventoinquilino, modoeventoproprietario, inativo "
                                             "FROM locacao_eventos"));
    while (events.next()) {
        const std::string id = events.value(0).toString().toStdString();
        EXPECT_FALSE(events.value(1).toString().isEmpty()) << id;
        EXPECT_TRUE(modes.contains(events.value(2).toString())) << id;
        EXPECT_TRUE(modes.contains(events.value(3).toString())) << id;
        EXPECT_EQ(events.value(4).toString(), QStringLiteral("Não")) << id;
    }
}

TEST_P(AgencyDatabaseTest, AmountsStayExactThroughStorageAndSums)
{
    // 0.10 and 0.20 have no exact binary form, so a detour through floating point could show; the
    // others add a twelve-digit amount and a negative one.
    const Currency amounts[] = {*Currency::fromInvariantText(u"0.10"), *Currency::fromInvariantText(u"0.20"),
                                *Currency::fromInvariantText(u"9999999999.99"),
                                *Currency::fromInvariantText(u"-0.01")};
    int id = 0;
    for (const Currency &amount : amounts)
        db->execute(QStringLiteral("INSERT INTO contarecebers (id, documento, valor) VALUES (:id, 'D', :valor)"),
                    {{QStringLiteral("id"), ++id}, {QStringLiteral("valor"), QVariant::fromValue(amount)}});
    // The ids were given as 1 to 4 in array order, so ordering by id pairs each stored row with
    // its amount.
    Reader stored = db->query(QStringLiteral("SELECT valor FROM contarecebers ORDER BY id"));
    for (const Currency &amount : amounts) {
        ASSERT_TRUE(stored.next());
        EXPECT_EQ(stored.currency(QStringLiteral("valor")), amount) << amount.toInvariantText().toStdString();
    }
    Reader sum = db->query(QStringLiteral("SELECT SUM(valor) AS total FROM contarecebers"));
    ASSERT_TRUE(sum.next());
    // 0.10 + 0.20 + 9999999999.99 - 0.01 = 10000000000.28, which has one more whole digit than any
    // amount stored.
    EXPECT_EQ(sum.currency(QStringLiteral("total")), *Currency::fromInvariantText(u"10000000000.28"));
}

TEST_P(AgencyDatabaseTest, YesNoTextsComeBackUnchanged)
{
    db->execute(QStringLiteral("INSERT INTO corretors (id, nomerazao, inativo, corretor) VALUES (1, 'Ana', 'Não', 'Sim')"));
    Reader row = db->query(QStringLiteral("SELECT inativo, corretor FROM corretors"));
    ASSERT_TRUE(row.next());
    // Compared untrimmed, so padding added by the column fails just as a damaged accent does.
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("Não"));
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("Sim"));
}

TEST_P(AgencyDatabaseTest, MediaBytesComeBackUnchanged)
{
    // 307200 bytes. Steps of 7 modulo 256 pass through every byte value, zero included, before
    // repeating: 0, 7, 14 and so on, with 3 at position 37. Any conversion to text or stop at a
    // zero byte would therefore show.
    QByteArray photo;
    for (int i = 0; i < 300 * 1024; ++i) // larger than a 64 KB blob
        photo.append(char(i * 7 % 256));
    db->execute(QStringLiteral("INSERT INTO imovel_multimidias (imovel_id, multimidia) VALUES (1, :foto)"),
                {{QStringLiteral("foto"), photo}});
    Reader row = db->query(QStringLiteral("SELECT multimidia FROM imovel_multimidias"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toByteArray(), photo);
}

// A row with every text column of the table at its full width in the given character (and the
// other required columns filled).
void insertFullRow(Connection &db, const QString &table, QChar character)
{
    // Matches char(n) and varchar(n) and captures n, so varchar(60) gives 60.
    static const QRegularExpression width(QStringLiteral("^(?:var)?char\\((\\d+)\\)$"));
    QStringList names, values;
    for (const SchemaCatalog::Column &column : SchemaCatalog::columns(db)) {
        if (column.table != table)
            continue;
        const auto match = width.match(column.type);
        // A text column has no declared width and gets 3000 characters, the length the test reads
        // back; 0 marks a column that is not text.
        const int length = match.hasMatch() ? match.captured(1).toInt() : column.type == QLatin1String("text") ? 3000 : 0;
        // Each column either adds a value and then its name, or is skipped altogether, so the two
        // lists stay in step. Required columns that are neither text nor date get 1, the id among
        // them where it is a number.
        if (length > 0)
            values << QLatin1Char('\'') + QString(length, character) + QLatin1Char('\'');
        else if (column.notNull)
            values << (column.type == QLatin1String("date") ? QStringLiteral("'2026-01-31'") : QStringLiteral("1"));
        else
            continue;
        names << column.name;
    }
    // The texts stand in the statement as literals, so the fill character must not be a quote. The
    // three-argument arg fills all places in one pass and does not look for markers inside the
    // inserted values.
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), values.join(u',')));
}

// One table to fill and the character to fill it with; a single UTF-16 unit, so only characters
// that need no surrogate pair fit.
struct FullRow {
    const char *table;
    char16_t character;
};

// The work tables of slips and payout statements hold their long texts as text; a person record
// fits with every field full of accented letters.
const FullRow fullRows[] = {
    {"boletos", u'\u20ac'},     // three bytes in UTF-8
    {"repasses", u'\u20ac'},
    {"recibos", u'\u20ac'},
    {"parametrizacaos", u'ç'},
    {"inquilinocompradors", u'ã'},
    {"fiadoravalistas", u'ã'},
    {"imovels", u'ã'},
    {"locacaos", u'ã'},
};

TEST_P(AgencyDatabaseTest, RowsWithEveryTextFullAreStored)
{
    // A new database already holds settings row 1, and insertFullRow would give its row the same
    // id.
    db->execute(QStringLiteral("DELETE FROM parametrizacaos"));
    for (const FullRow &row : fullRows)
        ASSERT_NO_THROW(insertFullRow(*db, QString::fromLatin1(row.table), QChar(row.character))) << row.table;
    // Being accepted is not enough: reading back all 3000 characters, 9000 bytes in UTF-8, shows
    // that nothing was cut off.
    EXPECT_EQ(texts(QStringLiteral("SELECT instrucaoboleto FROM boletos")), QStringList{QString(3000, u'\u20ac')});
    EXPECT_EQ(texts(QStringLiteral("SELECT depositodados1 FROM repasses")), QStringList{QString(3000, u'\u20ac')});
}

// The person searches unite the six person tables by name.
TEST_P(AgencyDatabaseTest, ASearchUnitesTheSixPersonTablesByName)
{
    // Initials mix case and accents on purpose: in plain byte order "alberto" would come after
    // "Carlos", and "Álvaro" after "eduardo".
    db->execute(QStringLiteral("INSERT INTO proprietarios (id, nomerazao, cpfcnpj) VALUES (1, 'Álvaro Dono', '1')"));
    db->execute(QStringLiteral("INSERT INTO inquilinocompradors (id, nomerazao) VALUES (1, 'alberto Inquilino')"));
    db->execute(QStringLiteral("INSERT INTO fiadoravalistas (id, nomerazao) VALUES (1, 'Beatriz Fiadora')"));
    db->execute(QStringLiteral("INSERT INTO corretors (id, nomerazao) VALUES (1, 'Carlos Corretor')"));
    db->execute(QStringLiteral("INSERT INTO outros (id, nomerazao) VALUES (1, 'Débora Outra')"));
    db->execute(QStringLiteral(
        "INSERT INTO precadastros (id, nomerazao, telefone1, interessado, valorinicial, valorfinal, areainicial, "
        "areafinal, areaterinicial, areaterfinal, dormitorio, tipoimovel) "
        "VALUES (1, 'eduardo Interessado', '1199', 'Compra', 0, 0, 0, 0, 0, 0, 2, 'Casa')"));

    QStringList parts;
    const char *tables[][2] = {{"proprietarios", "Proprietário"}, {"inquilinocompradors", "Inquilino/Comprador"},
                               {"fiadoravalistas", "Fiador/Avalista"}, {"corretors", "Corretor"},
                               {"outros", "Outros"}, {"precadastros", "Pré-cadastro"}};
    // Each pair holds the table first and its label second, the reverse of their places in the
    // SELECT. Only the labels have accents, hence fromUtf8 for them.
    for (const auto &table : tables)
        parts << QStringLiteral("SELECT id, codigo, nomerazao, cpfcnpj, telefone1, email1, endereco, bairro, cidade, "
                                "uf, inativo, '%1' AS tipocadastro FROM %2")
                     .arg(QString::fromUtf8(table[1]), QLatin1String(table[0]));
    // The order applies to the united result and is given by position: column 3 is nomerazao.
    Reader found = db->query(parts.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 3"));
    QStringList names, kinds;
    while (found.next()) {
        names << found.value(QStringLiteral("nomerazao")).toString();
        // Trimmed because the labels differ in length, and the check should not depend on blanks
        // that fill up the shorter ones.
        kinds << found.value(QStringLiteral("tipocadastro")).toString().trimmed();
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("alberto Inquilino"), QStringLiteral("Álvaro Dono"),
                                  QStringLiteral("Beatriz Fiadora"), QStringLiteral("Carlos Corretor"),
                                  QStringLiteral("Débora Outra"), QStringLiteral("eduardo Interessado")}));
    EXPECT_EQ(kinds.first(), QStringLiteral("Inquilino/Comprador"));
    EXPECT_EQ(kinds.last(), QStringLiteral("Pré-cadastro"));

    // Names are found regardless of case and accents on both kinds of database.
    EXPECT_EQ(texts(QStringLiteral("SELECT nomerazao FROM proprietarios WHERE nomerazao LIKE 'alvaro%'")),
              QStringList{QStringLiteral("Álvaro Dono")});
}

TEST_P(AgencyDatabaseTest, ASecondUserWithTheSameLoginIsRefused)
{
    db->execute(QStringLiteral("INSERT INTO usuarios (id, login, senha) VALUES (1, 'maria', 'x')"));
    // Id and password differ from the first user's, so only the repeated login can cause the
    // refusal.
    EXPECT_ANY_THROW(db->execute(QStringLiteral("INSERT INTO usuarios (id, login, senha) VALUES (2, 'maria', 'y')")));
}

TEST_P(AgencyDatabaseTest, APasswordHashFitsTheUsersPassword)
{
    // 21 characters of prefix, 43, a separator and 86 make 151 in all; a narrower column would
    // refuse the hash or cut it.
    const QString hash = QStringLiteral("pbkdf2-sha256$310000$") + QString(43, u'a') + QLatin1Char('$') + QString(86, u'b');
    db->execute(QStringLiteral("INSERT INTO usuarios (id, login, senha) VALUES (1, 'maria', :senha)"),
                {{QStringLiteral("senha"), hash}});
    EXPECT_EQ(texts(QStringLiteral("SELECT senha FROM usuarios")), QStringList{hash});
}

// A database built the way the server builds one, with the engines' normal durability; removed
// afterwards.
struct BuiltByTheServer {
    explicit BuiltByTheServer(DatabaseKind kind)
        : settings(TestDatabases::unusedLocation(kind, folder.path()))
    {
        AgencySchema::create(settings);
    }
    ~BuiltByTheServer()
    {
        // A Firebird database lies in the temporary folder and goes with it; a MySQL one lives in
        // the server and has to be dropped there.
        if (settings.kind == DatabaseKind::MySQL)
            DatabaseCreation::drop(settings);
    }

    // Must stay declared before settings, whose initialiser uses the folder's path.
    QTemporaryDir folder;
    ConnectionSettings settings;
};

TEST_P(AgencyDatabaseTest, TheServerBuildsACompleteDatabaseFromNothing)
{
    const BuiltByTheServer built(GetParam());
    // Declared after the built database, so the connection closes before that database is dropped.
    auto connection = std::make_unique<Connection>(built.settings);
    connection->open();
    // The fixture's database, made by running the creation scripts directly, is the measure for
    // the one the server builds.
    EXPECT_EQ(SchemaCatalog::tables(*connection), SchemaCatalog::tables(*db));
    EXPECT_EQ(SchemaCatalog::triggerEvents(*connection), SchemaCatalog::triggerEvents(*db));
    Reader settings = connection->query(QStringLiteral("SELECT versaobancodados FROM parametrizacaos WHERE id = 1"));
    ASSERT_TRUE(settings.next());
    EXPECT_EQ(settings.value(0).toString(), AgencySchema::versionText());
}

TEST_P(AgencyDatabaseTest, CreatingOverAnExistingDatabaseIsRefusedAndKeepsIt)
{
    EXPECT_ANY_THROW(AgencySchema::create(database->settings()));
    // Read through the connection opened before the attempt: the settings row is still there.
    EXPECT_EQ(texts(QStringLiteral("SELECT id FROM parametrizacaos")), QStringList{QStringLiteral("1")});
}

TAVREL_ON_BOTH_DATABASES(AgencyDatabaseTest);

} // namespace
