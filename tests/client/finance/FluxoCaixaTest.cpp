// The cash flow built by the client over a real server over TCP, on both databases.
#include "tests/client/finance/FinanceiroClienteTeste.h"

#include "client/finance/FluxoCaixa.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>

namespace {

// The cash-flow screen's data sets over one session.
struct TelaFluxo : FluxoCaixaVisao {
    // The controller gets pointers to this object's members and to the object itself as its view,
    // so it must not be copied or moved. The data sets are only bound here and are opened when the
    // flow is processed. The period is March 2016 unless a test changes it.
    explicit TelaFluxo(RemoteConnection &conexao) : dmf(conexao, QStringLiteral("TDMF")), fluxo(conexao)
    {
        contas.setProvider(&dmf, QStringLiteral("dspContaParaBaixa"));
        realizar.setProvider(&dmf, QStringLiteral("dspFluxoRealizar"));
        realizado.setProvider(&dmf, QStringLiteral("dspFluxoRealizado"));
        exibe.setProvider(&dmf, QStringLiteral("dspExibeFluxoCaixa"));
        fluxo.DataSetContaBaixa = &contas;
        fluxo.DataSetFluxoRealizar = &realizar;
        fluxo.DataSetFluxoRealizado = &realizado;
        fluxo.DataSetExibeFluxoCaixa = &exibe;
        fluxo.Visao = this;
        fluxo.DataInicial = QDate(2016, 3, 1);
        fluxo.DataFinal = QDate(2016, 3, 31);
    }
    // Keeps the last text and colour of each label, so after a second run the values are that
    // run's.
    void RotuloMostrar(Rotulo rotulo, const QString &texto, int cor) override { rotulos[rotulo] = {texto, cor}; }

    // The rows shown, in order: date, entries, exits, running balance and description.
    QStringList linhas()
    {
        // Goes through the data set to its end, which also fetches the packets not read yet. Check
        // recordCount or hasMorePackets before calling it.
        QStringList l;
        for (exibe.first(); !exibe.eof(); exibe.next())
            l << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(exibe.value("DATA").toDate().toString(QStringLiteral("dd/MM")), CampoValor(exibe, "ENTRADA").toBrText(),
                          CampoValor(exibe, "SAIDA").toBrText(), CampoValor(exibe, "ACUMULADO").toBrText(4),
                          exibe.value("DESCRICAO").toString());
        return l;
    }

