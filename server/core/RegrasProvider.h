#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QString>

class Provider;

// A remote session's request to a provider of a main data module, served under the server's rules
// for the session's user: the screen rights of a provider that belongs to a screen
// (DireitosProvider), the writes to users, groups, rights and the usage-log switches
// (GravacoesUsuarios), the notes (AnotacoesRegras), the rows of the person search
// (PesquisaPadraoAcesso) and the addresses of the property search (PesquisaImovelAcesso). Other
// requests go to the provider as they come.
namespace RegrasProvider {

QByteArray Atender(Provider &provider, const QString &operation, const QCborMap &request);

} // namespace RegrasProvider
