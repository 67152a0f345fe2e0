/*
 * Packs a record's cells into one block of memory and reads them back. The block holds, in this
 * order, the null mask, the fixed-size cells, the table of end offsets and the variable bytes.
 * RowLayout works out the offsets once, the builder gathers each part in its own buffer until
 * finish() joins them, and value() finds a cell by the same arithmetic. A row does not remember
 * its layout, so it must be read with one made from the same field types in the same order.
 */
#include "platform/dataset/PackedRow.h"

#include "platform/core/Currency.h"
#include "platform/packet/PacketCells.h"

#include <QDateTime>
#include <cstring>

namespace {

// Zero tells RowLayout that the cell is variable. The other sizes must match what the builder
// stores and what value() loads for the type, or neighbouring cells would overlap.
quint32 fixedSize(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::Time:
        return 4;
    case FieldType::Boolean:
        return 1;
    case FieldType::LargeInt:
    case FieldType::Currency:
    case FieldType::Float:
    case FieldType::Date:
    case FieldType::DateTime:
        return 8;
    default:
        return 0; // texts and bytes
    }
}

// Copied with memcpy because cells are not aligned: a LargeInt right after a Boolean may start at
// offset 1.
template <class T>
T load(const char *at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <class T>
void store(char *at, T value)
{
    std::memcpy(at, &value, sizeof value);
}

QDateTime localWallClock(const QDateTime &moment)
{
    return moment.timeSpec() == Qt::LocalTime ? moment : moment.toLocalTime();
}

} // namespace

// For Integer, String, Boolean, Blob the offsets are 0, 0, 4, 1: bytes for the fixed cells, table
// indexes for the variable ones. That makes 5 fixed bytes, 2 variable cells and 1 mask byte; a
// ninth field would need a second mask byte.
RowLayout::RowLayout(const QList<FieldType> &types)
{
    m_fields.reserve(size_t(types.size()));
    for (const FieldType type : types) {
        const quint32 size = fixedSize(type);
        if (size > 0) {
            m_fields.push_back({type, m_fixedBytes, false});
            m_fixedBytes += size;
        } else {
            m_fields.push_back({type, m_variableCount++, true});
        }
    }
    m_nullBytes = quint32((types.size() + 7) / 8);
}

bool PackedRow::isNull(const RowLayout &layout, int field) const
{
    Q_UNUSED(layout);
    // A set bit means null; field 10 is bit 2 of byte 1. A row without data reads as null in every
    // field.
    return !m_data || (quint8(m_data.get()[field / 8]) >> (field % 8)) & 1;
}

QVariant PackedRow::value(const RowLayout &layout, int field) const
{
    if (isNull(layout, field))
        return {};
    const RowLayout::Slot &slot = layout.m_fields[size_t(field)];
    const char *fixed = m_data.get() + layout.m_nullBytes;
    if (slot.variable) {
        const char *ends = fixed + layout.m_fixedBytes;
        const char *bytes = ends + 4 * layout.m_variableCount;
        // A cell begins where the previous one ends, the first at 0.
        const quint32 begin = slot.offset == 0 ? 0 : load<quint32>(ends + 4 * (slot.offset - 1));
        const quint32 end = load<quint32>(ends + 4 * slot.offset);
        const QByteArrayView cell(bytes + begin, qsizetype(end - begin));
        // An empty cell comes back as an empty but non-null value, to keep it apart from a null
        // cell, which is an invalid QVariant.
        if (slot.type == FieldType::Blob)
            return cell.isEmpty() ? QByteArray("") : cell.toByteArray();
        return cell.isEmpty() ? QString(QLatin1String("")) : QString::fromUtf8(cell);
    }
    const char *at = fixed + slot.offset;
    switch (slot.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
        return load<qint32>(at);
    case FieldType::LargeInt:
        return qlonglong(load<qint64>(at));
    case FieldType::Currency:
        return QVariant::fromValue(Currency::fromRaw(load<qint64>(at)));
    case FieldType::Float:
        return load<double>(at);
    case FieldType::Date:
        return PacketCells::dateOfDayNumber(load<qint64>(at));
    case FieldType::Time:
        return QTime::fromMSecsSinceStartOfDay(load<qint32>(at));
    case FieldType::DateTime:
        return PacketCells::dateTimeOfWallClockMs(load<qint64>(at));
    case FieldType::Boolean:
        return *at != 0;
    default:
        return {};
    }
}

QVariantList PackedRow::values(const RowLayout &layout) const
{
    QVariantList cells;
    cells.reserve(layout.fieldCount());
    for (int i = 0; i < layout.fieldCount(); ++i)
        cells.append(value(layout, i));
    return cells;
}

PackedRow PackedRow::pack(const RowLayout &layout, const QVariantList &cells)
{
    PackedRowBuilder builder(layout);
    // QList::value() gives an invalid QVariant past the end, so a list that is too short packs its
    // missing cells as null.
    for (int i = 0; i < layout.fieldCount(); ++i)
        builder.setValue(i, cells.value(i));
    return builder.finish();
}

