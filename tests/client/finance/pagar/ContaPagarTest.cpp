// The payable editor on a real server: the refusals before anything is written, the payout's total
// with its event lines, the plan, the duplicate number, the cheque, the ordering, the statement,
// the CPMF, the columns and the property of an owner's payable without contract.
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/AdicionarEvento.h"
#include "client/finance/PagamentoRegras.h"
#include "client/finance/RepasseEventos.h"
#include "client/finance/pagar/ContaPagar.h"
#include "client/people/CadastroRetorno.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ServidorProxy.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataGrid.h"
#include "ui_ContaPagar.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace {

// The fixture keeps one editor per test, made by the first abrir(), and the other windows that it
// opens. A test usually goes abrir(), then marcar() or an edit of a dataset, then gravar(), and
// reads the tables by SQL. Answers are queued before the call that asks, and prompts->texts()
// grows through the test, so a mark taken beforehand separates the new messages.
class ContaPagarTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        if (!aluguelPreparar())
            return;
        // Event 30 is the plain case used across the tests: charged to the tenant, paid to the
        // owner, not administered and with no fee taken on it.
        inserir("locacao_eventos", {{"id", 30}, {"nome", "Condomínio"}, {"cobraradministracaomensal", "Não"}, {"pagamentoadministrado", "Não"},
                                    {"modoeventoinquilino", "Cobrar do inquilino"}, {"modoeventoproprietario", "Pagar ao proprietário"}});
        Formularios::AbridorDefinir([this](const QString &classe) {
            abertas.emplace_back(Formularios::Obter(classe)());
            return abertas.back().get();
        });
    }
    void TearDown() override
    {
        // The editor goes first, then the windows it opened, and both before the base teardown, as
        // the editor was built on sm and modulos.
        form.reset();
        abertas.clear();
        for (const char *classe : {"TfrmCheque", "TfrmRepasse", "TfrmParcelamento", "TfrmContaReceber"})
            Formularios::Remover(QString::fromLatin1(classe));
        ReceberTeste::TearDown();
    }

    // Opens a payable by the person column and ID, the document and the instalment. The editor is
    // built on the first call and reused afterwards; a later call loads the document again, which
    // is how tests pick up changes they made by SQL.
    TfrmContaPagar &abrir(const char *chave, qint32 pessoa, qint32 documento, qint32 parcela)
    {
        if (!form) {
            form = std::make_unique<TfrmContaPagar>(*sm, *modulos);
            // The unique_ptr owns the editor. If closing it also deleted it, the pointer would be
            // left dangling and freed a second time in TearDown().
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            form->show();
            QApplication::processEvents();
            EXPECT_EQ(prompts->texts(), QStringList()) << "the editor opens without a message";
        }
        form->ContaPagarLocalizar(QString::fromLatin1(chave), pessoa, documento, parcela);
        return *form;
    }
    ClientDataSet &parcelas() { return modulos->DMF().dataSet("cdsCtaPagarDet"); }
    // Ticks the current instalment for payment from account 1.
    void marcar()
    {
        // This only posts to the local dataset. The payment is made when gravar() saves, and it
        // applies to the instalment on which abrir() left the cursor.
        ClientDataSet &det = parcelas();
        det.edit();
        det.setValue("OK", "Sim");
        det.setValue("CONTACORRENTE_ID", 1);
        det.setValue("DATAPAGTO", Hoje);
        det.setValue("OPERACAO", "Dinheiro");
        det.setValue("DOCUMENTOPARCELA", "Recibo");
        det.post();
    }
    void gravar()
    {
        // The question is asked inside the click, so its answer has to be waiting already.
        prompts->enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
        form->ui().btnGravar->click();
    }
    // The property of owner 5 alone.
    void umProprietario()
    {
        // Owner 6's share goes and the one left is raised to 100 %. The payout values already
        // stored are not recalculated by this.
        banco().execute("DELETE FROM imovel_partilhas WHERE proprietario_id = 6");
        banco().execute("UPDATE imovel_partilhas SET porcentagem = 100");
    }
    // Counts bank entries over the whole table. The tests expect 0 before a payment, so the number
    // is also the count of payments booked.
    qint64 lancamentos() { return contar("SELECT COUNT(*) FROM contacorrente_lancamentos"); }
    QString ok(qint32 id) { return texto(QStringLiteral("SELECT ok FROM contapagar_parcelas WHERE id = %1").arg(id)); }

    std::unique_ptr<TfrmContaPagar> form;
    std::vector<std::unique_ptr<QWidget>> abertas;
};

TEST_P(ContaPagarTest, AnUnreleasedPayoutIsRefusedBeforeAnythingIsWritten)
{
    abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
    // An edited event line rides on the same save: it must stay as stored.
    eventoCriar(92, 30, 3, 50);
    // The event lines are edited on their own page, and the payment is then ticked back on the
    // instalments page, so one save carries both changes.
    form->ui().pcGrade->setCurrentWidget(form->ui().tabLancamentos);
    ClientDataSet &eventos = modulos->DMF().dataSet("cdsCtaPagarEventoLocacao");
    ASSERT_TRUE(eventos.locate("LOCACAO_EVENTO_ID", {30}));
    eventos.edit();
    eventos.setValue("VALORPARCELA", QVariant::fromValue(reais(45)));
    eventos.post();
    form->ui().pcGrade->setCurrentWidget(form->ui().tabParcelas);
    marcar();
    // The mark is taken just before the save, so the check below sees the messages of this save
    // alone.
    const qsizetype antes = prompts->texts().size();
    gravar();
    EXPECT_TRUE(textosDesde(antes).contains(PagamentoRegras::RepasseNaoLiberadoMensagem)) << textosDesde(antes).join(" | ").toStdString();
    EXPECT_EQ(lancamentos(), 0);
    EXPECT_EQ(ok(203), u"Não");
    // The edit to 45 must be dropped together with the refused payment. 30 is owner 5's 60 % of
    // the event's 50.
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 9703"), reais(30)) << "the event line as stored";
    EXPECT_EQ(parcelas().value("OK").toString(), u"Não") << "the grid reloaded";

    // Released by its rent: now it is paid, with its event lines.
    banco().execute("UPDATE contapagar_parcelas SET repasseliberado = 'Sim' WHERE id = 203");
    // The release was written by SQL, so the document is opened again to read it. The earlier tick
    // was lost in the reload and is made once more.
    abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
    marcar();
    gravar();
    EXPECT_EQ(ok(203), u"Sim");
    EXPECT_EQ(lancamentos(), 1);
    EXPECT_EQ(ok(9703), u"Sim") << "the owner's event line settled with it";
}

TEST_P(ContaPagarTest, ACommissionWaitsForTheFirstRent)
{
    documentoCriar("contapagars", Comissao, {{"locacao_id", Locacao}, {"corretor_id", 2}, {"tipodespesa", "COMISSAO"}});
    // The commission starts unreleased, so the first save has to be refused with the same message
    // as a payout.
    parcelaCriar("contapagar_parcelas", 801, Comissao, {{"parcela", 1}, {"valorparcela", 500}, {"vencimento", vencimento(1)}});
    abrir("CORRETOR_ID", 2, Comissao, 801);
    marcar();
    const qsizetype antes = prompts->texts().size();
    gravar();
    EXPECT_TRUE(textosDesde(antes).contains(PagamentoRegras::RepasseNaoLiberadoMensagem));
    EXPECT_EQ(ok(801), u"Não");

    sm->ContaPagar().LiberarComissoesDeposito(Locacao); // what the first rent's receipt does
    abrir("CORRETOR_ID", 2, Comissao, 801);
    marcar();
    gravar();
    EXPECT_EQ(ok(801), u"Sim");
    // The account started with 1000, and paying the commission of 500 leaves 500.
    EXPECT_EQ(dinheiro("SELECT saldo FROM contacorrentes WHERE id = 1"), reais(500));
}

TEST_P(ContaPagarTest, APayoutsTotalCountsItsEventLines)
{
    eventoCriar(92, 30, 3, 50); // owner 5's share: 30,00
    abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
    // 600 of the payout and 30 of the event line. The event belongs to instalment 3, so instalment
    // 4 below stays at 600.
    EXPECT_EQ(form->ui().lblTotalConta->text(), u"630,00");
    abrir("PROPRIETARIO_ID", 5, RepasseA, 204);
    EXPECT_EQ(form->ui().lblTotalConta->text(), u"600,00");
}

