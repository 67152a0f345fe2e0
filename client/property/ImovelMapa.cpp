/*
 * Prepares what the map page starts on, builds its HTML and reads back what the map and the
 * geocoder report. Stored coordinates go through InicioArmazenado into an Inicio, which Pagina
 * writes into the script together with the configured services. For a search, EnderecoTexto or the
 * typed text supplies the words, GeocodificadorEndereco the request and GeocodificadorLer the
 * point. Leitura turns the last reported move into the text to save. Coordinates pass between
 * these steps as text with a decimal point, checked by numeroLer and written by Numero.
 */
#include "client/property/ImovelMapa.h"

#include "platform/core/IniFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>

namespace ImovelMapa {

namespace {

const QString NaoInformado = QStringLiteral("Não informado");

// A number of the database's text columns or of a coordinate pair, read with a point only.
std::optional<double> numeroLer(const QString &texto)
{
    bool ok = false;
    const double valor = texto.trimmed().toDouble(&ok); // QString::toDouble is locale-independent
    return ok && std::isfinite(valor) ? std::optional<double>(valor) : std::nullopt;
}

QString json(const QString &texto)
{
    // A JSON string inside a script: "</" is split so that no text ends the script element.
    const QByteArray codigo = QJsonDocument(QJsonArray{texto}).toJson(QJsonDocument::Compact);
    // The text was wrapped in a one-element array because a JSON document needs an array or object
    // at its top. Cutting the first and last byte removes the brackets, so ["abc"] leaves "abc"
    // with its quotes, ready to stand as a script literal.
    QString valor = QString::fromUtf8(codigo.mid(1, codigo.size() - 2));
    return valor.replace(QLatin1String("</"), QLatin1String("<\\/"));
}

} // namespace

Servicos Servicos::Ler(const IniFile &ini)
{
    const QString secao = QStringLiteral("Mapa");
    return {ini.value(secao, QStringLiteral("Telhas")).trimmed(), ini.value(secao, QStringLiteral("Atribuicao")).trimmed(),
            ini.value(secao, QStringLiteral("Geocodificador")).trimmed()};
}

QString EnderecoTexto(const Endereco &e)
{
    // Without a city the street is ignored too, and the search falls back to the agency's city and
    // country. The result is empty when that city is blank as well.
    if (e.cidade.trimmed().isEmpty())
        return e.empresaCidade.trimmed().isEmpty() ? QString() : e.empresaCidade + QStringLiteral(", ") + e.pais;
    // A known street gives a text such as "Rua Sete, 10, Campinas, SP, Brasil". Otherwise the
    // neighbourhood takes its place and the state is left out.
    if (!e.rua.trimmed().isEmpty() && e.rua.trimmed() != NaoInformado)
        return QStringList{e.tipoEndereco + QLatin1Char(' ') + e.rua, e.numero, e.cidade, e.uf, e.pais}.join(QStringLiteral(", "));
    return QStringList{e.bairro, e.cidade, e.pais}.join(QStringLiteral(", "));
}

std::optional<std::pair<QString, QString>> CoordenadasPar(const QString &texto)
{
    static const QRegularExpression par(QStringLiteral(R"(^\s*(-?[0-9.]+)\s*,\s*(-?[0-9.]+)\s*$)"));
    const QRegularExpressionMatch m = par.match(texto);
    // The pattern lets several points through, as in "1.2.3, 4", so numeroLer must still accept
    // each half. The halves are returned as typed, not reformatted.
    if (!m.hasMatch() || !numeroLer(m.captured(1)) || !numeroLer(m.captured(2)))
        return std::nullopt;
    return std::pair{m.captured(1), m.captured(2)};
}

std::optional<Inicio> InicioArmazenado(const QString &latitude, const QString &longitude, const QString &altitude, bool enderecoOculto)
{
    const auto lat = numeroLer(latitude);
    const auto lng = numeroLer(longitude);
    if (!lat || !lng)
        return std::nullopt;
    Inicio inicio;
    // A hidden address is shifted in both directions: latitude -23.5 becomes "-23.497". A visible
    // one keeps its stored digits, trimmed but not rounded.
    if (enderecoOculto) {
        // Shown roughly, about 300 m away and without pin.
        inicio.latitude = Numero(*lat + 0.003);
        inicio.longitude = Numero(*lng + 0.003);
        inicio.marcador = false;
    } else {
        inicio.latitude = latitude.trimmed();
        inicio.longitude = longitude.trimmed();
    }
    bool ok = false;
    // Text that is no whole number, or a zoom outside 0 to 21, leaves the default of 15: "22"
    // gives 15, while "0" is accepted.
    const int zoom = altitude.trimmed().toInt(&ok);
    if (ok && zoom >= 0 && zoom <= 21)
        inicio.zoom = zoom;
    return inicio;
}

QString Numero(double valor)
{
    QString texto = QString::number(valor, 'f', 7);
    // The test for a point protects whole numbers. 100 starts as "100.0000000", shrinks to "100."
    // and then "100", where the loop stops before eating its zeros; 1.5 ends as "1.5".
    while (texto.contains(QLatin1Char('.')) && (texto.endsWith(QLatin1Char('0')) || texto.endsWith(QLatin1Char('.'))))
        texto.chop(1);
    // A tiny negative such as -0.00000001 rounds to "-0.0000000" and is cut to "-0", which is
    // written as plain zero.
    return texto == QLatin1String("-0") ? QStringLiteral("0") : texto;
}

QString Pagina(const Inicio &inicio, const Servicos &servicos)
{
    // Both halves must be numbers; otherwise no LatLng call is written and the page stays at [0,
    // 0] with the given zoom.
    const bool ponto = numeroLer(inicio.latitude) && numeroLer(inicio.longitude);
    QString pagina = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Mapa</title>\n<link rel=\"stylesheet\" href=\"qrc:/mapa/leaflet.css\">\n<style>\n"
        "html, body { margin: 0; height: 100%; } #map_canvas { width: 100%; height: 100%; }"
        " #coordenadas, #zoom { display: none; }\n</style>\n<script src=\"qrc:/mapa/leaflet.js\"></script>\n"
        "<script src=\"qrc:///qtwebchannel/qwebchannel.js\"></script>\n</head>\n<body>\n"
        "<div id=\"map_canvas\"></div><div id=\"coordenadas\"></div><div id=\"zoom\"></div>\n<script>\n"
        "var telhas = @@TELHAS@@, atribuicao = @@ATRIBUICAO@@;\n"
        "var map = L.map('map_canvas').setView([0, 0], @@ZOOM@@);\n"
        "map.attributionControl.setPrefix(false);\n"
        "if (telhas) L.tileLayer(telhas, {attribution: atribuicao, maxZoom: 19}).addTo(map);\n"
        "var markersArray = [], relator = null;\n"
        "function InserirMarcador(Lat, Lang, Msg) {\n"
        "  markersArray.push(L.marker([Lat, Lang], {title: Msg + ' (' + Lat + ',' + Lang + ')'}).addTo(map));\n}\n"
        "function LatLng(Lat, Lang, marcador) {\n"
        "  map.setView([Lat, Lang], map.getZoom(), {animate: false});\n"
        "  if (marcador) InserirMarcador(Lat, Lang, Lat + ',' + Lang);\n}\n"
        "function BuscarCentro() {\n"
        "  var c = map.getCenter();\n"
        "  document.getElementById('coordenadas').textContent = '(' + c.lat + ', ' + c.lng + ')';\n"
        "  document.getElementById('zoom').textContent = map.getZoom();\n"
        "  if (relator) relator.relatar(c.lat, c.lng, map.getZoom());\n}\n"
        "@@INICIO@@"
        "if (typeof qt !== 'undefined') new QWebChannel(qt.webChannelTransport, function (canal) {\n"
        "  relator = canal.objects.mapa;\n"
        "  map.on('moveend', BuscarCentro);\n});\n"
        "</script>\n</body></html>\n");
    // The coordinates enter the script unquoted, so they are parsed and written again instead of
    // being pasted as stored. This call runs before the page listens for "moveend", so the
    // starting position itself is not reported as a move.
    const QString inicial = ponto ? QStringLiteral("LatLng(%1, %2, %3);\n")
                                        .arg(Numero(*numeroLer(inicio.latitude)), Numero(*numeroLer(inicio.longitude)),
                                             inicio.marcador ? QStringLiteral("true") : QStringLiteral("false"))
                                  : QString();
    // With no tile address set, the script receives an empty string, which is false in JavaScript,
    // and adds no tile layer.
    return pagina.replace(QLatin1String("@@TELHAS@@"), json(servicos.telhas))
        .replace(QLatin1String("@@ATRIBUICAO@@"), json(servicos.atribuicao))
        .replace(QLatin1String("@@ZOOM@@"), QString::number(inicio.zoom))
        .replace(QLatin1String("@@INICIO@@"), inicial);
}

