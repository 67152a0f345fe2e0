#pragma once

#include "platform/packet/ConnectionSettings.h"
#include "server/services/documents/LinhasConsulta.h"
#include "server/services/documents/PagadoresUniao.h"

#include <QHash>

struct ReciboSelecao;

// What a receipt job reads before it composes: the payers, the rentals and sales, the owners (the
// name and documents of each, by id), the settings and the month's receivable lines of each
// selected rental instalment (by instalment id, in line-id order). Read only from then on, it may
// serve several threads at once.
struct ReciboLeitura {
    PagadoresUniao pagadores;
    QHash<qint64, LinhaConsulta> locacoes, vendas, proprietarios;
    LinhaConsulta configuracoes;
    QHash<qint64, LinhasConsulta> linhasMes;
};

// Reads them on the database of `parametros`: the payers, the contracts and the rest side by
// side, each on a connection of its own (none depends on another, and each statement already read
// on its own, outside any transaction). A failed read fails the whole.
ReciboLeitura ReciboLeituraLer(const ConnectionSettings &parametros, const ReciboSelecao &selecao);
