#include "platform/data/Provider.h"

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DriverValues.h"
#include "platform/data/ReaderPacketRows.h"
#include "platform/data/SqlLexer.h"

#include <QCborArray>
#include <QSqlField>
#include <QSqlRecord>
#include <optional>

namespace {

bool isLongField(const FieldDef &f)
{
    return f.type == FieldType::Memo || f.type == FieldType::Blob;
}

// A driver's value as the field's type holds it in a packet (see DataPacket.h).
QVariant cellOf(const QVariant &value, const FieldDef &field, DatabaseKind kind)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
        return value.toInt();
    case FieldType::LargeInt:
        return value.toLongLong();
    case FieldType::Currency:
        return QVariant::fromValue(DriverValues::toCurrency(value, kind, field.name));
    case FieldType::Float:
        return value.toDouble();
    case FieldType::Date:
        return value.toDate();
    case FieldType::Time:
        return value.toTime();
    case FieldType::DateTime:
        return value.toDateTime();
    case FieldType::Blob:
        return value.toByteArray();
    case FieldType::Boolean:
        return value.toBool();
    case FieldType::Memo:
        if (value.metaType().id() == QMetaType::QByteArray)
            return QString::fromUtf8(value.toByteArray());
        return value.toString();
    case FieldType::String:
    case FieldType::FixedString:
    case FieldType::Bcd:
        return value.toString();
    }
    return value;
}

// The fields of a result a provider without fields of its own delivers (one that runs whatever
// statement the client sends). Exact decimals of up to four places travel as money, so an amount
// reaches the client alike from both databases; wider ones as exact decimal text.
QList<FieldDef> fieldsOfResult(const QSqlRecord &record)
{
    QList<FieldDef> fields;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField column = record.field(i);
        FieldDef f;
        f.name = column.name();
        f.size = column.length() > 0 ? int(column.length()) : 0;
        const int scale = column.precision() > 0 ? column.precision() : 0;
        switch (column.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
            f.type = FieldType::Integer;
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
            f.type = scale > 0 ? FieldType::Currency : FieldType::LargeInt;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            f.type = scale > 0 ? FieldType::Currency : FieldType::Float;
            break;
        case QMetaType::QDate:
            f.type = FieldType::Date;
            break;
        case QMetaType::QTime:
            f.type = FieldType::Time;
            break;
        case QMetaType::QDateTime:
            f.type = FieldType::DateTime;
            break;
        case QMetaType::QByteArray:
            f.type = FieldType::Blob;
            break;
        case QMetaType::Bool:
            f.type = FieldType::Boolean;
            break;
        default:
            f.type = scale > 0 ? FieldType::Currency : FieldType::String;
            break;
        }
        if (f.type == FieldType::Currency) {
            f.precision = f.size;
            f.scale = scale;
            f.size = 0;
            if (scale > 4)
                f.type = FieldType::Bcd;
        }
        fields.append(f);
    }
    return fields;
}

// True when the text holds one statement (a final ";" and blanks after it are allowed).
bool isOneStatement(const QString &sql, DatabaseKind kind)
{
    qsizetype pos = 0;
    while (pos < sql.size()) {
        const qsizetype after = SqlLexer::skipInert(sql, pos, kind);
        if (after != pos) {
            pos = after;
            continue;
        }
        if (sql[pos] == QLatin1Char(';')) {
            for (qsizetype rest = pos + 1; rest < sql.size();) {
                const qsizetype skipped = SqlLexer::skipInert(sql, rest, kind);
                if (skipped != rest) {
                    rest = skipped;
                    continue;
                }
                if (!sql[rest].isSpace() && sql[rest] != QLatin1Char(';'))
                    return false;
                ++rest;
            }
            return true;
        }
        ++pos;
    }
    return true;
}

QString paramName(const char *prefix, int index)
{
    return QLatin1String(prefix) + QString::number(index);
}

