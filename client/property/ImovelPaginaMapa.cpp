/*
 * Places a property on a web map and turns what the user does there into stored coordinates. The
 * position to show comes from the record, from a geocoder or from a typed pair, and paginaMostrar
 * builds the page for it. m_relato is the state that ties it together: searches and the page's
 * reports fill it, showing a stored position leaves it empty, and DataSetAtribuirCoordenadas
 * writes it to the record at save time. An empty m_relato therefore means that there is nothing
 * new to store.
 */
#include "client/property/ImovelPaginaMapa.h"

#include "client/forms/Utils.h"
#include "client/property/Imovel.h"
#include "client/property/ImovelNavegador.h"
#include "client/shell/Formularios.h"
#include "client/shell/HttpCliente.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "common/Acentos.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "server/shared/ArquivoIni.h"
#include "ui_Imovel.h"
#include "ui_ImovelPaginaMapa.h"

#include <QLineEdit>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// A closed or empty data set reads as empty text, so callers treat a missing record like a blank
// field.
QString campo(ClientDataSet &ds, const char *nome)
{
    return ds.isActive() && !ds.isEmpty() ? ds.value(QString::fromLatin1(nome)).toString() : QString();
}

} // namespace

// The map library (Debian's package, taken into the program at build time) lives in the area's
// resources; a static library must register them.
static void mapaRecursosRegistrar()
{
    // The static's initialiser runs once, however many pages are made. Q_INIT_RESOURCE cannot be
    // used inside a namespace, which is why this function stands outside the unnamed one.
    static const bool registrados = [] {
        Q_INIT_RESOURCE(mapa);
        return true;
    }();
    (void)registrados;
}

ImovelPaginaMapa::ImovelPaginaMapa(TfrmImovel &form, TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_form(form), m_sm(sm), m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmImovelMapa>())
{
    mapaRecursosRegistrar();
    m_ui->setupUi(this);
    m_relator = new ImovelMapaRelator(this);
    // Each report replaces the former, so the save takes the last one. The zoom is also kept apart
    // in m_zoom because m_relato gets reset while later searches still need a zoom.
    m_relator->Relatado = [this](double latitude, double longitude, int zoom) {
        m_relato = ImovelMapa::Relato{latitude, longitude, zoom};
        m_zoom = zoom;
        m_ui->lblMapaPosicao->setText(QStringLiteral("Posição: %1, %2 (zoom %3)")
                                          .arg(ImovelMapa::Numero(latitude), ImovelMapa::Numero(longitude))
                                          .arg(zoom));
    };
    m_servicos = ImovelMapa::Servicos::Ler(IniFile::load(ArquivoIniDoPrograma(QStringLiteral("Tavrel"))));
    // Without a browser m_view stays null; the rest of the page works on, and paginaMostrar then
    // only keeps the HTML.
    if (ImovelNavegador::Disponivel()) {
        m_view = new QWebEngineView(m_ui->pnlMapa);
        // The page is loaded with a qrc base and counts as local content, which may not fetch
        // remote addresses such as map tiles unless this is set. Local files stay closed to it.
        m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        auto *canal = new QWebChannel(m_view->page());
        // The page's script finds the reporter under this name, so both sides must use the same
        // one.
        canal->registerObject(QStringLiteral("mapa"), m_relator);
        m_view->page()->setWebChannel(canal);
        m_ui->layoutMapaNavegador->addWidget(m_view);
    }
    ActionGuard::connect(m_ui->btnMapaBuscar, [this] { Pesquisar(); });
    connect(m_ui->txtMapaBuscar, &QLineEdit::returnPressed, this, [this] { ActionGuard::run([this] { Pesquisar(); }); });
    connect(m_ui->cbxLocalidade, &QComboBox::activated, this, [this] { ActionGuard::run([this] { LocalidadeAplicar(); }); });
    ActionGuard::connect(m_ui->btnLocalidades, [this] {
        TUtils u;
        u.Tela = QStringLiteral("Google Earth");
        u.Ligar(m_modulos.DMO(), m_sm);
        u.VerificaPermissao(QStringLiteral("Consulta"));
        Formularios::Abrir(QStringLiteral("TfrmGoogleEarth"));
    });
}

ImovelPaginaMapa::~ImovelPaginaMapa() = default;

