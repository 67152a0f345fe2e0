/*
 * Prepares owners' transfer statements through a job, lets the user edit their descriptions and a
 * custom message, and prints them. Both entry points, the form's filter and a single instalment
 * requested by another form, build a filter string and meet in repasseProcessar, which fills
 * cdsRepasse. The grid, the description editor and printing share that dataset, and description
 * edits stay in it until printing applies them. The chosen owner is held twice, as an id for the
 * filter and as text for the column order, so both must change together.
 */
#include "client/documents/Repasse.h"

#include "client/search/PesquisaPadrao.h"
#include "client/search/PesquisaPadraoEscolhido.h"
#include "client/finance/DocumentoTrabalho.h"
#include "client/finance/DocumentoTrabalhoProgresso.h"
#include "client/reports/RelatorioVariaveis.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "ui_Repasse.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHeaderView>

namespace {

// Compared with the text of txtProprietario to tell whether an owner was chosen, so the field must
// be reset to exactly this text.
const QString Todos = QStringLiteral("(Todos)");
// Both an item of the list and the value EscolhaFechada compares with; sharing the constant keeps
// them equal.
const QString ComBaseNoRecebimento = QStringLiteral("Com base no recebimento (em aberto)");

// Shows the reason and throws, so callers need no return after a failed check.
[[noreturn]] void recusar(const QString &mensagem)
{
    MensagemInformacao(mensagem);
    throw SilentAbort();
}

// The account given to each job of this form: the cloud account under MySQL, an empty string for
// other databases.
QString conta()
{
    return Globais().BancoDadosTipo == QLatin1String("MySQL") ? Globais().ContaNuvem : QString();
}

} // namespace

// The item's text itself goes into the filter, and FormShow selects one by text, so rewording an
// entry changes more than the display. ComBaseNoRecebimento has to stay defined above, since
// globals in one source file are initialised in the order they are defined.
const QStringList TfrmRepasse::RepasseTipos{QStringLiteral("(Todos)"),
                                            QStringLiteral("Não liberados"),
                                            QStringLiteral("Liberados (em aberto)"),
                                            QStringLiteral("Liberados (quitado)"),
                                            QStringLiteral("Somente aluguel garantido (em aberto)"),
                                            QStringLiteral("Somente aluguel garantido (quitado)"),
                                            ComBaseNoRecebimento};
// These texts are also passed to the filter as they are.
const QStringList TfrmRepasse::ModosPagamento{QStringLiteral("(Todos)"), QStringLiteral("Crédito em conta bancária"),
                                              QStringLiteral("Depósito em cheque"), QStringLiteral("Em cheque na imobiliária"),
                                              QStringLiteral("Em dinheiro na imobiliária")};

