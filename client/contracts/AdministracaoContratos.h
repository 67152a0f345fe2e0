#pragma once

#include "client/forms/Cadastro.h"
#include "client/forms/Exception.h"
#include "client/forms/Utils.h"
#include "platform/dataset/ClientDataSet.h"

#include <QAbstractButton>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class DataBinder;
class DataGrid;
class ModulosCliente;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class TMelroSqlConstrutor;
class TSM;

// What the sale and the rental administration have in common: the contract list chosen by a status
// box and a development box, with its counter ("n Contratos"), its type-ahead on the first person's
// name and its pop-up ("Retornar status do contrato para Ativo"); the panel of the selected contract
// refreshed by the data module while it is shown; the list read again when the form comes back to
// the front, on the contract the wizard saved; the contract commands below the list (the report,
// the contract's printing and its notes run here for both); the instalment grid that refuses typing
// on a paid instalment, opens it on a double click and offers the form's pop-up items (slips,
// receipts and the payout editor run here for both); and the names other
// forms call while it is open: "<classe>.ExibirDadosPainel", ".cbxStatusContratoClick",
// ".ContratoLocalizar" (status entry, contract id) and the wizard's (contract id).
class AdministracaoContratos : public QWidget {
    Q_OBJECT
public:
    // What tells one administration from the other, fixed for the form's life.
    struct Definicao {
        QString classe;       // the form's class: the prefix of the names it answers
        QString chave;        // the list's key column ("VENDA_ID")
        QString tabela;       // the contracts' table, for the notes
        QString lista;        // the list's data set in the DMA
        QString parcelas;     // the instalment grid's data set in the DMA
        QStringList fechados; // the panel's data sets closed with the form, before the list
        QStringList lookups;  // the DMO's lookups read again when the form first shows
        QString idOperacao;   // the name under which the wizard hands over the contract it saved
        // The contract's printing: the dialog's title, its screen of models, and the people's data
        // set in the DMA whose addresses it offers.
        QString impressaoTitulo;
        QString impressaoTela;
        QString pessoas;
        // The choice among an instalment's payouts: the deal named in its text, its columns and widths.
        QString repasseNegocio;
        QStringList repasseColunas, repasseLarguras;
        // The form's process-wide state: the panel may follow the list, the form left the front
        // once, and the contract the list selects when the form next comes to the front.
        bool *painelAtivo = nullptr;
        bool *desativada = nullptr;
        qint32 *idLocalizar = nullptr;
    };
    // What each form names its own way.
    struct Proprias {
        TUtils *utils = nullptr;              // the contract screen's gate
        TCadastro *cadastro = nullptr;        // its notes
        TCadastro *cadastroPessoas = nullptr; // the tenants' or buyers' addresses
        QWidget *pesquisa = nullptr;          // the type-ahead's panel
        QLineEdit *pesquisaNome = nullptr;
        QAbstractButton *pesquisaFechar = nullptr;
        QList<int> divisao; // the list's and the pages' widths
    };
    // The form's own widgets and gates the skeleton drives.
    struct Partes : Proprias {
        DataGrid *lista = nullptr;
        DataGrid *parcelas = nullptr;
        QComboBox *status = nullptr;
        QComboBox *empreendimento = nullptr;
        QLabel *contador = nullptr;
        QLabel *contrato = nullptr;         // the contract number, a link to the wizard
        QLabel *contratoReajuste = nullptr; // the same on the readjustment page
        QAbstractButton *sair = nullptr;
        QAbstractButton *anotacao = nullptr;
        QAbstractButton *novo = nullptr, *alterar = nullptr, *excluir = nullptr, *procurar = nullptr, *imprimir = nullptr,
                        *imprimirContrato = nullptr;
        QSplitter *divisor = nullptr;
    };

    ~AdministracaoContratos() override;

    // Gates both administrations check besides their contract's.
    TUtils UtilsProprietario, UtilsCorretor, UtilsImovel, UtilsBoleto, UtilsRecibo, UtilsContaReceber, UtilsContaPagar;
    TCadastro CadastroProprietario{UtilsProprietario};
    TException Exception;

    ClientDataSet &contratos() const;
    ClientDataSet &parcelas() const;

    // The list read again under the status and development chosen.
    virtual void ContratosFiltrar() = 0;
    virtual void cbxStatusContratoClick() = 0;
    virtual void ExibirDadosPainel() = 0;
    // The contract commands below the list.
    virtual void btnNovoClick() = 0;
    virtual void lblContratoClick() = 0;
    virtual void btnExcluirClick() = 0;
    virtual void btnProcurarClick() = 0;
    void btnImprimirClick();
    void btnImprimirContratoClick();
    void btnAnotacaoClick();
    virtual void ContratoRetornarParaAtivo() = 0;
    virtual bool RetornarStatusVisivel() const = 0;
    // Chooses the status entry and shows the contract (the contract search's pick).
    void ContratoLocalizar(int status, qint32 id);
    // Back at the front after leaving it: the list read again, on the contract the wizard saved or
    // on the one shown.
    void FormActivate();

