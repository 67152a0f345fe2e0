#pragma once

#include "platform/data/Reader.h"
#include "platform/packet/PacketStream.h"

#include <vector>

// A Reader's rows written straight into packet bytes: each driver value in its field's wire form
// (see PacketCells), without making a row of values first.
class ReaderPacketRows {
public:
    // columns: the reader's column of each field; a deferred field travels as null.
    ReaderPacketRows(QList<FieldDef> fields, QList<int> columns, QList<bool> deferred, DatabaseKind kind);

    // Every remaining row of the reader.
    void readAll(Reader &reader);

    qint64 rowCount() const { return qint64(m_rowEnds.size()); }
    // The rows [first, first + count) as encoded rows; take() hands them all over without a copy.
    EncodedRows rows(qint64 first, qint64 count) const;
    EncodedRows take();

private:
    void writeCell(QCborStreamWriter &writer, const FieldDef &field, const QVariant &value) const;

    QList<FieldDef> m_fields;
    QList<int> m_columns;
    QList<bool> m_deferred;
    DatabaseKind m_kind;
    QByteArray m_bytes;
    std::vector<qsizetype> m_rowEnds;
};
