/*
 * Runs one prepared statement and hands out its rows, forward only. prepare() allocates the
 * statement, has the engine describe its columns and parameters, and lays out one row buffer that
 * each fetch overwrites; exec() binds the values and runs it, as often as wanted. The statement
 * runs in the driver's transaction when there is one, otherwise in its own, which ends after the
 * run or, for a SELECT, once the rows are read or the result is released. Engine handles are used
 * only while the driver still has the attachment they were made in.
 */
#include "platform/data/FirebirdResult.h"

#include "platform/data/FirebirdDriver.h"

#include <QSqlField>
#include <cstdlib>

namespace {

// Zeroed and with room for at least one entry, even for a statement without columns or parameters.
// sqln is the room available; the engine reports the number it needs in sqld. Freed with
// std::free.
XSQLDA *descriptorArea(int columns)
{
    auto *area = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(qMax(columns, 1))));
    area->version = SQLDA_VERSION1;
    area->sqln = short(qMax(columns, 1));
    return area;
}

bool returnsRows(int type)
{
    return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
}

// The low bit of sqltype only says that the column may be null, so it is masked off before
// comparing. A varying text is preceded by a two-byte length that sqllen leaves out: sqllen 40
// takes 42 bytes.
int columnBytes(const XSQLVAR &column)
{
    return (column.sqltype & ~1) == SQL_VARYING ? column.sqllen + int(sizeof(short)) : column.sqllen;
}

} // namespace

FirebirdResult::FirebirdResult(FirebirdDriver *driver) : InOrderResult(driver)
{
}

FirebirdDriver *FirebirdResult::firebird() const
{
    // Qt keeps the driver's pointer guarded: a statement kept past its connection finds none.
    return static_cast<FirebirdDriver *>(const_cast<QSqlDriver *>(driver()));
}

FirebirdResult::~FirebirdResult()
{
    release();
}

// isOpen() alone is not enough: after a close and a new open it is true again, yet the statement
// belonged to the earlier attachment. A statement prepared at generation 0 finds 1 by then and is
// treated as gone.
bool FirebirdResult::stillAttached() const
{
    const FirebirdDriver *d = firebird();
    return d && d->isOpen() && d->generation() == m_generation;
}

bool FirebirdResult::fail(const ISC_STATUS *status, const QString &driverText, QSqlError::ErrorType type)
{
    if (!FirebirdDriver::holdsError(status))
        return false;
    setLastError(FirebirdDriver::errorOf(status, driverText, type));
    return true;
}

bool FirebirdResult::failWith(const QString &text)
{
    setLastError(QSqlError(text, QString(), QSqlError::StatementError));
    return false;
}

isc_tr_handle *FirebirdResult::transaction()
{
    // The driver's transaction is handed over as a copy, so that nothing the engine does with the
    // handle reaches the driver's own.
    if (firebird()->transaction()) {
        // m_runTransaction records the transaction in use on both paths, because BLOBs are read
        // and written through it later.
        m_runTransaction = firebird()->transaction();
        return &m_runTransaction;
    }
    if (!m_ownTransaction) {
        ISC_STATUS_ARRAY status{};
        isc_start_transaction(status, &m_ownTransaction, 1, firebird()->attachment(), 0, nullptr);
        if (fail(status, QStringLiteral("Could not start transaction"), QSqlError::TransactionError)) {
            m_ownTransaction = 0;
            return nullptr;
        }
    }
    m_runTransaction = m_ownTransaction;
    return &m_ownTransaction;
}

void FirebirdResult::closeCursor()
{
    if (!m_cursorOpen)
        return;
    // Cleared before the attachment is checked: a cursor that went with its attachment needs no
    // call, but must not count as open.
    m_cursorOpen = false;
    if (!stillAttached())
        return;
    ISC_STATUS_ARRAY status{};
    isc_dsql_free_statement(status, &m_statement, DSQL_close);
}

