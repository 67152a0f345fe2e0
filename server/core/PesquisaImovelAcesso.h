#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QSet>
#include <QString>
#include <functional>

class Provider;
struct DataPacket;

// A freelance broker (the agency's "captured only" setting, for a user who is not an administrator)
// sees the address of a property only when he is one of its brokers or when it has no broker. The
// property search (dspPesquisaImovel) answers the other rows with the address "Não informado" and
// the complement, postal code and development empty, and leaves them out when its condition names
// an address or development column (a search cannot find them by what it may not see), whatever
// statement the client sends and in both dialects.
namespace PesquisaImovelAcesso {

// True for such a session.
bool EnderecosRetidos();
// The columns of a property's address (table "imovels") and of its development's name.
bool ColunaEndereco(const QString &tabela, const QString &coluna);
// Whether a statement's conditions (outside its column lists) name such a column.
bool CondicaoNomeiaEndereco(const QString &sql, bool mysql);
// The ids of the properties whose address the session's broker may not see.
QSet<qint64> ImoveisOcultos();
// The address columns of the rows for which `oculta` is true: "Não informado" for the address,
// empty for the others.
void EnderecosOcultar(DataPacket &pacote, const std::function<bool(const QVariantList &linha)> &oculta);

bool Regida(const QString &provider);
// The provider's answer as `ler` reads it (under the session's read rights), with those rows
// hidden or left out for such a session.
QByteArray Abrir(const Provider &provider, const QCborMap &request, const std::function<QByteArray()> &ler);

} // namespace PesquisaImovelAcesso
