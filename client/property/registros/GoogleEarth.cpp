/*
 * Lets the user find a place on a map page and save the map's centre and zoom as a named locality.
 * Searches and moves in the grid update m_pagina, paginaAbrir writes its HTML to a file and loads
 * it in the web view, and Gravar reads the centre back from the document that DocumentoLer
 * returns. m_carregada links the steps: writing the page sets it, Novo clears it, and saving is
 * refused without it.
 */
#include "client/property/registros/GoogleEarth.h"

#include "ui_GoogleEarth.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "common/Acentos.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

RegistroCatalogo::Catalogo catalogo()
{
    return {{QStringLiteral("Google Earth"), QStringLiteral("LOCALIDADE"), QStringLiteral("googlemapas"), {}, {}},
            QStringLiteral("cdsGoogleEarth"),
            false,
            {},
            false};
}

// A closed or empty dataset gives an empty string, so callers can pass coordinates on without
// checking for a current row.
QString texto(const ClientDataSet &ds, const char *campo)
{
    return ds.isActive() && !ds.isEmpty() ? ds.value(QString::fromLatin1(campo)).toString() : QString();
}

} // namespace

TfrmGoogleEarth::TfrmGoogleEarth(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : RegistroCatalogo(sm, modulos, catalogo(), parent), m_ui(std::make_unique<Ui::TfrmGoogleEarth>())
{
    m_ui->setupUi(this);
    DataGrid &grade = *m_ui->grdLocalidades;
    ligarCatalogo({m_ui->btnNovo, m_ui->btnGravar, m_ui->btnExcluir, m_ui->btnImprimir, m_ui->btnSair}, grade);
    grade.horizontalHeader()->setSectionResizeMode(grade.colunaDoCampo(QStringLiteral("LOCALIDADE")), QHeaderView::Stretch);
    for (const char *campo : {"LATITUDE", "LONGITUDE"})
        grade.setColumnWidth(grade.colunaDoCampo(QString::fromLatin1(campo)), 80);
    grade.setColumnWidth(grade.colunaDoCampo(QStringLiteral("ALTITUDE")), 45);
    grade.installEventFilter(this);
    // With SemMotor set, m_view stays null, and the later code tests it before loading or reading
    // a page.
    if (!SemMotor) {
        auto *layout = new QVBoxLayout(m_ui->pnMapa);
        layout->setContentsMargins(0, 0, 0, 0);
        m_view = new QWebEngineView(m_ui->pnMapa);
        layout->addWidget(m_view);
    }
    // The reader is a public function object, so it can be replaced after construction and Gravar
    // will use the replacement.
    DocumentoLer = [this] { return documentoDoMotor(); };
    connect(m_ui->btnPesquisar, &QAbstractButton::clicked, this, [this] { acao([this] { Pesquisar(); }); });
    connect(m_ui->edtPesquisa, &QLineEdit::returnPressed, this, [this] { acao([this] { Pesquisar(); }); });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmGoogleEarth.GoogleEarthShow"), [this] { acao([this] { GoogleEarthShow(); }); });
}

TfrmGoogleEarth::~TfrmGoogleEarth()
{
    // The name is worked out again from the login, so it matches the file written as long as the
    // login stays the same.
    QFile::remove(PaginaArquivo());
}

QString TfrmGoogleEarth::PaginaArquivo() const
{
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(pasta);
    // The login keeps users of one machine apart: for "ana" the file is
    // TAVRELana_LOCALIDADES.HTML.
    return pasta + QStringLiteral("/TAVREL") + Globais().UsuarioLogin + QStringLiteral("_LOCALIDADES.HTML");
}

void TfrmGoogleEarth::showEvent(QShowEvent *event)
{
    RegistroCatalogo::showEvent(event);
    // A window may be shown more than once; the flag keeps the opening city search from replacing
    // what the user has found since.
    if (m_mostrada)
        return;
    m_mostrada = true;
    acao([this] {
        // The company's city is the first place looked for.
        ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
        if (!configuracoes.isActive())
            configuracoes.open();
        const QString cidade = texto(configuracoes, "EMPRESACIDADE");
        if (!cidade.isEmpty()) {
            const QString pais = texto(configuracoes, "EMPRESAPAIS");
            m_pagina.CidadeBuscar(cidade, pais);
            m_ui->edtPesquisa->setText(AcentosSubstituir(cidade) + QStringLiteral(", ") + pais);
        }
        // This runs with or without a configured city, so the page is written on the first showing
        // either way.
        GoogleEarthShow();
    });
}

void TfrmGoogleEarth::paginaAbrir()
{
    QFile arquivo(PaginaArquivo());
    // Truncating matters because a shorter page would otherwise keep the tail of the previous one.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppError(QStringLiteral("Não foi possível gravar a página do mapa: ") + arquivo.errorString());
    arquivo.write(m_pagina.html().toUtf8());
    arquivo.close();
    // Set after the write, so a file that cannot be opened does not count as a page. It is also
    // set without a web view, which lets saving work in text-only mode.
    m_carregada = true;
    if (m_view)
        m_view->load(QUrl::fromLocalFile(PaginaArquivo()));
}

void TfrmGoogleEarth::GoogleEarthShow()
{
    const ClientDataSet &ds = lista();
    m_pagina.LocalidadeMostrar(texto(ds, "LATITUDE"), texto(ds, "LONGITUDE"), texto(ds, "ALTITUDE"));
    paginaAbrir();
}

void TfrmGoogleEarth::Pesquisar()
{
    // The text the search returns replaces what the user typed, and the current row's ALTITUDE
    // goes in as the zoom.
    m_ui->edtPesquisa->setText(m_pagina.Pesquisar(m_ui->edtPesquisa->text(), texto(lista(), "ALTITUDE")));
    paginaAbrir();
}

void TfrmGoogleEarth::Novo()
{
    RegistroCatalogo::Novo();
    ClientDataSet &ds = lista();
    // The row is put into edit again to receive its starting zoom; ALTITUDE holds the zoom, as
    // Gravar writes it.
    ds.edit();
    ds.setValue(QStringLiteral("ALTITUDE"), QStringLiteral("13"));
    ds.post();
    // The map on screen belonged to the previous locality, so a new search is required before this
    // one can be saved.
    m_carregada = false;
    if (m_view)
        m_view->load(QUrl(QStringLiteral("about:blank")));
}

// Gives nothing before a page is written, the stored HTML when there is no web view, and otherwise
// the live document, which reflects how the user moved the map.
std::optional<QString> TfrmGoogleEarth::documentoDoMotor()
{
    if (!m_carregada)
        return std::nullopt;
    if (!m_view)
        return m_pagina.html();
    std::optional<QString> documento;
    // toHtml answers through a callback, so a local loop waits for it and makes the read look
    // synchronous to Gravar.
    QEventLoop espera;
    m_view->page()->toHtml([&](const QString &html) {
        documento = html;
        espera.quit();
    });
    QTimer::singleShot(5000, &espera, &QEventLoop::quit);
    espera.exec();
    return documento;
}

void TfrmGoogleEarth::Gravar()
{
    // The map's centre and zoom go into the locality before it is saved.
    const std::optional<QString> documento = m_carregada ? DocumentoLer() : std::nullopt;
    const std::optional<MapaPagina::Centro> centro = documento ? MapaPagina::CentroLer(*documento) : std::nullopt;
    // A missing document and a document without a readable centre both end here, before the row is
    // touched.
    if (!centro) {
        MensagemInformacao(QStringLiteral("Para gravar, é necessário que seja feita uma pesquisa.\rVerifique para continuar..."));
        throw SilentAbort();
    }
    ClientDataSet &ds = lista();
    // An empty list gets a new row and a row in Browse is opened for editing. One already being
    // inserted or edited is left as it is, so a name being typed stays in the same record.
    if (ds.isEmpty())
        ds.append();
    else if (ds.state() == ClientDataSet::State::Browse)
        ds.edit();
    // An empty coordinate is stored as null rather than as an empty string.
    ds.setValue(QStringLiteral("LATITUDE"), centro->latitude.isEmpty() ? QVariant() : QVariant(centro->latitude));
    ds.setValue(QStringLiteral("LONGITUDE"), centro->longitude.isEmpty() ? QVariant() : QVariant(centro->longitude));
    ds.setValue(QStringLiteral("ALTITUDE"), QString::number(centro->zoom));
    ds.post();
    RegistroCatalogo::Gravar();
}

bool TfrmGoogleEarth::eventFilter(QObject *objeto, QEvent *evento)
{
    // Walking the list redraws the map of the locality reached.
    if (objeto == m_ui->grdLocalidades && evento->type() == QEvent::KeyRelease) {
        // The release comes after the grid has handled the press, so lista() already stands on the
        // row reached.
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Down || tecla == Qt::Key_Up || tecla == Qt::Key_Tab)
            acao([this] { GoogleEarthShow(); });
    }
    // The key is passed on, not consumed: the redraw is an addition to the usual handling.
    return RegistroCatalogo::eventFilter(objeto, evento);
}
