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
class TfrmRecebimentoAberto;
}
class ClientDataSet;
class ModulosCliente;
class TSM;

// "Contas a Receber em aberto": the agency's open receivable instalments due in a window. The user
// ticks those that were paid, fills date, operation, account and charges, and saves: the ticked
// rows are settled in one server transaction (RecebimentoPropagacao carries each receipt on to the
// rental's events and the owners' payouts). The side panel shows the row's contract; the window also
// runs the row's slip, receipt and payout statement and hosts the import of bank return files.
//
// Ticks typed and not saved survive the window's activation; a save that another station's writing
// refused is tried again, and after the last try the ticks stay for the next save.
class TfrmRecebimentoAberto : public QWidget, public ContaReceberPagarVisao {
    Q_OBJECT
public:
    TfrmRecebimentoAberto(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmRecebimentoAberto() override;

    Ui::TfrmRecebimentoAberto &ui() const { return *m_ui; }
    TContaReceberPagar &Controlador() { return ContaReceberPagar; }

    TUtils UtilsContaReceberAberto, UtilsContaReceber, UtilsContaPagar, UtilsRepasse, UtilsRecibo, UtilsBoleto, UtilsLocacao, UtilsVenda;
    TException Exception;
    TCadastro CadastroInquilino, CadastroProprietario;
    TContaReceberPagar ContaReceberPagar;

    void Filtrar();
    void Gravar();
    void btnExpandirClick();
    void btnProcurarClick();
    void Pesquisar();
    void btnImprimirClick();
    void btnAtualizarRecebimentoClick();
    void btnArquivoRetornoClick();
    void AbrirEditor();
    void lblContratoClick();
    void lblReajustarClick();
    void menuBoletoClick(bool previa, bool novaData);
    void menuReciboClick(bool previa);
    void menuRepasseClick();
    void menuAbrirEditarRepasseClick();
    void menuIsentarAtrasoClick();
    void BoletoNumeroProteger();
    void PainelLateral();

    // ContaReceberPagarVisao
    void RotuloMostrar(Rotulo rotulo, const QString &texto) override;
    void ProgressoMaximo(int maximo) override { (void)maximo; }
    void ProgressoPosicao(int posicao) override { (void)posicao; }
    QDate DataInicial() const override;
    QDate DataFinal() const override;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool acao(const std::function<void()> &trabalho);
    void ligarControlador();
    void ligarControles();
    void ativar();
    void gradeClique(const QModelIndex &celula);
    bool gradeTecla(QKeyEvent *tecla);
    void okAlternar();
    void gradeEditavel(bool editavel);
    void colunasRegras();
    void totalLinha();
    void menuExibir(const QPoint &ponto);
    void repasseProprietarioEscolhido();
    bool linhaAtual() const;
    QVariant aparencia(int linha, const QString &campo, int papel) const;

    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmRecebimentoAberto> m_ui;
    ClientDataSet &m_lista;
    RecebimentoPropagacao m_propagacao;
    bool m_primeiroShow = true;
    bool m_gravando = false;
};
