/*
 * Turns the requests and answers exchanged with a provider into CBOR and back. Parameter values
 * pass through one pair of functions that keeps their types apart with CBOR's own types and tags,
 * and the message types build on it. The answer to an open takes another path: OpenAnswerWriter
 * streams its rows into a byte array, and decode walks the bytes and hands the packet to a row
 * sink. Messages of the wrong shape raise one common AppError, while several optional entries fall
 * back to an empty or default value when absent.
 */
#include "platform/packet/ProviderMessages.h"

#include "platform/core/Errors.h"
#include "platform/packet/PacketFieldsRemembered.h"
#include "platform/packet/CborItems.h"
#include "platform/packet/ValueCodec.h"

#include <QCborArray>

namespace {

// DateTag is used here for reading alone, so it has to agree with what ValueCodec<QDate> writes.
// TimeTag is both written and read in this code.
const auto DateTag = QCborTag(1004);
const auto TimeTag = QCborTag(1002);

[[noreturn]] void notAMessage()
{
    throw AppError(QStringLiteral("Mensagem de provedor inválida."));
}

// An absent key yields an undefined value in QCborMap, so a required map that is missing fails
// here too.
QCborMap mapOf(const QCborValue &value)
{
    if (!value.isMap())
        notAMessage();
    return value.toMap();
}

QCborArray textList(const QStringList &texts)
{
    QCborArray list;
    for (const QString &t : texts)
        list.append(t);
    return list;
}

// Lenient on purpose of its callers' optional lists: an absent or non-array value gives an empty
// list, and an item that is not text becomes an empty string.
QStringList textListFrom(const QCborValue &value)
{
    QStringList texts;
    for (const QCborValue &v : value.toArray())
        texts.append(v.toString());
    return texts;
}

// Absent, null and non-integer values all give nullopt, so the caller decides whether the number
// is required.
std::optional<qint64> optionalInteger(const QCborValue &value)
{
    if (value.isInteger())
        return value.toInteger();
    return std::nullopt;
}

} // namespace

// The wire form follows the type the variant holds, and a type without a case here throws instead
// of being turned into text. In Qt 6 a null QString inside a variant is not a null variant, so it
// travels as an empty text and not as CBOR null.
QCborValue providerValueToCbor(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QCborValue(QCborValue::Null);
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool();
    // The integer types listed share one wire form, so the original width is lost: an int 7 comes
    // back as a qlonglong 7.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return qint64(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QByteArray:
        return value.toByteArray();
    case QMetaType::QDate:
        return ValueCodec<QDate>::toCbor(value.toDate());
    case QMetaType::QDateTime:
        return ValueCodec<QDateTime>::toCbor(value.toDateTime());
    case QMetaType::QTime:
        // Written with milliseconds, so 08:30:00.250 travels as the tagged text "08:30:00.250" and
        // is parsed back with the same format.
        return QCborValue(TimeTag, value.toTime().toString(Qt::ISODateWithMs));
    default:
        break;
    }
    // Currency's type id is not a compile-time constant and cannot be a case label, hence the test
    // after the switch.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return ValueCodec<Currency>::toCbor(value.value<Currency>());
    throw AppError(QStringLiteral("Tipo de valor não suportado em parâmetro: %1.")
                       .arg(QString::fromLatin1(value.metaType().name())));
}

// Plain types are told by their CBOR type, and the rest by their tag. An unknown tag, or any other
// item without a branch here, falls to notAMessage() at the end.
QVariant providerValueFromCbor(const QCborValue &value)
{
    if (value.isNull() || value.isUndefined())
        return {};
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool();
    if (value.isInteger())
        return qlonglong(value.toInteger());
    if (value.isDouble())
        return value.toDouble();
    if (value.isByteArray())
        return value.toByteArray();
    if (value.isDateTime())
        return ValueCodec<QDateTime>::fromCbor(value);
    if (value.isTag()) {
        if (value.tag() == QCborTag(QCborKnownTags::Decimal))
            return QVariant::fromValue(ValueCodec<Currency>::fromCbor(value));
        if (value.tag() == DateTag)
            return ValueCodec<QDate>::fromCbor(value);
        // Qt gives date-time text it can parse its own DateTime type, caught above. This branch
        // takes one that stayed a plain tagged item.
        if (value.tag() == QCborTag(QCborKnownTags::DateTimeString))
            return ValueCodec<QDateTime>::fromCbor(value);
        if (value.tag() == TimeTag) {
            const QTime t = QTime::fromString(value.taggedValue().toString(), Qt::ISODateWithMs);
            // A text that is no time leaves the branches without returning and so is refused
            // below.
            if (t.isValid())
                return t;
        }
    }
    notAMessage();
}

