/*
 * Shows a list of photos one at a time, scaled to the window. The state is the list, the index of
 * the current photo and a flag for the size to draw. Buttons, keys, clicks and resizing change
 * that state where needed and then call exibir, which redraws from it. FotoAdicionar does not
 * redraw, so photos are added before the dialog is shown or a photo is selected.
 */
#include "client/property/ImovelFoto.h"

#include "client/property/ImovelMultimidia.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmImovelFoto::TfrmImovelFoto(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tavrel Slideshow"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setStyleSheet(QStringLiteral("TfrmImovelFoto { background: rgb(1, 1, 1); } QLabel { color: white; }"
                                 "QPushButton { color: white; background: transparent; border: none; font-size: 40px; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    auto *linha = new QHBoxLayout;
    auto *voltar = new QPushButton(QStringLiteral("‹"), this);
    auto *avancar = new QPushButton(QStringLiteral("›"), this);
    voltar->setObjectName(QStringLiteral("btnVoltar"));
    avancar->setObjectName(QStringLiteral("btnAvancar"));
    for (QPushButton *b : {voltar, avancar}) {
        // Without focus on the buttons, the left and right arrow keys reach keyPressEvent instead
        // of moving between the buttons.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(60);
        b->setCursor(Qt::PointingHandCursor);
    }
    m_foto = new QLabel(this);
    m_foto->setAlignment(Qt::AlignCenter);
    m_foto->setMinimumSize(200, 150);
    // The label ignores its pixmap's size. Otherwise each scaled photo would change the layout,
    // and a large one would keep the window from shrinking.
    m_foto->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // QLabel has no click signal, so its mouse presses are caught in eventFilter.
    m_foto->installEventFilter(this);
    linha->addWidget(voltar);
    linha->addWidget(m_foto, 1);
    linha->addWidget(avancar);
    layout->addLayout(linha, 1);
    m_legenda = new QLabel(this);
    m_legenda->setAlignment(Qt::AlignCenter);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(19);
    m_legenda->setFont(fonte);
    m_posicao = new QLabel(this);
    m_posicao->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_legenda);
    layout->addWidget(m_posicao);
    connect(voltar, &QPushButton::clicked, this, [this] { Avancar(-1); });
    connect(avancar, &QPushButton::clicked, this, [this] { Avancar(1); });
}

void TfrmImovelFoto::FotoAdicionar(const QImage &foto, const QString &legenda, qint32 id)
{
    m_fotos.append({foto, legenda, id});
    // The first photo added becomes the current one; -1 means there is none.
    if (m_atual < 0)
        m_atual = 0;
}

// An id that is not in the list leaves the current photo as it was. If several photos share the
// id, the last one wins.
void TfrmImovelFoto::Selecionar(qint32 id)
{
    for (int i = 0; i < m_fotos.size(); ++i)
        if (m_fotos[i].id == id)
            m_atual = i;
    exibir();
}

void TfrmImovelFoto::Avancar(int passo)
{
    if (m_fotos.isEmpty())
        return;
    // Adding the size keeps the remainder from going negative, so the ends join up. With three
    // photos, stepping back from index 0 gives (0 - 1 + 3) % 3 = 2, and stepping forward from 2
    // gives 0.
    m_atual = int((m_atual + passo + m_fotos.size()) % m_fotos.size());
    m_tamanhoProprio = false;
    exibir();
}

void TfrmImovelFoto::FotoClicar()
{
    m_tamanhoProprio = true;
    exibir();
}

void TfrmImovelFoto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!parentWidget() && !isMaximized())
        showMaximized();
    // Each time the dialog is shown it starts at the initial size, even if it was left at the
    // photo's own size.
    m_tamanhoProprio = false;
    exibir();
}

void TfrmImovelFoto::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The drawn size depends on the label's size, so it is worked out again. The flag is kept, and
    // a photo clicked to its own size stays in that mode.
    exibir();
}

void TfrmImovelFoto::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Left:
        Avancar(-1);
        return;
    case Qt::Key_Right:
        Avancar(1);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TfrmImovelFoto::eventFilter(QObject *objeto, QEvent *evento)
{
    // The event type is tested before the cast, which is valid only for mouse events.
    if (objeto == m_foto && evento->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton)
        FotoClicar();
    return QDialog::eventFilter(objeto, evento);
}

void TfrmImovelFoto::exibir()
{
    // Covers the empty list, where the index is still -1; showEvent and resizeEvent can get here
    // before any photo is added.
    if (m_atual < 0 || m_atual >= m_fotos.size()) {
        m_foto->clear();
        return;
    }
    const Foto &foto = m_fotos[m_atual];
    const QSize visor = m_foto->size();
    m_zoom = m_tamanhoProprio ? ImovelMultimidia::ZoomFoto(foto.imagem.size(), visor) : ImovelMultimidia::ZoomInicial(visor);
    // m_zoom is the box the photo must fit in, and the photo keeps its proportions inside it. A
    // 4000 x 3000 photo in a 900 x 900 box is drawn at 900 x 675.
    m_foto->setPixmap(QPixmap::fromImage(foto.imagem.scaled(m_zoom, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_legenda->setText(foto.legenda);
    m_posicao->setText(QStringLiteral("%1 de %2").arg(m_atual + 1).arg(m_fotos.size()));
}
