/*
 * Drives an editor for a document and its instalments: buttons call the shared controller
 * ContaReceberPagar, which writes back through the label, status and focus methods. Montar has to
 * run after the constructor, since it sets m_c, m_cadastroTela and m_eventosPagina, which the
 * other methods dereference. The first show starts a new document if none is open, and later
 * activations read the instalments again unless they hold changes. Saving and changing the plan
 * ask their questions first and then write inside one transaction.
 */
#include "client/finance/lancamento/FormularioLancamento.h"

#include "client/search/PesquisaPadraoEscolhido.h"
#include "client/finance/EdicoesPendentes.h"
#include "client/finance/Financeiro.h"
#include "client/finance/FormularioFinanceiro.h"
#include "client/finance/GravacaoConcorrente.h"
#include "client/finance/lancamento/LancamentoEventos.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataWidgets.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Compared with the instalment's OK column in gravar: a row holding this value does not have its
// events saved.
const QString Sim = QStringLiteral("Sim");

} // namespace

// The data set names are read from m_lado because lado has been moved from; m_lado therefore has
// to stay declared before the three references.
FormularioLancamento::FormularioLancamento(TSM &sm, ModulosCliente &modulos, LadoLancamento lado, QWidget *parent)
    : JanelaContas(sm, modulos, parent), m_lado(std::move(lado)), m_doc(modulos.DMF().dataSet(m_lado.doc)),
      m_det(modulos.DMF().dataSet(m_lado.det)), m_cadastro(modulos.DMF().dataSet(m_lado.cadastro))
{
}

void FormularioLancamento::Montar(const ControlesLancamento &controles, TUtils &utilsTela, TCadastro &cadastro, LancamentoEventos &eventos,
                                  std::initializer_list<std::pair<TUtils *, const char *>> outrasTelas)
{
    m_c = controles;
    // Both objects are kept as plain pointers and not owned, so the editor's cadastro and events
    // page must live as long as this window uses them.
    m_cadastroTela = &cadastro;
    m_eventosPagina = &eventos;
    TelasLigar(utilsTela, m_lado.tela, m_doc,
               {{{&UtilsDepartamentos, "Departamentos"},
                 {&UtilsParcelamentos, "Parcelamentos"},
                 {&UtilsPlanoContas, "Plano de Contas"},
                 {&UtilsRepasse, "Demonstrativo de Repasse"},
                 {&UtilsLocacao, "Administração de Locação"},
                 {&UtilsVenda, "Administração de Venda"},
                 {&UtilsRecibo, "Recibos"}},
                outrasTelas});
    cadastro.DataSetTela = &m_doc;
    cadastro.NomeTabela = m_lado.tabela;
    // The annotation button shows its state by weight: bold for AnotacaoImageIndex1, normal for
    // any other image. The callback captures this, so it must not be called after the window is
    // gone.
    cadastro.BotaoAnotacao = [this](int imagem) {
        QFont fonte = m_c.btnAnotacao->font();
        fonte.setBold(imagem == m_cadastroTela->AnotacaoImageIndex1);
        m_c.btnAnotacao->setFont(fonte);
    };
    ControladorLigar(m_lado.tela, m_lado.tabela, m_lado.tabelaDet, m_doc, m_det, m_cadastro);
    ligarControles();
    operacoesRegistrar();
    // The three registers the header chooses from.
    for (const char *lista : {"cdsParcelamento", "cdsDepartamento", "cdsPlanoConta"}) {
        ClientDataSet &ds = m_modulos.DMC().dataSet(QString::fromLatin1(lista));
        // The registers belong to a shared module, so one that is already open is left as it is.
        if (!ds.isActive())
            ds.open();
    }
}

void FormularioLancamento::operacoesRegistrar()
{
    operacao("PainelDetalhesExpandir", [this] { PainelDetalhesExpandir(); });
    FormulariosAbertos::Registrar(this, PesquisaPadraoEscolhido::Operacao(m_lado.classe), [this](const QVariantList &a) {
        pessoaNovaMostrar(PesquisaPadraoEscolhido::De(a).NomeRazao);
        return QVariant();
    });
    // A person register opened from here hands its saved person back (id, name) with a new
    // document of that person inserted.
    FormulariosAbertos::Registrar(this, m_lado.classe + QStringLiteral(".CadastroRetornar"), [this](const QVariantList &a) {
        // value(1) yields an invalid QVariant when the list is too short, so the name is shown
        // empty instead of reading past the end.
        acao([&] {
            pessoaNovaMostrar(a.value(1).toString());
            fluxoCaixaMostrar();
            ExibirDadosPainel();
            m_cadastroTela->ExisteAnotacao();
        });
        return QVariant();
    });
}

