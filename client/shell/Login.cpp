/*
 * Shows one dialog in two roles, chosen by the purpose read from Globais(): with none it logs the
 * user in, otherwise it asks someone to authorise an action within the current session. The login
 * path connects to the database, checks the password, may demand a new one and then runs
 * LoginPassos::Concluir; the prompt path only asks the server and keeps the authoriser's id. In
 * cloud mode the first paint also starts the banner download and, for a login, the attempt to
 * enter with a saved token. Accepting or rejecting the dialog tells the caller how it ended.
 */
#include "client/shell/Login.h"

#include "client/shell/Globais.h"
#include "client/shell/HttpCliente.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/SenhaAlterar.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/core/Json.h"
#include "platform/rpc/client/RemoteError.h"
#include "platform/ui/ActionGuard.h"
#include "server/shared/ComputadorId.h"
#include "server/shared/ReconexaoArquivo.h"
#include "ui_Login.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>

namespace {

// autorizar compares this with the server's message to know that the attempts are used up, so it
// must match that text exactly, line break included.
const QString Excedido = QStringLiteral("Usuário ou Senha inválidos!\r\nExcedido o número máximo (três) de tentativas.");
constexpr int LarguraAnuncio = 160;

// Purposes whose prompt starts with the logged-in user's login.
bool promptComUsuarioAtual(const QString &tela)
{
    static const QStringList telas{QStringLiteral("LocacaoImovel"), QStringLiteral("VendaImovel"), QStringLiteral("PreCadastro"),
                                   QStringLiteral("Anotacao"), QStringLiteral("Proprietario")};
    return telas.contains(tela);
}

// Keeps what is typed in one letter case, the cursor where it was.
void caixaFixar(QLineEdit *edit, bool maiusculas)
{
    // textEdited fires for typing but not for setText, so the correction below does not call this
    // handler again. It also means that text set by the program is left in its own case.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, maiusculas](const QString &texto) {
        const QString fixado = maiusculas ? texto.toUpper() : texto.toLower();
        if (fixado == texto)
            return;
        // setText sends the cursor to the end. Typing "b" between the letters of "AC" gives "ABC"
        // with the cursor put back at 2, before the "C".
        const int cursor = edit->cursorPosition();
        edit->setText(fixado);
        edit->setCursorPosition(cursor);
    });
}

} // namespace

// Copies the purpose once, so a later change to the global cannot turn an open prompt into a
// login.
TfrmLogin::TfrmLogin(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TfrmLogin>()), m_sm(sm),
      m_modulos(modulos), m_telaAutorizacao(Globais().TelaAutorizacao)
{
    ui->setupUi(this);
    setWindowOpacity(0.97);
    QFont titulo = ui->lblTitulo->font();
    titulo.setPointSize(22);
    titulo.setBold(true);
    ui->lblTitulo->setFont(titulo);
    ui->lblTitulo->setStyleSheet(QStringLiteral("color: white;"));
    ui->lblSubtitulo->setStyleSheet(QStringLiteral("color: #d9dde3;"));
    ui->btnSair->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; font-size: 14px; }"
                                              "QToolButton:hover { background: #c0392b; }"));
    caixaFixar(ui->txtUsuario, true);
    caixaFixar(ui->edtConta, false);
    ui->imgAnuncio->installEventFilter(this);

    // The button and Enter in the password field share this guarded path, because btnOkClick can
    // throw and an exception must not travel through Qt's event dispatch.
    connect(ui->btnOk, &QPushButton::clicked, this, [this] { ActionGuard::run([this] { btnOkClick(); }); });
    connect(ui->txtSenha, &QLineEdit::returnPressed, this, [this] { ActionGuard::run([this] { btnOkClick(); }); });
    connect(ui->txtUsuario, &QLineEdit::returnPressed, ui->txtSenha, qOverload<>(&QWidget::setFocus));
    connect(ui->btnSair, &QToolButton::clicked, this, &TfrmLogin::btnSairClick);
    connect(ui->lblEsqueci, &QLabel::linkActivated, this, [] { MensagemInformacao(TLogin::DicasSenha()); });
    connect(ui->lblPrimeiroAcesso, &QLabel::linkActivated, this, [this] { MensagemInformacao(m_login.PrimeiroAcesso()); });

    // The settings must be located before the calls below that ask m_login for the mode, the
    // profiles and the last user.
    m_login.LocalizaConfiguracoes();
    m_computadorId = ComputadorIdentificador();
    const bool prompt = !m_telaAutorizacao.isEmpty();
    ui->lblSubtitulo->setText(prompt ? QStringLiteral("Autorização") : QStringLiteral("Autenticação"));
    setWindowTitle(prompt ? QStringLiteral("Autorização") : QStringLiteral("Autenticação"));
    if (promptComUsuarioAtual(m_telaAutorizacao)) {
        ui->txtUsuario->setText(Globais().UsuarioLogin);
    } else {
        const QStringList perfis = m_login.PerfisLista();
        // The list is filled even when it stays hidden, because perfilEscolhido reads its current
        // entry; a single profile is thus used without being offered.
        ui->cbxBase->addItems(perfis);
        ui->cbxBase->setVisible(!prompt && !m_login.SoftwareNuvem() && perfis.size() > 1);
        ui->txtUsuario->setText(m_login.UltimoUsuarioLogado());
        ui->lblPrimeiroAcesso->setVisible(m_login.UltimoUsuarioLogado().isEmpty());
        const bool conta = !prompt && m_login.SoftwareNuvem();
        ui->edtConta->setVisible(conta);
        ui->lblConta->setVisible(conta);
        ui->edtConta->setText(m_login.Conta());
    }
    layoutAplicar();
    (ui->txtUsuario->text().isEmpty() ? ui->txtUsuario : ui->txtSenha)->setFocus();
}

