/*
 * Answers a client's requests to read and write records through a database connection.
 * handleEncoded() decodes a request and passes it to open(), apply(), blobs(), execute() or
 * close(). open() runs a SELECT and either answers with the whole result or keeps it as the one
 * pending result, from which later requests take packets by cursor number. apply() writes the
 * records of a delta one by one inside a transaction, collecting errors until too many have piled
 * up. What a statement's result delivers is remembered by its text, so repeated openings skip that
 * work.
 */
#include "platform/data/Provider.h"

#include "platform/data/CommandTextCheck.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DriverValues.h"
#include "platform/data/ProviderSafeguards.h"
#include "platform/data/ReaderPacketRows.h"
#include "platform/data/ResultPacket.h"
#include "platform/data/SqlWords.h"
#include "platform/packet/PacketStream.h"
#include "platform/core/Currency.h"
#include "platform/core/Errors.h"

#include <QAbstractEventDispatcher>
#include <QCborArray>
#include <QSqlRecord>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

namespace {

// Long fields get two special treatments: they can be left out of the rows and fetched on demand,
// and they are not compared when a record is located by its old values.
bool isLongField(const FieldDef &f)
{
    return f.type == FieldType::Memo || f.type == FieldType::Blob;
}

QString paramName(const char *prefix, int index)
{
    return QLatin1String(prefix) + QString::number(index);
}

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// new - old of a numeric cell, a null counting as 0; money stays exact.
QVariant numericChange(const QVariant &newValue, const QVariant &oldValue)
{
    const auto isMoney = [](const QVariant &v) { return v.metaType() == QMetaType::fromType<Currency>(); };
    // One Currency is enough to make the whole subtraction exact; the other side is then converted
    // through its text, not through a double. 10.30 less 10.10 gives exactly 0.20.
    if (isMoney(newValue) || isMoney(oldValue)) {
        const auto money = [&](const QVariant &v) {
            if (isNull(v))
                return Currency();
            if (isMoney(v))
                return v.value<Currency>();
            const std::optional<Currency> c = Currency::fromInvariantText(v.toString());
            if (!c)
                throw AppError(QStringLiteral("Valor numérico inválido: \"%1\".").arg(v.toString()));
            return *c;
        };
        return QVariant::fromValue(money(newValue) - money(oldValue));
    }
    return (isNull(newValue) ? 0.0 : newValue.toDouble()) - (isNull(oldValue) ? 0.0 : oldValue.toDouble());
}

// A savepoint keeps part of a transaction undoable (one another caller may end).
class Savepoint {
public:
    // There is no destructor to match: leaving the scope neither undoes nor releases anything.
    // Setting a savepoint whose name is already in use in the transaction replaces the earlier
    // one, so a fixed name can serve record after record.
    Savepoint(Connection &db, const QString &name) : m_db(db), m_name(name)
    {
        m_db.execute(QStringLiteral("SAVEPOINT ") + m_name);
    }
    void rollback() { m_db.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name); }

private:
    Connection &m_db;
    QString m_name;
};

const QString RecordNotFound =
    QStringLiteral("Registro não encontrado ou alterado por outro usuário.");

// Cursor numbers are unique in the process: one a session never received matches nothing.
qint64 newCursor()
{
    // Atomic, so providers on different threads cannot draw the same number. The first is 1, which
    // leaves the 0 of a fresh Pending matching no cursor handed out.
    static std::atomic<qint64> last{0};
    return ++last;
}

// 600000 milliseconds, ten minutes, shared by the providers of the whole process. A change takes
// effect the next time a timer is started.
std::atomic<qint64> idleLimitMs{10 * 60 * 1000};

} // namespace

// What open() leaves behind for the following packets, in one of two forms. With connection set,
// the rows wait in the database behind reader; with connection null, they have been read into rows
// and next counts those handed out.
struct Provider::Pending {
    qint64 cursor = 0;
    QList<FieldDef> fields;
    std::unique_ptr<ReaderPacketRows> rows;
    QStringList deferred;
    // Protected fields by position, delivered as the safeguards say (see ProviderGuards.cpp).
    QList<std::pair<int, Protection>> protectedFields;
    bool maySeeRestricted = false;

    // Rows kept in the database: the reader, on the connection as it was opened then. The idle
    // timer lets them go (the reader alone: the next request finds them gone).
    std::optional<Reader> reader;
    Connection *connection = nullptr;
    // Tells one opening of the connection from another. The same Connection object may have been
    // closed and opened again, and the reader belongs to the earlier opening.
    quint64 openId = 0;
    std::unique_ptr<QTimer> idle;
    // Rows read at once: the next one to hand out.
    qint64 next = 0;