// A person picked or registered for a new document: no instalments, nothing paid yet.
void FormularioLancamento::pessoaNovaMostrar(const QString &nome)
{
    m_c.txtNome->setText(nome);
    for (const auto rotulo : {Rotulo::Parcelas, Rotulo::Total, Rotulo::Saldo, Rotulo::TotalConta})
        RotuloMostrar(rotulo, QStringLiteral("0,00"));
    // The pending status also unlocks the header fields and the plan combo, which the previous
    // document may have left locked.
    StatusMostrar(CorPendente, true);
}

void FormularioLancamento::operacao(const char *nome, std::function<void()> trabalho)
{
    // The registered name joins class and operation: with classe "TfrmContaReceber",
    // PainelDetalhesExpandir answers to "TfrmContaReceber.PainelDetalhesExpandir". The work is
    // moved into the closure, which keeps it for later calls.
    FormulariosAbertos::Registrar(this, m_lado.classe + QLatin1Char('.') + QLatin1String(nome),
                                  [this, trabalho = std::move(trabalho)] { acao(trabalho); });
}

bool FormularioLancamento::documentoAberto() const
{
    return m_doc.isActive() && !m_doc.isEmpty();
}

bool FormularioLancamento::parcelaAberta() const
{
    return m_det.isActive() && !m_det.isEmpty();
}

// ContaReceberPagarVisao

void FormularioLancamento::RotuloMostrar(Rotulo rotulo, const QString &texto)
{
    switch (rotulo) {
    case Rotulo::Total: m_c.lblTotal->setText(texto); break;
    case Rotulo::Saldo: m_c.lblSaldo->setText(texto); break;
    case Rotulo::Parcelas: m_c.lblParcelas->setText(texto); break;
    case Rotulo::TotalConta: m_c.lblTotalConta->setText(texto); break;
    // Named although nothing is shown for it; without a default branch the compiler can point out
    // a label added to Rotulo later.
    case Rotulo::Vencidos: break;
    }
}

void FormularioLancamento::StatusMostrar(int cor, bool editavel)
{
    // Without a document, or with STATUS null, the label reads "Pendente".
    m_c.lblStatus->setText(documentoAberto() && !m_doc.isNull(QStringLiteral("STATUS")) ? m_doc.value(QStringLiteral("STATUS")).toString()
                                                                                     : QStringLiteral("Pendente"));
    // The colours are BGR numbers.
    const QColor rgb(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF);
    // Red sits in the lowest byte: cor 0x0000FF gives red 255, green 0 and blue 0, hence
    // "#ff0000".
    m_c.lblStatus->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt; color: %1;").arg(rgb.name()));
    // The casts give the three different widget types one common pointer type, which the braced
    // list needs.
    for (QLineEdit *campo : {static_cast<QLineEdit *>(m_c.txtDataEmissao), static_cast<QLineEdit *>(m_c.txtCompetencia),
                             static_cast<QLineEdit *>(m_c.txtValorDoc)})
        campo->setReadOnly(!editavel);
    m_c.ckbParcelamento->setEnabled(editavel);
}

QString FormularioLancamento::NomeTexto() const
{
    return m_c.txtNome->text();
}

void FormularioLancamento::NomeMostrar(const QString &texto)
{
    m_c.txtNome->setText(texto);
}

void FormularioLancamento::NomeFocar()
{
    m_c.txtNome->setFocus();
}

QString FormularioLancamento::DocumentoTexto() const
{
    return m_c.txtDocumento->text();
}

void FormularioLancamento::ParcelamentoFocar()
{
    m_c.ckbParcelamento->setFocus();
}

void FormularioLancamento::FormularioFocar()
{
    setFocus();
}

// Life of the window

bool FormularioLancamento::event(QEvent *e)
{
    const bool tratado = QWidget::event(e);
    if (e->type() == QEvent::Show && m_primeiroShow) {
        // Cleared before the work starts, so another Show event arriving meanwhile does not run it
        // twice.
        m_primeiroShow = false;
        acao([this] { primeiroShow(); });
    } else if (e->type() == QEvent::WindowActivate) {
        acao([this] { ativar(); });
    }
    return tratado;
}

