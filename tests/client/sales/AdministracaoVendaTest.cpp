// The sale administration on a real server over TCP, on both databases: the contract list under
// every status entry and the development, the panel of a contract, positioning on a contract the
// entry hides, the instalments page (paid rows locked, expenses written, replication), the custom
// tables' documents, and the delete refused with a settled instalment or taking every row with it.
#include "client/sales/administracao/ContratosVenda.h"
#include "client/shell/FormulariosAbertos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataGrid.h"
#include "tests/client/sales/AdministracaoVendaTeste.h"
#include "tests/client/shell/DocumentosTeste.h"
#include "tests/support/LinhasFinanceiras.h"
#include "ui_AdministracaoVenda.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

namespace {

// Adds nothing to the shared fixture but a suite name. The TEST_P cases and the instantiation at
// the end must both use this name, or the cases get no database parameter and never run.
class AdministracaoVendaTest : public AdministracaoVendaTeste {};

// Runs the status entries one after another on a single open form, so each expectation also proves
// that the list, the combo and the counter were renewed after the entry before it.
TEST_P(AdministracaoVendaTest, StatusEntriesAndDevelopmentListTheirContracts)
{
    // The contracts go in before the form is built, because the first expectation reads the list
    // the form opened with.
    contratosCriar();
    painel();
    EXPECT_EQ(listados(), (QStringList{"1001", "1002", "1005"})) << "the list opens on the active ones";
    EXPECT_EQ(form->ui().lblContador->text(), QStringLiteral("3 Contratos"));
    // Each row gives the entry chosen, the entry the combo must show afterwards and the contracts
    // listed. The two indexes differ where the chosen one is a separator: 2 becomes 3, 14 becomes
    // 15 and 8 becomes 9.
    const struct {
        int item, mostrado;
        QStringList contratos;
    } entradas[] = {
        {0, 0, {"1001", "1002", "1003", "1004", "1005"}},
        {2, 3, {"1001"}}, // a separator runs the entry below it
        {4, 4, {"1001"}},
        {5, 5, {"1001", "1005"}},
        {6, 6, {"1002"}},
        {7, 7, {"1002"}},
        {10, 10, {"1002"}},
        {12, 12, {"1003"}},
        {13, 13, {"1003"}},
        {14, 15, {"1004"}},
        {16, 16, {"1005"}},
        {17, 17, {"1005"}},
        {8, 9, {}},
    };
    // The order matters at the end. Entry 8 is the last row and lists nothing, and the checks
    // after the loop read the panel it leaves behind.
    for (const auto &e : entradas) {
        filtrar(e.item);
        const std::string nome = ContratosVenda::StatusItens().at(e.item).toStdString();
        EXPECT_EQ(listados(), e.contratos) << nome;
        EXPECT_EQ(form->ui().cbxStatusContrato->currentIndex(), e.mostrado) << nome;
        EXPECT_EQ(form->ui().lblContador->text(), QStringLiteral("%1 Contratos").arg(e.contratos.size())) << nome;
    }
    // An empty list leaves nothing of the last contract on the panel.
    EXPECT_TRUE(form->ui().lblContrato->text().isEmpty());
    // A buyer and a sale value were on the panel under the entries before this one, so blanks here
    // mean the panel was cleared and not merely left unfilled.
    EXPECT_TRUE(form->ui().lblComprador->text().isEmpty());
    EXPECT_TRUE(form->ui().edtValorVenda->text().isEmpty());

    // The development narrows any entry, "(Todos Contratos)" included.
    form->ui().cboContratoEmpreendimento->setCurrentIndex(1);
    // Setting the development alone is not relied on to refresh the list; choosing an entry is.
    // Properties 10 and 14 belong to the development, so of the five contracts only 1001 and 1005
    // remain.
    filtrar(ContratosVenda::Todos);
    EXPECT_EQ(listados(), (QStringList{"1001", "1005"}));
    // Entry 16 gave 1005 without a development too. Its property 14 is in the chosen one, so the
    // two conditions together must still keep it.
    filtrar(16);
    EXPECT_EQ(listados(), QStringList{"1005"});
}

// Checks the panel field by field on two contracts, then positions the form from outside by name.
// Whatever entry was showing before, the current record and the panel must both end on the
// contract asked for.
TEST_P(AdministracaoVendaTest, PanelShowsTheContractAndPositioningNeverShowsAnother)
{
    contratosCriar();
    painel();
    localizar(1001);
    const Ui::TfrmAdministracaoVenda &u = form->ui();
    EXPECT_EQ(u.lblContrato->text(), QStringLiteral("1001"));
    EXPECT_EQ(u.lblProprietario->text(), QStringLiteral("Carla Mendes"));
    EXPECT_EQ(u.lblComprador->text(), QStringLiteral("Paulo Antunes")) << "the first buyer";
    EXPECT_EQ(u.lblAvalista->text(), QStringLiteral("Otávio Ribeiro"));
    EXPECT_EQ(u.lblCorretor->text(), QStringLiteral("Renata Vidal"));
    EXPECT_EQ(u.edtValorVenda->text(), QStringLiteral("300.000,00"));
    EXPECT_EQ(u.edtValorEscritura->text(), QStringLiteral("280.000,00"));
    EXPECT_EQ(u.edtStatus->text(), QStringLiteral("Ativo"));
    // 1002 comes straight after 1001, which has a guarantor and a broker, so a name left over from
    // the contract before would show up here.
    localizar(1002);
    EXPECT_TRUE(u.lblAvalista->text().isEmpty()) << "1002 has no guarantor";
    EXPECT_TRUE(u.lblCorretor->text().isEmpty());

    // The contract search and the wizard position the list by name: a liquidated contract under
    // "Ativos" switches to "(Todos Contratos)"; a rescinded one under its own entry stays there.
    const struct {
        int entrada;
        qint32 venda;
        int mostrado;
    } posicoes[] = {{ContratosVenda::Ativos, 1003, ContratosVenda::Todos}, {ContratosVenda::Rescindidos, 1004, ContratosVenda::Rescindidos}};
    // The rescinded contract must stay last in the array, because the checks after the loop work
    // on the contract that the final pass leaves current.
    for (const auto &p : posicoes) {
        // Both passes start from the active entry, which lists neither 1003 nor 1004, so
        // positioning cannot succeed just by finding a row already in the list.
        filtrar(ContratosVenda::Ativos);
        // The arguments are the entry to try first and then the sale's id. For 1003 the active
        // entry does not hold the sale, so the combo ends on the entry with all contracts.
        FormulariosAbertos::Executar(QStringLiteral("TfrmAdministracaoVenda.ContratoLocalizar"), {p.entrada, p.venda});
        EXPECT_EQ(form->contratos().value(QStringLiteral("VENDA_ID")).toInt(), p.venda);
        EXPECT_EQ(u.lblContrato->text(), QString::number(p.venda));
        EXPECT_EQ(u.cbxStatusContrato->currentIndex(), p.mostrado);
    }
    EXPECT_TRUE(form->RetornarStatusVisivel()) << "on the rescinded contract";
    // Acts on the current contract, 1004, and the next check reads the database and not the form,
    // so the status must really have been written.
    ActionGuard::run([&] { form->ContratoRetornarParaAtivo(); });
    EXPECT_EQ(valor(QStringLiteral("SELECT status FROM vendas WHERE id = 1004")).toString(), QStringLiteral("Ativo"));
}

// Follows one expense from the grid to the database: refused on a paid row, typed on an open one,
// saved after a question and then copied to the following instalments. Each question is answered
// first with no and then with yes, to show that only yes writes.
TEST_P(AdministracaoVendaTest, InstalmentsPageLocksPaidRowsWritesExpensesAndReplicates)
{
    contratosCriar();
    // With two instalments settled, number 3 is the first open one. The dates start on 10/11/2023,
    // so number 3 falls on 10/01/2024, the fixture's today, and is not yet overdue.
    parcelasCriar(2);
    painel();
    localizar(1001);
    form->ui().PageControl->setCurrentIndex(TfrmAdministracaoVenda::PaginaDespesa);
    ClientDataSet &parcelas = form->parcelas();
    EXPECT_EQ(parcelas.recordCount(), 6);
    EXPECT_EQ(parcelas.value(QStringLiteral("PARCELA")).toInt(), 3) << "on the first open instalment";
    // The total is 1.000,00 plus the charge of 3,50.
    EXPECT_EQ(form->ui().lblTotalConta->text(), QStringLiteral("1.003,50")) << "the instalment and its bank charge";
    EXPECT_FALSE(form->PopupMenuParcelasItens().contains(QStringLiteral("Imprimir Boleto com Nova Data (Vencido)"))) << "due today";

    parcelas.locate(QStringLiteral("PARCELA"), {2});
    EXPECT_TRUE(form->PopupMenuParcelasItens().contains(QStringLiteral("Imprimir Boleto com Nova Data (Vencido)"))) << "due 10/12/2023";
    // Remembers how many prompts were shown so far, so that the comparison below sees only those
    // raised by the two key presses.
    const qsizetype antes = prompts->texts().size();
    // On the paid instalment 2 the arrow key is let through without a message, while a digit,
    // which would start typing, returns false. The single text expected below therefore comes from
    // the digit.
    EXPECT_TRUE(form->gridDespesasTecla(Qt::Key_Down, QString()));
    EXPECT_FALSE(form->gridDespesasTecla(Qt::Key_5, QStringLiteral("5")));
    EXPECT_EQ(textosDesde(antes), QStringList{"Não é possível inserir uma despesa nesta parcela, porque ela já foi paga!"});

    // An expense typed on instalment 3, then replicated to the next two open ones.
    parcelas.locate(QStringLiteral("PARCELA"), {3});
    // Posting changes the form's dataset only. The table still has no expense until the button is
    // clicked and its question is answered with yes, as the count of 0 after the first answer
    // shows.
    parcelas.edit();
    parcelas.setValue(QStringLiteral("DESPESAOUTRA"), reais("45,90"));
    parcelas.setValue(QStringLiteral("DESPESAOUTRADESCRICAO"), QStringLiteral("Condomínio"));
    parcelas.post();
    // The answer has to be queued before the click, since the question is asked and answered while
    // the click is still running.
    prompts->enqueue(PromptButton::No);
    ActionGuard::run([&] { form->btnLancarDespesasClick(); });
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE despesaoutra IS NOT NULL")), 0) << "\"Não\" writes nothing";
    // Nothing is typed again between the two clicks, so the expense must have survived the refusal
    // in the form's dataset.
    prompts->enqueue(PromptButton::Yes);
    ActionGuard::run([&] { form->btnLancarDespesasClick(); });
    EXPECT_EQ(linhas(QStringLiteral("SELECT parcela, despesaoutradescricao FROM contareceber_parcelas WHERE despesaoutra = 45.90")),
              QStringList{"3 Condomínio"});
    // 1.000,00 plus the charge of 3,50 plus the expense of 45,90 gives 1.049,40.
    EXPECT_EQ(form->ui().lblTotalConta->text(), QStringLiteral("1.049,40"));

    // Replication copies from the current instalment, so the position is set explicitly. The 2
    // passed below is the number of copies: from instalment 3 they land on 4 and 5.
    parcelas.locate(QStringLiteral("PARCELA"), {3});
    prompts->enqueue(PromptButton::No);
    ActionGuard::run([&] { form->ReplicarExecutar(QStringLiteral("DESPESAOUTRA"), 2); });
    // The one row still counted is instalment 3 itself, saved earlier.
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE despesaoutra IS NOT NULL")), 1) << "\"Não\" drops the copies";
    prompts->enqueue(PromptButton::Yes);
    // The position is not set again after the refusal, so copies landing on 4 and 5 also show that
    // the form was still on instalment 3.
    ActionGuard::run([&] { form->ReplicarExecutar(QStringLiteral("DESPESAOUTRA"), 2); });
    EXPECT_EQ(linhas(QStringLiteral("SELECT parcela FROM contareceber_parcelas WHERE despesaoutra = 45.90 ORDER BY parcela")),
              (QStringList{"3", "4", "5"}));
    EXPECT_EQ(parcelas.value(QStringLiteral("PARCELA")).toInt(), 3) << "back on the instalment it started from";
}

// Two owners' payouts of the instalment: "Abrir / Editar Repasse" asks which one, naming the sale's
// owners by code and name; cancelling opens nothing.
TEST_P(AdministracaoVendaTest, OpeningThePayoutOfTwoOwnersAsksWhichOne)
{
    // The helper gives sale 1001 one payout document, number 20 for owner 1. Document 21 for owner
    // 2 is added below with the same instalment numbers, so every instalment has two payouts to
    // choose from.
    contratosCriar();
    parcelasCriar(2);
    documentoCriar(banco(), QStringLiteral("contapagars"), 21, {{"venda_id", 1001}, {"tipodespesa", "REPASSE"}, {"proprietario_id", 2}});
    for (int n = 1; n <= 6; ++n)
        parcelaCriar(banco(), QStringLiteral("contapagar_parcelas"), 300 + n, 21, {{"parcela", n}, {"valorparcela", 400}, {"ok", "Não"}});
    painel();
    localizar(1001);
    form->ui().PageControl->setCurrentIndex(TfrmAdministracaoVenda::PaginaDespesa);
    QString texto;
    QStringList proprietarios;
    // The choice dialog blocks the menu call until it is closed, so the code that reads and closes
    // it is queued beforehand and runs inside the dialog's own event loop. The captured locals
    // outlive that call.
    QTimer::singleShot(0, [&] {
        for (QWidget *janela : QApplication::topLevelWidgets()) {
            auto *dialogo = qobject_cast<QDialog *>(janela);
            // Other top-level windows, the form among them, are passed over. If the dialog were
            // never found, the text would stay empty and the checks below would fail.
            if (!dialogo || dialogo->objectName() != QLatin1String("dlgRepasseEscolha"))
                continue;
            texto = dialogo->findChild<QLabel *>()->text();
            ClientDataSet &repasses = *dialogo->findChild<DataGrid *>()->dataSet();
            for (repasses.first(); !repasses.eof(); repasses.next())
                proprietarios << repasses.value(QStringLiteral("CODIGO")).toString() + QLatin1Char(' ') + repasses.value(QStringLiteral("NOMERAZAO")).toString();
            // Rejecting ends the dialog's loop and lets the menu call return; without it the test
            // would hang here.
            dialogo->reject();
        }
    });
    const qsizetype antes = prompts->texts().size();
    EXPECT_FALSE(ActionGuard::run([&] { form->PopupMenuParcelasExecutar(QStringLiteral("Abrir / Editar Repasse")); })) << "cancelled";
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Para esta venda existe mais de um repasse."))) << texto.toStdString();
    // Sorted because the check is about which owners are offered, not the order the dialog lists
    // them in. The codes 71 and 72 are the owners' codes, not the ids 1 and 2 used in the
    // documents.
    proprietarios.sort();
    EXPECT_EQ(proprietarios, (QStringList{"71 Carla Mendes", "72 Rui Prado"}));
    EXPECT_TRUE(textosDesde(antes).isEmpty()) << "no payable editor asked for";
}

// A sale under custom tables has its value split over documents, here 60.000 and 240.000, and the
// expenses page must show those in a second grid. The instalments dataset is not opened at all.
TEST_P(AdministracaoVendaTest, CustomTablesSaleShowsItsDocuments)
{
    // Only this sale is created, because the shared contracts would take id 1001 with the default
    // financing mode.
    venda(1001, 10, QStringLiteral("Ativo"), Hoje.addDays(10), Hoje.addDays(400), QStringLiteral("Tabela personalizada"));
    documentoCriar(banco(), QStringLiteral("contarecebers"), 10, {{"venda_id", 1001}, {"tiporeceita", "FINANCIAMENTO"}, {"documento", "Sinal"}, {"valor", 60000}});
    documentoCriar(banco(), QStringLiteral("contarecebers"), 11, {{"venda_id", 1001}, {"tiporeceita", "FINANCIAMENTO"}, {"documento", "Saldo"}, {"valor", 240000}});
    painel();
    localizar(1001);
    form->ui().PageControl->setCurrentIndex(TfrmAdministracaoVenda::PaginaDespesa);
    EXPECT_TRUE(form->ui().gridDespesasPersonalizado->isVisible());
    EXPECT_FALSE(form->ui().gridDespesas->isVisible());
    EXPECT_EQ(form->documentos().recordCount(), 2);
    EXPECT_FALSE(form->parcelas().isActive());
}

// Tries the same button on two sales. 1001 has one settled instalment and must keep every row
// checked; 1002 has only open ones and must disappear from each table listed below.
TEST_P(AdministracaoVendaTest, DeleteRefusedWithASettledInstalmentElseTakesEveryRowOfTheSale)
{
    contratosCriar();
    // Only the first receivable is settled and the payouts are all open, so one settled row is
    // enough for the refusal.
    parcelasCriar(1);
    // 1002 with its schedule open and every kind of row a sale has.
    documentoCriar(banco(), QStringLiteral("contarecebers"), 30, {{"venda_id", 1002}, {"tiporeceita", "FINANCIAMENTO"}, {"inquilinocomprador_id", 50}});
    // Instalments hang on their document's id and not on the sale's, which is why they are counted
    // separately through 30 and 31 at the end.
    parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 300, 30, {{"parcela", 1}, {"ok", "Não"}});
    documentoCriar(banco(), QStringLiteral("contapagars"), 31, {{"venda_id", 1002}, {"tipodespesa", "REPASSE"}, {"proprietario_id", 1}});
    parcelaCriar(banco(), QStringLiteral("contapagar_parcelas"), 310, 31, {{"parcela", 1}, {"ok", "Não"}});
    inserir("venda_avalistas", {{"id", 1002}, {"venda_id", 1002}, {"fiadoravalista_id", 60}});
    inserir("venda_comissaos", {{"id", 1002}, {"venda_id", 1002}, {"corretor_id", 71}, {"colaboradortipo", "Corretor"}});
    inserir("venda_parcelamentos", {{"id", 1}, {"venda_id", 1002}, {"nometabela", "Saldo"}});
    inserir("venda_contabancarias", {{"id", 1}, {"venda_id", 1002}, {"proprietario_contabancaria_id", 1}});
    inserir("venda_anexos", {{"id", 1}, {"venda_id", 1002}, {"descricao", "Escritura"}, {"extensao", ".pdf"}});
    painel();
    localizar(1001);
    prompts->enqueue(PromptButton::Yes); // "Confirma exclusão?"
    qsizetype antes = prompts->texts().size();
    ActionGuard::run([&] { form->btnExcluirClick(); });
    // Only the confirmation was given an answer. The refusal comes after it as a second text, so
    // the order of the two is checked as well.
    EXPECT_EQ(textosDesde(antes), (QStringList{"Confirma exclusão?",
                                               "Não é possível apagar um contrato com recebimentos ou pagamentos 'quitados' !\r\n"
                                               "Todas as alterações serão desfeitas."}));
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM vendas WHERE id = 1001")), 1);
    // All twelve instalments and both buyers must still be there, not just the sale, because a
    // refusal halfway through could leave some of them deleted.
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 10")), 6);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contapagar_parcelas WHERE contapagar_id = 20")), 6);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM venda_compradors WHERE venda_id = 1001")), 2);
    EXPECT_EQ(listados(), (QStringList{"1001", "1002", "1005"}));

    localizar(1002);
    prompts->enqueue(PromptButton::Yes);
    antes = prompts->texts().size();
    ActionGuard::run([&] { form->btnExcluirClick(); });
    EXPECT_EQ(textosDesde(antes), QStringList{"Confirma exclusão?"});
    // Each entry is a table with the start of its condition, completed by the format below: the
    // first becomes SELECT COUNT(*) FROM vendas WHERE id = 1002.
    for (const char *tabela : {"vendas WHERE id", "venda_compradors WHERE venda_id", "venda_avalistas WHERE venda_id",
                               "venda_comissaos WHERE venda_id", "venda_parcelamentos WHERE venda_id", "venda_contabancarias WHERE venda_id",
                               "venda_anexos WHERE venda_id", "contarecebers WHERE venda_id", "contapagars WHERE venda_id"})
        EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM %1 = 1002").arg(QLatin1String(tabela))), 0) << tabela;
    // Their documents are gone by now, so a row found here would be an orphan that the counts by
    // sale cannot see.
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 30")), 0);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contapagar_parcelas WHERE contapagar_id = 31")), 0);
    // The fixture created property 11 as sold, so the delete must also put it back on offer.
    EXPECT_EQ(valor(QStringLiteral("SELECT status FROM imovels WHERE id = 11")).toString(), QStringLiteral("Disponível"));
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM venda_compradors WHERE venda_id = 1001")), 2) << "the other sales stay";
    EXPECT_EQ(listados(), (QStringList{"1001", "1005"}));
}