    void keepWaiting()
    {
        // Without an event loop on the thread (a caller in the same process) nothing times out.
        if (!QThread::currentThread()->eventDispatcher())
            return;
        // Created at the first wait and restarted after a packet that leaves rows behind, so the
        // limit runs from the last request. The callback uses this object's address, which holds
        // because Pending stays on the heap and owns the timer.
        if (!idle) {
            idle = std::make_unique<QTimer>();
            idle->setSingleShot(true);
            QObject::connect(idle.get(), &QTimer::timeout, idle.get(), [this] { reader.reset(); });
        }
        idle->start(int(idleLimitMs.load()));
    }
};

namespace {

// A screen walking records runs the same few statements over and over: their words are read once.
SqlWords wordsOf(const QString &sql, DatabaseKind kind)
{
    constexpr qsizetype Limit = 256;
    // One set per thread, so no lock is needed, and one map per kind of database, since the same
    // text may be read differently by each.
    thread_local QHash<QString, SqlWords> known[2];
    QHash<QString, SqlWords> &words = known[kind == DatabaseKind::MySQL ? 1 : 0];
    if (const auto it = words.constFind(sql); it != words.cend())
        return *it;
    // The map is emptied as a whole when 256 texts are in it; the statements still in use are
    // simply read again.
    if (words.size() >= Limit)
        words.clear();
    return *words.insert(sql, SqlWords::of(sql, kind));
}

} // namespace

Provider::Provider(Definition definition) : m_def(std::move(definition))
{
}

// Defined here, where the types the header merely declares are complete.
Provider::~Provider() = default;

Connection &Provider::db() const
{
    if (!m_connection)
        throw AppError(QStringLiteral("O provedor %1 não está ligado a uma conexão com o banco de dados.").arg(m_def.name));
    return *m_connection;
}

// Goes through the encoded form and back, so both entry points share the same dispatch.
QCborValue Provider::handle(const QString &operation, const QCborMap &request)
{
    return QCborValue::fromCbor(handleEncoded(operation, request));
}

QByteArray Provider::handleEncoded(const QString &operation, const QCborMap &request)
{
    // This answer encodes itself, because its rows were already written as bytes while they were
    // read; the others are built as maps first.
    if (operation == ProviderOp::Open)
        return open(OpenRequest::fromCbor(request)).encode();
    if (operation == ProviderOp::Apply)
        return apply(ApplyRequest::fromCbor(request)).toCbor().toCborValue().toCbor();
    if (operation == ProviderOp::Blobs)
        return blobs(BlobsRequest::fromCbor(request)).toCbor().toCborValue().toCbor();
    if (operation == ProviderOp::Execute)
        return execute(ExecuteRequest::fromCbor(request)).toCbor().toCborValue().toCbor();
    if (operation == ProviderOp::Close) {
        close(CloseRequest::fromCbor(request));
        return QCborValue(QCborMap()).toCbor();
    }
    throw AppError(QStringLiteral("Operação de provedor desconhecida: %1.").arg(operation));
}

// Returns null for an unknown name. The pointer leads into the list persistentFields() returns, so
// don't hold it across a change of that list, such as replaceOwnSelect() may cause.
const ProviderField *Provider::field(const QString &name)
{
    const QList<ProviderField> &fields = persistentFields();
    const int i = m_fieldPositions.find(name, int(fields.size()), [&fields](int i) -> const QString & { return fields[i].def.name; });
    return i < 0 ? nullptr : &fields[i];
}

bool Provider::writesColumn(const QString &fieldName)
{
    const ProviderField *f = field(fieldName);
    return f && f->inUpdate && !m_def.table.isEmpty();
}

// The MySQL text is used when the connection is MySQL and the definition has one; otherwise the
// Firebird text serves either database.
QString Provider::ownSelect() const
{
    const QString own = db().kind() == DatabaseKind::MySQL && !m_def.sqlMySql.isEmpty() ? m_def.sqlMySql : m_def.sqlFirebird;
    return own;
}

// The order is appended after the statement, so a definition that sets it needs a SELECT without
// an ORDER BY of its own at the end.
QString Provider::ownSelectText() const
{
    const QString own = ownSelect();
    return m_def.order.isEmpty() ? own : own + QStringLiteral(" ORDER BY ") + m_def.order;
}

