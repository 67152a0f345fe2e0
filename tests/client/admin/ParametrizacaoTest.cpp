// The set-up wizard on a real server over TCP, on both databases: its pages, the questions of
// "Concluir", what it writes (the row, the payment methods, their collection accounts) in one
// transaction, and what the next opening shows.
#include "tests/client/users/ClienteUsuariosTeste.h"
#include "tests/support/JanelasTeste.h"

#include "client/admin/Parametrizacao.h"
#include "common/DataSetRotinas.h"
#include "common/MeiosPagamento.h"
#include "platform/core/Json.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/MdiWindows.h"
#include "ui_Parametrizacao.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Compared in full with the last recorded prompt, so it must match the form's message to the
// letter.
const QString Sucesso = QStringLiteral("As alterações foram feitas com sucesso.");

// Holds one open wizard per test, on top of the session and modules of the base fixture. The
// company's data set belongs to the modules and not to the form, so it outlives a form that is
// closed and opened again.
class ParametrizacaoTest : public ClienteUsuariosTeste {
protected:
    void SetUp() override
    {
        aplicacaoJanelas();
        ClienteUsuariosTeste::SetUp();
        // A skip in the base's SetUp returns only from that function. Without this check the code
        // below would go on and use `sm` and `modulos` for a test that is not to run.
        if (IsSkipped())
            return;
        // Stands in for the file dialog. It reads `escolhido` when it is called, so a test sets
        // the path just before it triggers the menu action.
        TfrmParametrizacao::ArquivoEscolher = [this](const QString &, const QString &) { return escolhido; };
        abrir();
    }
    void TearDown() override
    {
        if (form) {
            // The unique_ptr owns the form, so Qt must not delete it on close as well. The tests
            // do the same before they replace a form.
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            // The form was built on references to `*sm` and `*modulos`, so it has to go before the
            // base's TearDown.
            form.reset();
        }
        // The hook is static and its lambda captures this fixture; left in place, it would point
        // to a destroyed object in the next test.
        TfrmParametrizacao::ArquivoEscolher = {};
        ClienteUsuariosTeste::TearDown();
    }
    void abrir()
    {
        // The new form is built before the assignment destroys the old one, so both exist for a
        // moment on a reopening.
        form = std::make_unique<TfrmParametrizacao>(*sm, *modulos);
        form->show();
        QApplication::processEvents();
    }
    Ui::TfrmParametrizacao &ui() { return form->controles(); }
    // Walks forward only. To reach an earlier page, a test must first click btnVoltar. The loop
    // also ends on the last page, where btnAvancar is disabled, and the assertion then reports the
    // page as not found.
    void pagina(QWidget *alvo)
    {
        while (ui().pcParametrizacao->currentWidget() != alvo && ui().btnAvancar->isEnabled())
            ui().btnAvancar->click();
        ASSERT_EQ(ui().pcParametrizacao->currentWidget(), alvo);
    }
    // setText does not emit editingFinished, so the signal is sent by hand. It is needed for
    // fields whose value is corrected or converted when the user leaves them, such as the rates
    // and the lead days.
    static void digitar(QLineEdit *edit, const QString &texto)
    {
        edit->setText(texto);
        emit edit->editingFinished();
    }
    // Reads the stored row directly from the database, secrets included, whereas the client's data
    // set carries them hidden.
    QString configuracoes() { return valor(QStringLiteral("SELECT configuracoes FROM parametrizacaos WHERE id = 1")).toString(); }
    QString meio(const QString &metodo, const char *chave)
    {
        return Json::toQString(Json::parseObject(configuracoes())["tavrel"]["meio_pagamentos"][metodo.toStdString()][chave]);
    }
    // Writes behind the client's back: the open data set does not see the change until it is
    // reopened.
    void configuracoesGravar(const QString &documento)
    {
        banco().execute(QStringLiteral("UPDATE parametrizacaos SET configuracoes = :c WHERE id = 1"), {{QStringLiteral("c"), documento}});
    }
    int contas() { return contagem(QStringLiteral("SELECT COUNT(*) FROM contacorrentes")); }
    // Pending edits live here, which is why the tests ask this data set, and not the form, whether
    // anything is unsaved.
    ClientDataSet &empresa() { return modulos->DM().dataSet(QStringLiteral("cdsEmpresa")); }

