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

struct NameCase {
    const char *table;
    const char *firebird;
    const char *mySql;
};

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

    std::unique_ptr<AgencyTestDatabase> database;
    std::unique_ptr<Connection> db;
};

TEST_P(IdSourceTest, EveryTableAndTheChvNameDrawIncreasingIds)
{
    QStringList tables = SchemaCatalog::tables(*db).values();
    tables.removeOne(SchemaCatalog::UpgradeLockTable);
    tables << QStringLiteral("CHVPRODUTOSERVICO");
    for (const NameCase &c : nameCases)
        ASSERT_TRUE(tables.contains(QLatin1String(c.table))) << c.table;
    for (const QString &table : tables) {
        const qint64 first = IdSource::next(*db, table);
        EXPECT_GT(first, 0) << table.toStdString();
        EXPECT_GT(IdSource::next(*db, table), first) << table.toStdString();
    }
}

TEST_P(IdSourceTest, FixedRowsAreNotDrawnAgain)
{
    EXPECT_GT(IdSource::next(*db, QStringLiteral("parametrizacaos")), 1);
    EXPECT_GT(IdSource::next(*db, QStringLiteral("locacao_eventos")), 22);
}

TEST_P(IdSourceTest, AnUnknownSourceIsAnError)
{
    EXPECT_THROW(db->nextId(GetParam() == DatabaseKind::Firebird ? QStringLiteral("NADA_ID") : QStringLiteral("nada_id")),
                 DatabaseError);
}

// The columns besides id that an insert into each self-numbering table must bring.
struct SelfNumbering {
    const char *table;
    const char *columns;
    const char *values;
};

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
        const qint64 before = IdSource::next(*db, table);
        db->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, QString::fromUtf8(c.columns), QString::fromUtf8(c.values)));
        Reader row = db->query(QStringLiteral("SELECT id FROM %1").arg(table));
        ASSERT_TRUE(row.next()) << c.table;
        const qint64 id = row.value(0).toLongLong();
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
    db->execute(QStringLiteral("INSERT INTO boleto_configuracaos (id, nossonumero) VALUES (1, '41')"));
    db->execute(QStringLiteral("INSERT INTO boleto_configuracaos (id) VALUES (2)"));
    EXPECT_EQ(slipNumber(*db, 1), 42);
    EXPECT_EQ(slipNumber(*db, 2), 1);
    EXPECT_EQ(slipNumber(*db, 1), 43);
    EXPECT_EQ(slipNumber(*db, 2), 2);
    EXPECT_EQ(slipNumber(*db, 9), 0);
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
    std::latch bothDrawn(2);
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
            arrived = true;
            bothDrawn.arrive_and_wait();
            connection->commit();
        } catch (const std::exception &error) {
            failures[which] = error.what();
            if (!arrived)
                bothDrawn.count_down();
        }
    };
    std::thread first(session, 0), second(session, 1);
    first.join();
    second.join();
    ASSERT_EQ(failures[0], "");
    ASSERT_EQ(failures[1], "");

    for (auto *drawn : {ids}) {
        for (int which : {0, 1})
            EXPECT_TRUE(std::is_sorted(drawn[which].begin(), drawn[which].end()));
        std::vector<qint64> all = drawn[0];
        all.insert(all.end(), drawn[1].begin(), drawn[1].end());
        std::sort(all.begin(), all.end());
        EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a number was drawn twice";
        EXPECT_EQ(all.size(), size_t(2 * draws));
    }
}

TAVREL_ON_BOTH_DATABASES(IdSourceTest);

} // namespace
