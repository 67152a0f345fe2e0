/*
 * Runs the sale of a property as five pages presented as four steps, the last being either
 * financing or an instalment plan. The binder carries values between the controls and the datasets
 * in m_contexto, and the helpers that open, load, calculate and save are given that same context.
 * A handler typically sends the focused field to its record, runs its rule under ActionGuard and
 * reloads the controls with atualizar. Edits stay pending until btnConcluirClick or closeEvent
 * hands them to VendaGravacao, and m_gravada tells closeEvent that the matter is settled.
 */
#include "client/sales/VendaImovel.h"

#include "client/search/PesquisaPadrao.h"
#include "client/search/PesquisaPadraoEscolhido.h"
#include "client/sales/VendaContasRepasse.h"
#include "client/sales/VendaPainelTabelas.h"
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/sales/financiamento/VendaContextoModulos.h"
#include "client/sales/financiamento/VendaGravacao.h"
#include "client/sales/financiamento/VendaTransferenciaTermos.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/TelasSistema.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "ui_VendaImovel.h"
#include "ui_VendaTabelas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QScopeGuard>
#include <optional>

namespace {

// Given to m_utils as the screen for this window's permission checks. The two buttons that open
// the people registers put another name on a copy.
const QString Tela = QStringLiteral("Administração de Venda");

// The list is indexed by the page value, so it must keep the order of Pagina. Indexes 3 and 4 are
// both step 4, because a sale uses one or the other.
QString titulo(TfrmVendaImovel::Pagina pagina)
{
    static const QStringList titulos{QStringLiteral("Passo 1 de 4: Dados Cadastrais"), QStringLiteral("Passo 2 de 4: Datas & valores"),
                                     QStringLiteral("Passo 3 de 4: Acordo de taxas & comissões"),
                                     QStringLiteral("Passo 4 de 4: Financiamento próprio"), QStringLiteral("Passo 4 de 4: Parcelamento")};
    return titulos.at(pagina);
}

bool aberto(const ClientDataSet *ds)
{
    // A null pointer counts as closed, and an open dataset without rows is not enough.
    return ds && ds->isActive() && !ds->isEmpty();
}

// A sale on screen: a stored one, or a new one still being inserted.
bool vendaAberta(const ClientDataSet *venda)
{
    // A row still being inserted counts even if the dataset reports itself empty, hence the test
    // on the state beside the one on isEmpty.
    return venda->isActive() && (venda->state() != ClientDataSet::State::Browse || !venda->isEmpty());
}

} // namespace