// Sale 1001 readjusted yearly after instalment 12, due today: 24 instalments of 1.000,00 from
// 10/02/2023, 6 paid; payouts of 600,00 (retention 36,00) and 400,00 (24,00), instalment 14 of both
// released.
TEST_P(AdministracaoVendaTest, ReadjustmentChangesOpenRowsAboveThePeriodAndItsCancelRestoresThem)
{
    contratosCriar();
    // Without an index the form has no percentage to propose, so the test types its own. The 12
    // sets the boundary: instalments up to 12 keep their value and 13 to 24 may change.
    banco().execute("UPDATE vendas SET indicereajuste_id = NULL, reajusteapos = 12, reajusteaposproximo = 12, reajustecancelar = 'Não' WHERE id = 1001");
    documentoCriar(banco(), QStringLiteral("contarecebers"), 10, {{"venda_id", 1001}, {"tiporeceita", "FINANCIAMENTO"}, {"inquilinocomprador_id", 50}, {"valor", 24000}});
    // Instalment 12 falls eleven months after 10/02/2023, on 10/01/2024. Instalments 7 to 12 are
    // open but within the period, so they tell apart being unpaid and being due for readjustment.
    for (int n = 1; n <= 24; ++n)
        parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 100 + n, 10,
                     {{"parcela", n}, {"valorparcela", 1000}, {"vencimento", QDate(2023, 2, 10).addMonths(n - 1)}, {"ok", n <= 6 ? "Sim" : "Não"}});
    // Row ids are the document times 100 plus the number, giving 2001 to 2024 and 2101 to 2124, so
    // the two owners' payouts never collide.
    for (const auto &[documento, dono, valor, retencao] : {std::tuple{20, 1, 600, 36}, {21, 2, 400, 24}}) {
        documentoCriar(banco(), QStringLiteral("contapagars"), documento, {{"venda_id", 1001}, {"tipodespesa", "REPASSE"}, {"proprietario_id", dono}});
        for (int n = 1; n <= 24; ++n)
            parcelaCriar(banco(), QStringLiteral("contapagar_parcelas"), documento * 100 + n, documento,
                         {{"parcela", n}, {"valorparcela", valor}, {"retencaohonorario", retencao}, {"ok", n <= 6 ? "Sim" : "Não"},
                          {"repasseliberado", n == 14 ? "Sim" : "Não"}});
    }
    const QString receber = QStringLiteral("SELECT parcela, valorparcela FROM contareceber_parcelas WHERE contareceber_id = 10 ORDER BY parcela");
    const QString repasses = QStringLiteral("SELECT contapagar_id, parcela, valorparcela, retencaohonorario AS valorretencao FROM contapagar_parcelas"
                                            " ORDER BY contapagar_id, parcela");
    // Taken before the form exists, and with a fixed order in both queries, so later listings can
    // be compared with these as plain lists.
    const QStringList receberAntes = linhas(receber), repassesAntes = linhas(repasses);
    painel();
    localizar(1001);
    form->ui().PageControl->setCurrentIndex(TfrmAdministracaoVenda::PaginaReajuste);
    const Ui::TfrmAdministracaoVenda &u = form->ui();
    EXPECT_EQ(u.txtIndiceAplicado->text(), QStringLiteral("0,0000")) << "no index: nothing proposed";
    EXPECT_EQ(u.txtValorReajustado->text(), QStringLiteral("1.000,00"));
    EXPECT_TRUE(u.btnReajustar->isEnabled()) << "the anniversary month";
    EXPECT_FALSE(u.btnCancelarReajuste->isEnabled());

    // Percentage 0: the value that is not higher is questioned; "Não" changes nothing.
    prompts->enqueue(PromptButton::Yes);
    // The first answer accepts the readjustment itself and this one declines the value that is not
    // higher.
    prompts->enqueue(PromptButton::No);
    qsizetype antes = prompts->texts().size();
    ActionGuard::run([&] { form->btnReajustarClick(); });
    // Stops the test here if the second question was not asked, since the next line reads it by
    // position.
    ASSERT_EQ(textosDesde(antes).size(), 2);
    EXPECT_TRUE(textosDesde(antes).at(1).startsWith(QStringLiteral("O valor '1.000,00' inserido no campo 'Valor Reajustado', é menor ou igual")));
    EXPECT_EQ(linhas(receber), receberAntes);

    // Setting the text from code does not emit editingFinished, so the signal is sent by hand to
    // make the form recalculate: 1.000,00 with 3,7% is 1.037,00.
    u.txtIndiceAplicado->setText(QStringLiteral("3,7"));
    emit u.txtIndiceAplicado->editingFinished();
    EXPECT_EQ(u.txtValorReajustado->text(), QStringLiteral("1.037,00"));
    prompts->enqueue(PromptButton::Yes);
    ActionGuard::run([&] { form->btnReajustarClick(); });
    QStringList receberDepois, repassesDepois;
    for (int n = 1; n <= 24; ++n)
        receberDepois << QStringLiteral("%1 %2").arg(n).arg(n > 12 ? "1037.00" : "1000.00");
    EXPECT_EQ(linhas(receber), receberDepois) << "paid rows and those of this period stay";
    // Each payout and its retention are raised and rounded separately: 600,00 gives 622,20 and
    // 36,00 gives 37,332, kept as 37,33; 400,00 gives 414,80 and 24,00 gives 24,888, kept as
    // 24,89.
    for (const auto &[documento, valor, retencao, novo, novaRetencao] :
         {std::tuple{20, "600.00", "36.00", "622.20", "37.33"}, {21, "400.00", "24.00", "414.80", "24.89"}})
        for (int n = 1; n <= 24; ++n)
            repassesDepois << QStringLiteral("%1 %2 %3 %4").arg(documento).arg(n).arg(QLatin1String(n > 12 && n != 14 ? novo : valor),
                                                                                   QLatin1String(n > 12 && n != 14 ? novaRetencao : retencao));
    EXPECT_EQ(linhas(repasses), repassesDepois) << "the released payout 14 stays";
    // The document's total follows its rows: 12 times 1.000,00 plus 12 times 1.037,00 is
    // 24.444,00.
    EXPECT_EQ(linhas(QStringLiteral("SELECT valor FROM contarecebers WHERE id = 10")), QStringList{"24444.00"});
    // Payout 14 stays behind, so 13 rows keep the old value and 11 take the new one: 7.800,00 plus
    // 6.844,20, and 5.200,00 plus 4.562,80.
    EXPECT_EQ(linhas(QStringLiteral("SELECT valor FROM contapagars ORDER BY id")), (QStringList{"14644.20", "9762.80"}));
    // The boundary moves from 12 to 24 and the next date by one year from 20/01/2024. The flag
    // turns to yes, the state in which the cancel button is enabled below.
    EXPECT_EQ(linhas(QStringLiteral("SELECT reajusteaposproximo, reajusteproximo, reajustecancelar, financiamentovalorreajustado AS valor"
                                    " FROM vendas WHERE id = 1001")),
              QStringList{"24 2025-01-20 Sim 1037.00"});
    EXPECT_EQ(form->contratos().value(QStringLiteral("VENDA_ID")).toInt(), 1001) << "the list stays on the contract";
    EXPECT_TRUE(u.btnCancelarReajuste->isEnabled());
    EXPECT_FALSE(u.btnReajustar->isEnabled()) << "next in January 2025";

    prompts->enqueue(PromptButton::Yes); // "Deseja cancelar o último reajuste?"
    ActionGuard::run([&] { form->btnCancelarReajusteClick(); });
    // The listings must match the first ones exactly, cents included, which dividing the rounded
    // values back by 1,037 would not guarantee.
    EXPECT_EQ(linhas(receber), receberAntes);
    EXPECT_EQ(linhas(repasses), repassesAntes);
    EXPECT_EQ(linhas(QStringLiteral("SELECT valor FROM contarecebers WHERE id = 10")), QStringList{"24000.00"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT reajusteaposproximo, reajusteproximo, reajustecancelar, financiamentovalorreajustado AS valor"
                                    " FROM vendas WHERE id = 1001")),
              QStringList{"12 2024-01-20 Não 1000.00"});

    // A refused write at the second payout leaves everything as it was (the embedded server keeps
    // the table's definition it read, so the refusal is staged on the other database only).
    if (GetParam() != DatabaseKind::MySQL)
        return;
    // 414,80 is the new value of the second owner's payouts. The constraint can be added now
    // because the cancellation has just put those rows back to 400,00; the receivables and the
    // first owner's payouts do not meet it.
    banco().execute("ALTER TABLE contapagar_parcelas ADD CONSTRAINT ck_teste_reajuste CHECK (valorparcela <> 414.80)");
    u.txtIndiceAplicado->setText(QStringLiteral("3,7"));
    emit u.txtIndiceAplicado->editingFinished();
    prompts->enqueue(PromptButton::Yes);
    ActionGuard::run([&] { form->btnReajustarClick(); });
    // The changes that the constraint does not forbid must be undone along with the refused one,
    // on the instalments, the payouts and the sale alike.
    EXPECT_EQ(linhas(receber), receberAntes);
    EXPECT_EQ(linhas(repasses), repassesAntes);
    EXPECT_EQ(linhas(QStringLiteral("SELECT reajusteaposproximo, reajustecancelar FROM vendas WHERE id = 1001")), QStringList{"12 Não"});
}

