// A contract's transfer to another buyer through the administration form and the sale wizard,
// offscreen on a real server over TCP, on both databases: the new sale prefilled with the old
// terms and what is still to pay, numbered on from the next instalment; the old contract closed and
// trimmed only by "Concluir", in its transaction; the refusals changing nothing.
#include "client/sales/VendaImovel.h"
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/shell/Formularios.h"
#include "tests/client/sales/AdministracaoVendaTeste.h"
#include "ui_VendaImovel.h"

#include <QPointer>

namespace {

// Drives the transfer from the administration form into the sale wizard and reads the outcome from
// the wizard's context, the prompts and the database. `SetUp` installs an opener that hands back
// the test's own form or a wizard created on demand, and `TearDown` takes both away again. A test
// stores its contracts and instalments first, shows sale 1001 on the form, queues the prompt
// answers and only then calls `transferir`. It then checks the prefilled wizard and either calls
// `concluir` or closes the window. `estado` taken before and after shows whether anything was
// stored.
class AdministracaoVendaTransferenciaTest : public AdministracaoVendaTeste {
protected:
    void SetUp() override
    {
        AdministracaoVendaTeste::SetUp();
        // A skip in the base `SetUp` only returns from that function, so it has to be tested here
        // before the wizard's factory is registered.
        if (IsSkipped())
            return;
        // The main window's part: the wizard opened on demand and shown; the administration is the
        // form the test opened, where the stored sale is shown.
        Formularios::Registrar(QStringLiteral("TfrmVendaImovel"), [this] { return new TfrmVendaImovel(*sm, *modulos); });
        // The opener below answers this class with the test's form before it reaches `Obter`, so
        // this factory is not called through it.
        Formularios::Registrar(QStringLiteral("TfrmAdministracaoVenda"), [] { return nullptr; });
        Formularios::AbridorDefinir([this](const QString &classe) -> QWidget * {
            if (classe == QLatin1String("TfrmAdministracaoVenda"))
                return form.get();
            // The pointer empties itself when the wizard is destroyed, so an opening after a close
            // builds a new one, while a wizard still alive is handed back as it is.
            if (!wizard) {
                // `Obter` returns the factory, and the second pair of parentheses calls it.
                wizard = qobject_cast<TfrmVendaImovel *>(Formularios::Obter(classe)());
                wizard->show();
            }
            return wizard.data();
        });
    }
    // The wizard was built on `*sm` and `*modulos`, so it goes before the base class tears down.
    void TearDown() override
    {
        // Still set when a test stopped at a failed assertion with the wizard open. The answer is
        // queued before `close()` so that a question asked on closing finds one.
        if (wizard) {
            prompts->enqueue(PromptButton::No);
            wizard->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Null if the deferred deletion has already destroyed the wizard, and deleting null does
        // nothing.
        delete wizard.data();
        // The opener holds `this`, so it must not outlive the fixture.
        Formularios::AbridorDefinir({});
        Formularios::Remover(QStringLiteral("TfrmVendaImovel"));
        Formularios::Remover(QStringLiteral("TfrmAdministracaoVenda"));
        AdministracaoVendaTeste::TearDown();
    }

    // Sale 1001 (30.000,00): 6.000,00 down, paid; the rest in 24 "Tabela torvanell" instalments
    // of 1.000,00 at 0 % from 10/02/2023, the first `pagas` settled, the open ones readjusted to
    // 1.037,00. The owners' payouts of each instalment (600,00 and 400,00), settled like them.
    void financiamentoCriar(int pagas)
    {
        // Changes the stored row of sale 1001, so `contratosCriar` has to run first; otherwise the
        // update matches nothing.
        banco().execute("UPDATE vendas SET valorvenda = 30000, entradavalor = 6000, financiamentoparcelado = 24, financiamentovalor = 1000, "
                        "financiamentotaxajuros = 0, financiamentovencto1parcela = '2023-02-10', taxavenda = 6, financiamentotaxavenda = 8 "
                        "WHERE id = 1001");
        // The down payment has a document of its own, so the 6.000,00 paid stays apart from the
        // 24.000,00 financed in document 10.
        documentoCriar(banco(), QStringLiteral("contarecebers"), 9,
                       {{"venda_id", 1001}, {"tiporeceita", "ENTRADA"}, {"documento", "1001-ENTRADA"}, {"inquilinocomprador_id", 50}, {"valor", 6000}});
        parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 90, 9, {{"parcela", 1}, {"valorparcela", 6000}, {"vencimento", QDate(2023, 1, 10)}, {"ok", "Sim"}});
        documentoCriar(banco(), QStringLiteral("contarecebers"), 10,
                       {{"venda_id", 1001}, {"tiporeceita", "FINANCIAMENTO"}, {"documento", "1001"}, {"inquilinocomprador_id", 50}, {"valor", 24000}});
        // Instalment n gets id 100 + n and falls due n - 1 months after 10/02/2023: the fifth on
        // 10/06/2023, the last on 10/01/2025. The document's 24.000,00 is 24 times the original
        // 1.000,00 and leaves the readjustment out.
        for (int n = 1; n <= 24; ++n)
            parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 100 + n, 10,
                         {{"parcela", n}, {"valorparcela", n <= pagas ? 1000 : 1037}, {"vencimento", QDate(2023, 2, 10).addMonths(n - 1)},
                          {"ok", n <= pagas ? "Sim" : "Não"}});
        // Owner 1 has document 20 and owner 2 document 21, worth 24 × 600 = 14.400,00 and 24 × 400
        // = 9.600,00.
        for (const auto &[documento, dono, valor] : {std::tuple{20, 1, 600}, {21, 2, 400}}) {
            documentoCriar(banco(), QStringLiteral("contapagars"), documento,
                           {{"venda_id", 1001}, {"tipodespesa", "REPASSE"}, {"proprietario_id", dono}, {"valor", valor * 24}});
            // Ids are the document times 100 plus n, 2001 to 2024 and 2101 to 2124, so the two
            // owners' rows cannot collide.
            for (int n = 1; n <= 24; ++n)
                parcelaCriar(banco(), QStringLiteral("contapagar_parcelas"), documento * 100 + n, documento,
                             {{"parcela", n}, {"valorparcela", valor}, {"vencimento", QDate(2023, 2, 10).addMonths(n - 1)}, {"ok", n <= pagas ? "Sim" : "Não"}});
        }
    }
    TfrmVendaImovel *assistente()
    {
        // A closed wizard may only be scheduled for deletion. Delivering those events first makes
        // a null result mean that no wizard is open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return wizard.data();
    }
    // The new buyer Marta Lins as the person search adds her, then "Concluir" answered "Sim".
    bool concluir()
    {
        // Uses the wizard without a check, so the caller first asserts that `assistente()` is not
        // null.
        ClientDataSet &compradores = *wizard->Contexto().compradores;
        compradores.append();
        // The new row needs its own id, asked for under the table's name, besides the person's id
        // 51.
        compradores.setValue("ID", wizard->Contexto().ObterId(QStringLiteral("venda_compradors")));
        compradores.setValue("INQUILINOCOMPRADOR_ID", 51);
        compradores.post();
        // The answer must be waiting before the click, because the question is asked inside the
        // call.
        prompts->enqueue(PromptButton::Yes);
        return wizard->btnConcluirClick();
    }
    void transferir()
    {
        // Gives no result back: a test tells success from refusal by `assistente()` and the
        // recorded prompts.
        ActionGuard::run([&] { form->btnTransferirContratoClick(); });
    }

