/*
 * Draws one day of a duty roster as a collapsible panel of broker cards, and turns mouse actions
 * into signals without changing the roster itself. The header button's checked state is the sole
 * record of whether the day is open. Cards are placed by their order of creation, so a refill
 * calls limpar and then cartaoCriar once per broker. A drop or a click on a card's picture is only
 * reported; the cards stay as they are until the owner calls back.
 */
#include "client/people/PlantaoDia.h"

#include "client/people/FilaCorretorRegras.h"

#include <QAbstractItemView>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The "remove" picture of a card: a red cross in a circle.
QPixmap retirarImagem()
{
    // A new pixmap holds undefined pixels, hence the transparent fill before painting.
    QPixmap imagem(16, 16);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc6, 0x28, 0x28));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(5, 5), QPointF(11, 11));
    p.drawLine(QPointF(11, 5), QPointF(5, 11));
    return imagem;
}

} // namespace

PlantaoDia::PlantaoDia(const QString &diaSemana, const QString &titulo, QWidget *parent)
    : QFrame(parent), m_diaSemana(diaSemana), m_titulo(titulo)
{
    setObjectName(QStringLiteral("pn") + diaSemana);
    setFrameShape(QFrame::StyledPanel);
    // The cards take no drops themselves, so Qt hands a drag over them to this frame.
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_cabecalho = new QToolButton(this);
    m_cabecalho->setCheckable(true);
    m_cabecalho->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_cabecalho->setArrowType(Qt::RightArrow);
    m_cabecalho->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cabecalho->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; text-align: left; padding: 3px; background: #e9eef5; border: none; }"));
    layout->addWidget(m_cabecalho);
    m_conteudo = new QWidget(this);
    m_conteudo->setObjectName(QStringLiteral("pnConteudo") + diaSemana);
    m_conteudo->setStyleSheet(QStringLiteral("#pnConteudo%1 { background: #f6f7f9; }").arg(diaSemana));
    m_conteudo->setMinimumHeight(FilaCorretorRegras::PainelAltura(0));
    // Matches the unchecked header and its right arrow, since toggled has not fired yet.
    m_conteudo->hide();
    layout->addWidget(m_conteudo);
    // Runs for clicks and for setExpandido alike, but only on a real change: setting the current
    // state again emits nothing.
    connect(m_cabecalho, &QToolButton::toggled, this, [this](bool aberto) {
        m_cabecalho->setArrowType(aberto ? Qt::DownArrow : Qt::RightArrow);
        m_conteudo->setVisible(aberto);
        emit expandidoAlterado(aberto);
    });
    tituloMostrar();
}

void PlantaoDia::tituloMostrar()
{
    m_cabecalho->setText(m_data.isValid() ? m_titulo + QStringLiteral("  ") + m_data.toString(QStringLiteral("dd/MM/yyyy")) : m_titulo);
}

void PlantaoDia::setData(const QDate &data)
{
    m_data = data;
    tituloMostrar();
}

bool PlantaoDia::expandido() const
{
    return m_cabecalho->isChecked();
}

void PlantaoDia::setExpandido(bool expandido)
{
    m_cabecalho->setChecked(expandido);
}

void PlantaoDia::cartaoCriar(qint32 corretorId, const QString &nome)
{
    // Keeps object names unique across days: "Segunda" and broker 7 give "SegundaCorretor7". The
    // style sheet below selects by that name, so the border does not spread to the labels inside.
    const QString sufixo = m_diaSemana + QStringLiteral("Corretor") + QString::number(corretorId);
    // The count before the insert is the new card's index: with two cards present, the third is
    // placed at index 2, and the height below is then computed for 3.
    const QPoint posicao = FilaCorretorRegras::CartaoPosicao(int(m_cartoes.size()));
    auto *cartao = new QFrame(m_conteudo);
    cartao->setObjectName(QStringLiteral("pnPlantao") + sufixo);
    // The 22 taken off here is also taken off the panel height below; change both together.
    cartao->setGeometry(posicao.x(), posicao.y() - 22, 197, 30);
    cartao->setStyleSheet(QStringLiteral("#pnPlantao%1 { background: white; border: 1px solid #d5d9e0; border-radius: 3px; }").arg(sufixo));
    auto *rotulo = new QLabel(FilaCorretorRegras::NomeCurto(nome), cartao);
    rotulo->setFont(QFont(QStringLiteral("Arial"), 8));
    rotulo->move(8, 8);
    rotulo->setStyleSheet(QStringLiteral("color: black;"));
    auto *retirar = new QLabel(cartao);
    retirar->setObjectName(QStringLiteral("imgPlantao") + sufixo);
    retirar->setPixmap(retirarImagem());
    retirar->setGeometry(175, 7, 16, 16);
    retirar->setCursor(Qt::PointingHandCursor);
    retirar->setToolTip(QStringLiteral("Retirar do plantão"));
    // eventFilter reads the broker id back from this property.
    retirar->setProperty("corretorId", corretorId);
    retirar->installEventFilter(this);
    // A child added to a parent already on screen stays hidden until shown.
    cartao->show();
    m_cartoes.insert(corretorId, cartao);
    m_conteudo->setMinimumHeight(FilaCorretorRegras::PainelAltura(int(m_cartoes.size())) - 22);
}

// A removal click may lead here while the picture's event is still being handled, and eventFilter
// uses that picture after emitting; hence deleteLater. Clearing the hash at once lets new cards
// start again from index 0.
void PlantaoDia::limpar()
{
    for (QFrame *cartao : std::as_const(m_cartoes)) {
        cartao->hide();
        cartao->deleteLater();
    }
    m_cartoes.clear();
    m_conteudo->setMinimumHeight(FilaCorretorRegras::PainelAltura(0));
}

QFrame *PlantaoDia::cartao(qint32 corretorId) const
{
    return m_cartoes.value(corretorId);
}

void PlantaoDia::dragEnterEvent(QDragEnterEvent *event)
{
    // The null test matters: source() is null for a drag from another application and would equal
    // a list that is unset or destroyed.
    if (m_origem && event->source() == m_origem)
        event->acceptProposedAction();
    else
        event->ignore();
}

void PlantaoDia::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_origem && event->source() == m_origem)
        event->acceptProposedAction();
}

void PlantaoDia::dropEvent(QDropEvent *event)
{
    if (!m_origem || event->source() != m_origem)
        return;
    event->acceptProposedAction();
    // Carries no broker id; the receiver has to learn from elsewhere which one was dragged.
    emit corretorSolto();
}

bool PlantaoDia::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only the cards' pictures have this filter installed here, so objeto carries the id. The
    // event is still passed on afterwards.
    if (evento->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton)
        emit retirarPedido(objeto->property("corretorId").toInt());
    return QFrame::eventFilter(objeto, evento);
}
