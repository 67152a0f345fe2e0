/*
 * Converts each value type between its C++ form and CBOR, JSON or plain text, one specialization
 * per type and without shared state. A decoder checks the kind of the incoming value first, and a
 * mismatch ends in wrongType, so the caller gets an AppError rather than a default value. For
 * numbers, booleans, currency, dates and bytes, a JSON string goes to the same text parser that
 * serves REST path segments, so both accept the same spellings. The qint32 codec decodes through
 * the qint64 one and then narrows, and a DataPacket given as text is parsed by the JsonValue codec
 * first.
 */
#include "platform/packet/ValueCodec.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"

#include <QCborArray>
#include <limits>

namespace {

// Being noreturn, it can stand as the last statement of a decoder that must return a value. The
// callers rely on it to throw: none of them handles the failed case after the call.
[[noreturn]] void wrongType(const char *expected)
{
    throw AppError(QStringLiteral("Valor recebido não é do tipo esperado (%1).").arg(QLatin1String(expected)));
}

// The kind is checked before get, which would otherwise raise the JSON library's own exception
// instead of an AppError.
QString jsonText(const nlohmann::ordered_json &value, const char *expected)
{
    if (!value.is_string())
        wrongType(expected);
    return QString::fromStdString(value.get<std::string>());
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Surrounding blanks are dropped, then the whole text must be one number: " 42 " gives 42, while
// "4.5", "42x" and a number beyond 64 bits clear ok and throw.
qint64 wholeFromText(const QString &text, const char *expected)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        wrongType(expected);
    return v;
}

// Accepts a JSON integer or a string holding one, so 5 and "5" give the same value. A JSON float
// is refused even when it is whole: 5.0 throws.
qint64 wholeFromJson(const nlohmann::ordered_json &value, const char *expected)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > std::uint64_t(std::numeric_limits<qint64>::max()))
            wrongType(expected);
        return qint64(v);
    }
    if (value.is_string())
        return wholeFromText(jsonText(value, expected), expected);
    wrongType(expected);
}

// Throws instead of letting the cast wrap: 2147483647 passes, 2147483648 does not.
qint32 narrow(qint64 v)
{
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        throw AppError(QStringLiteral("Número fora do intervalo de um inteiro de 32 bits: %1.").arg(v));
    return qint32(v);
}

// Local wall-clock text with three millisecond digits and no zone or offset: half past nine is
// written as 09:30:00.000. Encoder and decoder share this constant, so a change here also changes
// what is read from the peer.
const QString NaiveDateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

} // namespace

// ---- QString
QCborValue ValueCodec<QString>::toCbor(const QString &v) { return QCborValue(v); }
QString ValueCodec<QString>::fromCbor(const QCborValue &v)
{
    if (!v.isString())
        wrongType("texto");
    return v.toString();
}
nlohmann::ordered_json ValueCodec<QString>::toJson(const QString &v) { return utf8(v); }
// More lenient than the CBOR side: a number or boolean is taken as its JSON text, so 12 becomes
// "12" and true becomes "true". Null, arrays and objects are refused.
QString ValueCodec<QString>::fromJson(const nlohmann::ordered_json &v)
{
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_number() || v.is_boolean())
        return QString::fromStdString(v.dump());
    wrongType("texto");
}
QString ValueCodec<QString>::fromText(const QString &text) { return text; }

// ---- qint64
QCborValue ValueCodec<qint64>::toCbor(const qint64 &v) { return QCborValue(v); }
qint64 ValueCodec<qint64>::fromCbor(const QCborValue &v)
{
    if (!v.isInteger())
        wrongType("número inteiro");
    return v.toInteger();
}
nlohmann::ordered_json ValueCodec<qint64>::toJson(const qint64 &v) { return v; }
qint64 ValueCodec<qint64>::fromJson(const nlohmann::ordered_json &v) { return wholeFromJson(v, "número inteiro"); }
qint64 ValueCodec<qint64>::fromText(const QString &text) { return wholeFromText(text, "número inteiro"); }

// ---- qint32
QCborValue ValueCodec<qint32>::toCbor(const qint32 &v) { return QCborValue(qint64(v)); }
// The value is read at 64 bits first, so that narrow sees the full number and can refuse it;
// reading it as 32 bits at once would hide the overflow.
qint32 ValueCodec<qint32>::fromCbor(const QCborValue &v) { return narrow(ValueCodec<qint64>::fromCbor(v)); }
nlohmann::ordered_json ValueCodec<qint32>::toJson(const qint32 &v) { return v; }
qint32 ValueCodec<qint32>::fromJson(const nlohmann::ordered_json &v) { return narrow(ValueCodec<qint64>::fromJson(v)); }
qint32 ValueCodec<qint32>::fromText(const QString &text) { return narrow(ValueCodec<qint64>::fromText(text)); }