TfrmRepasse::TfrmRepasse(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : FormularioDocumento(sm, modulos, QStringLiteral("Demonstrativo de Repasse"), modulos.DMR().dataSet(QStringLiteral("cdsRepasse")),
                          parent),
      m_ui(std::make_unique<Ui::TfrmRepasse>())
{
    m_ui->setupUi(this);
    m_ui->lyOpcoes->setStretch(0, 3); // the statements get the room; the choices keep theirs
    m_ui->lyOpcoes->setStretch(1, 1);
    Utils.ChvPrimaria = QStringLiteral("PROPRIETARIO_ID");
    Utils.FieldLog = QStringLiteral("CONTARECEBERPAGAR_PARCELA_ID");
    ClientDataSet &repasses = modulos.DMR().dataSet(QStringLiteral("cdsRepasse"));
    // The lists are filled before the change signals are connected, so filling them does not run
    // EscolhaFechada.
    m_ui->ckbProcessarRepasse->addItems(RepasseTipos);
    m_ui->cboModoPagamento->addItems(ModosPagamento);
    m_ui->txtDataInicial->setValor(Clock::today());
    m_ui->txtDataFinal->setValor(Clock::today());
    DataGrid &grade = *m_ui->DbGridRepasse;
    grade.setDataSet(&repasses);
    // No cell is edited in place; the description is changed through memoDescricao instead.
    grade.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade.horizontalHeader()->setStretchLastSection(true);
    // The owner search starts disabled and becomes available when grouping is ticked, in
    // AgruparClick.
    m_ui->btnPesquisar->setEnabled(false);

    aoClicar(m_ui->btnProcessar, [this] { btnProcessarClick(); });
    aoClicar(m_ui->btnImprimir, [this] { btnImprimirClick(); });
    aoClicar(m_ui->ckbDemGeral, [this] { AgruparClick(); });
    aoClicar(m_ui->btnPesquisar, [this] { PesquisarClick(); });
    aoClicar(m_ui->btnMensagem, [this] { MensagemPersonalizadaClick(); });
    aoClicar(m_ui->btnAlterarDescricao, [this] { AlterarDescricoesClick(); });
    connect(m_ui->btnSair, &QAbstractButton::clicked, this, &QWidget::close);
    for (QComboBox *escolha : {m_ui->ckbProcessarRepasse, m_ui->cboModoPagamento})
        connect(escolha, &QComboBox::currentIndexChanged, this, [this] { EscolhaFechada(); });
    connect(&grade, &DataGrid::tituloClicado, this, [this, &repasses](const QString &campo) {
        acao([&repasses, campo] {
            if (repasses.isActive())
                DataSetOrdenar(repasses, campo);
        });
    });
    // The description being edited follows the statement the grid is on.
    connect(&repasses, &ClientDataSet::currentRowChanged, this, [this, &repasses] {
        // Setting the text fires textChanged and so descricaoGuardar. When the text comes back as
        // the same bytes, that method leaves the record alone, and merely moving through the grid
        // creates no edits.
        if (m_ui->gbDescricao->isVisible() && repasses.isActive() && !repasses.isEmpty())
            m_ui->memoDescricao->setPlainText(QString::fromUtf8(repasses.value(QStringLiteral("DESCRICAO")).toByteArray()));
    });
    connect(m_ui->memoDescricao, &QPlainTextEdit::textChanged, this, [this] { descricaoGuardar(); });

    // Arguments by position: 0 administration type, 1 revenue type, 2 instalment number, 3
    // administration id, 4 instalment id, 5 due date.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmRepasse.ProcessarRepasse"), [this](const QVariantList &a) {
        const QDate vencimento = a.value(5).toDate();
        if (vencimento.isValid()) {
            // The period is opened to 999 days on either side of the due date, so the dates hardly
            // restrict a request for one known instalment. An invalid or absent date leaves the
            // form's period as it is.
            m_ui->txtDataInicial->setValor(vencimento.addDays(-999));
            m_ui->txtDataFinal->setValor(vencimento.addDays(999));
        }
        ProcessarRepasse(a.value(0).toString(), a.value(1).toString(), a.value(2).toInt(), a.value(3).toLongLong(),
                         a.value(4).toLongLong());
        return QVariant();
    });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmRepasse.Imprimir"), [this] { btnImprimirClick(); });
    // The search form opened by PesquisarClick delivers the chosen owner through this operation.
    FormulariosAbertos::Registrar(this, PesquisaPadraoEscolhido::Operacao(QStringLiteral("TfrmRepasse")), [this](const QVariantList &a) {
        const PesquisaPadraoEscolhido escolhido = PesquisaPadraoEscolhido::De(a);
        ProprietarioDefinir(escolhido.Id, escolhido.NomeRazao);
        return QVariant();
    });
    // The message is read from the memo when the template's variables are requested, so it needs
    // no saving beforehand.
    RelatorioVariaveisOferecer([this](const QString &tela, QVariantMap &variaveis) {
        if (tela == QLatin1String("Demonstrativo de Repasse"))
            variaveis.insert(QStringLiteral("MensagemPersonalizada"), m_ui->memoTextoPersonalizado->toPlainText());
    });
}

TfrmRepasse::~TfrmRepasse() = default;

// Each showing starts with no owner id. The text must match an entry of RepasseTipos, or the
// selection would not move.
void TfrmRepasse::FormShow()
{
    ProprietarioId = 0;
    m_ui->ckbProcessarRepasse->setCurrentText(QStringLiteral("Liberados (em aberto)"));
}

// Puts the tenant before the owner when grouping is ticked and one owner is chosen, since the
// owner column would then repeat a single name; in other cases the owner comes first.
void TfrmRepasse::colunasOrdenar()
{
    const bool proprietarioPrimeiro = !(m_ui->ckbDemGeral->isChecked() && m_ui->txtProprietario->text() != Todos);
    // Only the first six columns are kept and the two names are added anew, so repeated calls do
    // not pile up columns. A column added to the grid's first six would push another one out.
    QStringList colunas = m_ui->DbGridRepasse->colunas().mid(0, 6);
    if (proprietarioPrimeiro)
        colunas << QStringLiteral("NOMEPROPRIETARIO=Proprietário") << QStringLiteral("NOMEINQUILINO=Inquilino");
    else
        colunas << QStringLiteral("NOMEINQUILINO=Inquilino") << QStringLiteral("NOMEPROPRIETARIO=Proprietário");
    m_ui->DbGridRepasse->setColunas(colunas);
}

