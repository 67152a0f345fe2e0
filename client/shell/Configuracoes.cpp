/*
 * Edits three stores from one dialog: the computer's ini file, the password kept by the server,
 * and the user's row, with its choices as JSON in CONFIGURACOES and its picture in PAPELPAREDE.
 * FormShow fills the fields once, and btnGravarClick writes in the order ini, password, row.
 * Clearing the picture changes only the local row until that save, while a chosen theme is applied
 * at once as a preview that closing takes back. A step that must stop its caller throws
 * SilentAbort, which ends at the ActionGuard around the handlers.
 */
#include "client/shell/Configuracoes.h"

#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/Principal.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "client/shell/Tema.h"
#include "common/ConfiguracaoJson.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/Senhas.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/RemoteError.h"
#include "platform/ui/ActionGuard.h"
#include "server/shared/ArquivoIni.h"
#include "server/shared/TConfiguracoes.h"
#include "ui_Configuracoes.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QShowEvent>

namespace {

// Must stay above the two paths built from it: within one source file such constants are
// initialised in the order they are written.
const QStringList Windows{QStringLiteral("Aplicacao"), QStringLiteral("Windows")};
const QStringList CaminhoTema = Windows + QStringList{QStringLiteral("Tema")};
const QStringList CaminhoAgenda = Windows + QStringList{QStringLiteral("Agenda")};
const QString TemaPadrao = QStringLiteral("Whidbey");

ClientDataSet &usuario(ModulosCliente &modulos)
{
    return modulos.DMO().dataSet(QStringLiteral("cdsUsuario"));
}

} // namespace

TfrmConfiguracoes::TfrmConfiguracoes(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmConfiguracoes>()), m_sm(sm), m_modulos(modulos),
      m_arquivoIni(ArquivoIniDoPrograma(QStringLiteral("Tavrel")))
{
    ui->setupUi(this);
    ui->ComboBoxTema->addItems(TTema::Temas());
    ui->pnServidorInformacao->hide();
    // Turns a member function into a slot that runs under ActionGuard, so an exception in a
    // handler does not escape into Qt's event loop. The method pointer is copied into the slot,
    // which outlives this constructor.
    const auto guardado = [this](auto metodo) { return [this, metodo] { ActionGuard::run([&] { (this->*metodo)(); }); }; };
    connect(ui->btnGravar, &QPushButton::clicked, this, guardado(&TfrmConfiguracoes::btnGravarClick));
    connect(ui->btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnLocalizarBD, &QToolButton::clicked, this, guardado(&TfrmConfiguracoes::btnLocalizarBDClick));
    connect(ui->btnLocalizarEditor, &QToolButton::clicked, this, guardado(&TfrmConfiguracoes::btnLocalizarEditorClick));
    // The signal activated comes only from the user's choice; setCurrentIndex in FormShow does not
    // raise it, so filling the dialog applies no theme.
    connect(ui->ComboBoxTema, &QComboBox::activated, this, guardado(&TfrmConfiguracoes::ComboBoxTemaClick));
    connect(ui->pcGrade, &QTabWidget::currentChanged, this, [this, guardado](int) {
        if (ui->pcGrade->currentWidget() == ui->tsSenha)
            ui->txtSenhaNova->setFocus();
        else if (ui->pcGrade->currentWidget() == ui->tsPapelParede)
            guardado(&TfrmConfiguracoes::tsPapelParedeShow)();
    });
    ui->txtSenhaAtual->installEventFilter(this);
    ui->txtSenhaNova->installEventFilter(this);
    ui->txtSenhaConfirmacao->installEventFilter(this);
    connect(ui->ImagePapelParede, &QLabel::customContextMenuRequested, this, [this, guardado](const QPoint &ponto) {
        QMenu menu(this);
        connect(menu.addAction(QStringLiteral("Incluir")), &QAction::triggered, this, guardado(&TfrmConfiguracoes::mnuIncluir1Click));
        connect(menu.addAction(QStringLiteral("Limpar")), &QAction::triggered, this, guardado(&TfrmConfiguracoes::mnuLimpar1Click));
        connect(menu.addAction(QStringLiteral("Salvar Foto")), &QAction::triggered, this,
                guardado(&TfrmConfiguracoes::menuSalvarFoto1Click));
        menu.exec(ui->ImagePapelParede->mapToGlobal(ponto));
    });
}

TfrmConfiguracoes::~TfrmConfiguracoes() = default;

void TfrmConfiguracoes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    // Set before the load, so showing the dialog again does not overwrite what the user has typed.
    m_mostrado = true;
    ActionGuard::run([this] { FormShow(); });
}