QCborMap providerValuesToCbor(const QVariantMap &values)
{
    QCborMap map;
    for (auto it = values.begin(); it != values.end(); ++it)
        map.insert(it.key(), providerValueToCbor(it.value()));
    return map;
}

// A missing or null map means no values, but an item of any other type is refused.
QVariantMap providerValuesFromCbor(const QCborValue &value)
{
    if (value.isUndefined() || value.isNull())
        return {};
    QVariantMap values;
    const QCborMap map = mapOf(value);
    for (auto it = map.begin(); it != map.end(); ++it)
        values.insert(it.key().toString(), providerValueFromCbor(it.value()));
    return values;
}

QCborMap OpenRequest::toCbor() const
{
    QCborMap map{{QStringLiteral("params"), providerValuesToCbor(params)},
                 {QStringLiteral("packetRows"), packetRows}};
    // An empty text and an absent cursor are left out of the map, and fromCbor restores the same
    // two states from the missing keys.
    if (!commandText.isEmpty())
        map.insert(QStringLiteral("commandText"), commandText);
    if (cursor)
        map.insert(QStringLiteral("cursor"), *cursor);
    return map;
}

OpenRequest OpenRequest::fromCbor(const QCborMap &map)
{
    OpenRequest r;
    r.params = providerValuesFromCbor(map.value(QStringLiteral("params")));
    r.commandText = map.value(QStringLiteral("commandText")).toString();
    // A request without packetRows reads as -1, which keeps it distinct from an explicit 0.
    r.packetRows = int(map.value(QStringLiteral("packetRows")).toInteger(-1));
    r.cursor = optionalInteger(map.value(QStringLiteral("cursor")));
    return r;
}

QCborMap OpenManyRequest::toCbor() const
{
    QCborArray lista;
    for (const auto &[provider, request] : opens)
        lista.append(QCborMap{{QStringLiteral("provider"), provider}, {QStringLiteral("request"), request}});
    return QCborMap{{QStringLiteral("opens"), lista}};
}

// Keeps the order of the opens and checks only their outer shape. Each inner request stays a map,
// to be decoded separately.
OpenManyRequest OpenManyRequest::fromCbor(const QCborMap &map)
{
    const QCborValue lista = map.value(QStringLiteral("opens"));
    if (!lista.isArray())
        notAMessage();
    OpenManyRequest r;
    for (const QCborValue &item : lista.toArray()) {
        const QCborMap open = mapOf(item);
        const QCborValue provider = open.value(QStringLiteral("provider"));
        if (!provider.isString())
            notAMessage();
        r.opens.append({provider.toString(), mapOf(open.value(QStringLiteral("request")))});
    }
    return r;
}

// Each answer goes in as a byte string, not as nested CBOR, so unpacking the list leaves its
// content unparsed until it is decoded itself.
QByteArray OpenManyRequest::encodeAnswer(const QList<QByteArray> &answers)
{
    QCborArray lista;
    for (const QByteArray &answer : answers)
        lista.append(answer);
    return QCborValue(lista).toCbor();
}

// The answers carry no provider name, so position and number are all that tie them to the opens:
// two answers where three are expected is an error.
QList<QByteArray> OpenManyRequest::decodeAnswer(const QByteArray &bytes, qsizetype expected)
{
    QCborParserError error;
    const QCborValue lista = QCborValue::fromCbor(bytes, &error);
    if (error.error != QCborError::NoError || !lista.isArray() || lista.toArray().size() != expected)
        notAMessage();
    QList<QByteArray> answers;
    for (const QCborValue &answer : lista.toArray()) {
        if (!answer.isByteArray())
            notAMessage();
        answers.append(answer.toByteArray());
    }
    return answers;
}

// Goes through the encoded bytes so that the layout is written in one place, at the price of
// parsing them again.
QCborMap OpenAnswer::toCbor() const
{
    return QCborValue::fromCbor(encode()).toMap();
}

