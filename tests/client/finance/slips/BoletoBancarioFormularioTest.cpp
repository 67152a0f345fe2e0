// The slip account set-up on a real server over TCP, on both databases: the carteira deciding the
// fields, their limits and the remittance options, the save refusing what the slip engine would
// refuse, navigation keeping the account's data, and the test slip through the stored template.
#include "client/finance/slips/BoletoBancario.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/client/documents/SessaoDesktop.h"
#include "tests/server/services/documents/BoletoTeste.h"
#include "tests/support/JanelasTeste.h"
#include "ui_BoletoBancario.h"

#include <QTest>

namespace {

// Each test body runs on the fixture's server: SetUp connects a desktop session, abrir() opens the
// form on it, and the helpers drive its widgets as a user would. Answers to the form's questions
// are queued in prompts before the action that asks them. Outcomes are read back from the widgets,
// from the client dataset behind the form, and from the server's tables through valor().
class BoletoBancarioFormularioTest : public BoletoTeste {
protected:
    void SetUp() override
    {
        BoletoTeste::SetUp();
        // A skip inside the base SetUp only returns from that function, so it has to be tested
        // here or the session would go on to connect. TearDown still runs after a skip, with f
        // null.
        if (IsSkipped())
            return;
        s.conectar(porta(), tipo(), senhaUsuario());
        // The logged-in user's row, as the login leaves it (the usage log names him).
        ClientDataSet &usuario = s.modulos->DMO().dataSet("cdsUsuario");
        usuario.open();
        usuario.locate("LOGIN", {"MARIA"});
    }
    void TearDown() override
    {
        // f is null when the test was skipped or ended before opening the form. Otherwise the
        // unsaved edit is dropped before the form goes: cancel() leaves the record being edited,
        // and cancelUpdates() discards changes not yet sent to the server.
        if (f) {
            f->Cadastro.ConfirmaGravacao = false;
            contas().cancel();
            contas().cancelUpdates();
            delete f;
        }
        // The form was built on the session's objects, so the session ends only after the form is
        // deleted, and the base fixture is torn down last, the reverse of SetUp.
        s.encerrar();
        BoletoTeste::TearDown();
    }
    void abrir()
    {
        f = new TfrmBoletoBancario(*s.sm, *s.modulos);
        // The fixture owns the form. Were it deleted on close, the test that calls close() and
        // then delete would free it twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        s.capturar(*f);
        // Today is fixed so that the dates printed on the test slip can be compared as plain text:
        // 05/03/2026, and 15/03/2026 ten days later.
        f->Hoje = [] { return QDate(2026, 3, 5); };
        f->show();
    }
    ClientDataSet &contas() { return s.modulos->DM().dataSet("cdsBoleto"); }
    Ui::TfrmBoletoBancario &u() { return f->ui(); }
    // The user picks the bank, then the carteira, as the lists offer them.
    void escolher(const QString &banco, const QString &carteira)
    {
        // The list entry carries the bank's name too, as in "748 - SICREDI S/A", so the number
        // alone is matched as a prefix.
        u().cbNumeroBanco->setCurrentIndex(u().cbNumeroBanco->findText(banco, Qt::MatchStartsWith));
        // setCurrentIndex does not emit activated, which Qt keeps for the user's own choice, so
        // the signal is sent by hand for the form's handler to run.
        emit u().cbNumeroBanco->activated(u().cbNumeroBanco->currentIndex());
        // With an empty carteira the helper stops here, leaving the bank chosen and its carteiras
        // on offer.
        if (carteira.isEmpty())
            return;
        u().cbCarteira->setCurrentIndex(u().cbCarteira->findText(carteira));
        // An unknown carteira gives index -1. ASSERT only leaves this helper: the failure is
        // recorded, but the calling test carries on with its next line.
        ASSERT_GE(u().cbCarteira->currentIndex(), 0) << carteira.toStdString();
        emit u().cbCarteira->activated(u().cbCarteira->currentIndex());
    }
    // Real key presses go through the validator and the length limit one character at a time and
    // emit textEdited; setText bypasses the validator and emits no textEdited. Selecting
    // everything first makes the typing replace the old content.
    static void digitar(QLineEdit *edit, const QString &texto)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, texto);
    }
    // Gives one slot per field in a fixed order, so a single string comparison covers all six: a
    // shown txtAgencia becomes "Agencia", its first three letters cut, and a hidden field becomes
    // "-".
    QString visiveis()
    {
        QStringList v;
        for (QWidget *w : std::initializer_list<QWidget *>{u().txtAgencia, u().txtAgenciaDigito, u().txtContaCorrente,
                                                           u().txtContaCorrenteDigito, u().txtCodigoCedente, u().txtCodigoCedenteDigito})
            v << (w->isVisibleTo(f) ? w->objectName().mid(3) : QStringLiteral("-"));
        return v.join(' ');
    }

    // Declaration order matters: escopo is built from prompts, and members are destroyed in
    // reverse, so the session goes before the scope and the scope before the prompts.
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    SessaoDesktop s;
    // A raw pointer owned by the fixture. A test that deletes the form itself must set it back to
    // null, or TearDown would delete it again.
    TfrmBoletoBancario *f = nullptr;
};

