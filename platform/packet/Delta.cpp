/*
 * Carries a client's row changes, and the errors reported for them, to and from CBOR. toCbor
 * splits the records into parallel arrays of old rows, new rows, kinds and unchanged marks, and
 * fromCbor joins them again by index after checking that their lengths agree. Cells use the packet
 * codec, with the field list sent once and paired with each row set on reading. Record order is
 * kept both ways, which matters because a ReconcileError names its record by index.
 */
#include "platform/packet/Delta.h"

#include "platform/core/Errors.h"
#include "platform/packet/PacketFieldsRemembered.h"
#include "platform/packet/PacketStream.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamWriter>

namespace {

// Fields is also the key under which the packet's own CBOR form holds its field list, and
// rowsFromCbor uses Fields and Rows to rebuild a packet map. These two must stay equal to the
// packet's keys.
const QString Fields = QStringLiteral("fields");
const QString Rows = QStringLiteral("rows");
const QString Old = QStringLiteral("old");
const QString New = QStringLiteral("new");
const QString Kinds = QStringLiteral("kinds");
const QString Unchanged = QStringLiteral("unchanged");

[[noreturn]] void notADelta()
{
    throw AppError(QStringLiteral("Pacote de alterações inválido."));
}

// Tries each kind against deltaKindName, so the names are spelled in one place. A new kind must be
// added to this list too, or it can be written but not read.
DeltaKind kindFromName(const QString &name)
{
    for (DeltaKind kind : {DeltaKind::Modify, DeltaKind::Insert, DeltaKind::Delete})
        if (deltaKindName(kind) == name)
            return kind;
    notADelta();
}

QVariantList nullRow(qsizetype size)
{
    // Parentheses matter: they make a list of size invalid variants, which are null cells, while
    // braces would make a list with one element holding the number.
    return QVariantList(size);
}

// Rows travel with the packet codec so that a cell means the same in a delta as in a packet. Only
// the rows are written: the field list goes once, beside them.
QCborValue rowsToCbor(const QList<FieldDef> &fields, const QList<QVariantList> &rows)
{
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    writer.startArray(quint64(rows.size()));
    for (const QVariantList &row : rows)
        PacketStream::writeRow(writer, fields, row);
    writer.endArray();
    return QCborValue::fromCbor(bytes);
}

// One row set as a packet: the field list, the same for both sets and for every change of a data
// set, is read once per thread (PacketFieldsRemembered.h).
DataPacket rowsFromCbor(const QCborValue &fields, const QCborValue &rows)
{
    DataPacket packet;
    PacketCollector collector(packet);
    const QByteArray bytes = QCborValue(QCborMap{{Fields, fields}, {Rows, rows}}).toCbor();
    // The packet must end exactly where the bytes do; any other returned position means the row
    // set was not read as one whole packet.
    if (PacketStream::readPacket(bytes, 0, collector) != bytes.size())
        notADelta();
    return packet;
}

} // namespace

QString deltaKindName(DeltaKind kind)
{
    switch (kind) {
    case DeltaKind::Modify:
        return QStringLiteral("modify");
    case DeltaKind::Insert:
        return QStringLiteral("insert");
    case DeltaKind::Delete:
        return QStringLiteral("delete");
    }
    return {};
}

// A field index out of range counts as unchanged and then gives an invalid QVariant, because both
// lookups use value() with its defaults.
QVariant DeltaRecord::currentValue(int field) const
{
    return isUnchanged(field) ? oldValues.value(field) : newValues.value(field);
}

int Delta::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An empty unchanged list means that the client gave each cell, so it is expanded to one false per
// field; toCbor refuses a record whose marks do not match the field count.
void Delta::addInsert(const QVariantList &newValues, const QList<bool> &unchanged)
{
    records.append({DeltaKind::Insert, nullRow(fields.size()), newValues,
                    unchanged.isEmpty() ? QList<bool>(fields.size(), false) : unchanged});
}

void Delta::addModify(const QVariantList &oldValues, const QVariantList &newValues, const QList<bool> &unchanged)
{
    records.append({DeltaKind::Modify, oldValues, newValues, unchanged});
}

