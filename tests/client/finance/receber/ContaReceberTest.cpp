// The receivable editor on a rent of the 12-month rental (owners 5 at 60 % and 6 at 40 %): a receipt
// and what it carries to the instalment's events and the owners' payouts, all or nothing; the
// reversal; the contract's liquidation asked after the commit; the events page's rules.
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/receber/ContaReceber.h"
#include "client/finance/receber/RecebimentoAberto.h"
#include "platform/ui/DataGrid.h"
#include "ui_ContaReceber.h"

#include <QApplication>

namespace {

// Answers as scripted and, on the liquidation question, notes how many rents the database holds
// settled at that moment (read on the test's own connection: only committed rows count).
class PerguntaLiquidacao : public ScriptedPrompts {
public:
    std::function<qint64()> quitadas;
    QList<qint64> vistas;

    PromptButton answer(const PromptRequest &request) override
    {
        if (request.text.startsWith(QStringLiteral("Todas as parcelas deste contrato foram quitadas")))
            vistas << quitadas();
        return ScriptedPrompts::answer(request);
    }
};

class ContaReceberTest : public ReceberTeste {
protected:
    static constexpr qint32 Condominio = 30, Reparo = 31;

    void SetUp() override
    {
        if (!aluguelPreparar())
            return;
        // Paid by the tenant, passed to the owners (not administered); administered by the agency.
        eventoTipoCriar(Condominio, "30", "Condomínio", false, "Cobrar do inquilino", "Descontar do proprietário");
        eventoTipoCriar(Reparo, "31", "Reparo", true, "Cobrar do inquilino", "Descontar do proprietário");
        banco().execute("UPDATE locacaos SET irrfcalcularmanual = 'Sim'");
        eventoCriar(95, Condominio, 3, 150); // tenant 150,00; owners' lines 90,00 and 60,00
    }
    ClientDataSet &parcelas() { return modulos->DMF().dataSet("cdsCtaReceberDet"); }
    ClientDataSet &eventos() { return modulos->DMF().dataSet("cdsCtaReceberEventoLocacao"); }
    // Ticks the current row of the editor's instalments, or of another list (the open list's).
    void marcar() { marcar(parcelas()); }
    void marcar(ClientDataSet &det)
    {
        det.edit();
        det.setValue("OK", "Sim");
        det.setValue("DATARECTO", Hoje);
        det.setValue("CONTACORRENTE_ID", 1);
        det.setValue("OPERACAO", "Dinheiro");
        det.setValue("DOCUMENTOPARCELA", "Recibo");
        det.post();
    }
    // "Deseja Gravar?" answered Yes; what was said, for the failure messages.
    std::string gravar()
    {
        const qsizetype antes = prompts->texts().size();
        prompts->enqueue(PromptButton::Yes);
        editor->ui().btnGravar->click();
        return textosDesde(antes).join(" | ").toStdString();
    }
    void paginaEventos()
    {
        editor->ui().pcGrade->setCurrentWidget(editor->ui().tabLancamentos);
        esperar();
        ASSERT_TRUE(eventos().isActive());
    }
    void eventoValor(qint32 evento, double valor)
    {
        ClientDataSet &linhas = eventos();
        ASSERT_TRUE(evento ? linhas.locate("LOCACAO_EVENTO_ID", {evento}) : linhas.locate("CONTARECEBER_PARCELA_ID", {103})) << evento;
        linhas.edit();
        linhas.setValue("VALORPARCELA", QVariant::fromValue(reais(valor)));
        linhas.post();
    }
    Currency parcela(const char *tabela, qint32 id)
    {
        return dinheiroDe(QStringLiteral("SELECT valorparcela FROM %1 WHERE id = %2").arg(QString::fromLatin1(tabela)).arg(id));
    }
};

// One entry for the rent and its event; the event line settled on that entry; the owners' payouts
// released and dated five days after the receipt. Reversed: all of it undone.
TEST_P(ContaReceberTest, ARentWithAnEventIsReceivedAndReversedWhole)
{
    editar(3);
    EXPECT_EQ(editor->ui().lblTotalConta->text(), u"1.150,00");
    marcar();
    const std::string dito = gravar();
    ASSERT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 103"), u"Sim") << dito;
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 1) << dito;
    EXPECT_EQ(dinheiroDe("SELECT valor FROM contacorrente_lancamentos"), reais(1150));
    EXPECT_EQ(dinheiroDe("SELECT saldo FROM contacorrentes WHERE id = 1"), reais(2150));
    const qint64 entrada = contar("SELECT id FROM contacorrente_lancamentos");
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 9503"), u"Sim") << "the event line settled with its rent";
    EXPECT_EQ(contar("SELECT contacorrente_lancamento_id FROM contareceber_parcelas WHERE id = 9503"), entrada);
    for (const qint32 repasse : {203, 303}) {
        EXPECT_EQ(texto(QStringLiteral("SELECT repasseliberado FROM contapagar_parcelas WHERE id = %1").arg(repasse)), u"Sim") << repasse;
        EXPECT_EQ(valor(QStringLiteral("SELECT vencimento FROM contapagar_parcelas WHERE id = %1").arg(repasse)).toDate(), Hoje.addDays(5))
            << repasse;
    }
    EXPECT_EQ(texto("SELECT repasseliberado FROM contapagar_parcelas WHERE id = 204"), u"Não") << "another month's payout waits";