TEST_P(BoletoBancarioFormularioTest, TheCarteiraDecidesTheFieldsTheirLimitsAndTheRemittanceOptions)
{
    abrir();
    EXPECT_FALSE(u().cbCarteira->isEnabled());
    escolher("748", {});
    EXPECT_TRUE(u().cbCarteira->isEnabled());
    EXPECT_EQ(u().cbCarteira->count(), 2);
    escolher("748", QString::fromUtf8("Simples - Cobrança com registro"));
    EXPECT_EQ(visiveis(), "Agencia - - - CodigoCedente -");
    EXPECT_EQ(u().lblCodigoCedente->text(), QString::fromUtf8("Código do cedente:"));
    EXPECT_EQ(u().txtAgencia->maxLength(), 4) << "the bank's slips hold 4 digits though the carteira allows 6";
    EXPECT_EQ(u().txtCodigoCedente->maxLength(), 7);
    EXPECT_EQ(u().txtNossoNumero->maxLength(), 5);
    EXPECT_TRUE(u().cboEmissaoBoleto->isEnabled());
    EXPECT_FALSE(u().txtNumeroRemessa->isEnabled());
    EXPECT_FALSE(u().cboDebitoAutomatico->isEnabled());
    EXPECT_FALSE(u().grpProtesto->isEnabled());
    // Digits only where the bank wants digits; the assignor code takes letters.
    digitar(u().txtAgencia, "12a34567");
    EXPECT_EQ(u().txtAgencia->text(), "1234");
    digitar(u().txtCodigoCedente, "AB12");
    EXPECT_EQ(u().txtCodigoCedente->text(), "AB12");

    escolher("756", "01");
    EXPECT_EQ(u().txtAgenciaDigito->maxLength(), 1) << "no carteira maximum: the bank's";
    escolher("237", "02");
    EXPECT_EQ(u().txtCodigoCedente->maxLength(), 20) << "no carteira maximum, no bank width: the column's";
    EXPECT_EQ(u().lblCodigoCedente->text(), QString::fromUtf8("Código da Empresa:"));
    EXPECT_TRUE(u().txtNumeroRemessa->isEnabled());

    // Only bank 341 hides the last day the bank may receive the slip.
    for (const char *banco : {"341", "237"}) {
        escolher(banco, {});
        // isVisibleTo is false for anything on a tab page that is not current, so the remittance
        // page must be in front for the check. Leaving it and returning makes this a real page
        // change on the second pass too, when it is already showing.
        u().pcOpcoes->setCurrentWidget(u().tabBoleto);
        u().pcOpcoes->setCurrentWidget(u().tabRemessa);
        // Wrapped in QByteArray so that the characters are compared, not the two pointers.
        EXPECT_EQ(u().cbxRemessaBoletoReceber->isVisibleTo(f), QByteArray(banco) != "341") << banco;
    }
}

