/*
 * Writes and reads packets as a stream of CBOR, cell by cell, with the field list ahead of the
 * rows. On the writing side a head leaves the rows array open, rows follow one at a time, and the
 * end closes what the head opened. On the reading side the fields reach the sink first, because
 * each cell is read by the type of the field in its column. The two readers share the row loop and
 * differ in how they get the field list: one parses it from the stream, the other looks it up in
 * per-thread caches.
 */
#include "platform/packet/PacketStream.h"
#include "platform/packet/PacketFieldsRemembered.h"
#include "platform/packet/CborItems.h"

#include "platform/core/Errors.h"

#include <QCborMap>
#include <QHash>
#include <QtEndian>

namespace {

const QString Fields = QStringLiteral("fields");
const QString Rows = QStringLiteral("rows");

// The major type takes the top three bits of the first byte, and the low five hold the value
// itself or say how many big-endian bytes follow. An array (major 4) of 300 items starts with
// 0x80, and since 300 needs two bytes the head is 0x99 0x01 0x2C.
void appendHead(QByteArray &out, quint8 major, quint64 value)
{
    const char type = char(major << 5);
    if (value < 24) {
        out.append(char(type | char(value)));
    } else if (value <= 0xff) {
        out.append(char(type | 24));
        out.append(char(value));
    } else if (value <= 0xffff) {
        out.append(char(type | 25));
        char bytes[2];
        qToBigEndian(quint16(value), bytes);
        out.append(bytes, 2);
    } else if (value <= 0xffffffffu) {
        out.append(char(type | 26));
        char bytes[4];
        qToBigEndian(quint32(value), bytes);
        out.append(bytes, 4);
    } else {
        out.append(char(type | 27));
        char bytes[8];
        qToBigEndian(value, bytes);
        out.append(bytes, 8);
    }
}

QList<FieldDef> readFields(QCborStreamReader &reader)
{
    if (!reader.isArray() || !reader.enterContainer())
        PacketCells::invalidPacket();
    QList<FieldDef> fields;
    while (reader.hasNext()) {
        const std::optional<QCborValue> f = PacketStream::readItem(reader);
        if (!f || !f->isMap())
            PacketCells::invalidPacket();
        fields.append(fieldDefFromCbor(f->toMap()));
    }
    // The loop may also stop on broken bytes, so the error is looked at before the array counts as
    // finished.
    if (reader.lastError() != QCborError::NoError || !reader.leaveContainer())
        PacketCells::invalidPacket();
    return fields;
}

// The field definitions of these bytes: as they were when the same bytes came before.
QList<FieldDef> readFieldsRemembered(QByteArrayView encoded)
{
    // Dozens of screens' statements; past that it starts over rather than grow.
    constexpr qsizetype Limit = 256;
    // One cache per thread, so no lock is needed and the lists found here are not shared between
    // threads.
    thread_local QHash<QByteArray, QList<FieldDef>> remembered;
    // The lookup key only wraps the caller's bytes, so a hit copies none of them.
    if (const auto it = remembered.constFind(QByteArray::fromRawData(encoded.data(), encoded.size())); it != remembered.cend())
        return *it;
    QCborStreamReader again(encoded.data(), encoded.size());
    QList<FieldDef> fields = readFields(again);
    // The list has to fill its bytes exactly, or the cache would tie it to a key longer than what
    // was read.
    if (again.currentOffset() != encoded.size())
        PacketCells::invalidPacket();
    if (remembered.size() >= Limit)
        remembered.clear();
    // The stored key is a copy of its own, because the view points into a packet that may be gone
    // by the next lookup.
    remembered.insert(encoded.toByteArray(), fields);
    return fields;
}

// The field definitions opening these bytes, and their length. A record walked through a form brings
// the same few lists over and over: one of the last lists read whose bytes open these is the list
// here (an item ends where its own bytes say), found without walking its items.
std::pair<QList<FieldDef>, qsizetype> readFieldsAt(QByteArrayView rest)
{
    constexpr qsizetype Recent = 16;
    thread_local QList<std::pair<QByteArray, QList<FieldDef>>> recent; // the last used first
    for (qsizetype i = 0; i < recent.size(); ++i)
        if (rest.startsWith(recent[i].first)) {
            // Moving the entry to the front comes before the return reads first(), and keeps lists
            // in use away from the end, where entries are dropped.
            recent.move(i, 0);
            return {recent.first().second, recent.first().first.size()};
        }
    const qsizetype end = CborItems::end(rest, 0);
    if (end < 0)
        PacketCells::invalidPacket();
    QList<FieldDef> fields = readFieldsRemembered(rest.first(end));
    recent.prepend({rest.first(end).toByteArray(), fields});
    if (recent.size() > Recent)
        recent.removeLast();
    return {fields, end};
}

// Compares the key's raw bytes, so no QString is built for each key.
bool named(QByteArrayView key, QLatin1StringView name)
{
    return QLatin1StringView(key.data(), key.size()) == name;
}

void readRows(QCborStreamReader &reader, const QList<FieldDef> &fields, PacketRowSink &sink)
{
    if (!reader.isArray())
        PacketCells::invalidPacket();
    // An announced 5,000,000 rows reaches the sink as 1,048,576, yet the loop below still reads
    // every row present.
    if (reader.isLengthKnown())
        sink.expectRows(qint64(std::min<quint64>(reader.length(), quint64(1) << 20))); // a hint, not trusted further
    if (!reader.enterContainer())
        PacketCells::invalidPacket();
    PacketCell cell;
    QByteArray scratch;
    const int columns = int(fields.size());
    while (reader.hasNext()) {
        // A row of announced length is refused here when it differs from the field count. One of
        // open length is held to the same count by the checks before each cell and after the last.
        if (!reader.isArray() || (reader.isLengthKnown() && reader.length() != quint64(columns)) || !reader.enterContainer())
            PacketCells::invalidPacket();
        for (int column = 0; column < columns; ++column) {
            if (!reader.hasNext())
                PacketCells::invalidPacket();
            // The same cell and scratch buffer serve the whole packet, so a sink that keeps text
            // or bytes must copy them before returning.
            PacketCells::readCell(reader, fields[column], cell, scratch);
            sink.cell(column, cell);
        }
        if (reader.hasNext() || !reader.leaveContainer())
            PacketCells::invalidPacket();
        sink.endRow();
    }
    if (reader.lastError() != QCborError::NoError || !reader.leaveContainer())
        PacketCells::invalidPacket();
}

} // namespace

