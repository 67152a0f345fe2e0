#pragma once

#include "client/finance/lancamento/JanelaContas.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <utility>

class ClientDataSet;
class DataGrid;
class ModulosCliente;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QModelIndex;
class TSM;

// The controls both open-items windows carry under the same names.
struct ControlesEmAberto {
    DataGrid *grade = nullptr;
    QLineEdit *txtDataInicial = nullptr;
    QLineEdit *txtDataFinal = nullptr;
    QWidget *pnlDetalhes = nullptr;
    QLabel *lblContrato = nullptr;
    QLabel *lblVencidos = nullptr, *lblTotal = nullptr, *lblTotalConta = nullptr;
    QAbstractButton *btnFiltrar = nullptr, *btnGravar = nullptr, *btnExpandir = nullptr, *btnSair = nullptr;

    // lblTotal: the period's total ("Total a Receber"), named after its side.
    template <class Ui>
    static ControlesEmAberto De(Ui &u, DataGrid *grade, QLabel *lblTotal)
    {
        return {.grade = grade, .txtDataInicial = u.txtDataInicial, .txtDataFinal = u.txtDataFinal, .pnlDetalhes = u.pnlDetalhes,
                .lblContrato = u.lblContrato, .lblVencidos = u.lblVencidos, .lblTotal = lblTotal, .lblTotalConta = u.lblTotalConta,
                .btnFiltrar = u.btnFiltrar, .btnGravar = u.btnGravar, .btnExpandir = u.btnExpandir, .btnSair = u.btnSair};
    }
};

// What sets the open receivables apart from the open payables.
struct LadoEmAberto {
    QString tela;          // "Contas a Receber em aberto"
    QString tabela;        // "contarecebers"
    QString tabelaDet;     // "contareceber_parcelas"
    QString lista;         // the finance module's list of open instalments
    QString cadastro;      // the finance module's person data set
    QStringList fecharAoSair; // the side panel's data sets closed with the window
    QString sqlTotalGrade; // the totals of the period
    QStringList somenteLeitura; // columns shown, never typed in
};

// Every open instalment due in a period, whoever the person, ticked and settled together: the list
// is both the controller's documents and its instalments. This is what the open receivables and the
// open payables do alike: the period, the list read again on activation unless it holds ticks not
// saved, the save asked first and refused whole when a side's check says so, the side panel widened
// on demand, the row's editor and contract. Each side adds its menus, columns and panel.
class FormularioEmAberto : public JanelaContas {
    Q_OBJECT
public:
    TUtils UtilsContaPagar, UtilsRepasse, UtilsLocacao, UtilsVenda;

    void Filtrar();
    void Gravar();
    void btnExpandirClick();
    void lblContratoClick();
    // The row's person, document and instalment in its editor.
    virtual void AbrirEditor() = 0;
    // The row's contract beside the list.
    virtual void PainelLateral() = 0;

    // ContaReceberPagarVisao
    QDate DataInicial() const override;
    QDate DataFinal() const override;
    void RotuloMostrar(Rotulo rotulo, const QString &texto) override;

protected:
    FormularioEmAberto(TSM &sm, ModulosCliente &modulos, LadoEmAberto lado, QWidget *parent);

    // Called by the window once its layout exists.
    void Montar(const ControlesEmAberto &controles, TUtils &utilsTela, std::initializer_list<std::pair<TUtils *, const char *>> outrasTelas);

    bool linhaAtual() const;
    // The current row's total, or zero without rows.
    void totalLinha();
    // The columns the current row's contract decides: its late charges come from the contract, the
    // rest is the side's (colunasContrato).
    void colunasRegras();

    virtual QVariant aparencia(int linha, const QString &campo, int papel) const = 0;
    virtual void gradeClique(const QModelIndex &celula) = 0;
    virtual void menuExibir(const QPoint &ponto) = 0;
    virtual void colunasContrato(bool locacao, bool venda) = 0;
    // A side's refusal of the ticked rows before anything is written; true stops the save.
    virtual bool gravacaoRecusada() { return false; }
    // Figures the window shows beside the controller's once a row's total is known.
    virtual void valoresMostrados() {}
    virtual void ativar();

    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *event) override;

    const LadoEmAberto m_lado;
    ClientDataSet &m_lista;
    ControlesEmAberto m_c;

private:
    void ligarControles();
};
