#pragma once

#include "platform/packet/ConnectionSettings.h"

#include <QString>
#include <optional>

// Agency databases are brought to this program's schema version as the server opens them
// (AgencySchema::upgrade): a local service's database on start, a cloud account's when it is first
// connected, any other the first time a session's connection to it opens. Once per database and
// process: a database found at the version is not looked at again; an upgrade runs on a thread of its
// own while the server keeps answering, so a client can wait for it (TServidorUtils.BancoDadosVersao
// answers the version reached so far); sessions that need the database wait for the upgrade.
//
// Before the first step of a Firebird database a backup is taken (BackupAtualizacao) and where it is
// goes to the log. Every upgrade writes its lines to "TavrelAtualizacao.Log" in the server's log
// folder and to the standard error. A failure or a refusal (a database newer than the program, or too
// old) stays the database's answer until the server starts again; the database is at the last
// version a step completed, and the message names the step and the backup.
namespace AtualizacaoBanco {

// The server's log folder (the backups of a Firebird server's databases go there too); set on start.
void Configurar(const QString &pastaLogs);

// Looks at the database's version here, and starts the upgrade on a thread of its own when it is
// older, unless that was done already in this process. True when the database is at the program's
// version. AppError with the refusal or the failure when one is known; an error reading the version
// (the database unreachable) reaches the caller, and the next call looks again.
bool Iniciar(const ConnectionSettings &banco);

// Iniciar, then waits for the upgrade when one runs; AppError as Iniciar when it fails.
void Aguardar(const ConnectionSettings &banco);

// While an upgrade of the database runs: the version it reached so far. Nothing when none runs in this
// process (the database's own settings row tells its version). AppError with the failure or refusal.
std::optional<QString> VersaoEmAndamento(const ConnectionSettings &banco);

} // namespace AtualizacaoBanco
