/*
 * Runs the bank statement window on a prepared account and checks the result in three places: the
 * statement's dataset, the widgets and the stored rows. The fixture books the entries by SQL
 * helpers and opens the window on account 2. A test then loads the statement from a date, or fills
 * a new entry and confirms it. Refusals and questions go through the scripted prompts, so an
 * answer has to be queued before the call that asks for it.
 */
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/Financeiro.h"
#include "client/finance/contas/LancamentoBancario.h"
#include "tests/support/LinhasFinanceiras.h"
#include "platform/ui/ActionGuard.h"
#include "ui_LancamentoBancario.h"

#include <QApplication>

namespace {

// Account 2 ("12345-6", opened 01/03/2016) with 100, -30 and 50 on the 1st, 2nd and 3rd of March and
// a balance column the statement must not trust (999); account 3 ("777-1") to transfer into.
class LancamentoBancarioTest : public ReceberTeste {
protected:
    // The order matters here: the accounts and entries are stored first, then the account dataset
    // is opened and placed on account 2, and the window is built last.
    void SetUp() override
    {
        ReceberTeste::SetUp();
        // A skip raised inside the base SetUp returns from that function alone. Without this check
        // the rest would run on a database that was not prepared.
        if (IsSkipped())
            return;
        // The balance agrees with the three entries below: 100 - 30 + 50 = 120.
        contaCorrenteCriar(2, {{"conta", "12345-6"}, {"dataabertura", QDate(2016, 3, 1)}, {"saldo", 120}});
        // No balance is given. The transfer test later expects 200 here after receiving 200, so
        // the account starts from zero.
        contaCorrenteCriar(3, {{"conta", "777-1"}, {"dataabertura", QDate(2016, 1, 1)}});
        const struct {
            qint32 id;
            int dia;
            double valor;
        } lancamentos[] = {{11, 1, 100}, {12, 2, -30}, {13, 3, 50}};
        for (const auto &l : lancamentos)
            ::lancamentoCriar(banco(), l.id, 2, {{"data", QDate(2016, 3, l.dia)}, {"valor", l.valor}, {"saldoanterior", 999}});
        ClientDataSet &contas = modulos->DMF().dataSet("cdsCtaCorrente");
        contas.open();
        // The tests do not choose an account in the window. They rely on this cursor standing on
        // account 2 when the window is built.
        ASSERT_TRUE(contas.locate("ID", {2}));
        janela = std::make_unique<TfrmLancamentoBancario>(*sm, *modulos);
        janela->resize(900, 600);
        janela->show();
    }
    void TearDown() override
    {
        // The window was built on sm and modulos, so it has to go before the base takes its own
        // setup down.
        janela.reset();
        ReceberTeste::TearDown();
    }
    // "id:balance before" of the rows in the grid's order.
    QStringList linhas()
    {
        ClientDataSet &ds = modulos->DMF().dataSet("cdsCtaCorrenteDet");
        QStringList l;
        // The balance is asked of the statement by entry ID, not read from the stored column,
        // which holds 999. The walk moves the dataset's cursor and leaves it at the end, so a test
        // that needs a certain row must locate it again.
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.value("ID").toString() + u':' + janela->Extrato().SaldoAnterior(ds.value("ID").toLongLong()).toBrText(2, false);
        return l;
    }
    // Fills the new entry as the user types it.
    void digitar(const QString &operacao, const QString &valor, const QDate &data = Hoje)
    {
        Ui::TfrmLancamentoBancario &u = janela->ui();
        // The new entry is started first, and the fields are then filled over it.
        janela->Novo();
        u.txtHistorico->setText("Depósito do caixa");
        u.cbOperacao->setCurrentText(operacao);
        u.txtData->setText(data.toString("dd/MM/yyyy"));
        u.txtValor->setText(valor);
    }
    // Runs a button's work as the click does (its refusal shown): whether it went through.
    static bool clicar(const std::function<void()> &trabalho) { return ActionGuard::run(trabalho); }
    // Joins the texts shown since the test began, not just the last one, so a check for a message
    // must look for words that no earlier step has shown.
    QString mensagens() const { return prompts->texts().join(" | "); }
    std::unique_ptr<TfrmLancamentoBancario> janela;
};

TEST_P(LancamentoBancarioTest, TheStatementWorksOutEachBalanceAndWritesNothing)
{
    // The statement starts on the 2nd, yet the entry of the 1st still counts: 12 has 100 before
    // it, and 13 has 100 - 30 = 70. The label shows the balance after the last entry, 70 + 50 =
    // 120.
    janela->AtualizarSaldoDescrescente(QDate(2016, 3, 2));
    EXPECT_EQ(linhas(), (QStringList{"13:70,00", "12:100,00"}));
    EXPECT_EQ(janela->ui().lblSaldo->text(), u"120,00");
    // The worked-out balances must not become pending edits of the dataset, or a later save would
    // send them to the server.
    EXPECT_EQ(modulos->DMF().dataSet("cdsCtaCorrenteDet").changeCount(), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos WHERE saldoanterior <> 999"), 0) << "loading writes nothing";

    // Entries of one day keep the order they were made in, both ways.
    ::lancamentoCriar(banco(), 14, 2, {{"data", QDate(2016, 3, 3)}, {"valor", -20}});
    // Entries 13 and 14 share the 3rd. Going up, 13 comes first with 70 before it, and 14 follows
    // with 70 + 50 = 120.
    janela->AtualizarSaldoAscendente(QDate(2016, 3, 3));
    EXPECT_EQ(linhas(), (QStringList{"13:70,00", "14:120,00"}));
    janela->AtualizarSaldoDescrescente(QDate(2016, 3, 1));
    // The reversed list also reverses the two entries of the 3rd, while their balances stay the
    // same. With 14 booked, the label falls to 120 - 20 = 100.
    EXPECT_EQ(linhas(), (QStringList{"14:120,00", "13:70,00", "12:100,00", "11:0,00"}));
    EXPECT_EQ(janela->ui().lblSaldo->text(), u"100,00");
}

TEST_P(LancamentoBancarioTest, AnEntryTakesItsSignFromItsTypeAndItsDateIsChecked)
{
    janela->AtualizarSaldoDescrescente(QDate(2016, 3, 1));
    digitar("Saque", "50");
    // Clicking the type rewrites the sign of the value already typed: 50 becomes -50,00, and the
    // other button turns it back.
    janela->ui().rbSaida->click();
    EXPECT_EQ(janela->ui().txtValor->text(), u"-50,00");
    janela->ui().rbEntrada->click();
    EXPECT_EQ(janela->ui().txtValor->text(), u"50,00");
    // Back to the outgoing type, so that the entry confirmed at the end is booked as -50.
    janela->ui().rbSaida->click();

    janela->ui().txtData->setText("16/03/2016");
    prompts->enqueue(PromptButton::Yes);
    EXPECT_FALSE(clicar([this] { janela->Confirmar(); }));
    EXPECT_TRUE(mensagens().contains(u"A data é superior a data de hoje '15/03/2016'.")) << mensagens().toStdString();
    // 2016 is a leap year, so this is a real date, one day before the account was opened. The
    // refusal is therefore about the opening date and not about an invalid one.
    janela->ui().txtData->setText("29/02/2016");
    prompts->enqueue(PromptButton::Yes);
    EXPECT_FALSE(clicar([this] { janela->Confirmar(); }));
    EXPECT_TRUE(mensagens().contains(u"anterior a data de abertura"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos WHERE contacorrente_id = 2"), 3);

    // Today itself is accepted, as the limit is inclusive. The balance goes from 120 to 120 - 50 =
    // 70, in the table and on the label.
    janela->ui().txtData->setText("15/03/2016");
    prompts->enqueue(PromptButton::Yes);
    ASSERT_TRUE(clicar([this] { janela->Confirmar(); })) << mensagens().toStdString();
    EXPECT_EQ(dinheiroDe("SELECT valor FROM contacorrente_lancamentos WHERE contacorrente_id = 2 AND operacao = 'Saque'"), reais(-50));
    EXPECT_EQ(dinheiroDe("SELECT saldo FROM contacorrentes WHERE id = 2"), reais(70));
    EXPECT_EQ(janela->ui().lblSaldo->text(), u"70,00");
}

TEST_P(LancamentoBancarioTest, ATransferBooksBothAccountsOrNeither)
{
    janela->AtualizarSaldoDescrescente(QDate(2016, 3, 1));
    Ui::TfrmLancamentoBancario &u = janela->ui();
    digitar("Transferência", "200");
    // Called by the test itself, so the transfer box does not depend on which signal the combo
    // sends when its text is set by code.
    janela->OperacaoEscolhida();
    EXPECT_FALSE(u.grpTransferencia->isHidden());
    // The source account is also in the destination list, so choosing it has to be refused here.
    u.cbDestino->setCurrentIndex(u.cbDestino->findText("12345-6"));
    EXPECT_FALSE(clicar([this] { janela->TransferenciaConfirmar(); }));
    EXPECT_TRUE(mensagens().contains(u"A conta de destino é a mesma de origem.")) << mensagens().toStdString();
    u.cbDestino->setCurrentIndex(u.cbDestino->findText("777-1"));
    // This step only fills the entry: the history text and the sign, 200 becoming -200,00. The
    // booking on both accounts waits for Confirmar().
    janela->TransferenciaConfirmar();
    EXPECT_EQ(u.txtHistorico->text(), u"Transf. p/a conta 777-1");
    EXPECT_EQ(u.txtValor->text(), u"-200,00");
    prompts->enqueue(PromptButton::Yes);
    ASSERT_TRUE(clicar([this] { janela->Confirmar(); })) << mensagens().toStdString();
    EXPECT_EQ(dinheiroDe("SELECT valor FROM contacorrente_lancamentos WHERE contacorrente_id = 2 AND operacao = 'Transferência'"), reais(-200));
    EXPECT_EQ(texto("SELECT historico FROM contacorrente_lancamentos WHERE contacorrente_id = 3"), u"Transf. da conta 12345-6");
    EXPECT_EQ(dinheiroDe("SELECT valor FROM contacorrente_lancamentos WHERE contacorrente_id = 3"), reais(200));
    // 120 - 200 = -80: a transfer larger than the balance goes through and leaves the account
    // negative.
    EXPECT_EQ(dinheiroDe("SELECT saldo FROM contacorrentes WHERE id = 2"), reais(-80));
    EXPECT_EQ(dinheiroDe("SELECT saldo FROM contacorrentes WHERE id = 3"), reais(200));
    EXPECT_EQ(u.lblSaldo->text(), u"-80,00");

    // A destination the server cannot book into takes the source's entry back with it.
    digitar("Transferência", "10");
    // Account 9999 was not created, so the window accepts the choice and the booking fails on the
    // server.
    u.cbDestino->addItem("9999-9", 9999);
    u.cbDestino->setCurrentIndex(u.cbDestino->count() - 1);
    janela->TransferenciaConfirmar();
    prompts->enqueue(PromptButton::Yes);
    EXPECT_FALSE(clicar([this] { janela->Confirmar(); }));
    // Three entries from the fixture and the first transfer. A fifth would mean that the source
    // was booked without its destination.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos WHERE contacorrente_id = 2"), 4);
    EXPECT_EQ(dinheiroDe("SELECT saldo FROM contacorrentes WHERE id = 2"), reais(-80));
}

// The statement's rows say which entries have notes: the notes button is bold on them.
TEST_P(LancamentoBancarioTest, TheNotesButtonIsBoldOnAnEntryWithNotes)
{
    inserir("anotacaos", {{"id", 1}, {"contacorrente_lancamento_id", 12}, {"data", QDateTime(QDate(2016, 3, 2), QTime(9, 0))},
                          {"descricao", "Estorno pedido ao banco"}, {"ocorrencia", "Financeiro"}, {"status", "Pendente"}, {"privado", "Não"}});
    janela->AtualizarSaldoAscendente(QDate(2016, 3, 1));
    ClientDataSet &ds = modulos->DMF().dataSet("cdsCtaCorrenteDet");
    // Entry 12 is visited twice, so the test sees the bold come off on 13 and return, not just
    // appear once.
    for (const auto &[id, negrito] : {std::pair{12, true}, std::pair{13, false}, std::pair{12, true}}) {
        ASSERT_TRUE(ds.locate("ID", {id}));
        EXPECT_EQ(janela->ui().btnAnotacao->font().bold(), negrito) << id << " " << mensagens().toStdString();
    }
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(LancamentoBancarioTest);

} // namespace
