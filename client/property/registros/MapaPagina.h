#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The map page the localities register shows: a template of lines of which three are rewritten
// before the page is written (line 28 the zoom, line 33 the starting action, line 57 the marker of
// a point). What is written there is only ever a number, or a text as an escaped script string:
// stored or typed text never becomes script of its own. The map script's address is a setting.
class MapaPagina {
public:
    static constexpr int LinhaZoom = 28;
    static constexpr int LinhaInicio = 33;
    static constexpr int LinhaMarcador = 57;

    // The maps script the page loads (a local stand-in in tests).
    static inline QString ScriptEndereco = QStringLiteral("https://maps.googleapis.com/maps/api/js?sensor=true");

    MapaPagina();

    const QStringList &linhas() const { return m_linhas; }
    QString html() const { return m_linhas.join(QLatin1Char('\n')); }
    QString linha(int indice) const { return m_linhas.value(indice); }

    // The stored locality: "LatLng(lat, lng);" when either is filled (each a number or blank), and
    // "zoom: N," when the zoom is a whole number; anything else keeps the line as it is.
    void LocalidadeMostrar(const QString &latitude, const QString &longitude, const QString &altitude);
    // The opening search of the company's city: buscarEndereco("<city>, <country>") without semicolon.
    void CidadeBuscar(const QString &cidade, const QString &pais);
    // A search typed by the user: a pair of coordinates centres the map on them, anything else is
    // searched as an address; the zoom of the current locality. Answers the text as searched
    // (accented letters replaced).
    QString Pesquisar(const QString &texto, const QString &altitude);

    // A text as a script string literal: quotes, backslashes, line breaks and "</" escaped.
    static QString TextoScript(const QString &texto);
    // A decimal number with a point and an optional minus sign.
    static bool Numero(const QString &texto);
    // "lat, lng" typed as two such numbers separated by a comma, blanks allowed around them.
    static bool Coordenadas(const QString &texto);

    struct Centro {
        QString latitude;
        QString longitude;
        int zoom = 16;
    };
    // The map's centre and zoom read back from the page's document: the text between
    // <div id="coordenadas">( and )</div>, split at the comma, and the two characters after
    // <div id="zoom"> (16 when they are not a whole number). Nothing without those elements.
    static std::optional<Centro> CentroLer(const QString &documento);

private:
    void zoomDefinir(const QString &altitude);
    QStringList m_linhas;
};