    editar(3);
    const qsizetype antes = prompts->texts().size();
    for (int i = 0; i < 3; ++i)
        prompts->enqueue(PromptButton::Yes);
    editor->menuEstornarRecebimentoClick();
    const std::string estorno = textosDesde(antes).join(" | ").toStdString();
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 103"), u"Não") << estorno;
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 0) << estorno;
    EXPECT_EQ(dinheiroDe("SELECT saldo FROM contacorrentes WHERE id = 1"), reais(1000));
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 9503"), u"Não");
    EXPECT_TRUE(valor("SELECT contacorrente_lancamento_id FROM contareceber_parcelas WHERE id = 9503").isNull());
    for (const qint32 repasse : {203, 303})
        EXPECT_EQ(texto(QStringLiteral("SELECT repasseliberado FROM contapagar_parcelas WHERE id = %1").arg(repasse)), u"Não") << repasse;
}

// A line of the same instalment paid on its own (its own bank entry) is not the rent's to reopen.
TEST_P(ContaReceberTest, AReversalSparesAnEventLinePaidOnItsOwn)
{
    eventoTipoCriar(32, "32", "Taxa de lixo", false, "Cobrar do inquilino", "(Nenhum)");
    eventoCriar(80, 32, 3, 40);
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim', contacorrente_lancamento_id = 777, datarecto = '2016-03-01' WHERE id = 8003");
    editar(3);
    marcar();
    const std::string dito = gravar();
    ASSERT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 103"), u"Sim") << dito;
    ASSERT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 9503"), u"Sim") << dito;

    editar(3);
    for (int i = 0; i < 3; ++i)
        prompts->enqueue(PromptButton::Yes);
    editor->menuEstornarRecebimentoClick();
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 103"), u"Não");
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 9503"), u"Não") << "settled with the rent";
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 8003"), u"Sim") << "paid on its own";
    EXPECT_EQ(contar("SELECT contacorrente_lancamento_id FROM contareceber_parcelas WHERE id = 8003"), 777);
}