void ImovelPaginaMapa::MapaEnderecoBuscar()
{
    ClientDataSet &imovel = m_form.imovel();
    // The street is read from the edit on the form, the other parts from the records.
    const QString rua = m_form.ui().txtEndereco->text();
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    const QString endereco = ImovelMapa::EnderecoTexto({campo(imovel, "CIDADE"), campo(imovel, "TIPOENDERECO"), rua,
                                                        campo(imovel, "NUMERO"), campo(imovel, "BAIRRO"), campo(imovel, "UF"),
                                                        campo(configuracoes, "EMPRESAPAIS"), campo(configuracoes, "EMPRESACIDADE")});
    m_ui->txtMapaBuscar->setText(AcentosSubstituir(endereco));
    // Cleared before MapaPosicionar and not after it, since a successful address search in there
    // sets m_relato again and that position must survive until the save. The search text is filled
    // in earlier for a like reason: MapaPosicionar reads it.
    m_relato.reset();
    m_ui->lblMapaPosicao->clear();
    MapaPosicionar();
    localidadesAbrir();
    m_mostrado = true;
}

void ImovelPaginaMapa::MapaPosicionar()
{
    ClientDataSet &imovel = m_form.imovel();
    const auto inicio = ImovelMapa::InicioArmazenado(campo(imovel, "LATITUDE"), campo(imovel, "LONGITUDE"), campo(imovel, "ALTITUDE"),
                                                     EnderecoOculto);
    // The stored zoom becomes the current one, so a search made from here keeps the same scale.
    // m_relato is left alone, as this position is already in the record.
    if (inicio) {
        m_zoom = inicio->zoom;
        paginaMostrar(*inicio);
        return;
    }
    // Nothing stored: the address is searched (a hidden one reads as its neighbourhood).
    if (m_ui->txtMapaBuscar->text().trimmed().isEmpty() || !enderecoBuscar(m_ui->txtMapaBuscar->text()))
        paginaMostrar({});
}

void ImovelPaginaMapa::paginaMostrar(const ImovelMapa::Inicio &inicio)
{
    // The HTML is kept even when there is no view to load it. The qrc base lets relative addresses
    // in the page resolve to the program's resources.
    m_html = ImovelMapa::Pagina(inicio, m_servicos);
    if (m_view)
        m_view->setHtml(m_html, QUrl(QStringLiteral("qrc:/mapa/")));
}

bool ImovelPaginaMapa::enderecoBuscar(const QString &texto)
{
    const QString endereco = ImovelMapa::GeocodificadorEndereco(m_servicos, texto);
    // With no geocoder address to ask, the search ends without a message; Pesquisar supplies one
    // for that case.
    if (endereco.isEmpty())
        return false;
    ImovelMapa::Resposta resposta;
    // A failed request only fills the reason, so it ends in the same message as an answer without
    // a point.
    try {
        HttpCliente http;
        http.tempoLimiteDefinir(10000);
        resposta = ImovelMapa::GeocodificadorLer(http.get(endereco).toUtf8());
    } catch (const AppError &erro) {
        resposta.motivo = erro.message();
    }
    if (!resposta.ponto) {
        MensagemInformacao(ImovelMapa::FalhaBusca + resposta.motivo);
        return false;
    }
    // The pin is left out when the address is hidden.
    ImovelMapa::Inicio inicio{resposta.ponto->first, resposta.ponto->second, !EnderecoOculto, m_zoom};
    // The answer is the property's new position, as if the user had moved the map there.
    m_relato = ImovelMapa::Relato{inicio.latitude.toDouble(), inicio.longitude.toDouble(), m_zoom};
    paginaMostrar(inicio);
    return true;
}

