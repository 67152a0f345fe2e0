#pragma once

#include "platform/packet/ConnectionSettings.h"

#include <QString>

// Where a session's database is, as the session keeps it: "perfil:<number>" (a profile of this
// server's INI file, local mode) or "conta:<account>" (a cloud account of the central directory).
// The server resolves the connection itself: a client never names driver, host, user or password.
namespace DestinoBanco {

// A profile number ("1" to "100") or an account name, as ConectarBancoDados receives it;
// AppError "Informe a conta para continuar." for an empty account.
QString DeTexto(const QString &bancoDados);
bool EhPerfil(const QString &destino);
// The account of a "conta:" destination, empty for a profile.
QString Conta(const QString &destino);
// The connection settings of a destination; an empty one is profile 1 (the local service's own).
// A profile's embedded database is created when its file does not exist yet.
ConnectionSettings Parametros(const QString &destino);
// Parametros, once the database is at the program's version: an older one is upgraded first (or
// the upgrade already running is waited for; see AtualizacaoBanco). AppError when it is refused or
// its upgrade failed. What a connection to do the session's work on is opened with.
ConnectionSettings Configuracao(const QString &destino);
// Configuracao of a cloud account's database.
ConnectionSettings ContaConfiguracao(const QString &conta);

} // namespace DestinoBanco
