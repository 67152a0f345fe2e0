/*
 * Runs an e-mail composer that sends through the server or hands the message to the desktop's mail
 * program. The constructor wires the buttons and registers the operations by which other screens
 * fill in a message; the first show then runs FormShow, which loads the defaults and takes over
 * the person waiting in cdsEmail. Sending reads the fields and the attachment list at that moment.
 * m_enviando blocks leaving during a server send, and m_recusado tells callers that the user
 * declined an inactive person. EmailPessoaEnviar prepares cdsEmail and then opens or reuses the
 * composer.
 */
#include "client/email/EnviarEmail.h"

#include "client/search/PesquisaPadrao.h"
#include "client/search/PesquisaPadraoEscolhido.h"
#include "client/email/EnviarEmailRegras.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "common/editor/RichEditTexto.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Arquivos.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/RemoteError.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/MdiWindows.h"
#include "ui_EnviarEmail.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTextDocument>
#include <memory>

TfrmEnviarEmail::TfrmEnviarEmail(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TfrmEnviarEmail>()), m_sm(sm), m_modulos(modulos)
{
    m_ui->setupUi(this);
    // "Modelos de cartas": the contract printer in its e-mail context, which puts the chosen letter,
    // merged for the recipient, into this e-mail.
    ActionGuard::connect(m_ui->btnImprimirContrato, [this] {
        // The pointer owns the screen and destroys it when the handler ends, also after an
        // exception. The properties are set before exec so that they are there while the dialog
        // runs.
        std::unique_ptr<QWidget> impressao(Formularios::Obter(QStringLiteral("TfrmImprimirContrato"))());
        impressao->setProperty("ImprimirContratoTela", QStringLiteral("EnviarEmail"));
        impressao->setProperty("Titulo", QStringLiteral("Enviar e-mail"));
        if (auto *dialogo = qobject_cast<QDialog *>(impressao.get())) {
            // The flags are passed again because setParent with a parent alone clears the window
            // flags, which would embed the dialog in this window.
            dialogo->setParent(window(), dialogo->windowFlags());
            dialogo->exec();
        }
    });
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmEnviarEmail.ModeloAplicar"), [this](const QVariantList &a) {
        m_ui->txtAssunto->setText(a.value(0).toString());
        RichEditTextoCarregar(*m_ui->memoMensagem->document(), a.value(1).toString());
        return QVariant();
    });
    m_ui->pgsEnvio->setCurrentWidget(m_ui->pagMensagem);
    // Other screens hand a message to write: the addresses, the body's lines and the subject (the property
    // form's links; the registers' "E-mail's:"), unless the user chose not to write to an inactive person.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmEnviarEmail.EmailRedigir"), [this](const QVariantList &a) {
        // A refused composer is only waiting for its queued close, and EmailRedigir would call
        // show on it again.
        if (m_recusado)
            return QVariant();
        EmailRedigir(a.value(0).toString(), a.value(1).toString());
        // Without body lines the text already in the editor stays.
        const QStringList linhas = a.value(2).toStringList();
        if (!linhas.isEmpty())
            m_ui->memoMensagem->setPlainText(linhas.join(QLatin1Char('\n')));
        // The count is tested, not the text, so a caller can pass an empty subject to clear the
        // field, while three arguments leave it alone.
        if (a.size() > 3) // the subject, when the caller writes one
            m_ui->txtAssunto->setText(a.value(3).toString());
        return QVariant();
    });

    // Files other screens attach (the property's photos).
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmEnviarEmail.AnexosIncluir"), [this](const QVariantList &a) {
        AnexosIncluir(a.value(0).toStringList());
        return QVariant();
    });

    ActionGuard::connect(m_ui->btnEnviar, [this] {
        if (m_ui->cbEnvioProgramaEmail->isChecked())
            EmailClienteEnviar();
        else
            EmailSmtpEnviar();
    });
    ActionGuard::connect(m_ui->btnSair, [this] { fechar(); });
    ActionGuard::connect(m_ui->btnPara, [this] { btnParaClick(); });
    ActionGuard::connect(m_ui->btnVoltar, [this] { btnVoltarClick(); });
    ActionGuard::connect(m_ui->btnAnexo, [this] { anexar(); });
    ActionGuard::connect(m_ui->cbEnvioProgramaEmail, [this] {
        m_ui->edtComCopiaOculta->setText(CopiaOcultaAlternar(m_ui->cbEnvioProgramaEmail->isChecked(),
                                                             m_ui->edtComCopiaOculta->text(), m_ui->edtResponderPara->text()));
    });

    auto *incluir = new QAction(QStringLiteral("Incluir"), m_ui->ListBoxAnexar);
    auto *remover = new QAction(QStringLiteral("Remover"), m_ui->ListBoxAnexar);
    m_ui->ListBoxAnexar->addActions({incluir, remover});
    ActionGuard::connect(incluir, [this] { anexar(); });
    ActionGuard::connect(remover, [this] { anexosRemover(); });

    QTextEdit *memo = m_ui->memoMensagem;
    // Focus goes back to the text after each format button, so typing continues in the new format.
    connect(m_ui->btnNegrito, &QToolButton::clicked, memo, [memo](bool b) {
        memo->setFontWeight(b ? QFont::Bold : QFont::Normal);
        memo->setFocus();
    });
    connect(m_ui->btnItalico, &QToolButton::clicked, memo, [memo](bool b) {
        memo->setFontItalic(b);
        memo->setFocus();
    });
    connect(m_ui->btnSublinhado, &QToolButton::clicked, memo, [memo](bool b) {
        memo->setFontUnderline(b);
        memo->setFocus();
    });
    // Moves the buttons along with the cursor. setChecked does not emit clicked, so this does not
    // format the text again.
    connect(memo, &QTextEdit::currentCharFormatChanged, this, [this](const QTextCharFormat &formato) {
        m_ui->btnNegrito->setChecked(formato.fontWeight() >= QFont::Bold);
        m_ui->btnItalico->setChecked(formato.fontItalic());
        m_ui->btnSublinhado->setChecked(formato.fontUnderline());
    });
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares it forward.
TfrmEnviarEmail::~TfrmEnviarEmail() = default;