// A rent's receipt settles the open event lines of its instalment and of its kind only: a line of
// the same instalment paid on its own keeps its own payment, a deposit's line waits for the
// deposit's instalment, and an event whose last open line this was is "Quitado" as a whole. The
// deposit's instalment then receives its deposit lines with it and settles them alone.
TEST_P(ContaReceberTest, AReceiptSettlesTheOpenEventLinesOfItsKindAndNoOther)
{
    eventoTipoCriar(32, "32", "Taxa de lixo", false, "Cobrar do inquilino", "(Nenhum)");
    eventoTipoCriar(33, "33", "Vistoria", false, "Cobrar do inquilino", "(Nenhum)");
    eventoTipoCriar(34, "34", "Honorários do depósito", false, "Cobrar do inquilino", "(Nenhum)");
    eventoCriar(80, 32, 3, 40);
    parcelaCriar("contareceber_parcelas", 8004, 80, {{"parcela", 4}, {"valorparcela", 40}, {"vencimento", vencimento(4)}});
    eventoCriar(85, 33, 3, 25);
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim', contacorrente_lancamento_id = 777, datarecto = '2016-03-01' WHERE id = 8503");
    eventoCriar(88, 34, 3, 70, QStringLiteral("DEPOSITO"));
    // The deposit itself: its own document, instalment 3 of 3.
    documentoCriar("contarecebers", 65, {{"locacao_id", Locacao}, {"inquilinocomprador_id", 3}, {"tiporeceita", "DEPOSITO"}});
    parcelaCriar("contareceber_parcelas", 6503, 65, {{"parcela", 3}, {"valorparcela", 500}, {"vencimento", vencimento(3)}});
    const auto linha = [&](qint32 id) {
        return texto(QStringLiteral("SELECT ok FROM contareceber_parcelas WHERE id = %1").arg(id)) + QLatin1Char(' ')
               + QString::number(contar(QStringLiteral("SELECT contacorrente_lancamento_id FROM contareceber_parcelas WHERE id = %1").arg(id)));
    };
    const auto status = [&](qint32 documento) { return texto(QStringLiteral("SELECT status FROM contarecebers WHERE id = %1").arg(documento)); };

    editar(3);
    marcar();
    const std::string dito = gravar();
    ASSERT_EQ(linha(103).left(3), u"Sim") << dito;
    const QString entrada = QString::number(contar("SELECT MAX(id) FROM contacorrente_lancamentos"));
    EXPECT_EQ(linha(9503), QStringLiteral("Sim ") + entrada);
    EXPECT_EQ(linha(8003), QStringLiteral("Sim ") + entrada);
    EXPECT_EQ(linha(8004).left(3), u"Não") << "another instalment's line";
    EXPECT_EQ(linha(8503), u"Sim 777") << "paid on its own, its payment kept";
    EXPECT_EQ(linha(8803).left(3), u"Não") << "the deposit's line waits for the deposit";
    EXPECT_EQ(status(95), u"Quitado") << "its only line";
    EXPECT_NE(status(80), u"Quitado") << "a line still open on instalment 4";

    editar(3, 65, 6503);
    EXPECT_EQ(editor->ui().lblTotalConta->text(), u"570,00") << "the deposit and its own line";
    marcar();
    const std::string deposito = gravar();
    ASSERT_EQ(linha(6503).left(3), u"Sim") << deposito;
    const qint64 entradaDeposito = contar("SELECT MAX(id) FROM contacorrente_lancamentos");
    EXPECT_EQ(dinheiroDe(QStringLiteral("SELECT valor FROM contacorrente_lancamentos WHERE id = %1").arg(entradaDeposito)), reais(570));
    EXPECT_EQ(linha(8803), QStringLiteral("Sim ") + QString::number(entradaDeposito));
    EXPECT_EQ(status(88), u"Quitado");
    EXPECT_EQ(linha(8004).left(3), u"Não") << "the rent's lines are not the deposit's";
}

