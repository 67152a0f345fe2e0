#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The six person tables, in the order the person lookups walk them.
const QStringList &CadastroTabelas();

// The foreign-key field that points to a person table: the trimmed name less its last letter,
// then "_ID" (PROPRIETARIOS gives PROPRIETARIO_ID); an empty name gives that of the first table.
QString ChaveEstrangeiraNome(const QString &tabela);

// Which person table a record belongs to, from the record's fields (name to value, names matched
// without regard to case): the first table whose key field holds an id above 0; when key fields
// exist but none holds an id, the first table; with none of the six fields, an empty text.
QString CadastroTabelaObter(const QVariantMap &campos);