void FormularioLancamento::primeiroShow()
{
    PainelDetalhesRecolher();
    // An editor opened on an existing document keeps it; a new one is started only when the
    // permission check passes and no document is open.
    if (m_utils->VerificaPermissao(QStringLiteral("FormShow")) && !documentoAberto())
        btnNovoClick();
}

void FormularioLancamento::ativar()
{
    // Marks typed and not saved stay: the instalments are read again only when they hold no change.
    if (m_det.isActive() && !DataSetAlterado(m_det)) {
        // Reopening loses the current row, so its ID is kept and located afterwards. An empty set
        // leaves the variant invalid and nothing is searched.
        const QVariant id = m_det.isEmpty() ? QVariant() : m_det.value(QStringLiteral("ID"));
        DataSetReabrir(m_det);
        if (id.isValid())
            m_det.locate(QStringLiteral("ID"), {id});
    }
    if (m_det.isActive()) {
        ContaReceberPagar.StatusLancamento();
        // The grid total is asked only for a document that already has an ID.
        if (documentoAberto() && !m_doc.isNull(QStringLiteral("ID")))
            ContaReceberPagar.TotalGrade();
        // The events are read again only while their page is in front; otherwise paginaMudou opens
        // them when the user gets there.
        if (m_c.pcGrade->currentWidget() == m_c.tabLancamentos)
            m_eventosPagina->Abrir();
    }
    DataSetReabrir(m_modulos.DMF().dataSet(QStringLiteral("cdsContaParaBaixa")));
    if (parcelaAberta())
        ContaReceberPagar.CalculaConta(true);
    valoresMostrados();
}

void FormularioLancamento::closeEvent(QCloseEvent *event)
{
    QList<ClientDataSet *> fechar{&m_doc, &m_det};
    for (const QString &nome : m_lado.fecharAoSair)
        fechar << &m_modulos.DMF().dataSet(nome);
    // A change in either the document or its instalments counts as unsaved.
    Sair(
        event, [this] { return (m_doc.isActive() && DataSetAlterado(m_doc)) || (m_det.isActive() && DataSetAlterado(m_det)); },
        [this] { gravar(); }, fechar);
}

bool FormularioLancamento::eventFilter(QObject *objeto, QEvent *evento)
{
    // The filter runs before the grid sees the key. Ctrl+Delete is swallowed by returning true;
    // other keys first have the column's rule applied and then go on to the grid.
    if (objeto == m_c.dbGradeEventos && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
            return true; // lines are deleted through the menu only
        acao([this] { m_eventosPagina->ValorColunaRegra(); });
    }
    return QWidget::eventFilter(objeto, evento);
}

// Documents

void FormularioLancamento::btnNovoClick()
{
    // The document has to be inserted first, since the three calls after it show what m_doc then
    // holds.
    ContaReceberPagar.NovoLancamento();
    fluxoCaixaMostrar();
    ExibirDadosPainel();
    m_cadastroTela->ExisteAnotacao();
}

void FormularioLancamento::btnExcluirClick()
{
    // The ID is taken before the deletion, while the row is still there; without a document it is
    // 0.
    Exception.ChaveValor = documentoAberto() ? m_doc.value(QStringLiteral("ID")).toInt() : 0;
    ContaReceberPagar.ExcluirLancamento();
    m_cadastroTela->ExisteAnotacao();
}

void FormularioLancamento::navegarNome(const QString &valor)
{
    ContaReceberPagar.ProximoAnteriorNome(valor);
    ExibirDadosPainel();
    m_cadastroTela->ExisteAnotacao();
}

void FormularioLancamento::navegarDocumento(const QString &valor)
{
    ContaReceberPagar.ProximoAnteriorDocumento(valor);
    ExibirDadosPainel();
    // CalculaConta works on the current instalment, so it is skipped when the document has none.
    if (parcelaAberta())
        ContaReceberPagar.CalculaConta(true);
    valoresMostrados();
    fluxoCaixaMostrar();
    m_cadastroTela->ExisteAnotacao();
    // A document reached by browsing is shown on its instalments page, even if the user was on the
    // events page.
    m_c.pcGrade->setCurrentWidget(m_c.tabParcelas);
}

