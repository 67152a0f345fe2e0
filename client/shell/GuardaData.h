#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The start's date check: this computer's date must be the server's, and the server's must not be
// before the last access recorded in the settings row.
namespace GuardaData {

// The server's date from TServidorUtils.ServidorHora ("dd/MM/yyyy hh:mm:ss", whatever the locale);
// AppError when the text is not in that form.
QDate ServidorData(const QString &servidorHora);

// Nothing when the start may go on; else the message that ends it. An empty last access counts as
// earlier than any date.
std::optional<QString> Verificar(const QDate &servidor, const QDate &hoje, const QDate &ultimoAcesso);

} // namespace GuardaData