    std::unique_ptr<TfrmParametrizacao> form;
    QString escolhido;
};

TEST_P(ParametrizacaoTest, TheButtonsLeadThroughTheElevenStepsEachWithItsTitle)
{
    EXPECT_EQ(ui().lblTitulo->text(), QStringLiteral("Passo 1 de 11: Configurando seu tavrel"));
    EXPECT_FALSE(ui().btnVoltar->isEnabled());
    QStringList titulos{ui().lblTitulo->text()};
    // The first title is taken before the loop, as each click adds only the page it arrives at.
    // The comparison with Titulos() therefore checks the number of pages, their titles and their
    // order together.
    while (ui().btnAvancar->isEnabled()) {
        ui().btnAvancar->click();
        titulos.append(ui().lblTitulo->text());
    }
    EXPECT_EQ(titulos, TfrmParametrizacao::Titulos());
    EXPECT_EQ(ui().pcParametrizacao->currentWidget(), ui().AreaCliente);
    EXPECT_EQ(ui().cbIntegracaoSite->currentText(), QStringLiteral("Torvanell"));
    EXPECT_TRUE(ui().pnTorvanell->isVisible());
    EXPECT_FALSE(ui().pnPagSeguro->isVisible());
    // The site choice switches between the panels, so exactly one of these two may be visible
    // after each change.
    ui().cbIntegracaoSite->setCurrentText(QStringLiteral("PagSeguro"));
    EXPECT_TRUE(ui().pnPagSeguro->isVisible());
    EXPECT_FALSE(ui().pnTorvanell->isVisible());
    ui().btnVoltar->click();
    EXPECT_EQ(ui().lblTitulo->text(), QStringLiteral("Passo 10 de 11: Configurações de Site"));
    EXPECT_TRUE(ui().btnAvancar->isEnabled());
}

// Only a letting agency's owner signs the receipt: elsewhere the box is hidden and cleared.
TEST_P(ParametrizacaoTest, TheOwnerSignsTheReceiptOnlyForALettingAgency)
{
    pagina(ui().Relatorios);
    EXPECT_FALSE(ui().ckbExibeProprietarioRecibo->isVisible());
    // Hiding the box is not enough: the field itself must hold "Não", or the setting would still
    // apply.
    EXPECT_EQ(empresa().value(QStringLiteral("EXIBEPROPRIETARIORECIBO")).toString(), QStringLiteral("Não"));
    // `pagina` cannot go back, so the wizard returns to its first page before it walks to the
    // reports again, now as a letting agency.
    while (ui().btnVoltar->isEnabled())
        ui().btnVoltar->click();
    ui().ckbImobiliaria->setChecked(true);
    pagina(ui().Relatorios);
    EXPECT_TRUE(ui().ckbExibeProprietarioRecibo->isVisible());
    ui().ckbExibeProprietarioRecibo->setChecked(true);
    ui().btnAvancar->click();
    EXPECT_EQ(empresa().value(QStringLiteral("EXIBEPROPRIETARIORECIBO")).toString(), QStringLiteral("Sim"));
}