// The parts are built in order of dependence. The context is linked first, since the lists, the
// binder and m_excecao take datasets from it. The tables panel and m_contas must exist before they
// receive the binder, and the first page is shown last because PaginaMostrar reloads the controls
// through the binder.
TfrmVendaImovel::TfrmVendaImovel(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_sm(sm), m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmVendaImovel>()),
      m_carregamento(m_contexto, m_pagamento, m_comissoes, sm)
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Computed and locked values look read-only.
    setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"true\"] { background: palette(window); }"));
    VendaContextoLigar(m_contexto, modulos, sm);
    ClientDataSet &venda = m_contexto.Venda();

    m_utils.Tela = Tela;
    m_utils.ChvPrimaria = QStringLiteral("ID");
    m_utils.FieldLog = QStringLiteral("CONTRATONUMERO");
    m_utils.DataSetTela = &venda;
    m_utils.Ligar(modulos.DMO(), sm);
    m_excecao.Ligar(m_utils, venda);
    // The two lists are paired by position: the constraint at one index belongs to the screen at
    // the same index. A new constraint needs an entry in both.
    m_excecao.ForeignKeyNome = {QStringLiteral("FK11ANOTACAOS"), QStringLiteral("FK11CONTAPAGARS"), QStringLiteral("FK11CONTARECEBERS")};
    m_excecao.ForeignKeyTela = {QStringLiteral("Anotações"), QStringLiteral("Contas a pagar"), QStringLiteral("Contas a receber")};

    // The panel is a Qt child of this window and is deleted with it, while m_contas is a plain
    // object held by a unique_ptr.
    m_tabelasPainel = new VendaPainelTabelas(m_contexto, m_tabelas, this);
    m_contas = std::make_unique<VendaContasRepasse>(*m_ui, m_contexto, modulos);
    m_ui->ckbModoFinanciamento->addItems(ModosVenda::ModosFinanciamento());
    m_ui->cbModoRepasseVenda->addItems(ModosVenda::ModosRepasse());
    m_ui->cbColaboradorTipo->addItems(ModosVenda::ColaboradorTipos());
    // The order is relied on elsewhere: index 1 must remain the buyer's address, both for
    // atualizar and for the handler that stores the choice.
    m_ui->cbCorrespondencia->addItems({QStringLiteral("Endereço do Imóvel"), QStringLiteral("Endereço do Comprador")});
    m_ui->txtCodigoImovel->setValidator(new QIntValidator(0, 999999999, m_ui->txtCodigoImovel));
    ModuloDados &dmo = modulos.DMO();
    m_ui->cbBoletoConfiguracao->setLista(&dmo.dataSet(QStringLiteral("cdsLookupBoletoConfiguracao")));
    m_ui->cbIndiceReajuste->setLista(m_contexto.indices);
    m_tabelasPainel->ui().cbIndiceTabela->setLista(m_contexto.indices);
    m_ui->cbColaborador->setLista(m_contexto.corretores);
    // Places the shared panels on the financing page. The tables panel has to exist by now,
    // because this call puts it in a layout.
    compartilhadosColocar(Financiamento);
    m_ui->pnlCompartilhados->hide();

    m_binder = std::make_unique<DataBinder>(this, venda,
                                            QHash<QString, ClientDataSet *>{{QStringLiteral("imovel"), m_contexto.imovel},
                                                                            {QStringLiteral("proprietarios"), m_contexto.proprietarios},
                                                                            {QStringLiteral("compradores"), m_contexto.compradores},
                                                                            {QStringLiteral("avalistas"), m_contexto.avalistas},
                                                                            {QStringLiteral("contas"), m_contexto.contas},
                                                                            {QStringLiteral("comissoes"), m_contexto.comissoes},
                                                                            {QStringLiteral("parcelamentos"), m_contexto.parcelamentos}});
    m_excecao.ControleDoCampo = [this](const QString &campo) { return m_binder->controle(campo); };
    // Looks for the field in the sale, then in the plan, then in the commissions, and focuses the
    // first control that is visible. A control on a page not being shown is passed over, and if
    // none is visible the focus stays where it was.
    m_contexto.Focar = [this](const QString &campo) {
        for (ClientDataSet *ds : {m_contexto.venda, m_contexto.parcelamentos, m_contexto.comissoes})
            if (QWidget *w = m_binder->controle(campo, ds); w && w->isVisible()) {
                w->setFocus();
                return;
            }
    };
    m_tabelasPainel->Ligar(*m_binder, [this] { atualizar(); });
    m_contas->Ligar(*m_binder);
    for (DataGrid *grade : {m_ui->grdProprietario, m_ui->grdComprador, m_ui->grdAvalista, m_ui->grdComissao, m_ui->grdContaBancaria}) {
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->horizontalHeader()->setStretchLastSection(true);
    }
    ligarCampos();
    ligarComissoes();
    ligarFinanciamento();
    ligarOperacoes();

    // The lists the pages show names from.
    for (const char *lista : {"cdsLookupIndiceReajuste", "cdsLookupParcelamentoVenda", "cdsLookupInquilinoComprador", "cdsLookupFiadorAvalista",
                              "cdsLookupCorretor", "cdsLookupProprietario", "cdsLookupBoletoConfiguracao"})
        DataSetReabrir(dmo.dataSet(QString::fromLatin1(lista)));
    comissaoPainelMostrar(false);
    PaginaMostrar(Principal);
    BloquearControles(false);
}

TfrmVendaImovel::~TfrmVendaImovel() = default;

// Ties a calculation to leaving a field. The typed value is sent to the record first, so that
// regra calculates from it, and atualizar runs after the guard even when the rule was refused.
// Without an open sale, or on a read-only field, nothing happens.
void TfrmVendaImovel::aoSair(QLineEdit *campo, std::function<void()> regra)
{
    connect(campo, &QLineEdit::editingFinished, this, [this, campo, regra] {
        if (!vendaAberta(m_contexto.venda) || campo->isReadOnly())
            return;
        ActionGuard::run([&] {
            m_binder->enviar(campo);
            regra();
        });
        atualizar();
    });
}

// Only a focused control inside this window is sent. With the focus elsewhere, or nowhere, the
// records are left alone.
void TfrmVendaImovel::editadoEnviar()
{
    // The field being typed in is left by the click: its value goes to its record first.
    if (QWidget *foco = QApplication::focusWidget(); foco && isAncestorOf(foco))
        m_binder->enviar(foco);
}

