#pragma once

#include "platform/data/SqlWords.h"
#include "platform/packet/Delta.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// How a column a client must not see as stored reaches it.
enum class Protection {
    Hidden,     // never delivered (null in packets); a new non-empty value is stored in the server's form
    Marker,     // delivered as the marker when set; written only when a change brings another value
    Masked,     // delivered masked to its last four characters; never written by a client
    Restricted, // delivered as stored to callers allowed to see it, as the marker to others; the
                // marker written back keeps the stored value
    Secrets,    // a document holding secrets: delivered with them hidden (hideSecrets); what comes back
                // gets the stored secrets where it holds the marker (keepSecrets)
};

struct ProtectedColumn {
    QString table;
    QString column;
    Protection protection = Protection::Hidden;
};

// What a server protects in every provider's packets, changes and command texts. A column counts as
// protected in a statement that names its table, or in a provider that writes that table.
class ProviderSafeguards {
public:
    static const QString Marker; // "*****"

    QList<ProtectedColumn> columns;
    QStringList refusedRoutines;                        // the schema's routines a client SELECT may not call
    QStringList sessionTables;                          // tables of per-session rows, read only through their providers
    std::function<QString(const QString &)> storeHidden; // the stored form of a new Hidden value
    // Asked before an open that may deliver a Restricted column of that table.
    std::function<bool(const QString &table)> callerMaySeeRestricted;
    // A Secrets document as delivered, and as stored from what came back and what is stored.
    std::function<QVariant(const QVariant &stored)> hideSecrets;
    std::function<QVariant(const QVariant &written, const QVariant &stored)> keepSecrets;

    // Refuses (AppError) a command text that names a protected column (Hidden, Marker or Masked)
    // together with its table, or reads every column of a table holding a protected column (*)
    // where a set operation, a common table expression or a column list could rename them by
    // position; or, unless the caller may see it, uses a Restricted column otherwise than as a
    // plain output column (restrictedBeyondPlainOutput).
    void checkCommandText(const QString &providerName, const SqlWords &text) const;
    // The Restricted column the text uses anywhere but as a plain, unaliased output column of its
    // first SELECT (in an expression, a function, an alias, a derived table, a condition, a join,
    // an ordering or grouping, also by position), or none.
    const ProtectedColumn *restrictedBeyondPlainOutput(const SqlWords &text) const;
    // Refuses (AppError) a remote session's command text that names a table of per-session rows:
    // its providers keep the caller to its own rows, a free SELECT would not.
    void checkSessionTables(const QString &providerName, const SqlWords &text) const;

    // The protection of a field of that name in a statement of those words writing that table.
    const ProtectedColumn *protectionOf(const QString &field, const SqlWords &text, const QString &table) const;
    // The first table with a Restricted column the statement names; empty when none.
    QString restrictedTableOf(const SqlWords &text) const;

    // The value a client receives for a stored one (Secrets: as stored; see deliver).
    static QVariant delivered(Protection protection, const QVariant &stored, bool maySeeRestricted);
    // The same, Secrets hidden.
    QVariant deliver(Protection protection, const QVariant &stored, bool maySeeRestricted) const;
    // Makes a record's new value of a protected field what may be written: unchanged, or the form
    // to store. For Secrets the record's old value must be the stored one.
    void guardChange(Protection protection, DeltaRecord &record, int field) const;
};
