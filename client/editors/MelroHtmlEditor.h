#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

class ClientDataSet;
class QWebEngineView;

namespace Ui {
class TfrmMelroHtmlEditor;
}

// "Editor de Texto Html": one HTML text field of a record (the property's web description) edited
// on three pages: "Editar" (WYSIWYG), "Código Html" (the source, master copy whenever "Editar" is not
// shown) and "Visualizar" (the text inside the agency site's stylesheet). The property screen runs it:
//
//   TfrmMelroHtmlEditor editor(this);
//   editor.HtmlCodigoDataSet = &modulos.DMC().dataSet("cdsImovel");
//   editor.HtmlCodigoField = QStringLiteral("DESCRICAOSITE");
//   editor.DominioCss = configuracoes.value("SITEDOMINIO").toString();
//   editor.HtmlCodigoDefinir(imovel.value("DESCRICAOSITE").toString());
//   editor.exec();   // then the screen shows the row again
//
// On close, when the user changed the text, the row goes into edit state and is posted with the
// text of the page last edited (not applied: the screen saves the record).
class TfrmMelroHtmlEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMelroHtmlEditor(QWidget *parent = nullptr);
    ~TfrmMelroHtmlEditor() override;

    QPointer<ClientDataSet> HtmlCodigoDataSet;
    QString HtmlCodigoField;
    QString DominioCss;

    void HtmlCodigoDefinir(const QString &HtmlCodigo);
    // The text as it stands: the editor's markup on "Editar", the source otherwise.
    QString HtmlCodigo() const;

    Ui::TfrmMelroHtmlEditor &ui() const { return *m_ui; }
    // The preview's web view, made when "Visualizar" is first shown.
    QWebEngineView *WebBrowserPreview() const { return m_preview; }

    void btnLinkOkClick();
    void btnTabelaConfirmarClick();
    void cboTituloCloseUp(int indice);
    void Ressincronizar();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void done(int resultado) override;

private:
    void ligar();
    void paginaMudou(int pagina);
    void editorCarregar(const QString &html);
    void painelLinkAbrir();
    void painelTabelaAbrir();
    void previewMostrar();

    std::unique_ptr<Ui::TfrmMelroHtmlEditor> m_ui;
    QWebEngineView *m_preview = nullptr;
    QString m_original;
    int m_pagina = 0;
    bool m_carregando = false;
    bool m_alterado = false;
    bool m_mostrado = false;
};