void TfrmVendaImovel::atualizar()
{
    m_binder->recarregar();
    ClientDataSet &venda = m_contexto.Venda();
    if (vendaAberta(&venda)) {
        // Anything other than "Sim", an empty value included, shows index 0. The combo's handler
        // listens to activated, which setCurrentIndex does not emit, so showing the value does not
        // write it back.
        const bool comprador = venda.value(QStringLiteral("CORRESPONDENCIACOMPRADOR")).toString() == QStringLiteral("Sim");
        m_ui->cbCorrespondencia->setCurrentIndex(comprador ? 1 : 0);
        m_ui->lblComissaoSaldo->setText(CampoDinheiro(venda, QStringLiteral("COMISSAOVENDALIQUIDA")).toBrText());
    }
    titulosAtualizar();
}

void TfrmVendaImovel::titulosAtualizar()
{
    const ClientDataSet &venda = m_contexto.Venda();
    const QString numero = vendaAberta(&venda) ? venda.value(QStringLiteral("CONTRATONUMERO")).toString() : QString();
    setWindowTitle(numero.isEmpty() ? QStringLiteral("Venda de Imóvel") : QStringLiteral("Venda de Imóvel - Contrato: ") + numero);
}

void TfrmVendaImovel::ligarCampos()
{
    connect(m_ui->txtCodigoImovel, &QLineEdit::returnPressed, this, [this] { m_ui->txtCodigoImovel->clearFocus(); });
    connect(m_ui->txtCodigoImovel, &QLineEdit::editingFinished, this, [this] {
        // Enter can raise editingFinished twice, once when the focus is cleared above and once for
        // the key itself. The modified flag is cleared after the first pass, so the lookup is not
        // repeated, and merely tabbing through the field does not look anything up.
        if (m_ui->txtCodigoImovel->isModified())
            ActionGuard::run([this] { CodigoImovelSair(); });
        m_ui->txtCodigoImovel->setModified(false);
        atualizar();
    });
    ActionGuard::connect(m_ui->btnImovel, [this] { btnImovelClick(); });
    ActionGuard::connect(m_ui->btnComprador, [this] { CompradorInserir(); });
    ActionGuard::connect(m_ui->btnCompradorApagar, [this] { CompradorApagar(false); });
    ActionGuard::connect(m_ui->btnCompradorApagarTodos, [this] { CompradorApagar(true); });
    ActionGuard::connect(m_ui->btnAvalista, [this] { AvalistaInserir(); });
    ActionGuard::connect(m_ui->btnAvalistaApagar, [this] { AvalistaApagar(false); });
    ActionGuard::connect(m_ui->btnAvalistaApagarTodos, [this] { AvalistaApagar(true); });
    ActionGuard::connect(m_ui->btnAbrirProprietario, [this] {
        // The check runs on a copy because it needs the other screen's name. Changing m_utils
        // itself would make this window's later checks ask about the wrong screen.
        TUtils gate = m_utils;
        gate.Tela = QStringLiteral("Inquilino e Comprador");
        gate.VerificaPermissao(QStringLiteral("Consulta"));
        Formularios::Abrir(QStringLiteral("TfrmInquilinoComprador"));
    });
    ActionGuard::connect(m_ui->btnAbrirAvalista, [this] {
        TUtils gate = m_utils;
        gate.Tela = QStringLiteral("Fiador e Avalista");
        gate.VerificaPermissao(QStringLiteral("Consulta"));
        Formularios::Abrir(QStringLiteral("TfrmFiador"));
    });

    ActionGuard::connect(m_ui->btnProprietarioContaBancaria, [this] { m_contas->Exibir(); });
    ActionGuard::connect(m_ui->btnContaAdicionar, [this] { m_contas->Adicionar(); });
    ActionGuard::connect(m_ui->btnContaExcluir, [this] { m_contas->Excluir(); });
    ActionGuard::connect(m_ui->btnContaSelecaoOk, [this] { m_contas->SelecaoConfirmar(); });
    ActionGuard::connect(m_ui->btnContaSelecaoCancelar, [this] { m_contas->SelecaoCancelar(); });
    ActionGuard::connect(m_ui->btnContaOk, [this] { m_contas->Confirmar(); });
    ActionGuard::connect(m_ui->btnContaCancelar, [this] { m_contas->Cancelar(); });
    ActionGuard::connect(m_ui->btnContaVisualizar, [this] { m_contas->Visualizar(); });

    // Step 2: the mail address is stored as "Sim" (the buyer's) or "Não" (the property's).
    connect(m_ui->cbCorrespondencia, &QComboBox::activated, this, [this](int indice) {
        ActionGuard::run([&] {
            // The record has to be in edit state before the value is set, and the sale may only be
            // in browse at this point.
            RegistroEditar(m_contexto.Venda());
            m_contexto.Venda().setValue(QStringLiteral("CORRESPONDENCIACOMPRADOR"), indice == 1 ? QStringLiteral("Sim") : QStringLiteral("Não"));
        });
    });
    // Shared by the two sale values below: leaving either one recalculates the commission from its
    // rate.
    const auto comissaoDaTaxa = [this] { m_comissoes.ComissaoVendaCalcular(ComissoesVenda::Modo::ComissaoDaTaxa); };
    aoSair(m_ui->txtValorVendaEfetivada, comissaoDaTaxa);
    aoSair(m_ui->txtValorVendaEscritura, comissaoDaTaxa);

    ActionGuard::connect(m_ui->btnAvancar, [this] { btnAvancarClick(); });
    ActionGuard::connect(m_ui->btnVoltar, [this] { btnVoltarClick(); });
    // Connected without a guard because btnConcluirClick guards the save itself and still has to
    // refresh the controls after a failure.
    connect(m_ui->btnConcluir, &QAbstractButton::clicked, this, [this] { btnConcluirClick(); });
    connect(m_ui->btnCancelar, &QAbstractButton::clicked, this, &QWidget::close);
}

