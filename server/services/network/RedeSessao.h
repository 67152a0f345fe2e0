#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

class Connection;

// What a partner withholds from the other members, by the kind of rows: a property's address
// ("imovels", endereco_exibir), a lead's contact ("precadastros") or an owner's ("proprietarios",
// both contato_dados_exibir).
struct RedeParceiroDefinicoes {
    QSet<QString> retidos; // the kinds of rows whose data this partner withholds
};

// The network the session's network connection points at: its name, the caller's member id in it
// and every member's settings. Rows of no member (id 0 or none) withhold nothing.
struct RedeAberta {
    QString nome;
    qint32 parceiroId = 0;
    QHash<qint32, RedeParceiroDefinicoes> parceiros;
    // The kinds of data the session's user sees of no row (a freelance broker: the properties'
    // addresses), whatever the members allow.
    QSet<QString> retidosDeTodos;

    // The members that let the others see that kind of data.
    QList<qint32> parceirosQueExibem(const QString &dados) const;
    // True when the row of that member (null or 0: no member) must come without that kind of data.
    bool retido(const QString &dados, const QVariant &parceiroId) const;
};

namespace RedeSessao {

// The account of the calling session: a cloud account the login fixed. AppError for a local-mode
// session (networks exist only in the cloud).
QString ContaDaSessao();
// AppError unless ContaLogada is the session's account: a caller speaks only for its own.
void ExigirContaDaSessao(const QString &ContaLogada);

// Points the session's network connection at the network's database, for an active member of an
// active network only, read-only; the caller's member id and the members' settings stay with the
// session for the network's data module. Errors name what is missing and leave nothing opened.
Connection &Abrir(Connection &diretorio, const QString &RedeNome);

// The network the session last opened; AppError "Nenhuma rede selecionada." when none.
const RedeAberta &Atual();

} // namespace RedeSessao
