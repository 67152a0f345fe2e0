#pragma once

#include <QObject>

class ImovelNavegador;
class ModulosCliente;
class TfrmImovel;
class TSM;

// "Divulgação no Site (Preview) ": the web description as the agency's site shows it, its HTML
// editor, and the site's featured slots (the list, adding a property through the property search
// or this one, removing, slot numbers edited in the grid and saved with the property).
class ImovelPaginaPreview : public QObject {
    Q_OBJECT
public:
    ImovelPaginaPreview(TfrmImovel &form, TSM &sm, ModulosCliente &modulos);

    void pagePreviewSiteShow();
    void DestaquesAbrir();
    void DestaqueAdicionar();
    void DestaqueEsteImovel();
    void DestaqueRemover();
    void DestaqueAbrirImovel();
    void HtmlEditar();
    ImovelNavegador &Navegador();
    int DestaqueTotal() const;

private:
    TfrmImovel &m_form;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    ImovelNavegador *m_navegador = nullptr;
};
