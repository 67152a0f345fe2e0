/*
 * Runs one prepared statement through the MySQL client library and offers its rows as a Qt SQL
 * result. prepare() takes the connection out of the Qt driver, creates the statement and lays out
 * a buffer per column; exec() sends the bound values and points the library at those buffers; a
 * fetch fills them and data() turns their bytes into variants. These steps share one Statement
 * object, whose rowsPending flag tells the fetching methods whether there is a result to read. The
 * row mode decides whether exec() pulls the whole result into this process or leaves it behind a
 * server cursor that can be read forward alone.
 */
#include "platform/data/MySqlStatement.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlField>
#include <deque>
#include <vector>

#include <mysql.h>

namespace {

// These types keep their own code when bound as output; other columns that are neither integers
// nor dates are bound as MYSQL_TYPE_STRING, so the library converts them to text.
bool isBlob(enum_field_types type)
{
    return type == MYSQL_TYPE_TINY_BLOB || type == MYSQL_TYPE_BLOB || type == MYSQL_TYPE_MEDIUM_BLOB
           || type == MYSQL_TYPE_LONG_BLOB || type == MYSQL_TYPE_JSON;
}

// Not TIME: it reaches beyond a day's 24 hours, so it is read as its text ("09:30:00", "838:59:59").
bool isTimeOrDate(enum_field_types type)
{
    return type == MYSQL_TYPE_DATE || type == MYSQL_TYPE_DATETIME || type == MYSQL_TYPE_TIMESTAMP;
}

// Tests the Qt type chosen by typeOf(), not the MySQL one, so YEAR and BIT count as integers too.
// describeColumns() picks the buffer by this answer and data() decodes by it; the two must keep
// asking the same question.
bool isInteger(int typeId)
{
    switch (typeId) {
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// The type Qt's MySQL driver gives a column.
QMetaType typeOf(const MYSQL_FIELD &field)
{
    const bool isUnsigned = field.flags & UNSIGNED_FLAG;
    switch (field.type) {
    case MYSQL_TYPE_TINY:
        return QMetaType(isUnsigned ? QMetaType::UChar : QMetaType::Char);
    case MYSQL_TYPE_SHORT:
        return QMetaType(isUnsigned ? QMetaType::UShort : QMetaType::Short);
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
        return QMetaType(isUnsigned ? QMetaType::UInt : QMetaType::Int);
    case MYSQL_TYPE_YEAR:
        return QMetaType(QMetaType::Int);
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_LONGLONG:
        return QMetaType(isUnsigned ? QMetaType::ULongLong : QMetaType::LongLong);
    // Described as Double but fetched as text: the digits of a decimal reach data() unrounded, and
    // the precision policy decides there whether they become a number.
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return QMetaType(QMetaType::Double);
    case MYSQL_TYPE_DATE:
        return QMetaType(QMetaType::QDate);
    case MYSQL_TYPE_TIME:
        return QMetaType(QMetaType::QString);
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return QMetaType(QMetaType::QDateTime);
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_GEOMETRY:
    case MYSQL_TYPE_JSON:
        // TEXT and BLOB columns arrive with the same type codes; the flag is what tells characters
        // from bytes.
        return QMetaType((field.flags & BINARY_FLAG) ? QMetaType::QByteArray : QMetaType::QString);
    default:
        return QMetaType(QMetaType::QString);
    }
}

// What a text column is first given; a longer value grows it (see readTruncated).
constexpr unsigned long FirstTextBytes = 256;

} // namespace

// Owns the library's handle, the metadata and the memory that fetched rows land in. The binds hold
// addresses inside columns, so resizing the list or a column's buffer makes them stale until
// bindColumns() runs again.
struct MySqlStatementResult::Statement {
    // Where one column of the current row lands. The library writes the buffer, length, null and
    // truncated members at a fetch, through the pointers given in bindColumns().
    struct Column {
        QMetaType type;
        enum_field_types native = MYSQL_TYPE_NULL;
        std::vector<char> buffer;
        // The value's full length in bytes, which may exceed the buffer; readTruncated() takes the
        // new size from it.
        unsigned long length = 0;
        my_bool null = 0;
        my_bool truncated = 0;
    };

    MYSQL_STMT *handle = nullptr;
    MYSQL_RES *metadata = nullptr;
    std::vector<Column> columns;
    std::vector<MYSQL_BIND> binds;
    bool rowsPending = false; // a result the last run gave and nobody let go of yet

    // The metadata is a result of its own that closing the statement does not free. Either pointer
    // may still be null when prepare() stopped half way.
    ~Statement()
    {
        if (metadata)
            mysql_free_result(metadata);
        if (handle)
            mysql_stmt_close(handle);
    }

    // The result's buffers as they are now, for the next fetch.
    bool bindColumns()
    {
        // Starts from zeroed structures, so nothing of an earlier binding lingers in the members
        // not set below.
        binds.assign(columns.size(), MYSQL_BIND{});
        for (size_t i = 0; i < columns.size(); ++i) {
            Column &c = columns[i];
            MYSQL_BIND &b = binds[i];
            b.buffer_type = c.native;
            b.buffer = c.buffer.data();
            b.buffer_length = (unsigned long)c.buffer.size();
            b.length = &c.length;
            b.is_null = &c.null;
            b.error = &c.truncated;
        }
        return mysql_stmt_bind_result(handle, binds.data()) == 0;
    }
};

// A rowsAhead of zero or less becomes 1, so a cursor asks for at least one row per trip.
MySqlStatementResult::MySqlStatementResult(const QSqlDriver *driver, Rows rows, int rowsAhead)
    : InOrderResult(driver), m_rows(rows), m_rowsAhead(qMax(rowsAhead, 1))
{
}

// Defined here because unique_ptr needs the complete Statement type to destroy it, and the header
// merely declares it.
MySqlStatementResult::~MySqlStatementResult()
{
    release();
}

// Closes the statement together with any result it still holds and forgets the column
// descriptions. Position and active state are left to the caller, as prepare() shows.
void MySqlStatementResult::release()
{
    m_statement.reset();
    m_record = QSqlRecord();
}

// Returns false so that callers can end with "return fail(...)". With a statement handle the
// database text and code come from the library, so call it before another library call replaces
// that error; without a handle driverText serves as both texts and the code stays empty.
bool MySqlStatementResult::fail(const QString &driverText, QSqlError::ErrorType type)
{
    MYSQL_STMT *handle = m_statement ? m_statement->handle : nullptr;
    const QString text = handle ? QString::fromUtf8(mysql_stmt_error(handle)) : driverText;
    const int code = handle ? int(mysql_stmt_errno(handle)) : 0;
    setLastError(QSqlError(QStringLiteral("QMYSQL: ") + driverText, text, type, code ? QString::number(code) : QString()));
    return false;
}

// Prepares and runs in one go. exec() still compares the bound values with the statement's
// markers, so leftover or absent values stop it.
bool MySqlStatementResult::reset(const QString &query)
{
    return prepare(query) && exec();
}

bool MySqlStatementResult::prepare(const QString &query)
{
    // The old statement goes before the connection is examined. If the connection turns out to be
    // closed, fail() finds no handle and reports the text passed to it.
    release();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    const QSqlDriver *d = driver();
    // A closed driver leaves this variant invalid; its type name then matches neither spelling,
    // and the pointer behind it is not read.
    const QVariant handle = d && d->isOpen() ? d->handle() : QVariant();
    // The driver hands its connection out as an opaque pointer type of that name.
    if ((qstrcmp(handle.typeName(), "MYSQL*") != 0 && qstrcmp(handle.typeName(), "st_mysql*") != 0)
        || !*static_cast<MYSQL *const *>(handle.constData()))
        return fail(QStringLiteral("A conexão com o banco de dados não está aberta."), QSqlError::ConnectionError);
    MYSQL *connection = *static_cast<MYSQL *const *>(handle.constData());
    m_statement = std::make_unique<Statement>();
    m_statement->handle = mysql_stmt_init(connection);
    // Without a statement handle the reason lies on the connection, so the error is built here
    // instead of in fail().
    if (!m_statement->handle) {
        m_statement.reset();
        setLastError(QSqlError(QStringLiteral("QMYSQL: Unable to prepare statement"), QString::fromUtf8(mysql_error(connection)),
                               QSqlError::StatementError, QString::number(mysql_errno(connection))));
        return false;
    }
    const QByteArray text = query.toUtf8();
    if (mysql_stmt_prepare(m_statement->handle, text.constData(), (unsigned long)text.size()) != 0)
        return fail(QStringLiteral("Unable to prepare statement"));
    if (m_rows == Rows::Stored)
        return describeColumns();
    // Both attributes take effect when the statement is executed, so they have to be set by then.
    // The library reads them through a pointer as unsigned long, hence the type of the two
    // variables.
    unsigned long cursor = CURSOR_TYPE_READ_ONLY;
    unsigned long prefetch = (unsigned long)m_rowsAhead;
    if (mysql_stmt_attr_set(m_statement->handle, STMT_ATTR_CURSOR_TYPE, &cursor)
        || mysql_stmt_attr_set(m_statement->handle, STMT_ATTR_PREFETCH_ROWS, &prefetch))
        return fail(QStringLiteral("Unable to open a cursor"));
    return describeColumns();
}

// Sizes the buffers and fills the record from the prepared statement's metadata, before anything
// has run. Columns are added in the same order on both sides, so an index means the same column in
// columns, binds and m_record.
bool MySqlStatementResult::describeColumns()
{
    Statement &s = *m_statement;
    s.metadata = mysql_stmt_result_metadata(s.handle);
    if (!s.metadata) { // a statement without rows: nothing to keep a cursor of
        // The null metadata stays behind as the mark by which exec() knows a statement without
        // rows.
        if (m_rows == Rows::Stored)
            return true;
        return fail(QStringLiteral("Unable to open a cursor: the statement returns no rows"));
    }
    const unsigned count = mysql_num_fields(s.metadata);
    const MYSQL_FIELD *fields = mysql_fetch_fields(s.metadata);
    s.columns.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        const MYSQL_FIELD &f = fields[i];
        Statement::Column &c = s.columns[i];
        c.type = typeOf(f);
        if (isTimeOrDate(f.type)) {
            c.native = f.type;
            c.buffer.resize(sizeof(MYSQL_TIME));
        } else if (isInteger(c.type.id())) {
            c.native = f.type;
            // Eight bytes hold the widest integer. resize() fills them with zeros, which matters
            // where fewer bytes are written than read: a YEAR arrives as two bytes and is read
            // back as a four-byte int.
            c.buffer.resize(8);
        } else {
            c.native = isBlob(f.type) ? f.type : MYSQL_TYPE_STRING;
            // Long columns start small instead of reserving their declared maximum: a column of 80
            // bytes gets 81, one of 65535 gets 256 and grows when a longer value turns up.
            c.buffer.resize(std::min<unsigned long>(f.length + 1, FirstTextBytes));
        }
        QSqlField field(QString::fromUtf8(f.name), c.type, QString::fromUtf8(f.table));
        field.setRequired(f.flags & NOT_NULL_FLAG);
        field.setLength(int(f.length));
        field.setPrecision(int(f.decimals));
        field.setSqlType(int(f.type));
        field.setAutoValue(f.flags & AUTO_INCREMENT_FLAG);
        m_record.append(field);
    }
    return true;
}

// Can run again and again after one prepare(), with the values bound at that moment. The active
// state is set last, so a failure at any step leaves the result inactive.
bool MySqlStatementResult::exec()
{
    setLastError(QSqlError());
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    if (!m_statement)
        return fail(QStringLiteral("A instrução não foi preparada."));
    Statement &s = *m_statement;
    // Rows of the previous run are let go before the statement is executed again; the column
    // buffers stay, with the size they have grown to.
    if (s.rowsPending) {
        mysql_stmt_free_result(s.handle);
        s.rowsPending = false;
    }
    const QVariantList &values = boundValues();
    // The library reads as many binds as the statement has markers, so a shorter list would be
    // read past its end.
    if (values.size() != qsizetype(mysql_stmt_param_count(s.handle)))
        return fail(QStringLiteral("A instrução espera %1 parâmetros e recebeu %2.")
                        .arg(mysql_stmt_param_count(s.handle))
                        .arg(values.size()));
    // Bound as Qt's driver binds them; the storage lives until the statement has run.
    std::vector<MYSQL_BIND> parameters(size_t(values.size()), MYSQL_BIND{});
    // Deques, because adding at the end does not move the elements already there. The binds keep
    // addresses of earlier elements, which a growing vector would invalidate.
    std::deque<QByteArray> texts;
    std::deque<MYSQL_TIME> times;
    std::deque<qint64> integers;
    std::deque<double> reals;
    std::deque<my_bool> nulls;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant &v = values[i];
        MYSQL_BIND &b = parameters[size_t(i)];
        // An invalid variant and a typed null both travel as SQL NULL, so the type is looked at
        // afterwards.
        if (v.isNull()) {
            b.buffer_type = MYSQL_TYPE_NULL;
            b.is_null = &nulls.emplace_back(1);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::QByteArray:
            texts.push_back(v.toByteArray());
            b.buffer_type = MYSQL_TYPE_BLOB;
            b.buffer = texts.back().data();
            b.buffer_length = (unsigned long)texts.back().size();
            break;
        case QMetaType::QDate:
        case QMetaType::QTime:
        case QMetaType::QDateTime: {
            // Starts at zero, so the parts a value lacks stay zero, such as the hours of a QDate.
            // A QDateTime is split into the date and time it shows, with no time zone conversion.
            MYSQL_TIME &t = times.emplace_back(MYSQL_TIME{});
            const QDate date = v.typeId() == QMetaType::QTime ? QDate() : (v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date());
            const QTime time = v.typeId() == QMetaType::QDate ? QTime() : (v.typeId() == QMetaType::QTime ? v.toTime() : v.toDateTime().time());
            if (date.isValid()) {
                t.year = unsigned(date.year());
                t.month = unsigned(date.month());
                t.day = unsigned(date.day());
            }
            if (time.isValid()) {
                t.hour = unsigned(time.hour());
                t.minute = unsigned(time.minute());
                t.second = unsigned(time.second());
                // Milliseconds become microseconds: 14:30:15.250 gives second 15 and second_part
                // 250000.
                t.second_part = (unsigned long)(time.msec()) * 1000;
            }
            b.buffer_type = v.typeId() == QMetaType::QDate ? MYSQL_TYPE_DATE
                            : v.typeId() == QMetaType::QTime ? MYSQL_TYPE_TIME
                                                             : MYSQL_TYPE_DATETIME;
            t.time_type = v.typeId() == QMetaType::QDate ? MYSQL_TIMESTAMP_DATE
                          : v.typeId() == QMetaType::QTime ? MYSQL_TIMESTAMP_TIME
                                                           : MYSQL_TIMESTAMP_DATETIME;
            b.buffer = &t;
            b.buffer_length = sizeof(MYSQL_TIME);
            break;
        }
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            // A 64-bit unsigned value above the signed range keeps its bits here:
            // 18446744073709551615 is stored as -1, and is_unsigned makes the server read the
            // original number again.
            integers.push_back(v.toLongLong());
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &integers.back();
            b.is_unsigned = v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::UInt;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            reals.push_back(v.toDouble());
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &reals.back();
            break;
        // Whatever has no case above travels as UTF-8 text, which the server converts to the type
        // it needs.
        default:
            texts.push_back(v.toString().toUtf8());
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = texts.back().data();
            b.buffer_length = (unsigned long)texts.back().size();
            break;
        }
    }
    if (!parameters.empty() && mysql_stmt_bind_param(s.handle, parameters.data()))
        return fail(QStringLiteral("Unable to bind value"));
    if (mysql_stmt_execute(s.handle))
        return fail(QStringLiteral("Unable to execute statement"));
    // No rows to bind or fetch. rowsPending stays false, so fetches answer false while
    // numRowsAffected() can still be asked on a stored result.
    if (!s.metadata) {
        setSelect(false);
        setActive(true);
        return true;
    }
    if (!s.bindColumns())
        return fail(QStringLiteral("Unable to bind outvalues"));
    // Storing reads the whole result now, which frees the connection for other statements and
    // makes the row count and seeking available. With a cursor the rows follow in portions as they
    // are fetched.
    if (m_rows == Rows::Stored && mysql_stmt_store_result(s.handle))
        return fail(QStringLiteral("Unable to store statement results"));
    s.rowsPending = true;
    setSelect(true);
    setActive(true);
    return true;
}