TEST_P(BoletoBancarioFormularioTest, SavesWhatTheEngineAcceptsAndKeepsTheDataWhenMovingButNotWhenTheCarteiraChanges)
{
    // Account 90 is written straight to the database before the form opens, giving the navigation
    // below a second account with another bank, carteira and limits.
    configuracaoCriar(90, "237", "09", {{"apelido", "Bradesco"}, {"agencia", "4321"}, {"boletotextopadrao", "Após o vencimento, multa de 2% e juros de 1% ao mês.\nNão receber após 30 dias."}});
    abrir();
    escolher("748", QString::fromUtf8("Simples - Cobrança com registro"));
    u().txtApelido->setText("sicredi");
    // setText emits no textEdited, so it is sent by hand; the form's reaction is what turns
    // "sicredi" into "Sicredi".
    emit u().txtApelido->textEdited("sicredi");
    EXPECT_EQ(u().txtApelido->text(), "Sicredi");
    u().txtNomeCedente->setText(QString::fromUtf8("Imobiliária Vila Nova Ltda"));
    // The last check digit is wrong on purpose: 11222333000181 is the valid number, typed further
    // down.
    digitar(u().txtCedenteCpfCnpj, "11222333000182");
    digitar(u().txtAgencia, "0815");
    digitar(u().txtCodigoCedente, "12345");
    digitar(u().txtNossoNumero, "1");

    // A wrong check digit is refused before anything is asked or written.
    EXPECT_FALSE(f->acao([&] { f->Gravar(); }));
    EXPECT_TRUE(prompts->texts().last().startsWith(QString::fromUtf8("CPF/CNPJ do Cedente inválido"))) << prompts->texts().last().toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boleto_configuracaos").toInt(), 1) << "only the account made before";
    digitar(u().txtCedenteCpfCnpj, "11222333000181");
    // Queued before Gravar because the question is asked while it runs.
    prompts->enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
    ASSERT_TRUE(f->acao([&] { f->Gravar(); })) << prompts->texts().join('|').toStdString();
    EXPECT_TRUE(prompts->texts().join('|').contains(QString::fromUtf8("A T E N Ç Ã O")));
    EXPECT_EQ(valor("SELECT apelido FROM boleto_configuracaos WHERE agencia = '0815'").toString(), "Sicredi");
    // The test never touches this field, so the stored value is a default.
    EXPECT_EQ(valor("SELECT aceite FROM boleto_configuracaos WHERE agencia = '0815'").toString(), "adNao");
    EXPECT_EQ(valor("SELECT registro FROM usuario_logs WHERE tela = 'Configurar Boleto' AND ocorrencia = :o", {{"o", QString::fromUtf8("Alteração")}})
                  .toString(),
              "1");
    EXPECT_EQ(valor("SELECT carteira FROM boleto_configuracaos WHERE agencia = '0815'").toString(),
              QString::fromUtf8("Simples - Cobrança com registro"));

    // Moving between saved accounts shows each with its carteira and keeps its data.
    const qint32 nova = valor("SELECT id FROM boleto_configuracaos WHERE agencia = '0815'").toInt();
    contas().locate("ID", {nova});
    u().txtApelido->setText(contas().value("APELIDO").toString());
    // The test does not assume which account comes first. If the new one is record 1 it moves
    // forward, otherwise back; either way it lands on account 90, and the opposite move later
    // returns to the new one.
    const bool primeira = contas().recNo() == 1;
    ASSERT_TRUE(f->acao([&] { f->ProximoAnterior(primeira); }));
    EXPECT_EQ(contas().value("ID").toInt(), 90);
    EXPECT_EQ(u().cbCarteira->currentText(), "09");
    EXPECT_EQ(u().txtAgencia->text(), "4321");
    // The limit must follow the account shown: it was 7 for the bank 748 account and is 20 here.
    EXPECT_EQ(u().txtCodigoCedente->maxLength(), 20);
    capturaSalvar(*f, QStringLiteral("boleto-bancario-237"));
    u().pcOpcoes->setCurrentWidget(u().tabRemessa);
    capturaSalvar(*f, QStringLiteral("boleto-bancario-237-remessa"));
    u().pcOpcoes->setCurrentWidget(u().tabBoleto);
    ASSERT_TRUE(f->acao([&] { f->ProximoAnterior(!primeira); }));
    EXPECT_EQ(u().txtAgencia->text(), "0815");
    EXPECT_EQ(u().cbNumeroBanco->currentText(), "748 - SICREDI S/A");
    capturaSalvar(*f, QStringLiteral("boleto-bancario-748"));
    // A new carteira empties the account's data.
    escolher("748", QString::fromUtf8("Simples - Cobrança sem registro"));
    EXPECT_EQ(u().txtAgencia->text(), "");
    EXPECT_EQ(u().txtNossoNumero->text(), "");
    EXPECT_TRUE(contas().isNull("CODIGOCEDENTE"));

    // Beyond the bank's slips: the engine's own message, nothing written.
    digitar(u().txtCodigoCedente, "12345");
    // The form would cut the text at 4 digits, giving 3873, and the engine's check would never be
    // reached. Raising the limit by hand lets all six digits through to the save.
    u().txtAgencia->setMaxLength(10);
    digitar(u().txtAgencia, "387329");
    EXPECT_FALSE(f->acao([&] { f->Gravar(); }));
    EXPECT_EQ(prompts->texts().last(), QString::fromUtf8("Agência do banco 748 aceita no máximo 4 dígitos: 387329."));
    // Looked up by id, since agencia is the value under test. The emptied and retyped form has
    // left the stored row as it was.
    EXPECT_EQ(valor("SELECT agencia FROM boleto_configuracaos WHERE id = :id", {{"id", nova}}).toString(), "0815");
}