    RemoteProviderConnection dmf;
    ClientDataSet contas, realizar, realizado, exibe;
    TFluxoCaixa fluxo;
    QMap<Rotulo, std::pair<QString, int>> rotulos;
};

class FluxoCaixaTest : public FinanceiroClienteTeste {
protected:
    void SetUp() override
    {
        FinanceiroClienteTeste::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here
        // before the database is used.
        if (IsSkipped())
            return;
        // Account 1 takes part in the flow and account 2 does not, so a stray 500 in a total
        // points to the filter on fluxocaixa.
        contaCorrenteCriar(1, {{"saldo", 1000}});
        contaCorrenteCriar(2, {{"saldo", 500}, {"fluxocaixa", "Não"}});
    }
};

// Open instalments in the period become rows, and overdue ones go into the opening balance: 1000 +
// 30 - 20 = 1010. Then 20 March gives 1010 + 150.50 - 70 = 1090.50, and 22 March adds 10.
TEST_P(FluxoCaixaTest, FlowToBeRealisedGroupedByDay)
{
    documentoCriar("contarecebers", 1, {{"proprietario_id", 7}});
    documentoCriar("contapagars", 1, {{"proprietario_id", 7}});
    parcelaCriar("contareceber_parcelas", 11, 1, {{"vencimento", QDate(2016, 3, 20)}, {"valorparcela", 100}});
    parcelaCriar("contareceber_parcelas", 12, 1, {{"vencimento", QDate(2016, 3, 20)}, {"valorparcela", 50.5}, {"parcela", 2}});
    parcelaCriar("contapagar_parcelas", 21, 1, {{"vencimento", QDate(2016, 3, 20)}, {"valorparcela", 70}});
    parcelaCriar("contareceber_parcelas", 13, 1, {{"vencimento", QDate(2016, 3, 22)}, {"valorparcela", 10}, {"parcela", 3}});
    parcelaCriar("contareceber_parcelas", 14, 1, {{"vencimento", QDate(2016, 2, 1)}, {"valorparcela", 30}, {"parcela", 4}});
    parcelaCriar("contapagar_parcelas", 22, 1, {{"vencimento", QDate(2016, 2, 10)}, {"valorparcela", 20}, {"parcela", 2}});
    // Already settled, so 21 March must not appear among the rows.
    parcelaCriar("contareceber_parcelas", 15, 1, {{"vencimento", QDate(2016, 3, 21)}, {"valorparcela", 99}, {"ok", "Sim"}, {"parcela", 5}});
    TelaFluxo t(cliente());

    t.fluxo.ProcessarFluxoCaixa(true);
    EXPECT_EQ(t.linhas(), (QStringList{" 0,00 0,00 1.010,0000 [Saldo Inicial]",
                                       "20/03 150,50 -70,00 1.090,5000 Recebimentos e pagamentos diversos",
                                       "22/03 10,00 0,00 1.100,5000 Recebimentos diversos"}))
        << "opening: the cash-flow account's 1000 + 30 overdue receivable - 20 overdue payable";
    EXPECT_EQ(t.rotulos[FluxoCaixaVisao::Rotulo::Entradas], std::pair(QStringLiteral("160,50"), FluxoCaixaVisao::CorTexto));
    EXPECT_EQ(t.rotulos[FluxoCaixaVisao::Rotulo::Saidas], std::pair(QStringLiteral("-70,00"), FluxoCaixaVisao::CorNegativo));
    // The period's movement alone, 160.50 - 70, without the opening balance.
    EXPECT_EQ(t.rotulos[FluxoCaixaVisao::Rotulo::Saldo], std::pair(QStringLiteral("90,50"), FluxoCaixaVisao::CorTexto));
    EXPECT_EQ(t.rotulos[FluxoCaixaVisao::Rotulo::SaldoContas].first, u"1.000,00");

    // Leaves the overdue 30 and 20 out, so the opening row falls from 1010 to 1000.
    t.fluxo.OpcoesConta = TFluxoCaixa::Opcoes::NaoIncluirAnteriores;
    // The value set is added to each amount before its sign is applied: 100 becomes 101, and the
    // payable of 70 becomes -71.
    t.fluxo.OnRealizarProcessar = [](Currency &v) { v = Currency::fromUnits(1); };
    t.fluxo.ProcessarFluxoCaixa(false);
    const QStringList linhas = t.linhas();
    ASSERT_EQ(linhas.size(), 5) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas[0], u" 0,00 0,00 1.000,0000 [Saldo Inicial]") << "the accounts' balance only";
    // The three rows of 20 March are looked up by pattern, so their order within the day is left
    // open. The balance is matched as \S+ because it depends on that order.
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^20/03 0,00 -71,00 \\S+ Pagto\\.  DOC-1/1$"))).size(), 1)
        << "no person: an empty name";
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^20/03 (101,00|51,50) 0,00 \\S+ Recto\\.  DOC-1/[12]$"))).size(), 2);
    // The last balance does not depend on the order: 1000 + 101 + 51.50 - 71 + 11 = 1092.50.
    EXPECT_EQ(linhas.last(), u"22/03 11,00 0,00 1.092,5000 Recto.  DOC-1/3") << "each amount with the handler's 1";
}

