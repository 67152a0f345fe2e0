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
ConnectionSettings Configuracao(const QString &destino);

} // namespace DestinoBanco
