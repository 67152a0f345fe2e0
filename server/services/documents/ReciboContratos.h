#pragma once

#include "server/services/documents/LinhasConsulta.h"

#include <QHash>
#include <QStringList>

class Connection;

// Every rental or sale (`tabela`: "locacaos" or "vendas") with the columns of it a receipt shows
// (`colunas`), its property's address and the owner of the property's first share
// (PROPRIETARIO_ID, null without shares), by contract id; a contract whose property is missing is
// left out. The first share is picked here: sorting every contract's shares in the statement cost
// more than the read.
QHash<qint64, LinhaConsulta> ReciboContratosLer(Connection &conexao, const QString &tabela, const QStringList &colunas);