// Offers the window's operations by name, so other forms can call them without a pointer to it.
// Arguments are read by position, and a missing one arrives as an invalid QVariant; for AbrirVenda
// that means sale 0.
void TfrmVendaImovel::ligarOperacoes()
{
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmVendaImovel.AbreImovel"), [this](const QVariantList &a) -> QVariant {
        ActionGuard::run([&] {
            // From the property search: the row it shows; else the code given, else the row already read.
            QVariant codigo = a.value(0);
            ClientDataSet &pesquisa = m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaImovel"));
            // A code passed as argument wins: {1234} looks up property 1234 even when the search
            // has a row. With neither a code nor a row the lookup is skipped. A code that finds
            // nothing throws before AbreImovel can start a sale.
            if (!codigo.isValid() && aberto(&pesquisa))
                codigo = pesquisa.value(QStringLiteral("CODIGO"));
            if (codigo.isValid() && !m_abertura.ImovelPorCodigo(codigo.toInt()))
                throw SilentAbort();
            AbreImovel();
        });
        atualizar();
        return {};
    });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmVendaImovel.AbrirVenda"), [this](const QVariantList &a) -> QVariant {
        AbrirVenda(a.value(0).toInt());
        return {};
    });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmVendaImovel.VendaTransferir"), [this](const QVariantList &a) -> QVariant {
        VendaTransferir(a.value(0).value<VendaTransferencia>());
        return {};
    });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmVendaImovel.ContaBancariaExibir"), [this](const QVariantList &) -> QVariant {
        m_contas->ProprietarioMudou();
        return {};
    });
    FormulariosAbertos::Registrar(this, PesquisaPadraoEscolhido::Operacao(QStringLiteral("TfrmVendaImovel")), [this](const QVariantList &) -> QVariant {
        // The search appended the person's row: it is posted with the others at "Concluir".
        for (ClientDataSet *ds : {m_contexto.compradores, m_contexto.avalistas})
            if (ds->isActive() && ds->state() != ClientDataSet::State::Browse)
                ds->post();
        return {};
    });
}

// An empty field returns before the permission is asked, so leaving it blank never raises a
// refusal. The permission and the rule on stored sales are both checked before the lookup. A code
// that is not a number is looked up as 0.
void TfrmVendaImovel::CodigoImovelSair()
{
    const QString texto = m_ui->txtCodigoImovel->text().trimmed();
    if (texto.isEmpty())
        return;
    m_utils.VerificaPermissao(QStringLiteral("Alteração"));
    if (!m_contexto.VendaNova() && vendaAberta(m_contexto.venda))
        throw SilentAbort(); // a stored sale keeps its property
    if (!m_abertura.ImovelPorCodigo(texto.toInt())) {
        MensagemInformacao(QStringLiteral("Imóvel não encontrado!"));
        throw SilentAbort();
    }
    AbreImovel();
}

// Shows the code of the property the dataset holds, which after a failed opening need not be the
// one asked for. With no property the field is cleared.
void TfrmVendaImovel::imovelMostrar()
{
    const ClientDataSet &imovel = *m_contexto.imovel;
    m_ui->txtCodigoImovel->setText(aberto(&imovel) ? imovel.value(QStringLiteral("CODIGO")).toString() : QString());
    m_tabelasPainel->Recarregar();
    atualizar();
}

void TfrmVendaImovel::AbreImovel()
{
    // The guard runs on every way out, so the screen is brought in line with the datasets even
    // when vendaComecar throws halfway.
    const auto depois = qScopeGuard([this] { imovelMostrar(); });
    vendaComecar(false);
}

