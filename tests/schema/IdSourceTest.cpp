/*
 * Draws ids through IdSource on each kind of database and checks that they rise, never repeat and
 * stay clear of ids already in use, then checks the values the database fills in by itself: row
 * ids, defaults, slip numbers, lead codes and property codes. The parameterised fixture makes an
 * agency database and one connection for each test. The tests with two sessions give each thread a
 * connection of its own to that same database, and the upgrade tests build further databases
 * beside it.
 */
#include "platform/data/DatabaseError.h"
#include "schema/IdSource.h"
#include "tests/schema/SchemaCatalog.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <thread>

namespace {

// A table and the source name expected for it on each kind of database: the same letters, upper
// case on Firebird and lower case on MySQL.
struct NameCase {
    const char *table;
    const char *firebird;
    const char *mySql;
};

// The rule works on letters, not on grammar: outros loses its s and gains _id, giving outro_id,
// and parametrizacaos gives parametrizacao_id. The test that draws from the sources also requires
// each of these names to be in its list.
const NameCase nameCases[] = {
    {"imovels", "IMOVEL_ID", "imovel_id"},
    {"outros", "OUTRO_ID", "outro_id"},
    {"contareceber_parcelas", "CONTARECEBER_PARCELA_ID", "contareceber_parcela_id"},
    {"imovel_caracteristica_opcaos", "IMOVEL_CARACTERISTICA_OPCAO_ID", "imovel_caracteristica_opcao_id"},
    {"CHVPRODUTOSERVICO", "CHVPRODUTOSERVICO_ID", "chvprodutoservico_id"}, // keeps its last letter
    {"parametrizacaos", "PARAMETRIZACAO_ID", "parametrizacao_id"},
};

TEST(IdSourceName, IsTheTableLessItsLastLetterUnlessItHoldsChv)
{
    for (const NameCase &c : nameCases) {
        EXPECT_EQ(IdSource::name(QString::fromLatin1(c.table), DatabaseKind::Firebird), QLatin1String(c.firebird)) << c.table;
        EXPECT_EQ(IdSource::name(QString::fromLatin1(c.table), DatabaseKind::MySQL), QLatin1String(c.mySql)) << c.table;
    }
}

class IdSourceTest : public testing::TestWithParam<DatabaseKind> {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_MYSQL(GetParam());
        database = std::make_unique<AgencyTestDatabase>(GetParam());
        db = database->connect();
    }

    // Must outlive db, which is declared after it and so destroyed first. The tests with two
    // sessions also open their own connections from it.
    std::unique_ptr<AgencyTestDatabase> database;
    std::unique_ptr<Connection> db;
};

TEST_P(IdSourceTest, EveryTableAndTheChvNameDrawIncreasingIds)
{
    // The names come from the live schema, so a table added there without a source to draw from
    // fails this test with no change here.
    QStringList tables = SchemaCatalog::tables(*db).values();
    tables.removeOne(SchemaCatalog::UpgradeLockTable);
    tables << QStringLiteral("CHVPRODUTOSERVICO");
    // Ties the expected names to real sources: a name case for a table that the schema does not
    // have stops the test here.
    for (const NameCase &c : nameCases)
        ASSERT_TRUE(tables.contains(QLatin1String(c.table))) << c.table;
    for (const QString &table : tables) {
        // With a source that starts at 1 the draws could be 1 and 2, the block 3 and 4, and the
        // last draw 5. Only the order is required, so gaps pass.
        const qint64 first = IdSource::next(*db, table);
        EXPECT_GT(first, 0) << table.toStdString();
        const qint64 second = IdSource::next(*db, table);
        EXPECT_GT(second, first) << table.toStdString();
        // A block comes from the same source: after the single draws, and before the next one.
        const QList<qint64> block = IdSource::nextBlock(*db, table, 2);
        // Fatal because first() and last() below need a list that is not empty.
        ASSERT_EQ(block.size(), 2) << table.toStdString();
        EXPECT_GT(block.first(), second) << table.toStdString();
        EXPECT_GT(IdSource::next(*db, table), block.last()) << table.toStdString();
    }
}