// Clears what was derived from the old statement along with it. The MySQL text goes too, or a
// MySQL connection would go on using it instead of the new one. The check comes first, so a text
// it throws on leaves the provider as it was.
void Provider::replaceOwnSelect(const QString &sql)
{
    checkCommandText(sql);
    m_def.sqlFirebird = sql;
    m_def.sqlMySql.clear();
    m_def.order.clear();
    m_def.running.clear();
    m_persistent.reset();
    m_layouts.clear();
    m_pending.reset();
}

// A blank command text means the provider's own statement. Any other text needs the
// AllowCommandText option and has to get through the check.
QString Provider::selectText(const QString &commandText) const
{
    if (commandText.trimmed().isEmpty()) {
        const QString own = ownSelect();
        if (own.trimmed().isEmpty())
            throw AppError(QStringLiteral("O provedor %1 não tem instrução SQL: envie o texto de comando.").arg(m_def.name));
        return ownSelectText();
    }
    if (!(m_def.options & AllowCommandText))
        throw AppError(QStringLiteral("O provedor %1 não aceita texto de comando do cliente.").arg(m_def.name));
    checkCommandText(commandText, true);
    return commandText;
}

// The guard may return another statement than the one it was given. open() looks up the remembered
// layout by this result, so differently guarded texts get layouts of their own.
QString Provider::guarded(const QString &sql) const
{
    return m_readGuard ? m_readGuard(sql, db().kind()) : sql;
}

void Provider::setIdleLimit(std::chrono::milliseconds limit)
{
    idleLimitMs = limit.count();
}

std::chrono::milliseconds Provider::idleLimit()
{
    return std::chrono::milliseconds(idleLimitMs.load());
}

// A number that is not the current one is ignored without an error: closing an older result must
// not drop the one opened after it.
void Provider::close(const CloseRequest &request)
{
    if (m_pending && m_pending->cursor == request.cursor)
        m_pending.reset();
}

// True while a reader is alive or the rows are in memory. A pending result whose reader the idle
// timer released still exists but counts as holding nothing.
bool Provider::holdsRows() const
{
    return m_pending && (m_pending->reader || !m_pending->connection);
}

// Does not return normally: it drops what is pending and throws, so its callers can go on as if
// the check had passed.
void Provider::notOpen()
{
    m_pending.reset();
    throw AppError(QStringLiteral("A consulta do provedor %1 não está mais aberta: abra-a de novo.").arg(m_def.name));
}

// A form that walks records opens the same provider with the same statement at every step: what
// its result delivers (fields matched to columns by name, protections, the fields' encoding, dozens
// of definitions) cost more than reading the record.
struct Provider::Layout {
    // The result's columns as they were when this was learnt. open() compares them with the new
    // result and learns again if they differ.
    QSqlRecord record;
    QList<FieldDef> fields;
    QList<int> columns; // the result's column of each field delivered
    QList<bool> deferred;
    QStringList deferredNames;
    ProtectedFields protectedFields;
    bool restricted = false; // a field delivered as the caller may see restricted columns
    QByteArray encodedFields;
};

std::shared_ptr<const Provider::Layout> Provider::learnLayout(const QString &sql, const QSqlRecord &record, bool declared,
                                                              const SqlWords &words, bool ownStatement)
{
    auto layout = std::make_shared<Layout>();
    layout->record = record;
    QHash<QString, int> columnOf; // case folded: the first column of the name
    // Runs backwards so that the first column wins: with ID, NOME, ID the name "id" is entered as
    // 2 and then overwritten with 0.
    for (int i = record.count() - 1; i >= 0; --i)
        columnOf.insert(record.fieldName(i).toCaseFolded(), i);
    const bool deferLong = m_def.options & FetchBlobsOnDemand;
    for (const FieldDef &f : deliveredFields(record, declared, words, layout->protectedFields)) {
        int column = columnOf.value(f.name.toCaseFolded(), -1);
        if (column < 0) // "tabela.campo"
            column = record.indexOf(f.name);
        if (column < 0)
            throw AppError((ownStatement ? QStringLiteral("A instrução do provedor %1 não retorna o campo %2.")
                                         : QStringLiteral("O texto de comando do provedor %1 não retorna o campo %2."))
                               .arg(m_def.name, f.name));
        layout->columns.append(column);
        layout->fields.append(f);
        const bool defer = deferLong && isLongField(f);
        layout->deferred.append(defer);
        if (defer)
            layout->deferredNames.append(f.name);
    }
    for (const auto &[field, protection] : layout->protectedFields)
        layout->restricted = layout->restricted || protection == Protection::Restricted;
    layout->encodedFields = PacketStream::encodeFields(layout->fields);
    // A few statements per provider; one built per call (a value written into the text) starts over.
    constexpr qsizetype Limit = 16;
    // Emptying the map does not disturb an opening in progress, which holds its layout through a
    // shared pointer.
    if (m_layouts.size() >= Limit)
        m_layouts.clear();
    m_layouts.insert(sql, layout);
    return layout;
}

