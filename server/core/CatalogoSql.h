#pragma once

#include "platform/data/Provider.h"
#include "platform/packet/DatabaseKind.h"

#include <QString>

// Pieces of SQL the provider tables share.
namespace CatalogoSql {

// The column of the person a receivable or payable names, from the table its person key points
// to, keys tested in the order of the open-item lists: broker, tenant or buyer, owner, lead,
// other, guarantor.
QString PessoaDoDocumento(const QString &documento, const QString &coluna);

// A text constant as a varying text of that size: Firebird gives a quoted constant of a union the
// fixed type of the longest, padded with blanks.
QString Texto(DatabaseKind tipo, const QString &texto, int tamanho);
// An expression as a text of that size. In MySQL it takes the tables' collation, so that a union
// may join it with a column.
QString TextoDe(DatabaseKind tipo, const QString &expressao, int tamanho);
// An empty (null) text column of that size, for a field a table does not keep.
QString TextoNulo(DatabaseKind tipo, int tamanho);

// The calling session's cash-flow rows (named parameter :sessao) as the screen shows them: the rows
// of fluxocaixas and, for a realised flow by bank entry, one row per entry of the accounts and
// period fluxocaixa_contas holds, read from the entries themselves (running balance from the
// period's opening balance, the plain instalment the entry settled). An entry's row takes the id
// after the session's highest, in date then entry order. Without ORDER BY: in the order of
// FluxoCaixaExibidoOrdem(), an entry's row reads the session's highest id and the opening balance,
// to which ID and ACUMULADO add the running totals of NUMERACAO (1 an entry) and MOVIMENTO (its value).
QString FluxoCaixaExibido();
QString FluxoCaixaExibidoOrdem();
// The FROM of the entries of the calling session's realised flow by entry (alias l; its accounts and
// period, alias c: contacorrente_id, datainicial, datafinal, saldoinicial), and
// an entry's "entrada" or "saida" (DECIMAL(18, 4)).
QString FluxoCaixaLancamentos();
QString FluxoCaixaMovimento(const QString &coluna);

// The fields of a packet as the catalogue writes them: "ID integer, key; NOMERAZAO varchar(50), not null;
// VALOR decimal(19,2); OBS text" (also char(n), float, date, timestamp, blob, small and big integer).
// Each states its type, size, key and required mark; whether it is written stays with the table.
QList<ProviderField> Campos(const QString &catalogo);

} // namespace CatalogoSql
