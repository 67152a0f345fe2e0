/*
 * Builds one card for each attachment row of the current contract and runs the side panel that
 * inserts or changes a row. The work goes through one client data set, whose current row and state
 * (browse, edit, insert) say what the panel is working on. Insert and edit leave that row pending,
 * OK posts and applies it, and Cancel drops it. ContratoDefinir has to come before Exibir, which
 * opens the set for the contract stored there. Handlers started by widgets run through acao and
 * stop by throwing SilentAbort.
 */
#include "client/attachments/AnexosPagina.h"

#include "client/attachments/AnexoArquivo.h"
#include "client/forms/Imagens.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Anexos.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/core/Prompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "ui_AnexosPagina.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>
#include <QTemporaryFile>
#include <QToolButton>

namespace {

// Card widgets are named by one of these prefixes plus the row's ID, such as "ImageAnexo7".
// AnexosControlesRemover finds the cards by the first prefix and eventFilter reads the id back
// from the second, so a changed prefix must still fit both.
const QString Container = QStringLiteral("panelAnexoContainer");
const QString Imagem = QStringLiteral("ImageAnexo");
const QString Rotulo = QStringLiteral("labelAnexo");
const QString Botao = QStringLiteral("botaoAnexo");
const QString FiltroPdf = QStringLiteral("Arquivos Adobe PDF (*.pdf *.PDF)");
const QString FiltroImagem = QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp)");
// Where the link label stands with no, one or two cards.
const int TopoAdicionar[] = {131, 151, 260};

[[noreturn]] void recusar(const QString &mensagem)
{
    MensagemInformacao(mensagem);
    throw SilentAbort();
}

// The kind's tag on a card picture: 0 picture, 1 PDF, 2 link.
int etiqueta(const QString &extensao)
{
    // An extension that is neither PDF nor link counts as a picture.
    return extensao == Anexos::Pdf ? 1 : extensao == Anexos::Link ? 2 : 0;
}

// Gives a picture scaled into the size with its proportions kept, or else a painted square sign.
// The cards and the side panel share it, each with its own size.
QPixmap miniatura(const QString &extensao, const QByteArray &conteudo, const QSize &tamanho)
{
    if (extensao == Anexos::Jpg) {
        const QImage imagem = QImage::fromData(conteudo);
        // Bytes that cannot be decoded give a null image and go on to the painted sign.
        if (!imagem.isNull())
            return QPixmap::fromImage(imagem.scaled(tamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // A file or a link: a sign of its kind, large enough to be told apart at a glance.
    const int lado = qMin(tamanho.width(), tamanho.height()) * 3 / 4;
    // The side is three quarters of the shorter edge in whole pixels: a card's 87 x 66 gives 49,
    // the panel's 240 x 180 gives 135.
    QPixmap sinal(lado, lado);
    sinal.fill(Qt::transparent);
    QPainter pintor(&sinal);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(extensao == Anexos::Pdf ? QColor(178, 34, 34) : QColor(31, 87, 164));
    pintor.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 8.0, lado / 8.0);
    QFont fonte = pintor.font();
    fonte.setBold(true);
    // The letters follow the sign's size: 12 pixels high on a card, 33 on the panel.
    fonte.setPixelSize(lado / 4);
    pintor.setFont(fonte);
    pintor.setPen(Qt::white);
    pintor.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, extensao == Anexos::Pdf ? QStringLiteral("PDF") : QStringLiteral("LINK"));
    return sinal;
}

} // namespace

