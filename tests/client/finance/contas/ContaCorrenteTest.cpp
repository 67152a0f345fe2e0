/*
 * Drives the current account window and the bank and currency lists against a real database, from
 * typed fields and button clicks to the stored rows. The fixture adds two accounts, opens the
 * window on them, and offers helpers that save with the question answered and move to an account
 * by its number. Checks look at two places: the client's dataset, for what the window shows, and
 * SQL on the server, for what was written. Answers to questions must be queued before the action
 * that asks them, and messages pile up over the whole test.
 */
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/contas/ContaCorrente.h"
#include "client/finance/contas/FormulariosContas.h"
#include "client/finance/contas/ListaContaCorrente.h"
#include "client/shell/Formularios.h"
#include "tests/support/LinhasFinanceiras.h"
#include "platform/ui/ActionGuard.h"
#include "schema/IdSource.h"
#include "ui_ContaCorrente.h"
#include "ui_ListaContaCorrente.h"

#include <QApplication>
#include <QPointer>
#include <QToolButton>
#include <QScopeGuard>
#include <map>

namespace {

// Accounts 2 ("12345-6") and 3 ("777-1") besides the fixture's account 1.
class ContaCorrenteTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        ReceberTeste::SetUp();
        // Skipped tests leave the window null; TearDown copes, as resetting an empty pointer does
        // nothing.
        if (IsSkipped())
            return;
        contaCorrenteCriar(2, {{"conta", "12345-6"}, {"dataabertura", QDate(2016, 3, 1)}});
        contaCorrenteCriar(3, {{"conta", "777-1"}, {"dataabertura", QDate(2016, 1, 1)}});
        // The rows above were written without drawing their ids: new accounts draw past them.
        for (int i = 0; i < 3; ++i)
            IdSource::next(banco(), QStringLiteral("contacorrentes"));
        // Created after the accounts are inserted, so that it can find them, and after the base
        // set-up, which provides the two objects it is built on.
        janela = std::make_unique<TfrmContaCorrente>(*sm, *modulos);
        janela->resize(600, 420);
        janela->show();
        QApplication::processEvents();
    }
    // The window was built on *sm and *modulos, so it is destroyed before the base class takes its
    // own set-up down.
    void TearDown() override
    {
        janela.reset();
        ReceberTeste::TearDown();
    }
    // The client's side of the account: its current row is the one the window shows. What was
    // stored is checked with SQL instead.
    ClientDataSet &contas() { return modulos->DMF().dataSet("cdsCtaCorrente"); }
    // Saves as the button does, answering the question: whether it went through.
    bool gravar()
    {
        // ActionGuard turns a refusal into false, so a test can check both the result and the
        // message that was shown.
        prompts->enqueue(PromptButton::Yes);
        return ActionGuard::run([this] { janela->Gravar(); });
    }
    // Types the number and presses "next" (the account shown stays when it is the one typed).
    void irPara(const QString &conta)
    {
        // Pressing "next" with the current account's number would move away from it, hence the
        // check first.
        if (contas().value("CONTA").toString() != conta) {
            janela->ui().txtConta->setText(conta);
            janela->ProximoAnterior(true);
        }
        // A failed assertion here leaves this helper and not the test that called it; the test
        // goes on, marked as failed.
        ASSERT_EQ(contas().value("CONTA").toString(), conta);
    }
    // Every text shown since the test began, joined into one. Finding a message in it proves that
    // it appeared, not that it was the last.
    QString mensagens() const { return prompts->texts().join(" | "); }
    std::unique_ptr<TfrmContaCorrente> janela;
};