// The realised flow is built from account entries. Entry 1, dated before the period, makes the
// opening 1000; then 1000 + 200 = 1200 and 1200 - 80.13 = 1119.87. The entry of 5000 is in account
// 2 and stays out.
TEST_P(FluxoCaixaTest, RealisedFlowSkipsAccountsOutOfTheFlowAndKeepsAZeroEntry)
{
    lancamentoCriar(1, 1, {{"data", QDate(2016, 2, 1)}, {"valor", 1000}});
    lancamentoCriar(2, 1, {{"data", QDate(2016, 3, 5)}, {"valor", 200}, {"historico", "Recto. Ana"}});
    lancamentoCriar(3, 1, {{"data", QDate(2016, 3, 6)}, {"valor", 0}, {"historico", "Zero"}});
    lancamentoCriar(4, 2, {{"data", QDate(2016, 3, 6)}, {"valor", 5000}, {"historico", "Fora do fluxo"}});
    lancamentoCriar(5, 1, {{"data", QDate(2016, 3, 7)}, {"valor", -80.13}, {"historico", "Pagto. Luz"}});
    documentoCriar("contarecebers", 1);
    // Links instalment 15 to entry 2, which is how the flow's row for that entry comes to show it.
    parcelaCriar("contareceber_parcelas", 15, 1, {{"ok", "Sim"}, {"contacorrente_lancamento_id", 2}, {"contacorrente_id", 1}});
    TelaFluxo t(cliente());
    t.fluxo.TipoFluxoCaixa = TFluxoCaixa::Tipo::Realizado;

    t.fluxo.ProcessarFluxoCaixa(false);
    EXPECT_EQ(t.linhas(), (QStringList{" 0,00 0,00 1.000,0000 [Saldo Inicial]", "05/03 200,00 0,00 1.200,0000 Recto. Ana",
                                       "06/03 0,00 0,00 1.200,0000 Zero", "07/03 0,00 -80,13 1.119,8700 Pagto. Luz"}));
    ASSERT_TRUE(t.exibe.locate("DESCRICAO", {QStringLiteral("Recto. Ana")}));
    EXPECT_EQ(t.exibe.value("CONTARECEBER_PARCELA_ID").toInt(), 15) << "the instalment the entry settled";
    EXPECT_TRUE(t.exibe.isNull("CONTAPAGAR_PARCELA_ID"));
    ASSERT_TRUE(t.exibe.locate("DESCRICAO", {QStringLiteral("Zero")}));
    EXPECT_EQ(CampoValor(t.exibe, "DIA"), Currency());

    // Grouped by day, the zero entry still gives a row of its own, described as a receipt.
    t.fluxo.ProcessarFluxoCaixa(true);
    EXPECT_EQ(t.linhas(), (QStringList{" 0,00 0,00 1.000,0000 [Saldo Inicial]", "05/03 200,00 0,00 1.200,0000 Recebimentos diversos",
                                       "06/03 0,00 0,00 1.200,0000 Recebimentos diversos", "07/03 0,00 -80,13 1.119,8700 Pagamentos diversos"}));
    // The movement of the period, 200 - 80.13, without the opening 1000.
    EXPECT_EQ(t.rotulos[FluxoCaixaVisao::Rotulo::Saldo].first, u"119,87");
}