    // A guarded pointer because the wizard can be destroyed by its own closing; a plain pointer
    // would be left dangling.
    QPointer<TfrmVendaImovel> wizard;
};

TEST_P(AdministracaoVendaTransferenciaTest, TheNewSaleTakesOverFromTheNextInstalmentAndConcluirClosesTheOldContract)
{
    // Contracts first, then the terms of 1001, and only then the form, so that the sale it shows
    // already has its instalments.
    contratosCriar();
    financiamentoCriar(4);
    painel();
    localizar(1001);
    EXPECT_TRUE(form->ui().btnTransferirContrato->isEnabled());
    // Taken just before the transfer, to compare with the database while the wizard is open.
    const QStringList antes = estado();
    prompts->enqueue(PromptButton::Yes); // "Confirma transferência?"
    transferir();
    ASSERT_NE(assistente(), nullptr) << prompts->texts().join(" | ").toStdString();
    EXPECT_EQ(estado(), antes) << "nothing changes before \"Concluir\"";

    const ClientDataSet &venda = *wizard->Contexto().venda;
    ASSERT_TRUE(wizard->Contexto().Transferencia.has_value());
    // Four of the 24 instalments are settled, so the new contract numbers on from 5.
    EXPECT_EQ(wizard->Contexto().Transferencia->ParcelaNumeroInicial, 5);
    EXPECT_TRUE(venda.isNull(QStringLiteral("ID"))) << "a new sale";
    EXPECT_EQ(venda.value(QStringLiteral("IMOVEL_ID")).toInt(), 10);
    // 24 agreed less 4 settled.
    EXPECT_EQ(CampoInteiro(venda, QStringLiteral("FINANCIAMENTOPARCELADO")), 20);
    EXPECT_EQ(CampoDinheiro(venda, QStringLiteral("FINANCIAMENTOVALOR")), Currency::fromCents(103700)) << "the instalment in force";
    // 20 × 1.037,00 = 20.740,00. The total follows the readjusted instalment, while the sale value
    // below follows the original 1.000,00.
    EXPECT_EQ(CampoDinheiro(venda, QStringLiteral("FINANCIAMENTOVALORTOTAL")), Currency::fromCents(2074000));
    // 30.000,00 - 6.000,00 - 4 × 1.000,00 = 20.000,00.
    EXPECT_EQ(CampoDinheiro(venda, QStringLiteral("VALORVENDA")), Currency::fromCents(2000000)) << "30.000,00 less 6.000,00 down and 4 paid";
    EXPECT_EQ(CampoDinheiro(venda, QStringLiteral("SALDOPAGAR")), Currency::fromCents(2000000));
    // The first due date moves on by the four settled months, from 10/02/2023 to 10/06/2023.
    EXPECT_EQ(venda.value(QStringLiteral("FINANCIAMENTOVENCTO1PARCELA")).toDate(), QDate(2023, 6, 10)) << "instalment 5's due date";
    EXPECT_EQ(venda.value(QStringLiteral("DATACONTRATO")).toDate(), Hoje);
    EXPECT_EQ(venda.value(QStringLiteral("MODOREPASSEVENDA")).toString(), "Venda administrada pela imobiliária");
    EXPECT_EQ(CampoReal(venda, QStringLiteral("MULTA")), 2.0);
    EXPECT_EQ(CampoDinheiro(venda, QStringLiteral("ESCRITURAVALOR")), Currency::fromCents(28000000));
    EXPECT_EQ(wizard->ui().txtCodigoImovel->text(), "10");
    // The financing page shown keeps the instalment in force.
    wizard->PaginaMostrar(TfrmVendaImovel::Financiamento);
    // Pricing anew at 0 % would give 20.000,00 / 20 = 1.000,00, so 1.037,00 proves that merely
    // showing the page does not recalculate.
    EXPECT_EQ(wizard->ui().txtFinanciamentoValor->text(), "1.037,00");
    EXPECT_EQ(wizard->ui().txtFinanciamentoTotal->text(), "20.740,00");

    ASSERT_TRUE(concluir()) << prompts->texts().join(" | ").toStdString();
    EXPECT_EQ(prompts->texts().last(), "A venda foi transferida com sucesso.");
    // `assistente()` delivers the pending deletion before it looks, so null here means the window
    // is really gone.
    EXPECT_EQ(assistente(), nullptr) << "the wizard closes once the sale is stored";

    // `linhas` gives one string per row with the columns separated by spaces, so the three fields
    // read as one sentence.
    EXPECT_EQ(linhas(QStringLiteral("SELECT status, tiporescisao, motivorescisao FROM vendas WHERE id = 1001")),
              QStringList{"Rescindido Por Inadimplência (Imóvel Desocupado) Este contrato foi transferido para outro comprador."});
    // The old buyer's documents keep what he paid, settled; the owners' open payouts go with them.
    EXPECT_EQ(linhas(QStringLiteral("SELECT id, valor, status FROM contarecebers WHERE venda_id = 1001 ORDER BY id")),
              (QStringList{"9 6000.00 Quitado", "10 4000.00 Quitado"}));
    // Instalments 5 to 24 are gone from the old document, and its value falls from 24.000,00 to 4
    // × 1.000,00, which is why it now counts as settled.
    EXPECT_EQ(linhas(QStringLiteral("SELECT parcela FROM contareceber_parcelas WHERE contareceber_id = 10 ORDER BY parcela")),
              (QStringList{"1", "2", "3", "4"}));
    // Trimmed the same way: 4 × 600 = 2.400,00 and 4 × 400 = 1.600,00.
    EXPECT_EQ(linhas(QStringLiteral("SELECT id, valor, status FROM contapagars WHERE venda_id = 1001 ORDER BY id")),
              (QStringList{"20 2400.00 Quitado", "21 1600.00 Quitado"}));

    // The new id is not known in advance, so the sale is found as the one outside the listed ids.
    // With no such row the value converts to 0, which the next assertion catches.
    const qint32 nova = valor(QStringLiteral("SELECT id FROM vendas WHERE id NOT IN (1001, 1002, 1003, 1004, 1005)")).toInt();
    ASSERT_NE(nova, 0);
    EXPECT_EQ(linhas(QStringLiteral("SELECT imovel_id, status, valorvenda FROM vendas WHERE id = %1").arg(nova)), QStringList{"10 Ativo 20000.00"});
    // Only person 51 is listed: the old buyer, 50, is not carried over to the new sale.
    EXPECT_EQ(linhas(QStringLiteral("SELECT inquilinocomprador_id FROM venda_compradors WHERE venda_id = %1").arg(nova)), QStringList{"51"});
    // Reads the instalments of every receivable of the new sale, so the count of 20 also shows
    // that no down payment was added.
    const QStringList parcelas = linhas(QStringLiteral("SELECT p.parcela, p.vencimento, p.valorparcela FROM contareceber_parcelas p "
                                                       "JOIN contarecebers c ON c.id = p.contareceber_id WHERE c.venda_id = %1 ORDER BY p.parcela")
                                            .arg(nova));
    ASSERT_EQ(parcelas.size(), 20);
    EXPECT_EQ(parcelas.first(), "5 2023-06-10 1037.00");
    // Instalment 24 falls 19 months after 10/06/2023, the same date it had in the old contract.
    EXPECT_EQ(parcelas.last(), "24 2025-01-10 1037.00");
    // The old contract is rescinded, yet the property must stay sold because the new sale holds
    // it.
    EXPECT_EQ(linhas(QStringLiteral("SELECT status FROM imovels WHERE id = 10")), QStringList{"Vendido"});
}