TEST_P(ContaPagarTest, ThePlanOfAnEventPayableIsNotChangedAndAPayoutsIsAskedFor)
{
    // A payable that comes from an event: it names the event and belongs to a third person, not to
    // an owner.
    documentoCriar("contapagars", Seguro, {{"locacao_id", Locacao}, {"locacao_evento_id", 20}, {"outro_id", 9}, {"tipodespesa", "EVENTO"}});
    parcelaCriar("contapagar_parcelas", 701, Seguro, {{"parcela", 1}, {"valorparcela", 45}, {"vencimento", vencimento(1)}});
    abrir("OUTRO_ID", 9, Seguro, 701);
    qsizetype antes = prompts->texts().size();
    // The message is shown first and the abort is thrown after it, so both are checked.
    EXPECT_THROW(form->ckbParcelamentoCloseUp(), SilentAbort);
    EXPECT_EQ(textosDesde(antes).value(0), u"Não é permitido mudar o modo de parcelamento para este evento!\rFavor excluir este evento e lançá-lo novamente.");

    int parcelamentos = 0;
    // A bare widget stands in for the plan window. It registers the action under the name that the
    // editor calls, and the counter tells whether the editor got that far.
    Formularios::Registrar(QStringLiteral("TfrmParcelamento"), [&] {
        auto *tela = new QWidget;
        FormulariosAbertos::Registrar(tela, QStringLiteral("TfrmParcelamento.Parcelamento"), [&] { ++parcelamentos; });
        return tela;
    });
    abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
    antes = prompts->texts().size();
    prompts->enqueue(PromptButton::No);
    // Answering No leaves by the same silent abort. The count of 1 at the end shows that only the
    // call answered Yes opened the plan window.
    EXPECT_THROW(form->ckbParcelamentoCloseUp(), SilentAbort);
    EXPECT_EQ(textosDesde(antes).value(0), u"Não é recomendável mudar o sistema de parcelas para este repasse de locação!\r\nDeseja continuar?");
    prompts->enqueue(PromptButton::Yes);
    form->ckbParcelamentoCloseUp();
    EXPECT_EQ(parcelamentos, 1);
}

TEST_P(ContaPagarTest, ADuplicateNumberOfThePersonIsRefused)
{
    // The numbers contain an apostrophe on purpose: a search that pasted the text into its SQL
    // would break on it. The instalment IDs are the document ID times ten, 950 and 960.
    for (const auto &[id, numero] : {std::pair{95, "D'Ávila 1"}, std::pair{96, "D'Ávila 2"}}) {
        documentoCriar("contapagars", id, {{"proprietario_id", 5}, {"tipodespesa", "OUTROS"}, {"documento", QString::fromUtf8(numero)}});
        parcelaCriar("contapagar_parcelas", id * 10, id, {{"parcela", 1}, {"valorparcela", 80}, {"vencimento", Hoje}});
    }
    abrir("PROPRIETARIO_ID", 5, 96, 960);
    form->ui().txtDocumento->setText(QString::fromUtf8("D'Ávila 1"));
    const qsizetype antes = prompts->texts().size();
    // The button is clicked directly and no answer is queued, unlike in gravar(): the duplicate is
    // expected to be refused without a confirmed save.
    form->ui().btnGravar->click();
    EXPECT_TRUE(textosDesde(antes).contains(QStringLiteral("Este Documento já está cadastrado!")));
    // The stored number is still the old one, so the refusal came before the document was written.
    EXPECT_EQ(texto("SELECT documento FROM contapagars WHERE id = 96"), QString::fromUtf8("D'Ávila 2"));
}

TEST_P(ContaPagarTest, APersonSavedInItsRegisterComesBackWithANewDocument)
{
    documentoCriar("contapagars", 95, {{"proprietario_id", 5}, {"tipodespesa", "OUTROS"}, {"documento", "Antigo"}});
    parcelaCriar("contapagar_parcelas", 950, 95, {{"parcela", 1}, {"valorparcela", 80}, {"vencimento", Hoje}});
    abrir("PROPRIETARIO_ID", 5, 95, 950);
    const QString nome = texto("SELECT nomerazao FROM proprietarios WHERE id = 5");
    // What the owner register does when it closes after a save opened from here.
    ASSERT_TRUE(CadastroRetornar(modulos->DMF(), QStringLiteral("ContasPagar"), QStringLiteral("PROPRIETARIO_ID"), 5));
    // The editor is reached by the name of its action, as another window would do it, with the
    // person's ID and name as arguments.
    FormulariosAbertos::Executar(QStringLiteral("TfrmContaPagar.CadastroRetornar"), {5, nome});
    EXPECT_EQ(form->ui().txtNome->text(), nome);
    EXPECT_EQ(form->ui().lblStatus->text(), u"Pendente");
    EXPECT_EQ(form->ui().lblTotalPago->text(), u"0,00");
    // The dataset stands on a new record. An edit state would mean that document 95 was about to
    // be overwritten.
    EXPECT_EQ(modulos->DMF().dataSet("cdsCtaPagar").state(), ClientDataSet::State::Insert) << "a new document of the person";

    // The person-type dialog is told which form it serves, so the register it opens comes back here.
    struct TipoCadastro : QDialog {
        QString origem;
        // Reads what the editor told the dialog and returns at once, so no modal loop waits for a
        // user.
        int exec() override
        {
            origem = property("TipoCadastroOrigem").toString();
            return Rejected;
        }
    } tipo;
    // The factory hands out the address of a local variable. It must be unregistered before this
    // test ends, which is done right after the click.
    Formularios::RegistrarDialogo(QStringLiteral("TfrmTipoCadastro"), [&tipo] { return &tipo; });
    form->btnTipoClick(); // the button was disabled while no type dialog was registered
    Formularios::Remover(QStringLiteral("TfrmTipoCadastro"));
    EXPECT_EQ(tipo.origem, "ContasPagar");
}

TEST_P(ContaPagarTest, TheChequeTakesTheNumberAsItIs)
{
    QVariantList impresso;
    Formularios::Registrar(QStringLiteral("TfrmCheque"), [&] {
        auto *tela = new QWidget;
        FormulariosAbertos::Registrar(tela, QStringLiteral("TfrmCheque.ImprimirCheque"), [&](const QVariantList &a) {
            impresso = a;
            return QVariant();
        });
        return tela;
    });
    // An unpaid instalment in cash with an apostrophe in its number, to see that the number
    // reaches the cheque without being doubled or cut.
    documentoCriar("contapagars", 95, {{"proprietario_id", 5}, {"tipodespesa", "OUTROS"}});
    parcelaCriar("contapagar_parcelas", 950, 95, {{"parcela", 1}, {"valorparcela", 80}, {"vencimento", Hoje}, {"documentoparcela", "12'3"},
                                                {"operacao", "Dinheiro"}});
    abrir("PROPRIETARIO_ID", 5, 95, 950);
    form->menuChequeClick();
    EXPECT_EQ(impresso, QVariantList{QStringLiteral("12'3")});
    EXPECT_EQ(texto("SELECT operacao FROM contapagar_parcelas WHERE id = 950"), u"Cheque") << "cash turned into a cheque, stored";

    banco().execute("UPDATE contapagar_parcelas SET documentoparcela = NULL WHERE id = 950");
    abrir("PROPRIETARIO_ID", 5, 95, 950);
    // Without a number the cheque is refused with a message, and the abort leaves the menu action.
    // The document was opened again first, so that the editor sees the emptied field.
    EXPECT_THROW(form->menuChequeClick(), SilentAbort);
    EXPECT_EQ(prompts->texts().last(),
              u"Atenção: Para o processamento dos cheques, é necessário que o campo \"Documento\" esteja preenchido.");

    // Paid in cash: printed as it stands, nothing written (a paid instalment is the settlement's to
    // change, and the database refuses any other change to it).
    banco().execute("UPDATE contapagar_parcelas SET operacao = 'Dinheiro', ok = 'Sim', documentoparcela = '45' WHERE id = 950");
    abrir("PROPRIETARIO_ID", 5, 95, 950);
    // Taken after the document is open, so the empty list below says that printing a paid
    // instalment asks and reports nothing.
    const qsizetype perguntas = prompts->texts().size();
    form->menuChequeClick();
    EXPECT_EQ(impresso, QVariantList{QStringLiteral("45")});
    EXPECT_EQ(texto("SELECT operacao FROM contapagar_parcelas WHERE id = 950"), u"Dinheiro");
    EXPECT_EQ(textosDesde(perguntas), QStringList());
}