void FormularioLancamento::gravar()
{
    // Fields still being typed in are sent to their data sets first, so the checks and the save
    // work with what is on screen.
    for (DataBinder *binder : findChildren<DataBinder *>())
        binder->enviar();
    // The document number another document of the person already carries, before anything else:
    // the document's person, or the one chosen by name for a new document.
    const QString doDocumento = PessoaChaveCampo(m_doc);
    // A document whose person column holds 15 uses its own key column; one holding 0, or with no
    // such column, uses the key column of the register m_cadastro.
    const QString chave = doDocumento.isEmpty() || m_doc.value(doDocumento).toInt() == 0 ? PessoaChaveCampo(m_cadastro) : doDocumento;
    if (!chave.isEmpty() && documentoAberto()) {
        ClientDataSet duplicados;
        // The person goes as 0 when the register has no current row, and a new document's null ID
        // also becomes 0.
        duplicados.loadPacket(m_lado.documentosDuplicados(m_sm, chave, m_c.txtDocumento->text(),
                                                          m_cadastro.isActive() && !m_cadastro.isEmpty() ? m_cadastro.value(chave).toInt() : 0,
                                                          m_doc.value(QStringLiteral("ID")).toInt()));
        ContaReceberPagar.VerificarDocumentoDuplicado(chave, duplicados);
    }
    // The questions are settled before the transaction starts, so a refusal leaves with nothing
    // written and no transaction waits for the user.
    if (!ContaReceberPagar.GravacaoConfirmar(false) || !gravacaoVerificar())
        return;
    // Decided once, before the save can change the current instalment or its edits, and used again
    // in the save, in the recovery and after both.
    const bool eventos = parcelaAberta() && m_det.value(QStringLiteral("OK")).toString() != Sim && m_eventosPagina->Alterado();
    // The pending edits are captured by ID before anything is written, because the recovery below
    // puts them back from these two objects.
    EdicoesPendentes documento(m_doc, QStringLiteral("ID"));
    EdicoesPendentes parcelas(m_det, QStringLiteral("ID"));
    const QScopedValueRollback gravando(m_gravando, true);
    GravacaoConcorrente::Executar(
        m_sm.Conexao(),
        [&] {
            // The events are written before the document, so the calculation later in the same
            // transaction runs with them in place.
            if (eventos)
                m_eventosPagina->Gravar();
            ContaReceberPagar.GravarLancamentoConfirmado(false);
            if (parcelaAberta()) {
                ContaReceberPagar.CalculaConta(true);
                gravadoNaTransacao();
            }
        },
        [&](bool conflito) {
            // Status changes gathered during the failed attempt are dropped, so they are not
            // announced later as if they had been saved.
            ContaReceberPagar.MudancasStatusDescartar();
            // The document's edits are put back only when it is no longer being edited and there
            // were some; the instalments' edits are put back only after a conflict.
            if (m_doc.isActive() && m_doc.state() == ClientDataSet::State::Browse && !documento.vazio())
                documento.reaplicar();
            if (conflito && m_det.isActive())
                parcelas.reaplicar();
            if (eventos)
                m_eventosPagina->Abrir();
        });
    if (eventos || m_c.pcGrade->currentWidget() == m_c.tabLancamentos)
        m_eventosPagina->Abrir();
    valoresMostrados();
    // Announced last, once the transaction has returned normally; an exception from it skips this
    // line.
    ContaReceberPagar.MudancasStatusAvisar();
}

