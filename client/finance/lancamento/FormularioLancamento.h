#pragma once

#include "client/forms/Cadastro.h"
#include "client/finance/lancamento/JanelaContas.h"
#include "platform/packet/DataPacket.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <utility>

class ClientDataSet;
class DataGrid;
class DbDateEdit;
class DbCurrencyEdit;
class DbEdit;
class DbLookupCombo;
class LancamentoEventos;
class ModulosCliente;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QSpinBox;
class QTabWidget;
class TSM;

// The controls both document editors carry under the same names; each editor fills them from its
// generated layout (De) so that the shared behaviour reaches them without knowing the layout.
struct ControlesLancamento {
    QWidget *grupo = nullptr; // the document's bound fields
    DataGrid *gradeParcelas = nullptr;
    QLineEdit *txtNome = nullptr;
    DbEdit *txtDocumento = nullptr;
    DbDateEdit *txtDataEmissao = nullptr;
    DbDateEdit *txtCompetencia = nullptr;
    DbCurrencyEdit *txtValorDoc = nullptr;
    DbLookupCombo *ckbParcelamento = nullptr;
    DbLookupCombo *ckbPlanoContas = nullptr;
    DbLookupCombo *ckbDepto = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *lblContrato = nullptr;
    QLabel *lblTotal = nullptr, *lblSaldo = nullptr, *lblParcelas = nullptr, *lblTotalConta = nullptr;
    QTabWidget *pcGrade = nullptr;
    QWidget *tabParcelas = nullptr;
    QWidget *tabLancamentos = nullptr;
    QWidget *tabAdicionarEvento = nullptr;
    QCheckBox *chkFluxoCaixa = nullptr;
    DataGrid *dbGradeEventos = nullptr;
    QWidget *pnReplicar = nullptr;
    QSpinBox *txtReplicar = nullptr;
    QWidget *pnlDetalhes = nullptr;
    QAbstractButton *btnNovo = nullptr, *btnGravar = nullptr, *btnExcluir = nullptr, *btnAnterior = nullptr, *btnProximo = nullptr,
                    *btnAnteriorDoc = nullptr, *btnProximoDoc = nullptr, *btnAnotacao = nullptr, *btnProcurar = nullptr, *btnTipo = nullptr,
                    *btnParcelamento = nullptr, *btnContabil = nullptr, *btnCategoria = nullptr, *btnOkReplicar = nullptr,
                    *btnCancelarReplicar = nullptr, *btnExpandir = nullptr, *btnSair = nullptr;

    // lblTotal, lblSaldo: the document's settled total and balance, named after their side.
    template <class Ui>
    static ControlesLancamento De(Ui &u, QWidget *grupo, DataGrid *gradeParcelas, QLabel *lblTotal, QLabel *lblSaldo)
    {
        return {.grupo = grupo, .gradeParcelas = gradeParcelas, .txtNome = u.txtNome, .txtDocumento = u.txtDocumento,
                .txtDataEmissao = u.txtDataEmissao, .txtCompetencia = u.txtCompetencia, .txtValorDoc = u.txtValorDoc,
                .ckbParcelamento = u.ckbParcelamento, .ckbPlanoContas = u.ckbPlanoContas, .ckbDepto = u.ckbDepto,
                .lblStatus = u.lblStatus, .lblContrato = u.lblContrato, .lblTotal = lblTotal, .lblSaldo = lblSaldo,
                .lblParcelas = u.lblParcelas, .lblTotalConta = u.lblTotalConta, .pcGrade = u.pcGrade, .tabParcelas = u.tabParcelas,
                .tabLancamentos = u.tabLancamentos, .tabAdicionarEvento = u.tabAdicionarEvento, .chkFluxoCaixa = u.chkFluxoCaixa,
                .dbGradeEventos = u.dbGradeEventos, .pnReplicar = u.pnReplicar, .txtReplicar = u.txtReplicar,
                .pnlDetalhes = u.pnlDetalhes, .btnNovo = u.btnNovo,
                .btnGravar = u.btnGravar, .btnExcluir = u.btnExcluir, .btnAnterior = u.btnAnterior, .btnProximo = u.btnProximo,
                .btnAnteriorDoc = u.btnAnteriorDoc, .btnProximoDoc = u.btnProximoDoc, .btnAnotacao = u.btnAnotacao,
                .btnProcurar = u.btnProcurar, .btnTipo = u.btnTipo, .btnParcelamento = u.btnParcelamento, .btnContabil = u.btnContabil,
                .btnCategoria = u.btnCategoria, .btnOkReplicar = u.btnOkReplicar, .btnCancelarReplicar = u.btnCancelarReplicar,
                .btnExpandir = u.btnExpandir, .btnSair = u.btnSair};
    }
};

