#pragma once

#include <QString>
#include <QStringList>

class ClientDataSet;

// The records a screen offers a template's list "ListaCadastro": per record the prefix, its key as
// at least ten digits with leading zeros, then " | " and the value of each display column that is
// not empty. All rows (a data set named "cdsBoleto" skips the slips not ticked), or only the
// current one when its key is not empty. Without a key column the key is the record's person key
// field. The cursor does not move.
QStringList PreencheFiltroRegistro(const ClientDataSet &dataSet, const QString &prefixo, bool todos, const QStringList &campos,
                                   const QString &chave);
