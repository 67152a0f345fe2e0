#pragma once

#include <QString>

// What other screens ask of the payable editor (TfrmContaPagar), by class name: the main window's
// action opens the editor (or brings it forward) and the open editor's operation runs. Callers link
// client/finance only, never the editor's folder.
//
//   ContaPagarServicos::ContaPagarLocalizar(QStringLiteral("PROPRIETARIO_ID"), proprietario, contaPagar, parcela);
//
// The editor registers, while open: "TfrmContaPagar.ContaPagarLocalizar" (the person's key field and
// id, the payable, the instalment), "TfrmContaPagar.ExibirDadosPainel", "TfrmContaPagar.ExibeOcultaColunas",
// "TfrmContaPagar.PainelDetalhesExpandir", "TfrmContaPagar.menuRepasseClick", "TfrmContaPagar.TotalDespesas"
// (the document and instalment data sets as QObjects; a float), "TfrmContaPagar.ImovelMostrar" for the
// property search's pick and, for the data module's scroll, "TfrmContaPagar.DetalhesPainel".
namespace ContaPagarServicos {

inline const QString Classe = QStringLiteral("TfrmContaPagar");

// Opens the editor on a person (its key field, such as "PROPRIETARIO_ID", and id), one of its payables
// and one instalment, with the totals, panel, status and columns of that instalment.
void ContaPagarLocalizar(const QString &ChaveNome, qint32 ChaveValor, qint32 ContaPagarId, qint32 ContaPagarParcelaId);
// The payout statement of the editor's current instalment, paid first when the settings ask it.
void menuRepasseClick();

} // namespace ContaPagarServicos