void ImovelPaginaMapa::Pesquisar()
{
    const QString texto = AcentosSubstituir(m_ui->txtMapaBuscar->text().trimmed());
    m_ui->txtMapaBuscar->setText(texto);
    // A pair of coordinates wins over the geocoder and needs no request. It is shown with a pin at
    // the current zoom and counts as a new position for the save.
    if (const auto par = ImovelMapa::CoordenadasPar(texto)) {
        ImovelMapa::Inicio inicio{par->first.trimmed(), par->second.trimmed(), true, m_zoom};
        m_relato = ImovelMapa::Relato{inicio.latitude.toDouble(), inicio.longitude.toDouble(), m_zoom};
        paginaMostrar(inicio);
        return;
    }
    // enderecoBuscar reports its own failures except the missing geocoder, so the last condition
    // prevents a second message after the first.
    if (!texto.isEmpty() && !enderecoBuscar(texto) && m_servicos.geocodificador.isEmpty())
        MensagemInformacao(ImovelMapa::FalhaBusca + QStringLiteral("nenhum serviço de endereços configurado."));
}

void ImovelPaginaMapa::localidadesAbrir()
{
    ClientDataSet &localidades = m_modulos.DMC().dataSet(QStringLiteral("cdsGoogleEarth"));
    DataSetReabrir(localidades);
    // Filling the combo is not a choice by the user, so its signals are held back; index -1 then
    // leaves no locality selected.
    const QSignalBlocker bloqueio(m_ui->cbxLocalidade);
    m_ui->cbxLocalidade->clear();
    for (localidades.first(); !localidades.eof(); localidades.next())
        m_ui->cbxLocalidade->addItem(localidades.value(QStringLiteral("LOCALIDADE")).toString(), localidades.value(QStringLiteral("ID")));
    m_ui->cbxLocalidade->setCurrentIndex(-1);
}

void ImovelPaginaMapa::LocalidadeAplicar()
{
    ClientDataSet &localidades = m_modulos.DMC().dataSet(QStringLiteral("cdsGoogleEarth"));
    // No selection, closed data or a row that has gone leaves the property untouched.
    if (m_ui->cbxLocalidade->currentIndex() < 0 || !localidades.isActive()
        || !localidades.locate(QStringLiteral("ID"), {m_ui->cbxLocalidade->currentData()}))
        return;
    ClientDataSet &imovel = m_form.imovel();
    // A record already being edited or inserted keeps its state and its pending values.
    if (imovel.state() == ClientDataSet::State::Browse)
        imovel.edit();
    for (const char *nome : {"LONGITUDE", "LATITUDE", "ALTITUDE"})
        imovel.setValue(QString::fromLatin1(nome), localidades.value(QString::fromLatin1(nome)));
    // The old map position must go, or the save would write it over the locality's coordinates
    // just copied.
    m_relato.reset();
    MapaPosicionar();
}

// False means that the write failed and was cancelled; having nothing to write counts as success.
bool ImovelPaginaMapa::DataSetAtribuirCoordenadas(ClientDataSet &ds)
{
    const auto coordenadas = ImovelMapa::Leitura(m_relato);
    if (!coordenadas || !ds.isActive() || ds.isEmpty())
        return true;
    try {
        if (ds.state() == ClientDataSet::State::Browse)
            ds.edit();
        ds.setValue(QStringLiteral("LATITUDE"), coordenadas->latitude);
        ds.setValue(QStringLiteral("LONGITUDE"), coordenadas->longitude);
        ds.setValue(QStringLiteral("ALTITUDE"), coordenadas->altitude);
        ds.post();
    } catch (const AppError &) {
        ds.cancel();
        return false;
    }
    return true;
}

bool ImovelPaginaMapa::CoordenadasPerguntar()
{
    ClientDataSet &imovel = m_form.imovel();
    // Done before the checks, so a user who has already moved the map is not asked for coordinates
    // that are about to be stored.
    DataSetAtribuirCoordenadas(imovel);
    // Without tiles the agency has no map to place its properties on: nothing to ask.
    if (m_servicos.telhas.isEmpty() || m_form.ui().pagImovel->currentIndex() == TfrmImovel::Aspectos)
        return false;
    // Both fields must be filled; a latitude without a longitude still leads to the question.
    if (!campo(imovel, "LATITUDE").trimmed().isEmpty() && !campo(imovel, "LONGITUDE").trimmed().isEmpty())
        return false;
    if (MensagemSimNao(QStringLiteral("Atenção, as coordenadas do mapa, para o site, não foram gravadas. Deseja gravá-las agora?"),
                       PromptIcon::Information, PromptButton::No)
        != PromptButton::Yes)
        return false;
    m_form.PaginaMostrar(TfrmImovel::Mapa);
    return true;
}
