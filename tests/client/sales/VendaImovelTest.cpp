// The sale wizard on a real server over TCP, on both databases: a sale typed on the window from
// the property's code to "Concluir" reaches the tables; the commission-only path through the
// instalment plan; the refusals in their order; a sale with a settled instalment opened locked and
// stored without its documents; a transfer given up leaves the old contract alone; each owner's payout
// account picked from his own accounts.
#include "client/sales/VendaImovel.h"
#include "client/sales/VendaPainelTabelas.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/shell/FormulariosAbertos.h"
#include "tests/client/shell/FormulariosSubstitutos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "tests/client/sales/VendaServidorTeste.h"
#include "ui_VendaImovel.h"
#include "ui_VendaTabelas.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTest>

namespace {

// Each test drives one real window: the base class supplies the session, the modules, the scripted
// prompts and the table helpers, and the methods here stand in for the user's typing, picking and
// closing. Tests look at widgets and datasets first, then read the tables to see what was really
// stored.
class VendaImovelTest : public VendaServidorTeste {
protected:
    // Order matters: the window was built on the base's session and modules, so it has to go
    // before the base takes them down.
    void TearDown() override
    {
        // Null when the test already closed the window and let the deferred deletion run; then
        // there is nothing to answer or close.
        if (form) {
            // Closing a window with an unfinished sale asks a question, so the answer must be
            // waiting before close() is called.
            prompts->enqueue(PromptButton::No);
            form->close();
        }
        // Closing only schedules the deletion, which would come too late here. Deleting at once
        // also cancels the pending event, and deleting a null pointer does nothing.
        delete form.data();
        VendaServidorTeste::TearDown();
    }

    TfrmVendaImovel &abrir()
    {
        // Assigning a new window does not delete the one held before, only stops tracking it. A
        // test that opens a second window therefore concludes or closes the first one beforehand.
        form = new TfrmVendaImovel(*sm, *modulos);
        form->resize(960, 700);
        form->show();
        // Lets the show and layout events run, so that the visibility and focus checks see a
        // window that is really up.
        QApplication::processEvents();
        return *form;
    }
    Ui::TfrmVendaImovel &ui() { return form->ui(); }
    ClientDataSet &venda() { return *form->Contexto().venda; }

    // Types into an edit and leaves it, as the user does.
    static void digitar(QLineEdit *campo, const QString &texto)
    {
        // setText() clears the edit's modified flag, so the flag has to be set after it; the other
        // way round the text would look as if no user had typed it.
        campo->setText(texto);
        campo->setModified(true);
        // Sent straight to the field, so leaving it works even when it never had the real keyboard
        // focus. The signal is then emitted by hand because the edit itself holds it back when a
        // validator does not accept the text.
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(campo, &saida);
        emit campo->editingFinished();
    }
    static void escolher(QComboBox *lista, int indice)
    {
        // Changing the index in code does not emit activated(), which Qt keeps for a choice made
        // by the user, so handlers tied to that signal need it emitted here.
        lista->setCurrentIndex(indice);
        emit lista->activated(indice);
    }
    // What the person search does with a pick: a new row of the sale's buyers or guarantors.
    void pessoaIncluir(ClientDataSet &ds, const char *campo, qint32 id, const char *tabela)
    {
        // Rows can be appended only to an active dataset. The first person added opens it under
        // sale 0; later calls find it open and must not reopen it, or the rows already added would
        // be lost.
        if (!ds.isActive())
            form->Contexto().Reabrir(ds, QStringLiteral("VENDA_ID"), 0);
        ds.append();
        // The new row gets its key before it is posted, drawn for the table it will be stored in,
        // which is why the caller passes the table's name as well as the dataset.
        ds.setValue("ID", form->Contexto().ObterId(QString::fromLatin1(tabela)));
        ds.setValue(campo, id);
        ds.post();
    }
    void compradorIncluir(qint32 id) { pessoaIncluir(*form->Contexto().compradores, "INQUILINOCOMPRADOR_ID", id, "venda_compradors"); }

