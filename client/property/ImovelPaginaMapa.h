#pragma once

#include "client/property/ImovelMapa.h"

#include <QWidget>
#include <memory>
#include <optional>

class ClientDataSet;
class ModulosCliente;
class QWebEngineView;
class TfrmImovel;
class TSM;

namespace Ui {
class TfrmImovelMapa;
}

// What the map page's script calls through the web channel: the centre and zoom after each move.
class ImovelMapaRelator : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    std::function<void(double latitude, double longitude, int zoom)> Relatado;
public slots:
    void relatar(double latitude, double longitude, int zoom)
    {
        if (Relatado)
            Relatado(latitude, longitude, zoom);
    }
};

// "Mapa": the property on a tiled map. The page starts on the stored position (offset and without pin
// for a hidden address) or on the address found by the geocoder; the user moves it or searches an
// address or a pair of coordinates; the save takes the last centre and zoom (DataSetAtribuirCoordenadas).
// A registered locality can be applied.
class ImovelPaginaMapa : public QWidget {
    Q_OBJECT
public:
    ImovelPaginaMapa(TfrmImovel &form, TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~ImovelPaginaMapa() override;

    Ui::TfrmImovelMapa &ui() const { return *m_ui; }
    ImovelMapaRelator &Relator() { return *m_relator; }
    // The page last built (what the view shows once loaded).
    const QString &Html() const { return m_html; }
    const ImovelMapa::Servicos &Servicos() const { return m_servicos; }

    // The page shown (MapaEnderecoBuscar): the stored position, else the property's address searched;
    // then the localities.
    void MapaEnderecoBuscar();
    // The search edit: a pair of coordinates centres there with a pin, anything else is searched.
    void Pesquisar();
    // The locality of the combo copied into the property, and shown.
    void LocalidadeAplicar();
    // The last centre and zoom into LATITUDE, LONGITUDE and ALTITUDE; nothing when the map was not
    // moved nor searched since it showed the stored position.
    bool DataSetAtribuirCoordenadas(ClientDataSet &ds);
    // The save's question when the property has no coordinates; true stops the save.
    bool CoordenadasPerguntar();
    // Whether the page hides the address (the restricted views say so).
    bool EnderecoOculto = false;

private:
    void MapaPosicionar();
    void paginaMostrar(const ImovelMapa::Inicio &inicio);
    bool enderecoBuscar(const QString &texto);
    void localidadesAbrir();

    TfrmImovel &m_form;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmImovelMapa> m_ui;
    ImovelMapaRelator *m_relator = nullptr;
    QWebEngineView *m_view = nullptr;
    ImovelMapa::Servicos m_servicos;
    std::optional<ImovelMapa::Relato> m_relato;
    int m_zoom = 15;
    QString m_html;
    bool m_mostrado = false;
};
