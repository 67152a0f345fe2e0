#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class IniFile;

// The property's map page, built in memory: a tiled map centred on the property (or on what the user
// searched), reporting its centre and zoom to the form on every move. The localities register builds
// its page the same way. Numbers are read and written with a point whatever the user's locale;
// texts enter the page JSON-encoded.
namespace ImovelMapa {

// The tile and address services ([Mapa] of the client's INI).
struct Servicos {
    QString telhas;        // tiles: {z}, {x} and {y} in the address
    QString atribuicao;    // the tiles' credit line
    QString geocodificador; // {texto}: a JSON list whose first item has lat and lon
    // Keys Telhas, Atribuicao and Geocodificador; none set, the map is blank and searches find nothing.
    static Servicos Ler(const IniFile &ini);
};

// What the page starts on: a point (with or without its pin), or nothing (the world).
struct Inicio {
    QString latitude, longitude; // with a point
    bool marcador = true;
    int zoom = 15;
};

struct Endereco {
    QString cidade, tipoEndereco, rua, numero, bairro, uf;
    QString pais, empresaCidade;
};
// The text searched for the property: street, number, city, state and country; the neighbourhood
// instead when the street is empty or "Não informado"; the agency's city without a city.
QString EnderecoTexto(const Endereco &e);

// "lat, lng" typed in the search: optional blanks, signs, digits and points around one comma.
std::optional<std::pair<QString, QString>> CoordenadasPar(const QString &texto);

// Where the page starts for the stored coordinates: the point with its pin, or, for a hidden address,
// 0.003 degrees north-east and without pin; nothing when either is blank. ALTITUDE is the zoom.
std::optional<Inicio> InicioArmazenado(const QString &latitude, const QString &longitude, const QString &altitude, bool enderecoOculto);

// A number with a point and at most 7 decimals, trailing zeros cut.
QString Numero(double valor);

// The whole page: the map library and its style from the program's resources (qrc:/mapa/), the
// tiles of the services, the start. After the start the page calls mapa.relatar(lat, lng, zoom)
// through the web channel on every move.
QString Pagina(const Inicio &inicio, const Servicos &servicos);

// The geocoder's address for a text; empty without a geocoder.
QString GeocodificadorEndereco(const Servicos &servicos, const QString &texto);
// The first item's lat and lon of the geocoder's answer; the reason when there is none.
struct Resposta {
    std::optional<std::pair<QString, QString>> ponto;
    QString motivo;
};
Resposta GeocodificadorLer(const QByteArray &resposta);
inline const QString FalhaBusca = QStringLiteral("O Tavrel não encontrou o endereço, devido ao seguinte motivo: ");

// What the save writes: a map never moved keeps the stored text exactly; a moved one its centre
// (7 decimals at most, with a point) and its zoom.
struct Coordenadas {
    QString latitude, longitude;
    int altitude = 16;
};
struct Relato {
    double latitude = 0, longitude = 0;
    int zoom = 0;
};
std::optional<Coordenadas> Leitura(const std::optional<Relato> &relato);

} // namespace ImovelMapa
