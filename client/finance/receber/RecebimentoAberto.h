#pragma once

#include "client/forms/Cadastro.h"
#include "client/finance/RecebimentoPropagacao.h"
#include "client/finance/lancamento/FormularioEmAberto.h"

#include <memory>

namespace Ui {
class TfrmRecebimentoAberto;
}
class ClientDataSet;
class ModulosCliente;
class QKeyEvent;
class TSM;

// "Contas a Receber em aberto": the agency's open receivable instalments due in a window. The user
// ticks those that were paid, fills date, operation, account and charges, and saves: the ticked
// rows are settled in one server transaction (RecebimentoPropagacao carries each receipt on to the
// rental's events and the owners' payouts). The side panel shows the row's contract; the window also
// runs the row's slip, receipt and payout statement and hosts the import of bank return files.
//
// Ticks typed and not saved survive the window's activation; a save that another station's writing
// refused is tried again, and after the last try the ticks stay for the next save.
class TfrmRecebimentoAberto : public FormularioEmAberto {
    Q_OBJECT
public:
    TfrmRecebimentoAberto(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmRecebimentoAberto() override;

    Ui::TfrmRecebimentoAberto &ui() const { return *m_ui; }

    TUtils UtilsContaReceberAberto, UtilsContaReceber, UtilsRecibo, UtilsBoleto;
    TCadastro CadastroInquilino, CadastroProprietario;

    void btnProcurarClick();
    void Pesquisar();
    void btnImprimirClick();
    void btnAtualizarRecebimentoClick();
    void btnArquivoRetornoClick();
    void AbrirEditor() override;
    void lblReajustarClick();
    void menuBoletoClick(bool previa, bool novaData);
    void menuReciboClick(bool previa);
    void menuRepasseClick();
    void menuAbrirEditarRepasseClick();
    void menuIsentarAtrasoClick();
    void BoletoNumeroProteger();
    void PainelLateral() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *event) override;
    QVariant aparencia(int linha, const QString &campo, int papel) const override;
    void gradeClique(const QModelIndex &celula) override;
    void menuExibir(const QPoint &ponto) override;
    void valoresMostrados() override;
    void ativar() override;

private:
    // A sale's row takes no bank fee or other expense.
    void colunasContrato(bool locacao, bool venda) override;
    void ligarControlador();
    void ligarControles();
    bool gradeTecla(QKeyEvent *tecla);
    void okAlternar();
    void gradeEditavel(bool editavel);
    void repasseProprietarioEscolhido();

    std::unique_ptr<Ui::TfrmRecebimentoAberto> m_ui;
    RecebimentoPropagacao m_propagacao;
    int m_retornoAcrescimo = 0; // what the return panel added to the window's height
};