// ---- bool
QCborValue ValueCodec<bool>::toCbor(const bool &v) { return QCborValue(v); }
bool ValueCodec<bool>::fromCbor(const QCborValue &v)
{
    if (!v.isBool())
        wrongType("lógico");
    return v.toBool();
}
nlohmann::ordered_json ValueCodec<bool>::toJson(const bool &v) { return v; }
bool ValueCodec<bool>::fromJson(const nlohmann::ordered_json &v)
{
    if (v.is_boolean())
        return v.get<bool>();
    if (v.is_string())
        return fromText(jsonText(v, "lógico"));
    wrongType("lógico");
}
// Only the two words count, in any letter case: "TRUE" is accepted, but "1", "yes" and " true"
// with its leading blank throw.
bool ValueCodec<bool>::fromText(const QString &text)
{
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    wrongType("lógico");
}

// ---- double
QCborValue ValueCodec<double>::toCbor(const double &v) { return QCborValue(v); }
// An integer is accepted too, because a peer may encode 3.0 as 3. Beyond 2^53 the conversion can
// round to a neighbouring value.
double ValueCodec<double>::fromCbor(const QCborValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    if (v.isInteger())
        return double(v.toInteger());
    wrongType("número");
}
nlohmann::ordered_json ValueCodec<double>::toJson(const double &v) { return v; }
double ValueCodec<double>::fromJson(const nlohmann::ordered_json &v)
{
    if (v.is_number())
        return v.get<double>();
    if (v.is_string())
        return fromText(jsonText(v, "número"));
    wrongType("número");
}
double ValueCodec<double>::fromText(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        wrongType("número");
    return v;
}

// ---- Currency: decimal fraction [-4, ten-thousandths]
QCborValue ValueCodec<Currency>::toCbor(const Currency &v)
{
    // The raw value already counts ten-thousandths, so it serves as the mantissa unchanged:
    // 1234.56 travels as [-4, 12345600], meaning 12345600 × 10^-4.
    return QCborValue(QCborKnownTags::Decimal, QCborArray{-4, v.raw()});
}
Currency ValueCodec<Currency>::fromCbor(const QCborValue &v)
{
    if (!v.isTag() || v.tag() != QCborTag(QCborKnownTags::Decimal))
        wrongType("moeda");
    // A tagged value that is no array gives an empty one here, which the size test below then
    // refuses.
    const QCborArray parts = v.taggedValue().toArray();
    // Only the exponent -4 is accepted, since the mantissa is taken as the raw value without
    // rescaling. [-2, 150] also denotes 1.50 but throws; read as raw it would be 0.0150.
    if (parts.size() != 2 || !parts[0].isInteger() || !parts[1].isInteger() || parts[0].toInteger() != -4)
        wrongType("moeda");
    return Currency::fromRaw(parts[1].toInteger());
}
nlohmann::ordered_json ValueCodec<Currency>::toJson(const Currency &v)
{
    // The exact decimal text parsed as a number: 1234.56 stays 1234.56 in the reply.
    return nlohmann::ordered_json::parse(v.toInvariantText(4).toStdString());
}
Currency ValueCodec<Currency>::fromJson(const nlohmann::ordered_json &v)
{
    // Whole numbers do not pass through double, which cannot hold every integer beyond 2^53.
    if (v.is_number_integer() || v.is_number_unsigned())
        return Currency::fromUnits(wholeFromJson(v, "moeda"));
    if (v.is_number_float()) {
        // An empty result means the double has no Currency value, and it ends in the same error as
        // a wrong kind.
        if (const auto c = Currency::fromDouble(v.get<double>()))
            return *c;
        wrongType("moeda");
    }
    if (v.is_string())
        return fromText(jsonText(v, "moeda"));
    wrongType("moeda");
}
// The invariant form is tried first, so a text that both parsers accept takes its invariant
// meaning. Swapping the two would change the amount read from such a text.
Currency ValueCodec<Currency>::fromText(const QString &text)
{
    if (const auto c = Currency::fromInvariantText(text.trimmed()))
        return *c;
    if (const auto c = Currency::fromBrText(text.trimmed()))
        return *c;
    wrongType("moeda");
}

// ---- QDate: full-date text
QCborValue ValueCodec<QDate>::toCbor(const QDate &v)
{
    // An invalid date stands for "no date" and travels as null, which fromCbor turns back into an
    // invalid QDate.
    if (!v.isValid())
        return QCborValue(QCborValue::Null);
    return QCborValue(QCborTag(1004), v.toString(Qt::ISODate));
}
QDate ValueCodec<QDate>::fromCbor(const QCborValue &v)
{
    if (v.isNull())
        return {};
    if (!v.isTag() || v.tag() != QCborTag(1004) || !v.taggedValue().isString())
        wrongType("data");
    const QDate d = QDate::fromString(v.taggedValue().toString(), Qt::ISODate);
    // The right tag and a text do not yet make a date: 30 February passes the check above and is
    // caught here.
    if (!d.isValid())
        wrongType("data");
    return d;
}
// JSON carries the BrFormat text, not the ISO text of the CBOR form; fromText reads both.
nlohmann::ordered_json ValueCodec<QDate>::toJson(const QDate &v)
{
    if (!v.isValid())
        return nullptr;
    return utf8(BrFormat::date(v));
}
QDate ValueCodec<QDate>::fromJson(const nlohmann::ordered_json &v)
{
    if (v.is_null())
        return {};
    return fromText(jsonText(v, "data"));
}
// The BrFormat form goes first and ISO is the fallback, so the error comes only after both have
// failed.
QDate ValueCodec<QDate>::fromText(const QString &text)
{
    if (const auto d = BrFormat::parseDate(text.trimmed()))
        return *d;
    const QDate iso = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (!iso.isValid())
        wrongType("data");
    return iso;
}

