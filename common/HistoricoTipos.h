#pragma once

#include <QHash>
#include <QString>

// The kind of a row of a contract history (a property's, a tenant's, a guarantor's) in words: the
// rows keep the table's code ("LOCACAO", "VENDA", "RESERVA") that their double click routes by.
const QHash<QString, QString> &HistoricoTipos();