TfrmLogin::~TfrmLogin() = default;

// Sets absolute positions for the mode, starting from a fixed size each time. That makes a second
// call harmless: once the banner has arrived, the widening starts again from 392 rather than from
// the width already reached.
void TfrmLogin::layoutAplicar()
{
    const bool nuvem = m_login.SoftwareNuvem();
    const bool prompt = !m_telaAutorizacao.isEmpty();
    const auto topo = [](QWidget *w, int y) { w->move(w->x(), y); };
    if (nuvem) {
        resize(392, 300);
        topo(ui->txtUsuario, 103);
        topo(ui->txtSenha, 142);
        topo(ui->edtConta, 200);
        // The account line at y 200 is hidden in a prompt, so the button moves up into its place.
        ui->btnOk->setGeometry(245, prompt ? 202 : 259, 105, 34);
        ui->btnSair->setGeometry(360, 0, 36, 36);
        ui->PanelLabel->move(135, 167);
    } else {
        resize(392, 278);
        topo(ui->txtUsuario, 103);
        topo(ui->txtSenha, 147);
        topo(ui->edtConta, 175);
        ui->btnOk->setGeometry(247, 210, 101, 40);
        ui->btnSair->setGeometry(360, 0, 34, 25);
        ui->PanelLabel->move(135, 176);
    }
    topo(ui->lblUsuario, ui->txtUsuario->y());
    topo(ui->lblSenha, ui->txtSenha->y());
    topo(ui->lblConta, ui->edtConta->y());
    // The banner takes a strip to the right of the form: 392 + 160 gives 552, and the picture
    // starts at x 392. The height grows only when the picture is taller than the form.
    if (!m_anuncioImagem.isNull()) {
        const QPixmap imagem = QPixmap::fromImage(m_anuncioImagem);
        resize(width() + LarguraAnuncio, qMax(height(), imagem.height()));
        ui->btnSair->move(ui->btnSair->x() - 2, ui->btnSair->y());
        ui->imgAnuncio->setPixmap(imagem);
        ui->imgAnuncio->setGeometry(width() - LarguraAnuncio, 0, imagem.width(), imagem.height());
        ui->imgAnuncio->show();
    }
}

void TfrmLogin::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xf4, 0xf5, 0xf7));
    const bool nuvem = m_login.SoftwareNuvem();
    QLinearGradient cabecalho(0, 0, 0, 70);
    cabecalho.setColorAt(0, nuvem ? QColor(0x2b, 0x6c, 0xb0) : QColor(0x53, 0x53, 0x53));
    cabecalho.setColorAt(1, nuvem ? QColor(0x1d, 0x4e, 0x80) : QColor(0x3a, 0x3a, 0x3a));
    p.fillRect(QRect(0, 0, width(), 70), cabecalho);
    p.setPen(QColor(0x9a, 0x9e, 0xa6));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // The first paint queues the slower start-up work instead of doing it here, so the window is
    // painted before any network wait. The flag keeps later repaints from queuing it again.
    if (!m_pintado) {
        m_pintado = true;
        QTimer::singleShot(0, this, [this] { primeiraPintura(); });
    }
}