TEST_P(IdSourceTest, FixedRowsAreNotDrawnAgain)
{
    // The bounds are strict: a first draw of 1 here, or of 22 on the next line, would repeat a
    // fixed row's id and fail.
    EXPECT_GT(IdSource::next(*db, QStringLiteral("parametrizacaos")), 1);
    EXPECT_GT(IdSource::next(*db, QStringLiteral("locacao_eventos")), 22);
}

TEST_P(IdSourceTest, ABlockIsDistinctNewIdsInOrderAndTheNextDrawComesAfterIt)
{
    const qint64 before = IdSource::next(*db, QStringLiteral("contapagars"));
    const QList<qint64> block = IdSource::nextBlock(*db, QStringLiteral("contapagars"), 25);
    ASSERT_EQ(block.size(), 25);
    EXPECT_GT(block.first(), before);
    EXPECT_TRUE(std::is_sorted(block.cbegin(), block.cend()));
    // is_sorted accepts equal neighbours, so it cannot show a repeat. In a sorted list equal ids
    // stand side by side, which is what adjacent_find looks for.
    EXPECT_EQ(std::adjacent_find(block.cbegin(), block.cend()), block.cend()) << "no id twice";
    EXPECT_GT(IdSource::next(*db, QStringLiteral("contapagars")), block.last());
    // More than one statement's worth on MySQL.
    const QList<qint64> longo = IdSource::nextBlock(*db, QStringLiteral("contapagars"), 2500);
    ASSERT_EQ(longo.size(), 2500);
    EXPECT_TRUE(std::is_sorted(longo.cbegin(), longo.cend()));
    EXPECT_EQ(std::adjacent_find(longo.cbegin(), longo.cend()), longo.cend());
    EXPECT_GT(longo.first(), block.last());
    // A count of zero gives an empty list and no error.
    EXPECT_TRUE(IdSource::nextBlock(*db, QStringLiteral("contapagars"), 0).isEmpty());
    // A name that carries more than a table must raise DatabaseError, not return ids.
    EXPECT_THROW(IdSource::nextBlock(*db, QStringLiteral("contapagars; DROP TABLE x"), 2), DatabaseError);
}

TEST_P(IdSourceTest, AnUnknownSourceIsAnError)
{
    // The source name goes straight to the connection, without IdSource deriving it from a table,
    // so it is written in the letter case that each kind of database uses.
    EXPECT_THROW(db->nextId(GetParam() == DatabaseKind::Firebird ? QStringLiteral("NADA_ID") : QStringLiteral("nada_id")),
                 DatabaseError);
}

// The columns besides id that an insert into each self-numbering table must bring.
struct SelfNumbering {
    const char *table;
    const char *columns;
    // Placed in the statement as SQL text, so strings bring their own quotes.
    const char *values;
};

// Each table listed must have no rows in a new agency database, since the test expects the row it
// inserts to be the only one.
const SelfNumbering selfNumbering[] = {
    {"anotacao_enviados", "anotacao_id, lido", "7, 'Não'"},
    {"batepapo_sala_usuarios", "batepapo_sala_id, usuario_id, status", "1, 2, 'Novo'"},
    {"contapagar_parcelas", "contapagar_id, valorparcela, vencimento", "5, 150.00, '2026-03-10'"},
    {"contareceber_parcelas", "contareceber_id, valorparcela, vencimento", "5, 150.00, '2026-03-10'"},
    {"corretor_plantaos", "corretor_id, segunda", "3, 'Sim'"},
    {"fluxocaixas", "sessao, descricao", "'sessao-1', '[Saldo Inicial]'"},
    {"imovel_caracteristicas", "imovel_id, imovel_caracteristica_opcao_id", "4, 9"},
    {"imovel_multimidias", "imovel_id, posicao", "4, 1"},
    {"imovel_partilhas", "imovel_id, proprietario_id, porcentagem", "4, 2, 100"},
    {"proprietario_contabancarias", "proprietario_id, conta", "2, '12345-6'"},
    {"relatorios", "nome", "'Recibo'"},
    {"usuario_logs", "usuario_id, ocorrencia", "1, 'Consulta'"},
    {"usuario_permissaos", "usuario_id, usuario_tela_id, consulta", "1, 30, 'Sim'"},
};