void TfrmRepasse::btnProcessarClick()
{
    Utils.VerificaPermissao(QStringLiteral("Consulta"));
    // An id of 0 means no owner was chosen, and the e-mail dataset is then left as it was.
    if (ProprietarioId > 0) {
        ClientDataSet &email = m_modulos.DMO().dataSet(QStringLiteral("cdsEmail"));
        // Closed before its parameters change, so that open() runs with the new ones. They are all
        // zeroed first to keep values from an earlier use out of this query.
        email.close();
        for (QVariant &parametro : email.params()) // ParametrosZerar
            parametro = 0;
        email.setParam(QStringLiteral("PROPRIETARIO_ID"), ProprietarioId);
        email.open();
    }
    colunasOrdenar();
    // This job object only builds the filter string; repasseProcessar creates its own to run it.
    DocumentoTrabalho trabalho(m_sm.Conexao(), DocumentoTrabalho::Tipo::Repasse, conta());
    DocumentoTrabalho::RepasseFiltro filtro;
    filtro.RepasseTipo = m_ui->ckbProcessarRepasse->currentText();
    filtro.ModoPagamento = m_ui->cboModoPagamento->currentText();
    filtro.DataInicial = m_ui->txtDataInicial->valor().toDate();
    filtro.DataFinal = m_ui->txtDataFinal->valor().toDate();
    filtro.Agrupado = m_ui->ckbDemGeral->isChecked();
    filtro.ProprietarioId = ProprietarioId;
    repasseProcessar(trabalho.RepasseFiltroMontar(filtro));
}

// Processes the instalment another form asks for. Only the dates are taken from this form, and the
// registered operation has usually widened them just before; owner, grouping and payment choices
// play no part.
void TfrmRepasse::ProcessarRepasse(const QString &AdministracaoTipo, const QString &TipoReceita, qint32 Parcela,
                                   qint64 TipoAdministracaoId, qint64 ParcelaId)
{
    Utils.VerificaPermissao(QStringLiteral("Consulta"));
    DocumentoTrabalho trabalho(m_sm.Conexao(), DocumentoTrabalho::Tipo::Repasse, conta());
    DocumentoTrabalho::RepasseParcelaFiltro filtro;
    filtro.DataInicial = m_ui->txtDataInicial->valor().toDate();
    filtro.DataFinal = m_ui->txtDataFinal->valor().toDate();
    filtro.TipoReceita = TipoReceita;
    filtro.AdministracaoTipo = AdministracaoTipo;
    filtro.AdministracaoId = TipoAdministracaoId;
    filtro.ParcelaId = ParcelaId;
    filtro.Parcela = Parcela;
    repasseProcessar(trabalho.RepasseParcelaFiltroMontar(filtro));
}

// Runs a finished filter of either kind. It does not check the permission itself, so each caller
// must do so first.
void TfrmRepasse::repasseProcessar(const QString &filtro)
{
    DocumentoTrabalho trabalho(m_sm.Conexao(), DocumentoTrabalho::Tipo::Repasse, conta());
    DocumentoTrabalhoProgresso visao(this, m_ui->Progresso, QStringLiteral("Processando os demonstrativos..."));
    // The destructor writes the log entry even if the job throws.
    struct Registrar {
        TUtils &utils;
        ~Registrar() { utils.LogUsuario(QStringLiteral("Consulta")); }
    } registrar{Utils};
    trabalho.Executar(filtro, visao, &m_modulos.DMR().dataSet(QStringLiteral("cdsRepasse")));
    m_ui->DbGridRepasse->resizeColumnsToContents();
}

// Checks, saves, then loads the report's own dataset, in that order, so that refused input is not
// applied and the report is read after the edits.
void TfrmRepasse::btnImprimirClick()
{
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    ClientDataSet &repasses = m_modulos.DMR().dataSet(QStringLiteral("cdsRepasse"));
    if (!repasses.isActive() || repasses.isEmpty() || repasses.isNull(QStringLiteral("ID")))
        recusar(QStringLiteral("Processe os Demonstrativos que deseja imprimir."));
    // Counts paragraphs rather than wrapped lines. This comes before anything is saved, so a
    // message that is too long leaves the pending edits pending.
    if (m_ui->memoTextoPersonalizado->document()->blockCount() > MensagemLinhasMaximo)
        recusar(QStringLiteral("O numero de linhas permitido para a mensagem personalizada\r\ndo repasse, foi excedido. Por favor, "
                               "verifique para continuar..."));
    // descricaoGuardar leaves the record in edit, so that edit must be completed before the
    // changes are counted and applied.
    repasses.checkBrowseMode();
    if (repasses.changeCount() > 0 && repasses.applyUpdates(0) > 0)
        throw SilentAbort(); // the error translator showed why
    repasses.first();
    ClientDataSet &relatorio = m_modulos.DMR().dataSet(QStringLiteral("cdsRepasseRelatorio"));
    // Closing and reopening makes the report dataset load again instead of showing what an earlier
    // print left there.
    relatorio.close();
    relatorio.open();
    if (relatorio.isEmpty())
        recusar(QStringLiteral("Selecione na grade o Repasse que deseja imprimir."));
    RelatoriosMostrar(QStringLiteral("Demonstrativo de Repasse"));
    m_ui->gbOpcoes->setEnabled(true);
}

