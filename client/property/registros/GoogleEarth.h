#pragma once

#include "client/property/registros/MapaPagina.h"
#include "client/property/registros/RegistroCatalogo.h"

#include <functional>
#include <memory>
#include <optional>

class QWebEngineView;

namespace Ui {
class TfrmGoogleEarth;
}

// "Google Maps": named map places (a centre and a zoom) the property form applies to a property's
// map. The user finds a place by address or coordinates on the map page, adjusts the map and saves
// its centre and zoom under a name. The page file is this register's own and goes with it.
class TfrmGoogleEarth : public RegistroCatalogo {
    Q_OBJECT
public:
    TfrmGoogleEarth(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmGoogleEarth() override;

    // Without the display engine (tests) the page is kept as text only.
    static inline bool SemMotor = false;
    // The page's document as it is now (the map moved by the user); nothing when no page is loaded.
    std::function<std::optional<QString>()> DocumentoLer;

    Ui::TfrmGoogleEarth &ui() const { return *m_ui; }
    const MapaPagina &pagina() const { return m_pagina; }
    QString PaginaArquivo() const;
    // The current locality on the map.
    void GoogleEarthShow();
    void Pesquisar();
    void Novo() override;
    void Gravar() override;
    void Selecionar() override {}

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void paginaAbrir();
    std::optional<QString> documentoDoMotor();

    std::unique_ptr<Ui::TfrmGoogleEarth> m_ui;
    MapaPagina m_pagina;
    QWebEngineView *m_view = nullptr;
    bool m_carregada = false; // a page was written and shown since the last "Novo"
    bool m_mostrada = false;
};
