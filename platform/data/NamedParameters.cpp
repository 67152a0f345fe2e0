/*
 * Rewrites a statement with ":name" placeholders into one with "?" and then lines the values up to
 * match. The list of names from toPositional() is what valuesInOrder() walks, so a repeated name
 * yields its value once per occurrence.
 */
#include "platform/data/NamedParameters.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/SqlLexer.h"

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

namespace NamedParameters {

Positional toPositional(const QString &sql, DatabaseKind kind)
{
    Positional result;
    result.sql.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype inertEnd = SqlLexer::skipInert(sql, i, kind);
        if (inertEnd > i) {
            result.sql += QStringView(sql).mid(i, inertEnd - i);
            i = inertEnd;
            continue;
        }
        // The colon must be followed by a letter or underscore and must not follow another colon
        // or a name character. "id = :id" becomes "id = ?" with the name "id", while "a::b" and
        // "x:y" are copied as they are.
        const bool placeholder = sql[i] == u':' && i + 1 < sql.size() && isNameStart(sql[i + 1])
                                 && (i == 0 || (sql[i - 1] != u':' && !isNameChar(sql[i - 1])));
        if (!placeholder) {
            result.sql += sql[i++];
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && isNameChar(sql[end]))
            ++end;
        result.names << sql.mid(i + 1, end - i - 1);
        result.sql += u'?';
        i = end;
    }
    return result;
}

QVariantList valuesInOrder(const Positional &statement, const QVariantMap &values)
{
    QVariantList ordered;
    ordered.reserve(statement.names.size());
    for (const QString &name : statement.names) {
        auto found = values.constFind(name);
        // Runs when the exact spelling was not found, and stops at the first key that matches
        // regardless of case.
        for (auto it = values.constBegin(); found == values.constEnd() && it != values.constEnd(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                found = it;
        }
        if (found == values.constEnd())
            throw DatabaseError(QStringLiteral("O parâmetro :%1 não recebeu valor.").arg(name));
        ordered << found.value();
    }
    return ordered;
}

} // namespace NamedParameters
