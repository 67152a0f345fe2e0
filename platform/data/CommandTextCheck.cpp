/*
 * Decides whether command text is a single reading query, throwing AppError with a Portuguese
 * message when it is not. requireOneSelect() first has isOneStatement() look for a second
 * statement in the raw text, then splits the text into words, checks the first one and goes
 * through the rest for refused words, variables and sequence calls.
 */
#include "platform/data/CommandTextCheck.h"

#include "platform/core/Errors.h"
#include "platform/data/SqlLexer.h"

namespace {

// Words no reading statement needs: other verbs, writing or locking clauses, and routines whose
// call changes the database or the session.
const QStringList &refusedWords()
{
    // Matched exactly, so entries are written in lower case like the words they are compared with.
    // "update" also covers FOR UPDATE and "into" SELECT ... INTO. A plain column name equal to an
    // entry is refused as well.
    static const QStringList words{
        "insert", "update", "delete", "merge", "drop", "alter", "create", "grant", "revoke", "execute", "call",
        "into", "lock", "share", "outfile", "dumpfile", "procedure", "gen_id",
        "nextval", "setval", "rdb$set_context", "sleep", "benchmark", "load_file", "get_lock", "release_lock",
        "release_all_locks"};
    return words;
}

QString refusal(const QString &providerName, const QString &what)
{
    return QStringLiteral("O texto de comando do provedor %1 não pode usar %2: o provedor só executa consultas.")
        .arg(providerName, what);
}

} // namespace

namespace CommandTextCheck {

bool isOneStatement(const QString &sql, DatabaseKind kind)
{
    qsizetype pos = 0;
    while (pos < sql.size()) {
        // A ";" inside text that skipInert() passes over does not end the statement.
        const qsizetype after = SqlLexer::skipInert(sql, pos, kind);
        if (after != pos) {
            pos = after;
            continue;
        }
        if (sql[pos] == QLatin1Char(';')) {
            // After the first ";" only blanks, more ";" and inert text may follow: "select 1; ;"
            // passes, "select 1; select 2" stops at the second "s".
            for (qsizetype rest = pos + 1; rest < sql.size();) {
                const qsizetype skipped = SqlLexer::skipInert(sql, rest, kind);
                if (skipped != rest) {
                    rest = skipped;
                    continue;
                }
                if (!sql[rest].isSpace() && sql[rest] != QLatin1Char(';'))
                    return false;
                ++rest;
            }
            return true;
        }
        ++pos;
    }
    return true;
}

void requireOneSelect(const QString &providerName, const QString &sql, DatabaseKind kind, const QStringList &refusedRoutines)
{
    if (!isOneStatement(sql, kind))
        throw AppError(QStringLiteral("O texto de comando do provedor %1 deve conter uma única instrução.").arg(providerName));
    const SqlWords text = SqlWords::of(sql, kind);
    if (text.runnableComment)
        throw AppError(refusal(providerName, QStringLiteral("comentários executáveis")));
    // Opening parentheses may come first, as in "(select 1) union (select 2)". Empty text gets
    // this far and is refused below for having no first word.
    qsizetype first = 0;
    while (first < text.words.size() && text.words[first].isSymbol(u'('))
        ++first;
    if (first >= text.words.size() || !(text.words[first].is("select") || text.words[first].is("with")))
        throw AppError(QStringLiteral("O provedor %1 aceita como texto de comando apenas uma consulta (SELECT).").arg(providerName));
    // The first word alone is not enough: a WITH can lead into a DELETE, which this loop finds.
    for (qsizetype i = 0; i < text.words.size(); ++i) {
        const SqlWord &w = text.words[i];
        if (w.kind == SqlWord::Symbol) {
            // ":" followed by "=" is an assignment; a ":" before a name is a parameter and passes.
            if (w.text == u"@" || (w.text == u":" && i + 1 < text.words.size() && text.words[i + 1].isSymbol(u'=')))
                throw AppError(refusal(providerName, QStringLiteral("variáveis")));
            continue;
        }
        if (w.kind != SqlWord::Word)
            continue;
        if (refusedWords().contains(w.text) || refusedRoutines.contains(w.text, Qt::CaseInsensitive))
            throw AppError(refusal(providerName, w.text.toUpper()));
        // Two words are needed, so a column called just "next" or "value" still passes.
        if (w.is("next") && i + 1 < text.words.size() && text.words[i + 1].is("value"))
            throw AppError(refusal(providerName, QStringLiteral("NEXT VALUE")));
    }
}

} // namespace CommandTextCheck
