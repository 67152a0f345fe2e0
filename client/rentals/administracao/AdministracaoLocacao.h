#pragma once

#include "client/componentes/Cadastro.h"
#include "client/componentes/Exception.h"
#include "client/componentes/Utils.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

class DataBinder;
class ModulosCliente;
class ProprietarioAlteracaoPainel;
class AnexosLocacaoPagina;
class QMenu;
class TMelroSqlConstrutor;
class TSM;

namespace Ui {
class TfrmAdministracaoLocacao;
}

// "Administração de Locação": the rental contracts chosen by a status filter and a development on
// the left, the selected contract on the pages on the right (summary, adjustment, rent instalments,
// renegotiation, rescission, attachments), the renewal and owner-change panels, and the contract
// commands below. Other forms reach it by name while it is open:
// "TfrmAdministracaoLocacao.ExibirDadosPainel", ".cbxStatusContratoClick", ".FiltrarLocacaoStatus",
// ".ContratoLocalizar" (status item, rental id), ".ContratoRetornarParaAtivo",
// ".LocacaoIdEditada" (the rental the wizard saved: the list selects it),
// ".ProprietarioCadastroAbrir" (owner id) and ".PesquisaPadraoDestino" (the owner-change rows).
class TfrmAdministracaoLocacao : public QWidget {
    Q_OBJECT
public:
    TfrmAdministracaoLocacao(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmAdministracaoLocacao() override;

    Ui::TfrmAdministracaoLocacao &ui() const { return *m_ui; }

    enum Pagina { PaginaContrato, PaginaReajuste, PaginaAlugueis, PaginaRenegociacao, PaginaRescisao, PaginaAnexos };

    // Process-wide state of the panel: whether the data module's timer may refresh it, whether the
    // form was deactivated once, and the contract last opened in the wizard from here.
    static inline bool AdmLocacaoPainelAtivo = false;
    static inline bool AdmLocacaoAtivada = false;
    static inline qint32 LocacaoIdEditada = 0;

    TUtils UtilsLocacao, UtilsProprietario, UtilsInquilino, UtilsCorretor, UtilsFiador, UtilsImovel, UtilsBoleto, UtilsRecibo,
        UtilsContaReceber, UtilsContaPagar, UtilsRepasse;
    TCadastro Cadastro{UtilsLocacao};
    TCadastro CadastroInquilino{UtilsInquilino};
    TCadastro CadastroProprietario{UtilsProprietario};
    TException Exception;
    // The owner change's new owners (the person search writes its picks here).
    ClientDataSet qryProprietarioAlterar;

    ClientDataSet &contratos() const;
    ClientDataSet &parcelas() const;

    // The list and the panel.
    void FiltrarLocacaoStatus();
    void cbxStatusContratoClick();
    void ExibirDadosPainel();
    // Chooses the status item and shows the contract (the contract search's pick).
    void ContratoLocalizar(int status, qint32 locacaoId);
    // What the form does when it comes back to the front: after a wizard save, the list again and
    // the contract opened there selected.
    void FormActivate();

    // Contract commands.
    void btnNovoClick();
    void lblContratoClick();
    void btnExcluirClick();
    void ContratoRetornarParaAtivo();
    bool RetornarStatusVisivel() const;
    void btnProcurarClick();
    void btnImprimirClick();
    void btnImprimirContratoClick();
    void btnAnotacaoClick();
    void ProprietarioCadastroAbrir(qint32 ProprietarioId);
    void lblProprietarioExibirTodosClick();
    void lblCorretorExibirTodosClick();

    // Page 1: the adjustment.
    void txtNovoAluguelExit();
    void txtIndiceAplicadoExit();
    void btnReajustarClick();
    void btnCancelarReajusteClick();
    void btnAlterarReajusteClick();
    void ReajusteDataAlterar();

    // Page 2: the rent instalments.
    void CalculaConta();
    // The due dates changed in the grid, written in one transaction.
    void parcelasGravar();
    void gridDespesasDblClick();
    // Whether the instalment grid takes the key (a paid row refuses printable keys with a message).
    bool gridDespesasTecla(int tecla, const QString &texto);
    QStringList PopupMenuParcelasItens() const;
    void PopupMenuParcelasExecutar(const QString &item);

    // The renewal panel.
    void btnRenovarContratoClick();
    void cbRenovacaoOpcaoClick();
    void btnRenovacao_OkClick();
    // The renewal into a new contract through the rental wizard (by name: it shows the copy with
    // "TfrmLocacaoImovel.LocacaoRenovacaoCarregar"(property id, contract columns, [tenant ids,
    // guarantor ids, [beneficiary id, share]...]), saves it with "TfrmLocacaoImovel.Gravar" (true when
    // saved) inside this form's transaction, or drops it with ".LocacaoRenovacaoDescartar").
    void LocacaoRenovar();
    // "Renovar Seguro": the new policy of the current contract, in the rental changes' dialog.
    void SeguroRenovar();
    // "Acrescentar aluguéis na locação" with the panel's inputs, one server transaction with the
    // guaranteed payouts released and, when asked for, a liquidated contract back to "Ativo".
    void AlugueisAcrescentar();

    // Page 3: the financial position, the renegotiation or settlement, and the due-date change.
    void RenegociacaoTotaisCalcular(bool Perguntar);
    void btnRenegociarContratoClick();
    void cbAlterarDataVencimentoClick();
    void AlteracaoVencimentoOkClick();
    void AlteracaoVencimentoFechar();

    // Page 4: the rescission.
    void btnRescindirClick();
    void RescisaoMultaHabilitar();

    // The owner change ("Troca de Proprietário"): the panel over qryProprietarioAlterar, owners added
    // through the person search, and "OK" running ProprietarioTrocar in one server transaction.
    ProprietarioAlteracaoPainel &proprietarioPainel() const { return *m_proprietarioPainel; }
    // Page 5: the contract's attachments.
    AnexosLocacaoPagina &anexosPagina() const { return *m_anexos; }
    void btnTrocaProprietarioClick();
    void btnProprietarioIncluirClick();
    void btnProprietarioRemoverClick();
    void btnProprietarioAlterarCancelarClick();
    void btnProprietarioAlterarSalvarClick();
    // The property cloned with the new owners (the old one marked inactive), the old contract
    // "Rescindido" without its open instalments from `parcela` on, and a copy of it on the new
    // property saved by the wizard with the rents due from `apartir` on.
    void ProprietarioTrocar(int parcela, const QDate &apartir);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    enum class Pessoa { Inquilino, Fiador, Corretor };
    void pessoaAbrir(Pessoa pessoa);
    void ligar();
    void operacoesRegistrar();
    void empreendimentosCarregar();
    void FormShow();
    bool acao(const std::function<void()> &trabalho);
    bool linhaAtual() const;
    void pessoasExibir();
    void ReajusteFigurasExibir();
    void parcelasAbrir();
    void paginaMostrar(int indice);
    void cadastrosGradeExibir(ClientDataSet &dataSet, const QStringList &colunas);
    void ReajusteEditorMostrar(bool mostrar);
    void AlugueisAcrescentarPreencher();
    void RescisaoPaginaPreparar();
    void RenegociacaoPaginaPreparar();
    // What a new contract copies from the current one: its columns by name, and its people as the
    // wizard takes them ([tenant ids], [guarantor ids], [[beneficiary id, share]...]).
    QVariantMap administrado() const;
    QVariantList pessoasDoContrato() const;
    // The property form's clone of `imovel` for the new owners, saved; the new property's id.
    qint32 ImovelClonar(qint32 imovel);
    // The contract row marked renegotiated and applied (inside the change's transaction).
    void renegociadoGravar();
    // The writes that turn the current contract "Ativo" again, to run inside a transaction.
    std::function<void()> statusAtivo() const;
    // Runs a change of the current contract in one server transaction, then shows the list as the
    // database holds it, on that contract.
    void contratoOperar(const std::function<void()> &operacao, qint32 locacao);
    // One server transaction; an error is shown (translated) before the action ends.
    void emTransacao(const std::function<void()> &trabalho);

    std::unique_ptr<Ui::TfrmAdministracaoLocacao> m_ui;
    std::unique_ptr<TMelroSqlConstrutor> m_construtor;
    DataBinder *m_binder = nullptr;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    ClientDataSet m_empreendimentos;
    QMenu *m_menuParcelas = nullptr;
    QMenu *m_menuContratos = nullptr;
    ProprietarioAlteracaoPainel *m_proprietarioPainel = nullptr;
    AnexosLocacaoPagina *m_anexos = nullptr;
    bool m_mostrado = false;
    int m_statusAplicado = 1;
    qint32 m_totaisLocacao = 0; // the contract whose totals page 3 shows
};
