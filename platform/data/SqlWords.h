#pragma once

#include "platform/packet/DatabaseKind.h"

#include <QList>
#include <QString>

// An SQL text as the guards of client statements read it: its words (bare or quoted names, in
// lower case) and the symbols between them. Quoted texts ('...') and comments are skipped as the
// engine skips them; a comment the engine would run (MySQL's "/*!" and "/*M!") is reported.
struct SqlWord {
    enum Kind { Word, QuotedName, Symbol };
    Kind kind = Word;
    QString text;
    qsizetype position = 0; // where it stands in the text, and how long it is there
    qsizetype length = 0;

    bool is(const char *word) const { return kind == Word && text == QLatin1String(word); }
    bool isName() const { return kind != Symbol; }
    bool isSymbol(QChar c) const { return kind == Symbol && text.size() == 1 && text[0] == c; }
};

struct SqlWords {
    QList<SqlWord> words;
    bool runnableComment = false;

    static SqlWords of(const QString &sql, DatabaseKind kind);
    // True when a word or quoted name equals the name (compared in lower case).
    bool names(const QString &name) const;
};
