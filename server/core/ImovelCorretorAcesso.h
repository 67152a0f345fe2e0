#pragma once

#include "platform/packet/Delta.h"

#include <QSet>
#include <QString>
#include <optional>

class Connection;
class Provider;

// A freelance broker (the agency's "captured only" setting, for a user who is neither administrator
// nor has administrator functions released) works on the properties he listed. Of a property the
// property search withholds from him (PesquisaImovelAcesso: one with brokers, none of them him), the
// property screen's reads bring the address withheld (endereco "Não informado"; street kind, number,
// complement, postal code and map position empty) and the owners' person columns empty (the shares
// themselves stay); he changes only the properties he listed, and those without brokers (a property
// he is creating has none yet).
namespace ImovelCorretorAcesso {

// True for such a session.
bool Restrito();
// The properties whose address and owners the session's broker may not see; none when the session
// is not restricted.
std::optional<QSet<qint64>> ImoveisOcultos(Connection &conexao);

// The property register's provider (dspImovel) reads the properties' own columns only: its rows
// carry their real ids. Only "SELECT * FROM imovels" with conditions and order on them is taken from
// such a session's client; the address columns are withheld on the hidden ones.
void ImovelLeituraPreparar(Provider &provider, const QString &commandText);
// The changes of the property screen's providers that touch a property of another broker are
// refused, before anything is written. `coluna` is the property's id column of the changes.
void GravacaoVerificar(Connection &conexao, const Delta &delta, const QString &coluna);

// The providers these rules govern: the property and its owners' shares.
bool RegeImovel(const QString &provider);
bool RegeProprietarios(const QString &provider);

} // namespace ImovelCorretorAcesso
