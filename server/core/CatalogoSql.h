#pragma once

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

} // namespace CatalogoSql
