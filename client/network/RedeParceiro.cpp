/*
 * Shows a partner agency's card as a frameless tool window that hides itself when the user turns
 * elsewhere. The caller fills the widgets through ui(), while GetLogoTipo fetches the picture
 * through the card's own LogotipoCache and falls back to a drawn placeholder. The action button
 * does no work itself: it hands the card to the OnCriarProprosta callback.
 */
#include "client/network/RedeParceiro.h"

#include "platform/ui/ActionGuard.h"
#include "client/network/Balao.h"
#include "ui_RedeParceiro.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace {

// What stands in for a logo that cannot be had.
QPixmap logoNaoEncontrado()
{
    // Drawn at the size limits of the cached logos, so the placeholder takes no more room than a
    // real one.
    QPixmap imagem(LogotipoCache::Largura, LogotipoCache::Altura);
    imagem.fill(QColor(0xf0, 0xf0, 0xf0));
    QPainter p(&imagem);
    p.setPen(QColor(0x9a, 0x9a, 0x9a));
    // An outline one pixel wide is drawn on the far edges of the rectangle plus one, so without
    // the -1 its right and bottom sides would fall outside the picture.
    p.drawRect(imagem.rect().adjusted(0, 0, -1, -1));
    QFont fonte = p.font();
    fonte.setPointSizeF(fonte.pointSizeF() * 0.8);
    p.setFont(fonte);
    p.drawText(imagem.rect(), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Logotipo não encontrado"));
    return imagem;
}

} // namespace

TfrmRedeParceiro::TfrmRedeParceiro(LogotipoCache cache, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_ui(std::make_unique<Ui::TfrmRedeParceiro>()), m_cache(std::move(cache))
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmRedeParceiro"));
    setFixedSize(597, 120);
    connect(m_ui->btnFechar, &QToolButton::clicked, this, &QWidget::hide);
    ActionGuard::connect(m_ui->btnProposta, [this] { btnPropostaClick(); });
}

TfrmRedeParceiro::~TfrmRedeParceiro() = default;

QIcon TfrmRedeParceiro::imgList(int indice) const
{
    // Index 0 gives the apply glyph; any other index gives the warning one.
    return style()->standardIcon(indice == 0 ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxWarning);
}

void TfrmRedeParceiro::PosicaoDefinir(QWidget *ExibirPertoDe)
{
    Balao::Posicionar(*this, *ExibirPertoDe);
}

void TfrmRedeParceiro::GetLogoTipo(qint32 ParceiroId, const QString &Conta)
{
    // On a cache miss this downloads before it returns, so the call can take as long as the
    // requests do.
    const QImage logo = m_cache.GetLogoTipo(ParceiroId, Conta);
    m_encontrado = !logo.isNull();
    m_ui->ImgLogotipo->setPixmap(m_encontrado ? QPixmap::fromImage(logo) : logoNaoEncontrado());
}

void TfrmRedeParceiro::btnPropostaClick()
{
    // Without a callback set, a click does nothing.
    if (OnCriarProprosta)
        OnCriarProprosta(this);
}

void TfrmRedeParceiro::changeEvent(QEvent *evento)
{
    QWidget::changeEvent(evento);
    // The visibility test ignores activation changes that arrive when the card is already hidden.
    if (evento->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        hide();
}

void TfrmRedeParceiro::paintEvent(QPaintEvent *)
{
    Balao::Pintar(*this, Qt::white, QColor(0xe8, 0xf0, 0xe4), QColor(0x8a, 0xa8, 0x7c));
}

void TfrmRedeParceiro::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    Balao::Recortar(*this);
}