    // Steps 1 to 4 of an administered sale of property 10: two buyers, 60.000,00 down in 3 from
    // 10/03/2024, the rest in 12 "Tabela torvanell" instalments at 0,5 % from 10/06/2024, 8 % fee on them.
    void vendaAdministradaDigitar()
    {
        // The steps follow the window's own order: the property's code starts the sale, and only
        // then is there something for the buyers, dates and payout mode to belong to.
        abrir();
        digitar(ui().txtCodigoImovel, QStringLiteral("10"));
        compradorIncluir(50);
        compradorIncluir(51);
        ui().btnAvancar->click();
        ui().btnAvancar->click();
        // Chosen before leaving step 3, because the payout mode decides which page step 4 shows:
        // own financing here, the instalment plan for a commission-only sale.
        escolher(ui().cbModoRepasseVenda, ModosVenda::Administrada);
        ui().btnAvancar->click();
        escolher(ui().ckbModoFinanciamento, ModosVenda::Torvanell);
        digitar(ui().txtEntradaValor, QStringLiteral("60.000,00"));
        digitar(ui().txtEntradaParcelado, QStringLiteral("3"));
        digitar(ui().txtEntradaVencimento, QStringLiteral("10/03/2024"));
        digitar(ui().txtFinanciado, QStringLiteral("12"));
        digitar(ui().txtTaxaJuros, QStringLiteral("0,5"));
        digitar(ui().txtFinanciamentoVencimento, QStringLiteral("10/06/2024"));
        digitar(ui().txtTaxaAdministracao, QStringLiteral("8"));
    }
    // Closed and freed (the window frees itself once closed).
    bool fechado()
    {
        // A deleteLater() is carried out only when its event is delivered, and no event loop is
        // running between the lines of a test, so these events are flushed by hand. The QPointer
        // then turns null by itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return form.isNull();
    }
    bool concluir()
    {
        // Queued first because the confirmation is asked inside the call. The handler is called
        // directly instead of clicking the button, since its result tells a stored sale from a
        // refused one.
        prompts->enqueue(PromptButton::Yes);
        return form->btnConcluirClick();
    }

