#pragma once

#include "platform/packet/DataPacket.h"

#include <QByteArrayView>
#include <QList>
#include <QVariant>
#include <memory>
#include <vector>

// Where each field's cell lies in a packed row. Fixed-size cells (numbers, money, dates, times,
// Booleans) sit at fixed offsets; texts (UTF-8) and bytes follow them, found through a table of
// end offsets. Built once per set of fields.
class RowLayout {
public:
    RowLayout() = default;
    explicit RowLayout(const QList<FieldType> &types);

    int fieldCount() const { return int(m_fields.size()); }
    FieldType type(int field) const { return m_fields[size_t(field)].type; }

private:
    friend class PackedRow;
    friend class PackedRowBuilder;
    struct Slot {
        FieldType type;
        quint32 offset;   // fixed cells: in the fixed area; variable ones: index in the end table
        bool variable;
    };
    std::vector<Slot> m_fields;
    quint32 m_nullBytes = 0;
    quint32 m_fixedBytes = 0;
    quint32 m_variableCount = 0;
};

// The cells of one record in a single allocation: a null mask, the fixed-size cells, the end
// offsets of the variable ones and their bytes. Immutable: a changed record gets a new one.
// A cell reads back exactly as ClientDataSet holds it (see CellValues.h).
class PackedRow {
public:
    PackedRow() = default;
    PackedRow(PackedRow &&) noexcept = default;
    PackedRow &operator=(PackedRow &&) noexcept = default;

    // The cells (one per field, already of the field's type) packed; throws AppError when one
    // cannot be held (a date-time beyond the range of milliseconds).
    static PackedRow pack(const RowLayout &layout, const QVariantList &cells);

    bool isEmpty() const { return !m_data; }
    bool isNull(const RowLayout &layout, int field) const;
    QVariant value(const RowLayout &layout, int field) const;
    QVariantList values(const RowLayout &layout) const;

private:
    friend class PackedRowBuilder;
    struct Free {
        void operator()(char *p) const { std::free(p); }
    };
    std::unique_ptr<char, Free> m_data;
};

// Builds packed rows cell by cell in any field order (a packet's columns need not follow the
// fields), reusing its buffers from row to row.
class PackedRowBuilder {
public:
    explicit PackedRowBuilder(const RowLayout &layout);

    void setNull(int field);
    // The field's fixed form: whole numbers, money in ten-thousandths, dates as day numbers,
    // times and date-times in milliseconds (see PacketCells).
    void setInteger(int field, qint64 value);
    void setReal(int field, double value);
    void setBoolean(int field, bool value);
    // Texts in UTF-8, bytes as they are.
    void setBytes(int field, QByteArrayView bytes);
    void setValue(int field, const QVariant &cell); // a cell of the field's type, or null

    // The row built so far (fields never set are null); the builder starts afresh.
    PackedRow finish();

private:
    const RowLayout &m_layout;
    std::vector<char> m_fixed;
    std::vector<quint8> m_nulls;
    std::vector<QByteArray> m_variable;
};