// A savepoint keeps part of a transaction undoable (one another caller may end).
class Savepoint {
public:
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

} // namespace

struct Provider::Pending {
    qint64 cursor = 0;
    QList<FieldDef> fields;
    std::unique_ptr<ReaderPacketRows> rows;
    qint64 next = 0;
    QStringList deferred;
};

ProviderField ProviderField::key(const QString &name, FieldType type, int size)
{
    ProviderField f = column(name, type, size);
    f.def.inKey = true;
    f.def.required = true;
    return f;
}

ProviderField ProviderField::column(const QString &name, FieldType type, int size, int precision, int scale)
{
    ProviderField f;
    f.def.name = name;
    f.def.type = type;
    f.def.size = size;
    f.def.precision = precision;
    f.def.scale = scale;
    f.inUpdate = true;
    f.inWhere = true;
    return f;
}

ProviderField ProviderField::derived(const QString &name, FieldType type, int size)
{
    ProviderField f = column(name, type, size);
    f.inUpdate = false;
    f.inWhere = false;
    return f;
}

ProviderField ProviderField::required() const
{
    ProviderField f = *this;
    f.def.required = true;
    return f;
}

Provider::Provider(Definition definition) : m_def(std::move(definition))
{
}

Provider::~Provider() = default;

Connection &Provider::db() const
{
    if (!m_connection)
        throw AppError(QStringLiteral("O provedor %1 não está ligado a uma conexão com o banco de dados.").arg(m_def.name));
    return *m_connection;
}

QCborValue Provider::handle(const QString &operation, const QCborMap &request)
{
    return QCborValue::fromCbor(handleEncoded(operation, request));
}

QByteArray Provider::handleEncoded(const QString &operation, const QCborMap &request)
{
    if (operation == ProviderOp::Open)
        return open(OpenRequest::fromCbor(request)).encode();
    if (operation == ProviderOp::Apply)
        return apply(ApplyRequest::fromCbor(request)).toCbor().toCborValue().toCbor();
    if (operation == ProviderOp::Blobs)
        return blobs(BlobsRequest::fromCbor(request)).toCbor().toCborValue().toCbor();
    if (operation == ProviderOp::Execute)
        return execute(ExecuteRequest::fromCbor(request)).toCbor().toCborValue().toCbor();
    throw AppError(QStringLiteral("Operação de provedor desconhecida: %1.").arg(operation));
}