// All cells are marked unchanged, so currentValue on a delete gives the old row and the null new
// row is just a filler that keeps the row sets parallel.
void Delta::addDelete(const QVariantList &oldValues)
{
    records.append({DeltaKind::Delete, oldValues, nullRow(fields.size()), QList<bool>(fields.size(), true)});
}

QCborValue Delta::toCbor() const
{
    QList<QVariantList> oldRows;
    QList<QVariantList> newRows;
    QCborArray kinds;
    QCborArray unchanged;
    for (const DeltaRecord &r : records) {
        if (r.unchanged.size() != fields.size())
            notADelta();
        oldRows.append(r.oldValues);
        newRows.append(r.newValues);
        kinds.append(deltaKindName(r.kind));
        QCborArray marks;
        // Only the marked positions travel: flags false, true, true become [1, 2], and a record
        // with no unchanged cell becomes an empty array.
        for (int i = 0; i < r.unchanged.size(); ++i)
            if (r.unchanged[i])
                marks.append(i);
        unchanged.append(marks);
    }
    // A packet without rows is encoded just to get the field list in the form that packets use.
    const QCborMap packet = DataPacket{fields, {}}.toCbor().toMap();
    return QCborMap{{Fields, packet.value(Fields)},
                    {Old, rowsToCbor(fields, oldRows)},
                    {New, rowsToCbor(fields, newRows)},
                    {Kinds, kinds},
                    {Unchanged, unchanged}};
}

Delta Delta::fromCbor(const QCborValue &value)
{
    if (!value.isMap())
        notADelta();
    const QCborMap map = value.toMap();
    const QCborValue fieldList = map.value(Fields);
    // Not const, because its field list is moved into the delta below. The rows are a separate
    // member, so the reference to them stays good after that move.
    DataPacket oldPacket = rowsFromCbor(fieldList, map.value(Old));
    const QList<QVariantList> &oldRows = oldPacket.rows;
    const QList<QVariantList> newRows = rowsFromCbor(fieldList, map.value(New)).rows;
    const QCborArray kinds = map.value(Kinds).toArray();
    const QCborArray unchanged = map.value(Unchanged).toArray();
    // The loop below indexes all four lists with one counter, so their lengths must agree. A
    // missing kinds or unchanged key reads as an empty array and fails here as soon as there is a
    // row.
    if (oldRows.size() != newRows.size() || kinds.size() != oldRows.size() || unchanged.size() != oldRows.size())
        notADelta();

    Delta delta;
    delta.fields = std::move(oldPacket.fields);
    for (qsizetype r = 0; r < oldRows.size(); ++r) {
        DeltaRecord record{kindFromName(kinds[r].toString()), oldRows[r], newRows[r],
                           QList<bool>(delta.fields.size(), false)};
        for (const QCborValue &mark : unchanged[r].toArray()) {
            const qint64 i = mark.toInteger(-1);
            // toInteger would also accept a double, so isInteger is tested as well: 1.0 is
            // refused. The range check protects the write into the flag list; with 3 fields, 0 to
            // 2 pass.
            if (!mark.isInteger() || i < 0 || i >= delta.fields.size())
                notADelta();
            record.unchanged[i] = true;
        }
        delta.records.append(record);
    }
    return delta;
}

QCborValue reconcileErrorsToCbor(const ReconcileErrors &errors)
{
    QCborArray list;
    for (const ReconcileError &e : errors)
        list.append(QCborMap{{QStringLiteral("record"), e.record},
                             {QStringLiteral("kind"), deltaKindName(e.kind)},
                             {QStringLiteral("message"), e.message},
                             {QStringLiteral("code"), e.nativeCode}});
    return list;
}

// An entry that is not a map reads as an empty one and fails on its kind. The other keys are
// optional and fall back to 0 or empty text.
ReconcileErrors reconcileErrorsFromCbor(const QCborValue &value)
{
    if (!value.isArray())
        notADelta();
    ReconcileErrors errors;
    for (const QCborValue &item : value.toArray()) {
        const QCborMap m = item.toMap();
        errors.append({int(m.value(QStringLiteral("record")).toInteger()),
                       kindFromName(m.value(QStringLiteral("kind")).toString()),
                       m.value(QStringLiteral("message")).toString(),
                       m.value(QStringLiteral("code")).toInteger()});
    }
    return errors;
}