OpenAnswerWriter::OpenAnswerWriter(QByteArray &out, const QList<FieldDef> &fields)
    : OpenAnswerWriter(out, PacketStream::encodeFields(fields))
{
}

// This form of QCborStreamWriter writes from the start of the array, so `out` must come in empty,
// and it must outlive the writer. Construction leaves the answer's map, the packet's map and the
// rows array open, ready for rows; finish() closes them.
OpenAnswerWriter::OpenAnswerWriter(QByteArray &out, const QByteArray &encodedFields) : m_writer(&out)
{
    Q_ASSERT(out.isEmpty());
    m_writer.startMap();
    m_writer.append(QStringLiteral("packet"));
    PacketStream::writePacketHead(m_writer, encodedFields);
}

// Takes whole encoded rows, one array after another, with cells in the order and form of the
// fields given at construction. Nothing is checked here.
void OpenAnswerWriter::appendEncodedRows(const QByteArray &rows)
{
    m_writer.device()->write(rows);
}

// Call once, after the last row: the packet is closed first, since the entries that follow belong
// to the outer map. The blob list is written even when empty, the cursor only when there is one.
void OpenAnswerWriter::finish(const QStringList &deferredBlobs, std::optional<qint64> cursor)
{
    PacketStream::writePacketEnd(m_writer);
    m_writer.append(QStringLiteral("deferredBlobs"));
    textList(deferredBlobs).toCborValue().toCbor(m_writer);
    if (cursor) {
        m_writer.append(QStringLiteral("cursor"));
        m_writer.append(*cursor);
    }
    m_writer.endMap();
}

// Ready bytes win over everything else, then typed rows, then encodedRows, which are used only
// when packet.rows is empty. In the last two cases the head comes from packet.fields, so these
// must be filled even if the rows are already encoded.
QByteArray OpenAnswer::encode() const
{
    if (!encoded.isEmpty())
        return encoded;
    QByteArray out;
    OpenAnswerWriter writer(out, packet.fields);
    if (packet.rows.isEmpty())
        writer.appendEncodedRows(encodedRows.bytes);
    for (const QVariantList &row : packet.rows)
        PacketStream::writeRow(writer.rows(), packet.fields, row);
    writer.finish(deferredBlobs, cursor);
    return out;
}

// Entries may come in any order, and unknown ones are stepped over, unlike inside the packet,
// where they are refused. Cells reach the sink while the bytes are still being walked, so an error
// further on throws after the sink has already taken rows.
OpenAnswer OpenAnswer::decode(const QByteArray &bytes, PacketRowSink &rows)
{
    // Walked by the items' heads: a full reader would check the packet's field definitions at
    // every answer just to pass them (see PacketFieldsRemembered.h).
    OpenAnswer answer;
    const QByteArrayView view(bytes);
    const std::optional<CborItems::Head> map = CborItems::head(view, 0);
    if (!map || map->major != 5)
        notAMessage();
    bool packetRead = false;
    qsizetype next = map->next;
    for (quint64 entry = 0; map->indefinite ? !CborItems::isBreak(view, next) : entry < map->value; ++entry) {
        const auto key = CborItems::text(view, next);
        if (!key)
            notAMessage();
        const QLatin1StringView name(key->first.data(), key->first.size());
        // A second "packet" does not enter this branch and is skipped like an unknown entry, so
        // the sink gets one packet.
        if (name == QLatin1StringView("packet") && !packetRead) {
            next = PacketStream::readPacket(bytes, key->second, rows);
            packetRead = true;
            continue;
        }
        next = CborItems::end(view, key->second);
        if (next < 0)
            notAMessage();
        if (name != QLatin1StringView("deferredBlobs") && name != QLatin1StringView("cursor"))
            continue;
        QCborParserError error;
        // Wraps just this entry's bytes without copying: a value at 210 with the next item at 213
        // is parsed from 3 bytes. The wrapper must not outlive `bytes`.
        const QCborValue value = QCborValue::fromCbor(QByteArray::fromRawData(bytes.constData() + key->second, next - key->second), &error);
        if (error.error != QCborError::NoError)
            notAMessage();
        if (name == QLatin1StringView("deferredBlobs"))
            answer.deferredBlobs = textListFrom(value);
        else
            answer.cursor = optionalInteger(value);
    }
    // The packet is the one required entry; without the others the blob list stays empty and the
    // cursor unset.
    if (!packetRead || (map->indefinite && !CborItems::isBreak(view, next)))
        notAMessage();
    return answer;
}

