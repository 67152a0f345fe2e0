#pragma once

#include "server/services/documents/LinhasConsulta.h"

class TMelroSqlConstrutor;
class TQuery;

// The month's receivable lines of selected rental instalments, in one statement for all of them:
// for each selected instalment (SELECIONADA_ID) the lines of its own kind and the rental-event
// lines of any kind but a deposit's (for a deposit: but an event's), in line-id order, with the
// line's receivable, event and texts. The query returned takes the conditions that select the
// instalments (on contareceber_parcelas and contarecebers, the selected instalment's tables).
TQuery &EventosReceberMontar(TMelroSqlConstrutor &construtor);

// The lines above of the instalments whose ids are given, by instalment id.
QHash<qint64, LinhasConsulta> EventosReceberLer(Connection &conexao, const QList<qint64> &parcelas);
