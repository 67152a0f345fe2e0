#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class ClientDataSet;

// The web customer-area password of owners and tenants: stored enciphered with the installation's
// key (contract letters merge it, the customer area reads it); the server delivers it only to the
// users these rules let see it and "*****" to the others.
namespace SiteSenhaRegras {

// The user (the row of TDMO.cdsUsuario) may see, type and generate passwords: an administrator, a
// user with released administrator functions, or one whose setting
// Aplicacao.Windows.ClienteArea.Administrador is "Sim".
bool Administra(const ClientDataSet &usuario);

// The clear text of a stored password; empty when it cannot be deciphered (the marker included).
QString Decifrar(const QVariant &armazenada);

// What leaving the box writes: nothing when the box holds the stored password; otherwise the
// enciphered box, or null for an empty box.
std::optional<QVariant> AoSair(const QString &caixa, const QVariant &armazenada);

} // namespace SiteSenhaRegras
