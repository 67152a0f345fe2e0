/*
 * Draws a contact balloon above a control and closes it when it loses activation. The texts are
 * plain members until Exibir copies them into the labels, so they must be set before that call.
 */
#include "client/people/BalaoContato.h"

#include "ui_BalaoContato.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

TfrmBalaoContato::TfrmBalaoContato(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_ui(std::make_unique<Ui::TfrmBalaoContato>())
{
    m_ui->setupUi(this);
    // Closing deletes the object, so it must be created with new and its pointer not used after a
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Lets the screen show through around the rounded corners and the tail, which paintEvent
    // leaves unpainted.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(360, 119);
    connect(m_ui->btnFechar, &QToolButton::clicked, this, &QWidget::close);
}

TfrmBalaoContato::~TfrmBalaoContato() = default;

QString TfrmBalaoContato::TelefonesMontar(const QString &telefone1, const QString &telefone2, const QString &telefone3)
{
    QString texto;
    if (!telefone1.isEmpty())
        texto = telefone1;
    if (!telefone2.isEmpty())
        texto += QStringLiteral(" / ") + telefone2;
    if (!telefone3.isEmpty())
        texto += QStringLiteral(" / ") + telefone3;
    return texto;
}

void TfrmBalaoContato::PosicaoDefinir(QWidget *ExibirPertoDe)
{
    const QPoint origem = ExibirPertoDe->mapToGlobal(QPoint(0, 0));
    // With the control's top at 500 on screen, the balloon's top goes to 500 - 119 - 8 = 373.
    move(origem.x(), origem.y() - height() - 8);
}

void TfrmBalaoContato::Exibir()
{
    m_ui->lblNome->setText(FNome);
    m_ui->lblTelefone->setText(QStringLiteral("Tel.: ") + TelefonesMontar(FTelefone1, FTelefone2, FTelefone3));
    m_ui->lblEmail->setText(QStringLiteral("Email: ") + FEmail);
    show();
    // The balloon closes on losing activation, so it has to gain it first.
    activateWindow();
}

// The balloon: a rounded body with its tail pointing down-left at the control.
void TfrmBalaoContato::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // At height 119 the body ends at y = 98 and the tail's tip is at 117. The tail starts one
    // pixel inside the body so that united() yields one outline with no line between them.
    const QRectF corpo(1, 1, width() - 2, height() - 22);
    QPainterPath balao;
    balao.addRoundedRect(corpo, 12, 12);
    QPainterPath ponta;
    ponta.moveTo(28, corpo.bottom() - 1);
    ponta.lineTo(20, height() - 2);
    ponta.lineTo(52, corpo.bottom() - 1);
    ponta.closeSubpath();
    balao = balao.united(ponta);
    p.setPen(QPen(QColor(0x8a, 0x9b, 0xb0), 1.2));
    p.setBrush(QColor(0xfd, 0xfd, 0xf4));
    p.drawPath(balao);
}

void TfrmBalaoContato::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        close();
}