// The server sums the days: several entries a day in several accounts, an account ticked on the
// screen but not saved counting as ticked, the day's first entry giving its account and its last
// the day's movement; more rows than one statement of the database takes, in date order.
TEST_P(FluxoCaixaTest, RealisedDaysAreSummedByTheServerOverTheTickedAccounts)
{
    // On 5 March the two accounts together have 200 in and 50 + 30 out, which leaves 120; the 10
    // of account 2 on 6 March brings it to 130.
    lancamentoCriar(1, 1, {{"data", QDate(2016, 3, 5)}, {"valor", 200}});
    lancamentoCriar(2, 2, {{"data", QDate(2016, 3, 5)}, {"valor", -50}});
    lancamentoCriar(3, 1, {{"data", QDate(2016, 3, 5)}, {"valor", -30}});
    lancamentoCriar(4, 2, {{"data", QDate(2016, 3, 6)}, {"valor", 10}});
    // Twenty days of 25 entries, with ids 10 to 509. Each amount is the entry's own id, negative
    // when divisible by 3, so a row's value can be told from its number.
    int id = 10;
    Currency total;
    for (int dia = 10; dia <= 29; ++dia)
        for (int i = 0; i < 25; ++i, ++id) {
            const int valor = (id % 3 == 0 ? -1 : 1) * id;
            total += Currency::fromUnits(valor);
            lancamentoCriar(id, 1, {{"data", QDate(2016, 3, dia)}, {"valor", valor}, {"historico", QStringLiteral("L%1").arg(id)}});
        }
    TelaFluxo t(cliente());
    t.fluxo.TipoFluxoCaixa = TFluxoCaixa::Tipo::Realizado;
    // Opened by the test so that the tick can be made before the flow runs. It is posted but never
    // applied, so the database still has account 2 as "Não".
    t.contas.open();
    ASSERT_TRUE(t.contas.locate("ID", {2}));
    t.contas.edit();
    t.contas.setValue("FLUXOCAIXA", QStringLiteral("Sim"));
    t.contas.post();

    t.fluxo.ProcessarFluxoCaixa(true);
    // The chart's days, summed by the server: the same whether the rows are days or entries.
    const QString dias = t.fluxo.Dias();
    // Each item holds the day, its entries, its exits and the balance at its end.
    EXPECT_TRUE(dias.startsWith(R"([["05/03/2016","200","-80","120"],["06/03/2016","10","0","130"],["10/03/2016",)")) << dias.toStdString();
    QStringList linhas = t.linhas();
    // The opening row, 5 and 6 March, and the twenty days from the 10th to the 29th.
    ASSERT_EQ(linhas.size(), 23) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas[1], u"05/03 200,00 -80,00 120,0000 Recebimentos e pagamentos diversos");
    EXPECT_EQ(linhas[2], u"06/03 10,00 0,00 130,0000 Recebimentos diversos") << "the account ticked on the screen only";
    // Record 1 is the opening row, so record 2 is 5 March.
    t.exibe.setRecNo(2);
    EXPECT_EQ(t.exibe.value("CONTACORRENTE_ID").toInt(), 1) << "the day's first entry";
    EXPECT_EQ(CampoValor(t.exibe, "DIA"), Currency::fromUnits(-30)) << "the day's last entry";
    EXPECT_TRUE(t.exibe.isNull("CONTARECEBER_PARCELA_ID"));
    t.exibe.last();
    EXPECT_EQ(CampoValor(t.exibe, "ACUMULADO"), Currency::fromUnits(130) + total);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrentes WHERE fluxocaixa = 'Sim'"), 1) << "the tick is not saved by the flow";

    t.fluxo.ProcessarFluxoCaixa(false);
    EXPECT_EQ(t.exibe.recordCount(), TFluxoCaixa::LinhasPorPacote) << "the screen reads the rows it shows, the rest as it scrolls";
    EXPECT_TRUE(t.exibe.hasMorePackets());
    EXPECT_EQ(t.fluxo.Dias(), dias);
    linhas = t.linhas();
    // The opening row, the four entries of 5 and 6 March and the 500 of the loop.
    ASSERT_EQ(linhas.size(), 1 + 4 + 500);
    // Index 5 is the first entry of the loop, after the opening row and four others: 130 + 10 =
    // 140. Two rows later, 140 + 11 - 12 = 139.
    EXPECT_EQ(linhas[5], u"10/03 10,00 0,00 140,0000 L10");
    EXPECT_EQ(linhas.last(), QStringLiteral("29/03 509,00 0,00 %1 L509").arg((Currency::fromUnits(130) + total).toBrText(4)));
    EXPECT_EQ(linhas[7], u"10/03 0,00 -12,00 139,0000 L12");
    EXPECT_EQ(t.rotulos[FluxoCaixaVisao::Rotulo::Saldo].first, (Currency::fromUnits(130) + total).toBrText());
}

