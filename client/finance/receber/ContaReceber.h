#pragma once

#include "client/finance/RecebimentoPropagacao.h"
#include "client/finance/lancamento/FormularioLancamento.h"

#include <memory>

namespace Ui {
class TfrmContaReceber;
}
class ClientDataSet;
class ContaReceberEventos;
class ModulosCliente;
class TSM;

// "Contas a Receber": one person's receivable documents and their instalments, over the editor
// shared with the payables. It adds what a receipt carries to the rest (RecebimentoPropagacao), the
// instalment's events in its total, the reversal's question, the replication interval, the
// contract's liquidation, slips, receipts and payouts. Its pages: the instalments, the rental
// instalment's events (ContaReceberEventos) and the event adder. Other screens reach it through
// ContaReceberServicos; the data module's scroll events through the operations it registers while
// open.
//
// A save asks first, then writes in one server transaction: the edited events, the document and
// its receipts; the liquidation question comes after the commit.
class TfrmContaReceber : public FormularioLancamento {
    Q_OBJECT
public:
    TfrmContaReceber(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmContaReceber() override;

    Ui::TfrmContaReceber &ui() const { return *m_ui; }

    TUtils UtilsContaReceber, UtilsBoleto, UtilsContaPagar;
    TCadastro Cadastro, CadastroInquilino, CadastroProprietario;

    // The buttons and menus of this editor, as the user runs them.
    void btnAtualizarRecebimentoClick();
    void btnImprimirClick();
    void btnImovelClick();
    void menuEstornarRecebimentoClick() { menuEstornarClick(); }
    void menuIsentarAtrasoClick();
    void menuAbrirEditarRepasseClick();
    void menuBoletoClick(bool previa, bool carne, bool novaData);
    void menuReciboClick(bool previa);
    void menuRepasseClick();
    void lblReajustarClick();

    // The services of other screens.
    void AbrirParcelamento(ClientDataSet &DataSetCadastro, qint32 ChvPrincipal, qint32 ChvContaReceber, qint32 ChvContaReceberDet);
    void ExibirDadosPainel() override;
    void GridExibeOcultaColunas();
    void BoletoNumeroProteger();
    // The data module's scroll of the documents: an owner's document without contract shows the
    // payout option widened; any other hides it.
    void DetalhesPainel();

    // ContaReceberPagarVisao
    void ProgressoMaximo(int maximo) override;
    void ProgressoPosicao(int posicao) override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    QVariant aparencia(int linha, const QString &campo, int papel) const override;
    void gradeClique(const QModelIndex &celula) override;
    void menuParcelasExibir(const QPoint &ponto) override;
    void gravadoNaTransacao() override;
    void valoresMostrados() override;
    QString parcelamentoAviso() const override;
    bool estornoConfirmar() override;
    void ativar() override;

private:
    friend class ContaReceberEventos;
    void ligarControles();
    void ligarControlador();
    void operacoesRegistrar();
    bool gradeTecla(QKeyEvent *tecla);
    void recebimentoAutomatico();
    void repassesAbrir();
    void repasseProprietarioEscolhido();
    void parcelaPainelMostrar();

    std::unique_ptr<Ui::TfrmContaReceber> m_ui;
    RecebimentoPropagacao m_propagacao;
    std::unique_ptr<ContaReceberEventos> m_eventos;
};
