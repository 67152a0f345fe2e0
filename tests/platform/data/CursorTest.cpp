#include "tests/platform/data/ColumnsAlike.h"
#include "tests/support/TestDatabases.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Rows kept in the database between calls (Connection::cursor): the rows of the moment the cursor
// ran, read while the same connection goes on with other statements and transactions.
class CursorTest : public DatabaseTest {
protected:
    void prepare() override
    {
        createTable("CREATE TABLE contas (id INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(50))");
        for (int id = 1; id <= 50; ++id)
            db().execute("INSERT INTO contas (id, nome) VALUES (:id, :nome)", {{"id", id}, {"nome", QString("Conta %1").arg(id)}});
    }

    static const inline QString Contas = QStringLiteral("SELECT id, nome FROM contas WHERE id >= :desde ORDER BY id");

    static QStringList lines(Reader &r, int most = -1)
    {
        QStringList read;
        while ((most < 0 || read.size() < most) && r.next())
            read.append(r.value(0).toString() + QLatin1Char(' ') + r.value(1).toString());
        return read;
    }
};

TEST_P(CursorTest, ReadsTheRowsOfItsMomentWhileTheConnectionWorks)
{
    Reader plain = db().query(Contas, {{"desde", 1}});
    const QStringList before = lines(plain);
    ASSERT_EQ(before.size(), 50);

    Reader cursor = db().cursor(Contas, {{"desde", 1}}, 7);
    QStringList read = lines(cursor, 10);
    // The same connection writes rows already read and rows not read yet, commits, and undoes more.
    db().begin();
    db().execute("UPDATE contas SET nome = 'mudou' WHERE id IN (3, 30)");
    db().execute("DELETE FROM contas WHERE id = 40");
    db().execute("INSERT INTO contas (id, nome) VALUES (51, 'nova')");
    db().commit();
    db().begin();
    db().execute("DELETE FROM contas");
    db().rollback();
    // Another connection too; the same text run anew sees every change.
    auto other = database().connect();
    other->execute("UPDATE contas SET nome = 'outra' WHERE id = 35");
    Reader again = db().query(Contas, {{"desde", 1}});
    const QStringList now = lines(again);
    EXPECT_TRUE(now.contains("30 mudou") && now.contains("35 outra") && now.contains("51 nova") && !now.contains("40 Conta 40"));

    read += lines(cursor);
    EXPECT_EQ(read, before);
}

// Closing the connection ends what it kept: a Firebird attachment does not close under the
// transaction of a cursor, and a reopened connection tells it is another one.
TEST_P(CursorTest, EndsWithItsConnection)
{
    Reader cursor = db().cursor(Contas, {{"desde", 1}}, 5);
    ASSERT_TRUE(cursor.next());
    const quint64 opened = db().openId();
    EXPECT_NE(opened, 0u);
    db().close();
    EXPECT_EQ(db().openId(), 0u);
    EXPECT_FALSE(cursor.next());
    db().open();
    EXPECT_NE(db().openId(), opened);

    if (kind() == DatabaseKind::Firebird) {
        Reader attachments = db().query("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0");
        ASSERT_TRUE(attachments.next());
        EXPECT_EQ(attachments.value(0).toInt(), 1) << "the first attachment was left open";
    }
}

TEST_P(CursorTest, NotInsideATransaction)
{
    db().begin();
    EXPECT_THROW(db().cursor(Contas, {{"desde", 1}}, 5), DatabaseError);
    db().rollback();
}

// What a reader of the statement gives, column by column, for comparing two readers.
struct ReadBack {
    QSqlRecord record;
    QList<QVariantList> rows;
};

template <typename AReader>
ReadBack readAll(AReader &r)
{
    ReadBack read{r.record(), {}};
    while (r.next()) {
        QVariantList row;
        for (int i = 0; i < read.record.count(); ++i)
            row.append(r.value(i));
        read.rows.append(row);
    }
    return read;
}