// A line of the rent's instalment already received on its own (its own bank entry) is not received
// again with the rent: the rent's entry holds the rent and the lines still open, whether the rent is
// received in the editor or in the open list's save.
TEST_P(ContaReceberTest, ALineReceivedOnItsOwnIsNotReceivedAgainWithTheRent)
{
    eventoTipoCriar(32, "32", "Taxa de lixo", false, "Cobrar do inquilino", "(Nenhum)");
    eventoCriar(80, 32, 3, 40);
    parcelaCriar("contareceber_parcelas", 8004, 80, {{"parcela", 4}, {"valorparcela", 40}, {"vencimento", vencimento(4)}});
    eventoCriar(120, Condominio, 4, 150);
    // Both lines of the "Taxa de lixo" received on their own, each on an entry of its own (40,00).
    for (const qint32 linha : {8003, 8004}) {
        inserir("contacorrente_lancamentos", {{"id", linha}, {"contacorrente_id", 1}, {"valor", 40}, {"data", Hoje}, {"historico", "Taxa de lixo"}});
        banco().execute(QStringLiteral("UPDATE contareceber_parcelas SET ok = 'Sim', contacorrente_id = 1, contacorrente_lancamento_id = %1, "
                                       "datarecto = :d WHERE id = %1").arg(linha),
                        {{"d", Hoje}});
    }
    banco().execute("UPDATE contacorrentes SET saldo = 1080 WHERE id = 1");

    const struct {
        const char *caso;
        qint32 aluguel, condominio;
        bool naLista;
    } casos[] = {{"in the editor", 103, 9503, false}, {"in the open list's save", 104, 12004, true}};
    for (const auto &caso : casos) {
        if (caso.naLista) {
            editar(4); // opens the list
            ClientDataSet &lista = modulos->DMF().dataSet("cdsCtaReceberAberto");
            ASSERT_TRUE(lista.locate("ID", {caso.aluguel})) << caso.caso;
            marcar(lista);
            const qsizetype antes = prompts->texts().size();
            prompts->enqueue(PromptButton::Yes);
            EXPECT_NO_THROW(aberto->Gravar()) << textosDesde(antes).join(" | ").toStdString();
        } else {
            editar(caso.aluguel - 100);
            EXPECT_EQ(editor->ui().lblTotalConta->text(), u"1.150,00") << caso.caso;
            marcar();
            gravar();
        }
        ASSERT_EQ(texto(QStringLiteral("SELECT ok FROM contareceber_parcelas WHERE id = %1").arg(caso.aluguel)), u"Sim") << caso.caso;
        const qint64 entrada = contar(QStringLiteral("SELECT contacorrente_lancamento_id FROM contareceber_parcelas WHERE id = %1").arg(caso.aluguel));
        EXPECT_EQ(dinheiroDe(QStringLiteral("SELECT valor FROM contacorrente_lancamentos WHERE id = %1").arg(entrada)), reais(1150))
            << caso.caso << ": the rent and the open condominium line, not the line paid apart";
        EXPECT_EQ(contar(QStringLiteral("SELECT contacorrente_lancamento_id FROM contareceber_parcelas WHERE id = %1").arg(caso.condominio)), entrada)
            << caso.caso;
    }
    EXPECT_EQ(contar("SELECT contacorrente_lancamento_id FROM contareceber_parcelas WHERE id = 8003"), 8003) << "its own payment kept";
    EXPECT_EQ(contar("SELECT contacorrente_lancamento_id FROM contareceber_parcelas WHERE id = 8004"), 8004);
    EXPECT_EQ(dinheiroDe("SELECT saldo FROM contacorrentes WHERE id = 1"), reais(1080 + 2 * 1150)) << "every line received once";
}

TEST_P(ContaReceberTest, AFailureInThePayoutsLeavesTheReceiptUnwritten)
{
    falhaProvocar("contapagar_parcelas", "UPDATE", "NEW.repasseliberado = 'Sim'");
    entrar(); // a connection that knows the trigger
    editar(3);
    marcar();
    const std::string dito = gravar();
    EXPECT_TRUE(QString::fromStdString(dito).contains(u"O repasse não foi atualizado.")) << "the user learns why: " << dito;
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 0) << dito;
    EXPECT_EQ(dinheiroDe("SELECT saldo FROM contacorrentes WHERE id = 1"), reais(1000));
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 103"), u"Não");
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 9503"), u"Não");
}

