#pragma once

#include "platform/packet/DatabaseKind.h"

#include <QHash>
#include <QSet>
#include <QString>

struct DireitosUsuario;

// What the logged-in user of the calling session may read, by the same two rules on every path
// that reads for him (a provider's own SELECT, a client's command text, a server method's query):
//  - a table that belongs to screens (TelaDaTabela) is read only with CONSULTA on one of them (a
//    right is refused by "Não");
//  - a table whose rows he sees only in part (the owners and their bank accounts, by the owner
//    access levels: all for an administrator, none without access; the private notes of others;
//    the chat rooms he takes no part in)
//    is read through a derived table of the rows he may see, filtered on the table's own columns
//    as the server reads them: no alias, join, union or expression of the text reaches the other
//    rows. The owners' own providers refuse a user without access (DireitosProvider).
namespace DireitosLeitura {

// How a search that reads every kind of person narrows instead of refusing.
struct Estreitamento {
    // A table of a screen the user may not consult gives no rows (the read goes on).
    bool telasSemDireitoVazias = false;
    // A user without owner access sees the owners as a user does: the non-confidential and his own.
    bool proprietariosSemAcessoComoUsuario = false;
    // The owners are read whole: the caller masks the person columns of those the user may not see.
    bool proprietariosMascarados = false;
    // More conditions per table (lower case) on its own columns, joined with AND.
    QHash<QString, QString> adicionais;
};

// The statement to run in place of `sql`. AppError with the permission gate's message naming the
// screen whose right is missing, or when the text names such a table where the server cannot
// narrow it (qualified by another database's name).
QString Consulta(const QString &sql, DatabaseKind tipo);
// The same for a user of those rights.
QString Consulta(const QString &sql, DatabaseKind tipo, const DireitosUsuario &direitos);
QString Consulta(const QString &sql, DatabaseKind tipo, const DireitosUsuario &direitos, const Estreitamento &estreitamento);

// The tables `sql` reads as the rules above see them (lower case): every name that is not a
// column's qualifier nor an alias given with AS.
QSet<QString> Tabelas(const QString &sql, DatabaseKind tipo);

} // namespace DireitosLeitura