void TfrmEnviarEmail::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_mostrado)
        return;
    // Set before FormShow, which may open a question, so that a further show event neither asks
    // again nor overwrites what the user has typed.
    m_mostrado = true;
    ActionGuard::run([this] { FormShow(); });
}

// Runs on the first show, after a pick in the person search and when EmailPessoaEnviar reuses an
// open composer. Each run clears an earlier refusal and sets the defaults again, but leaves
// subject, body and attachments alone. Without a row in cdsEmail the recipients also stay as they
// are.
bool TfrmEnviarEmail::FormShow()
{
    m_recusado = false;
    ClientDataSet &configuracoes = m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    if (!configuracoes.isActive())
        configuracoes.open();
    const QString emailUsuario = LoginPassos::UsuarioCampo(m_modulos, QStringLiteral("EMAIL")).toString().trimmed();
    const bool programaEmail = configuracoes.value(QStringLiteral("EMAILENVIOVIAOUTLOOK")).toString() == Sim;
    m_ui->cbEnvioProgramaEmail->setChecked(programaEmail);
    // The user's own address becomes the hidden copy only when the server sends. A user without an
    // address leaves both fields untouched.
    if (!programaEmail && !emailUsuario.isEmpty())
        m_ui->edtComCopiaOculta->setText(emailUsuario);
    if (!emailUsuario.isEmpty())
        m_ui->edtResponderPara->setText(emailUsuario);

    // The person a register screen asked for; used once, so a later plain composer starts empty.
    ClientDataSet &pessoa = m_modulos.DMO().dataSet(QStringLiteral("cdsEmail"));
    if (pessoa.isActive() && !pessoa.isEmpty()) {
        const QString email1 = pessoa.value(QStringLiteral("EMAIL1")).toString();
        const QString email2 = pessoa.value(QStringLiteral("EMAIL2")).toString();
        const bool inativo = pessoa.value(QStringLiteral("INATIVO")).toString() == Sim;
        const QString nome = pessoa.value(QStringLiteral("NOMERAZAO")).toString();
        // The values were copied above because the row is gone once the set closes. Closing before
        // the question uses the person up whatever the answer is.
        pessoa.close();
        if (inativo
            && MensagemSimNao(QStringLiteral("O cadastro ") + nome + QStringLiteral(" encontra-se inativo.") + QStringLiteral("\r\n")
                              + QStringLiteral("Deseja continuar?"))
                   != PromptButton::Yes) {
            m_recusado = true;
            // Queued because FormShow can be running inside showEvent, where closing would cut
            // into the showing. Until the event loop gets to it, m_recusado and the false result
            // stop the callers.
            QMetaObject::invokeMethod(this, &TfrmEnviarEmail::fechar, Qt::QueuedConnection);
            return false;
        }
        m_ui->txtEmail->setText(DestinatariosPessoa(email1, email2));
    }
    return true;
}

