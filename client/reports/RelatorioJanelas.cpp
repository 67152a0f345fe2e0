/*
 * Opens the modal windows around a report template: choosing its file, designing it, running its
 * dialog page, previewing and printing. Each function blocks until its window closes and hands its
 * result back through the return value or a reference argument, so the caller's objects only need
 * to live for the length of the call. The designer asks before losing changes, and the preview
 * passes its e-mail request on to the function held by RelatorioEmail.
 */
#include "client/reports/RelatorioJanelas.h"

#include "client/reports/RelatorioEmail.h"
#include "client/shell/Formularios.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/report/QueryBinding.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/TemplateFile.h"
#include "platform/report/ui/ReportDesigner.h"
#include "platform/report/ui/ReportDialogPage.h"
#include "platform/report/ui/ReportPreview.h"
#include "platform/ui/ActionGuard.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString filtro()
{
    return QStringLiteral("Modelos de relatório (*%1)").arg(QLatin1String(report::TemplateExtension));
}

// Most of the screen: pages and the designer's canvas want room.
void dimensionar(QDialog &dialogo)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Capped at 1200 by 820 and never larger than the free area: with 1366 by 728 available the
    // window gets 1200 by 728.
    dialogo.resize(std::min(area.width(), 1200), std::min(area.height(), 820));
}

// The designer in a window that asks before dropping changes.
class DialogoDesigner : public QDialog {
public:
    // Keeps a reference to the caller's template and hands the designer the address of dados, so
    // both must outlive the dialog.
    DialogoDesigner(QWidget *pai, report::ReportTemplate &modelo, const report::ReportData &dados) : QDialog(pai), m_modelo(modelo)
    {
        setWindowTitle(QStringLiteral("Alterar layout - %1").arg(modelo.name));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_designer = new report::ReportDesigner(this);
        m_designer->setData(&dados);
        // Lets the designer learn a query's fields by running it through the resolver of dados.
        m_designer->setFieldLister([&dados](const report::DataSource &fonte) { return ModeloCamposConsulta(dados, fonte); });
        m_designer->setTemplate(modelo);
        layout->addWidget(m_designer);
        // Each save writes straight into the caller's template. m_salvo then stays true, even if
        // later changes are dropped on closing.
        connect(m_designer, &report::ReportDesigner::saveRequested, this, [this](const report::ReportTemplate &salvo) {
            m_modelo = salvo;
            m_salvo = true;
        });
        dimensionar(*this);
    }
    bool salvo() const { return m_salvo; }

    // Escape and the window's close button both come through here. Cancel keeps the window open,
    // and so does Yes when the save does not succeed; any other answer closes it and drops the
    // unsaved changes.
    void reject() override
    {
        if (m_designer->isModified()) {
            const PromptButton resposta = GravacaoPerguntar();
            if (resposta == PromptButton::Cancel)
                return;
            if (resposta == PromptButton::Yes && !m_designer->save())
                return;
        }
        QDialog::reject();
    }

private:
    report::ReportTemplate &m_modelo;
    report::ReportDesigner *m_designer = nullptr;
    bool m_salvo = false;
};

} // namespace

QString ModeloArquivoEscolher(QWidget *janela)
{
    return QFileDialog::getOpenFileName(janela, QStringLiteral("Encontre o relatório baixado:"), QString(), filtro());
}

QString ModeloArquivoSalvarEscolher(QWidget *janela, const QString &sugerido)
{
    QString caminho = QFileDialog::getSaveFileName(janela, QStringLiteral("Escolha o local para salvar o relatório"),
                                                   QDir::home().filePath(sugerido), filtro());
    // A name typed without the extension gets it, and one that ends in it in other letter case is
    // kept. An empty path means the user cancelled and must stay empty.
    if (!caminho.isEmpty() && !caminho.endsWith(QLatin1String(report::TemplateExtension), Qt::CaseInsensitive))
        caminho += QLatin1String(report::TemplateExtension);
    return caminho;
}

QStringList ModeloCamposConsulta(const report::ReportData &dados, const report::DataSource &fonte)
{
    // Only a query can be asked for its fields, and only when dados has a resolver to run it.
    if (fonte.kind != report::DataSource::Kind::Query || !dados.resolver())
        return fonte.fields;
    try {
        // Each parameter asked for is answered with a null value. The optional itself is filled,
        // which tells the binding that the parameter is known.
        const report::BoundQuery consulta =
            report::bindQuery(fonte.name, fonte.sql, [](const QString &) -> std::optional<QVariant> { return QVariant(); });
        const auto linhas = dados.resolver()(consulta.sql, consulta.parameters);
        return linhas ? linhas->fieldNames() : fonte.fields;
    } catch (const std::exception &) {
        // A failing query is no error for the designer, which goes on with the fields stored in
        // the template.
        return fonte.fields;
    }
}

bool ModeloDesenhar(QWidget *janela, report::ReportTemplate &modelo, const report::ReportData &dados)
{
    DialogoDesigner dialogo(janela, modelo, dados);
    dialogo.exec();
    return dialogo.salvo();
}

bool ModeloDialogo(QWidget *janela, const report::ReportTemplate &modelo, const QStringList &registros, report::ReportData &dados)
{
    return report::runDialogPage(modelo, registros, dados, janela);
}

void RelatorioVisualizar(QWidget *janela, const report::PreparedReport &relatorio, bool restrito)
{
    QDialog dialogo(janela);
    dialogo.setWindowTitle(QStringLiteral("Visualização - %1").arg(relatorio.name));
    auto *layout = new QVBoxLayout(&dialogo);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *previa = new report::ReportPreview(&dialogo);
    previa->setObjectName(QStringLiteral("previa"));
    previa->setReport(relatorio);
    previa->setRestricted(restrito);
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The folder may not exist yet on a first run; mkpath creates the missing levels and accepts
    // an existing folder.
    QDir().mkpath(dados);
    previa->setEmailFolder(dados);
    QObject::connect(previa, &report::ReportPreview::emailRequested, &dialogo,
                     [previa, &dialogo](report::ExportFormat formato, const QStringList &arquivos) {
                         // The guard handles errors here, so an exception does not travel through
                         // Qt's signal delivery.
                         ActionGuard::run([&] {
                             const RelatorioEmailEnviar &enviar = RelatorioEmail();
                             if (!enviar) {
                                 // The composer would delete the files when it closes. With none
                                 // registered they are removed here, before the throw leaves the
                                 // block.
                                 for (const QString &arquivo : arquivos)
                                     QFile::remove(arquivo);
                                 throw Formularios::FormularioAusente(
                                     "Falha interna do Tavrel: o envio de relatórios por e-mail não faz parte deste programa. Informe o suporte.");
                             }
                             enviar(previa->report(), formato, arquivos, &dialogo);
                         });
                     });
    layout->addWidget(previa);
    dimensionar(dialogo);
    dialogo.exec();
}

void RelatorioImprimir(QWidget *janela, const report::PreparedReport &relatorio)
{
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(relatorio.name);
    QPrintDialog dialogo(&impressora, janela);
    // Limits the page range to what exists: a report of 12 pages offers 1 to 12.
    dialogo.setMinMax(1, int(relatorio.pages.size()));
    if (dialogo.exec() == QDialog::Accepted)
        report::printReport(relatorio, impressora);
}
