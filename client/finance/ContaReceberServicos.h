#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class ClientDataSet;
class ModulosCliente;
class TSM;

// What other screens ask of the receivable editor (TfrmContaReceber) and, from it, of the payable
// editor, by class name: the main window's action opens the editor (or brings it forward) and the
// open editor's operation runs. Callers link client/finance only, never the editor's folder.
//
//   ContaReceberServicos::AbrirParcelamento(modulos.DMA().dataSet("cdsAdmLocacaoReceber"), inquilino, documento, parcela);
//
// The editor registers, while open: "TfrmContaReceber.AbrirParcelamento" (the data set as a QObject,
// the person's key, the document, the instalment), "TfrmContaReceber.ExibirDadosPainel",
// "TfrmContaReceber.PainelDetalhesExpandir", "TfrmContaReceber.GridExibeOcultaColunas", and for the
// data module's scroll events "TfrmContaReceber.BoletoNumeroProteger", "TfrmContaReceber.DetalhesPainel"
// and "TfrmContaReceber.PainelReajusteExibir". A payout opens in the payable editor through its
// "TfrmContaPagar.ContaPagarLocalizar" (the person's key field and id, the payable, the instalment).
namespace ContaReceberServicos {

inline const QString Classe = QStringLiteral("TfrmContaReceber");

// Opens the editor on a person (the key of DataSetCadastro's current row that ChvPrincipal fills),
// one of its documents and one instalment.
void AbrirParcelamento(ClientDataSet &DataSetCadastro, qint32 ChvPrincipal, qint32 ChvContaReceber, qint32 ChvContaReceberDet);
// The editor's detail panel, its widening, its grid's columns for the current document.
void ExibirDadosPainel();
void PainelDetalhesExpandir();
void GridExibeOcultaColunas();

// The slip-number guard of an instalment grid: when the document column is the one being left and
// its loaded value held a digit (it may be a slip's number) and was changed, asks; "Não" puts the
// loaded value back and posts the row. focar gives the grid the focus back.
void BoletoNumeroProteger(ClientDataSet &DataSetParcela, bool ColunaDocumento, const std::function<void()> &focar = {});

// The payouts of the document's rental (rent or deposit kind) or sale, in
// DMF.cdsCtaReceberAbrirEditarRepasse, in the server's dialect; the number of rows.
int RepassesAbrir(TSM &sm, ModulosCliente &modulos, const ClientDataSet &Documento);
// Opens the payable editor on the payout in the current row of cdsCtaReceberAbrirEditarRepasse, on
// its instalment of the number in Query's current row (PARCELA).
void AbrirContaPagar(TSM &sm, ModulosCliente &modulos, const ClientDataSet &Query);

// The document screens of other areas run for an instalment list's current row, by class name:
// the slip (preview or print, as a booklet, with a new due date asked for), the receipt, the owner
// payout statement of the row's contract (TfrmRepasse, 999 days around the due date) or, with the
// setting REPASSEIMPRIMIRQUITAR "Sim", the single payout's statement from the payable editor.
// Chave is the list's column holding the instalment's id.
void BoletoImprimir(ClientDataSet &Parcelas, bool Previa, bool Carne, bool NovaData, const QString &Chave = QStringLiteral("ID"));
void ReciboImprimir(ClientDataSet &Parcelas, bool Previa, const QString &Chave = QStringLiteral("ID"));
// Documento carries LOCACAO_ID or VENDA_ID (or both) and TIPORECEITA; Parcela PARCELA and VENCIMENTO. The owner's
// e-mail is loaded by emailProprietario once the statement stands on its payout.
void RepasseImprimir(TSM &sm, ModulosCliente &modulos, const ClientDataSet &Documento, const ClientDataSet &Parcela,
                     const std::function<void()> &emailProprietario);

} // namespace ContaReceberServicos
