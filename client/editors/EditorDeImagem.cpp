/*
 * Shows a picture in a frameless dialog, lets the user move and resize a square over it, and
 * encodes the part under the square as JPEG. The child widgets' mouse events pass through
 * eventFilter, which turns them into dialog coordinates, asks RecorteFoto for the new square and
 * hands it to quadradoDefinir. The picture has to be set before the dialog is shown, because
 * showEvent derives the label's place and the first square from its size.
 */
#include "client/editors/EditorDeImagem.h"

#include "client/editors/RecorteFoto.h"
#include "ui_EditorDeImagem.h"

#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The cut square: a 2-pixel outline over the picture, the picture showing through.
class Contorno : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(QColor(0x33, 0x99, 0xff), 2));
        // The 2-pixel pen is centred on its path, so the rectangle moves in by 1 on each side; on
        // the very edge, half of the line would be clipped.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// The close image in its two looks: a cross, dim or lit.
QPixmap fechar(const QColor &cor)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cor, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 6), QPointF(18, 18));
    p.drawLine(QPointF(18, 6), QPointF(6, 18));
    return pixmap;
}

// Goes through global coordinates because the event's own position is relative to the widget under
// the mouse, and the square itself moves during a drag.
QPoint posicao(const QMouseEvent *evento, const QWidget *formulario)
{
    return formulario->mapFromGlobal(evento->globalPosition().toPoint());
}

} // namespace