// The writer holds the address of m_buffer, which is therefore declared first, and the buffer
// holds that of `bytes`, which must outlive this object.
CborAppender::CborAppender(QByteArray &bytes) : m_buffer(&bytes), m_writer(&m_buffer)
{
    m_buffer.open(QIODevice::WriteOnly | QIODevice::Append);
}

void PacketCollector::fields(const QList<FieldDef> &fields)
{
    m_packet.fields = fields;
    m_row.reserve(fields.size());
}

// The column indexes the fields stored by fields(), so that call has to come first.
void PacketCollector::cell(int column, const PacketCell &cell)
{
    m_row.append(cell.toVariant(m_packet.fields[column]));
}

void PacketCollector::endRow()
{
    // The stored row shares its data with m_row until clear() detaches the latter, which leaves
    // the stored cells intact.
    m_packet.rows.append(m_row);
    m_row.clear();
}

namespace PacketStream {

std::optional<QCborValue> readItem(QCborStreamReader &reader)
{
    if (reader.lastError() != QCborError::NoError || reader.isInvalid())
        return std::nullopt;
    QCborValue value = QCborValue::fromCbor(reader);
    if (reader.lastError() != QCborError::NoError)
        return std::nullopt;
    return value;
}

// CBOR may split a text into chunks, so "fie" and "lds" are joined into "fields". An empty text
// gives an empty string, and nullopt is kept for errors and items of another type.
std::optional<QString> readText(QCborStreamReader &reader)
{
    if (reader.lastError() != QCborError::NoError || !reader.isString())
        return std::nullopt;
    QString text;
    for (auto chunk = reader.readString(); chunk.status != QCborStreamReader::EndOfString; chunk = reader.readString()) {
        if (chunk.status == QCborStreamReader::Error)
            return std::nullopt;
        text += chunk.data;
    }
    return text;
}

// Counts pairs, not items: a head for 2 pairs is the byte 0xA2 and must be followed by four items,
// each key before its value.
void appendMapHead(QByteArray &out, quint64 pairs)
{
    appendHead(out, 5, pairs);
}

void appendArrayHead(QByteArray &out, quint64 items)
{
    appendHead(out, 4, items);
}

void writePacketHead(QCborStreamWriter &writer, const QList<FieldDef> &fields)
{
    writePacketHead(writer, encodeFields(fields));
}

void writePacketHead(QCborStreamWriter &writer, const QByteArray &encodedFields)
{
    // A map of open length: the fields go in as bytes, which a map of counted items would not allow.
    writer.startMap();
    writer.append(Fields);
    // Goes past the writer straight to its device, so the bytes must be exactly one complete CBOR
    // array. Anything else would shift the items after it.
    writer.device()->write(encodedFields);
    writer.append(Rows);
    writer.startArray();
}

QByteArray encodeFields(const QList<FieldDef> &fields)
{
    // A data set sends the same field list with each of its changes, a provider with each answer:
    // the bytes of the last few lists are kept (a list shared with the one asked compares at once).
    thread_local QList<std::pair<QList<FieldDef>, QByteArray>> recentes;
    // A hit does not move its entry, so the list dropped at the ninth is the one encoded longest
    // ago, even if it is still in use.
    for (const auto &[lista, codificada] : std::as_const(recentes))
        if (lista == fields)
            return codificada;
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    writer.startArray(quint64(fields.size()));
    for (const FieldDef &f : fields)
        fieldDefToCbor(f).toCborValue().toCbor(writer);
    writer.endArray();
    recentes.prepend({fields, bytes});
    if (recentes.size() > 8)
        recentes.removeLast();
    return bytes;
}

void writeRow(QCborStreamWriter &writer, const QList<FieldDef> &fields, const QVariantList &cells)
{
    // Checked before the array opens, so a row of the wrong width writes nothing.
    if (cells.size() != fields.size())
        PacketCells::invalidPacket();
    writer.startArray(quint64(fields.size()));
    for (qsizetype i = 0; i < cells.size(); ++i)
        PacketCells::write(writer, fields[i], cells[i]);
    writer.endArray();
}

// Closes in reverse order of writePacketHead: the rows array, then the packet's map.
void writePacketEnd(QCborStreamWriter &writer)
{
    writer.endArray();
    writer.endMap();
}

void appendRow(EncodedRows &rows, const QList<FieldDef> &fields, const QVariantList &cells)
{
    CborAppender appender(rows.bytes);
    writeRow(appender.writer(), fields, cells);
    ++rows.count;
}

void readPacket(QCborStreamReader &reader, PacketRowSink &sink)
{
    if (!reader.isMap() || !reader.enterContainer())
        PacketCells::invalidPacket();
    std::optional<QList<FieldDef>> fields;
    bool rowsRead = false;
    while (reader.hasNext()) {
        const std::optional<QString> key = readText(reader);
        if (!key || !reader.hasNext())
            PacketCells::invalidPacket();
        // Fields must come before rows and each key may come once. A repeated or unknown key, or
        // rows ahead of the fields, ends in invalidPacket().
        if (*key == Fields && !fields) {
            fields = readFields(reader);
            sink.fields(*fields);
        } else if (*key == Rows && fields && !rowsRead) {
            readRows(reader, *fields, sink);
            rowsRead = true;
        } else {
            PacketCells::invalidPacket();
        }
    }
    if (!rowsRead || reader.lastError() != QCborError::NoError || !reader.leaveContainer())
        PacketCells::invalidPacket();
}

qsizetype readPacket(const QByteArray &source, qsizetype at, PacketRowSink &sink)
{
    const QByteArrayView bytes(source);
    const std::optional<CborItems::Head> map = CborItems::head(bytes, at);
    if (!map || map->major != 5)
        PacketCells::invalidPacket();
    std::optional<QList<FieldDef>> fields;
    bool rowsRead = false;
    qsizetype next = map->next;
    // A map of open length runs until its break byte, one of known length for the announced number
    // of pairs.
    for (quint64 entry = 0; map->indefinite ? !CborItems::isBreak(bytes, next) : entry < map->value; ++entry) {
        const auto key = CborItems::text(bytes, next);
        if (!key)
            PacketCells::invalidPacket();
        const qsizetype value = key->second;
        if (named(key->first, QLatin1StringView("fields")) && !fields) {
            auto [read, length] = readFieldsAt(bytes.sliced(value));
            fields = std::move(read);
            next = value + length;
            sink.fields(*fields);
        } else if (named(key->first, QLatin1StringView("rows")) && fields && !rowsRead) {
            QCborStreamReader reader(source.constData() + value, source.size() - value);
            readRows(reader, *fields, sink);
            // The reader's offset counts from the start of the rows: with rows at 120 and 80 bytes
            // read, the next item is at 200.
            next = value + reader.currentOffset();
            rowsRead = true;
        } else {
            PacketCells::invalidPacket();
        }
    }
    if (!rowsRead)
        PacketCells::invalidPacket();
    // In a map of open length `next` stands on the break byte, which belongs to the packet and is
    // stepped over.
    return map->indefinite ? next + 1 : next;
}

} // namespace PacketStream
