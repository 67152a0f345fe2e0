#pragma once

#include "client/componentes/Cadastro.h"
#include "client/componentes/Exception.h"
#include "client/componentes/Utils.h"
#include "client/finance/ContaReceberPagar.h"
#include "client/finance/RecebimentoPropagacao.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmContaReceber;
}
class ClientDataSet;
class ContaReceberEventos;
class ModulosCliente;
class QMenu;
class TSM;

// "Contas a Receber": one person's receivable documents and their instalments, over the shared
// receivable/payable controller. The form binds the controller to its controls and data sets and
// handles its events: what a receipt carries to the rest (RecebimentoPropagacao), the instalment's
// events in its total, the reversal, the replication interval, the contract's liquidation. Its
// pages: the instalments, the rental instalment's events (ContaReceberEventos) and the event adder.
// Other screens reach it through ContaReceberServicos; the data module's scroll events through the
// operations it registers while open.
//
// A save asks first, then writes in one server transaction: the edited events, the document and
// its receipts; the liquidation question comes after the commit.
class TfrmContaReceber : public QWidget, public ContaReceberPagarVisao {
    Q_OBJECT
public:
    TfrmContaReceber(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmContaReceber() override;

    Ui::TfrmContaReceber &ui() const { return *m_ui; }
    TContaReceberPagar &Controlador() { return ContaReceberPagar; }

    TUtils UtilsContaReceber, UtilsDepartamentos, UtilsParcelamentos, UtilsPlanoContas, UtilsRepasse, UtilsLocacao, UtilsVenda, UtilsRecibo,
        UtilsBoleto, UtilsContaPagar;
    TException Exception;
    TCadastro Cadastro, CadastroInquilino, CadastroProprietario;
    TContaReceberPagar ContaReceberPagar;

    // The buttons and menus, as the user runs them.
    void btnNovoClick();
    void btnGravarClick();
    void btnExcluirClick();
    void btnAnteriorClick() { navegarNome(QStringLiteral("Anterior")); }
    void btnProximoClick() { navegarNome(QStringLiteral("Proximo")); }
    void btnAnteriorDocClick() { navegarDocumento(QStringLiteral("Anterior")); }
    void btnProximoDocClick() { navegarDocumento(QStringLiteral("Proximo")); }
    void btnAtualizarRecebimentoClick();
    void btnAnotacaoClick();
    void btnImprimirClick();
    void btnProcurarClick();
    void btnImovelClick();
    void btnTipoClick();
    void btnParcelamentoClick();
    void btnContabilClick();
    void btnCategoriaClick();
    void ckbParcelamentoCloseUp();
    void btnExpandirClick();
    void menuEstornarRecebimentoClick();
    void menuIsentarAtrasoClick();
    void menuReplicarLancamentoClick();
    void btnOkReplicarClick();
    void menuAbrirEditarRepasseClick();
    void menuBoletoClick(bool previa, bool carne, bool novaData);
    void menuReciboClick(bool previa);
    void menuRepasseClick();
    void lblContratoClick();
    void lblReajustarClick();

    // The services of other screens.
    void AbrirParcelamento(ClientDataSet &DataSetCadastro, qint32 ChvPrincipal, qint32 ChvContaReceber, qint32 ChvContaReceberDet);
    void ExibirDadosPainel();
    void PainelDetalhesExpandir();
    void PainelDetalhesRecolher();
    void GridExibeOcultaColunas();
    void BoletoNumeroProteger();
    // The data module's scroll of the documents: an owner's document without contract shows the
    // payout option widened; any other hides it.
    void DetalhesPainel();

    // ContaReceberPagarVisao
    void RotuloMostrar(Rotulo rotulo, const QString &texto) override;
    void StatusMostrar(int cor, bool editavel) override;
    void ProgressoMaximo(int maximo) override;
    void ProgressoPosicao(int posicao) override;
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
    friend class ContaReceberEventos;
    bool acao(const std::function<void()> &trabalho);
    void ligarControles();
    void ligarControlador();
    void operacoesRegistrar();
    void primeiroShow();
    void ativar();
    void navegarNome(const QString &valor);
    void navegarDocumento(const QString &valor);
    void valorDespesasAtualizar();
    void gravar();
    void gradeClique(const QModelIndex &celula);
    bool gradeTecla(QKeyEvent *tecla);
    void okAlternar();
    void gradeEditavel(bool editavel);
    void menuParcelasExibir(const QPoint &ponto);
    void recebimentoAutomatico();
    void repassesAbrir();
    void repasseProprietarioEscolhido();
    void paginaMudou(int pagina);
    void fluxoCaixaMostrar();
    bool documentoAberto() const;
    void parcelaPainelMostrar();
    QVariant aparencia(int linha, const QString &campo, int papel) const;

    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmContaReceber> m_ui;
    ClientDataSet &m_doc;
    ClientDataSet &m_det;
    ClientDataSet &m_cadastro;
    RecebimentoPropagacao m_propagacao;
    std::unique_ptr<ContaReceberEventos> m_eventos;
    QMenu *m_menuParcelas = nullptr;
    bool m_primeiroShow = true;
    bool m_gravando = false; // a save or settlement walks the rows: the guards of a row's change wait
    int m_larguraRecolhida = 605;
};