TEST_P(IdSourceTest, SelfNumberingTablesTakeTheNextIdOfTheirSource)
{
    for (const SelfNumbering &c : selfNumbering) {
        const QString table = QString::fromLatin1(c.table);
        // This draw fixes where the source stands. If it gives 1, the insert must take 2 and the
        // draw after it must be above 2. The exact step of one holds only while nothing else draws
        // from the source in between.
        const qint64 before = IdSource::next(*db, table);
        db->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, QString::fromUtf8(c.columns), QString::fromUtf8(c.values)));
        Reader row = db->query(QStringLiteral("SELECT id FROM %1").arg(table));
        ASSERT_TRUE(row.next()) << c.table;
        const qint64 id = row.value(0).toLongLong();
        // A second row would mean the table was not empty, and the id read above might then belong
        // to another row.
        EXPECT_FALSE(row.next()) << c.table;
        EXPECT_EQ(id, before + 1) << c.table;
        EXPECT_GT(IdSource::next(*db, table), id) << c.table;
    }
}

TEST_P(IdSourceTest, AnIdBroughtByTheInsertIsKept)
{
    db->execute(QStringLiteral("INSERT INTO relatorios (id, nome) VALUES (5000, 'Boleto')"));
    Reader row = db->query(QStringLiteral("SELECT id FROM relatorios WHERE nome = 'Boleto'"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toLongLong(), 5000);
}

TEST_P(IdSourceTest, NewRowsGetTheirDefaults)
{
    // The inserts leave out the columns checked below, so what is read back can only come from the
    // database. The boletos row brings its id, as that table is not among the self-numbering ones
    // above.
    db->execute(QStringLiteral("INSERT INTO usuario_logs (usuario_id, ocorrencia) VALUES (1, 'Consulta')"));
    db->execute(QStringLiteral("INSERT INTO contapagar_parcelas (contapagar_id, valorparcela, vencimento) "
                               "VALUES (1, 10, '2026-01-05')"));
    db->execute(QStringLiteral("INSERT INTO contareceber_parcelas (contareceber_id, valorparcela, vencimento) "
                               "VALUES (1, 10, '2026-01-05')"));
    db->execute(QStringLiteral("INSERT INTO boletos (id, sessao) VALUES (1, 'sessao-1')"));
    db->execute(QStringLiteral("INSERT INTO usuario_permissaos (usuario_id, usuario_tela_id) VALUES (1, 1)"));

    Reader log = db->query(QStringLiteral("SELECT datahora FROM usuario_logs"));
    ASSERT_TRUE(log.next());
    const QDateTime stamped = log.value(0).toDateTime();
    // The stamp and the current time may come from different clocks, so either may be ahead by up
    // to 120 seconds. A stamp written in a time zone hours away would fail.
    EXPECT_LE(qAbs(stamped.secsTo(QDateTime::currentDateTime())), 120) << stamped.toString().toStdString();

    Reader payable = db->query(QStringLiteral("SELECT ok, repasseliberado FROM contapagar_parcelas"));
    ASSERT_TRUE(payable.next());
    EXPECT_EQ(payable.value(QStringLiteral("ok")).toString(), QStringLiteral("Não"));
    EXPECT_EQ(payable.value(QStringLiteral("repasseliberado")).toString(), QStringLiteral("Não"));

    Reader receivable = db->query(QStringLiteral("SELECT ok FROM contareceber_parcelas"));
    ASSERT_TRUE(receivable.next());
    EXPECT_EQ(receivable.value(0).toString(), QStringLiteral("Não"));

    // A right nobody granted is refused: a null right would count as granted.
    Reader rights = db->query(QStringLiteral("SELECT consulta, inclusao, alteracao, exclusao, relatorio FROM usuario_permissaos"));
    ASSERT_TRUE(rights.next());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rights.value(i).toString(), QStringLiteral("Não")) << i;

    Reader slip = db->query(QStringLiteral("SELECT datagravacao FROM boletos"));
    ASSERT_TRUE(slip.next());
    EXPECT_FALSE(slip.value(0).isNull());
}