// With a cursor number it continues the pending result; without one it starts a new result, which
// takes the place of any pending one.
OpenAnswer Provider::open(const OpenRequest &request)
{
    if (request.cursor) {
        if (!m_pending || m_pending->cursor != *request.cursor)
            notOpen();
        return m_pending->connection ? nextKeptPacket(request.packetRows) : nextPacket(request.packetRows);
    }
    // The earlier result goes before the new statement runs, and stays gone even if the new
    // opening fails.
    m_pending.reset();
    // Taken out and cleared in one step, so a mask set for this opening cannot reach the next one,
    // even when something below throws.
    const std::function<bool(const Reader &)> masked = std::exchange(m_rowMask, {});
    const MaskedCell maskCell = std::exchange(m_rowMaskCell, {});
    Connection &connection = db();
    const QString sql = guarded(selectText(request.commandText));
    const bool ownStatement = request.commandText.trimmed().isEmpty();
    auto pending = std::make_unique<Pending>();
    // Everything that reads the database besides the SELECT itself runs before it.
    const bool declared = !persistentFields().isEmpty();
    const SqlWords words = wordsOf(sql, connection.kind());
    const std::shared_ptr<const Layout> known = m_layouts.value(sql);
    // Whether the caller may see restricted columns may take a read of its own: only for a result
    // that delivers one (or whose fields are not known yet).
    std::optional<bool> maySee;
    if (!known || known->restricted)
        maySee = maySeeRestricted(words);
    QVariantMap params = request.params;
    bindSessionParameter(params);
    // Rows stay in the database when the client asks for packets, the provider does not read at
    // once and no transaction is open. Otherwise they are read here, so a result opened inside a
    // transaction does not depend on how long that transaction lasts.
    const bool kept = request.packetRows >= 0 && !(m_def.options & ReadsAtOnce) && !connection.inTransaction();
    Reader reader = kept ? connection.cursor(sql, params, request.packetRows) : connection.query(sql, params);
    const QSqlRecord record = reader.record();
    // The same text can return other columns after a table has changed, so the remembered layout
    // counts only if the record is equal to the one it was learnt from.
    const std::shared_ptr<const Layout> layout = known && known->record == record ? known : learnLayout(sql, record, declared, words, ownStatement);
    if (!maySee) // the result changed since (a definition ran)
        maySee = layout->restricted && maySeeRestricted(words);
    pending->maySeeRestricted = *maySee;
    pending->fields = layout->fields;
    pending->deferred = layout->deferredNames;
    pending->protectedFields = layout->protectedFields;
    pending->rows = std::make_unique<ReaderPacketRows>(pending->fields, layout->columns, layout->deferred, connection.kind());
    pending->rows->setEncodedFields(layout->encodedFields);
    // Protection, running totals and the mask are all set before answer() or readAll() goes
    // through the first row.
    pending->rows->protect(pending->protectedFields, pending->maySeeRestricted, m_safeguards.get());
    if (ownStatement)
        for (const Definition::Running &r : m_def.running) {
            const auto field = std::find_if(pending->fields.cbegin(), pending->fields.cend(), [&](const FieldDef &f) {
                return f.name.compare(r.field, Qt::CaseInsensitive) == 0;
            });
            // Two numberings meet here: the total is placed by its position among the delivered
            // fields, while the step is a column of the result and need not be delivered.
            const int step = record.indexOf(r.step);
            if (field == pending->fields.cend() || step < 0)
                throw AppError(QStringLiteral("A instrução do provedor %1 não retorna o campo %2.")
                                   .arg(m_def.name, step < 0 ? r.step : r.field));
            pending->rows->runningTotal(int(field - pending->fields.cbegin()), step);
        }
    if (masked) {
        // One entry per delivered field, in the order of pending->fields, so a position in one
        // list fits the other.
        QList<std::optional<QVariant>> cells;
        for (const FieldDef &f : pending->fields)
            cells.append(maskCell(f.name));
        pending->rows->mask(masked, cells);
    }
    pending->cursor = newCursor();
    // A negative size asks for the whole result. The reader is used up within this call, nothing
    // becomes pending and the answer carries no cursor.
    if (request.packetRows < 0) { // the usual case: the answer is written as the rows are read
        OpenAnswer answer;
        answer.packet.fields = pending->fields;
        answer.deferredBlobs = pending->deferred;
        answer.encoded = pending->rows->answer(reader, -1, pending->deferred, 0);
        return answer;
    }
    if (kept) {
        pending->reader.emplace(std::move(reader));
        // A non-null connection is also the mark by which open() and holdsRows() recognise rows
        // kept in the database.
        pending->connection = &connection;
        pending->openId = connection.openId();
    } else {
        pending->rows->readAll(reader);
    }
    // Stored at the very end, so an opening that failed above leaves no pending result.
    m_pending = std::move(pending);
    return kept ? nextKeptPacket(request.packetRows) : nextPacket(request.packetRows);
}