// With custom tables the starting number is kept per table name instead of once for the contract,
// and each table is judged by its own settled instalments.
TEST_P(AdministracaoVendaTransferenciaTest, CustomTablesNotPaidOffContinueEachFromItsNextInstalment)
{
    contratosCriar();
    // 30.000,00 of the agency's own property in two tables: "Entrada" (6.000,00 once, paid) and
    // "Saldo" (24 of 1.000,00 from 10/02/2023, 4 paid).
    banco().execute("UPDATE vendas SET valorvenda = 30000, modofinanciamento = 'Tabela personalizada', "
                    "modorepassevenda = 'Imóvel próprio, não repassar' WHERE id = 1001");
    // `pagas` against `quantidade` decides a table's fate: 1 of 1 leaves nothing to take over, 4
    // of 24 leaves 20.
    const struct {
        qint32 id;
        const char *nome;
        int quantidade, pagas;
        double parcela;
        QDate vencimento;
    } tabelas[] = {{7001, "Entrada", 1, 1, 6000, QDate(2023, 1, 10)}, {7002, "Saldo", 24, 4, 1000, QDate(2023, 2, 10)}};
    for (const auto &t : tabelas) {
        inserir("venda_parcelamentos", {{"id", t.id}, {"venda_id", 1001}, {"nometabela", t.nome}, {"basecalculotaxa", "(Nenhum)"},
                                        {"valorfinanciado", t.parcela * t.quantidade}, {"valortotalfinanciado", t.parcela * t.quantidade},
                                        {"valorparcela", t.parcela}, {"quantidadeparcela", t.quantidade}, {"taxajuros", 0}, {"intervaloparcela", 1},
                                        {"vencto1parcela", t.vencimento}});
        // The document reuses the table's id and ends its number with the table's name, giving
        // "1001-Entrada" and "1001-Saldo".
        documentoCriar(banco(), QStringLiteral("contarecebers"), t.id,
                       {{"venda_id", 1001}, {"tiporeceita", "FINANCIAMENTO"}, {"documento", QStringLiteral("1001-") + QLatin1String(t.nome)},
                        {"inquilinocomprador_id", 50}, {"valor", t.parcela * t.quantidade}});
        // Ids again are the document times 100 plus n: 700101 for "Entrada", 700201 to 700224 for
        // "Saldo".
        for (int n = 1; n <= t.quantidade; ++n)
            parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), t.id * 100 + n, t.id,
                         {{"parcela", n}, {"valorparcela", t.parcela}, {"vencimento", t.vencimento.addMonths(n - 1)}, {"ok", n <= t.pagas ? "Sim" : "Não"}});
    }
    painel();
    localizar(1001);
    prompts->enqueue(PromptButton::Yes);
    transferir();
    ASSERT_NE(assistente(), nullptr) << prompts->texts().join(" | ").toStdString();
    ASSERT_TRUE(wizard->Contexto().Transferencia.has_value());
    // "Entrada" has no key at all, since it has no next instalment; "Saldo" goes on at 4 + 1 = 5.
    EXPECT_EQ(wizard->Contexto().Transferencia->TabelaNumeroInicial, (QHash<QString, int>{{QStringLiteral("Saldo"), 5}}));
    const ClientDataSet &novas = *wizard->Contexto().parcelamentos;
    ASSERT_EQ(novas.recordCount(), 1) << "the paid-off table is not taken over";
    EXPECT_EQ(novas.value(QStringLiteral("NOMETABELA")).toString(), "Saldo");
    EXPECT_EQ(CampoInteiro(novas, QStringLiteral("QUANTIDADEPARCELA")), 20);
    // 20 instalments left × 1.000,00.
    EXPECT_EQ(CampoDinheiro(novas, QStringLiteral("VALORFINANCIADO")), Currency::fromCents(2000000));
    EXPECT_EQ(CampoDinheiro(novas, QStringLiteral("VALORPARCELA")), Currency::fromCents(100000));
    EXPECT_EQ(novas.value(QStringLiteral("VENCTO1PARCELA")).toDate(), QDate(2023, 6, 10));
    const ClientDataSet &venda = *wizard->Contexto().venda;
    // 30.000,00 less the 6.000,00 of "Entrada" and the 4.000,00 paid of "Saldo", which equals the
    // amount financed above.
    EXPECT_EQ(CampoDinheiro(venda, QStringLiteral("VALORVENDA")), Currency::fromCents(2000000));
    EXPECT_TRUE(CampoDinheiro(venda, QStringLiteral("SALDOPAGAR")).isZero()) << "the whole balance financed";

    ASSERT_TRUE(concluir()) << prompts->texts().join(" | ").toStdString();
    // "Entrada" was paid in full and keeps its value; "Saldo" shrinks from 24.000,00 to the
    // 4.000,00 paid.
    EXPECT_EQ(linhas(QStringLiteral("SELECT id, valor, status FROM contarecebers WHERE venda_id = 1001 ORDER BY id")),
              (QStringList{"7001 6000.00 Quitado", "7002 4000.00 Quitado"}));
    // Finds the new sale by exclusion, so a receivable instalment given to sales 1002 to 1004
    // would upset the count of 20.
    const QStringList parcelas = linhas(QStringLiteral("SELECT p.parcela, p.vencimento, p.valorparcela FROM contareceber_parcelas p "
                                                       "JOIN contarecebers c ON c.id = p.contareceber_id "
                                                       "WHERE c.venda_id NOT IN (1001, 1005) ORDER BY p.parcela"));
    ASSERT_EQ(parcelas.size(), 20);
    EXPECT_EQ(parcelas.first(), "5 2023-06-10 1000.00");
    EXPECT_EQ(parcelas.last(), "24 2025-01-10 1000.00");
}