// The cursor is closed first, even when the statement runs in the driver's transaction and there
// is none of its own to end. With `commit` false the work is rolled back.
void FirebirdResult::endOwnTransaction(bool commit)
{
    closeCursor();
    if (!m_ownTransaction)
        return;
    if (!stillAttached()) {
        // The transaction went with its attachment, so the handle is only forgotten.
        m_ownTransaction = 0;
        return;
    }
    ISC_STATUS_ARRAY status{};
    if (commit) {
        isc_commit_transaction(status, &m_ownTransaction);
        if (!fail(status, QStringLiteral("Unable to commit transaction"), QSqlError::TransactionError))
            return;
    }
    // Reached on a requested rollback and after a failed commit. The rollback's own status is
    // dropped, so the commit's error stays in lastError(), where exec() looks for it.
    ISC_STATUS_ARRAY ignored{};
    isc_rollback_transaction(ignored, &m_ownTransaction);
    m_ownTransaction = 0;
}

// Puts the object back to its unprepared state and may be called repeatedly. The transaction ends
// before the statement is dropped, and the descriptor areas are freed whether or not the
// attachment still exists.
void FirebirdResult::release()
{
    endOwnTransaction(true);
    if (m_statement && stillAttached()) {
        ISC_STATUS_ARRAY status{};
        isc_dsql_free_statement(status, &m_statement, DSQL_drop);
    }
    m_statement = 0;
    std::free(m_columns);
    std::free(m_parameters);
    m_columns = nullptr;
    m_parameters = nullptr;
    m_parameterTypes.clear();
    m_record = QSqlRecord();
}

bool FirebirdResult::reset(const QString &query)
{
    return prepare(query) && exec();
}

// Whatever an earlier prepare left is released first. If no driver transaction is open, the one
// started here stays open afterwards: exec() runs in it, or release() ends it.
bool FirebirdResult::prepare(const QString &query)
{
    release();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    if (!firebird() || !firebird()->isOpen())
        return failWith(QStringLiteral("A conexão com o banco de dados não está aberta."));
    m_generation = firebird()->generation();
    ISC_STATUS_ARRAY status{};
    isc_dsql_allocate_statement(status, firebird()->attachment(), &m_statement);
    if (fail(status, QStringLiteral("Could not allocate statement"))) {
        m_statement = 0;
        return false;
    }
    isc_tr_handle *running = transaction();
    if (!running)
        return false;
    m_columns = descriptorArea(1);
    const QByteArray text = query.toUtf8();
    isc_dsql_prepare(status, running, &m_statement, 0, text.constData(), SQL_DIALECT_V6, m_columns);
    if (fail(status, QStringLiteral("Could not prepare statement"))) {
        release();
        return false;
    }
    // The first area has room for one column. For a SELECT of five, sqld comes back as 5 against
    // sqln 1, so a larger area is made and the statement described again; with one column or none
    // the first answer is already complete.
    if (m_columns->sqld > m_columns->sqln) {
        const short count = m_columns->sqld;
        std::free(m_columns);
        m_columns = descriptorArea(count);
        isc_dsql_describe(status, &m_statement, SQL_DIALECT_V6, m_columns);
        if (fail(status, QStringLiteral("Could not describe statement"))) {
            release();
            return false;
        }
    }
    m_parameters = descriptorArea(1);
    isc_dsql_describe_bind(status, &m_statement, SQL_DIALECT_V6, m_parameters);
    // The second describe happens only if the first succeeded and its area was too small. Either
    // way `status` holds the last call's outcome, which the check below examines once for both.
    if (!fail(status, QStringLiteral("Could not describe input statement")) && m_parameters->sqld > m_parameters->sqln) {
        const short count = m_parameters->sqld;
        std::free(m_parameters);
        m_parameters = descriptorArea(count);
        isc_dsql_describe_bind(status, &m_statement, SQL_DIALECT_V6, m_parameters);
    }
    if (fail(status, QStringLiteral("Could not describe input statement"))) {
        release();
        return false;
    }
    // The described types are kept apart from the descriptor area, so that each execution binds
    // against what the engine reported at prepare. The null bit is stripped from the type.
    for (int i = 0; i < m_parameters->sqld; ++i) {
        const XSQLVAR &p = m_parameters->sqlvar[i];
        m_parameterTypes.push_back({short(p.sqltype & ~1), p.sqlscale, p.sqlsubtype, p.sqllen});
    }

    char item = isc_info_sql_stmt_type;
    char info[16] = {};
    isc_dsql_sql_info(status, &m_statement, 1, &item, sizeof info, info);
    if (fail(status, QStringLiteral("Could not get statement info"))) {
        release();
        return false;
    }
    // The answer is one item byte, a two-byte length and then the value, hence the offsets 1 and
    // 3. An answer for another item gives type 0, which is treated as returning no rows.
    const short length = short(isc_vax_integer(info + 1, 2));
    m_type = info[0] == isc_info_sql_stmt_type ? int(isc_vax_integer(info + 3, length)) : 0;
    describeColumns();
    return true;
}

