/*
 * Keeps one Qt database handle, for Firebird or MySQL, and runs SQL on it with named or ordered
 * values. Statements go through retried(), which reopens a lost connection, runs the statement and
 * repeats it once after a connection failure outside a transaction. runKept() reuses prepared
 * statements from m_statements, while cursor() uses a server cursor on MySQL. m_lost marks a
 * dropped connection to be reopened at the next use, and m_inTransaction decides whether a drop
 * may be retried. open() must come first, and later work must stay in the thread that called it.
 */
#include "platform/data/Connection.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/DriverValues.h"
#include "platform/data/FirebirdDriver.h"
#include "platform/data/FirebirdEnvironment.h"
#include "platform/data/InOrderResult.h"
#include "platform/data/NamedParameters.h"
#include "platform/data/SqlLexer.h"

#include <QRegularExpression>
#include <QSqlError>
#include <algorithm>
#include <atomic>

namespace {

// Qt keeps connections in a process-wide registry by name, and adding a name again replaces the
// older connection, so each handle gets a fresh number.
QString uniqueConnectionName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("tavrel-connection-%1").arg(++counter);
}

quint64 nextOpenId()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
}

void configureFirebird(QSqlDatabase &database, const ConnectionSettings &settings)
{
    // Host and port come out of the database text itself; settings.host and settings.port are not
    // read for Firebird.
    const FirebirdLocation location = FirebirdLocation::parse(settings.database);
    database.setHostName(location.host);
    // -1 is Qt's value for "no port set", which leaves the choice to the driver.
    database.setPort(location.port > 0 ? location.port : -1);
    database.setDatabaseName(location.path);
    database.setUserName(settings.user.isEmpty() ? QStringLiteral("SYSDBA") : settings.user);
    database.setPassword(settings.password);
}

void configureMySql(QSqlDatabase &database, const ConnectionSettings &settings)
{
    database.setHostName(settings.host);
    database.setPort(settings.port > 0 ? settings.port : 3306);
    database.setDatabaseName(settings.database);
    database.setUserName(settings.user);
    database.setPassword(settings.password);
    // Makes MySQL count the rows an UPDATE matched, not just those it changed, so writing the same
    // values again does not report 0.
    database.setConnectOptions(QStringLiteral("CLIENT_FOUND_ROWS=1"));
}

// Definitions change no rows; Qt's Firebird driver cannot count rows for them and warns on the log.
bool isDefinition(const QString &sql, DatabaseKind kind)
{
    qsizetype start = 0;
    while (start < sql.size()) {
        const qsizetype next = SqlLexer::skipInert(sql, start, kind);
        if (next == start && !sql[start].isSpace())
            break;
        // Goes past inert text in one jump and past blanks one at a time, always moving forward.
        // In "  create table T" it stops at position 2.
        start = qMax(next, start + 1);
    }
    // The first word (ASCII letters, digits, underscores), compared with those that begin a definition.
    const auto inWord = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    };
    qsizetype end = start;
    while (end < sql.size() && inWord(sql[end]))
        ++end;
    const QStringView word = QStringView(sql).mid(start, end - start);
    static const char *const definitions[] = {"CREATE", "ALTER", "DROP", "RECREATE", "COMMENT", "GRANT", "REVOKE", "DECLARE", "SET"};
    // The whole word is compared, so "created" is no definition while "create" is.
    return std::any_of(std::begin(definitions), std::end(definitions),
                       [&](const char *definition) { return word.compare(QLatin1String(definition), Qt::CaseInsensitive) == 0; });
}

// The one place that knows how each engine hands out ids.
QString nextIdStatement(DatabaseKind kind, const QString &counterName)
{
    if (kind == DatabaseKind::Firebird)
        return QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(counterName);
    return QStringLiteral("SELECT ObterId(:nome)");
}

