#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QVariant>
#include <functional>

#include <ibase.h>

// Values between Qt and the engine's message buffers (XSQLVAR), as Qt's own Firebird driver gives
// and takes them: integers as int or qlonglong, scaled numbers as exact decimal text ("1500.29",
// trailing fraction zeros left out), text from UTF-8, CHAR padded as stored, blobs as bytes,
// dates and times at millisecond precision, null as a null value of the column's type.
namespace FirebirdValues {

// The Qt type of a column (a scaled number is described as double, as Qt's driver does).
QMetaType metaTypeOf(const XSQLVAR &column);

// The column's value in the current row; `readBlob` reads a blob by its id.
QVariant read(const XSQLVAR &column, const std::function<QByteArray(const ISC_QUAD &)> &readBlob);

// An input parameter as the engine described it (its type and scale before binding).
struct Parameter {
    short type = 0; // without the null flag
    short scale = 0; // a blob's character set
    short subtype = 0;
    short length = 0;
};

// Points `slot` at a buffer in `storage` holding `value` in a type the engine converts to the
// parameter's own (text for text, as the parameter's own VARCHAR where it fits one; the exact scaled
// integer of a decimal text or of a Currency's ten-thousandths, and so on; a Currency given to a text
// parameter is its text with four decimals); a null value sets the null indicator. A blob's contents
// go as text when a parameter takes them so (the engine makes the blob); longer ones `writeBlob`
// stores as a new blob, giving its id. `storage` is the parameter's own, kept between executions.
// Returns an error text for a value that cannot be given to the parameter, else empty.
QString bind(XSQLVAR &slot, const Parameter &parameter, const QVariant &value, QByteArray &storage,
             const std::function<ISC_QUAD(const QByteArray &)> &writeBlob);

// "150029" at scale -2 -> "1500.29"; "150000" -> "1500".
QString scaledText(qint64 value, int scale);

} // namespace FirebirdValues