void TfrmVendaImovel::vendaComecar(bool transferencia)
{
    // A transfer left from an earlier use is dropped before the new sale starts. VendaTransferir
    // sets its own again after this method returns.
    m_contexto.Transferencia.reset();
    m_abertura.AbreImovel(transferencia);
    BloquearControles(false);
    m_ui->cbModoRepasseVenda->setCurrentIndex(0);
    m_comissoes.ComissaoVendaCalcular(ComissoesVenda::Modo::ComissaoDaTaxa);
    // The lists of buyers and guarantors are reopened for sale 0, so those of a sale shown before
    // do not carry over to the new one.
    m_contexto.Reabrir(*m_contexto.compradores, QStringLiteral("VENDA_ID"), 0);
    m_contexto.Reabrir(*m_contexto.avalistas, QStringLiteral("VENDA_ID"), 0);
}

void TfrmVendaImovel::btnImovelClick()
{
    // A stored sale keeps its property.
    if (vendaAberta(m_contexto.venda) && !m_contexto.VendaNova())
        return;
    DataSetReabrir(m_modulos.DMO().dataSet(QStringLiteral("cdsLookupProprietario")));
    // The chosen property does not come back as a result here. It arrives through the
    // "TfrmVendaImovel.AbreImovel" operation registered by ligarOperacoes.
    Formularios::AbrirExecutar(QStringLiteral("TfrmPesquisaImovel"), QStringLiteral("TfrmPesquisaImovel.Pesquisar"), {QStringLiteral("VendaImovel")});
    atualizar();
}

// A sale that is not found is reported inside the guard, and the lines after it still run, so the
// code, the tables, the locks and the page follow whatever the datasets hold by then.
void TfrmVendaImovel::AbrirVenda(qint32 vendaId)
{
    m_contexto.Transferencia.reset();
    ActionGuard::run([&] {
        if (!m_carregamento.Carregar(vendaId)) {
            MensagemInformacao(QStringLiteral("Venda não encontrada."));
            throw SilentAbort();
        }
    });
    const ClientDataSet &imovel = *m_contexto.imovel;
    m_ui->txtCodigoImovel->setText(aberto(&imovel) ? imovel.value(QStringLiteral("CODIGO")).toString() : QString());
    m_tabelasPainel->Recarregar();
    // Must come after the load, since it depends on the sale just read. With paid instalments the
    // terms are locked; without them the same call releases what a previous sale had locked.
    BloquearControles(m_contexto.ExisteParcelasQuitadas);
    PaginaMostrar(Principal);
    atualizar();
}

void TfrmVendaImovel::VendaTransferir(const VendaTransferencia &transferencia)
{
    // With no earlier sale the data is only kept and no sale is started. Keeping it still matters
    // at the end, because fechar cancels the pending changes of cdsAdmVenda whenever Transferencia
    // is set.
    if (transferencia.VendaAnteriorId == 0) {
        m_contexto.Transferencia = transferencia;
        return;
    }
    // The sale administration's transfer: a new sale of the old contract's property, on its terms.
    const auto depois = qScopeGuard([this] {
        disposicaoAplicar(m_pagamento.ModoDisposicao());
        imovelMostrar();
    });
    ActionGuard::run([&] {
        if (!m_abertura.ImovelPorId(transferencia.ImovelId)) {
            MensagemInformacao(QStringLiteral("Imóvel não encontrado!"));
            throw SilentAbort();
        }
        // This call resets Transferencia, so the assignment has to follow it. Made earlier, the
        // transfer would be lost before its terms are applied.
        vendaComecar(true);
        // Set before the terms: the tables they add keep the old numbering.
        m_contexto.Transferencia = transferencia;
        VendaTransferenciaTermos(m_contexto, m_pagamento, m_tabelas, m_sm, m_modulos).Aplicar(*m_contexto.Transferencia);
        // The commissions of the property's collaborators follow the new sale's value.
        m_comissoes.ComissaoVendaCalcular(ComissoesVenda::Modo::ComissaoDaTaxa, false);
        RegistroPostar(m_contexto.Venda());
        PaginaMostrar(Principal);
    });
}