    // Follows the window's life: it becomes null when the window frees itself, which both
    // TearDown() and fechado() rely on. A plain pointer would be left dangling.
    QPointer<TfrmVendaImovel> form;
    // A stored sale is shown in the sale administration (this program has no such window).
    FormulariosSubstitutos administracao{{QStringLiteral("TfrmAdministracaoVenda.ContratoLocalizar"), QStringLiteral("TfrmAtualizarRecebimento")}};
};

// Checks the calculated fields before concluding and the rows afterwards, so a failure shows
// whether the window's arithmetic or the storing went wrong.
TEST_P(VendaImovelTest, AnAdministeredSaleTypedOnTheWindowIsStoredWithItsDocuments)
{
    vendaAdministradaDigitar();
    EXPECT_EQ(ui().lblTitulo->text(), "Passo 4 de 4: Financiamento próprio");
    EXPECT_FALSE(ui().btnAvancar->isEnabled());
    EXPECT_TRUE(ui().gbFinanciamento->isVisible());
    EXPECT_TRUE(ui().txtTaxaAdministracao->isVisible()) << "the fee on financing payouts of an administered sale";
    EXPECT_FALSE(form->Tabelas().isVisible());
    // The price of 300.000,00 less the 60.000,00 down.
    EXPECT_EQ(ui().txtSaldoPagar->text(), "240.000,00");
    // 240.000,00 / 12 = 20.000,00, plus 0,5 % of the whole 240.000,00 = 1.200,00, gives 21.200,00
    // for each instalment; twelve of them make the 254.400,00 below.
    EXPECT_EQ(ui().txtFinanciamentoValor->text(), "21.200,00");
    EXPECT_EQ(ui().txtFinanciamentoTotal->text(), "254.400,00");
    EXPECT_EQ(ui().edtVendaComissaValor->text(), "18.000,00") << "6 % of the owners' fee on 300.000,00";

    // A refusal reaches the user as a prompt, so the prompts' texts are what explains a failure
    // here.
    ASSERT_TRUE(concluir()) << prompts->texts().join(" | ").toStdString();
    EXPECT_EQ(prompts->texts().last(), "A venda foi feita com sucesso.");
    EXPECT_TRUE(fechado()) << "the wizard closes once the sale is stored";
    EXPECT_EQ(linhas("SELECT status, datacontratofinal, modorepassevenda, modofinanciamento FROM vendas"),
              QStringList({"Ativo 2025-01-09 Venda administrada pela imobiliária Tabela torvanell"}));
    // Read back because the texts of the receivables are built from it.
    const QString n = valor("SELECT contratonumero FROM vendas").toString();
    EXPECT_EQ(n, "1");
    EXPECT_EQ(valor("SELECT status FROM imovels WHERE id = 10").toString(), "Vendido");
    EXPECT_EQ(administracao.chamadas, QStringList{"TfrmAdministracaoVenda.ContratoLocalizar(1, " + valor("SELECT id FROM vendas").toString() + ")"})
        << "the new sale shown among the active contracts";
    EXPECT_EQ(linhas("SELECT inquilinocomprador_id FROM venda_compradors ORDER BY inquilinocomprador_id"), QStringList({"50", "51"}));
    EXPECT_EQ(linhas("SELECT documento, valor FROM contarecebers ORDER BY id"), QStringList({n + "-ENTRADA 60000.00", n + " 254400.00"}));
    // The owners hold 60 % and 40 %: 36.000,00 and 24.000,00 of the down payment, 152.640,00 and
    // 101.760,00 of the 254.400,00 financed. These values are gross, with no fee taken off.
    EXPECT_EQ(linhas("SELECT proprietario_id, tipodespesa, valor FROM contapagars ORDER BY id"),
              QStringList({"1 ENTRADA 36000.00", "1 REPASSE 152640.00", "2 ENTRADA 24000.00", "2 REPASSE 101760.00"}));
}

// Here step 4 is the instalment plan instead of the financing page, and the agency collects its
// commission from the owners instead of administering the buyer's payments.
TEST_P(VendaImovelTest, ACommissionOnlySaleGoesThroughTheInstalmentPlanAndBillsTheOwners)
{
    // The property's listing broker starts the sale with his default share as lister (a decimal column).
    inserir("imovel_comissaos", {{"id", 1}, {"imovel_id", 10}, {"corretor_id", 70}, {"colaboradortipo", "Captador"}});
    abrir();
    // Leaving the field loads the property, and with it the listing broker's commission row; that
    // is why the row had to be in the table before this line.
    digitar(ui().txtCodigoImovel, QStringLiteral("10"));
    ClientDataSet &comissoes = *form->Contexto().comissoes;
    ASSERT_EQ(comissoes.recordCount(), 1);
    EXPECT_EQ(comissoes.value("COLABORADORTIPO").toString(), "Captador");
    EXPECT_DOUBLE_EQ(comissoes.value("PORCENTAGEM").toDouble(), 30.0);
    compradorIncluir(50);
    ui().btnAvancar->click();
    EXPECT_EQ(ui().lblTitulo->text(), "Passo 2 de 4: Datas & valores");
    // Enter goes on to the next field.
    QApplication::setActiveWindow(form);
    ui().txtDataContrato->setFocus();
    // Asserted before the key is sent: had the window not received the focus at all, the next
    // check would wrongly blame the Enter handling.
    ASSERT_EQ(QApplication::focusWidget(), ui().txtDataContrato);
    QTest::keyClick(ui().txtDataContrato, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), ui().txtDataPosse);
    ui().btnAvancar->click();
    escolher(ui().cbModoRepasseVenda, ModosVenda::SomenteComissao);
    ui().btnAvancar->click();
    EXPECT_EQ(form->PaginaAtual(), TfrmVendaImovel::Parcelamento);
    EXPECT_EQ(ui().lblTitulo->text(), "Passo 4 de 4: Parcelamento");
    EXPECT_FALSE(ui().btnAvancar->isEnabled());
    EXPECT_TRUE(form->Tabelas().isVisible());
    // One step back and forward again must land on the same page, as the page is chosen from the
    // payout mode each time.
    ui().btnVoltar->click();
    EXPECT_EQ(form->PaginaAtual(), TfrmVendaImovel::Taxas);
    ui().btnAvancar->click();

