/*
 * Shows an RTF file in a text browser, loaded once at the first show, or two lines with the site's
 * address when the file can't be used. Closing the window runs exibicaoConcluir, which turns the
 * user's Exibir setting from Sim to Nao, first on the server and then, if still needed, in the
 * client's own cdsUsuario row. Link clicks and the closing step both run through ActionGuard, and
 * links are opened by SobreRegras.
 */
#include "client/shell/RelatorioAtualizacao.h"

#include "client/shell/Globais.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/SobreRegras.h"
#include "client/shell/TSM.h"
#include "common/ConfiguracaoJson.h"
#include "common/SimNao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/richtext/RtfReader.h"
#include "platform/ui/ActionGuard.h"
#include "server/shared/ArquivoIni.h"
#include "ui_RelatorioAtualizacao.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace {

// The nested JSON objects that lead to the Exibir value; reading and writing share this path so
// that both reach the same key.
const QStringList CaminhoAtualizacao{QStringLiteral("Aplicacao"), QStringLiteral("Windows"), QStringLiteral("Atualizacao")};

} // namespace

TfrmRelatorioAtualizacao::TfrmRelatorioAtualizacao(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmRelatorioAtualizacao>()), m_sm(sm), m_modulos(modulos)
{
    ui->setupUi(this);
    // Closing destroys the window, so a plain pointer kept by whoever opened it must not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    connect(ui->btnSair, &QPushButton::clicked, this, &QWidget::close);
    // A left click on a link: the browser view tells only those.
    connect(ui->reRelatorio, &QTextBrowser::anchorClicked, this,
            [this](const QUrl &endereco) { ActionGuard::run([&] { reRelatorioURLClick(endereco, Qt::LeftButton); }); });
}

TfrmRelatorioAtualizacao::~TfrmRelatorioAtualizacao() = default;

QString TfrmRelatorioAtualizacao::ArquivoCaminho()
{
    return ArquivoTeste.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("RelatorioAtualizacao.rtf"))
                                  : ArquivoTeste;
}

void TfrmRelatorioAtualizacao::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_carregado)
        return;
    // Set before loading, so later show events, such as a restore after minimizing, neither read
    // the file again nor lose the reading position.
    m_carregado = true;
    if (window() != this)
        setWindowIcon(window()->windowIcon()); // the main window's

    relatorioCarregar();
}

void TfrmRelatorioAtualizacao::relatorioCarregar()
{
    QFile arquivo(ArquivoCaminho());
    if (arquivo.open(QIODevice::ReadOnly)) {
        const QByteArray rtf = arquivo.readAll();
        // The first 64 bytes are enough for the signature test, and Latin-1 turns each byte into
        // one character whatever the file holds. A file that is not RTF falls through to the same
        // text as one that can't be opened.
        if (RtfReader::isRtf(QString::fromLatin1(rtf.left(64)))) {
            RtfReader::read(QByteArrayView(rtf), *ui->reRelatorio->document());
            return;
        }
    }
    ui->reRelatorio->clear();
    ui->reRelatorio->append(QStringLiteral("Atualize seu tavrel, entrando em nosso site: "));
    ui->reRelatorio->append(SobreRegras::Site(ArquivoIniDoPrograma(QStringLiteral("Tavrel"))));
}

void TfrmRelatorioAtualizacao::reRelatorioURLClick(const QUrl &URLText, Qt::MouseButton Button)
{
    if (Button == Qt::LeftButton)
        SobreRegras::EnderecoAbrir(URLText);
}

void TfrmRelatorioAtualizacao::exibicaoConcluir()
{
    if (!LoginPassos::UsuarioLongosLer(m_modulos))
        return;
    const QString configuracoes = LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("CONFIGURACOES")).toString();
    QString exibir;
    try {
        // A missing flag arrives as an exception, which here means the same as a flag other than
        // Sim.
        exibir = JsonValorObter(configuracoes, QStringLiteral("Exibir"), CaminhoAtualizacao);
    } catch (const std::exception &) {
        return; // no such flag: nothing to clear
    }
    if (exibir != Sim)
        return;
    m_sm.Usuario().AtualizacaoExibir(false, Globais().UsuarioId, configuracoes);
    // The row takes what the server stored, else the next save of the settings writes "Sim" back;
    // a row with changes of its own is not read again: it takes the flag itself.
    LoginPassos::UsuarioLongosLer(m_modulos);
    const QString lidas = LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("CONFIGURACOES")).toString();
    if (JsonValorObter(lidas, QStringLiteral("Exibir"), CaminhoAtualizacao) != Sim)
        return;
    // Parsed from the settings just read from the row, not from the earlier copy, so other changes
    // waiting in the row survive and only Exibir differs.
    Json::Value documento = Json::parseObject(lidas);
    JsonValorDefinir(documento, CaminhoAtualizacao, QStringLiteral("Exibir"), Nao);
    if (!LoginPassos::UsuarioEditar(m_modulos))
        return;
    ClientDataSet &usuario = m_modulos.DMO().dataSet(QStringLiteral("cdsUsuario"));
    usuario.setValue(QStringLiteral("CONFIGURACOES"), Json::dump(documento));
    usuario.post();
}

void TfrmRelatorioAtualizacao::closeEvent(QCloseEvent *event)
{
    ActionGuard::run([this] { exibicaoConcluir(); });
    QWidget::closeEvent(event);
}