TEST_P(ContaPagarTest, OrderingByNumberPaintsTheEvenInstalments)
{
    // Instalment 2 falls due before 1: by due date it comes first.
    banco().execute("UPDATE contapagar_parcelas SET vencimento = '2015-12-01' WHERE id = 202");
    // Released so that the last check has an odd instalment, number 5, that must still be
    // coloured.
    banco().execute("UPDATE contapagar_parcelas SET repasseliberado = 'Sim' WHERE id = 205");
    abrir("PROPRIETARIO_ID", 5, RepasseA, 201);
    // Rows are read by position with valueAt(), which leaves the cursor alone, so the order is
    // seen without moving the editor's current instalment.
    const ClientDataSet &det = parcelas();
    EXPECT_EQ(det.valueAt(0, det.fieldIndex("PARCELA")).toInt(), 2);
    QAbstractItemModel &modelo = *form->ui().DbGridCtaPagar->model();
    // A cell without a background gives an empty value, which turns into an invalid colour. That
    // is how "no colour" is recognised below.
    const auto fundo = [&](int linha) { return modelo.data(modelo.index(linha, 0), Qt::BackgroundRole).value<QColor>(); };
    EXPECT_FALSE(fundo(0).isValid()) << "no colour while ordered by date";

    form->menuOrdenarPagamentosClick();
    ASSERT_TRUE(form->OrdenarPagamentos());
    // By number, instalment 1 is back on row 0 although it falls due after instalment 2. Row 0 is
    // odd and stays plain, and row 1 is number 2.
    EXPECT_EQ(det.valueAt(0, det.fieldIndex("PARCELA")).toInt(), 1);
    EXPECT_FALSE(fundo(0).isValid());
    EXPECT_EQ(fundo(1), QColor(0, 128, 128)) << "an even instalment";
    EXPECT_EQ(fundo(4), QColor(0, 0, 128)) << "a released payout, whatever its number";

    // The same menu item switches the ordering off again, and the rows return to the order of
    // their due dates.
    form->menuOrdenarPagamentosClick();
    EXPECT_FALSE(form->OrdenarPagamentos());
    EXPECT_EQ(det.valueAt(0, det.fieldIndex("PARCELA")).toInt(), 2);
}

TEST_P(ContaPagarTest, TheStatementPaysAReleasedPayoutFirst)
{
    // The setting asks for a payout to be settled when its statement is printed, and account 1 is
    // the one it is paid from.
    configurar({{"repasseimprimirquitar", "Sim"}, {"repasse_contacorrente_id", 1}});
    QList<QString> ordem;
    Formularios::Registrar(QStringLiteral("TfrmRepasse"), [&] {
        auto *tela = new QWidget;
        FormulariosAbertos::Registrar(tela, QStringLiteral("TfrmRepasse.ProcessarRepasse"), [&](const QVariantList &a) {
            // The fifth argument is the instalment's ID. Its paid flag is read from the database
            // at the moment of the call, so "Sim" means that the payment was stored before the
            // statement was processed.
            ordem << QStringLiteral("processar %1 %2").arg(a.value(4).toInt()).arg(ok(a.value(4).toInt()));
            return QVariant();
        });
        FormulariosAbertos::Registrar(tela, QStringLiteral("TfrmRepasse.Imprimir"), [&] { ordem << QStringLiteral("imprimir"); });
        return tela;
    });
    banco().execute("UPDATE contapagar_parcelas SET repasseliberado = 'Sim' WHERE id = 203");
    abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
    form->menuRepasseClick();
    EXPECT_EQ(ordem, (QList<QString>{QStringLiteral("processar 203 Sim"), QStringLiteral("imprimir")})) << "paid, then printed";
    EXPECT_EQ(lancamentos(), 1);

    // Cleared so that the second list holds the unreleased payout alone.
    ordem.clear();
    abrir("PROPRIETARIO_ID", 5, RepasseA, 204);
    form->menuRepasseClick();
    EXPECT_EQ(ordem, (QList<QString>{QStringLiteral("processar 204 Não"), QStringLiteral("imprimir")})) << "unreleased: printed, left open";
    // Still the one entry of instalment 203: printing an unreleased payout pays nothing.
    EXPECT_EQ(lancamentos(), 1);
}

TEST_P(ContaPagarTest, CpmfOfAPayoutFromItsLines)
{
    // The rate is a percentage: 0.38 % of 1000 is 3.80.
    configurar({{"valorcpmf", 0.38}});
    banco().execute("UPDATE contapagar_parcelas SET valorparcela = 1000 WHERE id = 203");
    // The rental must not be marked as exempt, or there would be nothing to take off.
    banco().execute("UPDATE locacaos SET isentocpmf = 'Não'");
    abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
    form->PainelDetalhesExpandir();
    form->btnDescontarCPMFClick();
    // The deduction is held as a negative amount, so the total is 1000 - 3.80 = 996.20.
    EXPECT_EQ(CampoValor(parcelas(), "CPMF"), reais(-3.80));
    EXPECT_EQ(form->ui().lblValorDespesas->text(), u"996,20");
}

TEST_P(ContaPagarTest, ColumnsByContractAndThePropertyOfAnOwnersPayable)
{
    inserir("vendas", {{"id", 4}, {"imovel_id", 7}, {"status", "Ativo"}});
    documentoCriar("contapagars", 55, {{"venda_id", 4}, {"proprietario_id", 5}, {"tipodespesa", "REPASSE"}});
    parcelaCriar("contapagar_parcelas", 551, 55, {{"parcela", 1}, {"valorparcela", 3000}, {"vencimento", vencimento(1)}});
    documentoCriar("contapagars", 95, {{"proprietario_id", 5}, {"tipodespesa", "OUTROS"}, {"imovel_id", 7}});
    parcelaCriar("contapagar_parcelas", 950, 95, {{"parcela", 1}, {"valorparcela", 80}, {"vencimento", Hoje}});
    // What the editor shows for each kind of payable: the columns for charges, CPMF and other
    // expenses, and the property panel.
    struct Caso {
        qint32 documento, parcela;
        bool encargos, cpmf, despesas, imovel;
    };
    // A rental payout, a sale payout and an owner's payable without contract. The last one stays
    // open after the loop, and the checks below rely on that.
    for (const Caso &c : {Caso{RepasseA, 203, true, true, false, false}, Caso{55, 551, true, false, true, false},
                          Caso{95, 950, false, false, false, true}}) {
        abrir("PROPRIETARIO_ID", 5, c.documento, c.parcela);
        const DataGrid &grade = *form->ui().DbGridCtaPagar;
        // A column is looked up by its field name, so the test does not depend on the order of the
        // columns.
        const auto visivel = [&](const char *campo) { return !grade.isColumnHidden(grade.colunaDoCampo(QString::fromLatin1(campo))); };
        EXPECT_EQ(visivel("MULTA"), c.encargos) << c.documento;
        EXPECT_EQ(visivel("CPMF"), c.cpmf) << c.documento;
        EXPECT_EQ(visivel("DESPESAOUTRA"), c.despesas) << c.documento;
        // isVisibleTo() asks whether the panel would show when the form does, so the form's own
        // state on screen does not matter.
        EXPECT_EQ(form->ui().pnlImovel->isVisibleTo(form.get()), c.imovel) << c.documento;
        EXPECT_EQ(form->ui().lblAvisoQuadro->isVisibleTo(form.get()), c.imovel) << "no contract: the warning";
    }
    EXPECT_TRUE(form->ui().pnlDetalhes->isVisibleTo(form.get())) << "an owner's payable without contract widens the editor";
    EXPECT_EQ(form->ui().btnExpandir->text(), u"<<<  Suprimir");
    EXPECT_FALSE(form->ui().txtImovel->text().isEmpty());
    EXPECT_NE(form->ui().lblImovelEndereco->text(), u"(Nenhum)");
    // Removing the property sets the address back to the placeholder, which prepares the pick made
    // next.
    form->btnImovelRemoverClick();
    EXPECT_EQ(form->ui().lblImovelEndereco->text(), u"(Nenhum)");
    // The property search's pick: the property written into the document, then shown.
    ClientDataSet &conta = modulos->DMF().dataSet("cdsCtaPagar");
    conta.edit();
    conta.setValue("IMOVEL_ID", 7);
    conta.post();
    // The property goes into the dataset first, as the action is checked to show what the document
    // holds. A returned value means that the open editor had registered this action and ran it.
    EXPECT_TRUE(FormulariosAbertos::Executar("TfrmContaPagar.ImovelMostrar", {"Rua das Flores, 10", "7"}).has_value());
    EXPECT_NE(form->ui().lblImovelEndereco->text(), u"(Nenhum)");
    // The same button closes the panel that opened on its own, and its caption turns back.
    form->btnExpandirClick();
    EXPECT_FALSE(form->ui().pnlDetalhes->isVisibleTo(form.get()));
    EXPECT_EQ(form->ui().btnExpandir->text(), u"Expandir  >>>");
}