    // A plan of the whole balance in one instalment, typed on the plan's editor.
    auto &tabelas = form->Tabelas().ui();
    tabelas.btnTabelaIncluir->click();
    ASSERT_TRUE(tabelas.pnEditarParcelamento->isVisible());
    // On an editable combo box this changes only the displayed text, so the binder is told on the
    // next line to send it to the dataset; otherwise the table would be saved without its name.
    tabelas.cbNomeTabela->setEditText(QStringLiteral("Quitação"));
    form->Binder().enviar(tabelas.cbNomeTabela);
    digitar(tabelas.txtVencimentoTabela, QStringLiteral("10/02/2024"));
    // Has to be queued before the click, since the question comes up while OK is being handled.
    prompts->enqueue(PromptButton::No); // the clause is not written again
    tabelas.btnTabelaOk->click();
    EXPECT_FALSE(tabelas.pnEditarParcelamento->isVisible()) << prompts->texts().join(" | ").toStdString();
    // The single table takes up the whole 300.000,00, so nothing is left to distribute.
    EXPECT_EQ(tabelas.lblSaldoTabelasValor->text(), "0,00");

    ASSERT_TRUE(concluir()) << prompts->texts().join(" | ").toStdString();
    EXPECT_EQ(linhas("SELECT nometabela, valorfinanciado FROM venda_parcelamentos"), QStringList({"Quitação 300000.00"}));
    // The agency's 18.000,00 billed to the owners by their shares.
    EXPECT_EQ(linhas("SELECT proprietario_id, valor FROM contarecebers ORDER BY proprietario_id"), QStringList({"1 10800.00", "2 7200.00"}));
    // The lister's 30 % of the agency's commission, payable to him.
    EXPECT_EQ(linhas("SELECT corretor_id, tipodespesa, valor FROM contapagars"), QStringList({"70 CORRETAGEM 5400.00"}));
}

