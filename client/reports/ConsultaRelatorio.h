#pragma once

#include "platform/report/ReportData.h"

#include <memory>

class ClientDataSet;
class ProviderConnection;

// A template's query runs in the user's session: the SELECT goes to the report provider as command
// text (the server checks it is one reading statement and drops protected columns) with its values
// as bound parameters.
inline const QString ProvedorConsultaRelatorio = QStringLiteral("dspRelatorioConsulta");

std::unique_ptr<report::RowSource> ConsultaRelatorioExecutar(ProviderConnection &conexao, const QString &select,
                                                             const QList<report::BoundParameter> &parametros);

// The visible rows of a client data set, as the engine reads them.
std::unique_ptr<report::MemoryRowSource> DataSetLinhas(const ClientDataSet &dataSet);
