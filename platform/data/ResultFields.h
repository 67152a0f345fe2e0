#pragma once

#include "platform/packet/DataPacket.h"
#include "platform/packet/DatabaseKind.h"

#include <QList>

class QSqlRecord;

// The fields of a SELECT's result as the database reports them, written alike for both databases:
//   integer, small integer          Integer
//   big integer                     LargeInt
//   exact decimal of scale 1 to 4   Currency of precision 19 (Firebird keeps at most 18 digits, so
//                                   no database can tell a wider one; a provider declares it)
//   exact decimal of wider scale    Bcd
//   float                           Float
//   char(n), varchar(n)             String of n characters (the Firebird schema holds char as varchar)
//   long text                       Memo
//   binary                          Blob
//   date, time, timestamp           Date, Time, DateTime
// Names are in lower case (Firebird reports them in upper case); required follows NOT NULL.
namespace ResultFields {

QList<FieldDef> of(const QSqlRecord &record, DatabaseKind kind);

inline constexpr int CurrencyPrecision = 19;

} // namespace ResultFields
