#pragma once

#include "client/property/ImovelMultimidia.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class ClientDataSet;
class ImovelNavegador;
class ModulosCliente;
class TfrmImovel;
class TSM;

namespace Ui {
class TfrmImovelMultimidia;
}

// "Fotos e Vídeos": the property's photos, videos and links as a gallery of tiles over the working
// copy (qryImovelMultimidia), which reaches the server with the property's save. Stored photos come
// as tiles (TServidorImovel.MultimidiaMiniaturas); a full picture is read only when it is opened,
// saved or sent; the working copy holds the bytes of the pictures added here only.
class ImovelPaginaMultimidia : public QWidget {
    Q_OBJECT
public:
    ImovelPaginaMultimidia(TfrmImovel &form, TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~ImovelPaginaMultimidia() override;

    Ui::TfrmImovelMultimidia &ui() const { return *m_ui; }

    // The page shown: the locks of a property the user may not change here, then the gallery.
    void Mostrar();
    // The working copy from the stored rows when it is closed, then the tiles.
    void MultimidiaCarregar();
    void GaleriaMontar();
    // The page's icon: whether the property has any media.
    void FotoIconeDefinir();
    // The same from what the form already read of the record.
    void FotoIconeDefinir(bool tem);

    // The files chosen: each upright, scaled to the agency's photo size and watermarked; one opens
    // the edit panel ("Adicionando..."), several become "Fotos" 1..n.
    void FotosAdicionar(const QStringList &arquivos);
    void Editar(qint32 id);
    void EditarConfirmar();
    void EditarCancelar();
    void LinkNovo();
    void LinkConfirmar();
    void LinkCancelar();
    void Excluir(qint32 id);
    // A tile clicked: a video or link in the player, a photo in the slide show.
    void Abrir(qint32 id);
    void PlayerFechar();
    // "Salvar": the picture as a JPEG file.
    void Salvar(qint32 id, const QString &arquivo);
    // The e-mail composer with one item, or every item in order (nullopt).
    void EmailEnviar(std::optional<qint32> id);

    // The tiles as shown (ids in order) and a tile's picture.
    QList<qint32> Itens() const { return m_itens; }
    QImage Miniatura(qint32 id) const { return m_miniaturas.value(id); }
    // A picture's full bytes: the working copy's, else the stored row's read on demand.
    QByteArray Imagem(qint32 id);

    // The file dialog (tests give their files).
    static inline std::function<QStringList(QWidget *)> ArquivosEscolher;
    // The video site's thumbnail, fetched; an empty image when it fails (tests count the calls).
    static inline std::function<QByteArray(const QString &url)> MiniaturaBaixar;

private:
    ClientDataSet &trabalho();
    ClientDataSet &armazenados();
    bool localizar(qint32 id);
    bool bloqueado() const;
    QImage miniaturaGerar(const QByteArray &imagem) const;
    QImage videoMiniatura(const QString &categoria, const QString &endereco);
    void tileAdicionar(int indice, qint32 id, const QString &descricao, const QString &categoria);
    void paineisOcultar();
    void categoriasListar();

    TfrmImovel &m_form;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmImovelMultimidia> m_ui;
    ImovelNavegador *m_player = nullptr;
    ImovelMultimidia::VideoSite m_site;
    QList<qint32> m_itens;
    QHash<qint32, QImage> m_miniaturas;
    // The media tab's mark, looked up once (the lookup costs more than opening a record), and a blank
    // of its size: the tab keeps its width from record to record and the tab bar is not laid out again.
    QIcon m_fotoIcone, m_semFotoIcone;
    QString m_playerEndereco;
};