// Draws one slip number in the form each database takes: a procedure that returns a row on
// Firebird, a function inside a SELECT on MySQL. The answer is read by position, so the column's
// name does not matter. No row at all throws, which keeps that case apart from the 0 expected for
// an unknown configuration; a null answer would also read as 0.
qint64 slipNumber(Connection &connection, int configuration)
{
    const QVariantMap parameters{{QStringLiteral("configuracao"), configuration}};
    Reader reader = connection.kind() == DatabaseKind::Firebird
                        ? connection.query(QStringLiteral("EXECUTE PROCEDURE NOSSONUMERO(:configuracao)"), parameters)
                        : connection.query(QStringLiteral("SELECT nossonumero(:configuracao) AS nossonumero"), parameters);
    if (!reader.next())
        throw DatabaseError(QStringLiteral("nosso número sem resposta"));
    return reader.value(0).toLongLong();
}

// Each configuration counts from its own column; an unknown one gives no number.
TEST_P(IdSourceTest, SlipNumbersCountWithinEachConfigurationFromItsColumn)
{
    // The last number given is stored as text: 41 here, so the first draw is 42. Configuration 2
    // has no stored number and starts at 1. Alternating the draws shows that neither count moves
    // the other.
    db->execute(QStringLiteral("INSERT INTO boleto_configuracaos (id, nossonumero) VALUES (1, '41')"));
    db->execute(QStringLiteral("INSERT INTO boleto_configuracaos (id) VALUES (2)"));
    EXPECT_EQ(slipNumber(*db, 1), 42);
    EXPECT_EQ(slipNumber(*db, 2), 1);
    EXPECT_EQ(slipNumber(*db, 1), 43);
    EXPECT_EQ(slipNumber(*db, 2), 2);
    EXPECT_EQ(slipNumber(*db, 9), 0);
    // The column keeps the last number given, 43, and not the next one to give. Ordering by id
    // puts configuration 1 first.
    Reader stored = db->query(QStringLiteral("SELECT nossonumero FROM boleto_configuracaos ORDER BY id"));
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value(0).toString(), QStringLiteral("43"));
}

// Each session holds its transaction open until both have drawn everything: if a draw waited for
// the other session's transaction to end, neither could finish (MySQL gives up after its lock wait
// timeout, set short here; a Firebird generator takes no locks at all). Slip numbers lock their
// configuration's row and are drawn in short statements of their own, outside such transactions.
TEST_P(IdSourceTest, TwoSessionsDrawAtOnceWithoutCollidingOrWaiting)
{
    constexpr int draws = 100;
    // Each thread must count down exactly once, either by arriving after its draws or from the
    // catch when it fails before that.
    std::latch bothDrawn(2);
    // Each thread writes only to its own element, and the elements are read after both joins, so
    // no lock is needed.
    std::vector<qint64> ids[2];
    std::string failures[2];

    auto session = [&](int which) {
        bool arrived = false;
        try {
            auto connection = database->connect();
            if (connection->kind() == DatabaseKind::MySQL)
                connection->execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 3"));
            connection->begin();
            for (int i = 0; i < draws; ++i) {
                ids[which].push_back(IdSource::next(*connection, QStringLiteral("contareceber_parcelas")));
            }
            // Set before the wait, so that a commit that throws afterwards does not count down a
            // second time; taking a latch below zero is undefined behaviour.
            arrived = true;
            bothDrawn.arrive_and_wait();
            connection->commit();
        } catch (const std::exception &error) {
            // An exception that left the thread's function would end the whole program, so its
            // message is kept for the main thread to check.
            failures[which] = error.what();
            // Without this the other session would wait forever for an arrival that cannot come.
            if (!arrived)
                bothDrawn.count_down();
        }
    };
    std::thread first(session, 0), second(session, 1);
    first.join();
    second.join();
    // Checked only after both joins: a failed ASSERT returns from the test, and destroying a
    // thread that is still joinable terminates the program.
    ASSERT_EQ(failures[0], "");
    ASSERT_EQ(failures[1], "");

    // The array decays to a pointer to its first element, so this loop runs once, with drawn[0]
    // and drawn[1] as the two sessions' ids.
    for (auto *drawn : {ids}) {
        for (int which : {0, 1})
            EXPECT_TRUE(std::is_sorted(drawn[which].begin(), drawn[which].end()));
        // Each session's ids must rise on their own, but the two runs may interleave. Merged and
        // sorted, they must be 200 different numbers.
        std::vector<qint64> all = drawn[0];
        all.insert(all.end(), drawn[1].begin(), drawn[1].end());
        std::sort(all.begin(), all.end());
        EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a number was drawn twice";
        EXPECT_EQ(all.size(), size_t(2 * draws));
    }
}