// Rereads the values of the current row that did not fit. A text of 1000 bytes in a buffer of 256
// sets truncated and a length of 1000; the buffer grows to 1001 and the column is fetched again
// from offset 0.
bool MySqlStatementResult::readTruncated()
{
    Statement &s = *m_statement;
    for (size_t i = 0; i < s.columns.size(); ++i) {
        Statement::Column &c = s.columns[i];
        if (!c.truncated)
            continue;
        c.buffer.resize(c.length + 1);
        // A copy of the bind with the new address, since the resize above may have moved the
        // storage. Its length, null and error pointers still lead into this column.
        MYSQL_BIND b = s.binds[i];
        b.buffer = c.buffer.data();
        b.buffer_length = (unsigned long)c.buffer.size();
        if (mysql_stmt_fetch_column(s.handle, &b, unsigned(i), 0))
            return fail(QStringLiteral("Unable to fetch data"));
        c.truncated = 0;
    }
    // The grown buffers serve the next rows too.
    return s.bindColumns() || fail(QStringLiteral("Unable to bind outvalues"));
}

// The position moves on after the row has been read in full, so a failure or the end of the rows
// leaves at() where it was.
bool MySqlStatementResult::fetchNext()
{
    if (!m_statement || !m_statement->rowsPending)
        return false;
    const int fetched = mysql_stmt_fetch(m_statement->handle);
    if (fetched == MYSQL_NO_DATA) {
        // An exhausted cursor is closed on the server at once. Stored rows are kept, since
        // fetchFirst() or fetchAt() may go back to them.
        if (m_rows == Rows::ServerCursor)
            detachFromResultSet();
        return false;
    }
    if (fetched == 1)
        return fail(QStringLiteral("Unable to fetch data"));
    // Truncation is no error: the row has arrived, and the long values are merely read again into
    // larger buffers.
    if (fetched == MYSQL_DATA_TRUNCATED && !readTruncated())
        return false;
    setAt(at() + 1);
    return true;
}