void FirebirdResult::describeColumns()
{
    const int count = m_columns->sqld;
    int bytes = 0;
    // Each column is rounded up to a multiple of 8 so that the next one starts aligned: 42 bytes
    // take 48 and a 4-byte integer takes 8, which puts a third column at offset 56. The loop below
    // must round the same way.
    for (int i = 0; i < count; ++i)
        bytes += (columnBytes(m_columns->sqlvar[i]) + 7) & ~7;
    m_rowBuffer = QByteArray(qMax(bytes, 1), '\0');
    m_indicators.assign(size_t(count), 0);
    int offset = 0;
    m_record = QSqlRecord();
    for (int i = 0; i < count; ++i) {
        XSQLVAR &column = m_columns->sqlvar[i];
        // The engine writes fetched values and null flags through these pointers, so the buffer
        // and the indicators must not be resized or copied on write while the description is in
        // use.
        column.sqldata = m_rowBuffer.data() + offset;
        column.sqlind = &m_indicators[size_t(i)];
        offset += (columnBytes(column) + 7) & ~7;

        QSqlField field(QString::fromUtf8(column.aliasname, column.aliasname_length).simplified(),
                        FirebirdValues::metaTypeOf(column), QString::fromUtf8(column.relname, column.relname_length));
        field.setLength(column.sqllen);
        field.setPrecision(qAbs(column.sqlscale));
        field.setRequiredStatus((column.sqltype & 1) == 0 ? QSqlField::Required : QSqlField::Optional);
        field.setSqlType(column.sqltype);
        m_record.append(field);
    }
}

bool FirebirdResult::bindParameters()
{
    const QVariantList &values = boundValues();
    const int count = m_parameters ? m_parameters->sqld : 0;
    // Checked before anything is bound, so the loop below can index the values, types and storage
    // by the same number.
    if (values.size() != count)
        return failWith(QStringLiteral("A instrução espera %1 parâmetros e recebeu %2.").arg(count).arg(values.size()));
    m_parameterStorage.resize(size_t(count));
    QString blobFailure;
    // The writer can only return an id, so a failed BLOB is noted here and checked after each
    // bind. lastError() already holds the error by then.
    const auto writer = [&](const QByteArray &bytes) {
        const ISC_QUAD id = writeBlob(bytes);
        if (lastError().isValid() && blobFailure.isEmpty())
            blobFailure = lastError().text();
        return id;
    };
    for (int i = 0; i < count; ++i) {
        const QString refusal = FirebirdValues::bind(m_parameters->sqlvar[i], m_parameterTypes[size_t(i)], values[i],
                                                     m_parameterStorage[size_t(i)], writer);
        if (!refusal.isEmpty())
            return failWith(refusal);
        if (!blobFailure.isEmpty())
            return false;
    }
    return true;
}