// Locks or releases the controls that define the deal. The guarantor buttons are not in the list,
// so guarantors can still be changed when instalments have been paid. Releasing enables every
// control listed, whatever had disabled it, so a rule that disables one of them has to run
// afterwards.
void TfrmVendaImovel::BloquearControles(bool bloquear)
{
    const QList<QWidget *> controles{m_ui->btnImovel, m_ui->txtCodigoImovel, m_ui->btnComprador, m_ui->btnCompradorApagar,
                                     m_ui->btnCompradorApagarTodos, m_ui->btnAbrirProprietario, m_ui->grdComprador, m_ui->grdProprietario,
                                     m_ui->btnComissaoIncluir, m_ui->btnComissaoAlterar, m_ui->btnComissaoRemover, m_ui->grdComissao,
                                     m_ui->cbModoRepasseVenda, m_ui->ckbModoFinanciamento, m_ui->edtVendaComissaValor, m_ui->txtDespesas,
                                     m_ui->txtDataContrato, m_ui->txtDataPosse, m_ui->txtValorVendaEfetivada, m_ui->txtValorVendaEscritura,
                                     m_ui->txtTarifaBancaria, m_ui->txtTaxaVenda, m_ui->txtEntradaValor, m_ui->txtEntradaParcelado,
                                     m_ui->txtEntradaVencimento, m_ui->txtFinanciamentoVencimento, m_ui->txtTaxaJuros, m_ui->txtFinanciado,
                                     m_ui->txtTaxaAdministracao};
    for (QWidget *w : controles)
        w->setEnabled(!bloquear);
    m_tabelasPainel->Bloquear(bloquear);
}

TfrmVendaImovel::Pagina TfrmVendaImovel::PaginaAtual() const
{
    // The index is cast without a check, so the pages of pgcVenda must stay in the order of
    // Pagina.
    return Pagina(m_ui->pgcVenda->currentIndex());
}

// Switches the page and then runs what that page needs on entry. This happens in both directions,
// so coming back to a page calculates again. The closing atualizar shows the results, which is why
// it comes after the switch.
void TfrmVendaImovel::PaginaMostrar(Pagina pagina)
{
    m_ui->pgcVenda->setCurrentIndex(pagina);
    m_ui->lblTitulo->setText(titulo(pagina));
    m_ui->btnVoltar->setEnabled(pagina != Principal);
    // Both versions of step 4 turn "Avançar" off, since neither has a step after it.
    m_ui->btnAvancar->setEnabled(pagina < Financiamento);
    const bool venda = vendaAberta(m_contexto.venda);
    switch (pagina) {
    case Principal:
        if (m_ui->btnImovel->isEnabled())
            m_ui->btnImovel->setFocus();
        break;
    case Taxas:
        // Once instalments are paid the commission is not recalculated on entry, so looking at the
        // page leaves the stored values alone.
        if (venda && !m_contexto.ExisteParcelasQuitadas)
            ActionGuard::run([this] { m_comissoes.ComissaoVendaCalcular(ComissoesVenda::Modo::ComissaoDaTaxa); });
        break;
    case Financiamento:
        // The shared panels may still be on the plan's page, so they are moved here before
        // ModoRepasseEscolher runs.
        compartilhadosColocar(Financiamento);
        if (venda)
            ModoRepasseEscolher();
        break;
    case Parcelamento:
        compartilhadosColocar(Parcelamento);
        // The tables typed so far stay: they are opened from the database only when not open yet.
        if (venda)
            ActionGuard::run([this] {
                if (!m_contexto.parcelamentos->isActive())
                    m_contexto.Reabrir(*m_contexto.parcelamentos, QStringLiteral("VENDA_ID"), m_contexto.Venda().value(QStringLiteral("ID")));
                m_tabelas.CalcularParcelamento();
            });
        break;
    default:
        break;
    }
    atualizar();
}

void TfrmVendaImovel::btnAvancarClick()
{
    editadoEnviar();
    const Pagina pagina = PaginaAtual();
    // The jump depends on the mode. From index 2, the commissions, a sale in the SomenteComissao
    // mode goes to 4, the plan, and any other goes to 3, the financing.
    if (pagina == Taxas && vendaAberta(m_contexto.venda) && m_pagamento.ModoRepasse() == ModosVenda::SomenteComissao)
        PaginaMostrar(Parcelamento);
    else if (pagina < Parcelamento)
        PaginaMostrar(Pagina(pagina + 1));
}

void TfrmVendaImovel::btnVoltarClick()
{
    editadoEnviar();
    const Pagina pagina = PaginaAtual();
    // The plan stands in for the financing page, so going back from index 4 leads to 2 and not to
    // 3. The other pages simply go down by one.
    if (pagina == Parcelamento)
        PaginaMostrar(Taxas);
    else if (pagina > Principal)
        PaginaMostrar(Pagina(pagina - 1));
}