const ProviderField *Provider::field(const QString &name) const
{
    for (const ProviderField &f : m_def.fields)
        if (f.def.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

bool Provider::writesColumn(const QString &fieldName) const
{
    const ProviderField *f = field(fieldName);
    return f && f->inUpdate && !m_def.table.isEmpty();
}

QString Provider::selectText(const QString &commandText) const
{
    if (commandText.trimmed().isEmpty()) {
        const QString own = db().kind() == DatabaseKind::MySQL && !m_def.sqlMySql.isEmpty() ? m_def.sqlMySql : m_def.sqlFirebird;
        if (own.trimmed().isEmpty())
            throw AppError(QStringLiteral("O provedor %1 não tem instrução SQL: envie o texto de comando.").arg(m_def.name));
        return own;
    }
    if (!(m_def.options & AllowCommandText))
        throw AppError(QStringLiteral("O provedor %1 não aceita texto de comando do cliente.").arg(m_def.name));
    if (!isOneStatement(commandText, db().kind()))
        throw AppError(QStringLiteral("O texto de comando do provedor %1 deve conter uma única instrução.").arg(m_def.name));
    return commandText;
}

OpenAnswer Provider::open(const OpenRequest &request)
{
    if (request.cursor) {
        if (!m_pending || m_pending->cursor != *request.cursor)
            throw AppError(QStringLiteral("A consulta do provedor %1 não está mais aberta: abra-a de novo.").arg(m_def.name));
        return nextPacket(request.packetRows);
    }
    m_pending.reset();
    Connection &connection = db();
    const QString sql = selectText(request.commandText);
    Reader reader = connection.query(sql, request.params);
    const QSqlRecord record = reader.record();

    auto pending = std::make_unique<Pending>();
    const bool deferLong = m_def.options & FetchBlobsOnDemand;
    QList<int> columns; // the result's column of each field delivered
    QList<bool> deferred;
    QList<FieldDef> delivered;
    for (const ProviderField &f : m_def.fields)
        delivered.append(f.def);
    if (delivered.isEmpty())
        delivered = fieldsOfResult(record);
    for (const FieldDef &f : delivered) {
        const int column = record.indexOf(f.name);
        if (column < 0)
            throw AppError(QStringLiteral("O texto de comando do provedor %1 não retorna o campo %2.").arg(m_def.name, f.name));
        columns.append(column);
        pending->fields.append(f);
        const bool defer = deferLong && isLongField(f);
        deferred.append(defer);
        if (defer)
            pending->deferred.append(f.name);
    }
    pending->rows = std::make_unique<ReaderPacketRows>(pending->fields, columns, deferred, connection.kind());
    pending->rows->readAll(reader);
    pending->cursor = m_nextCursor++;
    m_pending = std::move(pending);
    return nextPacket(request.packetRows);
}

OpenAnswer Provider::nextPacket(int packetRows)
{
    OpenAnswer answer;
    answer.packet.fields = m_pending->fields;
    answer.deferredBlobs = m_pending->deferred;
    ReaderPacketRows &rows = *m_pending->rows;
    const qint64 total = rows.rowCount();
    const qint64 remaining = total - m_pending->next;
    const qint64 count = packetRows < 0 ? remaining : std::min<qint64>(packetRows, remaining);
    if (count == total) { // the usual case: the answer was written as the rows were read
        answer.encoded = rows.takeAnswer(answer.deferredBlobs);
        m_pending.reset();
        return answer;
    }
    answer.encodedRows = rows.rows(m_pending->next, count);
    m_pending->next += count;
    if (m_pending->next < total)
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

ApplyAnswer Provider::apply(const ApplyRequest &request)
{
    Connection &connection = db();
    ApplyAnswer answer;
    if (request.delta.records.isEmpty())
        return answer;
    const bool mine = connection.begin();
    try {
        // Inside the session's transaction an abandoned apply undoes only itself.
        std::optional<Savepoint> whole;
        if (!mine)
            whole.emplace(connection, QStringLiteral("PROVIDER_APPLY"));
        bool abandoned = false;
        for (int i = 0; i < request.delta.records.size(); ++i) {
            const DeltaRecord &record = request.delta.records[i];
            try {
                applyRecord(request.delta, record);
                ++answer.applied;
                continue;
            } catch (const DatabaseError &e) {
                answer.errors.append({i, record.kind, e.message(), e.nativeCode()});
            } catch (const AppError &e) {
                answer.errors.append({i, record.kind, e.message(), 0});
            }
            if (request.maxErrors >= 0 && answer.errors.size() > request.maxErrors) {
                abandoned = true;
                break;
            }
        }
        if (abandoned) {
            answer.applied = 0;
            if (whole)
                whole->rollback();
            else
                connection.rollback();
        }
        if (mine)
            connection.commit();
    } catch (...) {
        if (mine)
            connection.rollback();
        throw;
    }
    return answer;
}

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

void Provider::applyRecord(const Delta &delta, const DeltaRecord &record)
{
    applyGenerated(delta, record);
}

void Provider::applyGenerated(const Delta &delta, const DeltaRecord &record)
{
    checkWritable();
    QVariantMap params;
    QStringList where;
    const auto addWhere = [&] {
        for (int i = 0; i < delta.fields.size(); ++i) {
            const ProviderField *f = field(delta.fields[i].name);
            if (!f)
                continue;
            const bool compared = m_def.updateMode == UpdateMode::KeyOnly ? f->def.inKey
                                                                            : f->inWhere && !isLongField(f->def);
            if (!compared)
                continue;
            const QVariant old = record.oldValues.value(i);
            if (!old.isValid() || old.isNull()) {
                where.append(f->def.name + QStringLiteral(" IS NULL"));
            } else {
                const QString p = paramName("o", i);
                where.append(f->def.name + QStringLiteral(" = :") + p);
                params.insert(p, old);
            }
        }
        if (where.isEmpty())
            throw AppError(QStringLiteral("O provedor %1 não tem campos chave para localizar o registro.").arg(m_def.name));
    };
    const auto expectOneRow = [&](const QString &sql) {
        const qint64 touched = db().execute(sql, params);
        if (touched != 1)
            throw AppError(RecordNotFound);
    };

    switch (record.kind) {
    case DeltaKind::Insert: {
        QStringList columns;
        QStringList values;
        for (int i = 0; i < delta.fields.size(); ++i) {
            const ProviderField *f = field(delta.fields[i].name);
            if (!f || !f->inUpdate || record.isUnchanged(i))
                continue;
            const QString p = paramName("n", i);
            columns.append(f->def.name);
            values.append(QLatin1Char(':') + p);
            params.insert(p, record.newValues.value(i));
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
            if (!f || !f->inUpdate || record.isUnchanged(i))
                continue;
            const QString p = paramName("n", i);
            sets.append(f->def.name + QStringLiteral(" = :") + p);
            params.insert(p, record.newValues.value(i));
        }
        if (sets.isEmpty())
            return;
        addWhere();
        expectOneRow(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                         .arg(m_def.table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))));
        return;
    }
    case DeltaKind::Delete:
        addWhere();
        expectOneRow(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_def.table, where.join(QStringLiteral(" AND "))));
        return;
    }
}

