/*
 * Builds the map page by rewriting single lines of a fixed template, and reads the map's position
 * back from the finished page. The page starts in inicializar, whose last statement is the line
 * that LocalidadeMostrar, CidadeBuscar and Pesquisar replace, so the last of these calls to
 * rewrite it decides what the map opens on. In the browser, BuscarCentro copies the centre and
 * zoom into two hidden elements, also on each mouse release, and CentroLer takes them from there.
 * Values enter the script only after Numero or Coordenadas accepts them, or as a literal from
 * TextoScript.
 */
#include "client/property/registros/MapaPagina.h"

#include "common/Acentos.h"

#include <QRegularExpression>

namespace {

// The page, one entry per line; the rewritten lines keep their places (see the header).
QStringList modelo(const QString &script)
{
    // A line's index is its position in this list, blank entries included: 28 holds the zoom and
    // 33 the starting call. An entry added or removed above them makes the rewrites hit the wrong
    // line, unless a blank entry makes up for it or the constants move too.
    return {
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">"), // 0
        QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\"/>"),
        QStringLiteral("<title>Google Maps</title>"),
        QStringLiteral("<style type=\"text/css\">"), // 5
        QStringLiteral("body, form { margin: 0; }"),
        QStringLiteral("#coordenadas { display: none; }"),
        QStringLiteral("#zoom { display: none; }"),
        QStringLiteral("</style>"),
        QStringLiteral("<script type=\"text/javascript\" src=\"%1\"></script>").arg(script.toHtmlEscaped()), // 10
        QStringLiteral("<script type=\"text/javascript\">"),
        QStringLiteral("var geocoder;"),
        QStringLiteral("var map;"),
        QStringLiteral("var markersArray = [];"),
        QString(), // 15
        QString(),
        QString(),
        QString(),
        QString(),
        QString(), // 20
        QString(),
        QString(),
        QString(),
        QStringLiteral("function inicializar() {"),
        QStringLiteral("  geocoder = new google.maps.Geocoder();"), // 25
        QStringLiteral("  var latlng = new google.maps.LatLng(0, 0);"),
        QStringLiteral("  var opcoes = {"),
        QStringLiteral("    zoom: 15,"),
        QStringLiteral("    center: latlng,"),
        QStringLiteral("    mapTypeId: google.maps.MapTypeId.ROADMAP"), // 30
        QStringLiteral("  };"),
        QStringLiteral("  map = new google.maps.Map(document.getElementById(\"map_canvas\"), opcoes);"),
        QStringLiteral("  buscarEndereco(\"SP, Brazil\");"),
        QStringLiteral("}"),
        QString(), // 35
        QStringLiteral("function buscarEndereco(endereco) {"),
        QStringLiteral("  geocoder.geocode({ 'address': endereco }, function(resultado, status) {"),
        QStringLiteral("    if (status == google.maps.GeocoderStatus.OK) {"),
        QStringLiteral("      map.setCenter(resultado[0].geometry.location);"),
        QStringLiteral("      document.getElementById(\"coordenadas\").innerHTML = map.getCenter();"), // 40
        QStringLiteral("      InserirMarcador(resultado[0].geometry.location.lat(), resultado[0].geometry.location.lng(),"),
        QStringLiteral("                      resultado[0].geometry.location.lat() + \",\" + resultado[0].geometry.location.lng());"),
        QStringLiteral("      BuscarCentro();"),
        QStringLiteral("    } else {"),
        QStringLiteral("      alert(\"O Tavrel não encontrou o endereço, devido ao seguinte motivo: \" + status);"), // 45
        QStringLiteral("    }"),
        QStringLiteral("  });"),
        QString(),
        QString(),
        QString(), // 50
        QString(),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("function LatLng(Lat, Lang) {"),
        QStringLiteral("  var ponto = new google.maps.LatLng(Lat, Lang);"), // 55
        QStringLiteral("  map.setCenter(ponto);"),
        QStringLiteral("  InserirMarcador(Lat, Lang, Lat + \",\" + Lang);"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("function InserirMarcador(Lat, Lang, Msg) {"), // 60
        QStringLiteral("  var marcador = new google.maps.Marker({"),
        QStringLiteral("    position: new google.maps.LatLng(Lat, Lang), map: map,"),
        QStringLiteral("    title: Msg + \" (\" + Lat + \",\" + Lang + \")\""),
        QStringLiteral("  });"),
        QStringLiteral("  markersArray.push(marcador);"), // 65
        QStringLiteral("}"),
        QString(),
        QStringLiteral("function BuscarCentro() {"),
        QStringLiteral("  document.getElementById(\"coordenadas\").innerHTML = map.getCenter();"),
        QStringLiteral("  document.getElementById(\"zoom\").innerHTML = map.getZoom();"), // 70
        QStringLiteral("}"),
        QStringLiteral("</script>"),
        QStringLiteral("</head>"),
        QString(),
        QStringLiteral("<body onload=\"inicializar()\" onmouseup=\"BuscarCentro()\">"), // 75
        QStringLiteral("<form action=\"#\">"),
        QStringLiteral("<div id=\"map_canvas\" style=\"width: 682px; height: 303px\"></div>"),
        QStringLiteral("<div id=\"coordenadas\">(coordenadas)</div>"),
        QStringLiteral("<div id=\"zoom\"></div>"),
        QStringLiteral("</form>"), // 80
        QStringLiteral("</body></html>"),
    };
}

} // namespace

