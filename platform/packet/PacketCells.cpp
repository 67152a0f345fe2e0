/*
 * Writes and reads single packet cells, with the field type deciding the form. Amounts, dates,
 * times and date-times travel as plain integers: raw currency units, days from 1970-01-01,
 * milliseconds of the day and wall-clock milliseconds. Reading has two steps: readCell takes the
 * value off the stream into a PacketCell, and toVariant turns that into the field's QVariant and
 * checks its range. Text and bytes in a PacketCell are a view of the caller's scratch buffer, so
 * they must be used before that buffer is filled again. Bad input ends in an AppError.
 */
#include "platform/packet/PacketCells.h"

#include "platform/core/Currency.h"
#include "platform/core/Errors.h"

#include <limits>

namespace {

constexpr qint64 MsPerDay = 86400000;
constexpr qint64 UnixEpochJulianDay = 2440588; // 1970-01-01

[[noreturn]] void cellMismatch(const FieldDef &field)
{
    throw AppError(QStringLiteral("Valor inválido para o campo %1 (%2) no pacote de dados.")
                       .arg(field.name, fieldTypeName(field.type)));
}

// The integer the reader stands on, when it is one that fits 64 bits; moves past it.
bool readInteger(QCborStreamReader &reader, qint64 &value)
{
    if (reader.isUnsignedInteger()) {
        const quint64 v = quint64(reader.toUnsignedInteger());
        // CBOR's unsigned integers reach 2^64 - 1, twice as far as qint64, so the upper half is
        // refused before the cast.
        if (v > quint64(std::numeric_limits<qint64>::max()))
            return false;
        value = qint64(v);
    } else if (reader.isNegativeInteger()) {
        const quint64 n = quint64(reader.toNegativeInteger()); // the value is -n; 0 stands for -2^64
        if (n == 0 || n > quint64(std::numeric_limits<qint64>::max()) + 1)
            return false;
        // Unsigned subtraction avoids negating a number that has no positive qint64. For -5, n is
        // 5 and 0 - n wraps to 2^64 - 5, which casts to -5; n = 2^63 gives the smallest qint64.
        value = qint64(0 - n);
    } else {
        return false;
    }
    // The value itself was good, so a failure to advance is reported as a broken packet and not as
    // a cell mismatch.
    if (!reader.next())
        PacketCells::invalidPacket();
    return true;
}

// A whole text or byte string into `out` (replacing what it held).
bool readString(QCborStreamReader &reader, QByteArray &out)
{
    // Emptied rather than replaced, so the buffer can be used again from cell to cell.
    out.resize(0);
    for (;;) {
        const qsizetype size = reader.currentStringChunkSize();
        if (size < 0)
            return false;
        const qsizetype at = out.size();
        out.resize(at + size);
        const auto chunk = reader.readStringChunk(out.data() + at, size);
        if (chunk.status == QCborStreamReader::Error)
            return false;
        // The end is reported by a read of its own after the last chunk, which also moves the
        // reader past the string. That is why callers do not call next() after readString. The
        // resize takes back room added for this last read.
        if (chunk.status == QCborStreamReader::EndOfString) {
            out.resize(at);
            return true;
        }
        // Trims to the number of bytes really copied before the next chunk is appended.
        out.resize(at + chunk.data);
    }
}

// The types whose cells travel as CBOR integers. write and toVariant have to agree with this list,
// since readCell uses it to choose how to read.
bool isWholeType(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::LargeInt:
    case FieldType::Currency:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return true;
    default:
        return false;
    }
}

bool isTextType(FieldType type)
{
    return type == FieldType::String || type == FieldType::FixedString || type == FieldType::Memo
           || type == FieldType::Bcd;
}

} // namespace