// Remembers where inside the window the press fell. With the window at (100, 100) and a press at
// (130, 110) the offset is (30, 10), so moving the mouse to (150, 130) puts the window at (120,
// 120).
void TfrmLogin::mousePressEvent(QMouseEvent *event)
{
    // The borderless form is dragged by its picture.
    m_arrasto = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void TfrmLogin::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_arrasto);
}

// The click is passed on to the base class as well; without a banner address it opens nothing.
bool TfrmLogin::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == ui->imgAnuncio && evento->type() == QEvent::MouseButtonRelease && !m_anuncioUrl.isEmpty())
        QDesktopServices::openUrl(QUrl(m_anuncioUrl));
    return QDialog::eventFilter(objeto, evento);
}

void TfrmLogin::primeiraPintura()
{
    if (m_login.SoftwareNuvem()) {
        anuncioCarregar();
        // Lays the form out again because the picture may have arrived after the constructor's
        // call.
        layoutAplicar();
    }
    m_computadorId = ComputadorIdentificador();
    // Only a cloud login with a reconnection file beside the settings file tries to enter by
    // itself; an authorisation prompt always waits for a password.
    if (m_telaAutorizacao.isEmpty() && m_login.SoftwareNuvem()
        && ReconexaoArquivo::Existe(QFileInfo(m_login.ArquivoIni()).absolutePath()))
        ActionGuard::run([this] { loginAutomatico(); });
}

// Gives the banner only while it is current, both end days included: one running from day 1 to day
// 5 is still shown on day 5. A missing key reads as empty text, so a missing date yields nothing,
// whereas a missing title, image or address leaves that field empty.
std::optional<TfrmLogin::Anuncio> TfrmLogin::AnuncioLer(const QString &valor, const QDate &hoje)
{
    try {
        const Json::Value anuncio = Json::parseObject(valor);
        const auto texto = [&](const char *chave) {
            return anuncio.contains(chave) ? Json::toQString(anuncio[chave]) : QString();
        };
        const QDate inicio = QDate::fromString(texto("datainicial"), QStringLiteral("dd/MM/yyyy"));
        const QDate fim = QDate::fromString(texto("datafinal"), QStringLiteral("dd/MM/yyyy"));
        if (!inicio.isValid() || !fim.isValid() || hoje < inicio || hoje > fim)
            return std::nullopt;
        return Anuncio{texto("bannerurl"), texto("bannertitulo"), texto("bannerimagem")};
    } catch (const AppError &) {
        return std::nullopt;
    }
}

void TfrmLogin::anuncioCarregar()
{
    const QString servico = IniFile::load(m_login.ArquivoIni()).value(QStringLiteral("Tavrel"), QStringLiteral("ServicoAnuncio"));
    if (servico.isEmpty())
        return;
    try {
        HttpCliente http(m_sm.parametros().confiaveis);
        // The wait is cut to five seconds per transfer, as the banner is optional and the login
        // should not hang on it.
        http.tempoLimiteDefinir(5000);
        http.autenticacaoDefinir(QStringLiteral("conta|anuncios"), QString());
        const QString valor = TSM::ParseJsonResult(
            http.get(QStringLiteral("https://%1/jqw/TServidorClienteArea/getAnuncio/tavrel/aplicacao_windows").arg(servico)));
        const std::optional<Anuncio> anuncio = AnuncioLer(valor, Clock::today());
        if (!anuncio || !anuncio->imagem.startsWith(QLatin1String("https://")))
            return;
        QBuffer imagem;
        imagem.open(QIODevice::WriteOnly);
        http.baixar(anuncio->imagem, imagem);
        const QImage lida = QImage::fromData(imagem.data(), "JPEG");
        if (lida.isNull())
            return;
        // The fields are set only after the picture has been decoded, so a failure at an earlier
        // step leaves the form without a banner or a clickable address.
        m_anuncioImagem = lida;
        m_anuncioUrl = anuncio->url;
        ui->imgAnuncio->setToolTip(anuncio->titulo);
    } catch (const AppError &) {
        // No banner: the login goes on without it.
    }
}

// With no profiles in the list the number is 1, as happens in prompts that skip filling it.
int TfrmLogin::perfilEscolhido() const
{
    return ui->cbxBase->count() > 0 ? TLogin::PerfilNumero(ui->cbxBase->currentText()) : 1;
}

void TfrmLogin::btnOkClick()
{
    if (m_telaAutorizacao.isEmpty())
        aplicacaoEntrar();
    else
        autorizar();
}

