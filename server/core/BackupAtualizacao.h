#pragma once

#include "platform/packet/ConnectionSettings.h"

#include <QDateTime>
#include <QString>

// The backup an upgrade takes of a Firebird database before its first step: beside an embedded
// database's file (a Firebird server's database, whose file this computer may not see: in
// pastaServidor), named after the database, the version it had and the moment, as in
// "agencia-versao6-20261214-153000.fbk". It is kept after the upgrade; of one database's upgrade
// backups only the three newest stay. Answers where the backup is; AppError when it could not be
// taken (see BackupFirebird), and then no older one was removed.
namespace BackupAtualizacao {

inline constexpr int Mantidas = 3;

QString Executar(const ConnectionSettings &banco, int versao, const QString &pastaServidor, const QDateTime &momento);

} // namespace BackupAtualizacao