// Binds the values of a prepared statement's placeholders, in order, as the driver takes them.
void bindInOrder(QSqlQuery &query, QVariantList values, DatabaseKind kind)
{
    // The list is taken by value because the conversion changes it in place.
    DriverValues::toDriver(values, kind);
    if (InOrderResult::bindInOrder(query.result(), values))
        return;
    // Used when the query's result does not take the whole list at once.
    for (const QVariant &value : values)
        query.addBindValue(value);
}

} // namespace

Connection::Connection(ConnectionSettings settings) : m_settings(std::move(settings))
{
    makeDatabase();
}

// Builds a closed handle under a new name. Both the constructor and reopenIfLost() come here, so a
// reopened connection gets the same settings as the first.
void Connection::makeDatabase()
{
    m_name = uniqueConnectionName();
    if (kind() == DatabaseKind::Firebird) {
        FirebirdEnvironment::prepare();
        m_database = QSqlDatabase::addDatabase(new FirebirdDriver, m_name);
        configureFirebird(m_database, m_settings);
    } else {
        m_database = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
        configureMySql(m_database, m_settings);
    }
    if (!m_database.isValid()) {
        // The constructor may be running, in which case no destructor follows a throw, so the
        // registered name is removed here. The member lets go first because Qt warns when a
        // connection still held is removed.
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw DatabaseError(QStringLiteral("O driver do banco de dados %1 não está instalado.")
                                .arg(databaseKindName(kind())));
    }
    // Numbers arrive as text instead of double, so decimals keep all their digits.
    m_database.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

// Does the work of close() without its thread check and its rollback errors, which would throw out
// of a destructor. Queries go before the handle they run on, and the handle before its name.
Connection::~Connection()
{
    finishCursors();
    m_statements.clear();
    if (m_database.isOpen() && m_inTransaction)
        m_database.rollback();
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::open()
{
    if (m_database.isOpen())
        return;
    // Recorded at each opening: a closed connection may be opened again from another thread, which
    // then becomes the owner.
    m_thread = QThread::currentThread();
    if (!m_database.open())
        throw DatabaseError::fromSqlError(m_database.lastError(), kind());
    opened();
}

void Connection::opened()
{
    // Ids are not repeated within the process, so one noted before a reopening no longer equals
    // the current one.
    m_openId = nextOpenId();
}

// Ends cursors still held by readers. m_cursors has only weak pointers, so a cursor whose reader
// is gone is passed over and the connection keeps none alive.
void Connection::finishCursors()
{
    for (const std::weak_ptr<QSqlQuery> &held : m_cursors)
        if (const std::shared_ptr<QSqlQuery> query = held.lock())
            query->finish();
    m_cursors.clear();
    m_openId = 0;
}

void Connection::close()
{
    finishCursors();
    m_statements.clear();
    m_lost = false;
    if (!m_database.isOpen())
        return;
    checkThread();
    // An open transaction is undone, not committed, when the connection closes.
    if (m_inTransaction)
        rollback();
    m_database.close();
}

bool Connection::isOpen() const
{
    // A lost connection still counts as open, because its next use reopens it.
    return m_database.isOpen() || m_lost;
}

Connection::Binding Connection::named(const QVariantMap &parameters)
{
    if (parameters.isEmpty())
        return {};
    // Holds a reference to the caller's map, so the binding must not outlive the call that
    // received it.
    return [&parameters](const NamedParameters::Positional &positional) {
        return NamedParameters::valuesInOrder(positional, parameters);
    };
}

QVariantList Connection::valuesOf(const Binding &binding, const NamedParameters::Positional &positional)
{
    // Without a binding the lookup runs with no values at all.
    return binding ? binding(positional) : NamedParameters::valuesInOrder(positional, {});
}

Reader Connection::query(const QString &sql, const QVariantMap &parameters)
{
    return Reader(run(sql, named(parameters)), kind());
}

qint64 Connection::execute(const QString &sql, const QVariantMap &parameters)
{
    return executed(sql, named(parameters));
}

qint64 Connection::executeInOrder(const QString &sql, const QVariantList &values)
{
    if (values.isEmpty())
        return executed(sql, {});
    // The count can be checked only once the text has been parsed, hence inside the binding.
    return executed(sql, [&values](const NamedParameters::Positional &positional) {
        if (values.size() != positional.names.size())
            throw DatabaseError(QStringLiteral("A instrução tem %1 parâmetros e recebeu %2 valores.")
                                    .arg(positional.names.size())
                                    .arg(values.size()));
        return values;
    });
}

qint64 Connection::executed(const QString &sql, const Binding &binding)
{
    const bool definition = isDefinition(sql, kind());
    if (definition) // a kept statement may have read what the definition changes
        m_statements.clear();
    const Ran done = run(sql, binding);
    // The driver gives -1 when it cannot tell the number of rows; callers then see 0.
    return definition ? 0 : qMax(done->numRowsAffected(), 0);
}

void Connection::setStatementCapacity(int capacity)
{
    // Puts a new cache in place, so the statements kept so far are dropped from it.
    m_statements = StatementCache(capacity);
}

bool Connection::begin()
{
    return begun([this] { return m_database.transaction(); });
}

bool Connection::beginReading()
{
    if (kind() != DatabaseKind::Firebird)
        return begin();
    // The cast relies on makeDatabase() having installed a FirebirdDriver for this kind.
    return begun([this] { return static_cast<FirebirdDriver *>(m_database.driver())->beginReadOnlyTransaction(); });
}

// Runs start, which opens the transaction, and tries it a second time on a new connection when the
// first turns out to be dead. Returns false when a transaction is already open: this call then
// started nothing.
bool Connection::begun(const std::function<bool()> &start)
{
    reopenIfLost();
    checkThread();
    if (m_inTransaction)
        return false;
    if (!start()) {
        const DatabaseError failure = DatabaseError::fromSqlError(m_database.lastError(), kind());
        if (!failure.isConnectionFailure())
            throw failure;
        // Cannot throw here, because m_inTransaction is still false.
        connectionFailed(failure);
        reopenIfLost();
        // start looks up m_database when called, so the second try reaches the new handle.
        if (!start())
            throw DatabaseError::fromSqlError(m_database.lastError(), kind());
    }
    m_inTransaction = true;
    return true;
}

void Connection::commit()
{
    if (!m_inTransaction) // none, or it went with a dropped connection (already reported)
        return;
    checkThread();
    if (!m_database.commit()) {
        const DatabaseError failure = DatabaseError::fromSqlError(m_database.lastError(), kind());
        // Throws its own message, since a transaction was open. Other failures leave
        // m_inTransaction set, so the caller can still roll back.
        if (failure.isConnectionFailure())
            connectionFailed(failure);
        throw failure;
    }
    m_inTransaction = false;
}

void Connection::rollback()
{
    // Must come before checkThread(), which would throw because the handle is closed.
    if (m_lost) // the transaction went with the connection
        return;
    checkThread();
    if (!m_inTransaction)
        return;
    if (!m_database.rollback()) {
        const DatabaseError failure = DatabaseError::fromSqlError(m_database.lastError(), kind());
        if (!failure.isConnectionFailure())
            throw failure;
        m_inTransaction = false; // nothing is left to undo
        m_database.close();
        // Only marks the loss; the next statement or begin() reopens and clears cursors and kept
        // statements.
        m_lost = true;
        return;
    }
    m_inTransaction = false;
}

qint64 Connection::nextId(const QString &counterName)
{
    // On Firebird the name becomes part of the SQL text, where a generator cannot be a bound
    // parameter, so it has to look like an identifier: a letter or underscore, then up to 62 more
    // characters.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]{0,62}$"));
    if (!identifier.match(counterName).hasMatch())
        throw DatabaseError(QStringLiteral("Nome de contador inválido: \"%1\".").arg(counterName));
    // The counter's own text is fixed per counter: kept prepared like a bound statement.
    const QVariantMap name{{QStringLiteral("nome"), counterName}};
    // Keep::Always matters on Firebird: its text has no placeholder and would otherwise run
    // unprepared each time.
    Reader reader(run(nextIdStatement(kind(), counterName), named(name), Keep::Always), kind());
    bool ok = false;
    // ok stays false when no row comes, so a missing row and a value that is no number end in the
    // same error.
    const qint64 id = reader.next() ? reader.value(0).toLongLong(&ok) : 0;
    if (!ok)
        throw DatabaseError(QStringLiteral("O contador %1 não devolveu um número.").arg(counterName));
    return id;
}

void Connection::reopenIfLost()
{
    if (!m_lost)
        return;
    // checkThread() cannot be used here, as it refuses a closed handle.
    if (m_thread != QThread::currentThread())
        throw DatabaseError(QStringLiteral("A conexão com o banco de dados foi usada fora da thread que a abriu."));
    // A new handle: a driver's state of the dead one (its transaction handle) must not follow.
    finishCursors();
    // Kept queries belong to the old driver and must be gone before the handle is removed.
    m_statements.clear();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    makeDatabase();
    if (!m_database.open())
        throw DatabaseError::fromSqlError(m_database.lastError(), kind());
    // Set only after the opening worked; after a failure the connection stays lost and the next
    // use tries again.
    m_lost = false;
    opened();
}

// Drops everything tied to the dead connection and marks it for reopening. Returns normally
// outside a transaction, so the caller may retry, and throws inside one.
void Connection::connectionFailed(const DatabaseError &failure)
{
    finishCursors();
    m_statements.clear();
    m_database.close();
    m_lost = true;
    if (m_inTransaction) {
        // Cleared before the throw, so a later commit() or rollback() does nothing and the next
        // statement starts outside a transaction.
        m_inTransaction = false;
        throw DatabaseError(QStringLiteral("A conexão com o banco de dados caiu durante a transação, que foi desfeita. "
                                           "Repita a operação."),
                            failure.nativeCode());
    }
}

Connection::Ran Connection::run(const QString &sql, const Binding &binding, Keep keep)
{
    return retried([&] { return runOnce(sql, binding, keep); });
}

Connection::Ran Connection::retried(const std::function<Ran()> &statement)
{
    reopenIfLost();
    try {
        return statement();
    } catch (const DatabaseError &failure) {
        // SQL errors are passed on at once; only a dropped connection leads to a second run.
        if (!failure.isConnectionFailure())
            throw;
        // Throws inside a transaction: repeating just the last statement would lose the earlier
        // ones the server has undone.
        connectionFailed(failure);
    }
    reopenIfLost();
    // Not guarded: a second failure goes to the caller.
    return statement();
}

Reader Connection::cursor(const QString &sql, const QVariantMap &parameters, int rowsAhead)
{
    // A reopening or the end of the transaction would otherwise take the cursor with it between
    // calls.
    if (m_inTransaction)
        throw DatabaseError(QStringLiteral("Um cursor mantido entre chamadas não pode ser aberto dentro de uma transação."));
    const Binding binding = named(parameters);
    const Ran ran = retried([&] {
        return kind() == DatabaseKind::MySQL ? runCursor(sql, binding, rowsAhead) : runOnce(sql, binding, Keep::WhenBound);
    });
    // Cursors whose readers are gone are dropped here, so the list does not grow with each one
    // opened.
    std::erase_if(m_cursors, [](const std::weak_ptr<QSqlQuery> &held) { return held.expired(); });
    m_cursors.push_back(ran);
    return Reader(ran, kind());
}

Connection::Ran Connection::runCursor(const QString &sql, const Binding &binding, int rowsAhead)
{
    checkThread();
    const NamedParameters::Positional positional = NamedParameters::toPositional(sql, kind());
    // A query of its own, outside the cache, because it stays open between calls and a kept
    // statement may be run again meanwhile.
    auto query = std::make_shared<QSqlQuery>(mySqlStatement(MySqlStatementResult::Rows::ServerCursor, rowsAhead));
    if (!query->prepare(positional.sql))
        throw DatabaseError::fromSqlError(query->lastError(), kind());
    bindInOrder(*query, valuesOf(binding, positional), kind());
    if (!query->exec())
        throw DatabaseError::fromSqlError(query->lastError(), kind());
    return query;
}

Connection::Ran Connection::runOnce(const QString &sql, const Binding &binding, Keep keep)
{
    checkThread();
    // A binding is set only when values were given, so plain text skips the cache unless the
    // caller asks to keep it.
    if (binding || keep == Keep::Always)
        return runKept(sql, binding, keep);
    return runAsWritten(sql);
}

Connection::Ran Connection::runAsWritten(const QString &sql)
{
    auto query = std::make_shared<QSqlQuery>(m_database);
    // Rows are read once from first to last, so the driver need not hold on to those already read.
    query->setForwardOnly(true);
    if (!query->exec(sql))
        throw DatabaseError::fromSqlError(query->lastError(), kind());
    return query;
}

// Runs a prepared statement, found by its original SQL text or prepared now. Only a successful
// first prepare puts it in the cache, and the values are bound anew for each run.
Connection::Ran Connection::runKept(const QString &sql, const Binding &binding, Keep keep)
{
    std::shared_ptr<StatementCache::Statement> statement = m_statements.find(sql);
    if (!statement) {
        statement = std::make_shared<StatementCache::Statement>();
        statement->positional = NamedParameters::toPositional(sql, kind());
        // Values were given but the text has no placeholders, so preparing and keeping it would
        // gain nothing.
        if (statement->positional.names.isEmpty() && keep == Keep::WhenBound)
            return runAsWritten(sql);
        statement->query = preparable();
        if (!statement->query.prepare(statement->positional.sql)) {
            const DatabaseError failure = DatabaseError::fromSqlError(statement->query.lastError(), kind());
            // MySQL caps the prepared statements of all its connections together: give back ours.
            constexpr qint64 TooManyPreparedStatements = 1461;
            if (failure.nativeCode() != TooManyPreparedStatements)
                throw failure;
            // Frees the cached statements and tries once more. The statement prepared this way is
            // not added to the cache.
            m_statements.clear();
            if (!statement->query.prepare(statement->positional.sql))
                throw DatabaseError::fromSqlError(statement->query.lastError(), kind());
        } else {
            m_statements.keep(sql, statement);
        }
    }
    bindInOrder(statement->query, valuesOf(binding, statement->positional), kind());
    Ran lease = StatementCache::lease(statement);
    if (!lease->exec())
        throw DatabaseError::fromSqlError(lease->lastError(), kind());
    return lease;
}

QSqlQuery Connection::preparable() const
{
    // Qt's MySQL result resets the statement on the server before every run, a round trip of its
    // own; ours runs a kept statement again in one.
    if (kind() == DatabaseKind::MySQL)
        return mySqlStatement(MySqlStatementResult::Rows::Stored, 1);
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    return query;
}

QSqlQuery Connection::mySqlStatement(MySqlStatementResult::Rows rows, int rowsAhead) const
{
    QSqlQuery query(new MySqlStatementResult(m_database.driver(), rows, rowsAhead));
    query.setForwardOnly(true);
    // A query built on its own result does not take the setting from the connection, so it is
    // copied here to keep decimals as text.
    query.setNumericalPrecisionPolicy(m_database.numericalPrecisionPolicy());
    return query;
}

void Connection::checkThread() const
{
    // Checked first, so that using a connection never opened reports that it is closed and not a
    // wrong thread.
    if (!m_database.isOpen())
        throw DatabaseError(QStringLiteral("A conexão com o banco de dados não está aberta."));
    if (m_thread != QThread::currentThread())
        throw DatabaseError(QStringLiteral("A conexão com o banco de dados foi usada fora da thread que a abriu."));
}