// The script address is copied into the page here, so a later change of the setting affects only
// pages built afterwards.
MapaPagina::MapaPagina() : m_linhas(modelo(ScriptEndereco)) {}

// Digits are required on both sides of the point, and no plus sign or exponent is taken: "-23.55"
// and "7" pass, while ".5", "5.", "+5", "1e3" and an empty text fail. Blanks around the number are
// ignored, so callers that write it into the script trim it themselves.
bool MapaPagina::Numero(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return numero.match(texto.trimmed()).hasMatch();
}

// Checks in two steps. The pattern makes sure there is exactly one comma, and Numero then tests
// each half, because the pattern alone would let "1.2.3, 4" through. "-23.5, -46.6" passes both.
bool MapaPagina::Coordenadas(const QString &texto)
{
    static const QRegularExpression par(QStringLiteral("^\\s*-?[0-9.]+\\s*,\\s*-?[0-9.]+\\s*$"));
    if (!par.match(texto).hasMatch())
        return false;
    const QStringList partes = texto.split(QLatin1Char(','));
    return Numero(partes.value(0)) && Numero(partes.value(1));
}

// Returns the literal with its surrounding double quotes, so callers add none. Single quotes are
// escaped as well, and angle brackets and ampersands become hexadecimal escapes, which the HTML
// parser does not read as markup.
QString MapaPagina::TextoScript(const QString &texto)
{
    QString s;
    s.reserve(texto.size() + 2);
    s += QLatin1Char('"');
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '"': s += QStringLiteral("\\\""); break;
        case '\'': s += QStringLiteral("\\'"); break;
        case '\\': s += QStringLiteral("\\\\"); break;
        case '\n': s += QStringLiteral("\\n"); break;
        case '\r': s += QStringLiteral("\\r"); break;
        case '<': s += QStringLiteral("\\x3c"); break; // no "</script>" can close the block
        case '>': s += QStringLiteral("\\x3e"); break;
        case '&': s += QStringLiteral("\\x26"); break;
        default:
            if (c.unicode() < 0x20 || c == QChar(0x2028) || c == QChar(0x2029))
                s += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                s += c;
        }
    }
    s += QLatin1Char('"');
    return s;
}

// Accepts one or two digits: "15" gives "zoom: 15," in the map options, while "150", "1.5" or an
// empty text leave the line as it was. The trailing comma is needed because more options follow.
void MapaPagina::zoomDefinir(const QString &altitude)
{
    static const QRegularExpression inteiro(QStringLiteral("^[0-9]{1,2}$"));
    if (inteiro.match(altitude.trimmed()).hasMatch())
        m_linhas[LinhaZoom] = QStringLiteral("    zoom: ") + altitude.trimmed() + QLatin1Char(',');
}