void expectAlike(const ReadBack &got, const ReadBack &expected)
{
    expectColumnsAlike(got.record, expected.record);
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_EQ(got.rows.size(), expected.rows.size());
    for (qsizetype row = 0; row < expected.rows.size(); ++row)
        for (int i = 0; i < expected.record.count(); ++i) {
            SCOPED_TRACE(QString("%1, linha %2").arg(expected.record.fieldName(i)).arg(row + 1).toStdString());
            const QVariant &g = got.rows[row][i], &e = expected.rows[row][i];
            EXPECT_EQ(g.metaType(), e.metaType());
            EXPECT_EQ(g, e);
            EXPECT_EQ(g.isNull(), e.isNull());
        }
}

// Both of the connection's readers on MySQL are its own, beside Qt's (kept statements and cursors):
// each describes and reads every kind of column as Qt's own MySQL result reads a prepared
// statement, nulls and texts longer than its first buffer too. On Firebird the cursor reads as the
// connection's plain statement.
TEST_P(CursorTest, EachReaderDescribesAndReadsColumnsAsQtsOwnResult)
{
    createTable("CREATE TABLE tipos (id INTEGER NOT NULL PRIMARY KEY, grande BIGINT, pequeno SMALLINT, dinheiro DECIMAL(15,2),"
                " taxa DECIMAL(18,4), real_ DOUBLE PRECISION, dia DATE, quando {timestamp}, hora TIME, nome VARCHAR(50),"
                " longo VARCHAR(2000), uf CHAR(2), texto {memo}, foto {blob})");
    const QString longo = QString(1500, QChar(u'ç'));
    QByteArray foto(70000, '\0');
    for (int i = 0; i < foto.size(); ++i)
        foto[i] = char(i * 7);
    db().execute("INSERT INTO tipos VALUES (1, 9000000000123, -7, 1234567.89, 0.1234, 2.5, '2024-02-29', '2024-02-29 13:45:07',"
                 " '09:30:00', 'Conceição', :longo, 'PR', :texto, :foto)",
                 {{"longo", longo}, {"texto", longo + longo}, {"foto", foto}});
    db().execute("INSERT INTO tipos (id) VALUES (2)");
    const QString sql = "SELECT id, grande, pequeno, dinheiro, taxa, real_, dia, quando, hora, nome, longo, uf, texto, foto,"
                        " COUNT(*) OVER () AS linhas FROM tipos WHERE id > :nenhum ORDER BY id";
    Reader plain = db().query(sql, {{"nenhum", 0}});
    const ReadBack keptRows = readAll(plain);
    Reader cursor = db().cursor(sql, {{"nenhum", 0}}, 1);
    const ReadBack cursorRows = readAll(cursor);
    ASSERT_EQ(keptRows.rows.size(), 2);
    if (kind() == DatabaseKind::Firebird) {
        expectAlike(cursorRows, keptRows);
        return;
    }
    const ConnectionSettings &s = database().settings();
    ReadBack qtRows;
    {
        QSqlDatabase qt = QSqlDatabase::addDatabase("QMYSQL", "qt_reference");
        qt.setHostName(s.host);
        qt.setPort(s.port);
        qt.setDatabaseName(s.database);
        qt.setUserName(s.user);
        qt.setPassword(s.password);
        qt.setNumericalPrecisionPolicy(QSql::HighPrecision);
        ASSERT_TRUE(qt.open()) << qt.lastError().text().toStdString();
        QSqlQuery q(qt);
        q.setForwardOnly(true);
        ASSERT_TRUE(q.prepare(QString(sql).replace(":nenhum", "?")));
        q.addBindValue(0);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        qtRows = readAll(q);
    }
    QSqlDatabase::removeDatabase("qt_reference");
    {
        SCOPED_TRACE("instrução keptRows");
        expectAlike(keptRows, qtRows);
    }
    {
        SCOPED_TRACE("cursor");
        expectAlike(cursorRows, qtRows);
    }
}

} // namespace

TAVREL_ON_BOTH_DATABASES(CursorTest);