// A lead inserted without a code gets the next one from the database; after the upgrade that brought
// the numbering, the codes count on from the highest the agency's leads held, and a code brought by
// the insert is kept.
TEST_P(IdSourceTest, LeadCodesCountOnFromTheHighestTheAgencyHeld)
{
    // The code column is named in each insert, so a lead without a code arrives with an explicit
    // null, not with the column left out.
    const auto lead = [](Connection &c, int id, const QVariant &codigo) {
        c.execute(QStringLiteral("INSERT INTO precadastros (id, codigo, nomerazao, telefone1, interessado, valorinicial, valorfinal, "
                                 "areainicial, areafinal, areaterinicial, areaterfinal, dormitorio, tipoimovel) "
                                 "VALUES (:id, :c, 'Ana', '1', 'Comprar', 0, 0, 0, 0, 0, 0, 0, 'Casa')"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("c"), codigo}});
    };
    // Gives -1 when there is no such lead. A null code reads as 0, which is why the last check
    // below tests the column itself for null.
    const auto codigo = [](Connection &c, int id) {
        Reader r = c.query(QStringLiteral("SELECT codigo FROM precadastros WHERE id = :id"), {{QStringLiteral("id"), id}});
        return r.next() ? r.value(0).toLongLong() : -1;
    };
    lead(*db, 1, QVariant());
    lead(*db, 2, QVariant());
    EXPECT_EQ(codigo(*db, 1), 1);
    EXPECT_EQ(codigo(*db, 2), 2);
    lead(*db, 3, 7);
    EXPECT_EQ(codigo(*db, 3), 7);

    AgencyTestDatabase antigo(GetParam(), 7); // before the leads' numbering
    auto velho = antigo.connect();
    lead(*velho, 1, 41);
    lead(*velho, 2, QVariant());
    // Lead 1 holds 41 and lead 2 holds none when the upgrade runs. Lead 3, inserted afterwards,
    // must get 41 + 1 = 42, while lead 2 stays without a code.
    AgencySchema::upgrade(*velho);
    lead(*velho, 3, QVariant());
    EXPECT_EQ(codigo(*velho, 3), 42);
    Reader semCodigo = velho->query(QStringLiteral("SELECT codigo FROM precadastros WHERE id = 2"));
    ASSERT_TRUE(semCodigo.next());
    EXPECT_TRUE(semCodigo.value(0).isNull()) << "the upgrade numbers new leads only";
}

