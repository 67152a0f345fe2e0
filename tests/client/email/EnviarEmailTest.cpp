// The e-mail composer on a real server over TCP, on both databases, sending to a mail server of the
// test's own on loopback (STARTTLS with a certificate made for the test): what the user types
// arrives as the mail server sees it, the SMTP password stays on the server, refusals are shown.
#include "client/email/EnviarEmail.h"
#include "client/email/EnviarEmailRegras.h"
#include "client/email/FormulariosEmail.h"
#include "client/shell/Formularios.h"
#include "client/shell/Principal.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/TransportPassword.h"
#include "platform/ui/MdiWindows.h"
#include "server/services/email/TServidorEmail.h"
#include "server/shared/TLogin.h"
#include "tests/client/email/MimeLeitura.h"
#include "tests/client/email/SmtpTeste.h"
#include "tests/client/shell/AmbienteInerte.h"
#include "tests/server/services/ServicoTeste.h"
#include "tests/support/TestCertificate.h"
#include "tests/support/TestServer.h"
#include "ui_EnviarEmail.h"
#include "tests/support/JanelasTeste.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace {

// The password SmtpTeste accepts and, by default, the one configurar() stores in the settings. The
// first test also searches the settings and the log for it, so it has to be text that turns up
// nowhere else.
const QString SenhaSmtp = QStringLiteral("Smtp-s3nh4-9921");

// Fixture for the composer tests. The desktop session (sm, modulos) is opened by configurar() and
// the window is made on the first composer() call, so a test starts its SmtpTeste, calls
// configurar() with that port, and then asks for the composer.
class EnviarEmailTest : public ServicoTeste {
protected:
    void SetUp() override
    {
        // The base may skip the test, and a skip there returns from the base's SetUp alone, so the
        // flag is checked before anything else is prepared.
        ServicoTeste::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(pasta.isValid());
        tls = makeTestCertificate(pasta.path(), QStringLiteral("smtp"));
        // Has to follow makeTestCertificate, which gets the same folder and the name "smtp". The
        // setting is static and outlives the test, so TearDown empties it again.
        TServidorEmail::CertificadosConfiaveisDefinir(pasta.filePath(QStringLiteral("smtp.pem")));
        // The globals are cleared before the user is set, so nothing from an earlier test is left
        // beside UsuarioId.
        GlobaisLimpar();
        Globais().UsuarioId = 1;
        // This address is what the tests expect as the default reply-to. It is written before
        // configurar() opens cdsUsuario, which would otherwise hold the old value.
        banco().execute(QStringLiteral("UPDATE usuarios SET email = 'maria@acme.com.br' WHERE id = 1"));
    }
    void TearDown() override
    {
        // The window goes first because it was built on references to *sm and *modulos, then
        // modulos, which was built on the connection of sm. In a skipped test, or one without a
        // composer, the pointers are null and these lines do nothing.
        delete janela;
        modulos.reset();
        sm.reset();
        TServidorEmail::CertificadosConfiaveisDefinir(QString());
        ServicoTeste::TearDown();
    }
    // The settings row names the test's mail server; then the desktop session opens.
    void configurar(quint16 portaSmtp, const QString &senha = SenhaSmtp)
    {
        // The row is written before cdsConfiguracoes is opened at the end; a test that changes it
        // later has to refresh that dataset. The senha parameter is what the settings hold and may
        // differ on purpose from what the mail server accepts.
        banco().execute(QStringLiteral("UPDATE parametrizacaos SET emailservidorsmtp = '127.0.0.1', emailservidorsmtpporta = :porta,"
                                       " emailservidorusuario = 'agencia', emailservidorsenha = :senha,"
                                       " emailnomeexibicao = 'Imobiliária Acme', emailexibicao = 'contato@acme.com.br',"
                                       " emailrecebercopia = 'arquivo@acme.com.br', emailenvioviaoutlook = 'Não'"),
                        {{QStringLiteral("porta"), QString::number(portaSmtp)}, {QStringLiteral("senha"), senha}});
        TSM::Parametros p;
        // porta() is the port of the application server that the desktop session connects to, not
        // the portaSmtp of the mail server.
        p.conexao = clientOptions(porta(), QStringLiteral("acme|maria|PRINCIPAL"), QString::fromLatin1(TransportPassword::Default));
        sm = std::make_unique<TSM>(p);
        sm->Conectar();
        // The login needs the open connection, and it comes before the first dataset is opened on
        // that connection.
        TLogin::VerificarSenha(sm->Conexao(), QStringLiteral("MARIA"), senhaUsuario(), 0);
        modulos = std::make_unique<ModulosCliente>(sm->Conexao());
        ClientDataSet &usuario = modulos->DMO().dataSet(QStringLiteral("cdsUsuario"));
        usuario.open();
        // Leaves cdsUsuario standing on user 1, the one whose e-mail SetUp filled in.
        ASSERT_TRUE(usuario.locate(QStringLiteral("ID"), {1}));
        modulos->DMO().dataSet(QStringLiteral("cdsConfiguracoes")).open();
    }
    TfrmEnviarEmail &composer()
    {
        // One window per test, made on the first call. Whatever the composer takes from the
        // settings while it is built must therefore be in place before that call. janela is a
        // QPointer, so it turns null by itself if the window is deleted elsewhere.
        if (!janela) {
            janela = new TfrmEnviarEmail(*sm, *modulos);
            janela->resize(660, 600);
            janela->show();
        }
        return *janela;
    }
    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        // The file is closed when f goes out of scope, so its bytes are on disk before the caller
        // passes the returned full path on. The check is an EXPECT because ASSERT cannot be used
        // in a function that returns a value.
        QFile f(pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    }
    // Reads through janela, so composer() must have been called before.
    QString log() const { return janela->ui().StatusMemo->toPlainText(); }
    // Screenshots of one database's run are enough.
    void capturar(const QString &nome)
    {
        if (tipo() == DatabaseKind::Firebird)
            capturaSalvar(*janela, nome);
    }