// "Replicar Lançamento" of a due date: a sale's financing payable steps by the interval of its named
// block of the sale's plan; without one, month by month.
TEST_P(ContaPagarTest, AReplicatedDueDateStepsByTheSalesBlock)
{
    inserir("vendas", {{"id", 4}, {"imovel_id", 7}, {"status", "Ativo"}});
    // Block A steps by 6 months. No block named "Bloco B" is stored, so the second case has no
    // interval to find.
    inserir("venda_parcelamentos", {{"id", 1}, {"venda_id", 4}, {"nometabela", "Bloco A"}, {"intervaloparcela", 6}});
    struct Caso {
        const char *documento;
        QDate segunda, terceira;
    };
    // The block's name is the part of the document number after "Venda-". From 10/01/2016, block A
    // gives 10/07/2016 and 10/01/2017, while the unknown block goes on to 10/02 and 10/03.
    for (const Caso &c : {Caso{"Venda-Bloco A", QDate(2016, 7, 10), QDate(2017, 1, 10)}, Caso{"Venda-Bloco B", QDate(2016, 2, 10), QDate(2016, 3, 10)}}) {
        // Both rounds use document 55. The instalments go before the document that they belong to.
        banco().execute("DELETE FROM contapagar_parcelas WHERE contapagar_id = 55");
        banco().execute("DELETE FROM contapagars WHERE id = 55");
        documentoCriar("contapagars", 55, {{"venda_id", 4}, {"proprietario_id", 5}, {"tipodespesa", "FINANCIAMENTO"},
                                           {"documento", QString::fromLatin1(c.documento)}});
        for (int i = 1; i <= 3; ++i)
            parcelaCriar("contapagar_parcelas", 550 + i, 55, {{"parcela", i}, {"valorparcela", 3000}, {"vencimento", QDate(2016, i, 10)}});
        abrir("PROPRIETARIO_ID", 5, 55, 551);
        DataGrid &grade = *form->ui().DbGridCtaPagar;
        // The current cell decides what is replicated and from where: the due date column,
        // starting at the first instalment.
        grade.setCurrentIndex(grade.model()->index(0, grade.colunaDoCampo("VENCIMENTO")));
        form->menuReplicarLancamentoClick();
        // Two instalments follow the current one, which covers rows 1 and 2.
        form->ui().txtReplicar->setValue(2);
        form->btnOkReplicarClick();
        const ClientDataSet &det = parcelas();
        EXPECT_EQ(det.valueAt(1, det.fieldIndex("VENCIMENTO")).toDate(), c.segunda) << c.documento;
        EXPECT_EQ(det.valueAt(2, det.fieldIndex("VENCIMENTO")).toDate(), c.terceira) << c.documento;
        EXPECT_FALSE(form->ui().pnReplicar->isVisible());
    }
}

// The owner's events page when the property has one owner: a changed event line goes to the
// tenant's line of that event and, for an administered event, to the owner's negative line too.
TEST_P(ContaPagarTest, OneOwnersEventLineReachesTheTenant)
{
    // With one owner a changed event line may be passed on to the tenant. With two owners the
    // editor asks or refuses instead, as other tests show.
    umProprietario();
    // Event 31 is administered, unlike event 30, and that difference alone decides whether the
    // negative line follows.
    inserir("locacao_eventos", {{"id", 31}, {"nome", "Reparo"}, {"cobraradministracaomensal", "Não"}, {"pagamentoadministrado", "Sim"},
                                {"modoeventoinquilino", "Cobrar do inquilino"}, {"modoeventoproprietario", "Descontar do proprietário"}});
    struct Caso {
        qint32 evento;
        double negativa; // the owner's negative line of the event afterwards
    };
    // The same edit, 50 to 80, is made for both events. For 31 the negative line moves to -80; for
    // 30 it stays at -50.
    for (const Caso &c : {Caso{31, -80}, Caso{30, -50}}) {
        // For event 31 the documents are 310, 311 and 312, and the instalments are 31003, 31103
        // and 31203: the document times 100 plus the instalment number.
        const qint32 base = c.evento * 10; // tenant's document, the owner's positive and negative ones
        documentoCriar("contarecebers", base, {{"locacao_id", Locacao}, {"locacao_evento_id", c.evento}, {"inquilinocomprador_id", 3},
                                               {"tiporeceita", "EVENTO"}});
        parcelaCriar("contareceber_parcelas", base * 100 + 3, base, {{"parcela", 3}, {"valorparcela", 50}, {"vencimento", vencimento(3)}});
        for (const auto &[documento, valor] : {std::pair{base + 1, 50}, std::pair{base + 2, -50}}) {
            documentoCriar("contapagars", documento, {{"locacao_id", Locacao}, {"locacao_evento_id", c.evento}, {"proprietario_id", 5},
                                                      {"tipodespesa", "EVENTO"}});
            parcelaCriar("contapagar_parcelas", documento * 100 + 3, documento, {{"parcela", 3}, {"valorparcela", valor}, {"vencimento", vencimento(3)}});
        }
        abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
        form->ui().pcGrade->setCurrentWidget(form->ui().tabLancamentos);
        ClientDataSet &eventos = modulos->DMF().dataSet("cdsCtaPagarEventoLocacao");
        // The positive line is the one edited. The other two must be reached by the save itself.
        ASSERT_TRUE(eventos.locate("CONTAPAGAR_PARCELA_ID", {(base + 1) * 100 + 3})) << c.evento;
        eventos.edit();
        eventos.setValue("VALORPARCELA", QVariant::fromValue(reais(80)));
        eventos.post();
        const qsizetype antes = prompts->texts().size();
        gravar();
        // The messages of the save are kept for the failure text, since a refusal would otherwise
        // show up just as a wrong value.
        const std::string dito = textosDesde(antes).join(" | ").toStdString();
        const auto valor = [&](const char *tabela, qint32 id) {
            return dinheiro(QStringLiteral("SELECT valorparcela FROM %1 WHERE id = %2").arg(QString::fromLatin1(tabela)).arg(id));
        };
        EXPECT_EQ(valor("contapagar_parcelas", (base + 1) * 100 + 3), reais(80)) << c.evento << dito;
        EXPECT_EQ(valor("contareceber_parcelas", base * 100 + 3), reais(80)) << c.evento << dito;
        EXPECT_EQ(valor("contapagar_parcelas", (base + 2) * 100 + 3), reais(c.negativa)) << c.evento << dito;
    }
}