// Can be called again without a new prepare: an open cursor is closed and the counters reset
// first. A SELECT leaves its cursor and transaction open for fetchNext(); other statements are
// finished when this returns.
bool FirebirdResult::exec()
{
    setLastError(QSqlError());
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    if (!m_statement)
        return failWith(QStringLiteral("A instrução não foi preparada."));
    if (!stillAttached())
        return failWith(QStringLiteral("A conexão com o banco de dados não está aberta."));
    closeCursor();
    m_procedureRow = false;
    m_rowsTouched = -1;
    // A statement of its own begun before the driver's transaction ends before it runs in that one.
    if (m_ownTransaction && firebird()->transaction())
        endOwnTransaction(true);
    isc_tr_handle *running = transaction();
    if (!running)
        return false;
    if (!bindParameters()) {
        // Also undoes BLOBs already written for earlier parameters, when the transaction is the
        // statement's own.
        endOwnTransaction(false);
        return false;
    }
    XSQLDA *input = m_parameters && m_parameters->sqld > 0 ? m_parameters : nullptr;
    ISC_STATUS_ARRAY status{};
    // A procedure with output columns returns its single row with the execution itself, straight
    // into m_columns. There is no cursor, so fetchNext() hands that row out once.
    const bool procedureRow = m_type == isc_info_sql_stmt_exec_procedure && m_columns->sqld > 0;
    if (procedureRow)
        isc_dsql_execute2(status, running, &m_statement, SQL_DIALECT_V6, input, m_columns);
    else
        isc_dsql_execute(status, running, &m_statement, SQL_DIALECT_V6, input);
    if (fail(status, QStringLiteral("Unable to execute query"))) {
        const QSqlError failure = lastError();
        endOwnTransaction(false);
        setLastError(failure);
        return false;
    }
    if (returnsRows(m_type)) {
        m_cursorOpen = true;
        setSelect(true);
        setActive(true);
        return true;
    }
    m_rowsTouched = rowsTouched();
    m_procedureRow = procedureRow;
    endOwnTransaction(true);
    // The statement succeeded, but committing its own transaction may have failed, and then
    // nothing was kept.
    if (lastError().isValid())
        return false;
    setSelect(procedureRow);
    setActive(true);
    return true;
}

// Adds up the inserted, updated and deleted counts and skips other kinds, such as rows selected:
// an UPDATE that reads 3 rows and changes 3 counts 3, not 6. Gives -1 when the engine does not
// answer.
qint64 FirebirdResult::rowsTouched()
{
    char item = isc_info_sql_records;
    char info[64] = {};
    ISC_STATUS_ARRAY status{};
    isc_dsql_sql_info(status, &m_statement, 1, &item, sizeof info, info);
    if ((status[0] == 1 && status[1] != 0) || info[0] != isc_info_sql_records)
        return -1;
    qint64 total = 0;
    const char *p = info + 3;
    const char *end = info + sizeof info;
    // Each entry is a kind byte, a two-byte length and a count of that length; the entries start
    // after the three header bytes and end with isc_info_end.
    while (p < end && *p != isc_info_end) {
        const char kind = *p++;
        const short length = short(isc_vax_integer(p, 2));
        p += 2;
        const qint64 count = isc_vax_integer(p, length);
        p += length;
        if (kind == isc_info_req_insert_count || kind == isc_info_req_update_count || kind == isc_info_req_delete_count)
            total += count;
    }
    return total;
}

// The new row overwrites the previous one in the shared buffer. Before the first row at() is -1,
// so the first fetch moves it to 0.
bool FirebirdResult::fetchNext()
{
    if (m_procedureRow) {
        m_procedureRow = false;
        setAt(at() + 1);
        return true;
    }
    if (!m_cursorOpen)
        return false;
    if (!stillAttached()) { // a statement kept past its attachment reads nothing more
        m_cursorOpen = false;
        return failWith(QStringLiteral("A conexão com o banco de dados não está aberta."));
    }
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS fetched = isc_dsql_fetch(status, &m_statement, SQL_DIALECT_V6, m_columns);
    if (fetched == 0) {
        setAt(at() + 1);
        return true;
    }
    // 100 is the engine's end of rows, not an error. A transaction of the statement's own is
    // committed at once instead of waiting for the query to be released.
    if (fetched == 100) {
        endOwnTransaction(true);
        setAt(QSql::AfterLastRow);
        return false;
    }
    fail(status, QStringLiteral("Could not fetch next item"));
    const QSqlError failure = lastError();
    endOwnTransaction(false);
    setLastError(failure);
    return false;
}

