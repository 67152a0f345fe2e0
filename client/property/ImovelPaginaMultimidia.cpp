/*
 * Manages the photos, videos and links of a property as a gallery of tiles, with panels to add,
 * edit, play, save and e-mail them. The gallery works on a copy of the stored rows, both held by
 * the form's Gravacao(), so edits wait there for the property's save. MultimidiaCarregar fills the
 * copy once, and GaleriaMontar rebuilds the tiles from it after each change. Photo bytes stay out
 * of the copy unless the photo is new; Imagem fetches the others on demand. m_miniaturas caches
 * pictures by id, and m_itens keeps the ids in display order.
 */
#include "client/property/ImovelPaginaMultimidia.h"

#include "client/forms/Imagens.h"
#include "client/property/Imovel.h"
#include "client/property/ImovelFoto.h"
#include "client/property/ImovelFotoDialogo.h"
#include "client/property/ImovelNavegador.h"
#include "client/property/ImovelPaginaVisoes.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/HttpCliente.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "common/imagem/Miniatura.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "server/shared/ArquivoIni.h"
#include "ui_Imovel.h"
#include "ui_ImovelPaginaMultimidia.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

using namespace ImovelMultimidia;

constexpr int Colunas = 4;
// The size of a tile's picture. The caption gets 28 pixels less, 216 - 28 = 188, which leaves room
// for the arrow button beside it.
const QSize TileTamanho{216, 182};

const QString InformacaoTexto = QStringLiteral(
    "Categoria: Vídeo YouTube\r\nIncluir link de um vídeo do YouTube. Para obter o link, \r\nacesse na página do vídeo, Compartilhar -> "
    "Compartilhar este vídeo.\r\n\r\nCategoria: Link\r\nIncluir link para visualizar um conteúdo externo.\r\nComo exemplo de uso você pode "
    "inserir um Tour 360º do imóvel, Hotsite, \r\nplanilha do Google Docs (Menu Arquivo -> Publicar na Web) e etc.");

// The pictures of a tile without a photo: a link, or a video whose thumbnail did not come.
QImage figura(const QString &texto, QColor fundo)
{
    // Drawn at the gallery's thumbnail size, so Tile and the edit panel scale it like a real one.
    QImage imagem(Miniatura::Galeria, QImage::Format_RGB32);
    imagem.fill(fundo);
    QPainter p(&imagem);
    p.setPen(Qt::white);
    QFont fonte = p.font();
    fonte.setPixelSize(26);
    fonte.setBold(true);
    p.setFont(fonte);
    p.drawText(imagem.rect(), Qt::AlignCenter, texto);
    return imagem;
}

QByteArray baixar(const QString &url)
{
    // Any failure comes back as empty bytes, which videoMiniatura turns into a drawn replacement.
    // The time limit matters because the gallery waits for this call while it is being built.
    try {
        HttpCliente http;
        http.tempoLimiteDefinir(5000);
        QByteArray bytes;
        QBuffer destino(&bytes);
        destino.open(QIODevice::WriteOnly);
        http.baixar(url, destino);
        return bytes;
    } catch (const std::exception &) {
        return {};
    }
}

