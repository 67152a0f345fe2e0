/*
 * Finds the :NAME placeholders of a SELECT and rewrites it with bound parameters. scanPlaceholders
 * walks the text once, steps over quoted texts and comments and reports each placeholder's place;
 * queryPlaceholders gathers the names from it, and bindQuery copies the SQL between those places
 * and asks valueOf for the values.
 */
#include "platform/report/QueryBinding.h"

#include "platform/core/Errors.h"

#include <QHash>

namespace report {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Calls found(start, length) for each placeholder (start at its colon).
template <class Found>
void scanPlaceholders(const QString &sql, Found found)
{
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            for (++i; i < n; ++i)
                if (sql[i] == c) {
                    // A doubled quote is part of the text: in 'it''s :x' the scan stays inside and
                    // finds nothing.
                    if (i + 1 < n && sql[i + 1] == c)
                        ++i;
                    else
                        break;
                }
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            // Left on the closing slash, which the loop's own step passes; an unclosed comment
            // runs to the end.
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql[i + 1])
                   && (i == 0 || sql[i - 1] != QLatin1Char(':'))) {
            // In x::date neither colon gets here: the first has no name after it, the second has a
            // colon before it.
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            found(i, j - i);
            i = j - 1;
        }
    }
}

} // namespace

QStringList queryPlaceholders(const QString &sql)
{
    QStringList names;
    scanPlaceholders(sql, [&](int start, int length) {
        const QString name = sql.mid(start + 1, length - 1);
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    });
    return names;
}

BoundQuery bindQuery(const QString &sourceName, const QString &sql,
                     const std::function<std::optional<QVariant>(const QString &name)> &valueOf)
{
    BoundQuery out;
    int copied = 0;
    QHash<QString, QString> bound; // upper-cased name -> the spelling of its first use
    scanPlaceholders(sql, [&](int start, int length) {
        const QString name = sql.mid(start + 1, length - 1);
        // Asked again at each use, while parameters come from the first use alone, so valueOf must
        // give one name the same value every time.
        const auto value = valueOf(name);
        if (!value)
            throw AppError(QStringLiteral("A consulta \"%1\" usa o parâmetro :%2, que não tem valor.")
                               .arg(sourceName, name));
        out.sql += QStringView(sql).mid(copied, start - copied);
        copied = start + length;
        const bool isList = value->typeId() == QMetaType::QStringList || value->typeId() == QMetaType::QVariantList;
        const bool first = !bound.contains(name.toUpper());
        if (first)
            bound.insert(name.toUpper(), name);
        // Later uses take the first spelling: ":Id" and then ":ID" are both written :Id and share
        // one parameter.
        const QString spelling = bound.value(name.toUpper());
        if (!isList) {
            out.sql += QLatin1Char(':') + spelling;
            if (first)
                out.parameters.append({name, *value});
            return;
        }
        QVariantList items = value->toList();
        if (items.isEmpty())
            items.append(QVariant());
        QStringList placeholders;
        for (int k = 0; k < items.size(); ++k) {
            const QString itemName = QStringLiteral("%1_%2").arg(spelling).arg(k + 1);
            placeholders.append(QLatin1Char(':') + itemName);
            if (first)
                out.parameters.append({itemName, items[k]});
        }
        out.sql += placeholders.join(QStringLiteral(", "));
    });
    // The text after the last placeholder, or the whole SELECT when there is none.
    out.sql += QStringView(sql).mid(copied);
    return out;
}

} // namespace report