// Connects on every attempt, before the password can be checked. The user name is remembered only
// after access is granted, so a refused name does not replace the last good one.
void TfrmLogin::aplicacaoEntrar()
{
    LoginPassos::BancoDadosConectar(m_sm, m_login, perfilEscolhido(), ui->edtConta->isVisible(), ui->edtConta->text());
    const LoginPassos::Verificacao v =
        LoginPassos::SenhaVerificar(m_sm, ui->txtUsuario->text(), ui->txtSenha->text(), m_computadorId);
    if (!v.acesso) {
        senhaIncorreta(v.recusa, v.excedido);
        return;
    }
    m_login.UltimoUsuarioLogadoSalvar(ui->txtUsuario->text());
    senhaCorreta(*v.acesso);
}

// Tries to enter with the saved token. False leaves the dialog open for the ordinary login; errors
// other than RemoteError pass to the guard in primeiraPintura.
bool TfrmLogin::loginAutomatico()
{
    LoginPassos::BancoDadosConectar(m_sm, m_login, perfilEscolhido(), ui->edtConta->isVisible(), ui->edtConta->text());
    std::optional<TLogin::Acesso> acesso;
    try {
        acesso = m_login.LoginAutomatico(m_sm.Conexao(), m_login.UltimoUsuarioLogado(), m_computadorId);
    } catch (const RemoteError &) {
        return false; // the token was refused (and the file is gone): the ordinary login
    }
    if (!acesso)
        return false;
    // senhaCorreta takes the user name from this field, so it must hold the token's user before
    // the call.
    ui->txtUsuario->setText(m_login.UltimoUsuarioLogado());
    senhaCorreta(*acesso);
    return true;
}

// Runs on the session that is already open and changes neither its user nor its connection. On
// success the authoriser's id is stored before accept, so it is there when the caller's exec
// returns.
void TfrmLogin::autorizar()
{
    bool administrador = false;
    qint32 id = 0;
    try {
        id = m_sm.Configuracao().UsuarioAutorizar(ui->txtUsuario->text(), ui->txtSenha->text(), m_telaAutorizacao, administrador);
    } catch (const RemoteError &e) {
        // The session keeps its own database connection: a prompt never closes it.
        senhaIncorreta(e.serverMessage(), e.serverMessage() == Excedido);
        return;
    }
    if (LoginPassos::AutorizacaoExigeAdministrador(m_telaAutorizacao) && !administrador) {
        MensagemInformacao(QStringLiteral("Somente 'Usuários Administradores' podem autorizar alterações!"));
        // The message has been shown already; throwing leaves before the name is saved or the
        // dialog accepted, so another user can still try.
        throw SilentAbort();
    }
    m_login.UltimoUsuarioLogadoSalvar(ui->txtUsuario->text());
    if (m_telaAutorizacao == QLatin1String("AcessoExterno"))
        IniComputadorIdGravar();
    m_autorizadorId = id;
    accept();
}

// Clears the password for another try; once the attempts are used up, the dialog closes as
// rejected.
void TfrmLogin::senhaIncorreta(const QString &mensagem, bool excedido)
{
    MensagemInformacao(mensagem);
    ui->txtSenha->clear();
    ui->txtSenha->setFocus();
    if (excedido)
        reject();
}

void TfrmLogin::senhaCorreta(const TLogin::Acesso &acesso)
{
    if (acesso.SenhaTrocaObrigatoria) {
        TfrmSenhaAlterar troca(m_sm, ui->txtSenha->text(), this);
        // A required password change comes before the login is completed: cancelling it rejects
        // the whole dialog and Concluir never runs.
        if (troca.exec() != QDialog::Accepted) {
            reject();
            return;
        }
    }
    // Runs before accept, so if it throws, the dialog is not reported as accepted.
    LoginPassos::Concluir(m_sm, m_modulos, acesso, ui->txtUsuario->text(), m_login.SoftwareNuvem(), m_computadorId);
    accept();
}

QString TfrmLogin::IniComputadorId() const
{
    return IniFile::load(m_login.ArquivoIni()).value(QStringLiteral("Tavrel"), QStringLiteral("Autorizacao"));
}

// Loads the file, changes one key and saves it, which carries the other settings over. The number
// is written as decimal text, the form in which IniComputadorId returns it.
void TfrmLogin::IniComputadorIdGravar()
{
    IniFile ini = IniFile::load(m_login.ArquivoIni());
    ini.setValue(QStringLiteral("Tavrel"), QStringLiteral("Autorizacao"), QString::number(m_computadorId));
    ini.save(m_login.ArquivoIni());
}
