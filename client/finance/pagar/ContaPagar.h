#pragma once

#include "client/finance/lancamento/FormularioLancamento.h"

#include <memory>

namespace Ui {
class TfrmContaPagar;
}
class ClientDataSet;
class ContaPagarEventos;
class ModulosCliente;
class QModelIndex;
class TSM;

// "Contas a Pagar": one person's payable documents and their instalments, over the editor shared
// with the receivables. It adds: an owner payout not yet released is never paid, a rental payout's
// event lines are settled and reopened with it and count in its total, the replication interval of
// a sale plan, the property an owner's payable without contract is charged for. Its pages: the
// instalments, the payout instalment's event lines (ContaPagarEventos) and the event adder. Other
// screens reach it by class name through the operations it registers while open.
//
// A save asks first (and refuses an unreleased payout, and asks the several-owners question) before
// anything is written, then writes in one server transaction: the edited event lines, the document
// and its settlements.
class TfrmContaPagar : public FormularioLancamento {
    Q_OBJECT
public:
    TfrmContaPagar(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmContaPagar() override;

    Ui::TfrmContaPagar &ui() const { return *m_ui; }

    TUtils UtilsContaPagar, UtilsImovel;
    TCadastro Cadastro, CadastroProprietario;

    // The buttons and menus of this editor, as the user runs them.
    void btnImprimirClick();
    void btnPesquisaFinanceiraClick();
    void menuEstornarPagamentoClick() { menuEstornarClick(); }
    void menuOrdenarPagamentosClick();
    void menuRepasseClick();
    void menuChequeClick();
    void menuReciboClick();
    void btnDescontarCPMFClick();
    void btnImovelPesquisarClick();
    void btnImovelRemoverClick();
    void lblImovelClick();

    // The services of other screens.
    // Opens the person (its key column and id), the document and the instalment.
    void ContaPagarLocalizar(const QString &ChaveNome, qint32 ChaveValor, qint32 ContaPagarId, qint32 ContaPagarParcelaId);
    void ExibirDadosPainel() override;
    void ExibeOcultaColunas();
    // The documents' scroll: an owner's payable without contract shows the property selector.
    void DetalhesPainel();
    // The receivable editor on the rent instalment of the current payout instalment's number.
    void ContaReceberAbrir();
    bool OrdenarPagamentos() const { return m_ordenarPagamentos; }

    // ContaReceberPagarVisao
    void RotuloMostrar(Rotulo rotulo, const QString &texto) override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    QVariant aparencia(int linha, const QString &campo, int papel) const override;
    void gradeClique(const QModelIndex &celula) override;
    void menuParcelasExibir(const QPoint &ponto) override;
    bool gravacaoVerificar() override;
    bool parcelamentoPermitido() override;
    QString parcelamentoAviso() const override;

private:
    friend class ContaPagarEventos;
    void ligarControles();
    void ligarControlador();
    void operacoesRegistrar();
    // Once the data sets stand on a document and instalment: the name, totals, panel, status and columns follow.
    void ParcelaExibir(const QString &NomeRazao);
    void baixaParcela();
    // Settles the current instalment from the settings (the statement's "pay then print").
    void pagamentoAutomatico();
    void imovelMostrar();
    void relatorioAbrir(const QString &tela);

    std::unique_ptr<Ui::TfrmContaPagar> m_ui;
    std::unique_ptr<ContaPagarEventos> m_eventos;
    bool m_ordenarPagamentos = false;
};
