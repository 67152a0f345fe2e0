/*
 * Shows the contract templates as a tree and turns the chosen one into a merged document. The
 * opener sets Impressao's Contexto before showing the dialog; the first show then reads the
 * records and templates, and a double click or the print button merges the current row of
 * cdsContrato. The result goes to a report, or to the e-mail form when the context is
 * "EnviarEmail". While the dialog lives, it also supplies the merged text to reports rendered
 * elsewhere.
 */
#include "client/documents/ImprimirContrato.h"

#include "client/reports/FormulariosRelatorios.h"
#include "client/reports/Relatorio.h"
#include "client/reports/RelatorioVariaveis.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "common/ConfiguracaoJson.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ActionGuard.h"
#include "ui_ImprimirContrato.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>

namespace {

// Called from the constructor's initializer list, while the form is still being built. The
// functions may therefore only keep the references here; the form's widgets are reached when a
// merge calls them.
ContratoImpressao::Ligacoes ligacoes(TfrmImprimirContrato &formulario, ModulosCliente &modulos)
{
    ContratoImpressao::Ligacoes l;
    l.Edit = [&formulario](const QString &nome) -> QString {
        // Looks for the box by object name inside the witnesses' group; an unknown name gives an
        // empty text.
        if (auto *edit = formulario.ui().gbTestemunhas->findChild<QLineEdit *>(nome))
            return edit->text();
        return {};
    };
    l.LinksImovel = [] {
        // Without a result from the property form the list is empty and the merge goes on without
        // links.
        const auto links = FormulariosAbertos::Executar(QStringLiteral("TfrmImovel.ListaLinks"), {});
        return links ? links->toStringList() : QStringList();
    };
    l.SenhaClienteAreaLiberada = [&modulos] {
        const auto campo = [&](const char *nome) { return LoginPassos::UsuarioCampo(modulos, QString::fromLatin1(nome)).toString(); };
        // Either flag on the user's row is enough; the per-user settings are consulted only when
        // both are off.
        if (campo("ADMINISTRADOR") == Sim || campo("ADMINISTRADORLIBERARFUNCAO") == Sim)
            return true;
        // A user with no settings (or settings that do not read) has not been given the passwords.
        try {
            const QString configuracoes = campo("CONFIGURACOES");
            return !configuracoes.trimmed().isEmpty()
                   && JsonValorObter(configuracoes, QStringLiteral("Administrador"),
                                     {QStringLiteral("Aplicacao"), QStringLiteral("Windows"), QStringLiteral("ClienteArea")})
                          == Sim;
        } catch (const AppError &) {
            return false;
        }
    };
    return l;
}

} // namespace