// One window takes all the refusals in turn, so each of them must also leave it ready for the next
// entry.
TEST_P(VendaImovelTest, PropertiesThatCannotBeSoldAndIncompleteSalesAreRefusedInOrder)
{
    // Each of the three properties breaks exactly one condition and meets the others, so each
    // message below can have only one cause.
    imovelCriar(11, {{"valorvenda", 200000}, {"venda", "Sim"}, {"status", "Reservado"}, {"inativo", "Não"}});
    imovelCriar(12, {{"valorvenda", 200000}, {"venda", "Não"}, {"status", "Disponível"}, {"inativo", "Não"}});
    imovelCriar(13, {{"valorvenda", 200000}, {"venda", "Sim"}, {"status", "Disponível"}, {"inativo", "Sim"}});
    abrir();
    const struct {
        const char *codigo, *mensagem;
    } casos[] = {{"999", "Imóvel não encontrado!"},
                 {"11", "O Imóvel selecionado está Reservado."},
                 {"12", "Este imóvel não está cadastrado para Venda."},
                 {"13", "Este imóvel encontra-se inativo. Não é possível realizar esta operação!"}};
    for (const auto &c : casos) {
        // The check runs when the field is left, not on "Concluir", so a refused code never opens
        // the sale's dataset.
        digitar(ui().txtCodigoImovel, QString::fromLatin1(c.codigo));
        EXPECT_EQ(prompts->texts().last(), QString::fromUtf8(c.mensagem)) << c.codigo;
        EXPECT_FALSE(venda().isActive()) << c.codigo << ": no sale started";
    }
    // "Concluir" before a property, then without a buyer: nothing stored.
    EXPECT_FALSE(concluir());
    EXPECT_EQ(prompts->texts().last(), "Para gravar, localize um imóvel para esta venda.");
    digitar(ui().txtCodigoImovel, QStringLiteral("10"));
    EXPECT_EQ(ui().txtEndereco->text().isEmpty(), false);
    // With the property accepted, the same call now stops at the next missing piece, which shows
    // the order of the checks.
    EXPECT_FALSE(concluir());
    EXPECT_EQ(prompts->texts().last(), "Para gravar, localize um comprador para esta venda.");
    compradorIncluir(50);
    ui().btnAvancar->click();
    ui().btnAvancar->click();
    escolher(ui().cbModoRepasseVenda, ModosVenda::Administrada);
    ui().btnAvancar->click();
    // Custom tables are not for an administered sale.
    escolher(ui().ckbModoFinanciamento, ModosVenda::Personalizada);
    EXPECT_EQ(prompts->texts().last(), "Este tipo de financiamento não é permitido para o modo de repase 'Venda administrada pela imobiliária'. "
                                       "Escolha outro tipo de financiamento.");
    // The refused choice is not left standing: the list falls back to no financing, so another
    // type can be picked at once.
    EXPECT_EQ(ui().ckbModoFinanciamento->currentIndex(), ModosVenda::Nenhum);
    escolher(ui().ckbModoFinanciamento, ModosVenda::SeriePostecipada);
    // Ten instalments without a first due date: the check on conclusion names that field, and the
    // empty quotes in the message are its blank value.
    digitar(ui().txtFinanciado, QStringLiteral("10"));
    EXPECT_FALSE(concluir());
    EXPECT_EQ(prompts->texts().last(), "O valor '' inserido no campo 'Vencto. 1º Parcela -  Financiamento do Saldo a Pagar' não é válido!\r\n"
                                       "Valor nulo, em branco ou inválido.\r\nPor favor, verifique para continuar...");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM vendas"), 0);
    // The property becomes "Vendido" only when a sale is stored, so a refused one must leave it
    // available.
    EXPECT_EQ(valor("SELECT status FROM imovels WHERE id = 10").toString(), "Disponível");
}