// The collector fills the local packet by reference, so it is moved into the answer only after the
// whole decode has succeeded.
OpenAnswer OpenAnswer::decode(const QByteArray &bytes)
{
    DataPacket packet;
    PacketCollector rows(packet);
    OpenAnswer answer = decode(bytes, rows);
    answer.packet = std::move(packet);
    return answer;
}

// Encodes the value again so that both ways in share the same decoder and its checks.
OpenAnswer OpenAnswer::fromCbor(const QCborValue &value)
{
    if (!value.isMap())
        notAMessage();
    return decode(value.toCbor());
}

QCborMap ApplyRequest::toCbor() const
{
    return {{QStringLiteral("delta"), delta.toCbor()}, {QStringLiteral("maxErrors"), maxErrors}};
}

ApplyRequest ApplyRequest::fromCbor(const QCborMap &map)
{
    const QCborValue maxErrors = map.value(QStringLiteral("maxErrors"));
    // Required, because a default would silently decide how many errors the apply tolerates.
    if (!maxErrors.isInteger())
        notAMessage();
    return {Delta::fromCbor(map.value(QStringLiteral("delta"))), int(maxErrors.toInteger())};
}

QCborMap ApplyAnswer::toCbor() const
{
    return {{QStringLiteral("errors"), reconcileErrorsToCbor(errors)}, {QStringLiteral("applied"), applied}};
}

ApplyAnswer ApplyAnswer::fromCbor(const QCborValue &value)
{
    const QCborMap map = mapOf(value);
    // A missing count reads as 0, in contrast to maxErrors in the request.
    return {reconcileErrorsFromCbor(map.value(QStringLiteral("errors"))),
            int(map.value(QStringLiteral("applied")).toInteger())};
}

QCborMap BlobsRequest::toCbor() const
{
    return {{QStringLiteral("key"), providerValuesToCbor(key)}, {QStringLiteral("fields"), textList(fields)}};
}

// Both entries are optional on reading: without them the key and the field list are empty, and it
// falls to the caller to notice.
BlobsRequest BlobsRequest::fromCbor(const QCborMap &map)
{
    return {providerValuesFromCbor(map.value(QStringLiteral("key"))),
            textListFrom(map.value(QStringLiteral("fields")))};
}

QCborMap BlobsAnswer::toCbor() const
{
    return {{QStringLiteral("values"), providerValuesToCbor(values)}};
}

BlobsAnswer BlobsAnswer::fromCbor(const QCborValue &value)
{
    return {providerValuesFromCbor(mapOf(value).value(QStringLiteral("values")))};
}

QCborMap ExecuteRequest::toCbor() const
{
    QCborMap map{{QStringLiteral("params"), providerValuesToCbor(params)}};
    if (!commandText.isEmpty())
        map.insert(QStringLiteral("commandText"), commandText);
    return map;
}

ExecuteRequest ExecuteRequest::fromCbor(const QCborMap &map)
{
    // Filled by position, so the order of these values must follow the order of the members in the
    // struct.
    return {providerValuesFromCbor(map.value(QStringLiteral("params"))),
            map.value(QStringLiteral("commandText")).toString()};
}

QCborMap ExecuteAnswer::toCbor() const
{
    return {{QStringLiteral("rowsAffected"), rowsAffected}};
}

ExecuteAnswer ExecuteAnswer::fromCbor(const QCborValue &value)
{
    return {mapOf(value).value(QStringLiteral("rowsAffected")).toInteger()};
}

QCborMap CloseRequest::toCbor() const
{
    return {{QStringLiteral("cursor"), cursor}};
}

CloseRequest CloseRequest::fromCbor(const QCborMap &map)
{
    const std::optional<qint64> cursor = optionalInteger(map.value(QStringLiteral("cursor")));
    // Unlike an open, where the cursor is optional, a close has nothing to act on without one.
    if (!cursor)
        notAMessage();
    return {*cursor};
}
