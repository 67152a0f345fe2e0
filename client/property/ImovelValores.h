#pragma once

#include <QString>

class ClientDataSet;

// The prices per m², the financing years and the area caption of a property, from its type.
namespace ImovelValores {

// VALORVENDAM2 and VALORLOCACAOM2 of the current record (put in edit): the prices over the area
// the type counts (built area for a house, useful area for an apartment or flat, land for land or
// rural, built or else useful area for commercial), rounded to cents half away from zero; 0 without
// an area; a "Box" keeps its values.
void ValorM2Calcular(ClientDataSet &imovel);

// FINANCIAMENTOANOS := FINANCIAMENTOMESES / 12.
void FinanciamentoAnosCalcular(ClientDataSet &imovel);

// The caption of the area edit: "Área Total", "Const./A. Tot." or "Construída".
QString AreaLegenda(const QString &tipo);

} // namespace ImovelValores