AnexosPagina::AnexosPagina(TSM &sm, ModulosCliente &modulos, Definicao definicao, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::AnexosPagina>()), m_sm(sm), m_modulos(modulos), m_definicao(std::move(definicao))
{
    m_ui->setupUi(this);
    Ui::AnexosPagina &u = *m_ui;
    // Connects a button to a member function by way of acao, so that what the handler throws is
    // met by ActionGuard and not by Qt's event loop.
    const auto botao = [this](QAbstractButton *b, void (AnexosPagina::*f)()) {
        connect(b, &QAbstractButton::clicked, this, [this, f] { acao([this, f] { (this->*f)(); }); });
    };
    botao(u.btnAnexoInserir, &AnexosPagina::btnAnexoInserirClick);
    botao(u.btnAnexoTipoOk, &AnexosPagina::btnAnexoTipoOkClick);
    botao(u.ImgAnexoImagemAlterar, &AnexosPagina::ImgAnexoClick);
    botao(u.btnAnexoOk, &AnexosPagina::btnAnexoOkClick);
    botao(u.btnAnexoCancelar, &AnexosPagina::btnAnexoCancelarClick);
    // The row is appended by the chooser's OK, so this button has only the chooser to hide and
    // leaves the data set alone.
    connect(u.btnAnexoTipoCancelar, &QPushButton::clicked, u.pnAnexoTipo, &QWidget::hide);
    connect(u.lblAnexoAdicionar, &QLabel::linkActivated, this, [this] { acao([this] { btnAnexoInserirClick(); }); });
    // A plain label has no clicked signal; its clicks are picked up in eventFilter.
    u.ImgAnexo->installEventFilter(this);
    ArquivoAbrir = [this](const QString &titulo, const QString &filtro) { return QFileDialog::getOpenFileName(this, titulo, {}, filtro); };
    ArquivoSalvar = [this](const QString &titulo, const QString &filtro, const QString &nome) {
        return QFileDialog::getSaveFileName(this, titulo, nome, filtro);
    };
    UrlAbrir = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    u.pnAnexoTipo->hide();
    u.pnAnexo->hide();
    u.pnAnexoAdicionar->hide();
}

// Defined here, where the generated ui header is included: unique_ptr needs the complete Ui type
// to delete it, and the class header only declares it.
AnexosPagina::~AnexosPagina() = default;

ClientDataSet &AnexosPagina::anexos() const
{
    return m_modulos.DMA().dataSet(m_definicao.dataSet);
}

bool AnexosPagina::acao(const std::function<void()> &trabalho)
{
    return ActionGuard::run(trabalho);
}

// Only stores the two values. The cards on screen stay those of the earlier contract until Exibir
// runs.
void AnexosPagina::ContratoDefinir(qint32 contrato, const QString &contratoNumero)
{
    m_contrato = contrato;
    m_contratoNumero = contratoNumero;
}

// The list is taken before the first delete and holds direct children only, so no entry is
// destroyed as part of another one. Deleting a card also deletes its picture, label, buttons and
// menu actions, which are its descendants.
void AnexosPagina::AnexosControlesRemover()
{
    for (QWidget *w : m_ui->scrollAnexosConteudo->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->objectName().startsWith(Container))
            delete w;
}

