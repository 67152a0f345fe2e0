/*
 * Applies per-column protection rules to command texts, to values going out and to changes coming
 * back. The two check methods look at a text's words before it is run and throw AppError to refuse
 * it; protectionOf() and restrictedTableOf() tell a provider which rule applies. deliver() then
 * replaces outgoing values, and guardChange() recognises those replacements when they return and
 * keeps the stored value. The two sides must agree, so a change to what one protection delivers
 * needs a matching change in guardChange().
 */
#include "platform/data/ProviderSafeguards.h"

#include "platform/core/Errors.h"

const QString ProviderSafeguards::Marker = QStringLiteral("*****");

namespace {

// Judges by the text form, so an empty string counts as empty while the number 0, which reads "0",
// does not.
bool isNullOrEmpty(const QVariant &value)
{
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

// A keyword that may stand between ")" and "(" without naming a derived table: "(a) AND (b)",
// "DISTINCT (x) FROM (a JOIN b)".
bool joinsConditions(const SqlWord &word)
{
    for (const char *keyword : {"and", "or", "not", "in", "exists", "on", "when", "then", "else", "where", "select", "any",
                                "all", "some", "between", "like", "is", "from", "join", "by", "having", "using"})
        if (word.is(keyword))
            return true;
    return false;
}

// A set operation, a common table expression or a list of column names after a derived table or a
// table expression's name: what could give a column another column's name.
bool renamesByPosition(const SqlWords &text)
{
    const QList<SqlWord> &w = text.words;
    for (qsizetype i = 0; i < w.size(); ++i) {
        if (w[i].is("union") || w[i].is("intersect") || w[i].is("except") || w[i].is("minus") || w[i].is("with"))
            return true;
        // ") name (" or ") AS name ("
        if (w[i].isSymbol(u')')) {
            // In "(SELECT a, b FROM t) AS q (x, y)" the step over AS lands on q, and the "(" after
            // it gives the match. There a would arrive as x, a name that no protection rule knows.
            qsizetype j = i + 1;
            if (j < w.size() && w[j].is("as"))
                ++j;
            if (j + 1 < w.size() && w[j].isName() && !joinsConditions(w[j]) && w[j + 1].isSymbol(u'('))
                return true;
        }
    }
    return false;
}

// "SELECT t.* FROM t" matches, while the star in "COUNT(*)" is followed by ")" and the one in "a *
// b" by a name, so neither does. A star that ends the text counts as well.
bool readsEveryColumn(const SqlWords &text)
{
    const QList<SqlWord> &w = text.words;
    for (qsizetype i = 0; i < w.size(); ++i) {
        if (!w[i].isSymbol(u'*'))
            continue;
        // "*" before FROM or "," selects columns; elsewhere it multiplies or counts.
        if (i + 1 >= w.size() || w[i + 1].is("from") || w[i + 1].isSymbol(u','))
            return true;
    }
    return false;
}

// Paren depth before each word.
QList<int> depths(const QList<SqlWord> &w)
{
    QList<int> result;
    int depth = 0;
    for (const SqlWord &word : w) {
        // Lowering before the append and raising after it gives both parentheses the outer depth:
        // "( a )" yields 0, 1, 0.
        if (word.isSymbol(u')'))
            --depth;
        result.append(depth);
        if (word.isSymbol(u'('))
            ++depth;
    }
    return result;
}

// The word at i is a plain output column of the statement's first SELECT: at the top level,
// between that SELECT and its FROM, alone (maybe qualified) between list separators, without an
// alias. Such a column reaches the client under its own name, which is what gets masked.
bool plainOutputColumn(const QList<SqlWord> &w, const QList<int> &depth, qsizetype i)
{
    if (depth[i] != 0 || w.isEmpty() || !w[0].is("select"))
        return false;
    // A FROM or a second SELECT at the top level before i means the word stands in a condition, an
    // ordering or a later branch of a union, not in the first output list.
    for (qsizetype j = 1; j < i; ++j)
        if (depth[j] == 0 && (w[j].is("from") || w[j].is("select")))
            return false;
    // Steps back over a qualifier. In "SELECT c.doc FROM c" the word doc is at 3, so before starts
    // on the dot at 2 and moves to SELECT at 0.
    qsizetype before = i - 1;
    if (before >= 1 && w[before].isSymbol(u'.') && w[before - 1].isName())
        before -= 2;
    const bool starts = before >= 0 && (w[before].is("select") || w[before].is("distinct") || w[before].is("all")
                                        || w[before].isSymbol(u','));
    // An alias fails here, with or without AS, because the next word is then neither a comma nor
    // FROM.
    const bool ends = i + 1 < w.size() && (w[i + 1].isSymbol(u',') || w[i + 1].is("from"));
    return starts && ends;
}

// An ORDER BY or GROUP BY item given by its position in the select list.
bool ordersByPosition(const QList<SqlWord> &w)
{
    for (qsizetype i = 1; i + 1 < w.size(); ++i) {
        if (!w[i].is("by") || !(w[i - 1].is("order") || w[i - 1].is("group")))
            continue;
        for (qsizetype j = i + 1; j < w.size(); ++j) {
            // An item starts right after BY or a comma, so "ORDER BY nome, 2" is caught at the 2.
            const bool startsItem = w[j - 1].is("by") || w[j - 1].isSymbol(u',');
            const bool number = w[j].kind == SqlWord::Word && !w[j].text.isEmpty() && w[j].text[0].isDigit();
            if (startsItem && number)
                return true;
            // These words end the list. Without the stop at LIMIT, the 5 in "ORDER BY nome LIMIT
            // 10, 5" would follow a comma and pass for a position.
            if (w[j].isSymbol(u')') || w[j].is("limit") || w[j].is("rows") || w[j].is("union") || w[j].is("having")
                || w[j].is("order") || w[j].is("for"))
                break;
        }
    }
    return false;
}

} // namespace

// Returns the first restricted column that the text uses other than as a plain output column, or
// null. Only columns whose table the text names are considered. The pointer leads into columns and
// lasts as long as that list is unchanged.
const ProtectedColumn *ProviderSafeguards::restrictedBeyondPlainOutput(const SqlWords &text) const
{
    const QList<SqlWord> &w = text.words;
    const QList<int> depth = depths(w);
    for (const ProtectedColumn &c : columns) {
        if (c.protection != Protection::Restricted || !text.names(c.table))
            continue;
        // A star delivers the column without naming it, so it counts as output from the start.
        bool output = readsEveryColumn(text);
        for (qsizetype i = 0; i < w.size(); ++i) {
            if (!w[i].isName() || w[i].text != c.column.toLower())
                continue;
            if (!plainOutputColumn(w, depth, i))
                return &c;
            output = true;
        }
        // Ordering by position would compare the values without naming them.
        if (output && ordersByPosition(w))
            return &c;
    }
    return nullptr;
}

// Protected columns other than restricted ones may not be named at all once their table is.
// Restricted ones may appear as plain output, where their values are masked on delivery, and
// further uses need callerMaySeeRestricted to agree; when it is not set, the answer is no.
void ProviderSafeguards::checkCommandText(const QString &providerName, const SqlWords &text) const
{
    bool protectedTable = false;
    for (const ProtectedColumn &c : columns) {
        if (!text.names(c.table))
            continue;
        // Set for restricted columns too, since the check on stars below concerns every kind of
        // protection.
        protectedTable = true;
        if (c.protection != Protection::Restricted && text.names(c.column))
            throw AppError(QStringLiteral("O texto de comando do provedor %1 não pode ler a coluna protegida %2.%3.")
                               .arg(providerName, c.table, c.column));
    }
    // A star alone is accepted, because deliveredFields() finds protected columns by their names
    // in the result. That fails once a union, a table expression or a column list can rename them,
    // hence the refusal of the combination.
    if (protectedTable && readsEveryColumn(text) && renamesByPosition(text))
        throw AppError(QStringLiteral("O texto de comando do provedor %1 não pode ler todas as colunas (*) de uma tabela "
                                      "com colunas protegidas numa união, numa expressão de tabela ou com lista de colunas.")
                           .arg(providerName));
    // Used in an expression, a condition or an ordering, the column would answer for its value.
    if (const ProtectedColumn *c = restrictedBeyondPlainOutput(text); c && !(callerMaySeeRestricted && callerMaySeeRestricted(c->table)))
        throw AppError(QStringLiteral("O texto de comando do provedor %1 só pode ler a coluna protegida %2.%3 como coluna "
                                      "simples do resultado, sem expressões, apelidos, condições ou ordenação.")
                           .arg(providerName, c->table, c->column));
}

void ProviderSafeguards::checkSessionTables(const QString &providerName, const SqlWords &text) const
{
    for (const QString &table : sessionTables)
        if (text.names(table))
            throw AppError(QStringLiteral("O texto de comando do provedor %1 não pode ler a tabela %2, que guarda as linhas "
                                          "de cada sessão: abra o provedor dela sem texto de comando.")
                               .arg(providerName, table));
}

// A rule applies when the field's name matches and its table is either the provider's own or named
// in the text. The field's true origin is not traced, so a same-named column of another joined
// table is protected as well. The first match in columns wins; null means unprotected.
const ProtectedColumn *ProviderSafeguards::protectionOf(const QString &field, const SqlWords &text, const QString &table) const
{
    for (const ProtectedColumn &c : columns)
        if (c.column.compare(field, Qt::CaseInsensitive) == 0
            && (c.table.compare(table, Qt::CaseInsensitive) == 0 || text.names(c.table)))
            return &c;
    return nullptr;
}

// An empty result means that the text names no table with a restricted column;
// Provider::maySeeRestricted() then turns to the columns learned with the fields.
QString ProviderSafeguards::restrictedTableOf(const SqlWords &text) const
{
    for (const ProtectedColumn &c : columns)
        if (c.protection == Protection::Restricted && text.names(c.table))
            return c.table;
    return {};
}

QVariant ProviderSafeguards::delivered(Protection protection, const QVariant &stored, bool maySeeRestricted)
{
    switch (protection) {
    case Protection::Hidden:
        // Nothing is returned even when the stored value is empty, so the client cannot tell
        // whether there is one.
        return {};
    case Protection::Marker:
        return isNullOrEmpty(stored) ? stored : QVariant(Marker);
    case Protection::Masked: {
        if (isNullOrEmpty(stored))
            return stored;
        const QString text = stored.toString();
        // "12345678" becomes "****5678". A text of four characters or fewer gives only the
        // asterisks, since its last four would be the whole value.
        return QString(QStringLiteral("****") + (text.size() > 4 ? text.right(4) : QString()));
    }
    case Protection::Restricted:
        return maySeeRestricted || isNullOrEmpty(stored) ? stored : QVariant(Marker);
    case Protection::Secrets:
        // Passed on as stored here; deliver() handles this protection before it gets this far.
        return stored;
    }
    return {};
}

QVariant ProviderSafeguards::deliver(Protection protection, const QVariant &stored, bool maySeeRestricted) const
{
    // hideSecrets has to be set for anything to be hidden; without it, or for an empty value, the
    // stored value goes out as it is.
    if (protection == Protection::Secrets)
        return isNullOrEmpty(stored) || !hideSecrets ? stored : hideSecrets(stored);
    return delivered(protection, stored, maySeeRestricted);
}

// Settles one field of a changed record before it is written: the new value stands, is converted,
// or gives way to the old one. record.unchanged must already reach up to field, which
// Provider::guardedChanges() sees to by resizing it.
void ProviderSafeguards::guardChange(Protection protection, DeltaRecord &record, int field) const
{
    if (record.kind == DeltaKind::Delete || record.isUnchanged(field))
        return;
    const QVariant value = record.newValues.value(field);
    bool keep = false;
    switch (protection) {
    case Protection::Hidden:
        // The client was given nothing for this column, so an empty value coming back means it was
        // not edited. It follows that such a column cannot be cleared this way.
        keep = isNullOrEmpty(value);
        if (!keep) {
            if (!storeHidden)
                throw AppError(QStringLiteral("O servidor não sabe gravar esta coluna protegida."));
            // What is stored is the callback's result, not the text sent; with no callback the
            // change is refused with an error.
            record.newValues[field] = storeHidden(value.toString());
        }
        break;
    case Protection::Marker:
    case Protection::Restricted:
        // The marker coming back means no edit. An empty value differs from it and goes through as
        // a real change, unlike for Hidden.
        keep = value.toString() == Marker;
        break;
    case Protection::Masked:
        // Whatever the client sends for a masked column is dropped, on an insert as well as on a
        // modification.
        keep = true;
        break;
    case Protection::Secrets:
        // keepSecrets receives the old value to restore what was hidden. For a modification,
        // guardedChanges() has just replaced that old value with the stored one, because the
        // client's copy had the secrets hidden.
        if (keepSecrets && !isNullOrEmpty(value))
            record.newValues[field] = keepSecrets(value, record.oldValues.value(field));
        break;
    }
    if (keep) {
        // The old value is put back along with the flag, so code that reads newValues without
        // checking unchanged does not pick up a placeholder.
        record.newValues[field] = record.oldValues.value(field);
        record.unchanged[field] = true;
    }
}
