/*
 * Cuts a script into statements and runs them in order. split holds the terminator in force and
 * the start of the statement being read: between statements it drops blanks and comments and obeys
 * terminator directives, inside one it jumps over quoted texts and comments. run takes the pieces
 * one by one, and a failure is thrown again with the line and text of its statement.
 */
#include "platform/data/SqlScript.h"

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/SqlLexer.h"

#include <QRegularExpression>

namespace {

// A terminator-changing directive at the start of a statement: where it ends and the new terminator.
struct Directive {
    // Stays -1 when no directive was found, which is how split tells the two cases apart.
    qsizetype end = -1;
    QString terminator;
};

Directive readDirective(const QString &script, qsizetype pos, DatabaseKind kind, const QString &terminator)
{
    if (kind == DatabaseKind::MySQL) {
        // \G ties the match to pos itself, so a directive further on in the script is not taken
        // early.
        static const QRegularExpression delimiter(QStringLiteral(R"(\GDELIMITER[ \t]+(\S+)[^\n]*)"),
                                                  QRegularExpression::CaseInsensitiveOption);
        const auto match = delimiter.match(script, pos);
        return match.hasMatch() ? Directive{match.capturedEnd(), match.captured(1)} : Directive{};
    }
    // "SET TERM <new> <current>", the directive itself ending with the current terminator.
    const QRegularExpression setTerm(
        QStringLiteral(R"(\GSET\s+TERM\s+(\S+?)\s*)") + QRegularExpression::escape(terminator),
        QRegularExpression::CaseInsensitiveOption);
    // The pattern is built at each call because it ends with the terminator in force, escaped
    // since one such as "^" has a meaning of its own in a pattern. With ";" in force, "SET TERM ^
    // ;" gives "^".
    const auto match = setTerm.match(script, pos);
    return match.hasMatch() ? Directive{match.capturedEnd(), match.captured(1)} : Directive{};
}

int lineAt(const QString &script, qsizetype pos)
{
    return int(QStringView(script).left(pos).count(u'\n')) + 1;
}

} // namespace

namespace SqlScript {

QList<Statement> split(const QString &script, DatabaseKind kind)
{
    QList<Statement> statements;
    QString terminator = QStringLiteral(";");
    qsizetype start = -1; // first code character of the statement being read
    qsizetype i = 0;
    while (i < script.size()) {
        if (start < 0) {
            const qsizetype inertEnd = SqlLexer::skipInert(script, i, kind);
            // A quoted piece starts a statement, where a comment is dropped.
            const bool quoted = inertEnd > i && (script[i] == u'\'' || script[i] == u'"' || script[i] == u'`');
            if ((inertEnd > i && !quoted) || script[i].isSpace()) {
                i = qMax(inertEnd, i + 1);
                continue;
            }
            const Directive directive = readDirective(script, i, kind, terminator);
            if (directive.end >= 0) {
                terminator = directive.terminator;
                i = directive.end;
                continue;
            }
            start = i;
        }
        if (QStringView(script).mid(i).startsWith(terminator)) {
            const QString text = script.mid(start, i - start).trimmed();
            if (!text.isEmpty())
                statements << Statement{text, lineAt(script, start)};
            start = -1;
            i += terminator.size();
            continue;
        }
        // On plain code skipInert returns i itself; the maximum makes sure that the loop moves on.
        i = qMax(SqlLexer::skipInert(script, i, kind), i + 1);
    }
    // The last statement may end with the script instead of a terminator.
    if (start >= 0) {
        const QString text = script.mid(start).trimmed();
        if (!text.isEmpty())
            statements << Statement{text, lineAt(script, start)};
    }
    return statements;
}

void run(Connection &connection, const QString &script)
{
    static const QRegularExpression commit(QStringLiteral(R"(^COMMIT(\s+WORK)?$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const Statement &statement : split(script, connection.kind())) {
        try {
            if (commit.match(statement.text).hasMatch()) {
                if (connection.inTransaction()) {
                    connection.commit();
                    // A new transaction takes the place of the committed one, so the statements
                    // that follow still run inside one.
                    connection.begin();
                }
            } else {
                connection.execute(statement.text);
            }
        } catch (const DatabaseError &error) {
            // Named by its line and its start, so a script typed by hand shows which one failed.
            const QString start = statement.text.size() > 120 ? statement.text.left(120) + QStringLiteral("...") : statement.text;
            // Both texts go into a single arg call, so a "%3" within the engine's message is not
            // replaced by the statement.
            throw DatabaseError(QStringLiteral("Erro no comando da linha %1 do script: %2\r\nComando: %3")
                                    .arg(statement.line)
                                    .arg(error.message(), start),
                                error.nativeCode());
        }
    }
}

} // namespace SqlScript
