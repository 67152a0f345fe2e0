#pragma once

#include "client/contracts/AdministracaoContratos.h"

#include <QDate>
#include <functional>
#include <memory>

class ModulosCliente;
class ProprietarioAlteracaoPainel;
class AnexosPagina;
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
class TfrmAdministracaoLocacao : public AdministracaoContratos {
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

    TUtils UtilsLocacao, UtilsInquilino, UtilsFiador, UtilsRepasse;
    TCadastro Cadastro{UtilsLocacao};
    TCadastro CadastroInquilino{UtilsInquilino};
    // The owner change's new owners (the person search writes its picks here).
    ClientDataSet qryProprietarioAlterar;

    // The list and the panel (a separator in the status box keeps the statement the list had).
    void ContratosFiltrar() override;
    void cbxStatusContratoClick() override;
    void ExibirDadosPainel() override;

    // Contract commands.
    void btnNovoClick() override;
    void lblContratoClick() override;
    void btnExcluirClick() override;
    void ContratoRetornarParaAtivo() override;
    bool RetornarStatusVisivel() const override;
    void btnProcurarClick() override;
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
    void CalculaConta() override;
    // The due dates changed in the grid, written in one transaction.
    void parcelasGravar();
    QStringList PopupMenuParcelasItens() const override;
    void PopupMenuParcelasExecutar(const QString &item) override;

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
    AnexosPagina &anexosPagina() const { return *m_anexos; }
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
    void rotuloClicado(QObject *rotulo) override;
    void listaEnter() override;

private:
    enum class Pessoa { Inquilino, Fiador, Corretor };
    void pessoaAbrir(Pessoa pessoa);
    void ligar();
    void operacoesRegistrar();
    void pessoasExibir();
    void ReajusteFigurasExibir();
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

    std::unique_ptr<Ui::TfrmAdministracaoLocacao> m_ui;
    std::unique_ptr<TMelroSqlConstrutor> m_construtor;
    ProprietarioAlteracaoPainel *m_proprietarioPainel = nullptr;
    AnexosPagina *m_anexos = nullptr;
    int m_statusAplicado = 1;
    qint32 m_totaisLocacao = 0; // the contract whose totals page 3 shows
};
