/*
 * Turns a filter text into a test on a record's values. One regular expression is applied again
 * and again, each match starting where the last ended and taking one comparison with the AND or OR
 * behind it. AND keeps adding to the current group, OR opens a new one, and a record passes when
 * one whole group holds. Field names and literals are resolved while parsing, so the test itself
 * only reads values and compares them.
 */
#include "platform/dataset/DataSetFilterText.h"

#include "platform/core/Errors.h"
#include "platform/dataset/CellValues.h"

#include <QRegularExpression>

namespace {

struct Comparison {
    QString field;
    FieldType type = FieldType::String;
    QString op;        // "=", "<>", "<", ">", "<=", ">=", "IS NULL", "IS NOT NULL"
    QVariant literal;

    bool holds(const RecordValues &record) const
    {
        const QVariant value = record.value(field);
        if (op == QLatin1String("IS NULL"))
            return isNullCell(value);
        if (op == QLatin1String("IS NOT NULL"))
            return !isNullCell(value);
        if (isNullCell(value))
            return false;
        const int c = compareCells(value, literal, type);
        // Text equality is exact, so 'abc' does not equal 'ABC' whatever order compareCells gives
        // the pair.
        if (op == QLatin1String("="))
            return type == FieldType::String || type == FieldType::FixedString || type == FieldType::Memo
                       ? value.toString() == literal.toString()
                       : c == 0;
        if (op == QLatin1String("<>"))
            return c != 0;
        if (op == QLatin1String("<"))
            return c < 0;
        if (op == QLatin1String(">"))
            return c > 0;
        if (op == QLatin1String("<="))
            return c <= 0;
        // Only ">=" is left here, as the pattern admits no other operator.
        return c >= 0;
    }
};

[[noreturn]] void invalid(const QString &text)
{
    throw AppError(QStringLiteral("Filtro inválido: %1").arg(text));
}

} // namespace

std::function<bool(const RecordValues &)> filterFromText(const ClientDataSet &dataSet, const QString &text)
{
    static const QRegularExpression comparison(QStringLiteral(
        "\\G\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*(?:(IS\\s+NOT\\s+NULL|IS\\s+NULL)|(<>|<=|>=|=|<|>)\\s*"
        "('(?:[^']|'')*'|-?[0-9]+(?:\\.[0-9]+)?))\\s*(?:(AND|OR)\\b|$)"),
        QRegularExpression::CaseInsensitiveOption);
    // OR of groups of AND.
    QList<QList<Comparison>> groups(1);
    qsizetype at = 0;
    bool last = false;
    // Goes on as long as a joiner was read, so a text ending in AND or OR fails at the next match,
    // and an empty text at the first.
    while (!last) {
        const QRegularExpressionMatch m = comparison.match(text, at, QRegularExpression::NormalMatch,
                                                           QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch() || m.capturedLength() == 0)
            invalid(text);
        Comparison c;
        const ClientField &field = dataSet.fieldByName(m.captured(1));
        c.field = field.name();
        c.type = field.def.type;
        if (!m.captured(2).isEmpty()) {
            // Collapses inner blanks too: "is  not null" becomes "IS NOT NULL", the exact spelling
            // holds() tests for.
            c.op = m.captured(2).toUpper().simplified();
        } else {
            c.op = m.captured(3);
            QString literal = m.captured(4);
            // The outer quotes go first, then doubled ones become single: 'A''B' is read as A'B.
            if (literal.startsWith(QLatin1Char('\'')))
                literal = literal.mid(1, literal.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
            c.literal = cellAsFieldType(literal, field.def);
        }
        groups.last().append(c);
        const QString joiner = m.captured(5).toUpper();
        last = joiner.isEmpty();
        // "A = 1 AND B = 2 OR C = 3" ends up as the groups (A, B) and (C).
        if (joiner == QLatin1String("OR"))
            groups.append(QList<Comparison>());
        at = m.capturedEnd();
    }
    if (at != text.size())
        invalid(text);
    // The groups are captured by value, so the filter may outlive this call.
    return [groups](const RecordValues &record) {
        for (const QList<Comparison> &group : groups) {
            bool all = true;
            for (const Comparison &c : group)
                all = all && c.holds(record);
            if (all)
                return true;
        }
        return false;
    };
}
