#pragma once

#include "platform/packet/DataPacket.h"

#include <QCborValue>
#include <QList>
#include <QString>
#include <QVariant>

// The changes a client data set sends to a provider: one record per changed row, in the order the
// client made them, over the field list of the data set's packet.
//
// A record's old row holds the values as read from the server (all null for an insert). Its new
// row holds the values the client gave; a cell the client never assigned is marked "unchanged",
// which is not the same as NULL: "unchanged" keeps what is there, NULL writes a NULL. A delete
// carries every new cell unchanged.
//
// Wire form (CBOR):
//   {"fields": [packet field list],
//    "old": [[cells]...], "new": [[cells]...],        cells as in a DataPacket row
//    "kinds": ["modify"|"insert"|"delete", ...],
//    "unchanged": [[field indices]...]}                 per record, the new cells the client left alone
enum class DeltaKind { Modify, Insert, Delete };

QString deltaKindName(DeltaKind kind); // "modify", "insert", "delete"

struct DeltaRecord {
    DeltaKind kind = DeltaKind::Modify;
    QVariantList oldValues;
    QVariantList newValues;
    QList<bool> unchanged; // one per field

    bool isUnchanged(int field) const { return unchanged.value(field, true); }
    // The value the record leaves in the field: the new one, or the old one when unchanged.
    QVariant currentValue(int field) const;
};

struct Delta {
    QList<FieldDef> fields;
    QList<DeltaRecord> records;

    int fieldIndex(const QString &name) const; // case-insensitive; -1 when missing

    // Builders used by client data sets and tests; rows must have one cell per field.
    void addInsert(const QVariantList &newValues, const QList<bool> &unchanged = {});
    void addModify(const QVariantList &oldValues, const QVariantList &newValues, const QList<bool> &unchanged);
    void addDelete(const QVariantList &oldValues);

    QCborValue toCbor() const;
    // Throws AppError when the value is not a delta or a cell does not fit its field.
    static Delta fromCbor(const QCborValue &value);
};

// A record the provider could not write. record is the index in Delta::records; nativeCode the
// database engine's code (0 when the error did not come from the engine).
struct ReconcileError {
    int record = 0;
    DeltaKind kind = DeltaKind::Modify;
    QString message;
    qint64 nativeCode = 0;

    bool operator==(const ReconcileError &) const = default;
};
using ReconcileErrors = QList<ReconcileError>;

// Wire form: [{"record": n, "kind": "modify", "message": text, "code": n}, ...]
QCborValue reconcileErrorsToCbor(const ReconcileErrors &errors);
ReconcileErrors reconcileErrorsFromCbor(const QCborValue &value);