// A missing key and settings that cannot be parsed both come back empty, and the callers take
// empty as "not chosen".
QString TfrmConfiguracoes::usuarioJson(const QStringList &caminho, const QString &chave) const
{
    try {
        return JsonValorObter(LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("CONFIGURACOES")).toString(), chave, caminho);
    } catch (const std::exception &) {
        return {}; // a value the user's settings do not hold
    }
}

QString TfrmConfiguracoes::temaArmazenado() const
{
    const QString tema = usuarioJson(CaminhoTema, QStringLiteral("Nome"));
    return tema.isEmpty() ? TemaPadrao : tema;
}

void TfrmConfiguracoes::FormShow()
{
    if (QWidget *principal = QApplication::activeWindow())
        setWindowIcon(principal->windowIcon());
    LoginPassos::UsuarioLongosLer(m_modulos);
    // Decides what the dialog offers: only with Firebird is the database path asked for and are
    // the server fields filled. FormClose uses the same flag.
    m_local = m_sm.Utils().ServidorBancoDados() == QLatin1String("Firebird");
    const TConfiguracoes::DadosIni ini =
        TConfiguracoes::ComArquivo(m_arquivoIni).RecuperarDadosIni(m_local ? TfrmPrincipal::DatabasePath(m_sm) : QString());
    if (m_local) {
        ui->txtBancoDados->setText(ini.BancoDados);
        ui->txtIP->setText(ini.Ip);
        ui->txtPorta->setText(ini.Porta);
    } else {
        ui->groupServidor->setEnabled(false);
        ui->pnServidorInformacao->show();
    }
    ui->txtEditor->setText(ini.Editor);
    ui->txtUsuario->setText(ini.Usuario);
    const QString tema = usuarioJson(CaminhoTema, QStringLiteral("Nome"));
    ui->lblTemaAtual->setText(tema.isEmpty() ? TemaPadrao : tema);
    // Searches for the stored name, not the default. With none stored the label reads Whidbey but
    // the box normally has no selection, and btnGravarClick then skips the theme instead of
    // storing a default nobody chose.
    ui->ComboBoxTema->setCurrentIndex(ui->ComboBoxTema->findText(tema, Qt::MatchExactly));
    m_exibirCarregado = usuarioJson(CaminhoAgenda, QStringLiteral("Exibir")) == Sim;
    ui->ckbCentralRelacionamentoExibir->setChecked(m_exibirCarregado);
    ui->lblNome->setText(LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("NOME")).toString());
    ui->lblEmail->setText(LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("EMAIL")).toString());
    ui->lblTelefone->setText(LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("TELEFONE")).toString());
    senhaBloquear(true);
}

// The flag and the two read-only fields change together here: btnGravarClick relies on the flag to
// know whether a new password may have been typed.
void TfrmConfiguracoes::senhaBloquear(bool bloquear)
{
    m_senhaLiberada = !bloquear;
    ui->txtSenhaNova->setReadOnly(bloquear);
    ui->txtSenhaConfirmacao->setReadOnly(bloquear);
}

void TfrmConfiguracoes::txtSenhaAtualExit()
{
    const QString atual = ui->txtSenhaAtual->text();
    // Once unlocked, leaving the field again does not ask the server a second time.
    if (atual.isEmpty() || m_senhaLiberada)
        return;
    if (!TConfiguracoes::SenhaValidar(m_sm.Conexao(), atual)) {
        MensagemInformacao(QStringLiteral("A senha atual não é válida!\r\nPor favor, verifique para continuar..."));
        return;
    }
    senhaBloquear(false);
    ui->txtSenhaNova->setFocus();
}

// Serves both the field's exit and the save. The error is shown here and replaced by SilentAbort,
// so a mismatch also stops btnGravarClick before anything goes to the server.
void TfrmConfiguracoes::txtSenhaConfirmacaoExit()
{
    try {
        TConfiguracoes::SenhaConfirmar(ui->txtSenhaNova->text(), ui->txtSenhaConfirmacao->text());
    } catch (const AppError &e) {
        MensagemInformacao(e.message());
        ui->txtSenhaNova->setFocus();
        throw SilentAbort();
    }
}