QString GeocodificadorEndereco(const Servicos &servicos, const QString &texto)
{
    if (servicos.geocodificador.trimmed().isEmpty())
        return {};
    QString endereco = servicos.geocodificador.trimmed();
    // The text is encoded as UTF-8 and then by percent, so "São Paulo" becomes "S%C3%A3o%20Paulo".
    // The result is pure ASCII, so fromLatin1 loses nothing.
    return endereco.replace(QLatin1String("{texto}"), QString::fromLatin1(QUrl::toPercentEncoding(texto)));
}

Resposta GeocodificadorLer(const QByteArray &resposta)
{
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(resposta, &erro);
    // An answer that is valid JSON but no list, such as an object, is refused with the same
    // message as broken JSON. An empty list is a proper answer without a match and gets its own
    // reason below.
    if (erro.error != QJsonParseError::NoError || !documento.isArray())
        return {std::nullopt, QStringLiteral("resposta inválida do serviço de endereços")};
    if (documento.array().isEmpty())
        return {std::nullopt, QStringLiteral("ZERO_RESULTS")};
    const QJsonObject item = documento.array().first().toObject();
    // The service writes numbers as text or as numbers.
    const auto texto = [&](const char *chave) {
        // A missing key, or a first item that is no object, yields an empty text here, which
        // numeroLer then refuses.
        const QJsonValue v = item.value(QLatin1String(chave));
        return v.isDouble() ? Numero(v.toDouble()) : v.toString();
    };
    const auto lat = numeroLer(texto("lat"));
    const auto lon = numeroLer(texto("lon"));
    if (!lat || !lon)
        return {std::nullopt, QStringLiteral("resposta inválida do serviço de endereços")};
    return {std::pair{texto("lat").trimmed(), texto("lon").trimmed()}, QString()};
}

std::optional<Coordenadas> Leitura(const std::optional<Relato> &relato)
{
    if (!relato)
        return std::nullopt;
    // The zoom is taken from the report, so the default altitude of 16 does not apply here. A
    // latitude of -23.12345678 is written as "-23.1234568".
    return Coordenadas{Numero(relato->latitude), Numero(relato->longitude), relato->zoom};
}

} // namespace ImovelMapa