// Owner 5's payout of instalment 3 paid: his open event lines of that instalment are settled with
// it, but the agency's side of an administered payment (+100,00) is not his to settle; an event
// whose last open line this was is "Quitado". Reversed: his lines settled with it reopen, owner 6's
// line (settled without an entry) is not his to reopen.
TEST_P(ContaPagarTest, APayoutSettlesAndReopensOnlyItsOwnersEventLines)
{
    // Event 31 is the administered one, and event 32 is an ordinary deduction from the owner. Each
    // has to react differently to the payment of the same payout.
    eventoTipoCriar(31, "31", "Reparo", true, "(Nenhum)", "(Nenhum)");
    eventoTipoCriar(32, "32", "Taxa extra", false, "Cobrar do inquilino", "Descontar do proprietário");
    eventoCriar(92, 30, 3, 50); // owner 5: 9703 (30,00); owner 6: 9803 (20,00)
    // Owner 6's line is marked as settled without naming a bank entry, so the reversal has nothing
    // that ties it to owner 5's payment.
    banco().execute("UPDATE contapagar_parcelas SET ok = 'Sim' WHERE id = 9803");
    // The administered repair on owner 5: his debit and the agency's payment back.
    for (const auto &[documento, valor] : {std::pair{130, -100}, std::pair{131, 100}}) {
        documentoCriar("contapagars", documento, {{"locacao_id", Locacao}, {"locacao_evento_id", 31}, {"proprietario_id", 5}, {"tipodespesa", "EVENTO"}});
        parcelaCriar("contapagar_parcelas", documento * 100 + 3, documento, {{"parcela", 3}, {"valorparcela", valor}, {"vencimento", vencimento(3)}});
    }
    documentoCriar("contapagars", 140, {{"locacao_id", Locacao}, {"locacao_evento_id", 32}, {"proprietario_id", 5}, {"tipodespesa", "EVENTO"}});
    // Two lines in one document, 14003 and 14004. Paying instalment 3 settles the first and leaves
    // the document with an open line.
    for (const int n : {3, 4})
        parcelaCriar("contapagar_parcelas", 14000 + n, 140, {{"parcela", n}, {"valorparcela", -15}, {"vencimento", vencimento(n)}});
    const auto status = [&](qint32 documento) { return texto(QStringLiteral("SELECT status FROM contapagars WHERE id = %1").arg(documento)); };

    banco().execute("UPDATE contapagar_parcelas SET repasseliberado = 'Sim' WHERE id = 203");
    abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
    marcar();
    gravar();
    ASSERT_EQ(ok(203), u"Sim") << prompts->texts().join(" | ").toStdString();
    // Each text is an instalment's ID and its expected flag. The list serves twice: situacao()
    // takes the IDs from it and reads the flags from the database, so both lists compare row by
    // row.
    const QStringList esperado{"9703 Sim", "13003 Sim", "13103 Não", "14003 Sim", "14004 Não", "9803 Sim"};
    const auto situacao = [&] {
        QStringList r;
        for (const QString &l : esperado)
            r << l.section(' ', 0, 0) + QLatin1Char(' ') + ok(l.section(' ', 0, 0).toInt());
        return r;
    };
    EXPECT_EQ(situacao(), esperado);
    // The payment's entry (negative) is the one each of his lines was settled with.
    const qint64 entrada = contar("SELECT contacorrente_lancamento_id FROM contapagar_parcelas WHERE id = 203");
    ASSERT_GT(entrada, 0);
    EXPECT_LT(dinheiro(QStringLiteral("SELECT valor FROM contacorrente_lancamentos WHERE id = %1").arg(entrada)), reais(0));
    // The link to the entry is what the reversal needs later to know which lines were settled by
    // this payment.
    for (const qint32 linha : {9703, 13003, 14003})
        EXPECT_EQ(contar(QStringLiteral("SELECT contacorrente_lancamento_id FROM contapagar_parcelas WHERE id = %1").arg(linha)), entrada) << linha;
    // Document 97 holds 9703 alone, so settling it closes the whole document.
    EXPECT_EQ(status(97), u"Quitado") << "its only line";
    EXPECT_NE(status(140), u"Quitado") << "a line still open on instalment 4";
    EXPECT_NE(status(131), u"Quitado");

    // The document is opened again so that the reversal starts from the stored, paid state.
    abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
    for (int i = 0; i < 3; ++i)
        prompts->enqueue(PromptButton::Yes);
    const qsizetype antes = prompts->texts().size();
    form->menuEstornarPagamentoClick();
    const std::string estorno = textosDesde(antes).join(" | ").toStdString();
    ASSERT_EQ(ok(203), u"Não") << estorno;
    // The three lines tied to the entry reopen. 13103 was not settled by the payment, and 9803 was
    // settled apart from it, so neither of them changes.
    EXPECT_EQ(situacao(), (QStringList{"9703 Não", "13003 Não", "13103 Não", "14003 Não", "14004 Não", "9803 Sim"})) << estorno;
    EXPECT_NE(status(97), u"Quitado");
    EXPECT_EQ(lancamentos(), 0);
    // The instalment and its three event lines: after the entry is deleted none may still point to
    // it.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contapagar_parcelas WHERE id IN (203, 9703, 13003, 14003) AND contacorrente_lancamento_id IS NULL"), 4)
        << "none names the entry gone";
}


// Removal from owner 5's payout without a question: with one owner the line goes on both sides;
// an event the tenant does not pay ("(Nenhum)") removed with all its lines leaves the tenant's side
// and the withholding alone.
TEST_P(ContaPagarTest, RemovalFromAPayoutWithoutQuestions)
{
    eventoTipoCriar(34, "34", "Chaveiro", false, "(Nenhum)", "Descontar do proprietário");
    // The order of the cases matters. The second one takes owner 6 off the property for good, so
    // the case with two owners has to run first.
    const struct {
        bool umProprietario;
        qint32 evento, documento; // the tenant's event document; the owners' are +5 and +6
        bool todos;
        bool inquilinoFica;
    } casos[] = {
        {false, 34, 110, true, true},
        {true, 30, 92, false, false}, // owner 6 leaves the property first
    };
    for (const auto &c : casos) {
        if (c.umProprietario)
            umProprietario();
        eventoCriar(c.documento, c.evento, 3, 50);
        // A second line on instalment 4, 11504 for the first case. It shows the difference between
        // removing the whole event and removing the line of instalment 3.
        parcelaCriar("contapagar_parcelas", (c.documento + 5) * 100 + 4, c.documento + 5, {{"parcela", 4}, {"valorparcela", -30}, {"vencimento", vencimento(4)}});
        // Owner 5's withholding of instalment 3.
        documentoCriar("contapagars", c.documento + 7, {{"locacao_id", Locacao}, {"locacao_evento_id", 18}, {"proprietario_id", 5}, {"tipodespesa", "EVENTO"}});
        // The withholding line, 11703 for the first case. It is not the one being removed, and its
        // value is checked at the end.
        parcelaCriar("contapagar_parcelas", (c.documento + 7) * 100 + 3, c.documento + 7, {{"parcela", 3}, {"valorparcela", -12}, {"vencimento", vencimento(3)}});

        abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
        form->ui().pcGrade->setCurrentWidget(form->ui().tabLancamentos);
        esperar();
        ClientDataSet &eventos = modulos->DMF().dataSet("cdsCtaPagarEventoLocacao");
        ASSERT_TRUE(eventos.locate("CONTAPAGAR_PARCELA_ID", {(c.documento + 5) * 100 + 3})) << c.evento;
        // This is a static member, shared by the whole program. It tells the removal where it was
        // called from and is cleared right after the call, so later tests do not inherit it.
        AdicionarEvento::OrigemEvento = QStringLiteral("Contas a Pagar");
        const qsizetype antes = prompts->texts().size();
        // Inside the guard a refusal becomes a shown text, which the empty list expected below
        // would reveal.
        ActionGuard::run([&] {
            AdicionarEvento(*sm, *modulos).ExcluirEvento(modulos->DMF().dataSet("cdsCtaPagar"), eventos, QStringLiteral("Repasse"), c.todos);
        });
        AdicionarEvento::OrigemEvento.clear();
        EXPECT_EQ(textosDesde(antes), QStringList()) << c.evento;
        // The table's name is put in twice, once for the table and once for the column pointing to
        // its document, so one query serves both sides.
        const auto linhas = [&](const char *tabela, qint32 documento) {
            return contar(QStringLiteral("SELECT COUNT(*) FROM %1_parcelas WHERE %1_id = %2").arg(QString::fromLatin1(tabela)).arg(documento));
        };
        // All lines, or the line of instalment 3 alone.
        EXPECT_EQ(linhas("contapagar", c.documento + 5), c.todos ? 0 : 1) << c.evento;
        // With all its lines gone the document goes too. When only instalment 3 is removed, the
        // line of instalment 4 keeps it alive.
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM contapagars WHERE id = %1").arg(c.documento + 5)), c.todos ? 0 : 1) << "left empty: " << c.evento;
        EXPECT_EQ(linhas("contareceber", c.documento), c.inquilinoFica ? 1 : 0) << c.evento;
        // The tenant's event changes the rent the withholding is taken on; one the tenant does not
        // pay leaves it as it was.
        if (c.inquilinoFica) {
            // The event that stays with the tenant does not touch the rent, so the tax taken on
            // that rent keeps its -12.
            EXPECT_EQ(dinheiro(QStringLiteral("SELECT valorparcela FROM contapagar_parcelas WHERE id = %1").arg((c.documento + 7) * 100 + 3)), reais(-12))
                << "the withholding: " << c.evento;
        }
    }
}

