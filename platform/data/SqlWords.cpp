/*
 * Breaks an SQL text into lower-case words, quoted names and single symbols, each with its place
 * in the original. SqlWords::of lets SqlLexer::skipInert jump over quoted texts and comments and
 * keeps only the quoted names among them; names then searches the resulting list.
 */
#include "platform/data/SqlWords.h"

#include "platform/data/SqlLexer.h"

namespace {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The name inside a quoted name, its doubled quotes made single.
QString unquoted(QStringView quoted)
{
    const QChar quote = quoted.front();
    // Two characters come off when the closing quote is there, one when the text ended before it.
    // The size check keeps a lone quote from counting as its own closing one.
    QString name = quoted.mid(1, quoted.size() - (quoted.size() > 1 && quoted.back() == quote ? 2 : 1)).toString();
    name.replace(QString(2, quote), QString(quote));
    return name.toLower();
}

} // namespace

SqlWords SqlWords::of(const QString &sql, DatabaseKind kind)
{
    SqlWords result;
    qsizetype pos = 0;
    while (pos < sql.size()) {
        const QChar c = sql[pos];
        const qsizetype after = SqlLexer::skipInert(sql, pos, kind);
        if (after != pos) {
            // A text in single quotes leaves no entry, while double quotes give a name in either
            // dialect.
            if (c == u'"' || c == u'`')
                result.words.append({SqlWord::QuotedName, unquoted(QStringView(sql).mid(pos, after - pos)), pos, after - pos});
            else if (c == u'/' && kind == DatabaseKind::MySQL
                     && (QStringView(sql).mid(pos).startsWith(u"/*!") || QStringView(sql).mid(pos).startsWith(u"/*M!")))
                result.runnableComment = true;
            pos = after;
            continue;
        }
        if (c.isSpace()) {
            ++pos;
            continue;
        }
        if (isWordCharacter(c)) {
            qsizetype end = pos + 1;
            while (end < sql.size() && isWordCharacter(sql[end]))
                ++end;
            result.words.append({SqlWord::Word, sql.mid(pos, end - pos).toLower(), pos, end - pos});
            pos = end;
            continue;
        }
        // An operator of two characters becomes two entries: "<=" gives "<" and then "=".
        result.words.append({SqlWord::Symbol, QString(c), pos, 1});
        ++pos;
    }
    return result;
}

bool SqlWords::names(const QString &name) const
{
    const QString lower = name.toLower();
    for (const SqlWord &w : words)
        if (w.isName() && w.text == lower)
            return true;
    return false;
}