// The index, fines and tables panels exist once and move between the two versions of step 4, so
// what was typed goes with them and needs no copying. addWidget takes a widget out of the layout
// it was in. Any page other than Parcelamento is treated as financing.
void TfrmVendaImovel::compartilhadosColocar(Pagina pagina)
{
    const bool financiamento = pagina != Parcelamento;
    auto *indice = financiamento ? m_ui->lyFinanciamentoIndice : m_ui->lyParcelamentoIndice;
    auto *multas = financiamento ? m_ui->lyFinanciamentoMultas : m_ui->lyParcelamentoMultas;
    auto *tabelas = financiamento ? m_ui->lyTabelasFinanciamento : m_ui->lyTabelasParcelamento;
    indice->addWidget(m_ui->pnlIndice);
    multas->addWidget(m_ui->gbMultas);
    tabelas->addWidget(m_tabelasPainel);
    m_tabelasPainel->UsoDefinir(financiamento ? VendaPainelTabelas::Uso::Financiamento : VendaPainelTabelas::Uso::Parcelamento);
    // Visibility is set here only for the plan; the financing case leaves it as it is. The casts
    // give the list one element type, which the loop needs.
    if (!financiamento) {
        // The plan's page: the price index with its readjustment delay, the tables and the fines.
        for (QWidget *w : {static_cast<QWidget *>(m_ui->pnlIndice), static_cast<QWidget *>(m_ui->gbMultas),
                           static_cast<QWidget *>(m_tabelasPainel), static_cast<QWidget *>(m_ui->lblReajusteApos),
                           static_cast<QWidget *>(m_ui->txtReajusteApos)})
            w->show();
        m_ui->lblPriceApos->hide();
        m_ui->txtPriceApos->hide();
    }
}

void TfrmVendaImovel::pessoaPesquisar(const QString &tela, ClientDataSet &dataSet)
{
    editadoEnviar();
    // Nothing is written before "Concluir": no transaction waits on the search.
    m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao")).close();
    // The kind of search is passed through a static member, so it has to be set before the dialog
    // is built.
    TfrmPesquisaPadrao::PesquisaPadraoTela = tela;
    TfrmPesquisaPadrao pesquisa(m_sm, m_modulos, this);
    pesquisa.exec();
    // The operation registered for the search may already have posted the new row. The test on the
    // state avoids posting it a second time.
    if (dataSet.isActive() && dataSet.state() != ClientDataSet::State::Browse)
        dataSet.post();
    // Any name other than "CompradorVenda" reopens the guarantors' list, so a third kind of person
    // would need its own case.
    DataSetReabrir(m_modulos.DMO().dataSet(tela == QLatin1String("CompradorVenda") ? QStringLiteral("cdsLookupInquilinoComprador")
                                                                                    : QStringLiteral("cdsLookupFiadorAvalista")));
    atualizar();
}

void TfrmVendaImovel::CompradorInserir()
{
    if (!vendaAberta(m_contexto.venda))
        return;
    pessoaPesquisar(QStringLiteral("CompradorVenda"), *m_contexto.compradores);
}

void TfrmVendaImovel::AvalistaInserir()
{
    if (!vendaAberta(m_contexto.venda))
        return;
    pessoaPesquisar(QStringLiteral("AvalistaVenda"), *m_contexto.avalistas);
}

// The flag obrigatorio is true for buyers and false for guarantors, who may all be removed. On a
// stored sale with two buyers one deletion passes and the next is refused, as recordCount is then
// 1; removing all is refused at once. The buyers of a new sale can all be removed.
void TfrmVendaImovel::pessoaApagar(ClientDataSet &dataSet, bool todos, bool obrigatorio)
{
    if (!dataSet.isActive() || dataSet.isEmpty())
        return;
    // A stored sale keeps at least one buyer.
    if (obrigatorio && !m_contexto.VendaNova() && (todos || dataSet.recordCount() == 1)) {
        MensagemInformacao(QStringLiteral("Não é possível excluir este registro!\r\nÉ obrigatória a permanência de um comprador no contrato de venda."));
        throw SilentAbort();
    }
    if (!todos)
        dataSet.deleteRecord();
    else
        while (!dataSet.isEmpty()) {
            // Each deletion shortens the dataset, so the loop returns to the first row until none
            // is left.
            dataSet.first();
            dataSet.deleteRecord();
        }
}

void TfrmVendaImovel::CompradorApagar(bool todos)
{
    pessoaApagar(*m_contexto.compradores, todos, true);
}

void TfrmVendaImovel::AvalistaApagar(bool todos)
{
    pessoaApagar(*m_contexto.avalistas, todos, false);
}