TEST_P(ContaCorrenteTest, ANewAccountGetsItsOpeningEntryInTheSameWrite)
{
    // Another account already carries the number: the new one is found again by its id.
    banco().execute("UPDATE contacorrentes SET conta = '55555-0' WHERE id = 3");
    // The window takes the account as a user would type it. The first attempt fails on the date
    // alone and the second goes through with the other fields untouched, which shows that a
    // refusal keeps what was typed.
    janela->Novo();
    janela->ui().txtConta->setText("55555-0");
    janela->ui().txtAgencia->setText("0341");
    janela->ui().txtDataAbertura->setText("16/03/2016");
    janela->ui().txtSaldoInicial->setText("1.000,00");
    EXPECT_FALSE(gravar());
    // Today is 15/03/2016 for the program, so an opening date of 16/03 is one day too late.
    EXPECT_TRUE(mensagens().contains(u"A data é superior a data de hoje '15/03/2016'.")) << mensagens().toStdString();
    // Still the fixture's three accounts: the refused save left no row behind.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrentes"), 3);

    janela->ui().txtDataAbertura->setText("01/03/2016");
    ASSERT_TRUE(gravar()) << mensagens().toStdString();
    // The sequence was moved past the ids written by hand, so the highest id belongs to the new
    // account.
    const qint64 id = contar("SELECT MAX(id) FROM contacorrentes");
    EXPECT_GT(id, 3);
    // Account 3 carries the same number, so a search by number could have landed on it; the window
    // must be on the new id.
    EXPECT_EQ(contas().value("ID").toLongLong(), id);
    EXPECT_EQ(dinheiroDe(QStringLiteral("SELECT saldo FROM contacorrentes WHERE id = %1").arg(id)), reais(1000));
    // Exactly one entry explains the opening balance: previous balance 0 plus value 1000 gives the
    // account's 1000. It is dated with the opening date, 1 March, and not with today's.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM contacorrente_lancamentos WHERE contacorrente_id = %1").arg(id)), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT historico FROM contacorrente_lancamentos WHERE contacorrente_id = %1").arg(id)), u"Saldo de Abertura");
    EXPECT_EQ(dinheiroDe(QStringLiteral("SELECT valor FROM contacorrente_lancamentos WHERE contacorrente_id = %1").arg(id)), reais(1000));
    EXPECT_EQ(dinheiroDe(QStringLiteral("SELECT saldoanterior FROM contacorrente_lancamentos WHERE contacorrente_id = %1").arg(id)), reais(0));
    EXPECT_EQ(valor(QStringLiteral("SELECT data FROM contacorrente_lancamentos WHERE contacorrente_id = %1").arg(id)).toDate(), QDate(2016, 3, 1));
}

TEST_P(ContaCorrenteTest, ClosingAnAccountTakesItOutOfTheCashFlowOnce)
{
    irPara("12345-6");
    // Closing does two things in one save: it marks the account inactive and takes it out of the
    // cash flow.
    janela->ui().chkInativo->setChecked(true);
    ASSERT_TRUE(gravar()) << mensagens().toStdString();
    EXPECT_EQ(texto("SELECT inativo FROM contacorrentes WHERE id = 2"), u"Sim");
    EXPECT_EQ(texto("SELECT fluxocaixa FROM contacorrentes WHERE id = 2"), u"Não");
    // Put back in the flow by hand: saving the closed account again leaves that alone.
    banco().execute("UPDATE contacorrentes SET fluxocaixa = 'Sim' WHERE id = 2");
    // Another field is changed so that the second save has something to write; finding 0002
    // afterwards proves that the save reached the row whose cash flow flag must stay. The flag is
    // therefore cleared when the account becomes inactive, not each time an inactive account is
    // saved.
    janela->ui().txtAgencia->setText("0002");
    ASSERT_TRUE(gravar()) << mensagens().toStdString();
    EXPECT_EQ(texto("SELECT agencia FROM contacorrentes WHERE id = 2"), u"0002");
    EXPECT_EQ(texto("SELECT fluxocaixa FROM contacorrentes WHERE id = 2"), u"Sim");
}

TEST_P(ContaCorrenteTest, APasswordIsAskedCheckedByTheServerAndNeverSent)
{
    irPara("12345-6");
    EXPECT_FALSE(janela->Bloqueada());
    janela->ui().txtSenha->setText("segredo");
    ASSERT_TRUE(gravar()) << mensagens().toStdString();
    // The stored text is kept for comparison later. It is neither empty nor does it contain what
    // was typed.
    const QString guardada = texto("SELECT senha FROM contacorrentes WHERE id = 2");
    EXPECT_FALSE(guardada.isEmpty());
    EXPECT_FALSE(guardada.contains(u"segredo"));
    EXPECT_TRUE(contas().isNull("SENHA")) << "the packet never carries it";
    // The account locks as soon as the password is saved, without being shown again, and its panel
    // is hidden.
    EXPECT_TRUE(janela->Bloqueada());
    EXPECT_TRUE(janela->ui().pnConta->isHidden());

    // Locked: no deleting, no entries.
    prompts->enqueue(PromptButton::Yes);
    // The confirmation is answered Yes, so what stops the deletion is the lock and not the answer.
    EXPECT_FALSE(ActionGuard::run([this] { janela->Excluir(); }));
    EXPECT_TRUE(mensagens().contains(u"Para excluir esta conta é necessário digitar a senha!")) << mensagens().toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrentes WHERE id = 2"), 1);
    EXPECT_FALSE(ActionGuard::run([this] { janela->Lancamentos(); }));

    // A wrong password leaves the account locked and the right one shows the panel again, both
    // typed in a separate field from the one that sets a password.
    janela->ui().txtSenhaDigitada->setText("errada");
    EXPECT_FALSE(ActionGuard::run([this] { janela->SenhaOk(); }));
    EXPECT_TRUE(mensagens().contains(u"Senha inválida!"));
    janela->ui().txtSenhaDigitada->setText("segredo");
    ASSERT_TRUE(ActionGuard::run([this] { janela->SenhaOk(); })) << mensagens().toStdString();
    EXPECT_FALSE(janela->ui().pnConta->isHidden());

    // Saved again with the field left empty: the password stays.
    janela->ui().txtAgencia->setText("0003");
    // The dataset has no password to send back, so an empty field has to mean "unchanged". Were it
    // taken as a value, any later save would wipe the password.
    ASSERT_TRUE(gravar()) << mensagens().toStdString();
    EXPECT_EQ(texto("SELECT senha FROM contacorrentes WHERE id = 2"), guardada);
}