namespace PacketCells {

void invalidPacket()
{
    throw AppError(QStringLiteral("Pacote de dados inválido."));
}

// Days relative to 1970-01-01: 1970-01-02 is 1 and 1969-12-31 is -1.
qint64 dayNumber(const QDate &date)
{
    return date.toJulianDay() - UnixEpochJulianDay;
}

QDate dateOfDayNumber(qint64 days)
{
    constexpr qint64 farBeyondAnyDate = qint64(1) << 60;
    // Checked before the epoch is added, because a day count near the limit of qint64 would
    // overflow in the sum.
    if (days < -farBeyondAnyDate || days > farBeyondAnyDate)
        return {};
    return QDate::fromJulianDay(days + UnixEpochJulianDay); // invalid outside QDate's range
}

// Built from the displayed date and time alone, so no zone or offset goes into the number:
// 1970-01-02 00:00:01 gives 86401000 in whatever zone. A date too far out for 64-bit milliseconds
// throws instead of wrapping.
qint64 wallClockMs(const QDateTime &moment)
{
    qint64 ms = 0;
    if (qMulOverflow(dayNumber(moment.date()), MsPerDay, &ms)
        || qAddOverflow(ms, qint64(moment.time().msecsSinceStartOfDay()), &ms))
        throw AppError(QStringLiteral("Data e hora fora do intervalo: %1.").arg(moment.toString(Qt::ISODate)));
    return ms;
}

QDateTime dateTimeOfWallClockMs(qint64 ms)
{
    qint64 days = ms / MsPerDay;
    qint64 rest = ms % MsPerDay;
    // C++ division rounds toward zero, but a time of day cannot be negative. For -1 the division
    // gives day 0 and rest -1, corrected to day -1 and rest 86399999, which is 1969-12-31
    // 23:59:59.999.
    if (rest < 0) {
        rest += MsPerDay;
        --days;
    }
    const QDate date = dateOfDayNumber(days);
    if (!date.isValid())
        return {};
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(rest)));
}

// Appends exactly one CBOR item or throws, so a row keeps one item per field. Null is written for
// an empty cell whatever the field type, and field.required is not consulted.
void write(QCborStreamWriter &writer, const FieldDef &field, const QVariant &cell)
{
    if (!cell.isValid() || cell.isNull()) {
        writer.append(nullptr);
        return;
    }
    bool ok = true;
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::LargeInt: {
        const qlonglong v = cell.toLongLong(&ok);
        if (!ok)
            cellMismatch(field);
        writer.append(qint64(v));
        return;
    }
    case FieldType::String:
    case FieldType::FixedString:
    case FieldType::Memo:
    case FieldType::Bcd:
        writer.append(cell.toString());
        return;
    case FieldType::Currency:
        // The stored type must be Currency itself; a number or text is refused rather than
        // converted to an amount.
        if (cell.metaType() != QMetaType::fromType<Currency>())
            cellMismatch(field);
        writer.append(cell.value<Currency>().raw());
        return;
    case FieldType::Float: {
        const double v = cell.toDouble(&ok);
        if (!ok)
            cellMismatch(field);
        writer.append(v);
        return;
    }
    case FieldType::Date: {
        const QDate d = cell.toDate();
        // A cell that yields no valid date goes out as null, and the same holds for times and
        // date-times below; the numeric types throw instead.
        if (d.isValid())
            writer.append(dayNumber(d));
        else
            writer.append(nullptr);
        return;
    }
    case FieldType::Time: {
        const QTime t = cell.toTime();
        if (t.isValid())
            writer.append(qint64(t.msecsSinceStartOfDay()));
        else
            writer.append(nullptr);
        return;
    }
    case FieldType::DateTime: {
        const QDateTime dt = cell.toDateTime();
        if (dt.isValid())
            writer.append(wallClockMs(dt));
        else
            writer.append(nullptr);
        return;
    }
    case FieldType::Blob:
        writer.append(cell.toByteArray());
        return;
    case FieldType::Boolean:
        writer.append(cell.toBool());
        return;
    }
    // Each FieldType has a case that returns, so this is reached just for a value outside the
    // enumeration.
    cellMismatch(field);
}

