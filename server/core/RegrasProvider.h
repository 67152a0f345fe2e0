#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QHash>
#include <QString>
#include <functional>

class Connection;
class Provider;
struct Delta;

// A remote session's request to a provider of a main data module, served under the server's rules
// for the session's user: every read (an open, a blob) under the user's rights on the tables it
// names (DireitosLeitura) and on the provider's screen (DireitosProvider), an owner's sub-records
// only for an owner the user may see (ProprietarioDetalhes), and the writes under the screen's
// rights, the rules of users, groups, rights and the usage-log switches (GravacoesUsuarios), of the
// notes (AnotacoesRegras) and of the person registers (GravacoesPessoas), each reading the changes'
// fields as the provider resolved them; the rows of the person search (PesquisaPadraoAcesso) and
// the addresses of the property search (PesquisaImovelAcesso).
namespace RegrasProvider {

// modulo: the data module serving the provider (its rights entry may be the module's own).
QByteArray Atender(Provider &provider, const QString &modulo, const QString &operation, const QCborMap &request);

// What an area adds for a provider of its own, each under the calling session's rights: before the
// first packet of an open (a row mask on what travels), conditions narrowing the tables any of its
// statements reads (table in lower case -> condition on its own columns), and before an apply
// (AppError refuses the changes, nothing written). A list gathered from many screens' tables may
// read those the user may not consult as empty instead of being refused whole.
struct RegraArea {
    std::function<void(Provider &provider)> antesLer;
    std::function<QHash<QString, QString>()> condicoes;
    std::function<void(Connection &conexao, const Delta &delta)> antesGravar;
    bool telasSemDireitoVazias = false;
};
// Set once when the server's classes register; a provider has at most one.
void RegraRegistrar(const QString &provider, RegraArea regra);
// True when the provider's area reads the tables its user may not consult as empty.
bool TelasSemDireitoVazias(const QString &provider);

} // namespace RegrasProvider