// The last rent received: the question comes once, when the receipt is already committed.
TEST_P(ContaReceberTest, TheLiquidationIsAskedOnceAfterTheCommit)
{
    editar(12); // while the open list still has rows
    // The other rents and the event received before, on an entry of their own.
    inserir("contacorrente_lancamentos", {{"id", 900}, {"contacorrente_id", 1}, {"data", Hoje}, {"historico", "Recto."}, {"valor", 11150}});
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim', datarecto = '2016-03-01', contacorrente_id = 1, contacorrente_lancamento_id = 900,"
                    " documentoparcela = 'Recibo', operacao = 'Dinheiro' WHERE (contareceber_id = 40 AND parcela < 12) OR id = 9503");
    auto pergunta = std::make_shared<PerguntaLiquidacao>();
    pergunta->quitadas = [this] { return contar("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 40 AND ok = 'Sim'"); };
    ScopedPrompts respostas(pergunta);
    editar(12);
    marcar();
    pergunta->enqueue(PromptButton::Yes); // "Deseja Gravar?"
    pergunta->enqueue(PromptButton::No);  // not liquidated
    editor->ui().btnGravar->click();
    const std::string dito = pergunta->texts().join(" | ").toStdString();
    EXPECT_EQ(pergunta->vistas, QList<qint64>{12}) << dito;
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 112"), u"Sim") << dito;
    EXPECT_EQ(texto("SELECT status FROM contarecebers WHERE id = 40"), u"Quitado");
    EXPECT_EQ(texto("SELECT status FROM locacaos WHERE id = 15"), u"Ativo") << "answered No";
}

// When the value of a line of the events page may be typed in.
TEST_P(ContaReceberTest, TheEventsPageSaysWhichValuesMayChange)
{
    eventoCriar(110, 18, 3, -30); // withholding
    eventoCriar(120, Reparo, 3, 40); // one line of its event
    eventoCriar(130, 2, 3, -20);     // the bonus, twice on the instalment
    eventoCriar(140, 2, 3, -30);
    struct Caso {
        const char *permitir;
        qint32 evento; // 0: the rent's own line
        bool somenteLeitura;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"Não", 0, true, nullptr},
        {"Sim", 0, false, nullptr},
        {"Não", Reparo, false, nullptr},
        {"Sim", 18, true, "Atenção! O imposto de renda é calculado automaticamente."},
        {"Sim", 2, false, "Não é possível alterar o valor do evento, pois, há 2 lançamentos deste mesmo evento nesta parcela."},
    };
    for (const Caso &c : casos) {
        configurar({{"permitiralterarvalorlocacao", c.permitir}});
        editar(3);
        paginaEventos();
        ClientDataSet &linhas = eventos();
        ASSERT_TRUE(c.evento ? linhas.locate("LOCACAO_EVENTO_ID", {c.evento}) : linhas.locate("CONTARECEBER_PARCELA_ID", {103})) << c.evento;
        DataGrid &grade = *editor->ui().dbGradeEventos;
        const QString dito = valorEventoClicar(grade, linhas);
        if (c.mensagem)
            EXPECT_TRUE(dito.startsWith(QString::fromUtf8(c.mensagem))) << c.evento << " " << dito.toStdString();
        else
            EXPECT_EQ(dito, QString()) << c.evento;
        if (!c.mensagem || c.evento == 18) {
            EXPECT_EQ(grade.somenteLeitura("VALORPARCELA"), c.somenteLeitura) << c.evento << " " << c.permitir;
        }
    }
}

// A changed event line reaches the owners' lines: as their share (negative when it is taken from
// them) when the event is not administered, as minus their share when it is.
TEST_P(ContaReceberTest, AnEventsNewValueReachesTheOwnersLines)
{
    eventoCriar(120, Reparo, 3, 40);
    banco().execute("UPDATE contapagar_parcelas SET valorparcela = -valorparcela WHERE id IN (12503, 12603)"); // -24,00 / -16,00
    editar(3);
    paginaEventos();
    eventoValor(Condominio, 200);
    eventoValor(Reparo, 50);
    const std::string dito = gravar();
    EXPECT_EQ(parcela("contareceber_parcelas", 9503), reais(200)) << dito;
    EXPECT_EQ(parcela("contapagar_parcelas", 10003), reais(-120)) << "taken from owner 5: 60 % of 200,00";
    EXPECT_EQ(parcela("contapagar_parcelas", 10103), reais(-80));
    EXPECT_EQ(parcela("contareceber_parcelas", 12003), reais(50));
    EXPECT_EQ(parcela("contapagar_parcelas", 12503), reais(-30)) << "administered: minus the share";
    EXPECT_EQ(parcela("contapagar_parcelas", 12603), reais(-20));
}