// Reads one cell and leaves the reader on the next item. A value of the wrong CBOR type throws a
// mismatch naming the field, while bytes that break off throw invalidPacket. Ranges are not
// checked here beyond 64 bits; toVariant does that.
void readCell(QCborStreamReader &reader, const FieldDef &field, PacketCell &cell, QByteArray &scratch)
{
    if (reader.lastError() != QCborError::NoError || reader.isInvalid())
        invalidPacket(); // the bytes end or break off here
    // Only the kind is reset. The value members may still hold an earlier cell's data when the
    // PacketCell is reused, so read just the member that kind names.
    cell.kind = PacketCell::Kind::Null;
    if (reader.isNull() || reader.isUndefined()) {
        if (!reader.next())
            invalidPacket();
        return;
    }
    if (isWholeType(field.type)) {
        if (!readInteger(reader, cell.integer))
            cellMismatch(field);
        cell.kind = PacketCell::Kind::Integer;
        return;
    }
    if (isTextType(field.type) || field.type == FieldType::Blob) {
        const bool text = field.type != FieldType::Blob;
        if (text ? !reader.isString() : !reader.isByteArray())
            cellMismatch(field);
        if (!readString(reader, scratch))
            invalidPacket();
        cell.kind = text ? PacketCell::Kind::Text : PacketCell::Kind::Bytes;
        // A view, not a copy: the next text or blob read into the same scratch overwrites what it
        // shows.
        cell.bytes = scratch;
        return;
    }
    if (field.type == FieldType::Float) {
        if (reader.isDouble())
            cell.real = reader.toDouble();
        else if (reader.isFloat())
            cell.real = double(reader.toFloat());
        else if (reader.isFloat16())
            cell.real = double(reader.toFloat16());
        else if (qint64 whole = 0; readInteger(reader, whole)) {
            // readInteger has already moved the reader on, so this branch returns by itself;
            // falling through to next() below would skip the following cell. A whole number 3 is
            // thus accepted as 3.0.
            cell.real = double(whole);
            cell.kind = PacketCell::Kind::Real;
            return;
        } else
            cellMismatch(field);
        if (!reader.next())
            invalidPacket();
        cell.kind = PacketCell::Kind::Real;
        return;
    }
    // Boolean is the one type left after the branches above.
    if (!reader.isBool())
        cellMismatch(field);
    cell.boolean = reader.toBool();
    if (!reader.next())
        invalidPacket();
    cell.kind = PacketCell::Kind::Boolean;
}

QVariant read(QCborStreamReader &reader, const FieldDef &field)
{
    PacketCell cell;
    QByteArray scratch;
    readCell(reader, field, cell, scratch);
    // Converted while scratch is still alive, since the cell may point into it.
    return cell.toVariant(field);
}

} // namespace PacketCells

QVariant PacketCell::toVariant(const FieldDef &field) const
{
    switch (kind) {
    case Kind::Null:
        return {};
    case Kind::Real:
        return real;
    case Kind::Boolean:
        return boolean;
    // This branch and the next build a string or array of their own, so the QVariant outlives the
    // scratch buffer.
    case Kind::Text:
        return bytes.isEmpty() ? QString(QLatin1String("")) : QString::fromUtf8(bytes);
    case Kind::Bytes:
        return bytes.isEmpty() ? QByteArray("") : bytes.toByteArray();
    case Kind::Integer:
        break;
    }
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
        // Both types are held as int, so both are checked against 32 bits: 3000000000 throws here
        // but is fine in a LargeInt field.
        if (integer < std::numeric_limits<qint32>::min() || integer > std::numeric_limits<qint32>::max())
            cellMismatch(field);
        return int(integer);
    case FieldType::LargeInt:
        return qlonglong(integer);
    case FieldType::Currency:
        return QVariant::fromValue(Currency::fromRaw(integer));
    case FieldType::Date: {
        const QDate d = PacketCells::dateOfDayNumber(integer);
        if (!d.isValid())
            cellMismatch(field);
        return d;
    }
    case FieldType::Time:
        // The valid range is 0 to 86399999; the check also makes the cast to int lossless.
        if (integer < 0 || integer >= MsPerDay)
            cellMismatch(field);
        return QTime::fromMSecsSinceStartOfDay(int(integer));
    case FieldType::DateTime: {
        const QDateTime dt = PacketCells::dateTimeOfWallClockMs(integer);
        if (!dt.isValid())
            cellMismatch(field);
        return dt;
    }
    default:
        // An integer cell paired with a field type that does not travel as an integer, for
        // instance when the cell was read with a different field definition.
        cellMismatch(field);
    }
}