// Ticking only enables the owner field and its search. Unticking drops the owner and processes
// again at once.
void TfrmRepasse::AgruparClick()
{
    const bool agrupar = m_ui->ckbDemGeral->isChecked();
    m_ui->txtProprietario->setEnabled(agrupar);
    m_ui->btnPesquisar->setEnabled(agrupar);
    if (agrupar)
        return;
    // Text and id are reset before processing because btnProcessarClick reads both, one for the
    // column order and one for the filter.
    m_ui->txtProprietario->setText(Todos);
    ProprietarioId = 0;
    btnProcessarClick();
}

void TfrmRepasse::PesquisarClick()
{
    m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao")).close();
    // Processing starts when the method is left, whether or not an owner was picked. Locals are
    // destroyed in reverse order, so the search form, declared later, is gone before the job
    // begins.
    struct Processar {
        TfrmRepasse &f;
        ~Processar() { f.acao([this] { f.btnProcessarClick(); }); }
    } processar{*this};
    // Set before the search form is constructed, so it is already in place when that form starts.
    TfrmPesquisaPadrao::PesquisaPadraoTela = QStringLiteral("ProprietarioRepasse");
    TfrmPesquisaPadrao pesquisa(m_sm, m_modulos, this);
    pesquisa.exec();
}

// Sets name and id together: colunasOrdenar looks at the text and the filter at the id, and they
// must describe the same owner.
void TfrmRepasse::ProprietarioDefinir(qint64 id, const QString &nome)
{
    m_ui->txtProprietario->setText(nome);
    ProprietarioId = id;
}

// Runs for both lists, but only the statement type counts: grouping is unavailable for the type
// based on receipts.
void TfrmRepasse::EscolhaFechada()
{
    m_ui->ckbDemGeral->setEnabled(m_ui->ckbProcessarRepasse->currentText() != ComBaseNoRecebimento);
}

// Toggles the message panel. The description panel is always hidden, as the two are not shown
// together, and the options are locked while the message is open.
void TfrmRepasse::MensagemPersonalizadaClick()
{
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    const bool mostrar = !m_ui->gbMensagem->isVisible();
    m_ui->gbMensagem->setVisible(mostrar);
    m_ui->gbDescricao->setVisible(false);
    m_ui->gbOpcoes->setEnabled(!mostrar);
}

void TfrmRepasse::AlterarDescricoesClick()
{
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    ClientDataSet &repasses = m_modulos.DMR().dataSet(QStringLiteral("cdsRepasse"));
    // Refuses only when the dataset is closed. An open but empty one still shows the panel,
    // without loading a text.
    if (!repasses.isActive())
        recusar(QStringLiteral("Não existem demonstrativos processados. Por favor, verifique para continuar..."));
    const bool mostrar = !m_ui->gbDescricao->isVisible();
    m_ui->gbMensagem->setVisible(false);
    m_ui->gbOpcoes->setEnabled(!mostrar);
    // The text is loaded while the panel is still hidden, so the textChanged it causes is ignored
    // by descricaoGuardar. Showing the panel first would let the load count as typing.
    if (mostrar && !repasses.isEmpty())
        m_ui->memoDescricao->setPlainText(QString::fromUtf8(repasses.value(QStringLiteral("DESCRICAO")).toByteArray()));
    m_ui->gbDescricao->setVisible(mostrar);
}

// The description is kept as UTF-8 bytes: what the user writes goes back so.
void TfrmRepasse::descricaoGuardar()
{
    ClientDataSet &repasses = m_modulos.DMR().dataSet(QStringLiteral("cdsRepasse"));
    // Runs at every change of the memo. A hidden panel means the text was not typed by the user,
    // and without a current record there is nowhere to store it.
    if (!m_ui->gbDescricao->isVisible() || !repasses.isActive() || repasses.isEmpty())
        return;
    const QByteArray texto = m_ui->memoDescricao->toPlainText().toUtf8();
    // Equal bytes mean there is nothing new; stopping here avoids marking an unchanged statement
    // as edited.
    if (repasses.value(QStringLiteral("DESCRICAO")).toByteArray() == texto)
        return;
    // Only the first change opens the edit; later keystrokes find it open and just replace the
    // value. It is not posted here, which btnImprimirClick makes up for with checkBrowseMode.
    if (repasses.state() == ClientDataSet::State::Browse)
        repasses.edit();
    repasses.setValue(QStringLiteral("DESCRICAO"), texto);
}

// cdsRepasse lives in the data module beyond this form, so it is closed here to keep old
// statements from appearing the next time.
void TfrmRepasse::closeEvent(QCloseEvent *event)
{
    m_modulos.DMR().dataSet(QStringLiteral("cdsRepasse")).close();
    FormularioDocumento::closeEvent(event);
}