void TfrmEnviarEmail::btnParaClick()
{
    // The person picked is this composer's: it shows the addresses the search left in cdsEmail.
    FormulariosAbertos::Registrar(this, PesquisaPadraoEscolhido::Operacao(QStringLiteral("TfrmEnviarEmail")),
                                  [this](const QVariantList &) { return QVariant(FormShow()); });
    // The mode is a static member shared by all person searches, so it is set right before this
    // one is built. Closing the set drops the rows of an earlier search.
    TfrmPesquisaPadrao::PesquisaPadraoTela = QStringLiteral("EnviarEmail");
    m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao")).close();
    TfrmPesquisaPadrao pesquisa(m_sm, m_modulos, this);
    pesquisa.exec();
}

// The first show runs FormShow, which fills the recipients again if cdsEmail still holds a person.
// The focus is set last, once the form is visible.
void TfrmEnviarEmail::EmailRedigir(const QString &Email1, const QString &Email2)
{
    m_ui->txtEmail->setText(DestinatariosPessoa(Email1, Email2));
    show();
    m_ui->txtAssunto->setFocus();
}

QStringList TfrmEnviarEmail::Anexos() const
{
    QStringList arquivos;
    // The full path is in the item's user data; the visible text is only the file name and can be
    // the same for files of different folders.
    for (int i = 0; i < m_ui->ListBoxAnexar->count(); ++i)
        arquivos.append(m_ui->ListBoxAnexar->item(i)->data(Qt::UserRole).toString());
    return arquivos;
}

void TfrmEnviarEmail::AnexosIncluir(const QStringList &arquivos)
{
    // The list shows the names; the folder is in the hint.
    for (const QString &arquivo : arquivos) {
        // The list is read again for each file, so a path repeated within the same call is also
        // added once. Paths are compared as exact text.
        if (Anexos().contains(arquivo))
            continue;
        // Giving the list as parent appends the item and makes the list its owner.
        auto *item = new QListWidgetItem(QFileInfo(arquivo).fileName(), m_ui->ListBoxAnexar);
        item->setData(Qt::UserRole, arquivo);
        item->setToolTip(QDir::toNativeSeparators(arquivo));
    }
}

void TfrmEnviarEmail::anexar()
{
    // A cancelled dialog answers an empty list, which adds nothing.
    AnexosIncluir(QFileDialog::getOpenFileNames(this, QStringLiteral("Anexar Arquivo"), QString(),
                                                QStringLiteral("Todos Arquivos (*)")));
}

void TfrmEnviarEmail::anexosRemover()
{
    // Deleting an item also takes it out of the list. selectedItems returns a separate list of
    // pointers, so the loop is not disturbed.
    qDeleteAll(m_ui->ListBoxAnexar->selectedItems());
}

