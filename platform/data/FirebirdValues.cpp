#include "platform/data/FirebirdValues.h"

#include "platform/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QStringEncoder>
#include <QTime>
#include <cstring>
#include <iterator>
#include <optional>

namespace {

// The engine counts days from 17 November 1858 and time in ten-thousandths of a second.
const QDate DayZero(1858, 11, 17);
constexpr int TicksPerMillisecond = 10;

QDate dateOf(ISC_DATE days)
{
    return DayZero.addDays(days);
}

QTime timeOf(ISC_TIME ticks)
{
    return QTime::fromMSecsSinceStartOfDay(int(ticks / TicksPerMillisecond));
}

ISC_DATE daysOf(const QDate &date)
{
    return ISC_DATE(DayZero.daysTo(date));
}

ISC_TIME ticksOf(const QTime &time)
{
    return ISC_TIME(time.msecsSinceStartOfDay()) * TicksPerMillisecond;
}

template <class T>
T unaligned(const char *data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// The value's bytes in `storage`, the slot's length set to their size.
template <class T>
char *place(XSQLVAR &slot, QByteArray &storage, const T &value)
{
    slot.sqllen = short(sizeof value);
    storage.resize(sizeof value);
    std::memcpy(storage.data(), &value, sizeof value);
    return storage.data();
}

bool isText(short type)
{
    return type == SQL_TEXT || type == SQL_VARYING;
}

bool isInteger(short type)
{
    return type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64;
}

// "-12.345" -> -12345 at scale -3; nothing for what is not a plain decimal that fits 18 digits.
std::optional<std::pair<qint64, short>> exactDecimal(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    qint64 units = 0;
    int digits = 0;
    short scale = 0;
    bool point = false;
    for (const QChar c : text) {
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (!c.isDigit() || ++digits > 18)
            return std::nullopt;
        units = units * 10 + c.digitValue();
        if (point)
            --scale;
    }
    if (digits == 0)
        return std::nullopt;
    return std::pair{negative ? -units : units, scale};
}

// The engine takes at most 32 767 bytes of text in one parameter (longer text goes in blobs).
constexpr int MaxTextBytes = 32767;

char *text(XSQLVAR &slot, const QByteArray &bytes, QByteArray &storage)
{
    storage = bytes.left(MaxTextBytes);
    slot.sqltype = SQL_TEXT | 1;
    slot.sqllen = short(bytes.size());
    return storage.data();
}

bool isMoney(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Currency>();
}

QByteArray textBytes(const QVariant &value)
{
    if (isMoney(value))
        return value.value<Currency>().toInvariantText(4).toUtf8();
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
}

// Text that fits a VARCHAR parameter, as VARCHAR of the parameter's whole length (the slot's): the
// engine takes a value of its parameter's own type and length as it is, where text of any other
// length (its own, or a VARCHAR of another) it converts, counting the characters and clearing the
// rest, for every value of every row (measured: a tenth of the instructions of writing a slip row).
// A string's UTF-8 is written straight into the buffer, which keeps its size from one execution to
// the next. Null (nothing bound) for text that does not fit.
char *varying(XSQLVAR &slot, const QVariant &value, QByteArray &storage)
{
    short length = 0;
    storage.resize(qsizetype(sizeof length) + slot.sqllen, '\0');
    char *const start = storage.data() + sizeof length;
    const auto *string = value.typeId() == QMetaType::QString ? static_cast<const QString *>(value.constData()) : nullptr;
    // At most three bytes per UTF-16 unit; an unpaired surrogate goes as toUtf8 writes it ('?').
    if (string && string->size() <= slot.sqllen / 3 && QStringView(*string).isValidUtf16()) {
        QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
        length = short(utf8.appendToBuffer(start, *string) - start);
    } else {
        const QByteArray bytes = textBytes(value);
        if (bytes.size() > slot.sqllen)
            return nullptr;
        length = short(bytes.size());
        std::memcpy(start, bytes.constData(), std::size_t(bytes.size()));
    }
    std::memcpy(storage.data(), &length, sizeof length);
    slot.sqltype = SQL_VARYING | 1;
    return storage.data();
}

} // namespace

namespace FirebirdValues {

QString scaledText(qint64 value, int scale)
{
    if (scale >= 0)
        return QString::number(value);
    // Written digit by digit from the last, into one buffer: this runs for every decimal of every row
    // read, and making the text in steps cost several strings each time.
    const bool negative = value < 0;
    quint64 magnitude = negative ? 0 - quint64(value) : quint64(value);
    char16_t buffer[48]; // 20 digits, at most 18 places with the zero before them, the point and the sign
    char16_t *const end = buffer + std::size(buffer);
    char16_t *first = end;
    for (int place = 0; place < -scale; ++place) {
        const auto digit = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
        if (first != end || digit != u'0') // trailing fraction zeros are left out
            *--first = digit;
    }
    if (first != end)
        *--first = u'.';
    do {
        *--first = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        *--first = u'-';
    return QString(reinterpret_cast<const QChar *>(first), end - first);
}

QMetaType metaTypeOf(const XSQLVAR &column)
{
    const bool scaled = column.sqlscale < 0;
    switch (column.sqltype & ~1) {
    case SQL_VARYING:
    case SQL_TEXT:
        return QMetaType::fromType<QString>();
    case SQL_SHORT:
    case SQL_LONG:
        return scaled ? QMetaType::fromType<double>() : QMetaType::fromType<int>();
    case SQL_INT64:
        return scaled ? QMetaType::fromType<double>() : QMetaType::fromType<qlonglong>();
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QMetaType::fromType<double>();
    case SQL_TIMESTAMP:
        return QMetaType::fromType<QDateTime>();
    case SQL_TYPE_TIME:
        return QMetaType::fromType<QTime>();
    case SQL_TYPE_DATE:
        return QMetaType::fromType<QDate>();
    case SQL_BLOB:
        return QMetaType::fromType<QByteArray>();
    case SQL_BOOLEAN:
        return QMetaType::fromType<bool>();
    default:
        return QMetaType();
    }
}

QVariant read(const XSQLVAR &column, const std::function<QByteArray(const ISC_QUAD &)> &readBlob)
{
    if ((column.sqltype & 1) && *column.sqlind == -1) {
        // Scaled numbers come as text, so their nulls are null texts; Qt's driver gives the nulls of
        // floating columns as null texts too.
        const short type = short(column.sqltype & ~1);
        if ((column.sqlscale < 0 && isInteger(type)) || type == SQL_FLOAT || type == SQL_DOUBLE)
            return QVariant(QMetaType::fromType<QString>());
        return QVariant(metaTypeOf(column));
    }
    const char *data = column.sqldata;
    switch (column.sqltype & ~1) {
    case SQL_VARYING:
        return QString::fromUtf8(data + sizeof(short), unaligned<short>(data));
    case SQL_TEXT:
        return QString::fromUtf8(data, column.sqllen);
    case SQL_SHORT:
        if (column.sqlscale < 0)
            return scaledText(unaligned<short>(data), column.sqlscale);
        return int(unaligned<short>(data));
    case SQL_LONG:
        if (column.sqlscale < 0)
            return scaledText(unaligned<ISC_LONG>(data), column.sqlscale);
        return int(unaligned<ISC_LONG>(data));
    case SQL_INT64:
        if (column.sqlscale < 0)
            return scaledText(unaligned<ISC_INT64>(data), column.sqlscale);
        return qlonglong(unaligned<ISC_INT64>(data));
    case SQL_FLOAT:
        return double(unaligned<float>(data));
    case SQL_DOUBLE:
        return unaligned<double>(data);
    case SQL_TIMESTAMP: {
        const auto stamp = unaligned<ISC_TIMESTAMP>(data);
        return QDateTime(dateOf(stamp.timestamp_date), timeOf(stamp.timestamp_time));
    }
    case SQL_TYPE_DATE:
        return dateOf(unaligned<ISC_DATE>(data));
    case SQL_TYPE_TIME:
        return timeOf(unaligned<ISC_TIME>(data));
    case SQL_BLOB:
        return readBlob(unaligned<ISC_QUAD>(data));
    case SQL_BOOLEAN:
        return unaligned<FB_BOOLEAN>(data) != FB_FALSE;
    default:
        return {};
    }
}

QString bind(XSQLVAR &slot, const Parameter &parameter, const QVariant &value, QByteArray &storage,
             const std::function<ISC_QUAD(const QByteArray &)> &writeBlob)
{
    static short nullIndicator = -1;
    static short presentIndicator = 0;
    slot.sqltype = short(parameter.type | 1);
    slot.sqlscale = parameter.scale;
    slot.sqlsubtype = parameter.subtype;
    slot.sqllen = parameter.length;
    if (!value.isValid() || value.isNull()) {
        storage.fill('\0', qMax<int>(parameter.length, 8));
        slot.sqldata = storage.data();
        slot.sqlind = &nullIndicator;
        return {};
    }
    slot.sqlind = &presentIndicator;
    const int given = value.typeId();
    if (parameter.type != SQL_BLOB && given == QMetaType::QString && value.toString().size() > MaxTextBytes / 4
        && textBytes(value).size() > MaxTextBytes)
        return QStringLiteral("Texto longo demais para um parâmetro: %1 bytes.").arg(textBytes(value).size());
    const short type = parameter.type;

    if (type == SQL_NULL) { // "? IS NULL": only the indicator counts
        storage.fill('\0', 8);
        slot.sqldata = storage.data();
        return {};
    }
    if (type == SQL_BLOB) {
        const QByteArray bytes = textBytes(value);
        if (bytes.size() > MaxTextBytes) {
            slot.sqldata = place(slot, storage, writeBlob(bytes));
            return {};
        }
        // Contents a parameter takes as text go as text in the blob's character set: the engine makes
        // the blob (and checks the text) as for a literal, sparing three calls that create, write and
        // close it from here.
        slot.sqlsubtype = parameter.scale;
        slot.sqlscale = 0;
        slot.sqldata = text(slot, bytes, storage);
        return {};
    }
    if (isText(type) || (type == SQL_BOOLEAN && given != QMetaType::Bool)) {
        slot.sqlsubtype = isText(type) ? parameter.subtype : 0;
        char *const fitting = type == SQL_VARYING ? varying(slot, value, storage) : nullptr;
        slot.sqldata = fitting ? fitting : text(slot, textBytes(value), storage);
        return {};
    }
    if (type == SQL_BOOLEAN) {
        slot.sqldata = place(slot, storage, FB_BOOLEAN(value.toBool() ? FB_TRUE : FB_FALSE));
        return {};
    }
    if (type == SQL_TIMESTAMP || type == SQL_TYPE_DATE || type == SQL_TYPE_TIME) {
        if (given == QMetaType::QDateTime || (type == SQL_TIMESTAMP && value.toDateTime().isValid())) {
            const QDateTime moment = value.toDateTime();
            slot.sqltype = SQL_TIMESTAMP | 1;
            slot.sqldata = place(slot, storage, ISC_TIMESTAMP{daysOf(moment.date()), ticksOf(moment.time())});
        } else if (given == QMetaType::QDate || (type == SQL_TYPE_DATE && value.toDate().isValid())) {
            slot.sqltype = SQL_TYPE_DATE | 1;
            slot.sqldata = place(slot, storage, daysOf(value.toDate()));
        } else if (given == QMetaType::QTime || (type == SQL_TYPE_TIME && value.toTime().isValid())) {
            slot.sqltype = SQL_TYPE_TIME | 1;
            slot.sqldata = place(slot, storage, ticksOf(value.toTime()));
        } else {
            slot.sqldata = text(slot, textBytes(value), storage); // the engine reads or refuses it
        }
        slot.sqlscale = 0;
        return {};
    }
    // Numbers: integers, money and decimal text exactly, doubles as doubles; the engine scales
    // (rounding as it does a literal) and checks.
    if (isMoney(value)) {
        slot.sqltype = SQL_INT64 | 1;
        slot.sqlscale = -4; // ten-thousandths, what the amount holds
        slot.sqldata = place(slot, storage, ISC_INT64(value.value<Currency>().raw()));
        return {};
    }
    slot.sqlscale = 0;
    switch (given) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Bool:
        slot.sqltype = SQL_INT64 | 1;
        slot.sqldata = place(slot, storage, ISC_INT64(value.toLongLong()));
        return {};
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return QStringLiteral("Número fora da faixa do banco de dados: %1.").arg(value.toString());
        slot.sqltype = SQL_INT64 | 1;
        slot.sqldata = place(slot, storage, ISC_INT64(value.toLongLong()));
        return {};
    case QMetaType::Double:
    case QMetaType::Float:
        slot.sqltype = SQL_DOUBLE | 1;
        slot.sqldata = place(slot, storage, value.toDouble());
        return {};
    default:
        break;
    }
    if (const auto exact = exactDecimal(value.toString())) {
        slot.sqltype = SQL_INT64 | 1;
        slot.sqlscale = exact->second;
        slot.sqldata = place(slot, storage, ISC_INT64(exact->first));
        return {};
    }
    slot.sqldata = text(slot, textBytes(value), storage);
    return {};
}

} // namespace FirebirdValues
