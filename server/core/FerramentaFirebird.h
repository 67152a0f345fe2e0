#pragma once

#include "platform/packet/ConnectionSettings.h"

#include <QString>
#include <QStringList>

// Firebird's command-line tools (gbak, gfix) run on a database. Started by argument list, never
// through a shell, in the embedded engine's shared environment (FirebirdEnvironment::toolEnvironment)
// so they reach a file this server holds open. The user and password of a Firebird server reach the
// tool only through ISC_USER and ISC_PASSWORD in its environment, never on its command line, which
// every user of the computer can read.
namespace FerramentaFirebird {

// Runs the tool (a program name found in PATH) with the arguments and waits up to prazoMs; answers
// what it wrote. AppError naming the tool with what it wrote when it cannot start, is still running at
// the deadline (it is killed then), ends with a code other than 0 or writes an error: the tools do
// not always set their exit code when something went wrong.
QString Executar(const QString &ferramenta, const QStringList &argumentos, const ConnectionSettings &banco, int prazoMs);

} // namespace FerramentaFirebird