OpenAnswer Provider::nextKeptPacket(int packetRows)
{
    Pending &p = *m_pending;
    // Gone with the idle limit, or with the connection they waited on (closed, dropped, re-pointed).
    if (!p.reader || p.connection != m_connection || p.openId != m_connection->openId())
        notOpen();
    OpenAnswer answer;
    answer.packet.fields = p.fields;
    answer.deferredBlobs = p.deferred;
    // A reader that failed in the middle cannot be resumed. Dropping it makes the client's next
    // request end in the "open it again" error instead of continuing with a gap.
    try {
        answer.encoded = p.rows->answer(*p.reader, std::max(packetRows, 0), p.deferred, p.cursor);
    } catch (...) {
        m_pending.reset();
        throw;
    }
    // A cursor in the answer is the sign that more rows follow. After the last packet it is left
    // unset and the reader is released at once.
    if (p.rows->rowsRemain()) {
        answer.cursor = p.cursor;
        p.keepWaiting();
    } else {
        m_pending.reset();
    }
    return answer;
}

// Hands out rows already in memory. With 250 rows and packets of 100 the calls give 100, 100 and
// 50; the third brings next to 250, so no cursor is sent and the rows are freed. A size of 0 gives
// the fields alone and leaves the cursor open if there are rows.
OpenAnswer Provider::nextPacket(int packetRows)
{
    OpenAnswer answer;
    answer.packet.fields = m_pending->fields;
    answer.deferredBlobs = m_pending->deferred;
    ReaderPacketRows &rows = *m_pending->rows;
    const qint64 remaining = rows.rowCount() - m_pending->next;
    const qint64 count = packetRows < 0 ? remaining : std::min<qint64>(packetRows, remaining);
    answer.encodedRows = rows.rows(m_pending->next, count);
    m_pending->next += count;
    if (m_pending->next < rows.rowCount())
        answer.cursor = m_pending->cursor;
    else
        m_pending.reset();
    return answer;
}

void Provider::checkWritable() const
{
    if (m_def.table.isEmpty())
        throw AppError(QStringLiteral("O provedor %1 não grava alterações.").arg(m_def.name));
}

// A record that fails does not stop the ones after it until the error limit is passed. The answer
// gives the count applied and, for a failure, the record's position in the delta.
ApplyAnswer Provider::apply(const ApplyRequest &request)
{
    Connection &connection = db();
    ApplyAnswer answer;
    if (request.delta.records.isEmpty())
        return answer;
    // Done before the transaction begins, so a delta refused here has touched nothing.
    const Delta delta = guardedChanges(resolvedChanges(request.delta));
    // True when this call started the transaction and so has to end it. Otherwise it belongs to
    // the caller, who decides on the commit.
    const bool mine = connection.begin();
    try {
        // Inside the session's transaction an abandoned apply undoes only itself.
        std::optional<Savepoint> whole;
        if (!mine)
            whole.emplace(connection, QStringLiteral("PROVIDER_APPLY"));
        bool abandoned = false;
        for (int i = 0; i < delta.records.size(); ++i) {
            const DeltaRecord &record = delta.records[i];
            try {
                applyRecord(delta, record);
                ++answer.applied;
                continue;
            } catch (const DatabaseError &e) {
                answer.errors.append({i, record.kind, e.message(), e.nativeCode()});
            } catch (const AppError &e) {
                answer.errors.append({i, record.kind, e.message(), 0});
            }
            // With maxErrors 0 the first error abandons the work, with 2 the third does, and a
            // negative number lets every record be tried.
            if (request.maxErrors >= 0 && answer.errors.size() > request.maxErrors) {
                abandoned = true;
                break;
            }
        }
        if (abandoned) {
            // Nothing written by this call remains, so the count goes back to 0; the errors
            // gathered so far stay in the answer.
            answer.applied = 0;
            if (whole)
                whole->rollback();
            else
                connection.rollback();
        }
        if (mine)
            connection.commit();
    } catch (...) {
        // Reached by exceptions other than the two kinds collected above, or by a failing
        // savepoint or commit. A transaction of the caller's is left for the caller to end.
        if (mine)
            connection.rollback();
        throw;
    }
    return answer;
}