void FormularioLancamento::ckbParcelamentoCloseUp()
{
    m_utils->VerificaPermissao(QStringLiteral("Alteração"));
    if (!m_doc.isActive())
        return;
    // A refused change leaves the document and the combo as they were.
    const auto desfazer = [this] {
        // The cancelled document has its former plan again, which the combo then copies. The throw
        // ends the whole method, so nothing after a call to desfazer runs.
        m_doc.cancel();
        m_c.ckbParcelamento->setValor(m_doc.value(QStringLiteral("PARCELAMENTO_ID")));
        throw SilentAbort();
    };
    if (!parcelamentoPermitido())
        desfazer();
    // A document already in insert or edit state stays in it; only a browsed one has to be opened
    // for editing.
    if (m_doc.state() == ClientDataSet::State::Browse)
        m_doc.edit();
    m_doc.setValue(QStringLiteral("PARCELAMENTO_ID"), m_c.ckbParcelamento->valor());
    // The question has No as its default answer, and anything but Yes undoes the change.
    if (const QString aviso = parcelamentoAviso();
        !aviso.isEmpty() && MensagemSimNao(aviso, PromptIcon::Warning, PromptButton::No) != PromptButton::Yes)
        desfazer();
    // A program without that screen is refused before anything is written.
    Formularios::Obter(QStringLiteral("TfrmParcelamento"));
    // A closed instalment set, a null ID or an ID of 0 each mean the document must be saved before
    // a plan can be built on it.
    const bool novo = !m_det.isActive() || m_doc.isNull(QStringLiteral("ID")) || m_doc.value(QStringLiteral("ID")).toInt() == 0;
    if (novo && !ContaReceberPagar.GravacaoConfirmar(true))
        throw SilentAbort();
    // Saving the new document and building its instalments share one transaction, so a failure in
    // the plan also takes back the document.
    ExecutarEmTransacao(m_sm, [&] {
        if (novo)
            ContaReceberPagar.GravarLancamentoConfirmado(true);
        // The two data sets travel as QObject pointers, so the plan screen works on these very
        // objects and not on copies. The kind column goes in lower case: "TIPORECEITA" becomes
        // "tiporeceita".
        Formularios::AbrirExecutar(QStringLiteral("TfrmParcelamento"), QStringLiteral("TfrmParcelamento.Parcelamento"),
                                   {QVariant::fromValue<QObject *>(&m_det), QVariant::fromValue<QObject *>(&m_doc), m_lado.tabela,
                                    m_lado.tabelaDet, m_lado.campoTipo.toLower()});
    });
    if (parcelaAberta())
        ContaReceberPagar.CalculaConta(true);
    ContaReceberPagar.TotalGrade();
}

void FormularioLancamento::fluxoCaixaMostrar()
{
    // The box is set from the data here, so its signals are blocked to keep this from passing for
    // a click by the user.
    const QSignalBlocker bloqueio(m_c.chkFluxoCaixa);
    // The box reads the opposite way to the column: "Não" ticks it, while any other value, or no
    // document, clears it.
    m_c.chkFluxoCaixa->setChecked(documentoAberto() && m_doc.value(QStringLiteral("FLUXODECAIXA")).toString() == QStringLiteral("Não"));
}

// Instalments

void FormularioLancamento::menuReplicarLancamentoClick()
{
    m_c.pnReplicar->show();
    m_c.pnReplicar->raise();
    m_c.txtReplicar->setFocus();
}

void FormularioLancamento::btnOkReplicarClick()
{
    const QString campo = m_c.gradeParcelas->campoAtual();
    // The account column is replicated by its lookup's name.
    const QString nome = campo.compare(QLatin1String("LookupContaCorrente"), Qt::CaseInsensitive) == 0 ? QStringLiteral("LookupContaCorrente") : campo;
    // The count is passed as text, and the panel is hidden only after the replication returns, so
    // an exception leaves it open with the number typed.
    ContaReceberPagar.ReplicarLancamento(nome, QString::number(m_c.txtReplicar->value()));
    m_c.pnReplicar->hide();
}

void FormularioLancamento::menuEstornarClick()
{
    m_utils->VerificaPermissao(QStringLiteral("Alteração"));
    if (!parcelaAberta())
        return;
    // A row with no bank entry and a remaining amount, say 150,00, has nothing to reverse and is
    // left alone. With a bank entry the amount is not even calculated, and with a zero amount the
    // reversal goes on to its question.
    if (m_det.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID")) && !ContaReceberPagar.CalculaConta(true).isZero())
        return;
    if (!estornoConfirmar())
        return;
    // Set only after the question has been answered, and restored even if the reversal throws.
    const QScopedValueRollback gravando(m_gravando, true);
    ContaReceberPagar.EstornarLancamento(m_sm.Utils().ServidorBancoDados());
    // Total and status are worked out again after the reversal, since both were shown for the
    // settled instalment.
    ContaReceberPagar.TotalGrade();
    ContaReceberPagar.StatusLancamento();
}

void FormularioLancamento::paginaMudou(int pagina)
{
    // Compared by widget, not by index, so the order of the tabs does not matter. The events page
    // opens only for a permitted kind, and choosing the other tab acts as a command that adds an
    // event.
    QWidget *atual = m_c.pcGrade->widget(pagina);
    if (atual == m_c.tabLancamentos) {
        if (m_eventosPagina->TipoPermitido())
            m_eventosPagina->Abrir();
    } else if (atual == m_c.tabAdicionarEvento) {
        m_eventosPagina->EventoAdicionar();
    }
}

void FormularioLancamento::lblContratoClick()
{
    FormularioFinanceiro::ContratoAbrir(m_modulos, m_doc, UtilsLocacao, UtilsVenda);
}
