#pragma once

#include <QTemporaryFile>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class ClientDataSet;
class ModulosCliente;
class QLabel;
class TSM;

namespace Ui {
class AnexosPagina;
}

// The attachments page of a contract administration (sale and rental alike): the current contract's
// JPEG pictures, PDF files and links as cards in a column, each opened by a click on its picture and
// edited, deleted or saved by its buttons; the side panels insert one or change it. Every file is
// checked (kind, 10 MB) before it is loaded.
class AnexosPagina : public QWidget {
    Q_OBJECT
public:
    // What tells one contract kind's attachments from another's, fixed for the page's life.
    struct Definicao {
        QString dataSet; // the attachments' data set in the DMA ("cdsAdmVendaAnexo")
        QString chave;   // its contract column, as its provider names the parameter ("venda_id")
        QString tabela;  // the table new ids are drawn for ("venda_anexos")
        std::function<void(qint32 id)> excluir; // the server's delete of one attachment
    };

    AnexosPagina(TSM &sm, ModulosCliente &modulos, Definicao definicao, QWidget *parent = nullptr);
    ~AnexosPagina() override;

    Ui::AnexosPagina &ui() const { return *m_ui; }
    ClientDataSet &anexos() const;

    // The contract whose attachments the page shows (0: none); its number names saved files.
    void ContratoDefinir(qint32 contrato, const QString &contratoNumero);
    // The right the changes need (the administration's "Alteração"): throws when missing.
    std::function<void()> PermissaoVerificar;
    // The desktop's pickers and opener, replaced by tests.
    std::function<QString(const QString &titulo, const QString &filtro)> ArquivoAbrir;
    std::function<QString(const QString &titulo, const QString &filtro, const QString &nome)> ArquivoSalvar;
    std::function<bool(const QUrl &url)> UrlAbrir;

    // The cards built again from the database (pending changes dropped, side panels hidden).
    void Exibir();
    void AnexosControlesRemover();

    void btnAnexoInserirClick();
    // The chooser's OK: the new attachment's content by the chosen kind (a cancelled pick or an
    // unusable link ends the insert), then the description.
    void btnAnexoTipoOkClick();
    void AnexoEditar(qint32 id);
    // The panel's picture or strip: another file, or another link, for the attachment on the panel.
    void ImgAnexoClick();
    void btnAnexoOkClick();
    void btnAnexoCancelarClick();
    void AnexoVisualizar(qint32 id);
    void AnexoSalvar(qint32 id);
    // After "Sim": the server deletes it and the cards are built again.
    void AnexoExcluir(qint32 id);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool acao(const std::function<void()> &trabalho);
    bool localizar(qint32 id);
    QString extensaoAtual() const;
    // Reads a chosen file of at most 10 MB (checked before reading); empty path: nothing chosen.
    QByteArray arquivoLer(const QString &caminho) const;
    // The content of the row on the panel from the user: false when nothing usable was given.
    bool conteudoEscolher(const QString &extensao);
    void painelMostrar(const QString &titulo);
    void painelImagemExibir();

    std::unique_ptr<Ui::AnexosPagina> m_ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    const Definicao m_definicao;
    qint32 m_contrato = 0;
    QString m_contratoNumero;
    std::vector<std::unique_ptr<QTemporaryFile>> m_temporarios; // the PDFs opened, removed with the page
};
