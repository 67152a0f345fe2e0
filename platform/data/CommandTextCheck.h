#pragma once

#include "platform/data/SqlWords.h"

#include <QString>
#include <QStringList>

// What a client may send a provider as command text: one statement that only reads. The text is
// refused (AppError naming the provider) when it holds more than one statement, starts with
// another verb than SELECT (or WITH), writes or locks what it reads (INTO, FOR UPDATE, WITH LOCK,
// LOCK IN SHARE MODE), calls a routine that changes the database or the session (generators,
// context variables, sleeps, files, locks, or one of `refusedRoutines`), sets a MySQL variable, or
// holds a comment MySQL would run.
namespace CommandTextCheck {

void requireOneSelect(const QString &providerName, const QString &sql, DatabaseKind kind,
                      const QStringList &refusedRoutines = {});

// True when the text holds one statement (a final ";" and blanks after it are allowed).
bool isOneStatement(const QString &sql, DatabaseKind kind);

} // namespace CommandTextCheck
