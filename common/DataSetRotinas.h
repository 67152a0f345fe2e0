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

// Posts an open edit and sends the changes with no error tolerated: the server's first refusal
// becomes an AppError with its message (Recusa when it gave none). ManterLog keeps the changes in the
// log, for a save inside a server transaction that may still be cancelled (merge it after the commit).
void DataSetAplicar(ClientDataSet &dataSet, const QString &Recusa, bool ManterLog = false);

// Toggles the order on the field: an ascending index "a"+field, or when that is the current one a
// descending index "d"+field; each is added the first time it is needed.
void DataSetOrdenar(ClientDataSet &dataSet, const QString &campo);

// A tick column's title clicked: every row takes the first row's value of the field; the cursor
// stays on its row.
void DataSetMarcacaoCopiar(ClientDataSet &dataSet, const QString &campo);

// Puts a field of the type the database kind delivers in place of a persistent field, keeping its
// name, display label, position and key flag; the data set is closed first.
//   "MySQL":    integer and small integer -> large integer; string -> memo, or else memo -> string.
//   "Firebird": float -> exact decimal; large integer -> integer.
//   other kinds: nothing.
// Exact decimals (money) stay exact on MySQL: they are never turned into floats.
void CampoTipoAjustar(ClientDataSet &dataSet, const QString &campo, const QString &bancoDadosTipo);