// A company not set up starts as a natural person; the labels and the document's kind follow the
// box; the country changes the state list, not the stored state.
TEST_P(ParametrizacaoTest, TheCompanyPageFollowsThePersonKindAndTheCountry)
{
    // A null company name is what marks the company as not set up; the natural person default
    // below depends on it.
    ASSERT_TRUE(empresa().isNull(QStringLiteral("EMPRESANOMERAZAO")));
    pagina(ui().Empresa);
    EXPECT_FALSE(ui().ckbTFJ->isChecked());
    EXPECT_EQ(ui().lblCPFCNPJ->text(), QStringLiteral("CPF:"));
    EXPECT_EQ(ui().lblNomeRazao->text(), QStringLiteral("Nome:"));
    ui().ckbTFJ->setChecked(true);
    EXPECT_EQ(ui().lblCPFCNPJ->text(), QStringLiteral("CNPJ:"));
    EXPECT_EQ(ui().lblApelidoFantasia->text(), QStringLiteral("Fantasia:"));
    // The input's kind must change along with its label, otherwise a CNPJ would be typed into a
    // field still set for a CPF.
    EXPECT_EQ(ui().txtCPFCNPJ->EditType, TEditTypes::etCGC);

    ui().cbUF->setCurrentText(QStringLiteral("PR"));
    ui().txtNomeRazao->setFocus();
    ui().DBComboBox1->setCurrentText(QStringLiteral("Angola"));
    // The same counts as the rules' own list, so the box shows that list alone, with no blank
    // entry and nothing left over from the previous country.
    EXPECT_EQ(ui().cbUF->count(), 18);
    EXPECT_EQ(ui().cbUF->itemText(0), QStringLiteral("BGO"));
    ui().DBComboBox1->setCurrentText(QStringLiteral("Brasil"));
    EXPECT_EQ(ui().cbUF->count(), 27);

    ui().cbLogotipoFormato->setCurrentText(QStringLiteral("Retângulo"));
    // The panel's limits follow the logo's shape, 305 by 88 for the rectangle and 88 by 88 for the
    // square. The image inside is two pixels narrower than the rectangular panel.
    EXPECT_EQ(ui().pnLogo->maximumSize(), QSize(305, 88));
    EXPECT_EQ(ui().imgLogo->maximumWidth(), 303);
    ui().cbLogotipoFormato->setCurrentText(QStringLiteral("Quadrado"));
    EXPECT_EQ(ui().pnLogo->maximumSize(), QSize(88, 88));
}