// Every mask bit starts set, so a field is null until a setter clears its bit. The layout is held
// by reference and must outlive the builder.
PackedRowBuilder::PackedRowBuilder(const RowLayout &layout)
    : m_layout(layout),
      m_fixed(layout.m_fixedBytes),
      m_nulls(layout.m_nullBytes, 0xff),
      m_variable(layout.m_variableCount)
{
}

void PackedRowBuilder::setNull(int field)
{
    m_nulls[size_t(field / 8)] |= quint8(1u << (field % 8));
    const RowLayout::Slot &slot = m_layout.m_fields[size_t(field)];
    // Emptied so that the cell adds no bytes to the row. A fixed cell keeps its old bytes, hidden
    // by the mask.
    if (slot.variable)
        m_variable[slot.offset].resize(0);
}

void PackedRowBuilder::setInteger(int field, qint64 value)
{
    const RowLayout::Slot &slot = m_layout.m_fields[size_t(field)];
    char *at = m_fixed.data() + slot.offset;
    // The stored width and form follow the field's type, not the argument: a Float field needs a
    // real double here, because value() loads its eight bytes as one.
    if (fixedSize(slot.type) == 4)
        store(at, qint32(value));
    else if (slot.type == FieldType::Float)
        store(at, double(value));
    else if (slot.type == FieldType::Boolean)
        *at = value != 0;
    else
        store(at, value);
    m_nulls[size_t(field / 8)] &= quint8(~(1u << (field % 8)));
}

void PackedRowBuilder::setReal(int field, double value)
{
    // Writes eight bytes without looking at the type, so the field must be a Float one.
    store(m_fixed.data() + m_layout.m_fields[size_t(field)].offset, value);
    m_nulls[size_t(field / 8)] &= quint8(~(1u << (field % 8)));
}

void PackedRowBuilder::setBoolean(int field, bool value)
{
    m_fixed[m_layout.m_fields[size_t(field)].offset] = value;
    m_nulls[size_t(field / 8)] &= quint8(~(1u << (field % 8)));
}

void PackedRowBuilder::setBytes(int field, QByteArrayView bytes)
{
    QByteArray &cell = m_variable[m_layout.m_fields[size_t(field)].offset];
    // resize(0) keeps the allocated buffer for the next row, where clear() would release it.
    cell.resize(0);
    cell.append(bytes.data(), bytes.size());
    m_nulls[size_t(field / 8)] &= quint8(~(1u << (field % 8)));
}

void PackedRowBuilder::setValue(int field, const QVariant &cell)
{
    if (!cell.isValid() || cell.isNull()) {
        setNull(field);
        return;
    }
    switch (m_layout.type(field)) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::LargeInt:
        setInteger(field, cell.toLongLong());
        return;
    case FieldType::Currency:
        setInteger(field, cell.value<Currency>().raw());
        return;
    case FieldType::Float:
        setReal(field, cell.toDouble());
        return;
    case FieldType::Date:
        setInteger(field, PacketCells::dayNumber(cell.toDate()));
        return;
    case FieldType::Time:
        setInteger(field, cell.toTime().msecsSinceStartOfDay());
        return;
    case FieldType::DateTime:
        // Moments in UTC or another zone are turned into local time first, so the reading stored
        // is the local one.
        setInteger(field, PacketCells::wallClockMs(localWallClock(cell.toDateTime())));
        return;
    case FieldType::Boolean:
        setBoolean(field, cell.toBool());
        return;
    case FieldType::Blob:
        setBytes(field, cell.toByteArray());
        return;
    default:
        setBytes(field, cell.toString().toUtf8());
        return;
    }
}

PackedRow PackedRowBuilder::finish()
{
    const quint32 nulls = m_layout.m_nullBytes;
    const quint32 fixed = m_layout.m_fixedBytes;
    const quint32 ends = 4 * m_layout.m_variableCount;
    size_t variable = 0;
    for (const QByteArray &cell : m_variable)
        variable += size_t(cell.size());
    // At least one byte is asked for, since malloc(0) may return null and pass for a failure. It
    // has to be malloc because the row releases its block with std::free.
    char *data = static_cast<char *>(std::malloc(std::max<size_t>(1, nulls + fixed + ends + variable)));
    if (!data)
        throw std::bad_alloc();
    std::memcpy(data, m_nulls.data(), nulls);
    std::memcpy(data + nulls, m_fixed.data(), fixed);
    char *end = data + nulls + fixed;
    char *bytes = end + ends;
    quint32 offset = 0;
    for (QByteArray &cell : m_variable) {
        std::memcpy(bytes + offset, cell.constData(), size_t(cell.size()));
        offset += quint32(cell.size());
        // The end is stored after the cell's size is added: "ab", "" and "cde" give 2, 2 and 5.
        store(end, offset);
        end += 4;
        cell.resize(0);
    }
    // Only the mask and the variable cells are reset. Old fixed bytes stay and may be copied under
    // a null bit of the next row, so two equal rows can differ in their raw bytes.
    std::fill(m_nulls.begin(), m_nulls.end(), quint8(0xff));
    PackedRow row;
    row.m_data.reset(data);
    return row;
}