// A property saved without a code takes one from the database: two sessions saving at once never
// take the same (the highest code plus one could repeat), nor wait on each other; a code typed by
// hand stays as typed.
// The columns a property must have besides its id, subtype, street and code.
const QString ImovelColunas = QStringLiteral("tipoendereco, numero, bairro, cidade, uf, tipo, terrenoladoesquerdo, terrenoladodireito, terrenototalm2");
// One value for each column of ImovelColunas, in the same order; a change to either list needs the
// same change in the other.
const QString ImovelValores = QStringLiteral("'Rua', '1', 'Centro', 'Curitiba', 'PR', 'Casa', 0, 0, 0");

TEST_P(IdSourceTest, PropertyCodesOfTwoSessionsSavingAtOnceNeverRepeat)
{
    db->execute(QStringLiteral("INSERT INTO imovel_subtipos (id, subtipo, tipo) VALUES (1, 'Padrão', 'Apartamento')"));
    // The typed 900 must not move the count: the codes given below run from 1 to 40, not from 901.
    db->execute(QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, endereco, %1) VALUES (1, 900, 1, 'Digitado', %2)")
                    .arg(ImovelColunas, ImovelValores));
    constexpr int inserts = 20;
    std::latch start(2);
    std::string failures[2];
    // Each save is a transaction of its own, as the property screen's are; the two sessions save at once.
    auto session = [&](int which) {
        try {
            auto connection = database->connect();
            // Holds each session until both are connected, so that their inserts overlap.
            start.arrive_and_wait();
            for (int i = 0; i < inserts; ++i) {
                connection->begin();
                // The ids are worked out so that the sessions cannot clash on them: 100 to 119 for
                // session 0 and 120 to 139 for session 1. The code is left out for the database to
                // fill in.
                connection->execute(QStringLiteral("INSERT INTO imovels (id, imovel_subtipo_id, endereco, %1) VALUES (:id, 1, :endereco, %2)")
                                        .arg(ImovelColunas, ImovelValores),
                                    {{QStringLiteral("id"), 100 + which * inserts + i},
                                     {QStringLiteral("endereco"), QStringLiteral("Sessão %1").arg(which)}});
                connection->commit();
            }
        } catch (const std::exception &error) {
            failures[which] = error.what();
        }
    };
    std::thread first(session, 0), second(session, 1);
    first.join();
    second.join();
    ASSERT_EQ(failures[0], "");
    ASSERT_EQ(failures[1], "");
    Reader codes = db->query(QStringLiteral("SELECT codigo FROM imovels"));
    std::vector<qint64> all;
    while (codes.next())
        all.push_back(codes.value(0).toLongLong());
    std::sort(all.begin(), all.end());
    // Two sessions of 20 inserts and the typed property make 41 rows.
    ASSERT_EQ(all.size(), size_t(2 * inserts + 1));
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a code was given twice";
    EXPECT_EQ(all.front(), 1);
    // After sorting, the last place holds 900 and the one before it the highest code given. Forty
    // different codes from 1 to 40 leave no room for a gap.
    EXPECT_EQ(all[all.size() - 2], 2 * inserts) << "none lost";
    EXPECT_EQ(all.back(), 900);
}

// The upgrade sets the sequence after the agency's highest code: the fixture's property is 101.
TEST_P(IdSourceTest, AnUpgradedAgencysNextPropertyCodeFollowsItsHighest)
{
    AgencyTestDatabase agency(GetParam(), AgencySchema::version, QStringLiteral("6/agencia.sql"));
    auto connection = agency.connect();
    connection->execute(
        QStringLiteral("INSERT INTO imovels (id, imovel_subtipo_id, endereco, %1) VALUES (2, 1, 'Nova', %2)").arg(ImovelColunas, ImovelValores));
    Reader row = connection->query(QStringLiteral("SELECT codigo FROM imovels WHERE id = 2"));
    ASSERT_TRUE(row.next());
    // A sequence that ignored the existing property would not follow on from it; 101 + 1 gives
    // 102.
    EXPECT_EQ(row.value(0).toLongLong(), 102);
}

// A TEST_P body runs only for the parameters of an instantiation, so the IdSourceTest tests above
// depend on this line.
TAVREL_ON_BOTH_DATABASES(IdSourceTest);

} // namespace