void AnexosPagina::Exibir()
{
    Ui::AnexosPagina &u = *m_ui;
    u.pnAnexoTipo->hide();
    u.pnAnexo->hide();
    ClientDataSet &a = anexos();
    // An open edit or insert is ended first, then posted rows that were not applied are dropped.
    // The second step matters after a failed save, when btnAnexoOkClick calls this method with the
    // posted row still in the set.
    if (a.isActive()) {
        if (a.state() != ClientDataSet::State::Browse)
            a.cancel();
        a.cancelUpdates();
    }
    AnexosControlesRemover();
    a.close();
    int quantidade = 0;
    // Without a contract the set stays closed and the count stays 0, so the page ends with no
    // cards and with both ways to add hidden.
    if (m_contrato > 0) {
        a.setParam(m_definicao.chave, m_contrato);
        a.open();
        quantidade = a.recordCount();
    }
    // Up to two cards leave room for the link label below them in the column; from three on the
    // separate panel takes its place. TopoAdicionar has three entries, so it may be indexed only
    // with a count below 3.
    u.pnAnexoAdicionar->setVisible(quantidade >= 3);
    u.lblAnexoAdicionar->setVisible(quantidade < 3 && m_contrato > 0);
    if (quantidade < 3)
        u.lblAnexoAdicionar->move(u.lblAnexoAdicionar->x(), TopoAdicionar[quantidade]);
    // Card k starts at 8 + 95k and is 87 high, which leaves gaps of 8. With three cards the last
    // one ends at 285 and the column is 293 high, so the same margin remains at the bottom.
    u.scrollAnexosConteudo->setMinimumHeight(8 + 95 * quantidade);
    if (!a.isActive())
        return;
    int k = 0;
    // The loop moves the set's current row and leaves it at the end. The card commands therefore
    // carry the row's id and find the row again with localizar.
    for (a.first(); !a.eof(); a.next(), ++k) {
        const qint32 id = a.value(QStringLiteral("ID")).toInt();
        const QString sufixo = QString::number(id);
        // The kind is compared for equality with the Anexos constants, so padding blanks from the
        // column would make it match none of them.
        const QString extensao = a.value(QStringLiteral("EXTENSAO")).toString().trimmed();
        auto *cartao = new QFrame(u.scrollAnexosConteudo);
        cartao->setObjectName(Container + sufixo);
        cartao->setGeometry(8, 8 + 95 * k, 242, 87);
        // The rule names this one frame. QLabel is itself a QFrame, so a plain QFrame rule would
        // colour the labels on the card as well.
        cartao->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; }").arg(cartao->objectName()));
        auto *imagem = new QLabel(cartao);
        imagem->setObjectName(Imagem + sufixo);
        imagem->setGeometry(10, 10, 87, 66);
        imagem->setAlignment(Qt::AlignCenter);
        imagem->setCursor(Qt::PointingHandCursor);
        imagem->setProperty("tag", etiqueta(extensao));
        imagem->setPixmap(miniatura(extensao, a.value(QStringLiteral("ANEXO")).toByteArray(), imagem->size()));
        imagem->installEventFilter(this);
        // With this policy Qt builds the context menu from the actions added to the label below.
        imagem->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto *rotulo = new QLabel(a.value(QStringLiteral("DESCRICAO")).toString(), cartao);
        rotulo->setObjectName(Rotulo + sufixo);
        rotulo->setGeometry(104, 10, 130, 40);
        rotulo->setWordWrap(true);
        rotulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Makes a tool button and a menu entry for the same command. The inner handlers copy id
        // and f because they run long after this pass of the loop; the outer lambda may capture by
        // reference because it is called only within the pass.
        const auto comando = [&](const QString &nome, int x, QStyle::StandardPixmap sinal, const QString &dica,
                                 void (AnexosPagina::*f)(qint32)) {
            auto *b = new QToolButton(cartao);
            b->setObjectName(Botao + nome + sufixo);
            b->setGeometry(x, 54, 21, 21);
            b->setIcon(style()->standardIcon(sinal));
            b->setToolTip(dica);
            connect(b, &QToolButton::clicked, this, [this, id, f] { acao([this, id, f] { (this->*f)(id); }); });
            // The card picture's menu offers the same.
            auto *item = new QAction(QLatin1Char('&') + dica, imagem);
            connect(item, &QAction::triggered, this, [this, id, f] { acao([this, id, f] { (this->*f)(id); }); });
            imagem->addAction(item);
        };
        // The call order is the menu's order: edit, save, delete. On the card the x values put
        // delete (182) between edit (152) and save (212).
        comando(QStringLiteral("Editar"), 152, QStyle::SP_FileDialogDetailedView, QStringLiteral("Editar anexo"), &AnexosPagina::AnexoEditar);
        comando(QStringLiteral("Salvar"), 212, QStyle::SP_DialogSaveButton, QStringLiteral("Salvar anexo"), &AnexosPagina::AnexoSalvar);
        comando(QStringLiteral("Excluir"), 182, QStyle::SP_TrashIcon, QStringLiteral("Excluir anexo"),
                &AnexosPagina::AnexoExcluir);
        cartao->show();
    }
}

