/*
 * Builds the fixed-size window shown while the program starts. The constructor puts the picture
 * drawn by Figura behind the form's labels and bar, places them for cloud or local mode and fills
 * in the version and the INI texts; ProgressoDefinir then moves the bar. The size 530 x 366 is
 * written both in the constructor and in Figura, and the two must stay equal for the picture to
 * fill the window.
 */
#include "client/shell/Splash.h"

#include "client/controls/SkinImage.h"
#include "platform/core/IniFile.h"
#include "ui_Splash.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

TfrmSplash::TfrmSplash(bool nuvem, const QString &arquivoIni, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TfrmSplash>())
{
    ui->setupUi(this);
    setFixedSize(530, 366);
    m_imagem = new TSkinImage(this);
    m_imagem->setObjectName(QStringLiteral("Imagem"));
    m_imagem->setPicture(Figura(nuvem));
    // A child created after setupUi is stacked above the form's own widgets, so without this the
    // picture would hide the labels and the bar.
    m_imagem->lower();
    // Cloud mode stacks company, name and version downwards at 196, 208 and 220; local mode
    // reverses them to version, name and company at 252, 264 and 276.
    const int esquerda = nuvem ? 37 : 30;
    ui->lblEmpresa->move(esquerda, nuvem ? 196 : 276);
    ui->lblNome->move(esquerda, nuvem ? 208 : 264);
    ui->lblVersao->move(esquerda, nuvem ? 220 : 252);
    ui->lblDireitos->move(esquerda, nuvem ? 246 : 310);
    ui->Progresso->move(272, nuvem ? 208 : 229);
    for (QLabel *rotulo : {ui->lblEmpresa, ui->lblNome, ui->lblVersao, ui->lblDireitos}) {
        QFont fonte = rotulo->font();
        fonte.setPointSize(8);
        rotulo->setFont(fonte);
        rotulo->setStyleSheet(QStringLiteral("color: #e6e9ee;"));
    }
    ui->Progresso->setStyleSheet(QStringLiteral("QProgressBar { background: #2b2f36; border: 1px solid #6b7280; }"
                                                "QProgressBar::chunk { background: #f0a030; }"));
    ui->lblVersao->setText(QStringLiteral("Versão: ") + QCoreApplication::applicationVersion());
    IniFile ini;
    try {
        ini = IniFile::load(arquivoIni);
    } catch (...) {
        // Unreadable settings only leave the two labels empty.
    }
    ui->lblNome->setText(QStringLiteral("Nome: ") + ini.value(QStringLiteral("Instalacao"), QStringLiteral("Nome")));
    ui->lblEmpresa->setText(QStringLiteral("Empresa: ") + ini.value(QStringLiteral("Instalacao"), QStringLiteral("Companhia")));
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

// Defaulted here rather than in the header because deleting the unique_ptr needs the complete
// Ui::TfrmSplash.
TfrmSplash::~TfrmSplash() = default;

void TfrmSplash::ProgressoDefinir(int valor)
{
    // repaint() draws before it returns, whereas update() would wait for an event loop that is not
    // running while the start keeps the main thread busy.
    ui->Progresso->setValue(valor);
    ui->Progresso->repaint(); // only the bar changes; the rest of the picture stays as painted
}

QPixmap TfrmSplash::Figura(bool nuvem)
{
    // Rounded corners: what lies outside them has the picture's transparent colour (its bottom-left
    // pixel), so the window takes the rounded outline.
    const QColor transparente(255, 0, 255);
    QPixmap figura(530, 366);
    figura.fill(transparente);
    QPainter p(&figura);
    // Smoothed edges would blend the gradient with the transparent colour and leave pinkish pixels
    // along the corners.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath contorno;
    contorno.addRoundedRect(QRectF(0, 0, 530, 366), 14, 14);
    QLinearGradient fundo(0, 0, 530, 366);
    fundo.setColorAt(0, nuvem ? QColor(0x1d, 0x4e, 0x80) : QColor(0x53, 0x53, 0x53));
    fundo.setColorAt(1, nuvem ? QColor(0x0f, 0x2c, 0x4a) : QColor(0x26, 0x26, 0x26));
    p.fillPath(contorno, fundo);
    // The 6-pixel stripe is clipped to the outline; unclipped it would paint over the transparent
    // colour in the two top corners.
    p.setClipPath(contorno);
    p.fillRect(QRect(0, 0, 530, 6), QColor(0xf0, 0xa0, 0x30));
    p.setClipping(false);

    QFont marca = QFont(QStringLiteral("Arial"));
    marca.setPointSize(40);
    marca.setBold(true);
    p.setFont(marca);
    p.setPen(Qt::white);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int topo = nuvem ? 70 : 110;
    p.drawText(QRect(30, topo, 470, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tavrel"));
    QFont linha = QFont(QStringLiteral("Arial"));
    linha.setPointSize(14);
    p.setFont(linha);
    p.setPen(QColor(0xf0, 0xa0, 0x30));
    p.drawText(QRect(34, topo + 66, 470, 26), Qt::AlignLeft | Qt::AlignVCenter,
               nuvem ? QStringLiteral("Nuvem") : QStringLiteral("Performance"));
    return figura;
}