// Writes at the top, so the newest line is read first and a text of several lines has to be logged
// from its last line to its first.
void TfrmEnviarEmail::logInserir(const QString &linha)
{
    QTextCursor cursor(m_ui->StatusMemo->document());
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(linha + QLatin1Char('\n'));
}

// The hidden copy and the reply address stay, since they are the user's defaults and FormShow does
// not run again for the next message.
void TfrmEnviarEmail::mensagemLimpar()
{
    m_ui->txtEmail->clear();
    m_ui->txtAssunto->clear();
    m_ui->edtComCopia->clear();
    m_ui->memoMensagem->clear();
    m_ui->ListBoxAnexar->clear();
}

void TfrmEnviarEmail::EmailSmtpEnviar()
{
    // Everything listed goes, or nothing: a missing file stops the send before the panel shows.
    const DataPacket anexos = AnexosLer(Anexos());
    // Works on a copy so that the title does not change the document being edited. toHtml writes
    // that title into the page's head, so the subject travels with the body.
    std::unique_ptr<QTextDocument> corpo(m_ui->memoMensagem->document()->clone());
    corpo->setMetaInformation(QTextDocument::DocumentTitle, m_ui->txtAssunto->text());
    const QString mensagem = MensagemJson({m_ui->txtEmail->text(), m_ui->edtComCopia->text(), m_ui->edtComCopiaOculta->text(),
                                           m_ui->edtResponderPara->text(), m_ui->txtAssunto->text(), corpo->toHtml()});

    m_ui->StatusMemo->clear();
    m_ui->lblEnviandoEmail->setText(QStringLiteral("Enviando e-mail. Aguarde..."));
    m_ui->Progresso->setValue(1);
    m_ui->Progresso->show();
    m_ui->pgsEnvio->setCurrentWidget(m_ui->panelEnviar);
    // Painted at once, because the send starts in this same call, before control returns to the
    // event loop.
    m_ui->panelEnviar->repaint();
    m_ui->Progresso->setValue(2);

    QString status;
    QString erro;
    // While this is set, btnVoltarClick and closeEvent refuse to leave. Each way out of the call
    // must clear it, or the composer could no longer be closed.
    m_enviando = true;
    try {
        status = m_sm.Email().Enviar(mensagem, anexos, erro);
    } catch (const RemoteError &e) {
        // An error reported by the server joins the errors that Enviar returns through erro, so
        // both end in the same log and message below.
        erro = e.serverMessage();
    } catch (...) {
        // A lost connection goes to the error translator; the message stays for another try.
        m_enviando = false;
        m_ui->pgsEnvio->setCurrentWidget(m_ui->pagMensagem);
        throw;
    }
    m_enviando = false;
    m_ui->Progresso->setValue(3);
    for (const QString &linha : status.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        logInserir(QStringLiteral("Status: ") + linha);
    if (!erro.isEmpty()) {
        // Logged in reverse because logInserir puts each line on top: the user reads that the
        // e-mail could not be sent, then the usual cause, then the error itself.
        logInserir(QStringLiteral("ERRO: ") + erro);
        logInserir(QStringLiteral("via  proxy."));
        logInserir(QStringLiteral("Isto ocorre quando não se está conectado a internet ou navegando"));
        logInserir(QStringLiteral("Não foi possível enviar o e-mail."));
        m_ui->lblEnviandoEmail->setText(QStringLiteral("Não foi possível enviar o e-mail."));
        m_ui->Progresso->hide();
        // Ends the action before mensagemLimpar, so the message is kept for another try. The panel
        // with the log stays until the user goes back.
        throw SilentAbort();
    }
    m_ui->Progresso->setValue(m_ui->Progresso->maximum());
    logInserir(QStringLiteral("e-mail enviado com sucesso."));
    m_ui->lblEnviandoEmail->setText(QStringLiteral("E-mail enviado com sucesso."));
    mensagemLimpar();
}

// Passes on recipients, subject, the body as plain text and the attachments; formatting, copies
// and reply address are not handed over. The attachments are checked before the program is
// started. The composer is not cleared afterwards, and the outcome appears only in lblStatus.
void TfrmEnviarEmail::EmailClienteEnviar()
{
    const QStringList anexos = Anexos();
    AnexosVerificar(anexos);
    const int resultado = EmailProgramaPadraoEnviar(
        ProgramaEmailMensagem(m_ui->txtEmail->text(), m_ui->txtAssunto->text(), m_ui->memoMensagem->toPlainText(), anexos), m_lancador);
    m_ui->lblStatus->setText(ProgramaEmailStatus(resultado));
}

void TfrmEnviarEmail::btnVoltarClick()
{
    if (m_enviando) {
        MensagemAtencao(QStringLiteral("A T E N Ç Ã O! ") + QStringLiteral("\r\n") + QStringLiteral("Aguarde o término do envio..."));
        return;
    }
    m_ui->pgsEnvio->setCurrentWidget(m_ui->pagMensagem);
}

// Closing the child window also asks this form to close, so closeEvent can still refuse during a
// send.
void TfrmEnviarEmail::fechar()
{
    // In the main window the child window goes with the form.
    if (auto *janela = qobject_cast<QMdiSubWindow *>(parentWidget()))
        janela->close();
    else
        close();
}

// The test for a running send comes first, so a refused close deletes nothing. The attachment list
// holds only paths, so files left for the composer have to last until it really closes.
void TfrmEnviarEmail::closeEvent(QCloseEvent *event)
{
    if (m_enviando) {
        event->ignore();
        return;
    }
    // Files other screens leave in the program folder for the composer to attach.
    ArquivosExcluir(CaminhoAplicacao() + QStringLiteral("COD*.JPG"));
    ArquivosExcluir(CaminhoAplicacao() + QStringLiteral("BOLETO.PDF"));
    QWidget::closeEvent(event);
}

TfrmEnviarEmail *EmailPessoaEnviar(QMdiArea &area, TSM &sm, ModulosCliente &modulos, const QString &parametro, qint32 id)
{
    ClientDataSet &pessoa = modulos.DMO().dataSet(QStringLiteral("cdsEmail"));
    pessoa.close();
    // Every parameter is reset before one is set, or the key of an earlier call with another
    // parameter would still take part in the query.
    for (auto it = pessoa.params().begin(); it != pessoa.params().end(); ++it)
        it.value() = 0;
    pessoa.setParam(parametro, id);
    pessoa.open();
    if (pessoa.isEmpty())
        throw AppError(QStringLiteral("Cadastro não encontrado."));
    // Read now because FormShow closes the set once it has taken the person over.
    const QString email1 = pessoa.value(QStringLiteral("EMAIL1")).toString();
    const QString email2 = pessoa.value(QStringLiteral("EMAIL2")).toString();

    // Has to be asked before the open call, after which a composer exists either way.
    const bool aberto = MdiWindows::find(area, QStringLiteral("TfrmEnviarEmail")) != nullptr;
    // The guarded pointer turns null if the composer is destroyed while it is opened and shown.
    // The mode is cleared only when a new composer is made.
    QPointer<TfrmEnviarEmail> composer = qobject_cast<TfrmEnviarEmail *>(MdiWindows::open(area, QStringLiteral("TfrmEnviarEmail"), [&] {
        TfrmEnviarEmail::EnviarEmailTela.clear();
        return new TfrmEnviarEmail(sm, modulos);
    }));
    if (!composer)
        return nullptr;
    // A composer already on screen has had its first show, so showEvent will not run FormShow
    // again and it is called here for the new person.
    if (aberto && !composer->FormShow())
        return nullptr;
    // Covers the new composer, whose FormShow ran from its show event and could leave its answer
    // only in this flag.
    if (composer->Recusado())
        return nullptr;
    composer->EmailRedigir(email1, email2);
    return composer;
}
