#pragma once

#include "platform/packet/ConnectionSettings.h"
#include "server/core/FerramentaFirebird.h"

#include <QString>
#include <functional>

// A backup of a Firebird database by the engine's own tool (gbak -b), while the database stays in
// use. The file is written under "<arquivo>.parcial" and takes its name only when gbak reported
// success and left something in it, so a backup cut short never passes for one: an older file of
// that name is replaced only by a complete backup. AppError with gbak's message otherwise, with
// nothing left behind.
namespace BackupFirebird {

// What must hold of the finished copy before it takes its name (it is given the copy's file);
// AppError when it does not, and the copy goes.
using Prova = std::function<void(const QString &copia)>;

// The tool's lines go to `linha` as it writes them (none without -v).
void Executar(const ConnectionSettings &banco, const QString &arquivo, const Prova &provar = {},
              const FerramentaFirebird::Linha &linha = {});

} // namespace BackupFirebird
