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
    // The rows `masked` picks are written with every field but the kept ones (by position) null.
    void mask(std::function<bool(const Reader &)> masked, QList<bool> kept)
    {
        m_masked = std::move(masked);
        m_maskKept = std::move(kept);
    }

    // Every remaining row of the reader, written as an open answer's rows as they are read.
    void readAll(Reader &reader);

    qint64 rowCount() const { return qint64(m_rowEnds.size()); }
    // The rows [first, first + count) as encoded rows.
    EncodedRows rows(qint64 first, qint64 count) const;
    // The whole answer with every row, handed over without a copy.
    QByteArray takeAnswer(const QStringList &deferredBlobs);

private:
    void writeCell(QCborStreamWriter &writer, const FieldDef &field, const QVariant &value);
    void writeText(QCborStreamWriter &writer, QStringView text);

    QList<FieldDef> m_fields;
    QList<int> m_columns;
    QList<bool> m_deferred;
    QList<std::optional<Protection>> m_protection; // by field; empty when nothing is protected
    bool m_maySeeRestricted = false;
    const ProviderSafeguards *m_safeguards = nullptr;
    std::function<bool(const Reader &)> m_masked;
    QList<bool> m_maskKept;
    DatabaseKind m_kind;
    QByteArray m_bytes;
    std::unique_ptr<OpenAnswerWriter> m_answer;
    QStringEncoder m_utf8{QStringEncoder::Utf8};
    std::vector<char> m_text; // a text's UTF-8, reused from cell to cell
    qsizetype m_rowsBegin = 0;
    std::vector<qsizetype> m_rowEnds;
};