// Each case must leave no wizard open and the database as it was, whether the refusal comes before
// the question, from the answer or after a "Sim".
TEST_P(AdministracaoVendaTransferenciaTest, RefusalsAndAGivenUpWizardChangeNothing)
{
    contratosCriar();
    financiamentoCriar(4);
    const QString semQuitadas = QStringLiteral("Não há parcela(s) quitadas para este contrato!\r\nFavor excluir/renegociar este contrato na tela de 'Venda de Imóvel'.");
    // Sale 1004 is refused before anything is asked, so it queues no answer; 1002 is refused only
    // after the "Sim". An empty message means that no text is checked.
    const struct {
        qint32 venda;
        std::optional<PromptButton> resposta; // to "Confirma transferência?", when asked
        QString mensagem;
    } casos[] = {
        {1004, std::nullopt, QStringLiteral("Somente contratos com 'Status' igual a 'Liquidado' ou 'Ativo' poderão ser transferidos.")},
        {1001, PromptButton::No, {}},
        {1001, PromptButton::Cancel, {}},
        {1002, PromptButton::Yes, semQuitadas},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.venda);
        painel();
        filtrar(0);
        localizar(caso.venda);
        const QStringList antes = estado();
        if (caso.resposta)
            prompts->enqueue(*caso.resposta);
        // Marks where this case's prompts begin, so that a message left by an earlier case cannot
        // satisfy the check.
        const qsizetype inicio = prompts->texts().size();
        transferir();
        EXPECT_EQ(assistente(), nullptr);
        if (!caso.mensagem.isEmpty()) {
            EXPECT_EQ(textosDesde(inicio).last(), caso.mensagem);
        }
        EXPECT_EQ(estado(), antes);
    }

    // The wizard closed without "Concluir": the old contract as it was, the property still sold.
    painel();
    localizar(1001);
    const QStringList antes = estado();
    prompts->enqueue(PromptButton::Yes);
    transferir();
    ASSERT_NE(assistente(), nullptr);
    // The count changed on the screen prices the financing anew: 20.000,00 in 10 at 0 %.
    wizard->PaginaMostrar(TfrmVendaImovel::Financiamento);
    EXPECT_EQ(wizard->ui().txtFinanciamentoValor->text(), "1.037,00");
    wizard->ui().txtFinanciado->setText(QStringLiteral("10"));
    // `setText` clears the modified flag and does not emit `editingFinished`, so both are supplied
    // by hand to pass for a user's typing.
    wizard->ui().txtFinanciado->setModified(true);
    emit wizard->ui().txtFinanciado->editingFinished();
    // 20.000,00 / 10 = 2.000,00: the new price starts from the balance, not from the readjusted
    // total of 20.740,00.
    EXPECT_EQ(wizard->ui().txtFinanciamentoValor->text(), "2.000,00");
    prompts->enqueue(PromptButton::No);
    wizard->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(assistente(), nullptr);
    // Neither the repricing on the screen nor the closing reached the database.
    EXPECT_EQ(estado(), antes);
}

// Parameterised tests run only through an instantiation; this one runs each of them once per
// database.
INSTANTIATE_TEST_SUITE_P(Databases, AdministracaoVendaTransferenciaTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL),
                         databaseKindTestName);

} // namespace
