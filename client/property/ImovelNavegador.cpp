#include "client/property/ImovelNavegador.h"

#include "client/property/ImovelResumo.h"

#include <QDesktopServices>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Links leave the page for the desktop's browser; the page itself never navigates.
class PaginaLocal : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType tipo, bool principal) override
    {
        if (tipo == NavigationTypeLinkClicked) {
            if (ImovelResumo::EnderecoWeb(url.toString()))
                QDesktopServices::openUrl(url);
            return false;
        }
        return QWebEnginePage::acceptNavigationRequest(url, tipo, principal);
    }
    // target="_blank": a throw-away page that hands its first address to the browser.
    QWebEnginePage *createWindow(WebWindowType) override
    {
        auto *pagina = new QWebEnginePage(this);
        connect(pagina, &QWebEnginePage::urlChanged, pagina, [pagina](const QUrl &url) {
            if (ImovelResumo::EnderecoWeb(url.toString()))
                QDesktopServices::openUrl(url);
            pagina->deleteLater();
        });
        return pagina;
    }
};

} // namespace

// The bullet picture lives in the area's resources; a static library must register them.
void recursosRegistrar()
{
    static const bool registrados = [] {
        Q_INIT_RESOURCE(imovel);
        return true;
    }();
    (void)registrados;
}

ImovelNavegador::ImovelNavegador(QWidget *parent) : QWidget(parent)
{
    recursosRegistrar();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (SemMotor)
        return;
    m_view = new QWebEngineView(this);
    auto *pagina = new PaginaLocal(m_view);
    pagina->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    pagina->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    pagina->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    m_view->setPage(pagina);
    layout->addWidget(m_view);
}

bool ImovelNavegador::Disponivel()
{
    return !SemMotor;
}

void ImovelNavegador::PaginaMostrar(const QString &html)
{
    m_html = html;
    if (m_view)
        m_view->setHtml(html, QUrl(QStringLiteral("qrc:/imovel/")));
}
