#pragma once

#include "platform/packet/ConnectionSettings.h"

#include <QString>
#include <QStringList>
#include <functional>

// Firebird's command-line tools (gbak, gfix) run on a database. Started by argument list, never
// through a shell, in the embedded engine's shared environment (FirebirdEnvironment::toolEnvironment)
// so they reach a file this server holds open. The user and password of a Firebird server reach the
// tool only through ISC_USER and ISC_PASSWORD in its environment, never on its command line, which
// every user of the computer can read.
namespace FerramentaFirebird {

struct Resultado {
    int codigo = 0;     // the exit code; -1 when it crashed
    QString saida;      // what it wrote, trimmed
    // The tools do not always set their exit code when something went wrong: an "error" in what
    // they wrote counts too.
    bool falhou() const;
};

// What each line the tool writes is told to, as it comes.
using Linha = std::function<void(const QString &linha)>;

// Runs the tool (a program name found in PATH) with the arguments and waits up to prazoMs; answers
// how it ended. AppError naming the tool when it cannot start or is still running at the deadline
// (it is killed then).
Resultado Rodar(const QString &ferramenta, const QStringList &argumentos, const ConnectionSettings &banco, int prazoMs,
                const Linha &linha = {});

// Rodar, and answers what it wrote; AppError naming the tool with what it wrote when it failed.
QString Executar(const QString &ferramenta, const QStringList &argumentos, const ConnectionSettings &banco, int prazoMs,
                 const Linha &linha = {});

} // namespace FerramentaFirebird