// The next row needs no seek and works in both modes; any other index needs stored rows.
bool MySqlStatementResult::fetch(int index)
{
    return index == at() + 1 ? fetchNext() : fetchAt(index);
}

// Stored rows can be read in any order; a server cursor's only forward.
bool MySqlStatementResult::fetchAt(int index)
{
    if (m_rows != Rows::Stored || !m_statement || !m_statement->rowsPending || index < 0
        || quint64(index) >= mysql_stmt_num_rows(m_statement->handle))
        return false;
    mysql_stmt_data_seek(m_statement->handle, quint64(index));
    // One before the target, because fetchNext() adds one: for row 5 the position goes to 4 and
    // then 5, and for row 0 it starts at -1, which is before the first row.
    setAt(index - 1);
    return fetchNext();
}

// Before the first row a plain step is enough, so a cursor can do it too; later on, going back
// requires stored rows.
bool MySqlStatementResult::fetchFirst()
{
    return at() == QSql::BeforeFirstRow ? fetchNext() : fetchAt(0);
}

bool MySqlStatementResult::fetchLast()
{
    return size() > 0 && fetchAt(size() - 1);
}

// Decodes the buffer by the same tests describeColumns() used to choose it. An index out of range
// gives an invalid variant, a NULL gives a null variant of the column's type.
QVariant MySqlStatementResult::data(int index)
{
    if (!m_statement || index < 0 || size_t(index) >= m_statement->columns.size())
        return {};
    const Statement::Column &c = m_statement->columns[size_t(index)];
    if (c.null)
        return QVariant(c.type);
    if (isInteger(c.type.id())) {
        // Built straight from the raw bytes in the column's own width; the two one-byte types are
        // then widened to plain integers.
        const QVariant value(c.type, c.buffer.data());
        if (c.type.id() == QMetaType::UChar)
            return value.toUInt();
        if (c.type.id() == QMetaType::Char)
            return value.toInt();
        return value;
    }
    if (isTimeOrDate(c.native)) {
        const auto *t = reinterpret_cast<const MYSQL_TIME *>(c.buffer.data());
        const QDate date(int(t->year), int(t->month), int(t->day));
        // Microseconds are cut to milliseconds, so 250999 becomes 250.
        const QTime time(int(t->hour), int(t->minute), int(t->second), int(t->second_part / 1000));
        if (c.type.id() == QMetaType::QDateTime)
            return QDateTime(date, time);
        if (c.type.id() == QMetaType::QDate)
            return date;
        return time;
    }
    // length is the value's full size, so it is capped to what the buffer really holds.
    const unsigned long length = std::min<unsigned long>(c.length, (unsigned long)c.buffer.size());
    if (c.type.id() == QMetaType::QByteArray)
        return QByteArray(c.buffer.data(), qsizetype(length));
    const QString text = QString::fromUtf8(c.buffer.data(), qsizetype(length));
    // The number is still text here. "12.5" gives 12 under LowPrecisionInt32, 12.5 under
    // LowPrecisionDouble and the text "12.5" under HighPrecision.
    if (c.type.id() == QMetaType::Double) {
        switch (numericalPrecisionPolicy()) {
        case QSql::LowPrecisionInt32:
            return int(text.toDouble());
        case QSql::LowPrecisionInt64:
            return qint64(text.toDouble());
        case QSql::LowPrecisionDouble:
            return text.toDouble();
        case QSql::HighPrecision:
            return text;
        }
    }
    return text;
}