// Gives the fields the provider's own spelling, so later lookups by name agree. A name that is no
// provider field still passes if the table has such a column. Names are compared without regard to
// case, so "Nome" and "NOME" in one delta count as a repetition.
Delta Provider::resolvedChanges(const Delta &delta)
{
    Delta resolved = delta;
    QSet<QString> seen;
    const QSet<QString> columns = m_def.table.isEmpty() ? QSet<QString>() : tableColumns();
    for (FieldDef &f : resolved.fields) {
        if (const ProviderField *own = field(f.name))
            f.name = own->def.name;
        else if (!columns.contains(f.name.toLower()))
            throw AppError(QStringLiteral("O provedor %1 não tem o campo %2.").arg(m_def.name, f.name));
        if (seen.contains(f.name.toLower()))
            throw AppError(QStringLiteral("As alterações enviadas ao provedor %1 trazem o campo %2 mais de uma vez.")
                               .arg(m_def.name, f.name));
        seen.insert(f.name.toLower());
    }
    return resolved;
}

// For work of several statements: if one throws, those before it are undone too, and the exception
// goes on to apply(), which records it and takes the next record. It has to run inside a
// transaction, or the savepoint would have nothing to hold on to.
void Provider::undoableOnFailure(const std::function<void()> &work)
{
    Savepoint before(db(), QStringLiteral("PROVIDER_RECORD"));
    try {
        work();
    } catch (...) {
        before.rollback();
        throw;
    }
}

// The step a derived provider replaces to write in its own way; applyGenerated() stays available
// to it for the records it leaves alone.
void Provider::applyRecord(const Delta &delta, const DeltaRecord &record)
{
    applyGenerated(delta, record);
}