// The next readjustment was due on 10/01/2022 and today is 10/01/2024, so two yearly steps were
// missed. Declining to go period by period must apply the 10% a single time while the boundary and
// the date move by both steps.
TEST_P(AdministracaoVendaTest, ReadjustmentTwoPeriodsLateAnsweredNoMultipliesOnceAndMovesTwoPeriods)
{
    contratosCriar();
    banco().execute("UPDATE vendas SET reajusteapos = 12, reajusteaposproximo = 12, reajusteproximo = '2022-01-10' WHERE id = 1001");
    documentoCriar(banco(), QStringLiteral("contarecebers"), 10, {{"venda_id", 1001}, {"tiporeceita", "FINANCIAMENTO"}, {"valor", 36000}});
    for (int n = 1; n <= 36; ++n)
        parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 100 + n, 10, {{"parcela", n}, {"valorparcela", 1000}, {"ok", "Não"}});
    painel();
    localizar(1001);
    form->ui().PageControl->setCurrentIndex(TfrmAdministracaoVenda::PaginaReajuste);
    form->ui().txtIndiceAplicado->setText(QStringLiteral("10"));
    emit form->ui().txtIndiceAplicado->editingFinished();
    prompts->enqueue(PromptButton::Yes); // "Confirma Reajuste?"
    prompts->enqueue(PromptButton::No);  // not period by period
    ActionGuard::run([&] { form->btnReajustarClick(); });
    // 1.000 with 10% once is 1.100; compounding it would give 1.210. Twelve rows starting at 25
    // are exactly instalments 25 to 36, so none from 13 to 24 has that value.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas WHERE valorparcela = 1100")), QStringList{"12"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT MIN(parcela) FROM contareceber_parcelas WHERE valorparcela = 1100")), QStringList{"25"});
    // The boundary goes from 12 to 36 and the date from 2022 to 2024, two steps of 12 months each.
    EXPECT_EQ(linhas(QStringLiteral("SELECT reajusteaposproximo, reajusteproximo FROM vendas WHERE id = 1001")), QStringList{"36 2024-01-10"});
}

