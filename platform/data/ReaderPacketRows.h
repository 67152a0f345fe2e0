#pragma once

#include "platform/data/Reader.h"
#include "platform/data/ProviderSafeguards.h"
#include "platform/packet/ProviderMessages.h"

#include <QStringEncoder>
#include <functional>
#include <memory>
#include <optional>

#include <vector>

// A Reader's rows written straight into packet bytes: each driver value in its field's wire form
// (see PacketCells), without making a row of values first.
class ReaderPacketRows {
public:
    // columns: the reader's column of each field; a deferred field travels as null.
    ReaderPacketRows(QList<FieldDef> fields, QList<int> columns, QList<bool> deferred, DatabaseKind kind);

    // Protected fields (by position) are written as the safeguards deliver them, not as stored.
    void protect(const QList<std::pair<int, Protection>> &fields, bool maySeeRestricted,
                 const ProviderSafeguards *safeguards = nullptr);
    // The rows `masked` picks are written with the fields (by position) given a value as that value,
    // the others as read.
    void mask(std::function<bool(const Reader &)> masked, QList<std::optional<QVariant>> cells)
    {
        m_masked = std::move(masked);
        m_maskCells = std::move(cells);
    }

    // The field (by position, a number or money) written as its value plus the reader's `stepColumn`
    // summed over this row and the rows written before it (see Provider::Definition::running).
    void runningTotal(int field, int stepColumn);

    // The fields as encoded once by the caller, who answers the same fields again and again; without
    // them every answer encodes its fields anew.
    void setEncodedFields(QByteArray encoded) { m_encodedFields = std::move(encoded); }

    // The next rows of the reader written into an open answer of their own as they are read: every
    // remaining row (limit -1) or at most `limit`, with `cursor` when rows remain after them (the
    // reader then stands on the next one, read ahead).
    QByteArray answer(Reader &reader, qint64 limit, const QStringList &deferredBlobs, qint64 cursor);
    bool rowsRemain() const { return m_ahead; }

    // Every remaining row of the reader, kept as encoded rows to be handed out in packets (for a
    // result that cannot wait in the database).
    void readAll(Reader &reader);
    qint64 rowCount() const { return qint64(m_rowEnds.size()); }
    // The rows [first, first + count) read by readAll, encoded.
    EncodedRows rows(qint64 first, qint64 count) const;

private:
    void writeRow(QCborStreamWriter &writer, const Reader &reader);
    void writeCell(QCborStreamWriter &writer, const FieldDef &field, const QVariant &value);
    struct Running;
    void writeRunning(QCborStreamWriter &writer, const Running &running, const QVariant &value);
    void writeText(QCborStreamWriter &writer, QStringView text);

    QList<FieldDef> m_fields;
    QByteArray m_encodedFields;
    QList<int> m_columns;
    QList<bool> m_deferred;
    QList<std::optional<Protection>> m_protection; // by field; empty when nothing is protected
    bool m_maySeeRestricted = false;
    const ProviderSafeguards *m_safeguards = nullptr;
    std::function<bool(const Reader &)> m_masked;
    QList<std::optional<QVariant>> m_maskCells;
    struct Running {
        int field;
        int stepColumn;
        qint64 total = 0; // in the field's own units (ten-thousandths for money)
    };
    std::vector<Running> m_running;
    qint64 runningStep(const Running &running, const Reader &reader) const;
    DatabaseKind m_kind;
    QByteArray m_bytes; // the rows readAll keeps
    QStringEncoder m_utf8{QStringEncoder::Utf8};
    std::vector<char> m_text; // a text's UTF-8, reused from cell to cell
    bool m_ahead = false; // the reader stands on a row not written yet
    std::vector<qsizetype> m_rowEnds;
};
