#pragma once

#include "client/contracts/AdministracaoContratos.h"

#include <functional>
#include <memory>

class AnexosPagina;
class ModulosCliente;
class TSM;

namespace Ui {
class TfrmAdministracaoVenda;
}

// "Administração de Venda": the sale contracts chosen by a status entry and a development above,
// the selected contract on the pages below (the contract panel, its readjustment, its instalments
// and expenses, its renegotiation, rescission and attachments), and the
// contract commands at the bottom. Other forms reach it by name while it is open:
// "TfrmAdministracaoVenda.ExibirDadosPainel", ".cbxStatusContratoClick", ".ContratoLocalizar"
// (status entry, sale id) and ".VendaIdLocalizar" (the sale the wizard saved: the list selects it).
class TfrmAdministracaoVenda : public AdministracaoContratos {
    Q_OBJECT
public:
    TfrmAdministracaoVenda(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmAdministracaoVenda() override;

    Ui::TfrmAdministracaoVenda &ui() const { return *m_ui; }

    enum Pagina { PaginaPrincipal, PaginaReajuste, PaginaDespesa, PaginaRenegociacao, PaginaRescisao, PaginaDocumentacao };

    // Process-wide state of the panel: whether the data module's scroll may refresh it, whether the
    // form lost the focus once, and the sale the list selects when the form is next activated.
    static inline bool AdmVendaExibirPainel = false;
    static inline bool AdmVendaDesativada = false;
    static inline qint32 VendaIdLocalizar = 0;

    TUtils UtilsVenda, UtilsComprador, UtilsAvalista, UtilsNotaPromissoria;
    TCadastro Cadastro{UtilsVenda};
    TCadastro CadastroComprador{UtilsComprador};

    ClientDataSet &documentos() const;

    // The list and the panel: ContratoLocalizar shows the sale under the status entry given; when
    // that entry hides it, under "(Todos Contratos)".
    void ContratosFiltrar() override;
    void cbxStatusContratoClick() override;
    void ExibirDadosPainel() override;

    // Contract commands.
    void btnNovoClick() override;
    void lblContratoClick() override;
    // Refused while an instalment of the sale is settled; otherwise the sale, its rows, its
    // receivables and payouts go and the property is "Disponível", in one transaction.
    void btnExcluirClick() override;
    void ContratoRetornarParaAtivo() override;
    bool RetornarStatusVisivel() const override;
    void btnProcurarClick() override;
    void btnFinanciamentoSimularClick();

    // The readjustment page: the proposal, the two linked values, the readjustment and its cancel,
    // each in one transaction.
    void ReajusteFigurasExibir();
    void txtIndiceAplicadoExit();
    void txtValorReajustadoExit();
    void btnReajustarClick();
    void btnCancelarReajusteClick();

    // The renegotiation page: the open balance from the server's sums (freed of the financing
    // interest when asked), then its new instalments or, with nothing left, the payoff.
    void RenegociacaoCalcular();
    void btnRenegociarContratoClick();

    // The rescission page: the kind of rescission, the property's status and, when asked, what is
    // still open deleted, in one transaction.
    void RescisaoExibir();
    void btnRescindirClick();
    // "Transferir": the checks, then the sale wizard with a new sale of the property for another
    // buyer on the old terms; its save closes the old contract and trims it to what was paid.
    void btnTransferirContratoClick();

    // The attachments page (pictures, PDF files and links of the contract shown).
    AnexosPagina &anexosPagina() const { return *m_anexos; }

    // The instalments and expenses page.
    void CalculaConta() override;
    void gridDespesasPersonalizadoDblClick();
    // "Lançar Despesas": the grid's changes written in one transaction, after a question.
    void btnLancarDespesasClick();
    // The selected column's value copied into the next open instalments, then written on "Sim".
    void ReplicarExecutar(const QString &campo, int quantidade);
    QStringList PopupMenuParcelasItens() const override;
    void PopupMenuParcelasExecutar(const QString &item) override;

protected:
    void contratoPosicionar(qint32 id) override;
    void rotuloClicado(QObject *rotulo) override;
    void listaEnter() override;

private:
    enum class Pessoa { Comprador, Avalista, Corretor };
    void pessoaAbrir(Pessoa pessoa);
    void ligar();
    void ligarParcelas();
    void pessoasExibir();
    void proprietarioAbrir();
    void ligarReajuste();
    void ligarRenegociacao();
    void ligarRescisao();
    // The financing receivable of the contract shown (0 without one).
    qint32 financiamentoReceber() const;
    // Runs a change of the current contract in one server transaction, then shows the list as the
    // database holds it, on that contract.
    void contratoOperar(const std::function<void()> &operacao);
    // The message shown, the action ended.
    [[noreturn]] static void recusar(const QString &mensagem);

    std::unique_ptr<Ui::TfrmAdministracaoVenda> m_ui;
    QWidget *m_simulador = nullptr;
    AnexosPagina *m_anexos = nullptr;
};