// The logo and the watermark stop at their limits, one byte past the largest size taken.
TEST_P(ParametrizacaoTest, PicturesAreTakenUpToTheirLimits)
{
    QTemporaryDir pasta;
    // Makes a real picture of an exact size: a small image is encoded and then padded with zeros
    // up to `tamanho`, which must be at least the encoded size. The file is closed when the lambda
    // returns, so it is complete before the form reads it.
    const auto arquivo = [&](const QString &nome, const char *formato, qint64 tamanho) {
        QImage imagem(40, 30, QImage::Format_RGB32);
        imagem.fill(Qt::darkBlue);
        QByteArray bytes;
        {
            // The buffer writes into `bytes` through a pointer, so the inner block ends its life
            // before the padding changes the array.
            QBuffer b(&bytes);
            b.open(QIODevice::WriteOnly);
            imagem.save(&b, formato);
        }
        bytes.append(QByteArray(tamanho - bytes.size(), '\0')); // trailing bytes every reader ignores
        QFile f(pasta.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    struct Caso {
        const char *nome, *formato;
        qint64 tamanho;
        bool logo, aceito;
    };
    // Each limit is tried on both sides: 511999 bytes pass and 512000 are refused for the logo,
    // 1999999 pass and 2000000 are refused for the watermark.
    const Caso casos[] = {
        {"logo-ok.jpg", "JPG", 511999, true, true},
        {"logo-grande.jpg", "JPG", 512000, true, false},
        {"marca-ok.bmp", "BMP", 1999999, false, true},
        {"marca-grande.bmp", "BMP", 2000000, false, false},
    };
    for (const Caso &c : casos) {
        const QString campo = c.logo ? QStringLiteral("EMPRESALOGO") : QStringLiteral("MARCADAGUA");
        // Each case starts from the stored row: first the open edit is cancelled, then the logged
        // changes are dropped. Otherwise the logo accepted in the first case would still be there
        // when the second expects a null field.
        if (empresa().state() != ClientDataSet::State::Browse)
            empresa().cancel();
        empresa().cancelUpdates();
        escolhido = arquivo(QString::fromLatin1(c.nome), c.formato, c.tamanho);
        const qsizetype antes = prompts->texts().size();
        c.logo ? form->mnuIncluir1Click() : form->MenuItem1Click();
        if (c.aceito) {
            EXPECT_EQ(textosDesde(antes), QStringList()) << c.nome;
            // The size equals the file's, padding included, so the bytes are kept as read and not
            // encoded again.
            EXPECT_EQ(empresa().value(campo).toByteArray().size(), c.tamanho) << c.nome;
        } else {
            EXPECT_EQ(textosDesde(antes),
                      QStringList{c.logo ? ParametrizacaoRegras::LogoGrandeMensagem : ParametrizacaoRegras::MarcaDAguaGrandeMensagem})
                << c.nome;
            EXPECT_TRUE(empresa().isNull(campo)) << c.nome << ": nothing changes";
        }
    }
    form->MenuItem2Click();
    EXPECT_TRUE(empresa().isNull(QStringLiteral("MARCADAGUA")));
}

// Yes writes the row, the payment methods and their new collection accounts; the next opening shows
// the fee typed, computed back from the stored inside rate, and the secrets hidden.
TEST_P(ParametrizacaoTest, ConcludingWritesTheRowThePaymentMethodsAndTheirAccounts)
{
    const int contasAntes = contas();
    ui().ckbImobiliaria->setChecked(true);
    pagina(ui().Empresa);
    ui().ckbTFJ->setChecked(true);
    ui().txtNomeRazao->setText(QStringLiteral("Imobiliária Horizonte Ltda"));
    pagina(ui().Opcoes);
    // The notice days go in first. The 7 release days typed next do not exceed 10, so leaving the
    // field raises them to 10 + 1 = 11.
    digitar(ui().edtCorretorNotificar, QStringLiteral("10"));
    digitar(ui().edtPreCadastroExpirar, QStringLiteral("7"));
    EXPECT_EQ(ui().edtPreCadastroExpirar->text(), QStringLiteral("11")) << "the broker is warned first";
    pagina(ui().AreaCliente);
    ui().cbPagSeguroHabilitar->setChecked(true);
    ui().txtPagSeguroEmail->setText(QStringLiteral("caixa@horizonte.com.br"));
    ui().txtPagSeguroToken->setText(QStringLiteral("tok\\123"));
    // This field takes the fee on the card and fills the inside rate beside it: 3.99 / 96.01 =
    // 4.1558 %, shown with two decimals as 4,16.
    digitar(ui().txtPagSeguroTaxaJurosVisual, QStringLiteral("3,99"));
    EXPECT_EQ(ui().txtPagSeguroTaxaJuros->text(), QStringLiteral("4,16"));
    ui().cbMercadoPagoHabilitar->setChecked(true);
    ui().txtMercadoPagoCliente_id->setText(QStringLiteral("app-9"));
    ui().txtMercadoPagoCliente_Secret->setText(QStringLiteral("segredo-mp"));
    // The other direction: here the inside rate is typed, and the card fee follows as 5 / 105 =
    // 4.76 %.
    digitar(ui().txtMercadoPagoTaxaJuros, QStringLiteral("5"));
    EXPECT_EQ(ui().txtMercadoPagoTaxaJurosVisual->text(), QStringLiteral("4,76"));

    // Answers are queued before the click that opens the question. Only the question needs one;
    // the success message is recorded as well but takes no queued answer.
    prompts->enqueue(PromptButton::Yes);
    const qsizetype antes = prompts->texts().size();
    ui().btnConcluir->click();
    EXPECT_EQ(textosDesde(antes), (QStringList{QStringLiteral("Dados Incluídos ou Alterados. Deseja Gravar?"), Sucesso}));
    EXPECT_FALSE(form->isVisible());

    EXPECT_EQ(valor(QStringLiteral("SELECT empresanomerazao FROM parametrizacaos WHERE id = 1")).toString(),
              QStringLiteral("Imobiliária Horizonte Ltda"));
    EXPECT_EQ(valor(QStringLiteral("SELECT empresatfj FROM parametrizacaos WHERE id = 1")).toString(), QStringLiteral("J"));
    EXPECT_EQ(valor(QStringLiteral("SELECT precadastrodisponibilizardias FROM parametrizacaos WHERE id = 1")).toInt(), 11);
    EXPECT_EQ(meio(MeiosPagamento::PagSeguro, "habilitar"), QStringLiteral("Sim"));
    EXPECT_EQ(meio(MeiosPagamento::PagSeguro, "token"), QStringLiteral("tok\\123"));
    // The stored rate keeps the decimals that the screen rounds away. Were 4,16 stored, the fee
    // would come back as 3.9939 and no longer be the one typed.
    EXPECT_TRUE(meio(MeiosPagamento::PagSeguro, "taxa_juros").startsWith(QStringLiteral("4,1558"))) << meio(MeiosPagamento::PagSeguro, "taxa_juros").toStdString();
    EXPECT_EQ(meio(MeiosPagamento::MercadoPago, "client_secret"), QStringLiteral("segredo-mp"));
    EXPECT_EQ(meio(MeiosPagamento::MercadoPago, "taxa_juros"), QStringLiteral("5"));
    // Both enabled methods had no account id, so each gets a new account; the third method is not
    // enabled and adds none.
    EXPECT_EQ(contas(), contasAntes + 2);
    // Follows the id written in the document to its row, which proves that the document points at
    // the account created for that same method and not at the other's.
    for (const QString &metodo : {MeiosPagamento::PagSeguro, MeiosPagamento::MercadoPago})
        EXPECT_EQ(valor(QStringLiteral("SELECT conta FROM contacorrentes WHERE id = :id"),
                        {{QStringLiteral("id"), meio(metodo, "contacorrente_id").toInt()}})
                      .toString(),
                  metodo);
    EXPECT_FALSE(DataSetAlterado(empresa()));
    // The settings every other screen reads are the new ones.
    ClientDataSet &configuracoesLidas = modulos->DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    // This is another data set, in another module, so it shows the new values only if concluding
    // refreshed it too.
    EXPECT_EQ(configuracoesLidas.value(QStringLiteral("EMPRESANOMERAZAO")).toString(), QStringLiteral("Imobiliária Horizonte Ltda"));
    EXPECT_EQ(configuracoesLidas.value(QStringLiteral("PRECADASTRODISPONIBILIZARDIAS")).toInt(), 11);
    EXPECT_FALSE(empresa().value(QStringLiteral("CONFIGURACOES")).toString().contains(QStringLiteral("segredo-mp")))
        << "the secrets never travel to the client";

    form->setAttribute(Qt::WA_DeleteOnClose, false);
    abrir();
    // Computed back from the stored rate: 4.1558 / 104.1558 gives 3.99.
    EXPECT_EQ(ui().txtPagSeguroTaxaJurosVisual->text(), QStringLiteral("3,99"));
    EXPECT_EQ(ui().txtMercadoPagoTaxaJurosVisual->text(), QStringLiteral("4,76"));
    EXPECT_EQ(ui().txtPagSeguroToken->text(), QStringLiteral("*****"));
    EXPECT_TRUE(ui().cbPagSeguroHabilitar->isChecked());

    // Concluding again with the hidden secrets keeps them and creates no further account.
    prompts->enqueue(PromptButton::Yes);
    ui().btnConcluir->click();
    EXPECT_EQ(prompts->texts().last(), Sucesso);
    // The form sent "*****" back, so the token must still be the one typed first and not the
    // asterisks.
    EXPECT_EQ(meio(MeiosPagamento::PagSeguro, "token"), QStringLiteral("tok\\123"));
    // Both methods now have an id whose account exists and is active, so nothing is created.
    EXPECT_EQ(contas(), contasAntes + 2);
}

// A deleted account is replaced, an inactive one reactivated, and an unchecked method's account
// is left as it is.
TEST_P(ParametrizacaoTest, StoredCollectionAccountsAreReplacedOrReactivated)
{
    // Account 40 exists but is inactive, which is the case that must be reactivated.
    inserir(QStringLiteral("contacorrentes"), {{"id", 40}, {"banco_id", 10}, {"moeda_id", 1}, {"conta", "mercado_pago"}, {"agencia", "0"},
                                                {"dataabertura", QDate(2026, 1, 5)}, {"saldoinicial", 0}, {"saldo", 0},
                                                {"inativo", "Sim"}, {"fluxocaixa", "Sim"}});
    // PagSeguro points at account 999, which has no row, and Mercado Pago at the inactive 40. Both
    // have their credentials, so no question about missing ones comes between the save and its
    // answer.
    const QString documento = QStringLiteral(
        "{\"tavrel\":{\"meio_pagamentos\":{\"pagseguro\":{\"habilitar\":\"Sim\",\"email\":\"caixa@horizonte.com.br\",\"token\":\"tok\","
        "\"taxa_juros\":\" \",\"contacorrente_id\":\"999\"},\"mercado_pago\":{\"habilitar\":\"Sim\",\"client_id\":\"app\","
        "\"client_secret\":\"sec\",\"taxa_juros\":\" \",\"contacorrente_id\":\"40\"},\"boleto_torvanell\":{\"habilitar\":\"Não\"}}}}");
    configuracoesGravar(documento);
    banco().execute(QStringLiteral("UPDATE parametrizacaos SET empresanomerazao = 'Horizonte' WHERE id = 1"));
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    // The row was changed directly in the database, so the data set is reopened before the new
    // form reads it; otherwise the form would show and save the old document.
    DataSetReabrir(empresa());
    abrir();
    // Counted after account 40 was inserted, so only accounts created by the conclusion make a
    // difference.
    const int contasAntes = contas();
    prompts->enqueue(PromptButton::Yes);
    ui().btnConcluir->click();
    ASSERT_EQ(prompts->texts().last(), Sucesso);
    EXPECT_EQ(valor(QStringLiteral("SELECT inativo FROM contacorrentes WHERE id = 40")).toString(), QStringLiteral("Não"));
    EXPECT_EQ(meio(MeiosPagamento::MercadoPago, "contacorrente_id"), QStringLiteral("40"));
    const QString novo = meio(MeiosPagamento::PagSeguro, "contacorrente_id");
    EXPECT_NE(novo, QStringLiteral("999"));
    EXPECT_EQ(valor(QStringLiteral("SELECT conta FROM contacorrentes WHERE id = :id"), {{QStringLiteral("id"), novo.toInt()}}).toString(),
              QStringLiteral("pagseguro"));
    // One more and not two: 999 was replaced by a new account, while 40 was only updated.
    EXPECT_EQ(contas(), contasAntes + 1);

    // Unchecked: the stored id stays, whatever the account is.
    banco().execute(QStringLiteral("UPDATE contacorrentes SET inativo = 'Sim' WHERE id = 40"));
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    abrir();
    // Account 40 was just made inactive again. With the method unchecked it must stay so, unlike
    // in the first half, where the same state led to a reactivation.
    ui().cbMercadoPagoHabilitar->setChecked(false);
    prompts->enqueue(PromptButton::Yes);
    ui().btnConcluir->click();
    ASSERT_EQ(prompts->texts().last(), Sucesso);
    EXPECT_EQ(meio(MeiosPagamento::MercadoPago, "habilitar"), QStringLiteral("Não"));
    EXPECT_EQ(meio(MeiosPagamento::MercadoPago, "contacorrente_id"), QStringLiteral("40"));
    EXPECT_EQ(valor(QStringLiteral("SELECT inativo FROM contacorrentes WHERE id = 40")).toString(), QStringLiteral("Sim"));
}

// Cancel stays with the changes pending, No drops them and closes, closing with changes asks; an
// enabled method without credentials is asked about (No stays, Yes disables it and goes on).
TEST_P(ParametrizacaoTest, TheQuestionsOfConcludingAndClosing)
{
    pagina(ui().Empresa);
    ui().txtNomeRazao->setText(QStringLiteral("Horizonte"));

    prompts->enqueue(PromptButton::Cancel);
    ui().btnConcluir->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(DataSetAlterado(empresa()));
    // Cancel came before any write, so the stored name is still null while the typed one waits in
    // the data set.
    EXPECT_TRUE(valor(QStringLiteral("SELECT empresanomerazao FROM parametrizacaos WHERE id = 1")).isNull());

    prompts->enqueue(PromptButton::Cancel);
    const qsizetype antes = prompts->texts().size();
    EXPECT_FALSE(form->close()) << "closing with changes runs Concluir, whose Cancel keeps the form open";
    // Exactly one question: Cancel also stops the close itself, and nothing further is asked.
    EXPECT_EQ(textosDesde(antes), QStringList{QStringLiteral("Dados Incluídos ou Alterados. Deseja Gravar?")});

    pagina(ui().AreaCliente);
    ui().cbPagSeguroHabilitar->setChecked(true);
    // The answers are used in order: Yes to saving, then No to the question about PagSeguro, which
    // is enabled without an e-mail or token.
    prompts->enqueue(PromptButton::Yes);
    prompts->enqueue(PromptButton::No);
    ui().btnConcluir->click();
    EXPECT_EQ(prompts->texts().last(), ParametrizacaoRegras::MeioIncompletoPergunta(QStringLiteral("PagSeguro")));
    EXPECT_TRUE(form->isVisible());
    // The first answer was Yes, yet nothing is stored: the missing credentials are asked about
    // before anything is written.
    EXPECT_TRUE(valor(QStringLiteral("SELECT empresanomerazao FROM parametrizacaos WHERE id = 1")).isNull());

    prompts->enqueue(PromptButton::Yes);
    prompts->enqueue(PromptButton::Yes);
    ui().btnConcluir->click();
    EXPECT_EQ(prompts->texts().last(), Sucesso);
    // The second Yes unchecks the box, and the method is then saved as disabled. The form object
    // still exists after concluding, so its controls can be read.
    EXPECT_FALSE(ui().cbPagSeguroHabilitar->isChecked());
    EXPECT_EQ(meio(MeiosPagamento::PagSeguro, "habilitar"), QStringLiteral("Não"));
    EXPECT_EQ(valor(QStringLiteral("SELECT empresanomerazao FROM parametrizacaos WHERE id = 1")).toString(), QStringLiteral("Horizonte"));

    form->setAttribute(Qt::WA_DeleteOnClose, false);
    abrir();
    pagina(ui().Empresa);
    ui().txtNomeRazao->setText(QStringLiteral("Outro nome"));
    // No lets the form close but must also undo the edit, because the data set stays in use after
    // the form is gone.
    prompts->enqueue(PromptButton::No);
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(DataSetAlterado(empresa())) << "No drops the changes";
    EXPECT_EQ(valor(QStringLiteral("SELECT empresanomerazao FROM parametrizacaos WHERE id = 1")).toString(), QStringLiteral("Horizonte"));
}

// A refused step undoes the whole conclusion: no account is left, the row keeps its pending changes
// and the message names the step. Creating the billing account is an administrator's work as the
// company's row is, so a user who is no administrator is refused at that first step.
TEST_P(ParametrizacaoTest, ARefusedStepChangesNothingAndNamesItself)
{
    banco().execute(QStringLiteral("UPDATE usuarios SET administrador = 'Não' WHERE id = 1"));
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    // The form is destroyed before conectar() runs again, as it holds references to the session's
    // objects. The user's right was changed first, so the new connection is made without it.
    form.reset();
    conectar();
    abrir();
    const int contasAntes = contas();
    // The whole document is kept as text, so the later comparison notices a change to any of its
    // keys.
    const QString documento = configuracoes();
    pagina(ui().Empresa);
    ui().txtNomeRazao->setText(QStringLiteral("Horizonte"));
    pagina(ui().AreaCliente);
    ui().cbPagSeguroHabilitar->setChecked(true);
    // With both credentials given, no question about an incomplete method appears, and a single
    // Yes leads straight to the saving.
    ui().txtPagSeguroEmail->setText(QStringLiteral("caixa@horizonte.com.br"));
    ui().txtPagSeguroToken->setText(QStringLiteral("tok"));
    prompts->enqueue(PromptButton::Yes);
    ui().btnConcluir->click();
    EXPECT_TRUE(prompts->texts().last().startsWith(QStringLiteral(
        "As configurações não foram gravadas: a etapa \"Conta de cobrança do PagSeguro\" falhou e nada foi alterado.")))
        << prompts->texts().last().toStdString();
    // Besides the step's name, the message carries the reason for the refusal, so the user learns
    // which right is missing.
    EXPECT_TRUE(prompts->texts().last().contains(QStringLiteral("Somente 'Usuários Administradores'")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(contas(), contasAntes);
    EXPECT_EQ(configuracoes(), documento);
    EXPECT_TRUE(valor(QStringLiteral("SELECT empresanomerazao FROM parametrizacaos WHERE id = 1")).isNull());
    // The typed name stays in the data set, so the user can try again without entering it anew.
    EXPECT_EQ(empresa().value(QStringLiteral("EMPRESANOMERAZAO")).toString(), QStringLiteral("Horizonte")) << "the changes stay pending";
    EXPECT_TRUE(DataSetAlterado(empresa()));
    // The changes are still pending, so closing asks once more; No drops them before TearDown
    // destroys the form.
    prompts->enqueue(PromptButton::No);
    form->close();
}

// Inside the main window's area, closing its child window with changes asks too, and Cancel keeps it.
TEST_P(ParametrizacaoTest, AsAChildWindowItAsksBeforeClosing)
{
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    // The factory hands the form to the area, so it is kept in a plain pointer and not in `form`.
    // The wizard opened by SetUp stays open as well and shares the same company data set.
    auto *filho = qobject_cast<TfrmParametrizacao *>(
        MdiWindows::open(area, QStringLiteral("TfrmParametrizacao"), [this] { return new TfrmParametrizacao(*sm, *modulos); }));
    ASSERT_NE(filho, nullptr);
    QApplication::processEvents();
    // Embedded in a subwindow the form is no window of its own, so the request to close arrives
    // through the subwindow and the question must still be asked.
    EXPECT_FALSE(filho->isWindow());
    QMdiSubWindow *janela = MdiWindows::find(area, QStringLiteral("TfrmParametrizacao"));
    ASSERT_NE(janela, nullptr);
    filho->controles().btnAvancar->click();
    filho->controles().txtNomeRazao->setText(QStringLiteral("Horizonte"));
    prompts->enqueue(PromptButton::Cancel);
    janela->close();
    QApplication::processEvents();
    EXPECT_NE(MdiWindows::find(area, QStringLiteral("TfrmParametrizacao")), nullptr) << "Cancel keeps it open";
    prompts->enqueue(PromptButton::No);
    janela->close();
    // A deferred delete is not carried out by a plain processEvents() here, so it is sent
    // explicitly. After this `filho` and `janela` may no longer be used.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MdiWindows::find(area, QStringLiteral("TfrmParametrizacao")), nullptr);
    EXPECT_FALSE(DataSetAlterado(empresa()));
}

// The tests above are parameterised and run only through this instantiation, once for each
// database.
TAVREL_ON_BOTH_DATABASES(ParametrizacaoTest);

} // namespace