// The flow by entry read packet by packet: entries posted out of date order come in date then entry
// order, the packets end inside a day, and every row's balance carries on from the row before it,
// across packets too; an entry fetched in a later packet still shows the instalment it settled; the
// chart's days are the rows read summed per day.
TEST_P(FluxoCaixaTest, EntriesReadInPacketsKeepDateOrderAndTheRunningBalance)
{
    // None of these three may appear as a row. The first is before the period and becomes the
    // opening 250, the second is after it, and the third is in an account outside the flow.
    lancamentoCriar(1, 1, {{"data", QDate(2016, 2, 20)}, {"valor", 250}, {"historico", "Antes"}});
    lancamentoCriar(2, 1, {{"data", QDate(2016, 4, 1)}, {"valor", 99}, {"historico", "Depois"}});
    lancamentoCriar(3, 2, {{"data", QDate(2016, 3, 9)}, {"valor", 77}, {"historico", "Fora do fluxo"}});
    struct Esperado {
        QDate data;
        int id;
        Currency valor;
    };
    std::vector<Esperado> esperados;
    for (int i = 0; i < 450; ++i) {
        const int id = 1000 + i;
        // As 7 and 30 have no common factor, the days run through all of 1 to 30 before repeating:
        // 1, 8, 15 and so on. The 450 entries fall 15 to a day.
        const QDate data(2016, 3, 1 + (i * 7) % 30); // ids do not follow the dates
        // Every fourth amount is negative. Entry 1 is 137 cents and entry 4 is -248, so both
        // columns and the cents are put to use.
        const Currency valor = Currency::fromCents((i % 4 == 0 ? -1 : 1) * (100 + i * 37 % 5000));
        esperados.push_back({data, id, valor});
        lancamentoCriar(id, 1, {{"data", data}, {"valor", QVariant::fromValue(valor)}, {"historico", QStringLiteral("L%1").arg(id)}});
    }
    // The id decides between the entries of one day; without it their order, and so each running
    // balance, would not be fixed.
    std::sort(esperados.begin(), esperados.end(), [](const Esperado &a, const Esperado &b) {
        return std::pair(a.data, a.id) < std::pair(b.data, b.id);
    });
    const auto posicao = [&](std::size_t linha) { return esperados[linha - 1]; }; // row 0 is the opening row
    // With 15 entries a day, rows 196 to 210 are all of 14 March, so the boundary does not fall
    // between two days.
    ASSERT_EQ(posicao(200).data, posicao(201).data) << "the first packet ends inside a day";
    // Instalments settled by entries of later packets, and a rental event's that the flow leaves out.
    documentoCriar("contarecebers", 1);
    // Its instalment 25 is linked to the entry of row 301, where the loop below expects no
    // instalment at all.
    documentoCriar("contarecebers", 2, {{"locacao_evento_id", 13}});
    documentoCriar("contapagars", 1);
    parcelaCriar("contareceber_parcelas", 15, 1, {{"ok", "Sim"}, {"contacorrente_lancamento_id", posicao(300).id}});
    parcelaCriar("contareceber_parcelas", 25, 2, {{"ok", "Sim"}, {"contacorrente_lancamento_id", posicao(301).id}});
    parcelaCriar("contapagar_parcelas", 35, 1, {{"ok", "Sim"}, {"contacorrente_lancamento_id", posicao(420).id}});
    TelaFluxo t(cliente());
    t.fluxo.TipoFluxoCaixa = TFluxoCaixa::Tipo::Realizado;

    t.fluxo.ProcessarFluxoCaixa(false);
    // Checked before any scrolling, since the loop below brings in the other packets.
    ASSERT_EQ(t.exibe.recordCount(), TFluxoCaixa::LinhasPorPacote);
    t.exibe.first();
    EXPECT_EQ(CampoValor(t.exibe, "ACUMULADO"), Currency::fromUnits(250)) << "the entries before the period";
    Currency acumulado = Currency::fromUnits(250);
    // For each day the entries, the exits and the balance after its last row, built from the rows
    // read and compared at the end with what Dias returns.
    QMap<QDate, std::array<Currency, 3>> dias;
    std::size_t linha = 0;
    for (t.exibe.next(); !t.exibe.eof(); t.exibe.next()) {
        ++linha;
        // Stops the test before posicao would read past the end of the expected entries.
        ASSERT_LE(linha, esperados.size());
        const Esperado &e = posicao(linha);
        const Currency entrada = CampoValor(t.exibe, "ENTRADA"), saida = CampoValor(t.exibe, "SAIDA");
        acumulado += e.valor;
        EXPECT_EQ(t.exibe.value("DESCRICAO").toString(), QStringLiteral("L%1").arg(e.id)) << linha;
        EXPECT_EQ(t.exibe.value("DATA").toDate(), e.data) << linha;
        EXPECT_EQ(CampoValor(t.exibe, "DIA"), e.valor) << linha;
        // Holds for receipts and payments alike, as the exits column carries its own minus sign.
        EXPECT_EQ(entrada + saida, e.valor) << linha;
        EXPECT_EQ(CampoValor(t.exibe, "ACUMULADO"), acumulado) << "row " << linha << ", packet " << (linha / TFluxoCaixa::LinhasPorPacote);
        std::array<Currency, 3> &dia = dias[e.data];
        dia[0] += entrada;
        dia[1] += saida;
        // Overwritten by each row of the day, so the balance of the last one remains.
        dia[2] = acumulado;
        const QVariant receber = t.exibe.value("CONTARECEBER_PARCELA_ID"), pagar = t.exibe.value("CONTAPAGAR_PARCELA_ID");
        // An empty link counts as 0, so this also proves that the rows other than 300 show no
        // receivable.
        EXPECT_EQ(receber.isNull() ? 0 : receber.toInt(), linha == 300 ? 15 : 0) << linha;
        EXPECT_EQ(pagar.isNull() ? 0 : pagar.toInt(), linha == 420 ? 35 : 0) << linha;
    }
    // The check inside the loop catches a row too many; this one catches rows missing at the end.
    EXPECT_EQ(linha, esperados.size());
    QMap<QDate, std::array<Currency, 3>> grafico;
    for (const QJsonValue &dia : QJsonDocument::fromJson(t.fluxo.Dias().toUtf8()).array()) {
        const QJsonArray d = dia.toArray();
        grafico[QDate::fromString(d[0].toString(), QStringLiteral("dd/MM/yyyy"))] = {
            ValorServidorLer(d[1].toString()), ValorServidorLer(d[2].toString()), ValorServidorLer(d[3].toString())};
    }
    EXPECT_EQ(grafico, dias);
}