    // The instalment grid.
    virtual void CalculaConta() = 0;
    // Whether the grid takes the key (a paid instalment refuses printable keys with a message).
    bool gridDespesasTecla(int tecla, const QString &texto);
    // The instalment's receivable in its editor.
    void gridDespesasDblClick();
    virtual QStringList PopupMenuParcelasItens() const = 0;
    virtual void PopupMenuParcelasExecutar(const QString &item) = 0;

protected:
    AdministracaoContratos(TSM &sm, ModulosCliente &modulos, Definicao definicao, QWidget *parent);

    // The parts both forms' designs name alike, with the form's own.
    template <class Ui>
    static Partes partesComuns(Ui &u, const Proprias &proprias)
    {
        Partes p;
        static_cast<Proprias &>(p) = proprias;
        p.lista = u.gridContratos;
        p.parcelas = u.gridDespesas;
        p.status = u.cbxStatusContrato;
        p.empreendimento = u.cboContratoEmpreendimento;
        p.contador = u.lblContador;
        p.contrato = u.lblContrato;
        p.contratoReajuste = u.lblContratoReajuste;
        p.sair = u.btnSair;
        p.anotacao = u.btnAnotacao;
        p.novo = u.btnNovo;
        p.alterar = u.btnAlterar;
        p.excluir = u.btnExcluir;
        p.procurar = u.btnProcurar;
        p.imprimir = u.btnImprimir;
        p.imprimirContrato = u.btnImprimirContrato;
        p.divisor = u.splitter;
        return p;
    }
    // Wires the skeleton once the form's widgets exist (the binder, when the form has made it).
    void esqueletoLigar(const Partes &partes);
    // Gates named by their screen, tied to the session.
    void telasLigar(std::initializer_list<std::pair<TUtils *, const char *>> telas);
    // A button that runs a command of the form as an action.
    template <class Formulario>
    void comandoLigar(QAbstractButton *botao, void (Formulario::*executar)())
    {
        connect(botao, &QAbstractButton::clicked, this,
                [this, executar] { acao([this, executar] { (static_cast<Formulario *>(this)->*executar)(); }); });
    }
    // Another name other forms call, run as an action of this form.
    void operacaoRegistrar(const QString &nome, std::function<void()> executar);

    bool acao(const std::function<void()> &trabalho);
    bool linhaAtual() const;
    qint32 contratoId() const;
    // One server transaction; an error is shown (translated) before the action ends.
    void emTransacao(const std::function<void()> &trabalho);

    // The development chosen; none for "(Todos)".
    std::optional<qint32> empreendimentoEscolhido() const;
    // Opens the list on the builder's statement in the server's dialect with these parameters.
    void listaAbrir(TMelroSqlConstrutor &construtor, const QVariantMap &parametros);
    void contadorExibir();
    // Selects the contract in the list; a form may widen the list when the status hides it.
    virtual void contratoPosicionar(qint32 id);

    // The instalments of the contract shown, on the first open one, with its total.
    void parcelasAbrir();
    // The instalments' changes written in one transaction, then read back on the same instalment.
    void parcelasAplicar();
    // A data set's changes written inside the running transaction; a refused row raises its message.
    static void aplicar(ClientDataSet &dataSet);
    // The instalment pop-up's shared items: its slips ("Visualizar"/"Imprimir", a booklet, a new due
    // date), with the addresses `emails` looks up; its receipt, which settles the open instalment
    // where the agency works so (a preview asks first); the payable editor on its payout, the user
    // picking one when there are several (false after Cancel).
    void boletoImprimir(const QString &item, const std::function<void()> &emails);
    void reciboImprimir(bool visualizar);
    bool repasseAbrir();

    // A DMA data set read again with these parameters.
    void dataSetAbrir(const QString &nome, const QVariantMap &parametros);
    // A field of a data set's first row; empty when closed or empty.
    static QString primeiroValor(ClientDataSet &dataSet, const QString &campo);
    // The end of a panel refresh: the notes button, the usage log, the widgets read again with their
    // texts from the beginning on the page given, the contract number on its links.
    void painelConcluir(QWidget *pagina);

    // A click on a link label other than the contract number's.
    virtual void rotuloClicado(QObject *rotulo) = 0;
    // Enter on the list or the type-ahead.
    virtual void listaEnter() = 0;
    // The property of the selected contract in its form.
    void imovelAbrir();
    // Labels that open what they show.
    void rotulosLigar(std::initializer_list<QLabel *> rotulos);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    TSM &m_sm;
    ModulosCliente &m_modulos;
    DataBinder *m_binder = nullptr;
    QMenu *m_menuContratos = nullptr;
    QMenu *m_menuParcelas = nullptr;
    bool m_mostrado = false;

private:
    void FormShow();
    void empreendimentosCarregar();
    void operacoesRegistrar();

    const Definicao m_definicao;
    Partes m_partes;
    ClientDataSet m_empreendimentos;
};