QVariant Provider::currentColumnValue(const Delta &delta, const DeltaRecord &record, const QString &column)
{
    QVariantMap key;
    for (const ProviderField &f : m_def.fields) {
        const int i = delta.fieldIndex(f.def.name);
        if (f.def.inKey && i >= 0)
            key.insert(f.def.name, record.oldValues.value(i));
    }
    return blobs({key, {column}}).values.value(column);
}

BlobsAnswer Provider::blobs(const BlobsRequest &request)
{
    checkWritable();
    QStringList columns;
    for (const QString &name : request.fields) {
        const ProviderField *f = field(name);
        if (!f || !f->inUpdate)
            throw AppError(QStringLiteral("O provedor %1 não tem o campo %2.").arg(m_def.name, name));
        columns.append(f->def.name);
    }
    QStringList where;
    QVariantMap params;
    for (const ProviderField &f : m_def.fields) {
        if (!f.def.inKey)
            continue;
        if (!request.key.contains(f.def.name))
            throw AppError(QStringLiteral("Falta o valor do campo chave %1 para ler o registro.").arg(f.def.name));
        where.append(f.def.name + QStringLiteral(" = :") + f.def.name);
        params.insert(f.def.name, request.key.value(f.def.name));
    }
    if (where.isEmpty() || columns.isEmpty())
        throw AppError(QStringLiteral("O provedor %1 não tem campos chave para localizar o registro.").arg(m_def.name));

    Reader reader = db().query(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                   .arg(columns.join(QStringLiteral(", ")), m_def.table, where.join(QStringLiteral(" AND "))),
                               params);
    if (!reader.next())
        throw AppError(RecordNotFound);
    BlobsAnswer answer;
    for (int i = 0; i < columns.size(); ++i)
        answer.values.insert(columns[i], cellOf(reader.value(i), field(columns[i])->def, db().kind()));
    return answer;
}

ExecuteAnswer Provider::execute(const ExecuteRequest &request)
{
    Connection &connection = db();
    return {connection.execute(selectText(request.commandText), request.params)};
}
