#include "platform/data/RowsInsert.h"

#include "platform/data/Connection.h"
#include "platform/data/DriverValues.h"

#include <charconv>
#include <iterator>

namespace RowsInsert {

namespace {

// Appends the decimal digits of `n` (no allocation: a statement of many rows has thousands of marks).
void appendNumber(QString &text, int n)
{
    char digits[12];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
    text += QLatin1StringView(digits, end - digits);
}

// "INSERT INTO t (a, b) VALUES (:v0_0, :v0_1), (:v1_0, :v1_1)" for `count` rows: the same text for
// the same count, so the statement stays prepared from one call to the next.
QString statement(const QString &table, const QStringList &columns, int count)
{
    QString text = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QStringLiteral(", ")));
    text.reserve(text.size() + qsizetype(count) * columns.size() * 12);
    for (int r = 0; r < count; ++r) {
        text += r == 0 ? QLatin1StringView("(") : QLatin1StringView(", (");
        for (int c = 0; c < columns.size(); ++c) {
            text += c == 0 ? QLatin1StringView(":v") : QLatin1StringView(", :v");
            appendNumber(text, r);
            text += QLatin1Char('_');
            appendNumber(text, c);
        }
        text += QLatin1Char(')');
    }
    return text;
}

} // namespace

void insert(Connection &connection, const QString &table, const QStringList &columns, const std::vector<QVariantList> &rows)
{
    const int perStatement = connection.kind() == DatabaseKind::Firebird ? 1 : RowsPerStatement;
    QString full; // the text of a whole statement, made once
    QVariantList values;
    for (std::size_t first = 0; first < rows.size(); first += std::size_t(perStatement)) {
        const int count = int(std::min<std::size_t>(std::size_t(perStatement), rows.size() - first));
        if (count == perStatement && full.isEmpty())
            full = statement(table, columns, count);
        // The placeholders are written row by row, column by column: the values go in that order,
        // as the driver takes them (converted here, the statement's list is bound without a copy).
        values.clear();
        for (int r = 0; r < count; ++r) {
            const QVariantList &row = rows[first + std::size_t(r)];
            for (int c = 0; c < columns.size(); ++c)
                values.append(c < row.size() ? DriverValues::toDriver(row.at(c), connection.kind()) : QVariant());
        }
        connection.executeInOrder(count == perStatement ? full : statement(table, columns, count), values);
    }
}

} // namespace RowsInsert
