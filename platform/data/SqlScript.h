#pragma once

#include "platform/packet/DatabaseKind.h"

#include <QList>
#include <QString>

class Connection;

// Scripts of many SQL statements, as the schema files are written:
//   - statements end with ";" (quoted text and comments are skipped when looking for it);
//   - Firebird: "SET TERM ^ ;" makes "^" the terminator, so procedure and trigger bodies keep their
//     inner ";" ("SET TERM ; ^" switches back);
//   - MySQL: "DELIMITER $$" on a line of its own does the same, up to the end of that line;
//   - "COMMIT" or "COMMIT WORK" commits what went before.
// Tool commands of the engines' command-line programs (CONNECT, SET SQL DIALECT, SOURCE...) are not
// understood: scripts hold statements only.
namespace SqlScript {

struct Statement {
    QString text; // without its terminator, leading blanks or leading comments
    int line;     // where it starts in the script, counting from 1
};

QList<Statement> split(const QString &script, DatabaseKind kind);

// Runs every statement in order on the connection, stopping at the first failure with a
// DatabaseError that names the statement (its line and start) and keeps the engine's code. Outside a
// transaction each statement commits as it runs, so a failure leaves the earlier ones done
// (MySQL cannot undo DDL anyway): a database being created is dropped by the caller on failure.
void run(Connection &connection, const QString &script);

} // namespace SqlScript