    // Holds the certificate and the attachments, and is removed with the fixture, after TearDown.
    QTemporaryDir pasta;
    TlsConfig tls;
    // Records the texts shown to the user and hands out the answers queued with enqueue(). It must
    // stay declared before escopo, which is initialised from it.
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
    // Deleted by TearDown, not by a smart pointer, so that it goes before the session it refers
    // to.
    QPointer<TfrmEnviarEmail> janela;
};

// Follows one message from the widgets to the bytes the mail server stored: first what the window
// shows after the send, then the SMTP session, the MIME parts, and last that the password did not
// leak to the desktop.
TEST_P(EnviarEmailTest, TheMessageReachesTheMailServerOverStartTlsAsTyped)
{
    // The constructor returns with the port already known, so the server is made before
    // configurar() writes that port. The second option makes it offer STARTTLS.
    SmtpTeste smtp({tls, true, QStringLiteral("agencia"), SenhaSmtp});
    configurar(smtp.porta());
    Ui::TfrmEnviarEmail &ui = composer().ui();
    // The user's address is the reply-to and, for the SMTP path, the blind copy.
    EXPECT_EQ(ui.edtResponderPara->text(), "maria@acme.com.br");
    EXPECT_EQ(ui.edtComCopiaOculta->text(), "maria@acme.com.br");
    EXPECT_FALSE(ui.cbEnvioProgramaEmail->isChecked());
    EXPECT_TRUE(ui.btnPara->isEnabled());
    EXPECT_TRUE(ui.btnImprimirContrato->isEnabled()) << "the letter models open the contract printer";

    // Long and with characters outside ASCII, so the header cannot travel as plain text. The check
    // on "subject" below shows that it comes back whole after decoding.
    const QString assunto = QStringLiteral("Proposta de locação — apartamento nº 12, 3º andar, com vista para o parque ✓");
    // Holds a blank item between the first two semicolons and an empty one after the last. Neither
    // may become a recipient, so two addresses come out of it.
    QTest::keyClicks(ui.txtEmail, "ana@cliente.com.br; ;Bruno Lima <bruno@cliente.com.br>;");
    ui.txtAssunto->setText(assunto);
    ui.edtComCopia->setText("carla@cliente.com.br");
    ui.memoMensagem->setHtml(QStringLiteral("<p>Olá, Ana.</p><p>Segue a <b>proposta</b> do apartamento.</p>"));
    // The PNG signature and the start of its first chunk, 16 bytes, then 300 filler bytes. That is
    // more than one line of base64 can hold, so the encoded attachment has to be broken into
    // lines.
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") + QByteArray(300, '\x07');
    const QByteArray pdf = "%PDF-1.4\n% proposta\n";
    // The length is given because the text starts with a zero byte, where a plain C string would
    // end. 22 counts the 21 bytes written, "á" being two in UTF-8, plus the closing zero of the
    // literal.
    const QByteArray dados = QByteArray("\x00\x01\x02 dados binários \xff", 22);
    composer().AnexosIncluir({arquivo("proposta.pdf", pdf), arquivo("planta.png", png), arquivo("leia-me.txt", "Leia com atenção.\r\n"),
                              arquivo("vistoria.xyz", dados)});
    capturar(QStringLiteral("email-composer"));

    // The checks follow at once, so the send has to be finished by the time the click returns.
    QTest::mouseClick(ui.btnEnviar, Qt::LeftButton);
    EXPECT_EQ(prompts->texts(), QStringList{});
    EXPECT_EQ(ui.pgsEnvio->currentWidget(), ui.panelEnviar);
    EXPECT_EQ(ui.lblEnviandoEmail->text(), "E-mail enviado com sucesso.");
    EXPECT_TRUE(log().startsWith("e-mail enviado com sucesso.\n")) << log().toStdString();
    // The mail server's own replies appear in the log after "Status: ", so these texts must match
    // the ones SmtpTeste sends.
    EXPECT_TRUE(log().contains("Status: 250 2.0.0 Mensagem aceita")) << log().toStdString();
    EXPECT_TRUE(log().contains("Status: 235 2.7.0 Autenticado"));
    capturar(QStringLiteral("email-enviado"));
    // The message is cleared for the next one; the defaults stay.
    EXPECT_TRUE(ui.txtEmail->text().isEmpty());
    // Clearing covers the recipients and attachments but not the default blind copy; losing that
    // one would leave the user out of the next message.
    EXPECT_EQ(ui.ListBoxAnexar->count(), 0);
    EXPECT_EQ(ui.edtComCopiaOculta->text(), "maria@acme.com.br");

    // sessoes() waits for the server thread to finish the session. The list is kept in a named
    // variable because s below refers into it.
    const QList<SmtpTeste::Sessao> sessoes = smtp.sessoes();
    ASSERT_EQ(sessoes.size(), 1);
    const SmtpTeste::Sessao &s = sessoes.first();
    EXPECT_TRUE(s.criptografada);
    // Set by SmtpTeste when an AUTH command arrives before the TLS handshake, so false together
    // with autenticada means the login came after it.
    EXPECT_FALSE(s.autenticacaoEmClaro);
    EXPECT_TRUE(s.autenticada);
    EXPECT_EQ(s.remetente, "<contato@acme.com.br>");
    // The settings' copy address joins the blind copies; the empty item between ";" is ignored.
    EXPECT_EQ(s.destinatarios, (QStringList{"<ana@cliente.com.br>", "<bruno@cliente.com.br>", "<carla@cliente.com.br>",
                                            "<maria@acme.com.br>", "<arquivo@acme.com.br>"}));

    // Six parts: the message's own headers at index 0, the HTML body at 1 and the four attachments
    // at 2 to 5, in the order they were added.
    const QList<ParteMime> partes = PartesLer(s.dados);
    ASSERT_EQ(partes.size(), 6) << s.dados.left(2000).toStdString();
    const ParteMime &topo = partes.at(0);
    EXPECT_EQ(topo.cabecalhos.value("subject"), assunto);
    EXPECT_EQ(topo.cabecalhos.value("from"), "Imobiliária Acme <contato@acme.com.br>");
    // The name was typed without quotes and arrives in quotes; the blank items left no stray
    // comma.
    EXPECT_EQ(topo.cabecalhos.value("to"), "ana@cliente.com.br, \"Bruno Lima\" <bruno@cliente.com.br>");
    EXPECT_EQ(topo.cabecalhos.value("cc"), "carla@cliente.com.br");
    EXPECT_EQ(topo.cabecalhos.value("reply-to"), "maria@acme.com.br");
    EXPECT_FALSE(topo.cabecalhos.contains("bcc"));
    EXPECT_TRUE(topo.cabecalhos.value("content-type").startsWith("multipart/mixed"));
    EXPECT_FALSE(s.dados.contains("arquivo@acme.com.br")) << "blind copies are no header";
    // Splitting at the line feed leaves the carriage return on each line, so 999 stands for the
    // 998 characters SMTP allows plus that one.
    for (const QByteArray &linha : s.dados.split('\n'))
        EXPECT_LE(linha.size(), 999) << "no header or body line over the limit";

    const ParteMime &corpo = partes.at(1);
    EXPECT_EQ(corpo.cabecalhos.value("content-type"), "text/html; charset=UTF-8");
    EXPECT_EQ(corpo.cabecalhos.value("content-transfer-encoding"), "quoted-printable");
    const QString html = QString::fromUtf8(corpo.conteudo);
    // The subject is also the title of the HTML page, escaped there, so a subject with "<" or "&"
    // cannot break the markup.
    EXPECT_TRUE(html.contains(QStringLiteral("<title>") + assunto.toHtmlEscaped() + QStringLiteral("</title>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("Olá, Ana.")));
    // The bold text was set as <b> and leaves the editor as a span with a font weight, because Qt
    // writes its own HTML for a rich text document.
    EXPECT_TRUE(html.contains(QStringLiteral("font-weight:700;\">proposta</span>"))) << html.toStdString();

    // The expected attachments, in the order given to AnexosIncluir; the loop pairs entry i with
    // part 2 + i, so both lists must change together.
    struct Esperado {
        const char *nome, *tipo;
        QByteArray conteudo;
    } esperados[] = {{"proposta.pdf", "application/pdf", pdf},
                     {"planta.png", "image/png", png},
                     {"leia-me.txt", "text/plain", "Leia com atenção.\r\n"},
                     {"vistoria.xyz", "application/octet-stream", dados}};
    for (int i = 0; i < 4; ++i) {
        const ParteMime &anexo = partes.at(2 + i);
        EXPECT_EQ(anexo.cabecalhos.value("content-type"), esperados[i].tipo) << esperados[i].nome;
        EXPECT_EQ(anexo.cabecalhos.value("content-transfer-encoding"), "base64");
        // Compares the start of the header, which leaves room for further parameters after the
        // file name.
        EXPECT_TRUE(anexo.cabecalhos.value("content-disposition").startsWith(QStringLiteral("attachment; filename=\"%1\"").arg(esperados[i].nome)));
        // Compares the decoded bytes, so the zero byte and the 0xff of vistoria.xyz show that
        // binary content is not handled as text.
        EXPECT_EQ(anexo.conteudo, esperados[i].conteudo) << esperados[i].nome;
    }

    // The SMTP password never reaches the desktop: the settings come with it masked, and neither the
    // answer nor the log carries it.
    ClientDataSet &configuracoes = modulos->DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    // The mask proves that a password is set without telling it. The loop after it looks through
    // the other fields too, in case the value came under another name.
    EXPECT_EQ(configuracoes.value(QStringLiteral("EMAILSERVIDORSENHA")).toString(), "*****");
    for (int i = 0; i < configuracoes.fieldCount(); ++i)
        EXPECT_FALSE(configuracoes.value(i).toString().contains(SenhaSmtp)) << i;
    EXPECT_FALSE(log().contains(SenhaSmtp));
    // The login as AUTH PLAIN sends it: zero, user, zero, password. The length 9 is 1 + 7 + 1,
    // needed because of the zeros. The log must not hold its base64 form either, since that
    // decodes straight back to the password.
    const QByteArray credenciais = QByteArray("\0agencia\0", 9) + SenhaSmtp.toLatin1();
    EXPECT_FALSE(log().contains(QString::fromLatin1(credenciais.toBase64())));
}

// The main window's "Enviar E-mail" opens the ordinary composer once; filled and sent in it.
TEST_P(EnviarEmailTest, TheMainWindowsActionOpensTheOrdinaryComposerOnce)
{
    SmtpTeste smtp({tls, true, QStringLiteral("agencia"), SenhaSmtp});
    configurar(smtp.porta());
    // The two functions capture this fixture and look up sm and modulos when they are called, so
    // the registration must not outlive the test; the last line removes it.
    FormulariosEmailRegistrar([this]() -> TSM & { return *sm; }, [this]() -> ModulosCliente & { return *modulos; });
    // Local to the test, so the main window is destroyed before TearDown frees the session it
    // refers to.
    auto principal = std::make_unique<TfrmPrincipal>(*sm, *modulos, AmbienteInerte(pasta.path()));
    principal->resize(1024, 768);
    principal->show();
    QAction *acao = principal->acao(QStringLiteral("alEnviarEmail"));
    // Triggering a disabled action does nothing, so without this check the failure would show up
    // later as a missing window.
    ASSERT_TRUE(acao->isEnabled());
    // Put there as if a report had left its own composer name behind. The action has to empty it,
    // or the ordinary composer would not be the one that opens.
    TfrmEnviarEmail::EnviarEmailTela = QStringLiteral("EnviarEmailRelatorio");
    acao->trigger();
    EXPECT_TRUE(TfrmEnviarEmail::EnviarEmailTela.isEmpty());
    // The second trigger must find the open window again; a count of two below would mean another
    // composer was made.
    acao->trigger();
    ASSERT_EQ(principal->area().subWindowList().size(), 1);
    QMdiSubWindow *janelaFilha = MdiWindows::find(principal->area(), QStringLiteral("TfrmEnviarEmail"));
    ASSERT_NE(janelaFilha, nullptr);
    janelaFilha->resize(680, 640);
    // This composer belongs to the MDI window and is not the fixture's janela, so composer(),
    // log() and capturar() are not used in this test.
    auto *composer = qobject_cast<TfrmEnviarEmail *>(janelaFilha->widget());
    ASSERT_NE(composer, nullptr);
    Ui::TfrmEnviarEmail &ui = composer->ui();
    QTest::keyClicks(ui.txtEmail, "ana@cliente.com.br");
    ui.txtAssunto->setText(QStringLiteral("Vistoria de saída"));
    ui.memoMensagem->setHtml(QStringLiteral("<p>Olá, Ana.</p><p>A vistoria será <b>amanhã às 10h</b>.</p><p>Atenciosamente,<br>Maria</p>"));
    composer->AnexosIncluir({arquivo("vistoria.pdf", "%PDF-1.4\n"), arquivo("fachada.jpg", "\xff\xd8\xff")});
    if (tipo() == DatabaseKind::Firebird)
        capturaSalvar(*principal, QStringLiteral("email-principal"));
    QTest::mouseClick(ui.btnEnviar, Qt::LeftButton);
    EXPECT_EQ(ui.lblEnviandoEmail->text(), "E-mail enviado com sucesso.") << ui.StatusMemo->toPlainText().toStdString();
    ASSERT_EQ(smtp.sessoes().size(), 1);
    // No carbon copy was typed, so the recipient is followed directly by the default blind copy
    // and the copy address from the settings.
    EXPECT_EQ(smtp.sessoes().first().destinatarios,
              (QStringList{"<ana@cliente.com.br>", "<maria@acme.com.br>", "<arquivo@acme.com.br>"}));
    if (tipo() == DatabaseKind::Firebird)
        capturaSalvar(*principal, QStringLiteral("email-principal-enviado"));
    janelaFilha->close();
    Formularios::Remover(QStringLiteral("TfrmEnviarEmail"));
}

// The settings hold a password other than the one SmtpTeste expects, so the conversation gets
// through TLS and ends at AUTH with a 535.
TEST_P(EnviarEmailTest, ALoginTheMailServerRefusesIsShownInTheLogAndTheMessageStays)
{
    SmtpTeste smtp({tls, true, QStringLiteral("agencia"), SenhaSmtp});
    configurar(smtp.porta(), QStringLiteral("senha-errada"));
    Ui::TfrmEnviarEmail &ui = composer().ui();
    ui.txtEmail->setText("ana@cliente.com.br");
    ui.txtAssunto->setText("Recibo");
    QTest::mouseClick(ui.btnEnviar, Qt::LeftButton);

    EXPECT_EQ(prompts->texts(), QStringList{}) << "the log tells it";
    // Empty lines are dropped so that the positions below count lines of text: four of
    // explanation, then the server's reply at index 4. Hence the minimum of five.
    const QStringList linhas = log().split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(linhas.size(), 5) << log().toStdString();
    EXPECT_EQ(linhas.mid(0, 4), (QStringList{"Não foi possível enviar o e-mail.",
                                             "Isto ocorre quando não se está conectado a internet ou navegando", "via  proxy.",
                                             "ERRO: O servidor SMTP recusou o usuário ou a senha."}));
    EXPECT_EQ(linhas.at(4), "Status: 535 5.7.8 Usuario ou senha recusados");
    EXPECT_EQ(ui.lblEnviandoEmail->text(), "Não foi possível enviar o e-mail.");
    capturar(QStringLiteral("email-recusado"));
    // A refused session is recorded as well. It is encrypted and has no data, so the message
    // itself was not sent after the refusal.
    ASSERT_EQ(smtp.sessoes().size(), 1);
    EXPECT_TRUE(smtp.sessoes().first().criptografada);
    EXPECT_TRUE(smtp.sessoes().first().dados.isEmpty());

    // "Sair" of the panel goes back to the message as it was typed.
    QTest::mouseClick(ui.btnVoltar, Qt::LeftButton);
    EXPECT_EQ(ui.pgsEnvio->currentWidget(), ui.pagMensagem);
    EXPECT_EQ(ui.txtEmail->text(), "ana@cliente.com.br");
    EXPECT_EQ(ui.txtAssunto->text(), "Recibo");
}

// The server leaves STARTTLS out of its EHLO answer but still offers AUTH PLAIN, so it would
// accept a login in clear. It is up to the sending side to stop, and nothing may follow: no
// credentials and no recipients.
TEST_P(EnviarEmailTest, WithoutStartTlsTheCredentialsAreNeverSent)
{
    SmtpTeste smtp({tls, false, QStringLiteral("agencia"), SenhaSmtp});
    configurar(smtp.porta());
    Ui::TfrmEnviarEmail &ui = composer().ui();
    ui.txtEmail->setText("ana@cliente.com.br");
    QTest::mouseClick(ui.btnEnviar, Qt::LeftButton);
    EXPECT_TRUE(log().contains("ERRO: O servidor SMTP não oferece conexão segura (STARTTLS): a senha não é enviada sem criptografia."))
        << log().toStdString();
    ASSERT_EQ(smtp.sessoes().size(), 1);
    // Taken as a copy, because sessoes() returns a temporary list and a reference to its first
    // element would not outlive this statement.
    const SmtpTeste::Sessao s = smtp.sessoes().first();
    EXPECT_FALSE(s.autenticacaoEmClaro);
    EXPECT_TRUE(s.credenciais.isEmpty());
    EXPECT_TRUE(s.destinatarios.isEmpty());
}

// Checks made before sending: a missing file on both the SMTP and the mail-program path, then the
// total size. None of them may open a connection, and the attachment list stays so the user can
// correct it.
TEST_P(EnviarEmailTest, AMissingAttachmentStopsTheSendNamingIt)
{
    SmtpTeste smtp({tls, true, QStringLiteral("agencia"), SenhaSmtp});
    configurar(smtp.porta());
    Ui::TfrmEnviarEmail &ui = composer().ui();
    int lancamentos = 0;
    // Takes the place of starting a mail program, so a launch can be counted. Zero is the answer
    // for success.
    composer().ProgramaEmailDefinir([&](const QString &, const QStringList &) {
        ++lancamentos;
        return 0;
    });
    ui.txtEmail->setText("ana@cliente.com.br");
    // A path in the test's folder where no file is ever written. It is added beside a file that
    // exists, so one missing attachment is enough to stop the whole message.
    const QString faltando = pasta.filePath(QStringLiteral("contrato-apagado.pdf"));
    composer().AnexosIncluir({arquivo("existe.txt", "sim"), faltando});
    const QString aviso = QStringLiteral("O anexo \"%1\" não foi encontrado. O e-mail não foi enviado.").arg(faltando);

    QTest::mouseClick(ui.btnEnviar, Qt::LeftButton);
    EXPECT_EQ(prompts->texts(), QStringList{aviso});
    EXPECT_EQ(ui.pgsEnvio->currentWidget(), ui.pagMensagem);
    // The mail-program path refuses it alike.
    ui.cbEnvioProgramaEmail->setChecked(true);
    QTest::mouseClick(ui.btnEnviar, Qt::LeftButton);
    EXPECT_EQ(prompts->texts(), (QStringList{aviso, aviso}));
    EXPECT_EQ(lancamentos, 0);
    EXPECT_TRUE(smtp.sessoes().isEmpty());
    // Both entries are still listed after two refusals, including the one that could not be found.
    EXPECT_EQ(ui.ListBoxAnexar->count(), 2);

    // Attachments too large for one message are refused before anything travels.
    ui.cbEnvioProgramaEmail->setChecked(false);
    ui.ListBoxAnexar->clear();
    QFile grande(pasta.filePath(QStringLiteral("video.mov")));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    // Sets the size without writing content. One byte over the limit is the smallest total that
    // must be refused.
    ASSERT_TRUE(grande.resize(AnexosTamanhoMaximo + 1));
    grande.close();
    composer().AnexosIncluir({grande.fileName()});
    QTest::mouseClick(ui.btnEnviar, Qt::LeftButton);
    // Index 2 because the two missing-file warnings came first. The total is one byte above the
    // limit and rounds to "25,0 MB". value() gives an empty text if no third prompt came, so the
    // check fails without crashing.
    EXPECT_EQ(prompts->texts().value(2), "Os anexos somam 25,0 MB; o e-mail aceita no máximo 25 MB de anexos.");
    EXPECT_TRUE(smtp.sessoes().isEmpty());
}

// Runs three requests against the same area: an inactive person declined, the same one accepted,
// then an active one. Owner 7 has just the second address and owner 8 has both, which covers the
// two ways the recipient text is joined.
TEST_P(EnviarEmailTest, APersonsAddressesBecomeTheRecipientsAskingFirstForAnInactivePerson)
{
    // No message is sent in this test, so no mail server has to listen on the port.
    configurar(25);
    inserir(QStringLiteral("proprietarios"), {{"id", 7}, {"nomerazao", "Zeca Inativo"}, {"inativo", "Sim"}, {"email2", "zeca@exemplo.com.br"}});
    inserir(QStringLiteral("proprietarios"), {{"id", 8}, {"nomerazao", "Lia Ativa"}, {"inativo", "Não"},
                                              {"email1", "lia@exemplo.com.br"}, {"email2", "lia@trabalho.com.br"}});
    QMdiArea area;
    area.resize(800, 700);
    area.show();

    // The answer is queued before the call because the question is asked inside it. No means no
    // composer, hence the null pointer.
    prompts->enqueue(PromptButton::No);
    EXPECT_EQ(EmailPessoaEnviar(area, *sm, *modulos, QStringLiteral("PROPRIETARIO_ID"), 7), nullptr);
    EXPECT_EQ(prompts->texts(), QStringList{"O cadastro Zeca Inativo encontra-se inativo.\r\nDeseja continuar?"});
    // Deferred deletions are not carried out by processEvents() here, so they are sent explicitly;
    // otherwise a window already closed could still be counted in the area.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());

    prompts->enqueue(PromptButton::Yes);
    TfrmEnviarEmail *aberto = EmailPessoaEnviar(area, *sm, *modulos, QStringLiteral("PROPRIETARIO_ID"), 7);
    ASSERT_NE(aberto, nullptr);
    EXPECT_EQ(aberto->ui().txtEmail->text(), ";zeca@exemplo.com.br");
    EXPECT_FALSE(modulos->DMO().dataSet(QStringLiteral("cdsEmail")).isActive()) << "used once";

    // Asked again, the open composer takes the other person, without a question for an active one.
    EXPECT_EQ(EmailPessoaEnviar(area, *sm, *modulos, QStringLiteral("PROPRIETARIO_ID"), 8), aberto);
    EXPECT_EQ(aberto->ui().txtEmail->text(), "lia@exemplo.com.br;lia@trabalho.com.br");
    // One question for each of the two calls about owner 7 and none for owner 8. The recipients of
    // owner 8 replaced those of owner 7 in the same window.
    EXPECT_EQ(prompts->texts().size(), 2);
    EXPECT_EQ(area.subWindowList().size(), 1);
}

// Checks the exact command line handed to the mail program, and how its check box governs the
// blind copy field.
TEST_P(EnviarEmailTest, TheMailProgramGetsRecipientsSubjectPlainBodyAndAttachmentsOnly)
{
    configurar(25);
    banco().execute(QStringLiteral("UPDATE parametrizacaos SET emailenvioviaoutlook = 'Sim'"));
    // configurar() has already opened this dataset, so the changed row is not seen without a
    // refresh. It has to come before composer(), which builds the window with the box already set.
    modulos->DMO().dataSet(QStringLiteral("cdsConfiguracoes")).refresh();
    Ui::TfrmEnviarEmail &ui = composer().ui();
    EXPECT_TRUE(ui.cbEnvioProgramaEmail->isChecked());
    EXPECT_TRUE(ui.edtComCopiaOculta->text().isEmpty()) << "the mail program takes no blind copies";
    EXPECT_EQ(ui.edtResponderPara->text(), "maria@acme.com.br");

    QStringList argumentos;
    // Keeps the arguments for the comparison below; returning 0 leads to the success status.
    composer().ProgramaEmailDefinir([&](const QString &, const QStringList &a) {
        argumentos = a;
        return 0;
    });
    ui.txtEmail->setText("ana@cliente.com.br;;bruno@cliente.com.br");
    ui.txtAssunto->setText("Vistoria");
    ui.edtComCopia->setText("carla@cliente.com.br");
    ui.memoMensagem->setHtml("<p>Vistoria <b>amanhã</b>.</p>");
    const QString anexo = arquivo("vistoria.txt", "x");
    composer().AnexosIncluir({anexo});
    QTest::mouseClick(ui.btnEnviar, Qt::LeftButton);
    EXPECT_EQ(argumentos, (QStringList{"--subject", "Vistoria", "--body", "Vistoria amanhã.", "--attach", anexo, "--utf8",
                                       "ana@cliente.com.br", "bruno@cliente.com.br"}));
    EXPECT_EQ(ui.lblStatus->text(), "E-mail entregue ao programa de e-mail com sucesso.");

    // Unchecking puts the reply-to back as the blind copy; checking again takes it away.
    QTest::mouseClick(ui.cbEnvioProgramaEmail, Qt::LeftButton);
    // The box started checked, so this first click unchecks it. The blind copy is taken from the
    // reply-to field, which kept its address all along.
    EXPECT_EQ(ui.edtComCopiaOculta->text(), "maria@acme.com.br");
    QTest::mouseClick(ui.cbEnvioProgramaEmail, Qt::LeftButton);
    EXPECT_TRUE(ui.edtComCopiaOculta->text().isEmpty());
}

// Gives the TEST_P cases above their parameters, one run for each database. The plain TEST below
// needs neither a database nor a server.
TAVREL_SERVICO_NOS_DOIS_BANCOS(EnviarEmailTest);

TEST(EnviarEmailRegras, PersonsRecipientsAndTheBlindCopyToggle)
{
    struct {
        const char *email1, *email2, *destinatarios;
    } pessoas[] = {{"a@x.com", "", "a@x.com"}, {"", "b@x.com", ";b@x.com"}, {"a@x.com", "b@x.com", "a@x.com;b@x.com"}, {"", "", ""}};
    for (const auto &p : pessoas)
        EXPECT_EQ(DestinatariosPessoa(p.email1, p.email2), p.destinatarios) << p.email1 << "|" << p.email2;

    // Choosing the mail program clears the blind copy if it equals the reply-to, but keeps an
    // address the user put there himself. Going back fills an empty field with the reply-to.
    EXPECT_EQ(CopiaOcultaAlternar(true, "m@x.com", "m@x.com"), "");
    EXPECT_EQ(CopiaOcultaAlternar(true, "outro@x.com", "m@x.com"), "outro@x.com");
    EXPECT_EQ(CopiaOcultaAlternar(false, "", "m@x.com"), "m@x.com");
    // Codes other than zero that a mail program can return, each with the text shown for it.
    EXPECT_EQ(ProgramaEmailStatus(1), "E-mail não enviado.");
    EXPECT_EQ(ProgramaEmailStatus(2), "Erro ao enviar o seu e-mail.");
}

} // namespace