// The events page's menu on owner 5's payout, with two owners: "Excluir apenas este lançamento" and
// "Não" to "all owners?" take this owner's line alone (its document, left empty, too) and recompute
// his fee without it; owner 6 and the tenant keep theirs.
TEST_P(ContaPagarTest, RemovingOneOwnersEventLineKeepsTheOthersAndRecomputesHisFee)
{
    // This event counts for the administration fee, so removing a line of it has to change the fee
    // of that owner.
    inserir("locacao_eventos", {{"id", 33}, {"nome", "Reforma"}, {"brevedescricao", "Reforma"}, {"cobraradministracaomensal", "Sim"},
                                {"pagamentoadministrado", "Não"}, {"inativo", "Não"}, {"modoeventoinquilino", "Cobrar do inquilino"},
                                {"modoeventoproprietario", "Pagar ao proprietário"}});
    eventoCriar(90, 33, 3, 100);          // tenant 9003 (100,00), owner 5 9503 (60,00), owner 6 9603 (40,00)
    taxaAdministracaoCriar(97, 5, -66);  // 10 % of 600,00 + 60,00
    abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
    form->ui().pcGrade->setCurrentWidget(form->ui().tabLancamentos);
    esperar();
    ASSERT_TRUE(modulos->DMF().dataSet("cdsCtaPagarEventoLocacao").locate("CONTAPAGAR_PARCELA_ID", {9503}));
    // Queued before the menu is opened, as the menu runs its own event loop and the emit below
    // does not return until it closes. Down and Return then choose its first item.
    QTimer::singleShot(0, [] {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    // The answers are taken in the order of the questions: the confirmation first, then whether
    // the event goes from every owner.
    prompts->enqueue(PromptButton::Yes); // "Confirma exclusão?"
    prompts->enqueue(PromptButton::No);  // not from every owner
    const qsizetype antes = prompts->texts().size();
    emit form->ui().dbGradeEventos->customContextMenuRequested(QPoint(5, 5));
    // Exactly two questions. A third message would mean a refusal or a step that nobody answered.
    ASSERT_EQ(textosDesde(antes).size(), 2) << textosDesde(antes).join(" | ").toStdString();
    EXPECT_TRUE(textosDesde(antes).at(1).startsWith(QStringLiteral("Deseja excluir o evento de todos os proprietários desta locação, ou somente deste?")));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contapagars WHERE id = 95"), 0) << "owner 5's event document, left empty";
    // Owner 6 keeps his 40 and the tenant his 100: the removal did not go beyond owner 5's line.
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 9603"), reais(40));
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contareceber_parcelas WHERE id = 9003"), reais(100));
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 9703"), reais(-60)) << "his fee without the event";
}

// The payout's own line on the events page carries the rent: the bonus added back unless the
// rental passes the bonus to the owner; from the instalments' grid the rent takes the value as is.
TEST_P(ContaPagarTest, APayoutsBaseLineSetsTheRent)
{
    // With two owners a change to the payout is refused, so the rent could not be set from it.
    umProprietario();
    eventoCriar(96, 2, 3, -50); // the punctuality bonus of instalment 3
    struct Caso {
        const char *repassar;
        bool grade;
        double aluguel;
    };
    // The payout is typed as 900 in all three cases. With a bonus of 50 that stays with the
    // agency's side, the events page gives a rent of 900 + 50 = 950. When the bonus is passed on,
    // or the value is typed in the grid, the rent is 900.
    for (const Caso &c : {Caso{"Não", false, 950}, Caso{"Sim", false, 900}, Caso{"Não", true, 900}}) {
        banco().execute(QStringLiteral("UPDATE locacaos SET repassarbonificacao = '%1'").arg(QString::fromUtf8(c.repassar)));
        // The previous case has saved its own values, so the rent and the payout are set back
        // before the document is opened.
        banco().execute("UPDATE contareceber_parcelas SET valorparcela = 1000 WHERE id = 103");
        banco().execute("UPDATE contapagar_parcelas SET valorparcela = 600 WHERE id = 203");
        abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
        if (c.grade) {
            // From the instalments grid: the payout is edited as an instalment, not as a line of
            // the events page.
            parcelas().edit();
            parcelas().setValue("VALORPARCELA", QVariant::fromValue(reais(900)));
            parcelas().post();
        } else {
            form->ui().pcGrade->setCurrentWidget(form->ui().tabLancamentos);
            ClientDataSet &eventos = modulos->DMF().dataSet("cdsCtaPagarEventoLocacao");
            // The payout appears among the event lines under its own instalment ID, 203.
            ASSERT_TRUE(eventos.locate("CONTAPAGAR_PARCELA_ID", {203}));
            eventos.edit();
            eventos.setValue("VALORPARCELA", QVariant::fromValue(reais(900)));
            eventos.post();
        }
        const qsizetype antes = prompts->texts().size();
        gravar();
        const std::string dito = textosDesde(antes).join(" | ").toStdString();
        EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 203"), reais(900)) << c.repassar << c.grade << dito;
        EXPECT_EQ(dinheiro("SELECT valorparcela FROM contareceber_parcelas WHERE id = 103"), reais(c.aluguel)) << c.repassar << c.grade << dito;
    }
}

// Two owners: the fee line may be typed in, but a changed payout line is refused with the question
// to change the rent instead, asked before anything is written.
TEST_P(ContaPagarTest, WithTwoOwnersAChangedPayoutIsAskedForAndNothingChanges)
{
    taxaAdministracaoCriar(90, 5, -60);
    abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
    form->ui().pcGrade->setCurrentWidget(form->ui().tabLancamentos);
    ClientDataSet &eventos = modulos->DMF().dataSet("cdsCtaPagarEventoLocacao");
    ASSERT_TRUE(eventos.locate("LOCACAO_EVENTO_ID", {12}));
    DataGrid &grade = *form->ui().dbGradeEventos;
    configurar({{"permitiralterarvalorlocacao", "Sim"}});
    // The column is locked by hand first. Otherwise the test could not tell a click that unlocks
    // it from a column that was open already.
    grade.setSomenteLeitura("VALORPARCELA", true);
    // Record numbers start at 1 and the model's rows at 0.
    const QModelIndex celula = grade.model()->index(eventos.recNo() - 1, grade.colunaDoCampo("VALORPARCELA"));
    grade.setCurrentIndex(celula);
    // Setting the current cell sends no click, and the rule for typing runs on the click, so the
    // signal is sent here.
    emit grade.clicked(celula);
    EXPECT_FALSE(grade.somenteLeitura("VALORPARCELA")) << "the fee line of two owners may be typed in";

    ASSERT_TRUE(eventos.locate("CONTAPAGAR_PARCELA_ID", {203}));
    eventos.edit();
    eventos.setValue("VALORPARCELA", QVariant::fromValue(reais(900)));
    eventos.post();
    const qsizetype antes = prompts->texts().size();
    // The save is accepted first and the offer to change the rent is then declined, which must
    // leave the three stored values as they were.
    prompts->enqueue(PromptButton::Yes); // "Deseja Gravar?"
    prompts->enqueue(PromptButton::No);  // "Deseja alterar agora?"
    form->ui().btnGravar->click();
    // Text 0 is the question about saving, so the one about several owners is text 1.
    EXPECT_EQ(textosDesde(antes).value(1), RepasseEventos::MultiplosProprietarios) << textosDesde(antes).join(" | ").toStdString();
    // Both answers were used, so both questions were really asked.
    EXPECT_EQ(prompts->answersLeft(), 0);
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 203"), reais(600));
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contareceber_parcelas WHERE id = 103"), reais(1000));
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 9003"), reais(-60));
    // The page shows the stored 600 again, so the typed 900 cannot go along with a later save.
    EXPECT_EQ(CampoValor(eventos, "VALORPARCELA"), reais(600)) << "the page read again";
}

// Two owners, a payout's value changed in the grid: "Sim" to changing the rent instead opens the
// receivable editor on the rent instalment of the same number; the payout keeps its stored value.
TEST_P(ContaPagarTest, TheSeveralOwnersQuestionOpensTheRentOfThatNumber)
{
    QVariantList aberto;
    Formularios::Registrar(QStringLiteral("TfrmContaReceber"), [&] {
        auto *tela = new QWidget;
        FormulariosAbertos::Registrar(tela, QStringLiteral("TfrmContaReceber.AbrirParcelamento"), [&](const QVariantList &a) {
            aberto = a;
            return QVariant();
        });
        return tela;
    });
    abrir("PROPRIETARIO_ID", 5, RepasseA, 204);
    parcelas().edit();
    parcelas().setValue("VALORPARCELA", QVariant::fromValue(reais(900)));
    parcelas().post();
    // Yes to saving and then Yes to changing the rent. The save still does not happen; the second
    // answer leads to the other editor.
    prompts->enqueue(PromptButton::Yes); // "Deseja Gravar?"
    prompts->enqueue(PromptButton::Yes); // "Deseja alterar agora?"
    form->ui().btnGravar->click();
    // The checks use positions 1 to 3: the tenant, the rent document and the instalment. Payout
    // 204 is number 4, so the rent expected is 104.
    ASSERT_EQ(aberto.size(), 4);
    EXPECT_EQ(aberto.value(1).toInt(), 3) << "the tenant";
    EXPECT_EQ(aberto.value(2).toInt(), Aluguel);
    EXPECT_EQ(aberto.value(3).toInt(), 104) << "the rent instalment of number 4";
    // Opening the other editor changes nothing by itself: 900 is neither in the payout nor in the
    // rent.
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 204"), reais(600));
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contareceber_parcelas WHERE id = 104"), reais(1000));
    EXPECT_EQ(CampoValor(parcelas(), "VALORPARCELA"), reais(600)) << "the change dropped";
}

// Saving the events page re-posts the withholding of every owner on his share of the instalment's
// rent (the page shows one owner's payout line, already his share): 10.000,00 at 60/40, the fees
// counted in the base.
TEST_P(ContaPagarTest, TheEventsPageTaxesEachOwnerOnHisShareOfTheRent)
{
    banco().execute("UPDATE inquilinocompradors SET tfj = 'J' WHERE id = 3");
    // The rental is set to compute the withholding itself, on a base that takes the administration
    // fee into account.
    banco().execute("UPDATE locacaos SET irrfcalcularmanual = 'Não', irrfcalcularadm = 'Sim' WHERE id = 15");
    tabelaImpostoCriar();
    // The rent and owner 5's payout are set to agree: 60 % of 10000 is 6000. The fees below are 10
    // % of each share, 600 and 400.
    banco().execute("UPDATE contareceber_parcelas SET valorparcela = 10000 WHERE id = 103");
    banco().execute("UPDATE contapagar_parcelas SET valorparcela = 6000 WHERE id = 203");
    taxaAdministracaoCriar(90, 5, -600);
    taxaAdministracaoCriar(91, 6, -400);

    // With two owners the page takes only the fee line: owner 5's -600,00 typed as -500,00.
    abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
    form->ui().pcGrade->setCurrentWidget(form->ui().tabLancamentos);
    ClientDataSet &eventos = modulos->DMF().dataSet("cdsCtaPagarEventoLocacao");
    ASSERT_TRUE(eventos.locate("CONTAPAGAR_PARCELA_ID", {9003}));
    eventos.edit();
    eventos.setValue("VALORPARCELA", QVariant::fromValue(reais(-500)));
    eventos.post();
    const qsizetype antes = prompts->texts().size();
    gravar();
    const std::string dito = textosDesde(antes).join(" | ").toStdString();
    // Sums the withholding of one person on instalment 3. It works for both sides, as the table
    // and the person's column are filled in. A sum also catches a line posted twice, since the
    // amount would then be doubled.
    const auto imposto = [&](const char *tabela, const char *pessoa, qint32 id) {
        return dinheiro(QStringLiteral("SELECT SUM(p.valorparcela) FROM %1_parcelas p INNER JOIN %1s c ON c.id = p.%1_id"
                                       " WHERE c.locacao_evento_id = 18 AND c.%2 = %3 AND p.parcela = 3")
                            .arg(QLatin1String(tabela), QLatin1String(pessoa))
                            .arg(id));
    };
    // Owner 5: 6.000,00 less his fee line as typed, 5.500,00 -> 643,14; owner 6: 4.000,00 - 400,00 -> 185,20.
    EXPECT_EQ(imposto("contapagar", "proprietario_id", 5), reais(-643.14)) << dito;
    // Owner 6's tax is posted although the page was opened for owner 5. His base is his own 4000
    // less 400, which is 3600.
    EXPECT_EQ(imposto("contapagar", "proprietario_id", 6), reais(-185.20)) << dito;
    // 643.14 + 185.20 = 828.34.
    EXPECT_EQ(imposto("contareceber", "inquilinocomprador_id", 3), reais(-828.34)) << "the tenant is credited both; " << dito;
}

// "Estornar Pagamento": a paid payout gives back its bank entry and reopens the owner's event lines
// settled with it; an unpaid instalment whose total is not zero is left alone.
TEST_P(ContaPagarTest, AReversalTakesBackThePaymentAndTheOwnersEventLines)
{
    eventoCriar(92, 30, 3, 50); // owner 5's line 9703: 30,00
    banco().execute("UPDATE contapagar_parcelas SET repasseliberado = 'Sim' WHERE id = 203");
    abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
    marcar();
    gravar();
    ASSERT_EQ(ok(203), u"Sim");
    ASSERT_EQ(ok(9703), u"Sim");
    // The payment takes the payout of 600 and the event line of 30 together, 630.
    ASSERT_EQ(dinheiro("SELECT saldo FROM contacorrentes WHERE id = 1"), reais(1000 - 630));

    // Instalment 204 was not paid. The reversal must leave silently and not touch the entry of
    // instalment 203.
    abrir("PROPRIETARIO_ID", 5, RepasseA, 204);
    const qsizetype antes = prompts->texts().size();
    form->menuEstornarPagamentoClick();
    EXPECT_EQ(textosDesde(antes), QStringList());
    EXPECT_EQ(lancamentos(), 1) << "an unpaid instalment with a total: nothing happens";

    // The paid instalment is opened again before it is reversed, as the editor was moved to 204 in
    // between.
    abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
    form->menuEstornarPagamentoClick();
    EXPECT_EQ(ok(203), u"Não");
    EXPECT_EQ(ok(9703), u"Não") << "the owner's event line reopened with it";
    EXPECT_EQ(lancamentos(), 0);
    // The whole 630 is back, so the account holds its first 1000 again.
    EXPECT_EQ(dinheiro("SELECT saldo FROM contacorrentes WHERE id = 1"), reais(1000));
    EXPECT_EQ(form->ui().lblStatus->text(), u"Pendente");
}

// When a line of the events page may be typed in: the refusals say why and keep the value column
// read-only; otherwise the setting decides.
TEST_P(ContaPagarTest, TheEventsPageSaysWhichValuesMayChange)
{
    inserir("locacao_eventos", {{"id", 31}, {"nome", "Reparo"}, {"cobraradministracaomensal", "Não"}, {"pagamentoadministrado", "Sim"},
                                {"modoeventoinquilino", "Cobrar do inquilino"}, {"modoeventoproprietario", "Descontar do proprietário"}});
    eventoCriar(110, 18, 3, -30); // withholding: owner 5's line 11503
    eventoCriar(92, 30, 3, 50);   // both owners have a line: 9703 and 9803
    // An administered repair paid by owner 5: his positive line 9903 and his negative one 9913.
    for (const auto &[documento, valor] : {std::pair{99, 50}, std::pair{100, -50}}) {
        documentoCriar("contapagars", documento, {{"locacao_id", Locacao}, {"locacao_evento_id", 31}, {"proprietario_id", 5},
                                                  {"tipodespesa", "EVENTO"}});
        // The IDs are chosen by hand here. Document 100 by the usual rule would give 10003; 9913
        // keeps the two lines of the repair side by side.
        parcelaCriar("contapagar_parcelas", documento == 99 ? 9903 : 9913, documento, {{"parcela", 3}, {"valorparcela", valor},
                                                                                       {"vencimento", vencimento(3)}});
    }
    struct Caso {
        const char *permitir;
        qint32 linha;
        bool somenteLeitura;
        const char *mensagem;
    };
    // The first two cases differ in the setting alone. The last three have the setting on and are
    // still refused, so their reasons stand above it: the negative side of an administered event,
    // the computed tax, and an event that both owners have on this instalment.
    const Caso casos[] = {
        {"Não", 203, true, nullptr},
        {"Sim", 203, false, nullptr},
        {"Sim", 9903, false, nullptr},
        {"Sim", 9913, true, "Atenção! Em caso de evento administrados, altere apenas o valor positivo."},
        {"Sim", 11503, true, "Atenção! O imposto de renda é calculado automaticamente."},
        {"Sim", 9703, true, "Não é possível alterar o valor do evento, pois, há  mais de um lançamento deste mesmo evento nesta parcela."},
    };
    for (const Caso &c : casos) {
        // Changed before the document is opened, so the editor works with the setting of the case.
        configurar({{"permitiralterarvalorlocacao", c.permitir}});
        abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
        form->ui().pcGrade->setCurrentWidget(form->ui().tabLancamentos);
        ClientDataSet &linhas = modulos->DMF().dataSet("cdsCtaPagarEventoLocacao");
        ASSERT_TRUE(linhas.locate("CONTAPAGAR_PARCELA_ID", {c.linha})) << c.linha;
        DataGrid &grade = *form->ui().dbGradeEventos;
        const QString dito = valorEventoClicar(grade, linhas);
        // A case without a message expects silence, also when the column stays locked by the
        // setting.
        if (c.mensagem)
            EXPECT_TRUE(dito.startsWith(QString::fromUtf8(c.mensagem))) << c.linha << " " << dito.toStdString();
        else
            EXPECT_EQ(dito, QString()) << c.linha;
        EXPECT_EQ(grade.somenteLeitura("VALORPARCELA"), c.somenteLeitura) << c.linha << " " << c.permitir;
    }
}

// Only an owner's rental payout or a deposit has event lines: any other payable refuses both pages
// and goes back to its instalments.
TEST_P(ContaPagarTest, APayableOfAnotherKindHasNoEventsPage)
{
    documentoCriar("contapagars", Comissao, {{"locacao_id", Locacao}, {"corretor_id", 2}, {"tipodespesa", "COMISSAO"}});
    parcelaCriar("contapagar_parcelas", 801, Comissao, {{"parcela", 1}, {"valorparcela", 500}, {"vencimento", vencimento(1)}});
    abrir("CORRETOR_ID", 2, Comissao, 801);
    // The refusal happens during the change of page, and the editor goes back by itself, so the
    // second round starts from the instalments page again.
    for (QWidget *pagina : {form->ui().tabLancamentos, form->ui().tabAdicionarEvento}) {
        const qsizetype antes = prompts->texts().size();
        form->ui().pcGrade->setCurrentWidget(pagina);
        EXPECT_EQ(textosDesde(antes), QStringList{QStringLiteral("Não é possível inserir eventos para este tipo de conta.\r\n"
                                                                 "A opção de eventos, encontra-se disponível apenas para aluguel.")});
        EXPECT_EQ(form->ui().pcGrade->currentWidget(), form->ui().tabParcelas);
    }
}

// The withholding line belongs to the rental while it computes the tax: it is not deleted from the
// page, and an edit of another line posts it again. A withholding typed in by hand (the rental does
// not compute it) survives the edit.
TEST_P(ContaPagarTest, TheWithholdingLineIsTheRentalsWhileItComputesIt)
{
    umProprietario();
    eventoCriar(110, 18, 3, -30); // owner 5's withholding line 11503: -18,00
    eventoCriar(92, 30, 3, 50);   // owner 5's condominium line 9703: 30,00
    // With "Não" the rental computes the tax itself, and the first half of the test checks that
    // its line cannot be deleted.
    banco().execute("UPDATE locacaos SET irrfcalcularmanual = 'Não'");
    abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
    form->ui().pcGrade->setCurrentWidget(form->ui().tabLancamentos);
    esperar();
    ClientDataSet &eventos = modulos->DMF().dataSet("cdsCtaPagarEventoLocacao");
    ASSERT_TRUE(eventos.locate("CONTAPAGAR_PARCELA_ID", {11503}));
    // Set up before the menu opens, because the menu holds the program in its own loop. The keys
    // choose the first item, the removal.
    QTimer::singleShot(0, [] {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    qsizetype antes = prompts->texts().size();
    emit form->ui().dbGradeEventos->customContextMenuRequested(QPoint(5, 5));
    // One message and no question: the removal is refused before it asks for a confirmation.
    EXPECT_EQ(textosDesde(antes), QStringList{QStringLiteral("Atenção! O imposto de renda é calculado e inserido automaticamente.")});
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 11503"), reais(-18));

    // From here the tax counts as typed in by hand. The document is opened again so that the
    // editor reads the changed rental.
    banco().execute("UPDATE locacaos SET irrfcalcularmanual = 'Sim'");
    abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
    form->ui().pcGrade->setCurrentWidget(form->ui().tabLancamentos);
    ASSERT_TRUE(eventos.locate("CONTAPAGAR_PARCELA_ID", {9703}));
    // Another line is edited, 30 to 45. That is the kind of save that would post the tax again if
    // the rental computed it.
    eventos.edit();
    eventos.setValue("VALORPARCELA", QVariant::fromValue(reais(45)));
    eventos.post();
    antes = prompts->texts().size();
    gravar();
    const std::string dito = textosDesde(antes).join(" | ").toStdString();
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 9703"), reais(45)) << dito;
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 11503"), reais(-18)) << "typed in by hand: kept; " << dito;
    // The two withholding documents from the start are still the only ones, so the save neither
    // removed nor added one.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contapagars WHERE locacao_evento_id = 18"), 2) << dito;
}

// "Imprimir" and "Imprimir Recibo" open the report list of their screen with the document's person
// as its record filter, keyed by the document's own person column.
TEST_P(ContaPagarTest, TheReportsOfferTheDocumentsPerson)
{
    struct Relatorio : QDialog {
        QStringList pedidos;
        // The editor passes its request as properties of the dialog. They are read when the dialog
        // would open, and Rejected closes it without a user.
        int exec() override
        {
            pedidos << property("RelatorioTela").toString() + QStringLiteral(": ") + property("FiltroRegistro").toStringList().join(u';');
            return Rejected;
        }
    } relatorio;
    // The factory returns a local variable's address, so the class is unregistered before the test
    // ends.
    Formularios::RegistrarDialogo(QStringLiteral("TfrmRelatorio"), [&relatorio] { return &relatorio; });
    documentoCriar("contapagars", Comissao, {{"locacao_id", Locacao}, {"corretor_id", 2}, {"tipodespesa", "COMISSAO"}});
    parcelaCriar("contapagar_parcelas", 801, Comissao, {{"parcela", 1}, {"valorparcela", 500}, {"vencimento", vencimento(1)}});
    // The filter is the field's caption, the person's ID filled with zeros to ten digits, and the
    // name.
    const QString dono = QStringLiteral("Nome | 0000000005 | ") + texto("SELECT nomerazao FROM proprietarios WHERE id = 5");
    const QString corretor = QStringLiteral("Nome | 0000000002 | ") + texto("SELECT nomerazao FROM corretors WHERE id = 2");

    abrir("PROPRIETARIO_ID", 5, RepasseA, 203);
    form->btnImprimirClick();
    form->menuReciboClick();
    // The second document belongs to a broker, so a filter taken from a fixed owner column would
    // give the wrong person or none.
    abrir("CORRETOR_ID", 2, Comissao, 801);
    form->btnImprimirClick();
    Formularios::Remover(QStringLiteral("TfrmRelatorio"));
    // The receipt asks for a report list of its own, under another screen name but with the same
    // person.
    EXPECT_EQ(relatorio.pedidos, (QStringList{QStringLiteral("Contas a Pagar: ") + dono, QStringLiteral("Recibos Contas a Pagar: ") + dono,
                                              QStringLiteral("Contas a Pagar: ") + corretor}));
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(ContaPagarTest);

} // namespace