TfrmImprimirContrato::TfrmImprimirContrato(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QDialog(parent), Impressao(modulos, ligacoes(*this, modulos)), m_ui(std::make_unique<Ui::TfrmImprimirContrato>()), m_sm(sm),
      m_modulos(modulos)
{
    m_ui->setupUi(this);
    DataTree &arvore = *m_ui->DBTreeView;
    arvore.setImagens({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    connect(&arvore, &QTreeWidget::itemDoubleClicked, this, [this] { acao([this] { DBTreeViewDblClick(); }); });
    connect(m_ui->btnImprimir, &QPushButton::clicked, this, [this] { acao([this] { DBTreeViewDblClick(); }); });
    connect(m_ui->btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->ckbTestemunha, &QCheckBox::clicked, this, [this] { ckbTestemunhaClick(); });

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu"));
    connect(m_menu->addAction(QStringLiteral("Expandir")), &QAction::triggered, &arvore, &QTreeView::expandAll);
    connect(m_menu->addAction(QStringLiteral("Recolher")), &QAction::triggered, &arvore, &QTreeView::collapseAll);
    m_menu->addSeparator();
    connect(m_menu->addAction(QStringLiteral("Alterar Layout")), &QAction::triggered, this, [this] { acao([this] { AlterarLayout(); }); });
    connect(m_menu->addAction(QStringLiteral("Abrir direto no editor padrão")), &QAction::triggered, this,
            [this] { acao([this] { AbrirNoEditor(); }); });
    connect(&arvore, &QWidget::customContextMenuRequested, this,
            [this, &arvore](const QPoint &ponto) { m_menu->popup(arvore.viewport()->mapToGlobal(ponto)); });

    // Kept as a replaceable function, so the way a prepared report is shown can be changed without
    // touching the merge. By default each showing gets a new report form.
    Exibir = [this](const report::PreparedReport &relatorio, bool restrito) {
        RelatorioCriar()->Relatorio.Exibir(relatorio, restrito);
    };
    // A report rendered while the printer is open reads the merged template.
    m_variaveis = RelatorioVariaveisRegistrar([this](const QString &, QVariantMap &variaveis) {
        const ClientDataSet &contratos = m_modulos.DMC().dataSet(QStringLiteral("cdsContrato"));
        // With no template text there is nothing to supply, and merging would tell the user about
        // an empty template while some other report is being rendered.
        if (contratos.isActive() && !contratos.isEmpty() && !contratos.value(QStringLiteral("DESCRICAO")).toString().trimmed().isEmpty())
            ActionGuard::run([this, &variaveis] { variaveis.insert(QStringLiteral("DESCRICAO"), ProcessarSubstituicao()); });
    });
}

TfrmImprimirContrato::~TfrmImprimirContrato()
{
    // The registered function captures this form, so it has to be removed before the form is gone.
    RelatorioVariaveisRemover(m_variaveis);
}

QString TfrmImprimirContrato::titulo() const
{
    return m_ui->lblTitulo->text();
}

void TfrmImprimirContrato::setTitulo(const QString &titulo)
{
    m_ui->lblTitulo->setText(titulo);
}

bool TfrmImprimirContrato::acao(const std::function<void()> &trabalho)
{
    return ActionGuard::run(trabalho);
}

void TfrmImprimirContrato::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt can send further show events, for example after the window was hidden. The flag is set
    // before the work starts, so the data is loaded once and a second event cannot start it again.
    if (m_mostrado)
        return;
    m_mostrado = true;
    // There may be no active window, and the dialog then keeps its own icon.
    if (QWidget *principal = QApplication::activeWindow())
        setWindowIcon(principal->windowIcon());
    acao([this] { formShow(); });
}

void TfrmImprimirContrato::formShow()
{
    ClientDataSet &contratos = m_modulos.DMC().dataSet(QStringLiteral("cdsContrato"));
    contratos.close();
    if (Impressao.Contexto == QLatin1String("EnviarEmail")) {
        setWindowTitle(QStringLiteral("Escolha um texto padrão para o e-mail"));
        m_ui->lblCabecalho->setText(QStringLiteral(" Textos para e-mail's"));
        m_ui->lblDica->hide();
        m_ui->lblTitulo->hide();
        m_ui->DBTreeView->setMinimumHeight(326);
    }
    // The context's records are bound while the templates are still closed; the tree is given
    // cdsContrato only once it has been reopened, so it is built from freshly read rows.
    Impressao.DadosAbrir();
    contratos.open();
    m_ui->DBTreeView->setDataSet(&contratos);
}

QString TfrmImprimirContrato::ProcessarSubstituicao()
{
    const ClientDataSet &contratos = m_modulos.DMC().dataSet(QStringLiteral("cdsContrato"));
    // A closed or empty dataset is passed on as an empty template, so that case gets the same
    // message and silent end as a template without text.
    return Impressao.ProcessarSubstituicao(contratos.isActive() && !contratos.isEmpty()
                                               ? contratos.value(QStringLiteral("DESCRICAO")).toString()
                                               : QString());
}

void TfrmImprimirContrato::DBTreeViewDblClick()
{
    const ClientDataSet &contratos = m_modulos.DMC().dataSet(QStringLiteral("cdsContrato"));
    if (Impressao.Contexto == QLatin1String("EnviarEmail")) {
        const QString texto = Impressao.MalaDireta(contratos.isActive() && !contratos.isEmpty()
                                                       ? contratos.value(QStringLiteral("DESCRICAO")).toString()
                                                       : QString());
        // The title becomes the subject and the merged text the body handed to the open e-mail
        // form.
        FormulariosAbertos::Executar(QStringLiteral("TfrmEnviarEmail.ModeloAplicar"),
                                     {contratos.value(QStringLiteral("TITULO")).toString(), texto});
        accept();
        // Ends the action once the dialog has been accepted, so the report path below is not run
        // for an e-mail.
        throw SilentAbort();
    }
    // Merged before the report form is created: an empty template aborts here and no report is
    // built.
    const QString texto = ProcessarSubstituicao();
    const std::unique_ptr<TfrmRelatorio> runner = RelatorioCriar();
    TRelatorio &r = runner->Relatorio;
    const report::ReportTemplate modelo = r.ContratoModeloAbrir(false);
    // The variable must be in place before prepareReport reads the data. The runner is held until
    // the function ends because r refers to its member.
    r.Dados().setVariable(QStringLiteral("DESCRICAO"), texto);
    Exibir(report::prepareReport(modelo, r.Dados()), r.Restrito());
}

void TfrmImprimirContrato::AlterarLayout()
{
    RelatorioCriar()->Relatorio.ContratoModeloAbrir(true);
}

void TfrmImprimirContrato::AbrirNoEditor()
{
    Impressao.Editor.AbrirNoEditorPadrao(ProcessarSubstituicao());
}

void TfrmImprimirContrato::ckbTestemunhaClick()
{
    const bool marcado = m_ui->ckbTestemunha->isChecked();
    for (QWidget *w : m_ui->gbTestemunhas->findChildren<QWidget *>()) {
        // The check box is itself a child of the group. Without this test, unticking it would
        // disable it and it could not be ticked again.
        if (w == m_ui->ckbTestemunha)
            continue;
        w->setEnabled(marcado);
        // Unticking also empties the boxes, because the merge reads their text whether or not they
        // are enabled; a name left there would still reach the contract.
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !marcado)
            edit->clear();
    }
}

// Accepting and rejecting both end here, so the datasets are closed whichever way the dialog is
// left. In the "EnviarEmail" context they stay open.
void TfrmImprimirContrato::done(int resultado)
{
    if (Impressao.Contexto != QLatin1String("EnviarEmail")) {
        for (const char *nome : {"cdsContratoInquilinoComprador", "cdsContratoFiadorAvalista", "cdsContratoProprietario",
                                 "cdsContratoEmpresa", "cdsContratoImovel", "cdsReservaImovel"})
            m_modulos.DMR().dataSet(QString::fromLatin1(nome)).close();
        m_modulos.DMC().dataSet(QStringLiteral("cdsContrato")).close();
    }
    QDialog::done(resultado);
}
