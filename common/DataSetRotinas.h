#pragma once

#include <QString>

class ClientDataSet;

// Tests and adjustments of client data sets that every screen uses.

// True when the current record has changes not yet posted, or posted changes not yet applied.
bool DataSetAlterado(const ClientDataSet &dataSet);

// True when the field's value differs from the value it had when read; two nulls are equal, a null
// and a value differ.
bool CampoAlterado(const ClientDataSet &dataSet, const QString &campo);

void DataSetReabrir(ClientDataSet &dataSet);

// Toggles the order on the field: an ascending index "a"+field, or when that is the current one a
// descending index "d"+field; each is added the first time it is needed.
void DataSetOrdenar(ClientDataSet &dataSet, const QString &campo);

// Puts a field of the type the database kind delivers in place of a persistent field, keeping its
// name, display label, position and key flag; the data set is closed first.
//   "MySQL":    integer and small integer -> large integer; string -> memo, or else memo -> string.
//   "Firebird": float -> exact decimal; large integer -> integer.
//   other kinds: nothing.
// Exact decimals (money) stay exact on MySQL: they are never turned into floats.
void CampoTipoAjustar(ClientDataSet &dataSet, const QString &campo, const QString &bancoDadosTipo);