TfrmEditorDeImagem::TfrmEditorDeImagem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_ui(std::make_unique<Ui::TfrmEditorDeImagem>())
{
    m_ui->setupUi(this);
    setFixedSize(RecorteFoto::Formulario);
    m_corte = new Contorno(this);
    m_corte->setObjectName(QStringLiteral("shCorte"));
    m_corte->setCursor(Qt::SizeAllCursor);
    m_alca = new QWidget(this);
    m_alca->setObjectName(QStringLiteral("shRedimensionar"));
    m_alca->setFixedSize(RecorteFoto::Alca, RecorteFoto::Alca);
    m_alca->setStyleSheet(QStringLiteral("background: #3399ff; border: 1px solid white;"));
    m_alca->setAttribute(Qt::WA_StyledBackground);
    m_alca->setCursor(Qt::SizeFDiagCursor);
    m_ui->imgFecharDesabilitado->setPixmap(fechar(QColor(0xa0, 0xa0, 0xa0)));
    m_ui->imgFecharHabilitado->setPixmap(fechar(QColor(0xd0, 0x30, 0x30)));
    m_ui->imgFecharHabilitado->hide();
    for (QWidget *w : {static_cast<QWidget *>(m_ui->imgFoto), m_corte, m_alca, static_cast<QWidget *>(m_ui->imgFecharDesabilitado),
                       static_cast<QWidget *>(m_ui->imgFecharHabilitado)})
        w->installEventFilter(this);
    // The cut is made before accept, since done keeps m_fotoCortada only for an accepted result.
    connect(m_ui->btnFotoDefinir, &QPushButton::clicked, this, [this] {
        btnFotoDefinirClick();
        accept();
    });
    connect(m_ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmEditorDeImagem::~TfrmEditorDeImagem() = default;

bool TfrmEditorDeImagem::FotoCarregar(const QString &arquivo)
{
    QImageReader leitor(arquivo);
    leitor.setAutoTransform(true);
    const QImage foto = leitor.read();
    if (foto.isNull())
        return false;
    FotoDefinir(foto);
    return true;
}

void TfrmEditorDeImagem::FotoDefinir(const QImage &foto)
{
    m_foto = foto;
    m_ui->imgFoto->setPixmap(QPixmap::fromImage(foto));
}

void TfrmEditorDeImagem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_ui->imgFoto->setGeometry(RecorteFoto::Ajustar(m_foto.size(), size(), RecorteFoto::Area));
    quadradoDefinir(RecorteFoto::QuadradoInicial(m_ui->imgFoto->geometry()));
}

void TfrmEditorDeImagem::quadradoDefinir(const QRect &quadrado)
{
    m_corte->setGeometry(quadrado);
    m_alca->move(RecorteFoto::AlcaPosicao(quadrado));
    // The handle is raised last, so that it stays above the square and gets the mouse where the
    // two overlap.
    m_corte->raise();
    m_alca->raise();
}

bool TfrmEditorDeImagem::eventFilter(QObject *objeto, QEvent *evento)
{
    const QRect controle = m_ui->imgFoto->geometry();
    if (objeto == m_ui->imgFecharDesabilitado) {
        if (evento->type() == QEvent::Enter) {
            m_ui->imgFecharHabilitado->show();
            m_ui->imgFecharHabilitado->raise();
        } else if (evento->type() == QEvent::MouseButtonDblClick) {
            reject();
            return true;
        }
        return false;
    }
    if (objeto == m_ui->imgFecharHabilitado) {
        if (evento->type() == QEvent::Leave)
            m_ui->imgFecharHabilitado->hide();
        else if (evento->type() == QEvent::MouseButtonRelease) {
            reject();
            return true;
        }
        return false;
    }
    // The cast is made before the type is known; the pointer is used only in the press and move
    // cases below.
    const auto *mouse = static_cast<QMouseEvent *>(evento);
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
        if (objeto == m_corte) {
            Arrastar = true;
            // Remembers where the square was gripped, so that it does not jump to the mouse:
            // gripped at (110, 90) with the square at (100, 80), the offset is (10, 10), and a
            // mouse at (150, 90) then asks for (140, 80).
            const QPoint dentro = posicao(mouse, this) - m_corte->pos();
            XShapeCorte = dentro.x();
            YShapeCorte = dentro.y();
        } else if (objeto == m_alca) {
            ArrastarRedimensionar = true;
        } else if (objeto == m_ui->imgFoto) {
            quadradoDefinir(RecorteFoto::Mover(m_corte->geometry(), posicao(mouse, this), controle));
        }
        // Presses, moves and releases on the square and the handle end here; those on the picture
        // go on to the label.
        return objeto != m_ui->imgFoto;
    case QEvent::MouseMove:
        if (Arrastar && objeto == m_corte)
            quadradoDefinir(RecorteFoto::Mover(m_corte->geometry(), posicao(mouse, this) - QPoint(XShapeCorte, YShapeCorte), controle));
        else if (ArrastarRedimensionar && objeto == m_alca)
            quadradoDefinir(RecorteFoto::Redimensionar(m_corte->geometry(), posicao(mouse, this).x(), controle));
        return objeto != m_ui->imgFoto;
    case QEvent::MouseButtonRelease:
        if (objeto == m_corte)
            Arrastar = false;
        else if (objeto == m_alca)
            ArrastarRedimensionar = false;
        return objeto != m_ui->imgFoto;
    default:
        return QDialog::eventFilter(objeto, evento);
    }
}

void TfrmEditorDeImagem::btnFotoDefinirClick()
{
    const QImage bitmap = m_foto.convertToFormat(QImage::Format_RGB888);
    // The square and the label are in dialog coordinates, while the cut is taken from the picture
    // at its own size, so Corte needs both rectangles and the bitmap's size.
    const QRect corte = RecorteFoto::Corte(m_corte->geometry(), m_ui->imgFoto->geometry(), bitmap.size());
    QBuffer jpeg(&m_fotoCortada);
    jpeg.open(QIODevice::WriteOnly);
    bitmap.copy(corte).save(&jpeg, "JPEG");
}

void TfrmEditorDeImagem::done(int resultado)
{
    // Reject ends up here as well, so Cancel, the close image and Escape all discard a cut already
    // made.
    if (resultado != QDialog::Accepted)
        m_fotoCortada.clear();
    QDialog::done(resultado);
}
