#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QString>

class Provider;

// A remote session's request to a provider of a main data module, served under the server's rules
// for the session's user: every read (an open, a blob) under the user's rights on the tables it
// names (DireitosLeitura) and on the provider's screen (DireitosProvider), an owner's sub-records
// only for an owner the user may see (ProprietarioDetalhes), and the writes under the screen's
// rights, the rules of users, groups, rights and the usage-log switches (GravacoesUsuarios), of the
// notes (AnotacoesRegras) and of the person registers (GravacoesPessoas), each reading the changes'
// fields as the provider resolved them; the rows of the person search (PesquisaPadraoAcesso) and
// the addresses of the property search (PesquisaImovelAcesso).
namespace RegrasProvider {

QByteArray Atender(Provider &provider, const QString &operation, const QCborMap &request);

} // namespace RegrasProvider