TEST_P(ContaCorrenteTest, RemovingThePasswordNeedsTheAccountOpenedWithItAndTheAnswerYes)
{
    irPara("12345-6");
    janela->ui().txtSenha->setText("segredo");
    ASSERT_TRUE(gravar()) << mensagens().toStdString();
    const QString guardada = texto("SELECT senha FROM contacorrentes WHERE id = 2");
    ASSERT_TRUE(janela->Bloqueada());
    // The remove button needs an account that has a password and has been opened with it: it is
    // disabled while locked, enabled after SenhaOk, and disabled again once the password is gone.
    EXPECT_FALSE(janela->ui().btnSenhaRemover->isEnabled()) << "locked: nothing to remove with";

    janela->ui().txtSenhaDigitada->setText("segredo");
    ASSERT_TRUE(ActionGuard::run([this] { janela->SenhaOk(); })) << mensagens().toStdString();
    ASSERT_TRUE(janela->ui().btnSenhaRemover->isEnabled());
    prompts->enqueue(PromptButton::No);
    // Declining is a normal end of the action, so the guard reports success and the stored text is
    // what shows that nothing changed.
    ASSERT_TRUE(ActionGuard::run([this] { janela->SenhaRemover(); }));
    EXPECT_EQ(texto("SELECT senha FROM contacorrentes WHERE id = 2"), guardada) << "answered No";

    prompts->enqueue(PromptButton::Yes);
    ASSERT_TRUE(ActionGuard::run([this] { janela->SenhaRemover(); })) << mensagens().toStdString();
    EXPECT_TRUE(texto("SELECT senha FROM contacorrentes WHERE id = 2").isEmpty());
    EXPECT_TRUE(mensagens().contains(u"A senha desta conta corrente foi removida.")) << mensagens().toStdString();
    EXPECT_FALSE(janela->ui().btnSenhaRemover->isEnabled());

    // Shown again, the account opens without a password.
    irPara("777-1");
    // irPara does nothing for the account already shown, so the visit to 777-1 is what makes this
    // one load again from scratch.
    irPara("12345-6");
    EXPECT_FALSE(janela->Bloqueada());
    EXPECT_FALSE(janela->ui().btnSenhaRemover->isEnabled());
}

TEST_P(ContaCorrenteTest, TheNextButtonJumpsToTheFirstAccountBeginningWithTheTypedText)
{
    irPara("777-1");
    // Starting on another account, a match on 777-1 can come from the typed text alone.
    irPara("12345-6");
    janela->ui().txtConta->setText("77");
    janela->ProximoAnterior(true);
    EXPECT_EQ(contas().value("CONTA").toString(), u"777-1");
    // The partial "77" is completed in the field to the full number of the account found.
    EXPECT_EQ(janela->ui().txtConta->text(), u"777-1");
}