// Builds the statement from the definition and the record. Parameters are named by the field's
// position, "o3" for the old value and "n3" for the new, so a field can stand in both SET and
// WHERE.
void Provider::applyGenerated(const Delta &delta, const DeltaRecord &record)
{
    checkWritable();
    QVariantMap params;
    QStringList where;
    // Adds to the same params map as the SET part, and so has to run before expectOneRow() sends
    // the statement.
    const auto addWhere = [&] {
        for (int i = 0; i < delta.fields.size(); ++i) {
            const ProviderField *f = field(delta.fields[i].name);
            if (!f || isProtectedColumn(f->def.name)) // a client never holds its stored value
                continue;
            // By key alone, another user's change to the remaining fields goes unnoticed. In the
            // other modes the old values of the inWhere fields must still be there, or no row
            // matches.
            const bool compared = m_def.updateMode == UpdateMode::KeyOnly ? f->def.inKey
                                                                            : f->inWhere && !isLongField(f->def);
            if (!compared)
                continue;
            const QVariant old = record.oldValues.value(i);
            // "= NULL" matches no row in SQL, so an absent old value needs a condition of its own
            // and no parameter.
            if (!old.isValid() || old.isNull()) {
                where.append(f->def.name + QStringLiteral(" IS NULL"));
            } else {
                const QString p = paramName("o", i);
                where.append(f->def.name + QStringLiteral(" = :") + p);
                params.insert(p, old);
            }
        }
        // Without a condition the statement would reach every row of the table, so it is refused.
        if (where.isEmpty())
            throw AppError(QStringLiteral("O provedor %1 não tem campos chave para localizar o registro.").arg(m_def.name));
        // Limits the write to rows of the provider's own session, whatever key the client sent.
        if (sessionBoundColumn()) {
            where.append(m_def.sessionColumn + QStringLiteral(" = :sessao_do_provedor"));
            params.insert(QStringLiteral("sessao_do_provedor"), *m_session);
        }
    };
    const auto expectOneRow = [&](const QString &sql) {
        const qint64 touched = db().execute(sql, params);
        // Zero rows means the record was deleted or no longer has the compared values; more than
        // one means the condition did not identify a single record.
        if (touched != 1)
            throw AppError(RecordNotFound);
    };

    switch (record.kind) {
    case DeltaKind::Insert: {
        QStringList columns;
        QStringList values;
        for (int i = 0; i < delta.fields.size(); ++i) {
            const ProviderField *f = field(delta.fields[i].name);
            // Fields the client did not set are left out, so the table's defaults apply to them.
            // The session column is passed over here because its value comes from the session
            // further down, not from the client.
            if (!f || !f->inUpdate || record.isUnchanged(i) || isSessionColumn(f->def.name))
                continue;
            const QString p = paramName("n", i);
            columns.append(f->def.name);
            values.append(QLatin1Char(':') + p);
            params.insert(p, record.newValues.value(i));
        }
        if (sessionBoundColumn()) {
            columns.append(m_def.sessionColumn);
            values.append(QStringLiteral(":sessao_do_provedor"));
            params.insert(QStringLiteral("sessao_do_provedor"), *m_session);
        }
        if (columns.isEmpty())
            throw AppError(QStringLiteral("Registro sem valores para incluir."));
        db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(m_def.table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                     params);
        return;
    }
    case DeltaKind::Modify: {
        QStringList sets;
        for (int i = 0; i < delta.fields.size(); ++i) {
            const ProviderField *f = field(delta.fields[i].name);
            if (!f || !f->inUpdate || record.isUnchanged(i) || isSessionColumn(f->def.name))
                continue;
            const QString p = paramName("n", i);
            // Adds the difference instead of writing the new value, so changes made meanwhile by
            // others survive. A client that turned 10 into 7 sends -3; if the stored value has
            // become 12, it ends up as 9.
            if (m_def.incrementalColumns.contains(f->def.name, Qt::CaseInsensitive)) {
                sets.append(QStringLiteral("%1 = COALESCE(%1, 0) + :%2").arg(f->def.name, p));
                params.insert(p, numericChange(record.newValues.value(i), record.oldValues.value(i)));
                continue;
            }
            sets.append(f->def.name + QStringLiteral(" = :") + p);
            params.insert(p, record.newValues.value(i));
        }
        // With nothing to write, the record is accepted without checking that it still exists.
        if (sets.isEmpty())
            return;
        addWhere();
        expectOneRow(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                         .arg(m_def.table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))));
        return;
    }
    case DeltaKind::Delete:
        // The order matters: references are checked before anything is removed, and the owned rows
        // go before the record they point to, as a foreign key between them would demand.
        checkReferences(delta, record);
        deleteOwnedRows(delta, record);
        addWhere();
        expectOneRow(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_def.table, where.join(QStringLiteral(" AND "))));
        return;
    }
}

// Yields a single value, as the tables in ownedRows and references are matched on one column. If
// the delta has several key fields, the last one counts.
QVariant Provider::deletedKey(const Delta &delta, const DeltaRecord &record)
{
    QVariant key;
    for (int i = 0; i < delta.fields.size(); ++i)
        if (const ProviderField *f = field(delta.fields[i].name); f && f->def.inKey)
            key = record.oldValues.value(i);
    return key;
}

void Provider::deleteOwnedRows(const Delta &delta, const DeltaRecord &record)
{
    if (m_def.ownedRows.isEmpty())
        return;
    const QVariant key = deletedKey(delta, record);
    // A null key equals nothing in SQL, so there are no rows to look for.
    if (!key.isValid() || key.isNull())
        return;
    for (const Definition::Owned &o : m_def.ownedRows)
        db().execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :chave").arg(o.table, o.column), {{QStringLiteral("chave"), key}});
}

// Stops at the first table that still uses the record, before the database is asked to delete
// anything.
void Provider::checkReferences(const Delta &delta, const DeltaRecord &record)
{
    if (m_def.references.isEmpty())
        return;
    const QVariant key = deletedKey(delta, record);
    if (!key.isValid() || key.isNull())
        return;
    for (const Definition::Reference &r : m_def.references) {
        Reader reader = db().query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :chave").arg(r.table, r.column),
                                   {{QStringLiteral("chave"), key}});
        if (reader.next() && reader.value(0).toLongLong() > 0)
            // The engines' own codes of a violated reference, so callers tell it like the database's.
            throw DatabaseError(QStringLiteral("O registro é usado em %1 (violação da referência %2).").arg(r.table, r.name),
                                db().kind() == DatabaseKind::MySQL ? 1451 : -530);
    }
}