// A tile: the picture (a click opens the item), the description, the menu's arrow.
class Tile : public QFrame {
public:
    Tile(const QImage &imagem, const QString &descricao, QMenu *menu, std::function<void()> abrir, QWidget *pai)
        : QFrame(pai), m_abrir(std::move(abrir))
    {
        setFrameShape(QFrame::StyledPanel);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->setSpacing(2);
        auto *foto = new QLabel(this);
        foto->setObjectName(QStringLiteral("imageMultimidia"));
        foto->setFixedSize(TileTamanho);
        foto->setAlignment(Qt::AlignCenter);
        foto->setPixmap(QPixmap::fromImage(imagem.scaled(TileTamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        foto->setCursor(Qt::PointingHandCursor);
        // Only the picture is watched, so a click on the caption or the arrow does not open the
        // item.
        foto->installEventFilter(this);
        layout->addWidget(foto);
        auto *linha = new QHBoxLayout;
        auto *rotulo = new QLabel(descricao, this);
        rotulo->setObjectName(QStringLiteral("labelMultimidia"));
        rotulo->setAlignment(Qt::AlignCenter);
        rotulo->setMaximumWidth(TileTamanho.width() - 28);
        // The caption is cut with an ellipsis at the same width the label is limited to.
        rotulo->setText(rotulo->fontMetrics().elidedText(descricao, Qt::ElideRight, TileTamanho.width() - 28));
        linha->addWidget(rotulo, 1);
        auto *botao = new QToolButton(this);
        botao->setObjectName(QStringLiteral("botaoMultimidia"));
        botao->setToolTip(QStringLiteral("Salvar anexo"));
        botao->setPopupMode(QToolButton::InstantPopup);
        botao->setArrowType(Qt::DownArrow);
        botao->setMenu(menu);
        linha->addWidget(botao);
        layout->addLayout(linha);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // The tile is still in use after m_abrir returns, so the action given to it must not
        // rebuild the gallery, which deletes the tiles. Abrir keeps to this.
        if (evento->type() == QEvent::MouseButtonRelease)
            ActionGuard::run([this] { m_abrir(); });
        return QFrame::eventFilter(objeto, evento);
    }

private:
    std::function<void()> m_abrir;
};

} // namespace

ImovelPaginaMultimidia::ImovelPaginaMultimidia(TfrmImovel &form, TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_form(form), m_sm(sm), m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmImovelMultimidia>())
{
    m_ui->setupUi(this);
    m_site = VideoSite::Ler(IniFile::load(ArquivoIniDoPrograma(QStringLiteral("Tavrel"))));
    m_player = new ImovelNavegador(m_ui->pnlPlayer);
    m_ui->layoutPlayerPagina->addWidget(m_player);
    m_player->setMinimumSize(420, 320);
    m_ui->lblMultimidiaInformacao->setToolTip(InformacaoTexto);
    // The edit, link and player panels start hidden and are opened by the action that needs them.
    paineisOcultar();
    const auto ligar = [](QAbstractButton *botao, std::function<void()> trabalho) { ActionGuard::connect(botao, std::move(trabalho)); };
    ligar(m_ui->btnFotoAdicionar, [this] {
        const bool previa = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes")).value(QStringLiteral("PREVIEWIMAGEM")).toString() == Sim;
        // ArquivosEscolher, when set, supplies the files in place of the dialog.
        FotosAdicionar(ArquivosEscolher ? ArquivosEscolher(this) : ImovelFotoDialogo::Escolher(this, previa));
    });
    ligar(m_ui->btnLinkAdicionar, [this] { LinkNovo(); });
    ligar(m_ui->btnMultimidiaOk, [this] { EditarConfirmar(); });
    ligar(m_ui->btnMultimidiaCancelar, [this] { EditarCancelar(); });
    ligar(m_ui->btnVideoOk, [this] { LinkConfirmar(); });
    ligar(m_ui->btnVideoCancelar, [this] { LinkCancelar(); });
    ligar(m_ui->btnFecharDetalhes, [this] { PlayerFechar(); });
    // The address may come from stored rows that never went through LinkConfirmar, so it is
    // checked again before the system is asked to open it.
    ligar(m_ui->btnAbrirNavegador, [this] {
        if (!EnderecoRecusa(m_playerEndereco))
            QDesktopServices::openUrl(QUrl(m_playerEndereco));
    });
    connect(m_ui->cbxVideoCategoria, &QComboBox::currentTextChanged, this, [this](const QString &categoria) {
        m_ui->txtVideoEndereco->setPlaceholderText(categoria == CategoriaLink ? QStringLiteral("https://www.exemplo.com.br/tour-virtual")
                                                                               : QStringLiteral("https://youtu.be/xxxxxxxxxxx"));
    });
    // The category typed starts with a capital.
    connect(m_ui->cbxMultimidiaCategoria, &QComboBox::editTextChanged, this, [this](const QString &texto) {
        // setText fires this signal again, but by then the first letter is a capital and the
        // handler stops. It also moves the cursor to the end, so the position is put back for
        // someone typing in the middle.
        if (!texto.isEmpty() && texto.front().isLower()) {
            QLineEdit *edit = m_ui->cbxMultimidiaCategoria->lineEdit();
            const int cursor = edit->cursorPosition();
            edit->setText(texto.front().toUpper() + texto.mid(1));
            edit->setCursorPosition(cursor);
        }
    });
}

ImovelPaginaMultimidia::~ImovelPaginaMultimidia() = default;

ClientDataSet &ImovelPaginaMultimidia::trabalho()
{
    return m_form.Gravacao().trabalho;
}

ClientDataSet &ImovelPaginaMultimidia::armazenados()
{
    return m_form.Gravacao().multimidia;
}

// Besides answering, this moves the working copy to the row, and callers read the fields straight
// afterwards. A closed copy gives false.
bool ImovelPaginaMultimidia::localizar(qint32 id)
{
    return trabalho().isActive() && trabalho().locate(QStringLiteral("ID"), {id});
}

// The withheld address is recognised by its exact text, so this literal must match what the server
// sends.
bool ImovelPaginaMultimidia::bloqueado() const
{
    // A partner's property, or one whose address the server withheld (another broker's): its media
    // stay as they are.
    return m_form.Visoes().ImovelDaRede() || m_form.imovel().value(QStringLiteral("ENDERECO")).toString() == QStringLiteral("Não informado");
}

void ImovelPaginaMultimidia::Mostrar()
{
    const bool livre = !bloqueado();
    m_ui->pnlAdicionar->setVisible(livre);
    MultimidiaCarregar();
}

void ImovelPaginaMultimidia::MultimidiaCarregar()
{
    ClientDataSet &copia = trabalho();
    // An open copy may hold unsaved changes, so it is not filled again; the call then only
    // rebuilds the gallery.
    if (!copia.isActive()) {
        m_miniaturas.clear();
        const qint32 imovelId = m_form.imovel().value(QStringLiteral("ID")).toInt();
        ClientDataSet &linhas = armazenados();
        if (!linhas.isActive()) {
            linhas.setParam(QStringLiteral("IMOVEL_ID"), QString::number(imovelId));
            linhas.open();
        }
        // A partner's rows come from the network with their content: their pictures are made here.
        const bool daRede = m_form.Visoes().ImovelDaRede();
        // One call brings the thumbnails of the whole property, so the full photos need not be
        // loaded. A property without an id yet, or one from the network, gets an empty packet
        // instead.
        const DataPacket galeria = imovelId > 0 && !daRede ? m_sm.Imovel().MultimidiaMiniaturas(imovelId) : DataPacket();
        // Indexed by id, so the order of the two results does not matter. A row without a tile
        // gets an empty list, whose values read as empty text and a null picture.
        QHash<qint32, QVariantList> tiles;
        for (const QVariantList &linha : galeria.rows)
            tiles.insert(linha.value(galeria.fieldIndex(QStringLiteral("ID"))).toInt(), linha);
        copia.close();
        copia.createDataSet();
        for (linhas.first(); !linhas.eof(); linhas.next()) {
            const qint32 id = linhas.value(QStringLiteral("ID")).toInt();
            const QVariantList tile = tiles.value(id);
            copia.append();
            // MULTIMIDIA is not among the copied fields. For a photo it stays null, and that null
            // tells Imagem to fetch the bytes from the stored rows.
            for (const char *campo : {"ID", "IMOVEL_ID", "DESCRICAO", "CATEGORIA", "POSICAO", "CAPA"})
                copia.setValue(QString::fromLatin1(campo), linhas.value(QString::fromLatin1(campo)));
            if (daRede)
                linhas.fetchBlobs();
            const QByteArray conteudo = daRede ? linhas.value(QStringLiteral("MULTIMIDIA")).toByteArray() : QByteArray();
            const QString endereco =
                daRede ? QString::fromUtf8(conteudo) : tile.value(galeria.fieldIndex(QStringLiteral("ENDERECO"))).toString();
            if (VideoOuLink(linhas.value(QStringLiteral("CATEGORIA")).toString())) {
                // The address is the row's content: kept as the original, it is not sent again.
                copia.setValue(QStringLiteral("MULTIMIDIA"), endereco.toUtf8());
                copia.setValue(QStringLiteral("MULTIMIDIAORIGINAL"), endereco.toUtf8());
            } else {
                // Even a picture that could not be read is entered, as a null image, so
                // GaleriaMontar finds the id and does not try again.
                m_miniaturas.insert(id, daRede ? miniaturaGerar(conteudo)
                                               : QImage::fromData(tile.value(galeria.fieldIndex(QStringLiteral("MINIATURA"))).toByteArray()));
            }
            copia.post();
        }
        // This order decides the order of the tiles, and with it the numbers in the file names.
        copia.setIndexFieldNames(QStringLiteral("CATEGORIA;POSICAO"));
        copia.first();
    }
    GaleriaMontar();
}

QImage ImovelPaginaMultimidia::miniaturaGerar(const QByteArray &imagem) const
{
    return QImage::fromData(Miniatura::Gerar(imagem));
}

QImage ImovelPaginaMultimidia::videoMiniatura(const QString &categoria, const QString &endereco)
{
    if (categoria == CategoriaLink)
        return figura(QStringLiteral("Link"), QColor(38, 92, 160));
    // Without a video id nothing is downloaded. Missing or undecodable bytes both end as a null
    // image and so as the grey replacement figure.
    const QString id = VideoId(endereco, m_site);
    // MiniaturaBaixar, when set, takes the place of the download function.
    const QByteArray bytes = id.isEmpty() ? QByteArray() : (MiniaturaBaixar ? MiniaturaBaixar : baixar)(m_site.MiniaturaEndereco(id));
    const QImage imagem = QImage::fromData(bytes);
    return imagem.isNull() ? figura(QStringLiteral("Vídeo indisponível"), QColor(120, 120, 120)) : imagem;
}

void ImovelPaginaMultimidia::GaleriaMontar()
{
    QGridLayout &grade = *m_ui->grdGaleria;
    // takeAt hands the item over to the caller, so both the widget and its layout item must be
    // deleted here.
    while (QLayoutItem *item = grade.takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Refilled along with the tiles, so an index in m_itens is the position of the tile on screen.
    m_itens.clear();
    ClientDataSet &copia = trabalho();
    if (copia.isActive()) {
        for (copia.first(); !copia.eof(); copia.next()) {
            const qint32 id = copia.value(QStringLiteral("ID")).toInt();
            const QString categoria = copia.value(QStringLiteral("CATEGORIA")).toString();
            // A tile's picture is made (a video's fetched) once while the gallery lives.
            if (!m_miniaturas.contains(id)) {
                // In the copy a photo has bytes only when it was added and not yet saved. An empty
                // one gets no cache entry and its tile shows no picture.
                const QByteArray conteudo = copia.value(QStringLiteral("MULTIMIDIA")).toByteArray();
                if (VideoOuLink(categoria))
                    m_miniaturas.insert(id, videoMiniatura(categoria, QString::fromUtf8(conteudo)));
                else if (!conteudo.isEmpty())
                    m_miniaturas.insert(id, miniaturaGerar(conteudo));
            }
            // The size before the append is the tile's index: 0 for the first, which is then named
            // tileMultimidia1.
            tileAdicionar(int(m_itens.size()), id, copia.value(QStringLiteral("DESCRICAO")).toString(), categoria);
            m_itens.append(id);
        }
        copia.first();
    }
    m_ui->pnlAdicionar->setVisible(!bloqueado());
    // A rebuild also closes the player, since the item it was playing may have changed or gone.
    PlayerFechar();
}

void ImovelPaginaMultimidia::tileAdicionar(int indice, qint32 id, const QString &descricao, const QString &categoria)
{
    const bool link = VideoOuLink(categoria);
    // The menu belongs to the page and not to the tile: its Excluir action rebuilds the gallery
    // and deletes the tile while the action is still running.
    auto *menu = new QMenu(this);
    QAction *editar = menu->addAction(QStringLiteral("Editar"), this, [this, id] { ActionGuard::run([this, id] { Editar(id); }); });
    QAction *excluir = menu->addAction(QStringLiteral("Excluir"), this, [this, id] { ActionGuard::run([this, id] { Excluir(id); }); });
    // A video or link has no image file to save, so its menu lacks this entry.
    if (!link)
        menu->addAction(QStringLiteral("Salvar"), this, [this, id] {
            ActionGuard::run([this, id] {
                const QString codigo = m_form.imovel().value(QStringLiteral("CODIGO")).toString();
                // The name suggests the property code and the place in the gallery: code 120 and
                // the third tile give 120-3.jpg. An empty result means that the user cancelled.
                const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar"),
                                                                     QStringLiteral("%1-%2.jpg").arg(codigo).arg(m_itens.indexOf(id) + 1),
                                                                     QStringLiteral("Imagens jpg (*.jpg)"));
                if (!arquivo.isEmpty())
                    Salvar(id, arquivo);
            });
        });
    menu->addAction(link ? QStringLiteral("Enviar link por e-mail") : QStringLiteral("Enviar foto por e-mail"), this,
                    [this, id] { ActionGuard::run([this, id] { EmailEnviar(id); }); });
    menu->addAction(QStringLiteral("Enviar fotos e vídeos por e-mail"), this,
                    [this] { ActionGuard::run([this] { EmailEnviar(std::nullopt); }); });
    // A locked property loses editing and deletion only; saving and e-mailing stay available.
    editar->setEnabled(!bloqueado());
    excluir->setEnabled(!bloqueado());
    // The action carries the id and not a row position, because other methods keep moving the
    // copy's cursor.
    auto *tile = new Tile(m_miniaturas.value(id), descricao, menu, [this, id] { Abrir(id); }, m_ui->wgtGaleria);
    tile->setObjectName(QStringLiteral("tileMultimidia%1").arg(indice + 1));
    tile->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tile, &QWidget::customContextMenuRequested, menu, [menu, tile](const QPoint &p) { menu->popup(tile->mapToGlobal(p)); });
    // Integer division gives the row and the remainder the column: index 6 lands in row 1, column
    // 2.
    m_ui->grdGaleria->addWidget(tile, indice / Colunas, indice % Colunas, Qt::AlignLeft | Qt::AlignTop);
}

void ImovelPaginaMultimidia::paineisOcultar()
{
    m_ui->pnlMultimidiaEditar->hide();
    m_ui->pnlVideo->hide();
    m_ui->pnlPlayer->hide();
}

void ImovelPaginaMultimidia::FotoIconeDefinir()
{
    const qint32 id = m_form.imovel().isActive() ? m_form.imovel().value(QStringLiteral("ID")).toInt() : 0;
    const ImovelPaginaVisoes &visoes = m_form.Visoes();
    // With id 0, from a closed or unsaved property, the condition stops early and no server is
    // asked. A network property is looked up in its own network.
    FotoIconeDefinir(id > 0 && (visoes.ImovelDaRede() ? m_sm.Redes().ImovelFotoExiste(visoes.Rede(), id) : m_sm.Imovel().FotoExiste(id)));
}

void ImovelPaginaMultimidia::FotoIconeDefinir(bool tem)
{
    QTabWidget &paginas = *m_form.ui().pagImovel;
    // Both icons are made on first use. The empty one is a transparent picture of the icon size,
    // so the tab keeps its width with or without the mark.
    if (m_fotoIcone.isNull()) {
        m_fotoIcone = style()->standardIcon(QStyle::SP_DialogApplyButton);
        QPixmap vazio(paginas.iconSize());
        vazio.fill(Qt::transparent);
        m_semFotoIcone = QIcon(vazio);
    }
    const QIcon &icone = tem ? m_fotoIcone : m_semFotoIcone;
    // Copies of an icon share their cache key, so the tab is touched only when the state really
    // changes.
    if (paginas.tabIcon(TfrmImovel::Multimidia).cacheKey() != icone.cacheKey())
        paginas.setTabIcon(TfrmImovel::Multimidia, icone);
}

void ImovelPaginaMultimidia::FotosAdicionar(const QStringList &arquivos)
{
    if (arquivos.isEmpty())
        return;
    // The working copy must be open before rows can be appended to it.
    MultimidiaCarregar();
    const ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    const QImage marca = QImage::fromData(configuracoes.value(QStringLiteral("MARCADAGUA")).toByteArray());
    const int largura = configuracoes.value(QStringLiteral("IMOVELFOTOLARGURA")).toInt();
    const int altura = configuracoes.value(QStringLiteral("IMOVELFOTOALTURA")).toInt();
    const QVariant intensidade = configuracoes.value(QStringLiteral("INTENSIDADE"));
    ClientDataSet &copia = trabalho();
    const int total = int(arquivos.size());
    qint32 ultima = 0;
    for (int i = 1; i <= total; ++i) {
        // An unset intensity is passed as 256, while a stored 0 is passed as 0.
        const std::optional<QByteArray> foto =
            ImagemArquivoSelecionar(arquivos[i - 1], largura, altura, intensidade.isNull() ? 256 : intensidade.toInt(), marca);
        // A file that is no picture adds no row (the message said why).
        if (!foto)
            continue;
        copia.append();
        // The id is taken from the server at once, because the cache, the tile and the edit panel
        // all refer to the row by it.
        ultima = m_sm.Utils().ObterId(QStringLiteral("imovel_multimidias"));
        copia.setValue(QStringLiteral("ID"), ultima);
        copia.setValue(QStringLiteral("IMOVEL_ID"), m_form.imovel().value(QStringLiteral("ID")));
        copia.setValue(QStringLiteral("MULTIMIDIA"), *foto);
        // Several photos get category and position here, since no panel opens for them. A skipped
        // file leaves a gap: with the second of three refused, the positions are 1 and 3. A single
        // photo keeps both fields null for Editar to fill.
        if (total > 1) {
            copia.setValue(QStringLiteral("CATEGORIA"), CategoriaFotos);
            copia.setValue(QStringLiteral("POSICAO"), i);
        }
        copia.post();
        m_miniaturas.insert(ultima, miniaturaGerar(*foto));
    }
    // The count is that of the files chosen, not accepted; ultima remains 0 when the only file was
    // refused, and then the gallery is just rebuilt.
    if (total == 1 && ultima > 0) {
        Editar(ultima);
        // Set after the call, because Editar writes its own title.
        m_ui->pnlMultimidiaEditar->setTitle(QStringLiteral("Adicionando..."));
    } else {
        GaleriaMontar();
    }
}

void ImovelPaginaMultimidia::categoriasListar()
{
    QStringList categorias;
    const DataPacket lista = m_sm.Imovel().MultimidiaCategoria();
    for (const QVariantList &linha : lista.rows) {
        const QString c = linha.value(0).toString();
        // Video and link categories are left out, as EditarConfirmar would refuse them for a
        // photo.
        if (!c.isEmpty() && !VideoOuLink(c))
            categorias.append(c);
    }
    // The default category is offered even if the server does not list it yet.
    if (!categorias.contains(CategoriaFotos))
        categorias.prepend(CategoriaFotos);
    m_ui->cbxMultimidiaCategoria->clear();
    m_ui->cbxMultimidiaCategoria->addItems(categorias);
}

void ImovelPaginaMultimidia::Editar(qint32 id)
{
    if (!localizar(id))
        return;
    ClientDataSet &copia = trabalho();
    const QString categoria = copia.value(QStringLiteral("CATEGORIA")).toString();
    paineisOcultar();
    if (VideoOuLink(categoria)) {
        // The row stays in edit state while the panel is open; LinkConfirmar posts it and
        // LinkCancelar drops it.
        copia.edit();
        m_ui->pnlVideo->setTitle(QStringLiteral("Editando..."));
        m_ui->cbxVideoCategoria->setCurrentText(categoria);
        m_ui->txtVideoEndereco->setText(QString::fromUtf8(copia.value(QStringLiteral("MULTIMIDIA")).toByteArray()));
        m_ui->txtVideoDescricao->setText(copia.value(QStringLiteral("DESCRICAO")).toString());
        m_ui->pnlVideo->show();
        return;
    }
    // The list is filled before the category is set further down, since refilling the combo would
    // wipe the text.
    categoriasListar();
    copia.edit();
    // A null position reads as 0 and so counts as unset. In a copy of five rows the photo gets
    // position 6 and goes behind the others of its category.
    if (copia.value(QStringLiteral("POSICAO")).toInt() < 1)
        copia.setValue(QStringLiteral("POSICAO"), copia.recordCount() + 1);
    if (copia.isNull(QStringLiteral("CATEGORIA")))
        copia.setValue(QStringLiteral("CATEGORIA"), CategoriaFotos);
    m_ui->pnlMultimidiaEditar->setTitle(QStringLiteral("Editando..."));
    // The preview uses the cached thumbnail and so needs no fetch of the full photo.
    const QImage imagem = m_miniaturas.value(id);
    m_ui->imgMultimidiaEditar->setPixmap(QPixmap::fromImage(imagem.scaled(Miniatura::Galeria, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_ui->txtMultimidiaDescricao->setText(copia.value(QStringLiteral("DESCRICAO")).toString());
    m_ui->cbxMultimidiaCategoria->setCurrentText(copia.value(QStringLiteral("CATEGORIA")).toString());
    m_ui->spnMultimidiaPosicao->setValue(copia.value(QStringLiteral("POSICAO")).toInt());
    m_ui->pnlMultimidiaEditar->show();
    m_ui->txtMultimidiaDescricao->setFocus();
}

void ImovelPaginaMultimidia::EditarConfirmar()
{
    ClientDataSet &copia = trabalho();
    // In browse state there is nothing to write, and the call merely closes the panel.
    if (copia.state() != ClientDataSet::State::Browse) {
        const QString descricao = m_ui->txtMultimidiaDescricao->text().trimmed();
        const QString categoria = m_ui->cbxMultimidiaCategoria->currentText().trimmed();
        // Under such a category the photo's bytes would be read as an address. The throw comes
        // before the first setValue, so the row stays in edit and the panel open for another try.
        if (VideoOuLink(categoria))
            throw AppError(QStringLiteral("A categoria \"%1\" é reservada para vídeos e links.").arg(categoria));
        // A blank description is stored as null and a blank category as the default one.
        copia.setValue(QStringLiteral("DESCRICAO"), descricao.isEmpty() ? QVariant() : QVariant(descricao));
        copia.setValue(QStringLiteral("CATEGORIA"), categoria.isEmpty() ? CategoriaFotos : categoria);
        copia.setValue(QStringLiteral("POSICAO"), m_ui->spnMultimidiaPosicao->value());
        copia.post();
    }
    m_ui->imgMultimidiaEditar->clear();
    m_ui->pnlMultimidiaEditar->hide();
    // Rebuilt only after the post, because the gallery walks through the rows and a new category
    // or position can move the tile.
    GaleriaMontar();
}

void ImovelPaginaMultimidia::EditarCancelar()
{
    ClientDataSet &copia = trabalho();
    // Drops what was not posted; a closed copy has nothing to cancel.
    if (copia.isActive() && copia.state() != ClientDataSet::State::Browse)
        copia.cancel();
    m_ui->pnlMultimidiaEditar->hide();
    GaleriaMontar();
}

void ImovelPaginaMultimidia::LinkNovo()
{
    MultimidiaCarregar();
    paineisOcultar();
    ClientDataSet &copia = trabalho();
    // The row has no ID yet. LinkConfirmar asks the server for one, so a cancelled link uses up no
    // number.
    copia.append();
    copia.setValue(QStringLiteral("IMOVEL_ID"), m_form.imovel().value(QStringLiteral("ID")));
    m_ui->pnlVideo->setTitle(QStringLiteral("Adicionando..."));
    m_ui->cbxVideoCategoria->setCurrentText(CategoriaVideo);
    m_ui->txtVideoEndereco->clear();
    m_ui->txtVideoDescricao->clear();
    // Set by hand because the combo's signal fires only when the category changes, and it may
    // already be on video.
    m_ui->txtVideoEndereco->setPlaceholderText(QStringLiteral("https://youtu.be/xxxxxxxxxxx"));
    m_ui->pnlVideo->show();
    m_ui->txtVideoEndereco->setFocus();
}

void ImovelPaginaMultimidia::LinkConfirmar()
{
    ClientDataSet &copia = trabalho();
    const QString endereco = m_ui->txtVideoEndereco->text().trimmed();
    // A refused address stops here, before any field is written, so the row and the panel stay as
    // they are and the user can correct the text.
    if (const std::optional<QString> recusa = EnderecoRecusa(endereco)) {
        MensagemInformacao(*recusa);
        m_ui->txtVideoEndereco->setFocus();
        throw SilentAbort();
    }
    if (copia.state() == ClientDataSet::State::Browse)
        copia.edit();
    // A null ID marks a row from LinkNovo; an edited row keeps its own.
    if (copia.isNull(QStringLiteral("ID")))
        copia.setValue(QStringLiteral("ID"), m_sm.Utils().ObterId(QStringLiteral("imovel_multimidias")));
    const QString descricao = m_ui->txtVideoDescricao->text().trimmed();
    copia.setValue(QStringLiteral("CATEGORIA"), m_ui->cbxVideoCategoria->currentText());
    copia.setValue(QStringLiteral("DESCRICAO"), descricao.isEmpty() ? QVariant() : QVariant(descricao));
    copia.setValue(QStringLiteral("MULTIMIDIA"), endereco.toUtf8());
    // The cached picture belongs to the old address. Without this GaleriaMontar would find the id
    // and go on showing it.
    m_miniaturas.remove(copia.value(QStringLiteral("ID")).toInt());
    if (copia.value(QStringLiteral("POSICAO")).toInt() < 1)
        copia.setValue(QStringLiteral("POSICAO"), copia.recordCount() + 1);
    copia.post();
    m_ui->pnlVideo->hide();
    GaleriaMontar();
}

void ImovelPaginaMultimidia::LinkCancelar()
{
    ClientDataSet &copia = trabalho();
    if (copia.isActive() && copia.state() != ClientDataSet::State::Browse)
        copia.cancel();
    // The gallery needs no rebuild: a cancelled new row had no tile yet, and an edited one still
    // matches its tile.
    m_ui->pnlVideo->hide();
}

void ImovelPaginaMultimidia::Excluir(qint32 id)
{
    // The lock is checked here as well as in the menu, so the rule holds for any other caller.
    if (bloqueado() || !localizar(id))
        return;
    if (MensagemSimNao(QStringLiteral("Confirma exclusão?"), PromptIcon::Information) != PromptButton::Yes)
        return;
    trabalho().deleteRecord();
    // The stored row goes with the property's save.
    ClientDataSet &linhas = armazenados();
    // The row leaves the stored set too, so that the save can carry the deletion. A photo added
    // since the load has no stored row, and locate simply fails.
    if (linhas.isActive() && linhas.locate(QStringLiteral("ID"), {id}))
        linhas.deleteRecord();
    m_miniaturas.remove(id);
    GaleriaMontar();
}

QByteArray ImovelPaginaMultimidia::Imagem(qint32 id)
{
    // A new photo is found in the working copy. One loaded from the server is null there, and its
    // bytes are fetched from the stored row for this id alone. Empty bytes mean that neither place
    // has it. Both cursors may move, so callers must not count on the current row afterwards.
    if (localizar(id) && !trabalho().isNull(QStringLiteral("MULTIMIDIA")))
        return trabalho().value(QStringLiteral("MULTIMIDIA")).toByteArray();
    ClientDataSet &linhas = armazenados();
    if (!linhas.isActive() || !linhas.locate(QStringLiteral("ID"), {id}))
        return {};
    linhas.fetchBlobs();
    return linhas.value(QStringLiteral("MULTIMIDIA")).toByteArray();
}

void ImovelPaginaMultimidia::Abrir(qint32 id)
{
    if (!localizar(id))
        return;
    const QString categoria = trabalho().value(QStringLiteral("CATEGORIA")).toString();
    if (VideoOuLink(categoria)) {
        paineisOcultar();
        // Kept for the button that opens the address in the system's browser; PlayerFechar clears
        // it.
        m_playerEndereco = QString::fromUtf8(trabalho().value(QStringLiteral("MULTIMIDIA")).toByteArray());
        m_player->PaginaMostrar(PlayerPagina(categoria, m_playerEndereco, m_site));
        // The add buttons give way while the player is open, and PlayerFechar brings them back
        // unless the property is locked.
        m_ui->pnlAdicionar->hide();
        m_ui->pnlPlayer->show();
        m_ui->scrGaleria->ensureVisible(0, 0);
        return;
    }
    // The agency may want the one photo, as any attachment shows.
    const ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    // Only an explicit Nao selects the single photo; closed settings or any other value lead to
    // the slides.
    if (configuracoes.isActive() && configuracoes.value(QStringLiteral("IMOVELSLIDESHOW")).toString() == Nao) {
        Formularios::ExibirCom(QStringLiteral("TfrmAnexoVisualizar"),
                               {{QStringLiteral("Foto"), QImage::fromData(Imagem(id))}, {QStringLiteral("windowTitle"), QStringLiteral("Foto do Imóvel")}});
        return;
    }
    // Every photo in the gallery's order, the clicked one selected.
    TfrmImovelFoto slides(nullptr);
    // Walks the ids and not the data set, because localizar and Imagem move its cursor during the
    // loop. Videos and links are passed over.
    for (const qint32 item : std::as_const(m_itens)) {
        if (!localizar(item) || VideoOuLink(trabalho().value(QStringLiteral("CATEGORIA")).toString()))
            continue;
        const QString descricao = trabalho().value(QStringLiteral("DESCRICAO")).toString();
        slides.FotoAdicionar(QImage::fromData(Imagem(item)), descricao, item);
    }
    // Selected by id after all are added, as the skipped videos make slide numbers differ from
    // tile numbers.
    slides.Selecionar(id);
    slides.exec();
}

void ImovelPaginaMultimidia::PlayerFechar()
{
    // The player gets an empty page instead of just being hidden, so the former content is not
    // left loaded behind the panel.
    m_player->PaginaMostrar(QString());
    m_playerEndereco.clear();
    m_ui->pnlPlayer->hide();
    m_ui->pnlAdicionar->setVisible(!bloqueado());
}

void ImovelPaginaMultimidia::Salvar(qint32 id, const QString &arquivo)
{
    QFile f(arquivo);
    // The bytes are read before the file is opened. An empty photo stops the condition early and
    // throws, without creating a file or emptying one that exists.
    const QByteArray imagem = Imagem(id);
    // A write shorter than the photo counts as a failure as well.
    if (imagem.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(imagem) != imagem.size())
        throw AppError(QStringLiteral("Não foi possível salvar a foto em %1.").arg(QDir::toNativeSeparators(arquivo)));
}

void ImovelPaginaMultimidia::EmailEnviar(std::optional<qint32> id)
{
    const QString codigo = m_form.imovel().value(QStringLiteral("CODIGO")).toString();
    const QString pasta = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("Tavrel"));
    QDir().mkpath(pasta);
    QStringList linhas, anexos;
    for (int i = 0; i < m_itens.size(); ++i) {
        const qint32 item = m_itens[i];
        // Without an id each tile takes part; with one, only that tile does.
        if ((id && *id != item) || !localizar(item))
            continue;
        const QString categoria = trabalho().value(QStringLiteral("CATEGORIA")).toString();
        const QString descricao = trabalho().value(QStringLiteral("DESCRICAO")).toString();
        if (VideoOuLink(categoria)) {
            // A video or link goes into the text as a line and adds no attachment.
            linhas.append(EmailLinhaLink(QString::fromUtf8(trabalho().value(QStringLiteral("MULTIMIDIA")).toByteArray()), descricao));
            continue;
        }
        // The number is the place among all tiles, links included, as in the name offered by the
        // Salvar menu: a photo in third place of property 120 is Imovel120-3.jpg even if a link
        // comes before it.
        const QString nome = QStringLiteral("Imovel%1-%2.jpg").arg(codigo).arg(i + 1);
        const QString arquivo = QDir(pasta).filePath(nome);
        // A photo that cannot be written throws here, before the e-mail form is opened, so no
        // message is started with pictures missing.
        Salvar(item, arquivo);
        anexos.append(arquivo);
        linhas.append(EmailLinhaFoto(nome, descricao));
    }
    // The form is opened with its text first, since the attachments are then handed to the form
    // already open.
    Formularios::AbrirExecutar(QStringLiteral("TfrmEnviarEmail"), QStringLiteral("TfrmEnviarEmail.EmailRedigir"), {QString(), QString(), linhas});
    if (!anexos.isEmpty())
        FormulariosAbertos::Executar(QStringLiteral("TfrmEnviarEmail.AnexosIncluir"), {anexos});
}