// The instalment menu's documents: slips and the receipt by the instalment's own id, with the
// buyer's addresses; a printed receipt settles the open instalment in cash with its bank entry where
// the settings say so, and only then.
TEST_P(AdministracaoVendaTest, InstalmentMenuPrintsByTheInstalmentsIdAndAPrintedReceiptSettles)
{
    contratosCriar();
    parcelasCriar(2);
    inserir("contacorrentes", {{"id", 7}, {"agencia", "0001"}, {"conta", "Caixa"}, {"inativo", "Não"}, {"saldo", 0}});
    // Both settings matter to the receipt: whether printing settles the instalment, and account 7,
    // which receives the cash. The account starts at zero, so its balance later equals what was
    // paid in.
    banco().execute("UPDATE parametrizacaos SET reciboimprimirquitar = 'Não', recibo_contacorrente_id = 7");
    DocumentosTeste documentos;
    painel();
    localizar(1001);
    form->ui().PageControl->setCurrentIndex(TfrmAdministracaoVenda::PaginaDespesa);
    ClientDataSet &parcelas = form->parcelas();
    ClientDataSet &configuracoes = modulos->DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    // Changes the setting in the table and then reloads the dataset, since rows already fetched
    // would keep the old value. The first call may find the dataset closed, so it is opened in
    // that case.
    const auto configurar = [&](const char *quitar) {
        banco().execute(QStringLiteral("UPDATE parametrizacaos SET reciboimprimirquitar = '%1'").arg(QString::fromUtf8(quitar)));
        configuracoes.isActive() ? configuracoes.refresh() : configuracoes.open();
    };
    // Selects an instalment, runs one menu entry and returns the documents it asked for. The list
    // is emptied first, so each result belongs to that call alone. EXPECT is used because ASSERT
    // cannot stand in a lambda that returns a value.
    const auto item = [&](int parcela, const QString &texto) {
        EXPECT_TRUE(parcelas.locate(QStringLiteral("PARCELA"), {parcela}));
        documentos.pedidos.clear();
        ActionGuard::run([&] { form->PopupMenuParcelasExecutar(texto); });
        return documentos.pedidos;
    };
    // Instalment 4 has the id 104, so a request made with the number instead of the id would be
    // noticed.
    EXPECT_EQ(item(4, QStringLiteral("Imprimir Carnê de Boletos")),
              QStringList{"boleto CONTARECEBER_PARCELA_ID=104 vencimento  carnê sim prévia não"})
        << prompts->texts().join('|').toStdString();
    EXPECT_EQ(modulos->DMO().dataSet(QStringLiteral("cdsEmail")).param(QStringLiteral("INQUILINOCOMPRADOR_ID")).toInt(), 50)
        << "the buyer's addresses";

    // With the setting off the receipt prints and the instalment stays open.
    configurar("Não");
    EXPECT_EQ(item(3, QStringLiteral("Imprimir Recibo")), QStringList{"recibo CONTARECEBER_PARCELA_ID=103 prévia não"});
    EXPECT_EQ(valor("SELECT ok FROM contareceber_parcelas WHERE id = 103").toString(), QStringLiteral("Não"));
    // Instalments 1 and 2 carry entry ids of their own, but the fixture writes no account entries,
    // so the count starts at zero and the first entry found later is the receipt's.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM contacorrente_lancamentos"), 0);

    // With it on, the printed receipt is the payment: no question, cash into the receipts' account.
    configurar("Sim");
    const qsizetype antes = prompts->texts().size();
    EXPECT_EQ(item(3, QStringLiteral("Imprimir Recibo")), QStringList{"recibo CONTARECEBER_PARCELA_ID=103 prévia não"});
    EXPECT_EQ(prompts->texts().mid(antes), QStringList{}) << prompts->texts().join('|').toStdString();
    EXPECT_EQ(linhas("SELECT ok, documentoparcela, operacao, contacorrente_id FROM contareceber_parcelas WHERE id = 103"),
              QStringList{"Sim Recibo Dinheiro 7"});
    EXPECT_EQ(valor("SELECT datarecto FROM contareceber_parcelas WHERE id = 103").toDate(), Hoje);
    // The instalment with its bank charge, one entry.
    EXPECT_EQ(linhas("SELECT valor FROM contacorrente_lancamentos"), QStringList{"1003.50"});
    EXPECT_EQ(linhas("SELECT saldo AS valorsaldo FROM contacorrentes WHERE id = 7"), QStringList{"1003.50"});
    // The owner's payout of that instalment is released; those of the earlier ones stay as they were.
    EXPECT_EQ(linhas("SELECT parcela, repasseliberado FROM contapagar_parcelas WHERE parcela <= 3 ORDER BY parcela"),
              (QStringList{"1 Não", "2 Não", "3 Sim"}));
    EXPECT_EQ(parcelas.value(QStringLiteral("PARCELA")).toInt(), 3);
    EXPECT_EQ(parcelas.value(QStringLiteral("OK")).toString(), QStringLiteral("Sim"));
    // A settled instalment prints again without a second payment.
    EXPECT_EQ(item(3, QStringLiteral("Imprimir Recibo")), QStringList{"recibo CONTARECEBER_PARCELA_ID=103 prévia não"});
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM contacorrente_lancamentos"), 1);
    // Printing again must not pass the payment on to the next open instalment either.
    EXPECT_EQ(valor("SELECT ok FROM contareceber_parcelas WHERE id = 104").toString(), QStringLiteral("Não"));
}

// Runs every case above once on each database, with the name of the database in the test's name.
INSTANTIATE_TEST_SUITE_P(Databases, AdministracaoVendaTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL), databaseKindTestName);

} // namespace
