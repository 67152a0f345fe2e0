#pragma once

#include <QString>
#include <QStringList>

// Where an administrator's backup may go: a ".fbk" file inside one of the server's backup folders
// ([Servidor] PastasBackup; a relative name goes into the first), new or one that is a backup
// already (the tools' screen asks before replacing it). Never the live database, a file that is not
// a backup (the server's own files, the settings) nor a link; the folder must exist.
namespace BackupDestino {

// The file's absolute path; AppError saying why the name is refused.
QString Resolver(const QString &arquivo, const QStringList &pastas, const QString &bancoDeDados);

// True when the file begins as the engine's backups do.
bool EhBackup(const QString &arquivo);

} // namespace BackupDestino
