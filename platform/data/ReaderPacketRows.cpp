/*
 * Turns a reader's rows into CBOR, either packet by packet as they are fetched (answer) or all
 * into a kept buffer that is later cut by row (readAll, then rows). Both ways go through writeRow,
 * which picks the source of each cell. Set up protect, mask and runningTotal before the first row
 * is written. Running totals and the read-ahead mark live in the object, so they carry on from one
 * packet to the next.
 */
#include "platform/data/ReaderPacketRows.h"

#include "platform/core/Errors.h"
#include "platform/data/DriverValues.h"
#include "platform/packet/PacketCells.h"

#include <algorithm>

ReaderPacketRows::ReaderPacketRows(QList<FieldDef> fields, QList<int> columns, QList<bool> deferred, DatabaseKind kind)
    : m_fields(std::move(fields)), m_columns(std::move(columns)), m_deferred(std::move(deferred)), m_kind(kind)
{
}

void ReaderPacketRows::protect(const QList<std::pair<int, Protection>> &fields, bool maySeeRestricted,
                               const ProviderSafeguards *safeguards)
{
    m_safeguards = safeguards;
    // A second call replaces the first. The list stays empty when nothing is protected; otherwise
    // it has one slot for each field, and the positions given must be below the field count.
    m_protection.clear();
    if (!fields.isEmpty())
        m_protection.resize(m_fields.size());
    for (const auto &[field, protection] : fields)
        m_protection[field] = protection;
    m_maySeeRestricted = maySeeRestricted;
}

void ReaderPacketRows::runningTotal(int field, int stepColumn)
{
    const FieldDef &f = m_fields[field];
    // The total is a qint64, so it takes whole numbers, or money in its raw whole units.
    if (f.type != FieldType::Currency && f.type != FieldType::Integer && f.type != FieldType::SmallInt
        && f.type != FieldType::LargeInt)
        throw AppError(QStringLiteral("O campo %1 não é numérico: não pode ser um total corrente.").arg(f.name));
    m_running.push_back({field, stepColumn});
}

qint64 ReaderPacketRows::runningStep(const Running &running, const Reader &reader) const
{
    const QVariant step = reader.value(running.stepColumn);
    // A null step adds nothing. Money counts in ten-thousandths: a step of 12.50 adds 125000.
    if (step.isNull())
        return 0;
    const FieldDef &f = m_fields[running.field];
    return f.type == FieldType::Currency ? DriverValues::toCurrency(step, m_kind, f.name).raw() : step.toLongLong();
}

// Texts go to UTF-8 in a buffer kept from cell to cell, not in a new array each.
void ReaderPacketRows::writeText(QCborStreamWriter &writer, QStringView text)
{
    // Sized for the worst case, as the encoder does not check for room; the bytes up to the
    // returned end are what is sent.
    m_text.resize(size_t(m_utf8.requiredSpace(text.size())));
    const char *end = m_utf8.appendToBuffer(m_text.data(), text);
    writer.appendTextString(m_text.data(), end - m_text.data());
}

void ReaderPacketRows::writeCell(QCborStreamWriter &writer, const FieldDef &field, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        writer.append(nullptr);
        return;
    }
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
        writer.append(qint64(value.toInt()));
        return;
    case FieldType::LargeInt:
        writer.append(qint64(value.toLongLong()));
        return;
    case FieldType::Currency:
        writer.append(DriverValues::toCurrency(value, m_kind, field.name).raw());
        return;
    case FieldType::Float:
        writer.append(value.toDouble());
        return;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        PacketCells::write(writer, field, value);
        return;
    case FieldType::Blob:
        writer.append(value.toByteArray());
        return;
    case FieldType::Boolean:
        writer.append(value.toBool());
        return;
    case FieldType::Memo:
        if (value.metaType().id() == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            // Valid UTF-8 goes out as it came. Other bytes are decoded and encoded again, with
            // replacement characters for what is malformed, because a CBOR text string must hold
            // valid UTF-8.
            if (bytes.isValidUtf8())
                writer.appendTextString(bytes.constData(), bytes.size());
            else
                writeText(writer, QString::fromUtf8(bytes));
            return;
        }
        [[fallthrough]];
    case FieldType::String:
    case FieldType::FixedString:
    case FieldType::Bcd:
        if (value.metaType().id() == QMetaType::QString)
            writeText(writer, *static_cast<const QString *>(value.constData()));
        else
            writeText(writer, value.toString());
        return;
    }
}