// ---- QDateTime: date-time text, wall-clock time as both ends keep it
QCborValue ValueCodec<QDateTime>::toCbor(const QDateTime &v)
{
    if (!v.isValid())
        return QCborValue(QCborValue::Null);
    return QCborValue(QCborKnownTags::DateTimeString, QCborValue(v.toString(NaiveDateTimeFormat)));
}
QDateTime ValueCodec<QDateTime>::fromCbor(const QCborValue &v)
{
    if (v.isNull())
        return {};
    QString text;
    // Qt turns tagged date-time text that it can parse into its own date-time type. The branch
    // after this one handles text that stayed a plain tagged value.
    if (v.isDateTime())
        return v.toDateTime();
    if (v.isTag() && v.taggedValue().isString())
        text = v.taggedValue().toString();
    // A value of any other kind has left text unset, so the parse fails and it ends in the same
    // error as malformed text.
    const QDateTime dt = QDateTime::fromString(text, NaiveDateTimeFormat);
    if (!dt.isValid())
        wrongType("data e hora");
    return dt;
}
nlohmann::ordered_json ValueCodec<QDateTime>::toJson(const QDateTime &v)
{
    if (!v.isValid())
        return nullptr;
    return utf8(BrFormat::dateTime(v));
}
QDateTime ValueCodec<QDateTime>::fromJson(const nlohmann::ordered_json &v)
{
    if (v.is_null())
        return {};
    return fromText(jsonText(v, "data e hora"));
}
QDateTime ValueCodec<QDateTime>::fromText(const QString &text)
{
    if (const auto dt = BrFormat::parseDateTime(text.trimmed()))
        return *dt;
    // Qt::ISODate also takes a trailing Z or offset, and the result then carries that time
    // specification instead of local time.
    const QDateTime iso = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!iso.isValid())
        wrongType("data e hora");
    return iso;
}

// ---- QByteArray: bytes on the wire, Base64 over REST
QCborValue ValueCodec<QByteArray>::toCbor(const QByteArray &v) { return QCborValue(v); }
QByteArray ValueCodec<QByteArray>::fromCbor(const QCborValue &v)
{
    if (!v.isByteArray())
        wrongType("bytes");
    return v.toByteArray();
}
nlohmann::ordered_json ValueCodec<QByteArray>::toJson(const QByteArray &v) { return v.toBase64().toStdString(); }
QByteArray ValueCodec<QByteArray>::fromJson(const nlohmann::ordered_json &v) { return fromText(jsonText(v, "bytes")); }
// Decoding stops at the first illegal character instead of skipping it, so damaged input throws
// rather than yielding other bytes. toLatin1 replaces characters outside Latin-1 with a question
// mark, which is not in the Base64 alphabet and so is refused too.
QByteArray ValueCodec<QByteArray>::fromText(const QString &text)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        wrongType("bytes em Base64");
    return *decoded;
}

// ---- DataPacket
QCborValue ValueCodec<DataPacket>::toCbor(const DataPacket &v) { return v.toCbor(); }
DataPacket ValueCodec<DataPacket>::fromCbor(const QCborValue &v) { return DataPacket::fromCbor(v); }
nlohmann::ordered_json ValueCodec<DataPacket>::toJson(const DataPacket &v) { return v.toJson(); }
DataPacket ValueCodec<DataPacket>::fromJson(const nlohmann::ordered_json &v) { return DataPacket::fromJson(v); }
DataPacket ValueCodec<DataPacket>::fromText(const QString &text)
{
    return DataPacket::fromJson(ValueCodec<JsonValue>::fromText(text));
}

// ---- JSON value
QCborValue ValueCodec<JsonValue>::toCbor(const JsonValue &v) { return QCborValue(Json::dump(v)); }
// Only the CBOR kind is checked here; whether the text is well-formed JSON is left to Json::parse.
JsonValue ValueCodec<JsonValue>::fromCbor(const QCborValue &v)
{
    if (!v.isString())
        wrongType("JSON");
    return fromText(v.toString());
}
nlohmann::ordered_json ValueCodec<JsonValue>::toJson(const JsonValue &v) { return v; }
JsonValue ValueCodec<JsonValue>::fromJson(const nlohmann::ordered_json &v) { return v; }
JsonValue ValueCodec<JsonValue>::fromText(const QString &text)
{
    return Json::parse(text);
}