// Bank 237's registered wallet: the remittance carries who prints the slips in a numeric position,
// so the account is not saved without it; saved with it, it is what the file will say.
TEST_P(BoletoBancarioFormularioTest, ABank237AccountIsNotSavedWithoutWhoPrintsTheSlips)
{
    abrir();
    escolher("237", "09");
    u().txtApelido->setText("Bradesco");
    u().txtNomeCedente->setText(QString::fromUtf8("Imobiliária Vila Nova Ltda"));
    digitar(u().txtCedenteCpfCnpj, "11222333000181");
    digitar(u().txtAgencia, "1234");
    digitar(u().txtAgenciaDigito, "5");
    digitar(u().txtContaCorrente, "12345");
    digitar(u().txtContaCorrenteDigito, "6");
    digitar(u().txtCodigoCedente, "4271593");
    digitar(u().txtNossoNumero, "1");
    // Both ways of having no choice must be refused: index -1 is a list with nothing selected,
    // index 0 its "(Nenhum)" entry. No answer is queued, because the refusal comes before the save
    // question.
    for (const int nenhum : {-1, 0}) { // never chosen; "(Nenhum)"
        u().cboEmissaoBoleto->setCurrentIndex(nenhum);
        EXPECT_FALSE(f->acao([&] { f->Gravar(); }));
        EXPECT_EQ(prompts->texts().last(),
                  QString::fromUtf8("Escolha a condição para emissão do boleto, na aba \"Arquivo de Remessa\", para continuar..."));
        EXPECT_EQ(valor("SELECT COUNT(*) FROM boleto_configuracaos").toInt(), 0);
    }
    // Chosen by its text rather than its position; the column then holds the code "2" for it, not
    // the text.
    u().cboEmissaoBoleto->setCurrentIndex(u().cboEmissaoBoleto->findText(QString::fromUtf8("Envio e impressão do boleto feito pelo Cliente")));
    prompts->enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
    ASSERT_TRUE(f->acao([&] { f->Gravar(); })) << prompts->texts().join('|').toStdString();
    EXPECT_EQ(valor("SELECT remessaboletoemissao FROM boleto_configuracaos WHERE agencia = '1234'").toString(), "2");
}

TEST_P(BoletoBancarioFormularioTest, TheTestSlipOfASavedAccountIsPreviewedThroughTheStoredTemplate)
{
    abrir();
    // No account is selected yet, so the request is refused without asking for confirmation and
    // nothing is displayed.
    EXPECT_FALSE(f->acao([&] { f->Imprimir(); }));
    EXPECT_EQ(prompts->texts().last(), QString::fromUtf8("Selecione uma configuração de boleto, para imprimir um boleto de teste!"));
    EXPECT_TRUE(s.exibidos.isEmpty());

    configuracaoCriar(1, "237", "09", {{"apelido", "Bradesco"}, {"boletotextopadrao", "Boleto de teste da conta."}});
    // The account was added behind the open form's back, so the form is closed and opened again to
    // load it.
    f->close();
    delete f;
    f = nullptr;
    abrir();
    ASSERT_TRUE(f->acao([&] { f->ProximoAnterior(true); }));
    ASSERT_EQ(contas().value("ID").toInt(), 1);
    // Declining is not a failure: acao still returns true, and only the empty list of displayed
    // documents shows that nothing was printed.
    prompts->enqueue(PromptButton::No);
    EXPECT_TRUE(f->acao([&] { f->Imprimir(); }));
    EXPECT_TRUE(s.exibidos.isEmpty()) << "not confirmed";

    prompts->enqueue(PromptButton::Yes);
    ASSERT_TRUE(f->acao([&] { f->Imprimir(); })) << prompts->texts().join('|').toStdString();
    ASSERT_EQ(s.exibidos.size(), 1);
    const QString texto = PdfTexto(s.exibidos[0], QStringLiteral("boleto-teste.png")).simplified();
    EXPECT_TRUE(texto.contains("15/03/2026")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("05/03/2026"));
    EXPECT_EQ(texto.count("1,00"), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains("TesteBoleto"));
    // The bank's number with its modulo 11 check digit: 7x2 + 3x3 + 2x4 = 31, remainder 9, and 11
    // - 9 = 2.
    EXPECT_TRUE(texto.contains("237-2"));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Imobiliária Vila Nova Ltda")));
    EXPECT_TRUE(texto.contains("Boleto de teste da conta."));
    // The start of the slip's typeable line: bank 237, currency digit 9, then the first digit of
    // the bank's free field.
    EXPECT_TRUE(texto.contains("23791"));

    // A database without the template says so.
    banco().execute("DELETE FROM relatorios WHERE nomearquivo = 'BoletoTeste'");
    // The print is confirmed again, so the refusal comes from the deleted template and not from a
    // declined question.
    prompts->enqueue(PromptButton::Yes);
    EXPECT_FALSE(f->acao([&] { f->Imprimir(); }));
    EXPECT_EQ(prompts->texts().last(),
              QString::fromUtf8("O boleto de teste não foi localizado no seu banco de dados.\rVerifique para continuar..."));
}

// TEST_P only defines the bodies; they run once the suite is instantiated with its parameters,
// here one for each database.
TAVREL_SERVICO_NOS_DOIS_BANCOS(BoletoBancarioFormularioTest);

} // namespace
