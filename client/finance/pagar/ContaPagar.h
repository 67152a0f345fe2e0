#pragma once

#include "client/componentes/Cadastro.h"
#include "client/componentes/Exception.h"
#include "client/componentes/Utils.h"
#include "client/finance/ContaReceberPagar.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmContaPagar;
}
class ClientDataSet;
class ContaPagarEventos;
class ModulosCliente;
class QModelIndex;
class TSM;

// "Contas a Pagar": one person's payable documents and their instalments, over the shared
// receivable/payable controller. The form binds the controller to its controls and data sets and
// handles its events: an owner payout not yet released is never paid, a rental payout's event lines
// are settled and reopened with it and count in its total, the replication interval of a sale plan.
// Its pages: the instalments, the payout instalment's event lines (ContaPagarEventos) and the event
// adder. Other screens reach it by class name through the operations it registers while open.
//
// A save asks first (and refuses an unreleased payout, and asks the several-owners question) before
// anything is written, then writes in one server transaction: the edited event lines, the document
// and its settlements.
class TfrmContaPagar : public QWidget, public ContaReceberPagarVisao {
    Q_OBJECT
public:
    TfrmContaPagar(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmContaPagar() override;

    Ui::TfrmContaPagar &ui() const { return *m_ui; }
    TContaReceberPagar &Controlador() { return ContaReceberPagar; }

    TUtils UtilsContaPagar, UtilsDepartamentos, UtilsParcelamentos, UtilsPlanoContas, UtilsRepasse, UtilsLocacao, UtilsVenda, UtilsRecibo,
        UtilsImovel;
    TException Exception;
    TCadastro Cadastro, CadastroProprietario;
    TContaReceberPagar ContaReceberPagar;

    // The buttons and menus, as the user runs them.
    void btnNovoClick();
    void btnGravarClick();
    void btnExcluirClick();
    void btnAnteriorClick() { navegarNome(QStringLiteral("Anterior")); }
    void btnProximoClick() { navegarNome(QStringLiteral("Proximo")); }
    void btnAnteriorDocClick() { navegarDocumento(QStringLiteral("Anterior")); }
    void btnProximoDocClick() { navegarDocumento(QStringLiteral("Proximo")); }
    void btnAnotacaoClick();
    void btnImprimirClick();
    void btnProcurarClick();
    void btnPesquisaFinanceiraClick();
    void btnTipoClick();
    void btnParcelamentoClick();
    void btnContabilClick();
    void btnCategoriaClick();
    void ckbParcelamentoCloseUp();
    void btnExpandirClick();
    void menuEstornarPagamentoClick();
    void menuReplicarLancamentoClick();
    void btnOkReplicarClick();
    void menuOrdenarPagamentosClick();
    void menuRepasseClick();
    void menuChequeClick();
    void menuReciboClick();
    void lblContratoClick();
    void btnDescontarCPMFClick();
    void btnImovelPesquisarClick();
    void btnImovelRemoverClick();
    void lblImovelClick();

    // The services of other screens.
    // Opens the person (its key column and id), the document and the instalment.
    void ContaPagarLocalizar(const QString &ChaveNome, qint32 ChaveValor, qint32 ContaPagarId, qint32 ContaPagarParcelaId);
    void ExibirDadosPainel();
    void ExibeOcultaColunas();
    void PainelDetalhesExpandir();
    void PainelDetalhesRecolher();
    // The documents' scroll: an owner's payable without contract shows the property selector.
    void DetalhesPainel();
    // The receivable editor on the rent instalment of the current payout instalment's number.
    void ContaReceberAbrir();
    bool OrdenarPagamentos() const { return m_ordenarPagamentos; }

    // ContaReceberPagarVisao
    void RotuloMostrar(Rotulo rotulo, const QString &texto) override;
    void StatusMostrar(int cor, bool editavel) override;
    void ProgressoMaximo(int) override {}
    void ProgressoPosicao(int) override {}
    QString NomeTexto() const override;
    void NomeMostrar(const QString &texto) override;
    void NomeFocar() override;
    QString DocumentoTexto() const override;
    void ParcelamentoFocar() override;
    void FormularioFocar() override;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend class ContaPagarEventos;
    bool acao(const std::function<void()> &trabalho);
    void ligarControles();
    void ligarControlador();
    void operacoesRegistrar();
    void primeiroShow();
    void ativar();
    // Once the data sets stand on a document and instalment: the name, totals, panel, status and columns follow.
    void ParcelaExibir(const QString &NomeRazao);
    void navegarNome(const QString &valor);
    void navegarDocumento(const QString &valor);
    void gravar();
    // The checks and questions of a save that come before its transaction; false stops it.
    bool gravacaoVerificar();
    void baixaParcela();
    // Settles the current instalment from the settings (the statement's "pay then print").
    void pagamentoAutomatico();
    void gradeClique(const QModelIndex &celula);
    void menuParcelasExibir(const QPoint &ponto);
    void paginaMudou(int pagina);
    void fluxoCaixaMostrar();
    void imovelMostrar();
    bool documentoAberto() const;
    bool parcelaAberta() const;
    QString configuracao(const char *campo) const { return configuracaoValor(campo).toString(); }
    QVariant configuracaoValor(const char *campo) const;
    QVariant aparencia(int linha, const QString &campo, int papel) const;

    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmContaPagar> m_ui;
    ClientDataSet &m_doc;
    ClientDataSet &m_det;
    ClientDataSet &m_cadastro;
    std::unique_ptr<ContaPagarEventos> m_eventos;
    bool m_primeiroShow = true;
    bool m_gravando = false; // a save walks the rows: the guards of a row's change wait
    bool m_ordenarPagamentos = false;
};
