/*
 * Steps over the parts of an SQL text that hold no code, so that callers can look for terminators,
 * names and words in the rest. skipInert looks at the first characters at a position and hands the
 * piece to a helper that returns the position after it. withoutQuotedValues walks a whole text by
 * calling it at each position.
 */
#include "platform/data/SqlLexer.h"

namespace {

qsizetype skipQuoted(QStringView sql, qsizetype pos, QChar quote, bool backslashEscapes)
{
    for (qsizetype i = pos + 1; i < sql.size(); ++i) {
        if (backslashEscapes && sql[i] == u'\\') {
            // The escaped character is passed over unread, so in 'it\'s' the second quote does not
            // close the text.
            ++i;
        } else if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote)
                ++i;
            else
                return i + 1;
        }
    }
    return sql.size();
}

qsizetype skipToLineEnd(QStringView sql, qsizetype pos)
{
    const qsizetype end = sql.indexOf(u'\n', pos);
    return end < 0 ? sql.size() : end + 1;
}

} // namespace

namespace SqlLexer {

qsizetype skipInert(QStringView sql, qsizetype pos, DatabaseKind kind)
{
    if (pos >= sql.size())
        return pos;
    const bool mysql = kind == DatabaseKind::MySQL;
    const QChar c = sql[pos];
    const QChar next = pos + 1 < sql.size() ? sql[pos + 1] : QChar();
    // A name in backticks takes no backslash escapes, only doubled quotes.
    if (c == u'\'' || c == u'"' || (mysql && c == u'`'))
        return skipQuoted(sql, pos, c, mysql && c != u'`');
    if (c == u'-' && next == u'-') {
        // The end of the text counts as a blank, so a final "--" is still a comment in MySQL.
        const QChar after = pos + 2 < sql.size() ? sql[pos + 2] : QChar(u' ');
        if (!mysql || after.isSpace())
            return skipToLineEnd(sql, pos);
    }
    if (mysql && c == u'#')
        return skipToLineEnd(sql, pos);
    if (c == u'/' && next == u'*') {
        const qsizetype end = sql.indexOf(u"*/", pos + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    return pos;
}

QString withoutQuotedValues(QStringView sql, DatabaseKind kind)
{
    QString result;
    result.reserve(sql.size());
    for (qsizetype pos = 0; pos < sql.size();) {
        const qsizetype after = skipInert(sql, pos, kind);
        if (after == pos) {
            result += sql[pos++];
            continue;
        }
        const QChar c = sql[pos];
        const bool value = c == u'\'' || (c == u'"' && kind == DatabaseKind::MySQL);
        result += value ? QStringView(u"?") : sql.mid(pos, after - pos);
        pos = after;
    }
    return result;
}

} // namespace SqlLexer