// The bank and currency boxes: each list opened from the account puts the double-clicked row into the
// account being edited and closes; opened from the menu it picks nothing; a bank an account uses is
// not deleted, and the list stays on it.
TEST_P(ContaCorrenteTest, TheBankAndCurrencyPickedInTheirListsGoIntoTheAccount)
{
    // Two rows per list, with the higher id picked later on; bank 10 stays unused, so it can serve
    // for the menu case and for the deletion that succeeds.
    inserir("bancos", {{"id", 10}, {"numero", "001"}, {"nome", "Banco do Brasil"}});
    inserir("bancos", {{"id", 11}, {"numero", "237"}, {"nome", "Bradesco"}});
    inserir("moedas", {{"id", 20}, {"descricao", "Real"}, {"sigla", "R$"}});
    inserir("moedas", {{"id", 21}, {"descricao", "Dólar"}, {"sigla", "US$"}});
    // The registration outlives this test while its lambdas use the fixture, so both lists must be
    // removed again before the test ends.
    FormulariosContasRegistrar([this]() -> TSM & { return *sm; }, [this]() -> ModulosCliente & { return *modulos; });
    // QPointer turns null when its window is deleted, so neither the opener nor the clean-up can
    // use a stale pointer.
    std::map<QString, QPointer<QWidget>> abertas;
    // Stands in for the main window: it creates a list on first use and hands back the same one
    // while it exists, which lets the test reach the window that a button opened.
    Formularios::AbridorDefinir([&](const QString &classe) {
        QPointer<QWidget> &janelaLista = abertas[classe];
        if (!janelaLista) {
            janelaLista = Formularios::Obter(classe)();
            janelaLista->show();
        }
        return janelaLista.data();
    });
    // Runs on every way out, a failed assertion included. The windows go first, then the opener
    // that refers to local variables, then the registrations.
    const auto limpar = qScopeGuard([&] {
        for (auto &[classe, aberta] : abertas)
            delete aberta.data();
        Formularios::AbridorDefinir({});
        Formularios::Remover(QStringLiteral("TfrmBanco"));
        Formularios::Remover(QStringLiteral("TfrmMoeda"));
    });
    // A double click on the row of that id in the list's grid.
    const auto duploClique = [&](const QString &classe, qint32 id) {
        auto *lista = qobject_cast<TfrmListaContaCorrente *>(abertas[classe].data());
        EXPECT_NE(lista, nullptr) << classe.toStdString();
        if (!lista)
            return;
        ASSERT_TRUE(lista->lista().locate(QStringLiteral("ID"), {id}));
        // The signal is emitted directly instead of simulating the mouse. It carries the grid's
        // current index, so the row must have been located beforehand.
        emit lista->ui().grade->doubleClicked(lista->ui().grade->currentIndex());
        QApplication::processEvents();
    };
    // Each case ties a button to the list it opens, the column that receives the choice and the id
    // to pick.
    const struct {
        QAbstractButton *botao;
        const char *classe, *coluna;
        qint32 id;
    } casos[] = {{janela->ui().btnBanco, "TfrmBanco", "banco_id", 11}, {janela->ui().btnMoeda, "TfrmMoeda", "moeda_id", 21}};
    irPara(QStringLiteral("12345-6"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.classe);
        c.botao->click();
        ASSERT_TRUE(abertas[QString::fromLatin1(c.classe)]);
        duploClique(QString::fromLatin1(c.classe), c.id);
        // A closed list may be deleted or just hidden; both count.
        EXPECT_FALSE(abertas[QString::fromLatin1(c.classe)] && abertas[QString::fromLatin1(c.classe)]->isVisible()) << "the list closes";
        // The pick changes the account in memory and leaves it in edit; the database receives it
        // with the save that follows.
        EXPECT_EQ(contas().state(), ClientDataSet::State::Edit) << "saved with the account's own Gravar";
        // Saving in each round also ends the edit, which the check for Browse after the loop
        // relies on.
        ASSERT_TRUE(gravar()) << mensagens().toStdString();
        EXPECT_EQ(valor(QStringLiteral("SELECT %1 FROM contacorrentes WHERE id = 2").arg(QLatin1String(c.coluna))).toInt(), c.id);
    }

    // From the main menu the list picks nothing.
    Formularios::Abrir(QStringLiteral("TfrmBanco"));
    // Bank 10 is double-clicked while the account has 11, so a pick made by mistake would show in
    // the row, in the dataset's state or in the list closing.
    duploClique(QStringLiteral("TfrmBanco"), 10);
    EXPECT_TRUE(abertas[QStringLiteral("TfrmBanco")]->isVisible());
    EXPECT_EQ(contas().state(), ClientDataSet::State::Browse);
    EXPECT_EQ(valor("SELECT banco_id FROM contacorrentes WHERE id = 2").toInt(), 11);

    // The account's bank cannot go: the message names the screen that uses it, the row stays.
    auto *bancos = qobject_cast<TfrmListaContaCorrente *>(abertas[QStringLiteral("TfrmBanco")].data());
    ASSERT_TRUE(bancos->lista().locate(QStringLiteral("ID"), {11}));
    prompts->enqueue(PromptButton::Yes); // "Confirma exclusão?"
    // Queued answers are not texts, so the count taken here still excludes the coming question.
    // The comparison then demands exactly two texts: the question and the refusal.
    const qsizetype antes = prompts->texts().size();
    bancos->ui().btnExcluir->click();
    EXPECT_EQ(prompts->texts().mid(antes), (QStringList{"Confirma exclusão?",
                                                        "Não é possível apagar este registro!\r\nEste registro está sendo usado pela tela "
                                                        "'Contas'.\r\nPor favor, verifique para continuar..."}));
    EXPECT_EQ(bancos->lista().value(QStringLiteral("ID")).toInt(), 11);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM bancos WHERE id = 11").toInt(), 1);
    // One nobody uses goes.
    ASSERT_TRUE(bancos->lista().locate(QStringLiteral("ID"), {10}));
    prompts->enqueue(PromptButton::Yes);
    bancos->ui().btnExcluir->click();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM bancos WHERE id = 10").toInt(), 0);
}

// Runs each test above on both databases.
TAVREL_SERVICO_NOS_DOIS_BANCOS(ContaCorrenteTest);

} // namespace