bool TfrmConfiguracoes::eventFilter(QObject *objeto, QEvent *evento)
{
    // The current password is checked on leaving its field and again on a click in the new one,
    // which covers a user who goes straight there. The confirmation is compared only when unlocked
    // and not empty, so tabbing through it blank raises no message.
    if (evento->type() == QEvent::FocusOut && objeto == ui->txtSenhaAtual)
        ActionGuard::run([this] { txtSenhaAtualExit(); });
    else if (evento->type() == QEvent::MouseButtonPress && objeto == ui->txtSenhaNova)
        ActionGuard::run([this] { txtSenhaAtualExit(); });
    else if (evento->type() == QEvent::FocusOut && objeto == ui->txtSenhaConfirmacao && m_senhaLiberada
             && !ui->txtSenhaConfirmacao->text().isEmpty())
        ActionGuard::run([this] { txtSenhaConfirmacaoExit(); });
    // The filter only watches: the event goes on to the field whatever the check found.
    return QDialog::eventFilter(objeto, evento);
}

void TfrmConfiguracoes::btnGravarClick()
{
    // The computer's keys first: a refused password below leaves them written.
    TConfiguracoes::ComArquivo(m_arquivoIni).SalvarArquivoIni(ui->txtEditor->text(), ui->txtUsuario->text());
    // With the fields still locked the password is left out and the rest is saved. Otherwise the
    // match and the strength are tested here first, and the server is called last.
    if (m_senhaLiberada) {
        txtSenhaConfirmacaoExit();
        const QString nova = ui->txtSenhaNova->text();
        if (!ValidarSenha(nova)) {
            MensagemInformacao(SenhaFracaMensagem());
            throw SilentAbort();
        }
        try {
            TConfiguracoes::Salvar(m_sm.Conexao(), ui->txtSenhaAtual->text(), nova, ui->txtSenhaConfirmacao->text());
        } catch (const RemoteError &e) {
            MensagemInformacao(e.serverMessage());
            throw SilentAbort();
        }
        // Locks again after a successful change, so the next save does not send the password anew
        // and another change must begin with the current one.
        senhaBloquear(true);
        ui->txtSenhaNova->clear();
        ui->txtSenhaConfirmacao->clear();
    }

    // The user's choices, each written only when it changed: a value the settings hold otherwise stays.
    LoginPassos::UsuarioLongosLer(m_modulos);
    const QString lidas = LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("CONFIGURACOES")).toString();
    if (!lidas.trimmed().isEmpty()) {
        Json::Value documento = Json::parseObject(lidas);
        bool mudou = false;
        const bool exibir = ui->ckbCentralRelacionamentoExibir->isChecked();
        // Compared with the state at loading, not with the JSON: a key that is missing and a box
        // left unticked are both false, so no "Exibir" is added.
        if (exibir != m_exibirCarregado)
            mudou = JsonValorDefinir(documento, CaminhoAgenda, QStringLiteral("Exibir"), exibir ? Sim : Nao) || mudou;
        const QString tema = ui->ComboBoxTema->currentText();
        // The call stands to the left of ||; on the right it would be skipped whenever the choice
        // above had already set mudou.
        if (!tema.isEmpty() && tema != usuarioJson(CaminhoTema, QStringLiteral("Nome")))
            mudou = JsonValorDefinir(documento, CaminhoTema, QStringLiteral("Nome"), tema) || mudou;
        if (mudou && LoginPassos::UsuarioEditar(m_modulos)) {
            usuario(m_modulos).setValue(QStringLiteral("CONFIGURACOES"), Json::dump(documento));
            usuario(m_modulos).post();
        }
    }
    // Outside the block above because the row may also hold a picture change posted earlier from
    // the menu. With 0 errors tolerated, a positive result means the update failed, and the save
    // stops before its success message.
    ClientDataSet &linha = usuario(m_modulos);
    if (linha.isActive() && DataSetAlterado(linha) && linha.applyUpdates(0) > 0)
        throw SilentAbort();
    // The new baseline, so a second save in the same dialog compares with what has just been
    // stored.
    m_exibirCarregado = ui->ckbCentralRelacionamentoExibir->isChecked();
    ui->lblTemaAtual->setText(temaArmazenado());
    ui->txtSenhaAtual->clear();
    FormulariosAbertos::Executar(QStringLiteral("TfrmPrincipal.PapelParedeCarregar"));
    MensagemInformacao(QStringLiteral("Configurações gravadas com sucesso!"));
}

// Reaches the main window by the name of a registered action, so the dialog needs no pointer to
// it.
void TfrmConfiguracoes::temaAplicar(const QString &tema)
{
    FormulariosAbertos::Executar(QStringLiteral("TfrmPrincipal.AplicarTema"), {tema});
}

void TfrmConfiguracoes::ComboBoxTemaClick()
{
    temaAplicar(ui->ComboBoxTema->currentText());
}