// Turns a left button release on the panel's picture or on a card's picture into its action.
// Returning true ends the event there; other events go to the base class.
bool AnexosPagina::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        if (objeto == m_ui->ImgAnexo) {
            acao([this] { ImgAnexoClick(); });
            return true;
        }
        const QString nome = objeto->objectName();
        if (nome.startsWith(Imagem)) {
            // "ImageAnexo7" without its prefix leaves "7", the row's ID.
            acao([this, id = nome.mid(Imagem.size()).toInt()] { AnexoVisualizar(id); });
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Makes the row current for the whole page, which extensaoAtual and the ANEXO reads after it rely
// on. False means that the set is closed or the id is not in it, and callers must then not read
// the row.
bool AnexosPagina::localizar(qint32 id)
{
    ClientDataSet &a = anexos();
    return a.isActive() && a.locate(QStringLiteral("ID"), {id});
}

QString AnexosPagina::extensaoAtual() const
{
    return anexos().value(QStringLiteral("EXTENSAO")).toString().trimmed();
}

// Opens the kind chooser at its first entry. The permission check comes first and stops the insert
// by throwing; without a contract there is nothing to attach to.
void AnexosPagina::btnAnexoInserirClick()
{
    if (PermissaoVerificar)
        PermissaoVerificar();
    if (m_contrato <= 0)
        throw SilentAbort();
    m_ui->pnAnexo->hide();
    m_ui->cboAnexoTipo->setCurrentIndex(0);
    m_ui->pnAnexoTipo->show();
}

void AnexosPagina::btnAnexoTipoOkClick()
{
    // The box's index picks the kind: 0 picture, 1 PDF, 2 link. The clamp turns -1, a box with no
    // selection, into 0.
    static const QString Tipos[] = {Anexos::Jpg, Anexos::Pdf, Anexos::Link};
    const QString extensao = Tipos[std::clamp(m_ui->cboAnexoTipo->currentIndex(), 0, 2)];
    m_ui->pnAnexoTipo->hide();
    ClientDataSet &a = anexos();
    if (!a.isActive() || m_contrato <= 0)
        throw SilentAbort();
    // The row exists before its content is chosen, because conteudoEscolher and the panel read and
    // write the current row. Each way out without content must therefore withdraw it again.
    a.append();
    a.setValue(m_definicao.chave, m_contrato);
    a.setValue(QStringLiteral("EXTENSAO"), extensao);
    m_ui->edtAnexoDescricao->clear();
    painelMostrar(QStringLiteral("Inserindo anexo..."));
    bool escolhido = false;
    // A refused file or link leaves by an exception. The appended row is cancelled before the
    // exception goes on, or it would stay pending behind the page.
    try {
        escolhido = conteudoEscolher(extensao);
    } catch (...) {
        btnAnexoCancelarClick();
        throw;
    }
    if (!escolhido) {
        btnAnexoCancelarClick();
        throw SilentAbort();
    }
    // painelMostrar drew the panel while the row was still empty; this draws the chosen content.
    painelImagemExibir();
    m_ui->edtAnexoDescricao->setFocus();
}

QByteArray AnexosPagina::arquivoLer(const QString &caminho) const
{
    // The size first: a huge file is never read into memory.
    if (const std::optional<QString> recusa = Anexos::TamanhoRecusa(QFileInfo(caminho).size()))
        recusar(*recusa);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        recusar(QStringLiteral("Arquivo não encontrado."));
    return arquivo.readAll();
}

// A pick that was dismissed or left empty returns false, while refused content shows a message and
// throws. ANEXO is set only at the very end, so in both cases the row keeps the content it had.
bool AnexosPagina::conteudoEscolher(const QString &extensao)
{
    ClientDataSet &a = anexos();
    QByteArray conteudo;
    if (extensao == Anexos::Link) {
        // An edited link is offered for correction; a new row has none and starts from the bare
        // prefix.
        const QString atual = a.value(QStringLiteral("ANEXO")).toString();
        const std::optional<QString> texto = Prompts::text(QStringLiteral("Insira o seu link:"), atual.isEmpty() ? QStringLiteral("http://") : atual);
        const QString link = texto.value_or(QString()).trimmed();
        // An empty answer, the bare prefix or a word without a dot: nothing to keep.
        if (link.isEmpty() || link == QLatin1String("http://") || !link.contains(QLatin1Char('.')))
            return false;
        if (!Anexos::LinkValidar(link))
            recusar(QStringLiteral("Informe um endereço que comece com http:// ou https://."));
        conteudo = link.toUtf8();
    } else {
        const bool pdf = extensao == Anexos::Pdf;
        const QString caminho =
            ArquivoAbrir(pdf ? QStringLiteral("Selecione o arquivo PDF") : QStringLiteral("Selecione a imagem"), pdf ? FiltroPdf : FiltroImagem);
        if (caminho.isEmpty()) {
            if (pdf)
                MensagemInformacao(QStringLiteral("Arquivo não encontrado."));
            return false;
        }
        const QByteArray bytes = arquivoLer(caminho);
        // A PDF is kept byte for byte. A picture, PNG and BMP included, is turned into JPEG, to
        // agree with the one picture kind a row can have; an empty result means that the file was
        // no image.
        conteudo = pdf ? bytes : ImagemJpeg(bytes);
        if (pdf && !Anexos::PdfValido(conteudo))
            recusar(QStringLiteral("O arquivo escolhido não é um PDF."));
        if (!pdf && conteudo.isEmpty())
            recusar(QStringLiteral("O arquivo escolhido não é uma imagem."));
        // A picture may grow when it is written as JPEG.
        if (const std::optional<QString> recusa = Anexos::TamanhoRecusa(conteudo.size()))
            recusar(*recusa);
    }
    // A row being inserted or edited can take the value as it is; one that is only browsed is put
    // into edit first.
    if (a.state() == ClientDataSet::State::Browse)
        a.edit();
    a.setValue(QStringLiteral("ANEXO"), conteudo);
    return true;
}

// The row must already be current and hold its kind, since the picture is drawn from it.
void AnexosPagina::painelMostrar(const QString &titulo)
{
    m_ui->lblAnexoTitulo->setText(titulo);
    m_ui->pnAnexo->show();
    painelImagemExibir();
}

void AnexosPagina::painelImagemExibir()
{
    const QString extensao = extensaoAtual();
    m_ui->ImgAnexo->setPixmap(miniatura(extensao, anexos().value(QStringLiteral("ANEXO")).toByteArray(), QSize(240, 180)));
    // Only a picture is changed by clicking it; the strip says so.
    m_ui->ImgAnexoImagemAlterar->setVisible(extensao == Anexos::Jpg);
    m_ui->ImgAnexo->setCursor(extensao == Anexos::Jpg ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Leaves the row in edit until OK or Cancel. The description is copied into the text box and goes
// back into the row only when btnAnexoOkClick saves it.
void AnexosPagina::AnexoEditar(qint32 id)
{
    if (PermissaoVerificar)
        PermissaoVerificar();
    if (!localizar(id))
        throw SilentAbort();
    anexos().edit();
    m_ui->edtAnexoDescricao->setText(anexos().value(QStringLiteral("DESCRICAO")).toString());
    m_ui->pnAnexoTipo->hide();
    painelMostrar(QStringLiteral("Editando anexo..."));
    m_ui->edtAnexoDescricao->setFocus();
}

void AnexosPagina::ImgAnexoClick()
{
    ClientDataSet &a = anexos();
    // Without a visible panel and a row in edit or insert there is nothing whose content could be
    // replaced.
    if (!m_ui->pnAnexo->isVisible() || !a.isActive() || a.state() == ClientDataSet::State::Browse)
        return;
    if (conteudoEscolher(extensaoAtual()))
        painelImagemExibir();
}

void AnexosPagina::btnAnexoOkClick()
{
    ClientDataSet &a = anexos();
    // With no pending row there is nothing to save, so the panel just closes.
    if (!a.isActive() || a.state() == ClientDataSet::State::Browse) {
        m_ui->pnAnexo->hide();
        return;
    }
    // Checked before the post: the row stays pending, and the user can choose the content and
    // press OK again.
    if (a.value(QStringLiteral("ANEXO")).toByteArray().isEmpty())
        recusar(QStringLiteral("Escolha o conteúdo do anexo para continuar..."));
    // A new row gets its id only now, so a cancelled insert asks the server for none; an edited
    // row keeps its own.
    if (a.isNull(QStringLiteral("ID")))
        a.setValue(QStringLiteral("ID"), qint32(m_sm.Utils().ObterId(m_definicao.tabela)));
    a.setValue(QStringLiteral("DESCRICAO"), m_ui->edtAnexoDescricao->text().trimmed());
    a.post();
    // Set up before the apply so that it runs whether that succeeds or throws. Exibir then reads
    // the rows from the server again and drops a change that was not accepted.
    const auto fim = qScopeGuard([this] {
        m_ui->ImgAnexo->clear();
        Exibir();
    });
    DataSetAplicar(a, QStringLiteral("Não foi possível gravar o anexo."));
}

// Also undoes an insert for btnAnexoTipoOkClick. The cards need no rebuilding, as they were drawn
// from stored rows and not from the pending one.
void AnexosPagina::btnAnexoCancelarClick()
{
    ClientDataSet &a = anexos();
    if (a.isActive()) {
        if (a.state() != ClientDataSet::State::Browse)
            a.cancel();
        a.cancelUpdates();
    }
    m_ui->ImgAnexo->clear();
    m_ui->pnAnexo->hide();
}

// An id that is no longer in the set is ignored. The temporary PDFs collect in m_temporarios until
// the page is destroyed, since a viewer may have them open.
void AnexosPagina::AnexoVisualizar(qint32 id)
{
    if (localizar(id))
        AnexoArquivo::Abrir(extensaoAtual(), anexos().value(QStringLiteral("ANEXO")).toByteArray(), UrlAbrir, m_temporarios);
}

void AnexosPagina::AnexoSalvar(qint32 id)
{
    if (!localizar(id))
        return;
    ClientDataSet &a = anexos();
    const QString extensao = extensaoAtual();
    // A link has no file to save, so it is opened instead.
    if (extensao == Anexos::Link) {
        AnexoVisualizar(id);
        return;
    }
    const bool pdf = extensao == Anexos::Pdf;
    const QString destino = ArquivoSalvar(QStringLiteral("Salvar arquivo"), pdf ? QStringLiteral("Arquivos Adobe PDF (*.pdf)") : QStringLiteral("Imagem JPEG (*.jpg)"),
                                          AnexoArquivo::NomeProposto(m_contratoNumero, a.value(QStringLiteral("DESCRICAO")).toString(), pdf));
    if (destino.isEmpty())
        throw SilentAbort();
    AnexoArquivo::Gravar(a.value(QStringLiteral("ANEXO")).toByteArray(), destino);
}

void AnexosPagina::AnexoExcluir(qint32 id)
{
    if (PermissaoVerificar)
        PermissaoVerificar();
    if (MensagemSimNao(QStringLiteral("Confirma exclusão?")) != PromptButton::Yes)
        throw SilentAbort();
    // The delete does not go through the data set, so the card disappears only when Exibir reads
    // the rows again. If it throws, the cards stay as they are.
    m_definicao.excluir(id);
    Exibir();
}