// Returns true only when the sale was saved. If the save is refused or cancelled by an exception,
// resultado stays empty and matches neither branch, so the window remains open with what was
// typed.
bool TfrmVendaImovel::btnConcluirClick()
{
    std::optional<VendaGravacao::Resultado> resultado;
    ActionGuard::run([&] {
        editadoEnviar();
        // Like the line above, this brings pending input into the records before VendaGravacao
        // reads them.
        m_tabelasPainel->DescricaoGuardar();
        VendaGravacao gravacao(m_contexto, m_pagamento, m_comissoes, m_sm, m_modulos, m_excecao);
        gravacao.VerificaPermissao = [this](const QString &ocorrencia) { return m_utils.VerificaPermissao(ocorrencia); };
        gravacao.AdministracaoDescartar = [this] {
            ClientDataSet &administracao = m_modulos.DMA().dataSet(QStringLiteral("cdsAdmVenda"));
            if (administracao.isActive())
                administracao.cancelUpdates();
        };
        resultado = gravacao.Concluir();
    });
    atualizar();
    if (resultado == VendaGravacao::Resultado::Gravada) {
        gravadaEntregar();
        // Must be set before close, which enters closeEvent at once and could otherwise offer to
        // save again. The window is deleted later, through WA_DeleteOnClose, so the rest of this
        // method may still run.
        m_gravada = true;
        close();
    } else if (resultado == VendaGravacao::Resultado::Fechar) {
        m_gravada = true; // given up: closed without asking again
        close();
    }
    return resultado == VendaGravacao::Resultado::Gravada;
}

void TfrmVendaImovel::gravadaEntregar()
{
    ClientDataSet &venda = m_contexto.Venda();
    // What is needed from the sale is read before the window closes, because fechar closes the
    // datasets. Both callers keep to that order.
    const qint32 id = m_contexto.VendaId();
    VendaGravadaId = id;
    const bool price = !venda.isNull(QStringLiteral("PRICEAPOS"));
    // The sale administration shows the new sale among the active ones, and the receivables are
    // brought up to date when a deferred PRICE applies.
    ActionGuard::run([id] {
        Formularios::AbrirExecutar(QStringLiteral("TfrmAdministracaoVenda"), QStringLiteral("TfrmAdministracaoVenda.ContratoLocalizar"), {1, id});
    });
    // Runs under a guard of its own, so a failure to show the administration does not stop the
    // receivables from being opened.
    if (price)
        ActionGuard::run([] { Formularios::Abrir(QStringLiteral("TfrmAtualizarRecebimento")); });
}

// Closes at once when nothing changed or the sale is already settled; otherwise the save is
// offered first. Every path that does not keep the window open ends in fechar, which closes the
// datasets.
void TfrmVendaImovel::closeEvent(QCloseEvent *event)
{
    ClientDataSet &venda = m_contexto.Venda();
    bool alterado = false;
    for (ClientDataSet *ds : {m_contexto.venda, m_contexto.compradores, m_contexto.avalistas, m_contexto.contas, m_contexto.comissoes,
                              m_contexto.parcelamentos})
        alterado = alterado || (ds->isActive() && DataSetAlterado(*ds));
    if (!m_gravada && venda.isActive() && alterado) {
        // When this check is refused the save is not offered, and the window goes straight on to
        // fechar.
        const bool sair = ActionGuard::run([this] { m_utils.VerificaPermissao(QStringLiteral("Sair")); });
        if (sair) {
            std::optional<VendaGravacao::Resultado> resultado;
            const bool concluido = ActionGuard::run([&] {
                editadoEnviar();
                m_tabelasPainel->DescricaoGuardar();
                VendaGravacao gravacao(m_contexto, m_pagamento, m_comissoes, m_sm, m_modulos, m_excecao);
                resultado = gravacao.Concluir();
            });
            // Cancelled, or the save refused: the window stays with what was typed.
            if (!concluido) {
                atualizar();
                event->ignore();
                return;
            }
            // Any other result means the user gave up saving, and the window closes without
            // handing anything to the administration.
            if (resultado == VendaGravacao::Resultado::Gravada)
                gravadaEntregar();
        }
    }
    fechar();
    event->accept();
}

void TfrmVendaImovel::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter moves to the next control as Tab does, except on the plan's page, where it is left to
    // the base class. It arrives here only when the focused control has not consumed it.
    if (enter && PaginaAtual() != Parcelamento) {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmVendaImovel::fechar()
{
    // Has to be tested before the reset at the end of this method. Only a window holding a
    // transfer cancels the administration's pending changes.
    if (m_contexto.Transferencia) {
        ClientDataSet &administracao = m_modulos.DMA().dataSet(QStringLiteral("cdsAdmVenda"));
        if (administracao.isActive())
            administracao.cancelUpdates();
    }
    for (ClientDataSet *ds : {m_contexto.venda, m_contexto.imovel, m_contexto.proprietarios, m_contexto.avalistas, m_contexto.compradores,
                              m_contexto.comissoes, m_contexto.parcelamentos, m_contexto.contas})
        ds->close();
    // With contas already closed, this only removes the filters, hides the panel and enables the
    // owners' grid again.
    m_contas->Cancelar();
    m_contexto.Transferencia.reset();
}
