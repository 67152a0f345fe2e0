#include "client/shell/Splash.h"

#include "platform/core/IniFile.h"
#include "ui_Splash.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

TfrmSplash::TfrmSplash(bool nuvem, const QString &arquivoIni, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TfrmSplash>()), m_nuvem(nuvem)
{
    ui->setupUi(this);
    setFixedSize(530, 366);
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

TfrmSplash::~TfrmSplash() = default;

void TfrmSplash::ProgressoDefinir(int valor)
{
    ui->Progresso->setValue(valor);
    repaint();
}

void TfrmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, width(), height());
    fundo.setColorAt(0, m_nuvem ? QColor(0x1d, 0x4e, 0x80) : QColor(0x53, 0x53, 0x53));
    fundo.setColorAt(1, m_nuvem ? QColor(0x0f, 0x2c, 0x4a) : QColor(0x26, 0x26, 0x26));
    p.fillRect(rect(), fundo);
    p.fillRect(QRect(0, 0, width(), 6), QColor(0xf0, 0xa0, 0x30));

    QFont marca = font();
    marca.setPointSize(40);
    marca.setBold(true);
    p.setFont(marca);
    p.setPen(Qt::white);
    const int topo = m_nuvem ? 70 : 110;
    p.drawText(QRect(30, topo, 470, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tavrel"));
    QFont linha = font();
    linha.setPointSize(14);
    p.setFont(linha);
    p.setPen(QColor(0xf0, 0xa0, 0x30));
    p.drawText(QRect(34, topo + 66, 470, 26), Qt::AlignLeft | Qt::AlignVCenter,
               m_nuvem ? QStringLiteral("Nuvem") : QStringLiteral("Performance"));
    p.setPen(QColor(0x8a, 0x90, 0x9a));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
