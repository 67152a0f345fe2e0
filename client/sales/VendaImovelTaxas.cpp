// Step 3 of the sale wizard: the agency's fee and the collaborators' commission panel.
#include "client/sales/VendaImovel.h"

#include "client/sales/financiamento/FinanciamentoValores.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "ui_VendaImovel.h"

// Rate and amount each derive the other: leaving the rate works out the commission, leaving the
// commission works out the rate. The Modo passed names the side to be calculated, so a swapped
// value would overwrite what the user just typed.
void TfrmVendaImovel::ligarComissoes()
{
    aoSair(m_ui->txtTaxaVenda, [this] { m_comissoes.ComissaoVendaCalcular(ComissoesVenda::Modo::ComissaoDaTaxa); });
    aoSair(m_ui->edtVendaComissaValor, [this] { m_comissoes.ComissaoVendaCalcular(ComissoesVenda::Modo::TaxaDaComissao); });
    // The commission is worked out again from the rate first, because the total that follows is
    // meant to be taken after it.
    aoSair(m_ui->txtDespesas, [this] {
        m_comissoes.ComissaoVendaCalcular(ComissoesVenda::Modo::ComissaoDaTaxa);
        m_comissoes.CalcularComissaoTotal();
    });
    ActionGuard::connect(m_ui->btnComissaoIncluir, [this] { ComissaoIncluir(); });
    ActionGuard::connect(m_ui->btnComissaoAlterar, [this] { ComissaoAlterar(); });
    ActionGuard::connect(m_ui->btnComissaoRemover, [this] {
        m_comissoes.Remover();
        atualizar();
    });
    ActionGuard::connect(m_ui->btnComissaoOk, [this] { ComissaoConfirmar(); });
    ActionGuard::connect(m_ui->btnComissaoCancelar, [this] { ComissaoCancelar(); });
    // A double click does not pass through the button, so its enabled state is checked here;
    // otherwise a row could be opened while changing is barred.
    connect(m_ui->grdComissao, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_ui->btnComissaoAlterar->isEnabled())
            ActionGuard::run([this] { ComissaoAlterar(); });
    });
    // The kind or the collaborator chosen: the broker's default percentage for the kind.
    const auto tipoAplicar = [this](QComboBox *lista) {
        connect(lista, &QComboBox::activated, this, [this, lista] {
            ActionGuard::run([&] {
                m_binder->enviar(lista);
                // The index of the kind is passed whichever of the two lists changed.
                m_comissoes.ComissaoCalcular(m_ui->cbColaboradorTipo->currentIndex());
            });
            atualizar();
        });
    };
    tipoAplicar(m_ui->cbColaboradorTipo);
    tipoAplicar(m_ui->cbColaborador);
    const auto comissaoAoSair = [this](QLineEdit *campo, std::function<void()> regra) {
        // Qt emits editingFinished on loss of focus too, so it can arrive once the panel is
        // hidden. The visibility check then keeps the field from being sent into a row that is no
        // longer being edited here.
        connect(campo, &QLineEdit::editingFinished, this, [this, campo, regra] {
            if (!m_ui->pnComissao->isVisible())
                return;
            ActionGuard::run([&] {
                m_binder->enviar(campo);
                regra();
            });
            atualizar();
        });
    };
    // A percentage typed by hand passes -1 where the lists pass the index of a kind.
    comissaoAoSair(m_ui->txtComissaoPorcentagem, [this] { m_comissoes.ComissaoCalcular(-1); });
    comissaoAoSair(m_ui->txtComissaoValor, [this] { m_comissoes.ValorSair(); });
    comissaoAoSair(m_ui->txtComissaoParcelas, [this] { m_comissoes.QuantidadeSair(); });
}

// Opening the panel disables the list, its buttons and the wizard's navigation, so the page cannot
// be left nor the sale concluded through them with a commission half entered. Closing enables them
// all without regard to the page, which is why the confirming and cancelling methods call
// PaginaMostrar afterwards.
void TfrmVendaImovel::comissaoPainelMostrar(bool mostrar)
{
    m_ui->pnComissao->setVisible(mostrar);
    for (QWidget *w : {static_cast<QWidget *>(m_ui->btnComissaoIncluir), static_cast<QWidget *>(m_ui->btnComissaoAlterar),
                       static_cast<QWidget *>(m_ui->btnComissaoRemover), static_cast<QWidget *>(m_ui->grdComissao),
                       static_cast<QWidget *>(m_ui->btnAvancar), static_cast<QWidget *>(m_ui->btnVoltar),
                       static_cast<QWidget *>(m_ui->btnConcluir)})
        w->setEnabled(!mostrar);
    atualizar();
    if (mostrar)
        m_ui->cbColaborador->setFocus();
}

// Edits pending on the page are sent before the new row is begun. When Incluir returns false no
// panel opens and the buttons stay as they were.
void TfrmVendaImovel::ComissaoIncluir()
{
    editadoEnviar();
    if (!m_comissoes.Incluir())
        return;
    comissaoPainelMostrar(true);
}

// The row stays in edit until ComissaoConfirmar posts it or ComissaoCancelar drops it. With a
// closed or empty dataset there is no row to edit and the panel stays closed.
void TfrmVendaImovel::ComissaoAlterar()
{
    ClientDataSet &comissoes = m_contexto.Comissoes();
    if (!comissoes.isActive() || comissoes.isEmpty())
        return;
    comissoes.edit();
    comissaoPainelMostrar(true);
}

void TfrmVendaImovel::ComissaoConfirmar()
{
    // The panel's fields go into the row before it is posted; a value sent later would miss the
    // post.
    m_binder->enviarDentro(m_ui->pnComissao);
    RegistroPostar(m_contexto.Comissoes());
    comissaoPainelMostrar(false);
    // The total is taken after the post, so that it counts the row as confirmed.
    m_comissoes.CalcularComissaoTotal();
    PaginaMostrar(PaginaAtual()); // the step's buttons as the page has them
    m_ui->btnComissaoIncluir->setFocus();
}

// Dropping the edit leaves the posted rows as they were, so unlike ComissaoConfirmar this does not
// calculate the total again.
void TfrmVendaImovel::ComissaoCancelar()
{
    ClientDataSet &comissoes = m_contexto.Comissoes();
    if (comissoes.isActive())
        comissoes.cancel();
    comissaoPainelMostrar(false);
    PaginaMostrar(PaginaAtual());
}