// The rent's line typed on the events page: each owner's payout from the rent less the bonus,
// unless the rental passes the bonus on; a manually posted withholding line stays.
TEST_P(ContaReceberTest, TheRentLinePassesToThePayoutsWithOrWithoutTheBonus)
{
    configurar({{"permitiralterarvalorlocacao", "Sim"}});
    eventoCriar(110, 2, 3, -50);
    eventoCriar(120, 18, 3, -30); // posted by hand: the rental does not compute it
    struct Caso {
        const char *repassar;
        double dono5, dono6;
    };
    for (const Caso &c : {Caso{"Não", 570, 380}, Caso{"Sim", 600, 400}}) {
        banco().execute(QStringLiteral("UPDATE locacaos SET repassarbonificacao = '%1'").arg(QString::fromUtf8(c.repassar)));
        banco().execute("UPDATE contareceber_parcelas SET valorparcela = 900 WHERE id = 103");
        editar(3);
        paginaEventos();
        eventoValor(0, 1000);
        const std::string dito = gravar();
        EXPECT_EQ(parcela("contareceber_parcelas", 103), reais(1000)) << c.repassar << dito;
        EXPECT_EQ(parcela("contapagar_parcelas", 203), reais(c.dono5)) << c.repassar << dito;
        EXPECT_EQ(parcela("contapagar_parcelas", 303), reais(c.dono6)) << c.repassar;
        EXPECT_EQ(parcela("contareceber_parcelas", 12003), reais(-30)) << "the manual withholding line stays";
        EXPECT_EQ(contar("SELECT COUNT(*) FROM contapagars WHERE locacao_evento_id = 18"), 2);
    }
}

// A sale plan's instalment: a changed amortisation makes its value (amortisation + interest), the
// owners' payouts take their shares with the agency's retention, and the balance still owed follows.
TEST_P(ContaReceberTest, AnAmortisationSetsTheInstalmentThePayoutsAndTheBalance)
{
    inserir("vendas", {{"id", 4}, {"imovel_id", 7}, {"status", "Ativo"}, {"taxavenda", 6}});
    documentoCriar("contarecebers", 45, {{"venda_id", 4}, {"inquilinocomprador_id", 3}, {"tiporeceita", "FINANCIAMENTO"}});
    for (int i = 1; i <= 2; ++i)
        parcelaCriar("contareceber_parcelas", 4500 + i, 45, {{"parcela", i}, {"valorparcela", 1000}, {"vencimento", vencimento(i)},
                                                            {"eventodescricao", "Amortizacao"}, {"financiamentoamortizacao", 800},
                                                            {"financiamentojuros", 200}});
    for (const auto &[proprietario, parte] : {std::pair{5, 600}, std::pair{6, 400}}) {
        documentoCriar("contapagars", 140 + proprietario, {{"venda_id", 4}, {"proprietario_id", proprietario}, {"tipodespesa", "REPASSE"}});
        parcelaCriar("contapagar_parcelas", (140 + proprietario) * 100 + 1, 140 + proprietario,
                     {{"parcela", 1}, {"valorparcela", parte}, {"vencimento", vencimento(1)}});
    }
    editar(1, 45, 4501);
    parcelas().edit();
    parcelas().setValue("FINANCIAMENTOAMORTIZACAO", QVariant::fromValue(reais(900)));
    parcelas().post();
    const std::string dito = gravar();
    EXPECT_EQ(parcela("contareceber_parcelas", 4501), reais(1100)) << dito;
    EXPECT_EQ(parcela("contapagar_parcelas", 14501), reais(660)) << dito;
    EXPECT_EQ(parcela("contapagar_parcelas", 14601), reais(440));
    EXPECT_EQ(dinheiroDe("SELECT retencaohonorario FROM contapagar_parcelas WHERE id = 14501"), reais(-39.6)) << "6 % of 660,00";
    EXPECT_EQ(dinheiroDe("SELECT retencaohonorario FROM contapagar_parcelas WHERE id = 14601"), reais(-26.4));
    EXPECT_EQ(dinheiroDe("SELECT financiamentosaldodevedor FROM contarecebers WHERE id = 45"), reais(1700)) << "900,00 + 800,00 still owed";
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(ContaReceberTest);

} // namespace