void ReaderPacketRows::writeRunning(QCborStreamWriter &writer, const Running &running, const QVariant &value)
{
    const FieldDef &f = m_fields[running.field];
    // A null value stays null, though its row's step is already in the total. With 100.00 on each
    // row and steps of 10.00, null and 5.00, the cells read 110.00, 110.00 and 115.00.
    if (value.isNull())
        writer.append(nullptr);
    else if (f.type == FieldType::Currency)
        writer.append(DriverValues::toCurrency(value, m_kind, f.name).raw() + running.total);
    else
        writer.append(value.toLongLong() + running.total);
}

void ReaderPacketRows::writeRow(QCborStreamWriter &writer, const Reader &reader)
{
    const qsizetype columns = m_fields.size();
    const bool blank = m_masked && m_masked(reader);
    // Totals advance before any cell is written, so a row includes its own step, and a masked row
    // still counts towards the rows after it.
    for (Running &r : m_running)
        r.total += runningStep(r, reader);
    // Read through at(): the lists are shared with the provider's layout, and a writing [] would
    // copy them at the first row of every open.
    writer.startArray(quint64(columns));
    for (qsizetype i = 0; i < columns; ++i) {
        // The first branch that fits wins, and a deferred field's column is not read here. Mask
        // cells are looked at on masked rows, where the list needs an entry for each field.
        const auto running = std::find_if(m_running.begin(), m_running.end(), [i](const Running &r) { return r.field == i; });
        if (m_deferred.at(i))
            writer.append(nullptr);
        else if (blank && m_maskCells.at(i))
            writeCell(writer, m_fields.at(i), *m_maskCells.at(i));
        else if (running != m_running.end())
            writeRunning(writer, *running, reader.value(m_columns.at(i)));
        else if (!m_protection.isEmpty() && m_protection.at(i))
            writeCell(writer, m_fields.at(i),
                      m_safeguards ? m_safeguards->deliver(*m_protection.at(i), reader.value(m_columns.at(i)), m_maySeeRestricted)
                                   : ProviderSafeguards::delivered(*m_protection.at(i), reader.value(m_columns.at(i)), m_maySeeRestricted));
        else
            writeCell(writer, m_fields.at(i), reader.value(m_columns.at(i)));
    }
    writer.endArray();
}

QByteArray ReaderPacketRows::answer(Reader &reader, qint64 limit, const QStringList &deferredBlobs, qint64 cursor)
{
    QByteArray bytes;
    if (m_encodedFields.isEmpty())
        m_encodedFields = PacketStream::encodeFields(m_fields);
    OpenAnswerWriter answer(bytes, m_encodedFields);
    for (qint64 written = 0; limit < 0 || written < limit; ++written) {
        // With a limit of 2 and three rows, the first call writes two and reads the third ahead;
        // the second call writes that row without calling next, which would skip it.
        if (!m_ahead && !reader.next())
            break;
        m_ahead = false;
        writeRow(answer.rows(), reader);
    }
    // One row read ahead tells whether another packet follows.
    if (!m_ahead && limit >= 0)
        m_ahead = reader.next();
    answer.finish(deferredBlobs, m_ahead ? std::optional<qint64>(cursor) : std::nullopt);
    return bytes;
}

void ReaderPacketRows::readAll(Reader &reader)
{
    m_bytes.clear();
    m_rowEnds.clear();
    QCborStreamWriter writer(&m_bytes);
    while (reader.next()) {
        writeRow(writer, reader);
        // The offset just past each row: rows of 10, 12 and 8 bytes give 10, 22 and 30.
        m_rowEnds.push_back(m_bytes.size());
    }
}

EncodedRows ReaderPacketRows::rows(qint64 first, qint64 count) const
{
    if (count <= 0)
        return {};
    // A row starts where the one before it ends: with ends 10, 22 and 30, rows(1, 2) takes bytes
    // 10 to 30. The range must lie within rowCount(), as the ends are read without a check.
    const qsizetype begin = first == 0 ? 0 : m_rowEnds[size_t(first - 1)];
    const qsizetype end = m_rowEnds[size_t(first + count - 1)];
    return {m_bytes.mid(begin, end - begin), count};
}