void TfrmConfiguracoes::papelParedeMostrar()
{
    const QByteArray jpeg = LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("PAPELPAREDE")).toByteArray();
    // Bytes that do not decode give a null image and are treated like no picture at all.
    const QImage imagem = jpeg.isEmpty() ? QImage() : QImage::fromData(jpeg);
    if (imagem.isNull()) {
        ui->ImagePapelParede->setPixmap(QPixmap());
        ui->ImagePapelParede->setText(QStringLiteral("SEM IMAGEM"));
        return;
    }
    // Fits the picture inside the label without distortion: 800 x 400 in a 200 x 200 label becomes
    // 200 x 100. A smaller picture is enlarged the same way.
    ui->ImagePapelParede->setPixmap(
        QPixmap::fromImage(imagem).scaled(ui->ImagePapelParede->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmConfiguracoes::tsPapelParedeShow()
{
    LoginPassos::UsuarioLongosLer(m_modulos);
    papelParedeMostrar();
}

void TfrmConfiguracoes::mnuIncluir1Click()
{
    if (!TfrmPrincipal::ImagemJpegAbrir(usuario(m_modulos), QStringLiteral("PAPELPAREDE"), ui->ImagePapelParede,
                                        [this] { return LoginPassos::UsuarioEditar(m_modulos); }))
        throw SilentAbort();
}

// The null value is posted to the local row only; applyUpdates in btnGravarClick sends it.
void TfrmConfiguracoes::mnuLimpar1Click()
{
    if (!LoginPassos::UsuarioEditar(m_modulos))
        return;
    usuario(m_modulos).setValue(QStringLiteral("PAPELPAREDE"), QVariant());
    usuario(m_modulos).post();
    papelParedeMostrar();
}

// A set ArquivoEscolher answers in place of the dialogs. An empty result means that the user
// cancelled.
QString TfrmConfiguracoes::arquivo(const QString &titulo, const QString &nome, bool salvar)
{
    if (ArquivoEscolher)
        return ArquivoEscolher(titulo, nome, salvar);
    return salvar ? QFileDialog::getSaveFileName(this, titulo, nome, QStringLiteral("Imagens (*.jpg)"))
                  : QFileDialog::getOpenFileName(this, titulo, nome);
}

void TfrmConfiguracoes::menuSalvarFoto1Click()
{
    const QByteArray jpeg = LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("PAPELPAREDE")).toByteArray();
    if (jpeg.isEmpty())
        return;
    const QString destino = arquivo(QStringLiteral("Salvar Foto"), QStringLiteral("Papel de Parede.jpg"), true);
    if (destino.isEmpty())
        throw SilentAbort();
    // The picture is decoded and encoded again at quality 90, so the file is not a byte copy of
    // the field. Undecodable bytes give a null image, whose save fails and ends in the same error
    // as an unwritable path.
    if (!QImage::fromData(jpeg).save(destino, "JPEG", 90))
        throw AppError(QStringLiteral("Não foi possível gravar a imagem em %1.").arg(destino));
}

void TfrmConfiguracoes::btnLocalizarBDClick()
{
    const QString escolhido = arquivo(QStringLiteral("Local do Banco de Dados"), ui->txtBancoDados->text(), false);
    // Cancelling keeps the path already shown.
    if (!escolhido.isEmpty())
        ui->txtBancoDados->setText(escolhido);
}

void TfrmConfiguracoes::btnLocalizarEditorClick()
{
    const QString escolhido = arquivo(QStringLiteral("Local do Editor"), ui->txtEditor->text(), false);
    if (!escolhido.isEmpty())
        ui->txtEditor->setText(escolhido);
}

// Returns false to keep the dialog open, which happens only when the user does not confirm leaving
// with a blank path; spaces alone count as blank.
bool TfrmConfiguracoes::FormClose()
{
    // Only where there is a path: the cloud's database has none and would ask at every close.
    if (m_local && m_mostrado && ui->txtBancoDados->text().trimmed().isEmpty()
        && MensagemSimNao(QStringLiteral("Para entrar no sistema é necessário o caminho do Banco de Dados.\r\nDeseja sair?"),
                          PromptIcon::Information, PromptButton::No)
               != PromptButton::Yes)
        return false;
    senhaBloquear(true);
    temaAplicar(temaArmazenado()); // undoes a preview not saved
    return true;
}

// Overridden here because the button, Esc and the window's close box all end in done. fechar
// starts true, so an error inside FormClose cannot trap the user in the dialog.
void TfrmConfiguracoes::done(int resultado)
{
    bool fechar = true;
    ActionGuard::run([&] { fechar = FormClose(); });
    if (fechar)
        QDialog::done(resultado);
}