// The sale is stored through one window and reopened in a second one, so the lock comes from what
// the tables say and not from anything the first window remembers.
TEST_P(VendaImovelTest, ASaleWithASettledInstalmentOpensLockedAndIsStoredWithoutItsDocuments)
{
    vendaAdministradaDigitar();
    ASSERT_TRUE(concluir()) << prompts->texts().join(" | ").toStdString();
    const qint32 id = valor("SELECT id FROM vendas").toInt();
    // Done before the sale is opened. Every instalment numbered 1 is marked, so both the down
    // payment and the financing have one received.
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim', datarecto = '2024-03-10' WHERE parcela = 1");
    // The keys are kept along with the values: documents deleted and posted again with equal
    // amounts would still show up as different rows.
    const QStringList documentos = linhas("SELECT id, valor FROM contapagars ORDER BY id");

    abrir();
    // Opened by action name with the sale's key, the way another window asks for it, so the
    // registration of the action is exercised too.
    FormulariosAbertos::Executar(QStringLiteral("TfrmVendaImovel.AbrirVenda"), {id});
    EXPECT_TRUE(form->Contexto().ExisteParcelasQuitadas);
    EXPECT_EQ(ui().txtCodigoImovel->text(), "10");
    EXPECT_EQ(form->windowTitle(), "Venda de Imóvel - Contrato: 1");
    // The casts give the list a single element type, without which the braces could not hold
    // widgets of different classes.
    for (QWidget *w : {static_cast<QWidget *>(ui().txtCodigoImovel), static_cast<QWidget *>(ui().btnComprador),
                       static_cast<QWidget *>(ui().grdComprador), static_cast<QWidget *>(ui().ckbModoFinanciamento),
                       static_cast<QWidget *>(ui().txtEntradaValor), static_cast<QWidget *>(ui().btnComissaoIncluir)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // A stored sale keeps its buyers: "Apagar Todos" is refused.
    EXPECT_FALSE(ActionGuard::run([this] { form->CompradorApagar(true); }));
    EXPECT_EQ(prompts->texts().last(), "Não é possível excluir este registro!\r\nÉ obrigatória a permanência de um comprador no contrato de venda.");
    EXPECT_EQ(form->Contexto().compradores->recordCount(), 2);

    // The possession date can still be changed while the money side of the sale is locked.
    digitar(ui().txtDataPosse, QStringLiteral("15/02/2024"));
    ASSERT_TRUE(concluir()) << prompts->texts().join(" | ").toStdString();
    // An existing sale has its own wording; a new one says "feita" instead of "gravada".
    EXPECT_EQ(prompts->texts().last(), "A venda foi gravada com sucesso.");
    EXPECT_EQ(valor("SELECT datatransferenciaposse FROM vendas").toDate(), QDate(2024, 2, 15));
    EXPECT_EQ(linhas("SELECT id, valor FROM contapagars ORDER BY id"), documentos);
}

// Ending the old contract is left to a callback the transfer carries, so the test can tell by a
// flag whether it was ever called.
TEST_P(VendaImovelTest, ATransferGivenUpLeavesTheOldContractAsItWas)
{
    abrir();
    bool encerrado = false;
    VendaTransferencia transferencia;
    transferencia.ContratoAnteriorEncerrar = [&encerrado] { encerrado = true; };
    digitar(ui().txtCodigoImovel, QStringLiteral("10"));
    // The structure travels inside a QVariant, because the window's actions take their arguments
    // as a list of variants.
    FormulariosAbertos::Executar(QStringLiteral("TfrmVendaImovel.VendaTransferir"), {QVariant::fromValue(transferencia)});
    ASSERT_TRUE(form->Contexto().Transferencia.has_value());
    // Queued ahead of close(), which asks the question before it returns.
    prompts->enqueue(PromptButton::No); // "Concluir"? no: a transfer given up closes the wizard
    form->close();
    EXPECT_TRUE(fechado());
    // The callback belongs to a transfer that is carried through; giving up must not touch the old
    // contract.
    EXPECT_FALSE(encerrado);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM vendas"), 0);

    // The next sale numbers from 1 again: no transfer is left over.
    abrir();
    // A second window on the same modules, so a transfer kept outside the first window would show
    // up here.
    digitar(ui().txtCodigoImovel, QStringLiteral("10"));
    EXPECT_FALSE(form->Contexto().Transferencia.has_value());
}

TEST_P(VendaImovelTest, EachOwnersPayoutAccountIsPickedFromHisOwnAccountsAndStoredWithTheSale)
{
    // Gives owner 2 a second account beside the one from the base data, so that the box has a real
    // choice to offer him while owner 1 has just one.
    inserir("proprietario_contabancarias", {{"id", 3}, {"proprietario_id", 2}, {"agencia", "0001"}, {"conta", "55555-5"},
                                            {"favorecidonome", "Rui Prado"}});
    vendaAdministradaDigitar();
    ClientDataSet &donos = *form->Contexto().proprietarios;
    ClientDataSet &contas = *form->Contexto().contas;
    DbLookupCombo *escolha = ui().cbContaBancaria;
    // Reads the box at the moment of the call, so it follows the current owner; blank entries are
    // skipped because they are no account.
    const auto oferecidas = [escolha] {
        QStringList textos;
        for (int i = 0; i < escolha->count(); ++i)
            if (!escolha->itemText(i).isEmpty())
                textos << escolha->itemText(i);
        return textos;
    };
    const auto adicionar = [&](const QString &conta) {
        ui().btnContaAdicionar->click();
        // isHidden() looks at the panel's own state, where isVisible() would also be false
        // whenever a parent is not shown.
        EXPECT_FALSE(ui().pnlContaSelecao->isHidden());
        EXPECT_FALSE(ui().grdProprietario->isEnabled()) << "the owner stays put while an account is picked";
        // An account that is not offered gives index -1, so nothing would be picked and the counts
        // checked later would fail.
        escolher(escolha, escolha->findText(conta));
        ui().btnContaSelecaoOk->click();
        EXPECT_TRUE(ui().pnlContaSelecao->isHidden());
        EXPECT_TRUE(ui().grdProprietario->isEnabled());
    };

    // Back on step 1, each owner in turn: the panel lists his chosen accounts, the box offers his
    // registered ones.
    while (ui().btnVoltar->isEnabled())
        ui().btnVoltar->click();
    ui().btnProprietarioContaBancaria->click();
    ASSERT_FALSE(ui().pnlContaBancaria->isHidden());
    EXPECT_EQ(donos.value("PROPRIETARIO_ID").toInt(), 1);
    EXPECT_EQ(oferecidas(), QStringList({"12341-0"}));
    adicionar("12341-0");
    EXPECT_EQ(contas.recordCount(), 1);
    // Moving to the next owner is all it takes: the chosen accounts and the box's offer both
    // follow the owners' cursor.
    donos.next();
    EXPECT_EQ(donos.value("PROPRIETARIO_ID").toInt(), 2);
    EXPECT_EQ(contas.recordCount(), 0) << "owner 1's account is not listed under owner 2";
    EXPECT_EQ(oferecidas(), QStringList({"12342-0", "55555-5"}));
    adicionar("55555-5");
    // "Cancelar" gives up everything the panel did; "OK" keeps it and lifts the filters.
    ui().btnContaCancelar->click();
    EXPECT_TRUE(ui().pnlContaBancaria->isHidden());
    EXPECT_EQ(contas.recordCount(), 0);
    ui().btnProprietarioContaBancaria->click();
    // Works only if the panel comes up again on owner 1, as this account is not offered to owner
    // 2.
    adicionar("12341-0");
    donos.next();
    adicionar("55555-5");
    ui().btnContaOk->click();
    EXPECT_TRUE(ui().pnlContaBancaria->isHidden());
    // Both owners' picks are counted together, which shows that the list is no longer narrowed to
    // the current owner.
    EXPECT_EQ(contas.recordCount(), 2);
    // All three registered accounts are back in the shared lookup; a filter left on it would still
    // show a single owner's.
    EXPECT_EQ(modulos->DMO().dataSet("cdsLookupProprietarioContaBancaria").recordCount(), 3);

    ASSERT_TRUE(concluir()) << prompts->texts().join(" | ").toStdString();
    // Owner 2 is stored with account 3, the one inserted at the start, and not with the first one
    // on his list.
    EXPECT_EQ(linhas("SELECT c.proprietario_id, v.proprietario_contabancaria_id FROM venda_contabancarias v JOIN proprietario_contabancarias c "
                     "ON c.id = v.proprietario_contabancaria_id ORDER BY c.proprietario_id"),
              QStringList({"1 1", "2 3"}));
}

// Each test runs once per database, so the SQL and the expected texts above have to hold for both.
INSTANTIATE_TEST_SUITE_P(Databases, VendaImovelTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL), databaseKindTestName);

} // namespace