bool MySqlStatementResult::isNull(int index)
{
    return !m_statement || index < 0 || size_t(index) >= m_statement->columns.size() || m_statement->columns[size_t(index)].null;
}

// -1 stands for an unknown count: a cursor's rows are not counted ahead, and a released result has
// none to count.
int MySqlStatementResult::size()
{
    if (m_rows != Rows::Stored || !m_statement || !m_statement->rowsPending)
        return -1;
    return int(mysql_stmt_num_rows(m_statement->handle));
}

int MySqlStatementResult::numRowsAffected()
{
    if (m_rows != Rows::Stored || !m_statement)
        return -1;
    return int(mysql_stmt_affected_rows(m_statement->handle));
}

QSqlRecord MySqlStatementResult::record() const
{
    return m_record;
}

// Lets the rows go but keeps the prepared statement, so exec() can run it again. Afterwards
// fetches return false and size() gives -1.
void MySqlStatementResult::detachFromResultSet()
{
    if (!m_statement || !m_statement->rowsPending)
        return;
    mysql_stmt_free_result(m_statement->handle);
    // The server's cursor goes at once, not when the statement does; stored rows are only ours.
    if (m_rows == Rows::ServerCursor)
        mysql_stmt_reset(m_statement->handle);
    m_statement->rowsPending = false;
}
