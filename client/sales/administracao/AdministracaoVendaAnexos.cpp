// The attachments page of the sale administration: a card per picture, PDF file or link of the
// contract (open, edit, delete, save) and the side panel that adds one or changes it.
#include "client/sales/administracao/AdministracaoVenda.h"

#include "client/componentes/AnexoArquivo.h"
#include "client/componentes/Imagens.h"
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Anexos.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/core/Prompts.h"
#include "ui_AdministracaoVenda.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

namespace {

// A control's object name is one of these prefixes followed by the attachment id, as in
// "botaoAnexoEditar12". anexoDoCartao reads the id back from it, so no prefix may be the beginning
// of another.
const QString Container = QStringLiteral("panelAnexoContainer");
const QString Imagem = QStringLiteral("ImageAnexo");
const QString Rotulo = QStringLiteral("labelAnexo");
const QString Editar = QStringLiteral("botaoAnexoEditar");
const QString Excluir = QStringLiteral("botaoAnexoExcluir");
const QString Salvar = QStringLiteral("botaoAnexoSalvar");
const QString FiltroPdf = QStringLiteral("Arquivos Adobe PDF (*.pdf *.PDF)");
const QString FiltroImagem = QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp)");

// The picture a card or the panel shows: the attachment's own, or a drawn sign of its kind.
QPixmap miniatura(const QString &extensao, const QByteArray &conteudo, const QSize &tamanho, const QStyle &estilo)
{
    // Only pictures get a real thumbnail. The proportions are kept: an 800 x 600 picture in the
    // card's 87 x 66 box becomes 87 x 65. Bytes that do not decode fall through to the file sign.
    if (extensao == Anexos::Jpg) {
        const QImage imagem = QImage::fromData(conteudo);
        if (!imagem.isNull())
            return QPixmap::fromImage(imagem.scaled(tamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    const QStyle::StandardPixmap sinal = extensao == Anexos::Link ? QStyle::SP_DirLinkIcon : QStyle::SP_FileIcon;
    // The sign takes two thirds of the height: 44 pixels on a card (66 high), 120 in the side
    // panel (180 high).
    return estilo.standardIcon(sinal).pixmap(tamanho.height() * 2 / 3);
}

} // namespace

ClientDataSet &TfrmAdministracaoVenda::anexos() const
{
    return m_modulos.DMA().dataSet(QStringLiteral("cdsAdmVendaAnexo"));
}

// Wires the panel's buttons and fills the three hooks for dialogs and links. Each hook is set only
// while empty, so one assigned earlier is kept.
void TfrmAdministracaoVenda::ligarAnexos()
{
    Ui::TfrmAdministracaoVenda &u = *m_ui;
    connect(u.btnAnexoInserir, &QPushButton::clicked, this, [this] { acao([this] { btnAnexoInserirClick(); }); });
    connect(u.btnAnexoConteudo, &QPushButton::clicked, this, [this] { acao([this] { AnexoConteudoEscolher(); }); });
    connect(u.btnAnexoOk, &QPushButton::clicked, this, [this] { acao([this] { btnAnexoOkClick(); }); });
    connect(u.btnAnexoCancelar, &QPushButton::clicked, this, [this] { AnexoPainelFechar(); });
    if (!AnexoArquivoAbrir)
        AnexoArquivoAbrir = [this](const QString &titulo, const QString &filtro) { return QFileDialog::getOpenFileName(this, titulo, {}, filtro); };
    if (!AnexoArquivoSalvar)
        AnexoArquivoSalvar = [this](const QString &titulo, const QString &filtro, const QString &nome) {
            return QFileDialog::getSaveFileName(this, titulo, nome, filtro);
        };
    if (!UrlAbrir)
        UrlAbrir = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    u.pnAnexo->hide();
}

// Removes the cards together with the picture, text and buttons they own. A QLabel is a QFrame
// too, so the name test is what spares other frames and labels lying directly in the area.
void TfrmAdministracaoVenda::AnexosLimpar()
{
    for (QFrame *cartao : m_ui->scrollAnexosConteudo->findChildren<QFrame *>(QString(), Qt::FindDirectChildrenOnly))
        if (cartao->objectName().startsWith(Container))
            delete cartao;
}

// Rebuilds the cards from the database for the current contract. Old cards go first; without a
// current row only the hint to add an attachment remains, and the dataset stays closed.
void TfrmAdministracaoVenda::AnexosExibir()
{
    AnexosLimpar();
    ClientDataSet &a = anexos();
    a.close();
    if (!linhaAtual()) {
        m_ui->lblAnexoAdicionar->show();
        return;
    }
    // The parameter has to be set while the dataset is closed, as open() reads the rows with it.
    ParametroDefinir(a, QStringLiteral("VENDA_ID"), contratos().value(QStringLiteral("VENDA_ID")));
    a.open();
    m_ui->lblAnexoAdicionar->setVisible(a.isEmpty());
    // The cast is unchecked, so the scroll area's layout must remain a vertical box in the form
    // design.
    auto *lista = static_cast<QVBoxLayout *>(m_ui->scrollAnexosConteudo->layout());
    int posicao = 0;
    for (a.first(); !a.eof(); a.next()) {
        // The card carries the id, not a position in the dataset, because the cursor moves on;
        // each action finds its row again by this id.
        const qint32 id = a.value(QStringLiteral("ID")).toInt();
        const QString sufixo = QString::number(id);
        auto *cartao = new QFrame(m_ui->scrollAnexosConteudo);
        cartao->setObjectName(Container + sufixo);
        cartao->setFixedSize(260, 87);
        // The selector names this one card. A plain QFrame rule would also draw the border around
        // the labels inside, since QLabel derives from QFrame.
        cartao->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid #d0d7e2; }").arg(cartao->objectName()));
        auto *imagem = new QLabel(cartao);
        imagem->setObjectName(Imagem + sufixo);
        imagem->setGeometry(10, 10, 87, 66);
        imagem->setAlignment(Qt::AlignCenter);
        imagem->setCursor(Qt::PointingHandCursor);
        imagem->setToolTip(QStringLiteral("Abrir anexo"));
        imagem->setPixmap(miniatura(a.value(QStringLiteral("EXTENSAO")).toString().trimmed(), a.value(QStringLiteral("ANEXO")).toByteArray(),
                                    QSize(87, 66), *style()));
        // A QLabel has no clicked signal, so mouse events on the picture are passed to the form's
        // event filter.
        imagem->installEventFilter(this);
        auto *rotulo = new QLabel(cartao);
        rotulo->setObjectName(Rotulo + sufixo);
        rotulo->setGeometry(104, 10, 150, 34);
        rotulo->setWordWrap(true);
        rotulo->setText(a.value(QStringLiteral("DESCRICAO")).toString());
        // The click handler copies the id and the method pointer, because the loop's variables are
        // gone by the time the button is pressed.
        const auto botao = [&](const QString &nome, int x, QStyle::StandardPixmap sinal, const QString &dica, void (TfrmAdministracaoVenda::*f)(qint32)) {
            auto *b = new QToolButton(cartao);
            b->setObjectName(nome + sufixo);
            b->setGeometry(x, 54, 24, 24);
            b->setIcon(style()->standardIcon(sinal));
            b->setToolTip(dica);
            connect(b, &QToolButton::clicked, this, [this, id, f] { acao([this, id, f] { (this->*f)(id); }); });
        };
        botao(Editar, 152, QStyle::SP_FileDialogDetailedView, QStringLiteral("Editar anexo"), &TfrmAdministracaoVenda::AnexoEditar);
        botao(Excluir, 182, QStyle::SP_TrashIcon, QStringLiteral("Excluir anexo"), &TfrmAdministracaoVenda::AnexoExcluir);
        botao(Salvar, 212, QStyle::SP_DialogSaveButton, QStringLiteral("Salvar anexo"), &TfrmAdministracaoVenda::AnexoSalvar);
        // Counts from the top, so cards follow the dataset's order and stay ahead of anything
        // already in the layout: three attachments take positions 0, 1 and 2.
        lista->insertWidget(posicao++, cartao);
    }
}

// "botaoAnexoEditar12" gives 12. A null object, the card itself, its text label or a foreign
// control gives 0, meaning no attachment.
qint32 TfrmAdministracaoVenda::anexoDoCartao(const QObject *controle)
{
    const QString nome = controle ? controle->objectName() : QString();
    for (const QString &prefixo : {Imagem, Editar, Excluir, Salvar})
        if (nome.startsWith(prefixo))
            return nome.mid(prefixo.size()).toInt();
    return 0;
}

// On success the cursor stands on the attachment, and callers read its fields straight from there.
// A closed dataset counts as not found.
bool TfrmAdministracaoVenda::anexoLocalizar(qint32 id)
{
    ClientDataSet &a = anexos();
    return a.isActive() && a.locate(QStringLiteral("ID"), {id});
}

void TfrmAdministracaoVenda::AnexoVisualizar(qint32 id)
{
    if (anexoLocalizar(id))
        AnexoArquivo::Abrir(anexos().value(QStringLiteral("EXTENSAO")).toString().trimmed(), anexos().value(QStringLiteral("ANEXO")).toByteArray(), UrlAbrir,
                            m_anexosAbertos);
}

// A link has no file to write, so it is opened instead. Anything that is not a PDF is offered as
// JPEG, the format in which AnexoConteudoEscolher keeps pictures.
void TfrmAdministracaoVenda::AnexoSalvar(qint32 id)
{
    if (!anexoLocalizar(id))
        return;
    ClientDataSet &a = anexos();
    const QString extensao = a.value(QStringLiteral("EXTENSAO")).toString().trimmed();
    if (extensao == Anexos::Link) {
        AnexoVisualizar(id);
        return;
    }
    const bool pdf = extensao == Anexos::Pdf;
    const QString destino = AnexoArquivoSalvar(QStringLiteral("Salvar arquivo"), pdf ? FiltroPdf : QStringLiteral("Imagem JPEG (*.jpg)"),
                                               AnexoArquivo::NomeProposto(contratos().value(QStringLiteral("CONTRATONUMERO")).toString(),
                                                                          a.value(QStringLiteral("DESCRICAO")).toString(), pdf));
    // An empty path means the dialog was cancelled; nothing is written.
    if (destino.isEmpty())
        throw SilentAbort();
    AnexoArquivo::Gravar(a.value(QStringLiteral("ANEXO")).toByteArray(), destino);
}

// The server deletes the row, and the cards are then read again instead of changing the local
// dataset. The side panel is closed as it may be holding the attachment just deleted.
void TfrmAdministracaoVenda::AnexoExcluir(qint32 id)
{
    UtilsVenda.VerificaPermissao(QStringLiteral("Alteração"));
    if (MensagemSimNao(QStringLiteral("Confirma exclusão?")) != PromptButton::Yes)
        throw SilentAbort();
    m_sm.Venda().AnexoExcluir(id);
    AnexoPainelFechar();
    AnexosExibir();
}

void TfrmAdministracaoVenda::AnexoEditar(qint32 id)
{
    if (!anexoLocalizar(id))
        return;
    ClientDataSet &a = anexos();
    // The panel works on a copy, so the cursor may move while it is open. The id other than 0
    // makes btnAnexoOkClick change this row instead of adding one.
    m_anexo = {id, contratos().value(QStringLiteral("VENDA_ID")).toInt(), a.value(QStringLiteral("EXTENSAO")).toString().trimmed(),
               a.value(QStringLiteral("ANEXO")).toByteArray()};
    m_ui->txtAnexoDescricao->setText(a.value(QStringLiteral("DESCRICAO")).toString());
    AnexoPainelMostrar(QStringLiteral("Editando anexo..."));
}

void TfrmAdministracaoVenda::btnAnexoInserirClick()
{
    UtilsVenda.VerificaPermissao(QStringLiteral("Alteração"));
    if (!linhaAtual())
        throw SilentAbort();
    // The order must match the entries of cboAnexoTipo. With nothing selected the index is -1,
    // which the clamp turns into 0, a picture.
    static const QString Tipos[] = {Anexos::Jpg, Anexos::Pdf, Anexos::Link};
    // Id 0 marks an attachment not yet stored; its real id is fetched only on OK. The sale is
    // remembered here, so the new row belongs to the contract shown when the insertion began.
    m_anexo = {0, contratos().value(QStringLiteral("VENDA_ID")).toInt(), Tipos[std::clamp(m_ui->cboAnexoTipo->currentIndex(), 0, 2)], {}};
    m_ui->txtAnexoDescricao->clear();
    // Comes before the panel is shown: a cancelled or refused choice throws, and the panel is not
    // opened for it.
    AnexoConteudoEscolher();
    AnexoPainelMostrar(QStringLiteral("Inserindo anexo..."));
}

// Fills m_anexo.conteudo according to the kind already set in m_anexo.extensao. Nothing is stored
// in the database until btnAnexoOkClick.
void TfrmAdministracaoVenda::AnexoConteudoEscolher()
{
    if (m_anexo.extensao == Anexos::Link) {
        const std::optional<QString> texto = Prompts::text(QStringLiteral("Insira o seu link:"), QStringLiteral("http://"));
        if (!texto)
            throw SilentAbort();
        const std::optional<QUrl> url = Anexos::LinkValidar(*texto);
        if (!url)
            recusar(QStringLiteral("Informe um endereço completo, começando com http:// ou https:// (por exemplo, https://www.exemplo.com.br)."));
        // The address is kept as UTF-8 text in the same field that holds the bytes of a picture or
        // PDF, so the extension decides how the content is read.
        m_anexo.conteudo = url->toString().toUtf8();
        return;
    }
    const bool pdf = m_anexo.extensao == Anexos::Pdf;
    const QString caminho = AnexoArquivoAbrir(pdf ? QStringLiteral("Selecione o arquivo PDF") : QStringLiteral("Selecione a imagem"),
                                              pdf ? FiltroPdf : FiltroImagem);
    QFile arquivo(caminho);
    // A cancelled dialog returns an empty path and gets the same message as a file that cannot be
    // opened.
    if (caminho.isEmpty() || !arquivo.open(QIODevice::ReadOnly))
        recusar(QStringLiteral("Arquivo não encontrado."));
    const QByteArray bytes = arquivo.readAll();
    if (pdf) {
        // Tested before the assignment, so a refused file leaves the content chosen earlier in
        // place.
        if (!Anexos::PdfValido(bytes))
            recusar(QStringLiteral("O arquivo escolhido não é um PDF."));
        m_anexo.conteudo = bytes;
    } else {
        // JPEG, PNG and BMP files alike become JPEG here, which is why one picture extension is
        // enough.
        m_anexo.conteudo = ImagemJpeg(bytes);
        if (m_anexo.conteudo.isEmpty())
            recusar(QStringLiteral("O arquivo escolhido não é uma imagem."));
    }
    // Refreshes the preview when the content is replaced with the panel open. During an insertion
    // the panel is usually still hidden, and AnexoPainelMostrar draws the picture then.
    if (m_ui->pnAnexo->isVisible())
        m_ui->ImgAnexo->setPixmap(miniatura(m_anexo.extensao, m_anexo.conteudo, m_ui->ImgAnexo->size(), *style()));
}

void TfrmAdministracaoVenda::AnexoPainelMostrar(const QString &titulo)
{
    m_ui->lblAnexoTitulo->setText(titulo);
    m_ui->pnAnexo->show();
    // A fixed size is used because the label may not have its final size right after show().
    m_ui->ImgAnexo->setPixmap(miniatura(m_anexo.extensao, m_anexo.conteudo, QSize(240, 180), *style()));
    m_ui->txtAnexoDescricao->setFocus();
}

// Clearing m_anexo matters as much as hiding the panel: with empty content, btnAnexoOkClick ends
// without writing.
void TfrmAdministracaoVenda::AnexoPainelFechar()
{
    m_anexo = {};
    m_ui->pnAnexo->hide();
}

// Stores what the panel holds as a new row when the id is 0, or else as a change of the existing
// one. Empty content or no current contract ends the action before an id is requested.
void TfrmAdministracaoVenda::btnAnexoOkClick()
{
    // A copy, so the values written stay the same even if m_anexo is changed during the server
    // call.
    const Anexo anexo = m_anexo;
    if (anexo.conteudo.isEmpty() || !linhaAtual())
        throw SilentAbort();
    // Read before the row is touched: a server call may let the list refresh in between.
    const qint32 id = anexo.id != 0 ? anexo.id : qint32(m_sm.Utils().ObterId(QStringLiteral("venda_anexos")));
    const QString descricao = m_ui->txtAnexoDescricao->text().trimmed();
    ClientDataSet &a = anexos();
    if (anexo.id == 0) {
        a.append();
        a.setValue(QStringLiteral("ID"), id);
        a.setValue(QStringLiteral("VENDA_ID"), anexo.venda);
    } else {
        // The cursor may have moved since the panel was opened, so the row is found again; if it
        // is gone, the change ends here.
        if (!anexoLocalizar(anexo.id))
            throw SilentAbort();
        a.edit();
    }
    a.setValue(QStringLiteral("ANEXO"), anexo.conteudo);
    a.setValue(QStringLiteral("EXTENSAO"), anexo.extensao);
    a.setValue(QStringLiteral("DESCRICAO"), descricao);
    a.post();
    // A failed write would leave the posted row pending and send it with the next change, so it is
    // dropped before the error goes on. The panel stays open with its content, and OK can be tried
    // again.
    try {
        aplicar(a);
    } catch (...) {
        a.cancelUpdates();
        throw;
    }
    // Reached only after a successful write; the cards are then rebuilt from the stored rows.
    AnexoPainelFechar();
    AnexosExibir();
}