// Two screens on two sessions process different months. April opens with the 200 that March's
// entry left and ends at 200 + 300 = 500, while March opens at 0.
TEST_P(FluxoCaixaTest, TwoSessionsKeepTheirOwnFlows)
{
    lancamentoCriar(1, 1, {{"data", QDate(2016, 3, 5)}, {"valor", 200}, {"historico", "Março"}});
    lancamentoCriar(2, 1, {{"data", QDate(2016, 4, 5)}, {"valor", 300}, {"historico", "Abril"}});
    auto outra = clienteNovo();
    TelaFluxo marco(cliente());
    TelaFluxo abril(*outra);
    marco.fluxo.TipoFluxoCaixa = abril.fluxo.TipoFluxoCaixa = TFluxoCaixa::Tipo::Realizado;
    abril.fluxo.DataInicial = QDate(2016, 4, 1);
    abril.fluxo.DataFinal = QDate(2016, 4, 30);

    marco.fluxo.ProcessarFluxoCaixa(false);
    abril.fluxo.ProcessarFluxoCaixa(false);
    // Read again after the other session's run: rows shared between the sessions would show
    // April's here.
    marco.exibe.refresh();
    EXPECT_EQ(marco.linhas(), (QStringList{" 0,00 0,00 0,0000 [Saldo Inicial]", "05/03 200,00 0,00 200,0000 Março"}));
    EXPECT_EQ(abril.linhas(), (QStringList{" 0,00 0,00 200,0000 [Saldo Inicial]", "05/04 300,00 0,00 500,0000 Abril"}));
    EXPECT_EQ(marco.rotulos[FluxoCaixaVisao::Rotulo::Entradas].first, u"200,00");
    EXPECT_EQ(abril.rotulos[FluxoCaixaVisao::Rotulo::Entradas].first, u"300,00");
    // One opening row for each session.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM fluxocaixas"), 2) << "the opening rows: the entries are read, not copied";
}

// Supplies the parameters of the tests above; a TEST_P without an instantiation does not run.
TAVREL_SERVICO_NOS_DOIS_BANCOS(FluxoCaixaTest);

} // namespace