// Reads a single column through blobs(), so the same checks apply as when a client asks for it.
QVariant Provider::currentColumnValue(const Delta &delta, const DeltaRecord &record, const QString &column)
{
    return blobs({recordKey(delta, record), {column}}).values.value(column);
}

// Takes the old values, because a modify may be changing the key itself and the stored row still
// has the former one. A key field missing from the delta is left out here, and storedValues() then
// refuses the key.
QVariantMap Provider::recordKey(const Delta &delta, const DeltaRecord &record)
{
    QVariantMap key;
    for (const ProviderField &f : persistentFields()) {
        const int i = delta.fieldIndex(f.def.name);
        if (f.def.inKey && i >= 0)
            key.insert(f.def.name, record.oldValues.value(i));
    }
    return key;
}

// Returns the values in the order of columns. The key must hold a value for every key field, and
// the names must be ones field() knows, since its result is used below without a check.
QVariantList Provider::storedValues(const QVariantMap &key, const QStringList &columns)
{
    QStringList where;
    QVariantMap params;
    for (const ProviderField &f : persistentFields()) {
        if (!f.def.inKey)
            continue;
        if (!key.contains(f.def.name))
            throw AppError(QStringLiteral("Falta o valor do campo chave %1 para ler o registro.").arg(f.def.name));
        where.append(f.def.name + QStringLiteral(" = :") + f.def.name);
        params.insert(f.def.name, key.value(f.def.name));
    }
    if (where.isEmpty() || columns.isEmpty())
        throw AppError(QStringLiteral("O provedor %1 não tem campos chave para localizar o registro.").arg(m_def.name));

    // Passes through the read guard like any other SELECT. A row the guard filters out is reported
    // just like one that does not exist.
    Reader reader = db().query(guarded(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                           .arg(columns.join(QStringLiteral(", ")), m_def.table, where.join(QStringLiteral(" AND ")))),
                               params);
    if (!reader.next())
        throw AppError(RecordNotFound);
    QVariantList values;
    for (int i = 0; i < columns.size(); ++i)
        values.append(cellOf(reader.value(i), field(columns[i])->def, db().kind()));
    return values;
}

BlobsAnswer Provider::blobs(const BlobsRequest &request)
{
    checkWritable();
    QStringList columns;
    QList<bool> secrets;
    for (const QString &name : request.fields) {
        const ProviderField *f = field(name);
        const auto protection = m_protectedColumns.constFind(name.toLower());
        const bool secret = protection != m_protectedColumns.constEnd() && *protection == Protection::Secrets;
        // Protected columns are refused here, with one exception: those marked Secrets are read,
        // but handed over in the form the safeguards give them.
        if (!f || !f->inUpdate || (isProtectedColumn(name) && !secret))
            throw AppError(QStringLiteral("O provedor %1 não tem o campo %2.").arg(m_def.name, name));
        columns.append(f->def.name);
        secrets.append(secret);
    }
    const QVariantList values = storedValues(request.key, columns);
    BlobsAnswer answer;
    for (int i = 0; i < columns.size(); ++i)
        answer.values.insert(columns[i], secrets[i] ? m_safeguards->deliver(Protection::Secrets, values[i], false) : values[i]);
    return answer;
}

// Needs the Executable option in any case. A blank text runs the provider's own statement; a text
// from the client also needs AllowCommandText and must be one single statement, so a second one
// cannot ride along behind it.
ExecuteAnswer Provider::execute(const ExecuteRequest &request)
{
    if (!(m_def.options & Executable))
        throw AppError(QStringLiteral("O provedor %1 não executa instruções.").arg(m_def.name));
    Connection &connection = db();
    QString sql = request.commandText;
    if (sql.trimmed().isEmpty())
        sql = ownSelect();
    else if (!(m_def.options & AllowCommandText))
        throw AppError(QStringLiteral("O provedor %1 não aceita texto de comando do cliente.").arg(m_def.name));
    else if (!CommandTextCheck::isOneStatement(sql, connection.kind()))
        throw AppError(QStringLiteral("O texto de comando do provedor %1 deve conter uma única instrução.").arg(m_def.name));
    // A copy, because the request is constant and the session parameter has to be added to it.
    QVariantMap params = request.params;
    bindSessionParameter(params);
    return {connection.execute(sql, params)};
}