// What sets the receivable editor and the payable editor apart where they otherwise behave alike:
// their screen, tables, data sets, document-kind column and the names other screens know them by.
struct LadoLancamento {
    QString classe;        // "TfrmContaReceber"
    QString tela;          // "Contas a Receber"
    QString tabela;        // "contarecebers"
    QString tabelaDet;     // "contareceber_parcelas"
    QString campoTipo;     // "TIPORECEITA"
    QString doc, det, cadastro; // the finance module's data sets
    QStringList fecharAoSair;   // the panels' data sets closed with the window
    QString pesquisaModo;  // the person search's mode
    QString origem;        // "ContasReceber": what the registers opened from here are told
    QString anotacaoChave; // "contareceber_id"
    // The server's documents of the person already numbered as this one.
    std::function<DataPacket(TSM &sm, const QString &chave, const QString &documento, qint32 pessoa, qint32 id)> documentosDuplicados;
};

// A person's receivable or payable documents and their instalments, over the shared
// receivable/payable controller. This is what both editors do alike: the life of the window, the
// controller's view, browsing, the save (asked first, then one server transaction that keeps the
// user's pending edits when it fails), the instalment plan, the replication and reversal, the
// events page and the buttons that reach the registers. Each editor adds its own panel, menus,
// columns and settlement rules through the hooks below.
class FormularioLancamento : public JanelaContas {
    Q_OBJECT
public:
    TUtils UtilsDepartamentos, UtilsParcelamentos, UtilsPlanoContas, UtilsRepasse, UtilsLocacao, UtilsVenda, UtilsRecibo;

    // The buttons and menus both editors offer, as the user runs them.
    void btnNovoClick();
    void btnGravarClick() { gravar(); }
    void btnExcluirClick();
    void btnAnteriorClick() { navegarNome(QStringLiteral("Anterior")); }
    void btnProximoClick() { navegarNome(QStringLiteral("Proximo")); }
    void btnAnteriorDocClick() { navegarDocumento(QStringLiteral("Anterior")); }
    void btnProximoDocClick() { navegarDocumento(QStringLiteral("Proximo")); }
    void btnAnotacaoClick();
    void btnProcurarClick();
    void btnTipoClick();
    void btnParcelamentoClick();
    void btnContabilClick();
    void btnCategoriaClick();
    void ckbParcelamentoCloseUp();
    void menuReplicarLancamentoClick();
    void btnOkReplicarClick();
    void menuEstornarClick();
    void lblContratoClick();
    // The contract panel beside the instalments, widened on demand.
    void btnExpandirClick();
    void PainelDetalhesExpandir();
    void PainelDetalhesRecolher();

    // ContaReceberPagarVisao
    void RotuloMostrar(Rotulo rotulo, const QString &texto) override;
    void StatusMostrar(int cor, bool editavel) override;
    QString NomeTexto() const override;
    void NomeMostrar(const QString &texto) override;
    void NomeFocar() override;
    QString DocumentoTexto() const override;
    void ParcelamentoFocar() override;
    void FormularioFocar() override;

protected:
    FormularioLancamento(TSM &sm, ModulosCliente &modulos, LadoLancamento lado, QWidget *parent);

    // Called by the editor once its layout and events page exist: binds the registers' rights, the
    // controller, the shared controls and the open-forms operations both editors answer.
    void Montar(const ControlesLancamento &controles, TUtils &utilsTela, TCadastro &cadastro, LancamentoEventos &eventos,
                std::initializer_list<std::pair<TUtils *, const char *>> outrasTelas);

    // An operation other screens run by name ("<classe>.<nome>") while the editor is open, guarded.
    void operacao(const char *nome, std::function<void()> trabalho);
    bool documentoAberto() const;
    bool parcelaAberta() const;
    void fluxoCaixaMostrar();
    void navegarNome(const QString &valor);
    void navegarDocumento(const QString &valor);
    void gravar();

    // The editor's own parts.
    virtual void ExibirDadosPainel() = 0;
    virtual QVariant aparencia(int linha, const QString &campo, int papel) const = 0;
    virtual void gradeClique(const QModelIndex &celula) = 0;
    virtual void menuParcelasExibir(const QPoint &ponto) = 0;
    // The editor's checks and questions before a save's transaction; false stops the save.
    virtual bool gravacaoVerificar() { return true; }
    // Inside the save's transaction, once the document is written.
    virtual void gravadoNaTransacao() {}
    // After a document is shown, browsed or saved: figures the editor shows beside the controller's.
    virtual void valoresMostrados() {}
    // Refuses a change of the instalment plan before it is made (a message, then false).
    virtual bool parcelamentoPermitido() { return true; }
    // The question a change of plan asks on a contract's document; empty when none is asked.
    virtual QString parcelamentoAviso() const = 0;
    // The reversal's question for the current document; false stops it.
    virtual bool estornoConfirmar() { return true; }
    void primeiroShow();
    virtual void ativar();

    bool event(QEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *event) override;

    const LadoLancamento m_lado;
    ClientDataSet &m_doc;
    ClientDataSet &m_det;
    ClientDataSet &m_cadastro;
    ControlesLancamento m_c;
    TCadastro *m_cadastroTela = nullptr;
    LancamentoEventos *m_eventosPagina = nullptr;
    bool m_primeiroShow = true;

private:
    void ligarControles();
    void operacoesRegistrar();
    void pessoaNovaMostrar(const QString &nome);
    void paginaMudou(int pagina);

    friend class LancamentoEventos;
};
