#pragma once

#include "platform/packet/DataPacket.h"

#include <QByteArrayView>
#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

// How one cell of a packet row travels, chosen by its field's type so that no cell needs a tag:
//   Integer, SmallInt, LargeInt  integer
//   String, FixedString, Memo    text (UTF-8)
//   Bcd                          text: the exact decimal with a point
//   Currency                     integer: ten-thousandths
//   Float                        float
//   Date                         integer: days since 1970-01-01
//   Time                         integer: milliseconds since midnight
//   DateTime                     integer: milliseconds since 1970-01-01 00:00 on the wall clock
//                                (no time zone: both ends keep local wall-clock times)
//   Blob                         byte string
//   Boolean                      true / false
// A null cell is CBOR null whatever the type.

// One cell as it comes off the wire, before anything is made of it. Text and byte strings are
// views of a buffer the reader reuses: valid until it reads the next cell.
struct PacketCell {
    enum class Kind { Null, Integer, Real, Boolean, Text, Bytes };
    Kind kind = Kind::Null;
    qint64 integer = 0; // Integer: the field's integer form above
    double real = 0;
    bool boolean = false;
    QByteArrayView bytes{}; // Text (UTF-8) and Bytes

    // The cell as DataPacket holds it for the field; throws AppError when it does not fit.
    QVariant toVariant(const FieldDef &field) const;
};

namespace PacketCells {

qint64 dayNumber(const QDate &date);
QDate dateOfDayNumber(qint64 days); // invalid when out of QDate's range
qint64 wallClockMs(const QDateTime &moment);
QDateTime dateTimeOfWallClockMs(qint64 ms); // invalid when out of range

// Writes a cell held as DataPacket describes; throws AppError when it does not fit its field.
void write(QCborStreamWriter &writer, const FieldDef &field, const QVariant &cell);

// Reads the cell the reader stands on, in the wire form of the field's type, and moves past it;
// text and bytes go into `scratch`. Throws AppError when the item is not that form.
void readCell(QCborStreamReader &reader, const FieldDef &field, PacketCell &cell, QByteArray &scratch);
// The same, made into the value DataPacket holds.
QVariant read(QCborStreamReader &reader, const FieldDef &field);

[[noreturn]] void invalidPacket();

} // namespace PacketCells
