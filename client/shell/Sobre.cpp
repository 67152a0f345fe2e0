/*
 * Fills a fixed-size about box entirely in its constructor: computer data and site through
 * SobreRegras, owner and company from the INI file, and the database version from the
 * cdsConfiguracoes data set. The kind of database the server reports picks which of two sets of
 * drawn images is visible. A version mismatch is announced at the end of the constructor, before
 * the dialog can appear. Clicks on the site label arrive through eventFilter.
 */
#include "client/shell/Sobre.h"

#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/SobreRegras.h"
#include "client/shell/TSM.h"
#include "common/Arquivos.h"
#include "common/Mensagens.h"
#include "platform/core/IniFile.h"
#include "platform/ui/ActionGuard.h"
#include "server/shared/ArquivoIni.h"
#include "ui_Sobre.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSysInfo>

namespace {

// The side strip and the word mark of a mode: the splash's colours, drawn rather than shipped.
QPixmap lateral(bool nuvem)
{
    QPixmap figura(110, 348);
    QPainter p(&figura);
    QLinearGradient fundo(0, 0, 110, 348);
    fundo.setColorAt(0, nuvem ? QColor(0x1d, 0x4e, 0x80) : QColor(0x53, 0x53, 0x53));
    fundo.setColorAt(1, nuvem ? QColor(0x0f, 0x2c, 0x4a) : QColor(0x26, 0x26, 0x26));
    p.fillRect(figura.rect(), fundo);
    p.fillRect(QRect(0, 0, 110, 5), QColor(0xf0, 0xa0, 0x30));
    QFont marca(QStringLiteral("Arial"));
    marca.setPointSize(26);
    marca.setBold(true);
    p.setFont(marca);
    p.setPen(QColor(255, 255, 255, 60));
    // Moves the origin near the bottom, 28 pixels above the edge of the 348-pixel strip, and turns
    // the axes so the text runs upwards from there.
    p.translate(72, 320);
    p.rotate(-90);
    p.drawText(QPoint(0, 0), QStringLiteral("Tavrel"));
    return figura;
}

QPixmap nome(bool nuvem)
{
    QPixmap figura(260, 44);
    // A new pixmap holds undefined pixels; without this fill they would show around the letters.
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont marca(QStringLiteral("Arial"));
    marca.setPointSize(22);
    marca.setBold(true);
    p.setFont(marca);
    p.setPen(QColor(0x33, 0x33, 0x33));
    p.drawText(QRect(0, 0, 130, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tavrel"));
    QFont linha(QStringLiteral("Arial"));
    linha.setPointSize(13);
    p.setFont(linha);
    p.setPen(QColor(0xf0, 0xa0, 0x30));
    // This box starts at x 112 while the first word's box runs to 130. The overlap does no harm as
    // long as the first word, aligned left, ends before 112.
    p.drawText(QRect(112, 4, 148, 40), Qt::AlignLeft | Qt::AlignVCenter, nuvem ? QStringLiteral("Nuvem") : QStringLiteral("Performance"));
    return figura;
}

} // namespace

QString TfrmSobre::EsquemaPrograma()
{
    return EsquemaTeste.isEmpty() ? QStringLiteral(TAVREL_VERSAO_ESQUEMA) : EsquemaTeste;
}

TfrmSobre::TfrmSobre(TSM &sm, ModulosCliente &modulos, QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmSobre>())
{
    ui->setupUi(this);
    setFixedSize(406, 348);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    ui->lblSite->installEventFilter(this);

    ui->lblPlataforma->setText(SobreRegras::Plataforma(QSysInfo::kernelVersion()));
    ui->lblMemoria->setText(SobreRegras::Memoria(SobreRegras::MemoriaFisica()));
    ui->lblversaoaplicativo->setText(VersaoArquivoObter());
    const QString arquivoIni = ArquivoIniDoPrograma(QStringLiteral("Tavrel"));
    // Declared outside the try, so after a failed load it is still an empty object and the two
    // lookups below give empty texts.
    IniFile ini;
    try {
        ini = IniFile::load(arquivoIni);
    } catch (...) {
        // Unreadable settings only leave the owner and company empty.
    }
    ui->lblNome->setText(ini.value(QStringLiteral("Instalacao"), QStringLiteral("Nome")));
    ui->lblEmpresa->setText(ini.value(QStringLiteral("Instalacao"), QStringLiteral("Companhia")));
    m_site = SobreRegras::Site(arquivoIni);
    // Shows only the host when the address has one. Text without a scheme parses as a path with an
    // empty host, so it is shown whole; m_site keeps the full address for the click.
    ui->lblSite->setText(QUrl(m_site).host().isEmpty() ? m_site : QUrl(m_site).host());

    ClientDataSet &configuracoes = modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    // Without a settings row the version is empty, which differs from any program version that
    // isn't blank and so leads to the warning below.
    const QString banco = configuracoes.isEmpty() ? QString() : configuracoes.value(QStringLiteral("VERSAOBANCODADOS")).toString();
    ui->lblversaobd->setText(banco);

    // A remote call: MySQL on the server's side is what marks cloud mode here.
    const bool nuvem = sm.Utils().ServidorBancoDados() == QLatin1String("MySQL");
    ui->imagemLateral->setPixmap(lateral(false));
    ui->ImagemLateralNuvem->setPixmap(lateral(true));
    ui->imagemNome->setPixmap(nome(false));
    ui->ImagemNomeNuvem->setPixmap(nome(true));
    ui->imagemLateral->setVisible(!nuvem);
    ui->imagemNome->setVisible(!nuvem);
    ui->ImagemLateralNuvem->setVisible(nuvem);
    ui->ImagemNomeNuvem->setVisible(nuvem);

    if (SobreRegras::VersoesDiferentes(EsquemaPrograma(), banco))
        MensagemAtencao(SobreRegras::AvisoVersoes());
}

TfrmSobre::~TfrmSobre() = default;

void TfrmSobre::lblSiteClick()
{
    SobreRegras::EnderecoAbrir(QUrl(m_site));
}

bool TfrmSobre::eventFilter(QObject *objeto, QEvent *evento)
{
    // Acts on the release of the left button only. The event still goes on to the base class, so
    // the label handles it as usual.
    if (objeto == ui->lblSite && evento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton)
        ActionGuard::run([this] { lblSiteClick(); });
    return QDialog::eventFilter(objeto, evento);
}