void MapaPagina::LocalidadeMostrar(const QString &latitude, const QString &longitude, const QString &altitude)
{
    const QString lat = latitude.trimmed(), lng = longitude.trimmed();
    const auto aceito = [](const QString &v) { return v.isEmpty() || Numero(v); };
    // One filled value that is not a number keeps the whole starting line, even when the other is
    // good. With "-23.55" and "-46.63" the line becomes LatLng(-23.55, -46.63); in place of the
    // address search.
    if ((!lat.isEmpty() || !lng.isEmpty()) && aceito(lat) && aceito(lng))
        m_linhas[LinhaInicio] = QStringLiteral("  LatLng(") + lat + QStringLiteral(", ") + lng + QStringLiteral(");");
    // The zoom does not depend on the coordinates and is taken even when they were refused.
    if (!altitude.trimmed().isEmpty())
        zoomDefinir(altitude);
}

void MapaPagina::CidadeBuscar(const QString &cidade, const QString &pais)
{
    // The next line of the template is the closing brace of inicializar, which ends the statement
    // in JavaScript without a semicolon. Accents are replaced in the city only; the country goes
    // in as given.
    m_linhas[LinhaInicio] = QStringLiteral("  buscarEndereco(") + TextoScript(AcentosSubstituir(cidade) + QStringLiteral(", ") + pais) +
                            QLatin1Char(')');
}

QString MapaPagina::Pesquisar(const QString &texto, const QString &altitude)
{
    const QString pesquisado = AcentosSubstituir(texto);
    // The pair is written without quotes, which is possible because Coordenadas has left only
    // digits, points, minus signs and blanks. Typing " -23.5 , -46.6 " gives LatLng(-23.5,
    // -46.6);, and any other text goes in as an escaped literal.
    if (Coordenadas(pesquisado)) {
        const QStringList partes = pesquisado.split(QLatin1Char(','));
        m_linhas[LinhaInicio] = QStringLiteral("  LatLng(") + partes[0].trimmed() + QStringLiteral(", ") + partes[1].trimmed() +
                                QStringLiteral(");");
    } else {
        m_linhas[LinhaInicio] = QStringLiteral("  buscarEndereco(") + TextoScript(pesquisado) + QStringLiteral(");");
    }
    zoomDefinir(altitude);
    return pesquisado;
}

std::optional<MapaPagina::Centro> MapaPagina::CentroLer(const QString &documento)
{
    const QString abre = QStringLiteral("<div id=\"coordenadas\">");
    const QString zoomAbre = QStringLiteral("<div id=\"zoom\">");
    const qsizetype inicio = documento.indexOf(abre);
    const qsizetype zoomInicio = documento.indexOf(zoomAbre);
    // Both elements must be present, otherwise the document is not taken for the map page and
    // nothing is returned.
    if (inicio < 0 || zoomInicio < 0)
        return std::nullopt;
    Centro centro;
    const qsizetype dentro = inicio + abre.size();
    const qsizetype fim = documento.indexOf(QStringLiteral("</div>"), dentro);
    // If the closing tag is not found, the rest of the document is taken, and the checks below
    // then decide whether it holds a position.
    QString texto = documento.mid(dentro, fim < 0 ? -1 : fim - dentro).trimmed();
    // A map centre prints as "(-23.5, -46.6)". Without the parentheses the comma is at index 5,
    // which gives latitude "-23.5" and, once trimmed, longitude "-46.6". When the text does not
    // fit, both stay empty but the result is still returned with its zoom, so callers must check
    // for empty coordinates.
    if (texto.startsWith(QLatin1Char('(')) && texto.endsWith(QLatin1Char(')'))) {
        texto = texto.mid(1, texto.size() - 2);
        const qsizetype virgula = texto.indexOf(QLatin1Char(','));
        // Only numbers are stored: the template's own text yields no position.
        if (virgula > 0 && Numero(texto.left(virgula)) && Numero(texto.mid(virgula + 1))) {
            centro.latitude = texto.left(virgula).trimmed();
            centro.longitude = texto.mid(virgula + 1).trimmed();
        }
    }
    bool inteiro = false;
    // An element that is still empty gives the first two characters of its closing tag, which do
    // not convert, so the zoom falls back to 16.
    const int zoom = documento.mid(zoomInicio + zoomAbre.size(), 2).toInt(&inteiro);
    centro.zoom = inteiro ? zoom : 16;
    return centro;
}