// Only the next row can be asked for: from row 4, index 5 is fetched and any other is refused
// without moving.
bool FirebirdResult::fetch(int index)
{
    return index == at() + 1 && fetchNext();
}

bool FirebirdResult::fetchFirst()
{
    return at() == QSql::BeforeFirstRow && fetchNext();
}

bool FirebirdResult::fetchLast()
{
    return false; // forward only
}

QVariant FirebirdResult::data(int index)
{
    if (!m_columns || index < 0 || index >= m_columns->sqld)
        return {};
    // A BLOB column holds only an id, so its content is read from the engine when the value is
    // asked for, while its transaction must still be usable.
    return FirebirdValues::read(m_columns->sqlvar[index], [this](const ISC_QUAD &id) { return readBlob(id); });
}

bool FirebirdResult::isNull(int index)
{
    if (!m_columns || index < 0 || index >= m_columns->sqld)
        return true;
    const XSQLVAR &column = m_columns->sqlvar[index];
    // The indicator counts only for a column that may be null, which the low bit of sqltype tells.
    return (column.sqltype & 1) && *column.sqlind == -1;
}

int FirebirdResult::size()
{
    // The number of rows is not known before they are fetched; -1 is how Qt expects that to be
    // said.
    return -1;
}

int FirebirdResult::numRowsAffected()
{
    return int(m_rowsTouched);
}

QSqlRecord FirebirdResult::record() const
{
    return m_record;
}

QVariant FirebirdResult::handle() const
{
    return QVariant::fromValue(m_statement);
}

// Called by Qt when a query is finished. The statement stays prepared, so exec() can run it again.
void FirebirdResult::detachFromResultSet()
{
    m_procedureRow = false;
    endOwnTransaction(true);
    closeCursor();
}

QByteArray FirebirdResult::readBlob(const ISC_QUAD &id)
{
    ISC_STATUS_ARRAY status{};
    isc_blob_handle blob = 0;
    ISC_QUAD blobId = id;
    isc_open_blob2(status, firebird()->attachment(), &m_runTransaction, &blob, &blobId, 0, nullptr);
    if (fail(status, QStringLiteral("Unable to open BLOB")))
        return {};
    QByteArray bytes;
    char segment[32768];
    while (true) {
        unsigned short length = 0;
        const ISC_STATUS read = isc_get_segment(status, &blob, &length, sizeof segment, segment);
        // isc_segment means that the segment was larger than the buffer and the rest follows: one
        // of 40000 bytes arrives as 32768 and then 7232. Any other non-zero code ends the loop.
        if (read != 0 && status[1] != isc_segment)
            break;
        bytes.append(segment, length);
    }
    // isc_segstr_eof is the normal end of a BLOB. After a real error the bytes read so far are
    // discarded rather than returned as if complete.
    const bool failed = status[1] != isc_segstr_eof && fail(status, QStringLiteral("Unable to read BLOB"));
    ISC_STATUS_ARRAY closing{};
    isc_close_blob(closing, &blob);
    return failed ? QByteArray() : bytes;
}

// Gives the id to bind as the parameter's value. An error is left in lastError() for
// bindParameters() to find, since the id alone does not show it.
ISC_QUAD FirebirdResult::writeBlob(const QByteArray &bytes)
{
    ISC_STATUS_ARRAY status{};
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    isc_create_blob2(status, firebird()->attachment(), &m_runTransaction, &blob, &id, 0, nullptr);
    if (fail(status, QStringLiteral("Unable to create BLOB")))
        return id;
    constexpr qsizetype Segment = 32768;
    // A segment's length is an unsigned short, so longer content goes in pieces: 70000 bytes
    // become 32768, 32768 and 4464. Empty content writes no segment and leaves an empty BLOB, not
    // a null.
    for (qsizetype at = 0; at < bytes.size(); at += Segment) {
        const qsizetype length = qMin(Segment, bytes.size() - at);
        isc_put_segment(status, &blob, (unsigned short)length, bytes.constData() + at);
        if (fail(status, QStringLiteral("Unable to write BLOB")))
            break;
    }
    ISC_STATUS_ARRAY closing{};
    isc_close_blob(closing, &blob);
    return id;
}
