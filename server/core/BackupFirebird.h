#pragma once

#include "platform/packet/ConnectionSettings.h"

#include <QString>

// A backup of a Firebird database by the engine's own tool (gbak -b), while the database stays in
// use. The file is written under "<arquivo>.parcial" and takes its name only when gbak reported
// success and left something in it, so a backup cut short never passes for one: an older file of
// that name is replaced only by a complete backup. AppError with gbak's message otherwise, with
// nothing left behind.
namespace BackupFirebird {

void Executar(const ConnectionSettings &banco, const QString &arquivo);

} // namespace BackupFirebird
