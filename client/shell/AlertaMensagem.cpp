/*
 * Builds the alert window, turns the stored description into plain text and reports a click on it.
 * The constructor lays out the picture, header, message and close button; the event filter on the
 * message label passes a left click to mensagemClicar, which emits the note's id and closes.
 * Closing by the button emits nothing. Placing the window on the screen is left to its creator.
 */
#include "client/shell/AlertaMensagem.h"

#include "client/shell/ImagensAvisos.h"
#include "common/editor/RichEditTexto.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTextDocument>
#include <QToolButton>

AlertaMensagem::AlertaMensagem(qint32 AnotacaoId, const QString &Assunto, const QString &descricao, QWidget *parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_anotacaoId(AnotacaoId)
{
    setObjectName(QStringLiteral("AlertaMensagem"));
    // Closing also destroys the alert, so a holder needs a QPointer or the destroyed signal, not a
    // bare pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // Together with Qt::WindowDoesNotAcceptFocus this keeps an alert from taking the keyboard away
    // from a form being filled in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedWidth(320);
    setStyleSheet(QStringLiteral("#AlertaMensagem { background: #fffdf2; border: 1px solid #b49a3c; }"
                                 "#cabecalho { font-weight: bold; color: #5a4a00; }"
                                 "#mensagem { color: #202020; }"));
    auto *figura = new QLabel;
    figura->setPixmap(ImagensAvisos::Alerta());
    figura->setAlignment(Qt::AlignTop);
    m_cabecalho = new QLabel(QStringLiteral("Alerta de agendamento"));
    m_cabecalho->setObjectName(QStringLiteral("cabecalho"));
    m_mensagem = new QLabel(QStringLiteral("Assunto: ") + Assunto + QLatin1Char('\n') + TextoPlano(descricao));
    m_mensagem->setObjectName(QStringLiteral("mensagem"));
    // Without this the label would guess the format, and a subject containing tags would be
    // rendered as markup.
    m_mensagem->setTextFormat(Qt::PlainText);
    m_mensagem->setWordWrap(true);
    m_mensagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_mensagem->setMaximumHeight(200);
    m_mensagem->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal for its whole area, so the label's mouse events are watched in
    // eventFilter.
    m_mensagem->installEventFilter(this);
    auto *fechar = new QToolButton;
    fechar->setObjectName(QStringLiteral("fechar"));
    fechar->setAutoRaise(true);
    fechar->setIcon(ImagensAvisos::Fechar());
    fechar->setToolTip(QStringLiteral("Fechar"));
    connect(fechar, &QToolButton::clicked, this, &QWidget::close);

    auto *grade = new QGridLayout(this);
    grade->setContentsMargins(10, 8, 6, 10);
    grade->setHorizontalSpacing(10);
    grade->addWidget(figura, 0, 0, 2, 1);
    grade->addWidget(m_cabecalho, 0, 1);
    grade->addWidget(fechar, 0, 2, Qt::AlignTop);
    grade->addWidget(m_mensagem, 1, 1, 1, 2);
    grade->setColumnStretch(1, 1);
    // The width is fixed, so this settles the height from the wrapped text; whoever stacks alerts
    // relies on it.
    adjustSize();
}

QString AlertaMensagem::cabecalho() const
{
    return m_cabecalho->text();
}

QString AlertaMensagem::mensagem() const
{
    return m_mensagem->text();
}

QString AlertaMensagem::TextoPlano(const QString &descricao)
{
    QTextDocument documento;
    RichEditTextoCarregar(documento, descricao);
    return documento.toPlainText().trimmed();
}

// The signal goes out before close(), while the alert is still open and its id valid.
void AlertaMensagem::mensagemClicar()
{
    emit mensagemClicada(m_anotacaoId);
    close();
}

bool AlertaMensagem::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_mensagem && evento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        // Returning true ends the event here, since the click has already closed the alert.
        mensagemClicar();
        return true;
    }
    return QFrame::eventFilter(objeto, evento);
}
