#pragma once

#include <QString>

// What other screens ask of the chart of accounts (TfrmPlanoConta), by class name, linking
// client/finance only: the chart opens told which screen asks, and a double click on an account
// hands it to that screen's record ("ContasReceber", "ContasPagar", "EventoLocacao").
namespace PlanoContaServicos {

inline const QString Classe = QStringLiteral("TfrmPlanoConta");
// The chart's operation, registered while the program runs: the asking screen's name.
inline const QString OrigemDefinir = QStringLiteral("TfrmPlanoConta.PlanoContaOrigem");

void ContaEscolher(const QString &origem);

} // namespace PlanoContaServicos
