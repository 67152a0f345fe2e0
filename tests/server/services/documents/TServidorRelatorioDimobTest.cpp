#include "tests/server/services/documents/DimobTeste.h"

#include "platform/core/Clock.h"
#include "server/core/TscServerContainer.h"
#include "server/services/documents/TServidorRelatorio.h"
#include "tests/support/LinhasFinanceiras.h"

#include <QDir>
#include <QFile>

namespace {

class TServidorRelatorioDimobTest : public DimobTeste {};

const QString Classe = QStringLiteral("TServidorRelatorioDimob.");

QVariantMap Ano2026(const QVariantMap &mais = {})
{
    QVariantMap p{{"DataInicial", "01/01/2026"}, {"DataFinal", "31/12/2026"}};
    p.insert(mais);
    return p;
}

QVariantMap Recebido(const QDate &data, const QVariantMap &mais = {})
{
    QVariantMap campos{{"ok", "Sim"}, {"datarecto", data}};
    campos.insert(mais);
    return campos;
}

QVariantMap Pago(const QDate &data, const QVariantMap &mais = {})
{
    QVariantMap campos{{"ok", "Sim"}, {"datapagto", data}};
    campos.insert(mais);
    return campos;
}

std::string Texto(const QStringList &linhas)
{
    return linhas.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// Two owners at 60 % and 40 %: the March rent of 1.000,00 with a fine of 20,00 passed on in the
// payouts, a difference event counted for the declaration (50,00) shared out, the fee events as
// commission and the withheld tax; April fills the same two rows. An owner's job declares only
// that owner; the next job without one, every owner again.
TEST_P(TServidorRelatorioDimobTest, TwoOwnersRentFillsTheirRowsMonthByMonth)
{
    locacaoSemPartilhas(1, 10);
    partilhaCriar(10, 1, 60);
    partilhaCriar(10, 2, 40);
    recebivelCriar(100, 1, 3, QDate(2026, 3, 10), "1000.00", "LOCACAO", {}, Recebido(QDate(2026, 3, 5), {{"multa", "20.00"}}));
    recebivelCriar(101, 1, 3, QDate(2026, 3, 10), "50.00", {}, 1);
    recebivelCriar(102, 1, 4, QDate(2026, 4, 10), "1000.00", "LOCACAO", {}, Recebido(QDate(2026, 4, 6)));
    repasseCriar(300, 1, 1, 3, "600.00", Pago(QDate(2026, 3, 8), {{"multa", "12.00"}}));
    repasseCriar(301, 1, 2, 3, "400.00", Pago(QDate(2026, 3, 8), {{"multa", "8.00"}}));
    repasseCriar(302, 1, 1, 4, "600.00", Pago(QDate(2026, 4, 8)));
    repasseCriar(303, 1, 2, 4, "400.00", Pago(QDate(2026, 4, 8)));
    repasseCriar(310, 1, 1, 3, "-60.00", {}, 12);
    repasseCriar(311, 1, 2, 3, "-40.00", {}, 12);
    repasseCriar(312, 1, 1, 4, "-60.00", {}, 11);
    repasseCriar(313, 1, 2, 4, "-40.00", {}, 12);
    repasseCriar(320, 1, 1, 3, "-15.00", {}, 18);
    // Received outside the period and not received at all: neither counts.
    recebivelCriar(103, 1, 12, QDate(2025, 12, 10), "1000.00", "LOCACAO", {}, Recebido(QDate(2025, 12, 10)));
    recebivelCriar(104, 1, 5, QDate(2026, 5, 10), "1000.00");

    EXPECT_EQ(declaracaoPreparar(Ano2026()), 2);
    ASSERT_EQ(declaracaoExecutar(Ano2026()), "Concluido");
    const QStringList todos{"ALUG-1 LOCACAO 1 Ana Proprietária v3=642.00 v4=600.00 c3=60.00 c4=60.00 i3=15.00",
                            "ALUG-1 LOCACAO 2 Bruno Sócio v3=428.00 v4=400.00 c3=40.00 c4=40.00"};
    EXPECT_EQ(Texto(declaracoes()), Texto(todos));
    EXPECT_EQ(resultado<qint32>(Classe + "ProcessamentoRegistroAtual"), 2);
    EXPECT_EQ(resultado<QString>(Classe + "GetValorTotal"), "2.070,00");
    EXPECT_EQ(resultado<QString>(Classe + "GetValorTotalComissao"), "200,00");
    EXPECT_EQ(resultado<QString>(Classe + "GetValorTotalIR"), "15,00");

    {
        // Every column of a row.
        Reader r = banco().query("SELECT * FROM dimobs WHERE proprietario_id = 1");
    ASSERT_TRUE(r.next());
    const std::pair<const char *, QVariant> colunas[] = {
        {"administracao_id", 1}, {"imovel_id", 10}, {"cpfcnpjproprietario", "111.444.777-35"}, {"nomeproprietario", "Ana Proprietária"},
        {"cpfcnpjinquilinocomprador", "529.982.247-25"}, {"nomeinquilinocomprador", "Carla Inquilina"}, {"tipoimovel", "Casa"},
        {"endereco", "Rua das Flores, 10"}, {"cep", "80010-000"}, {"municipio", "Curitiba"}, {"uf", "PR"}, {"tiponegocio", "LOCACAO"},
        {"numerocontrato", "ALUG-1"}, {"datacontrato", QDate(2026, 1, 5)}, {"ok", "Sim"}, {"sessao", sessaoNome()}};
    for (const auto &[coluna, esperado] : colunas)
        EXPECT_EQ(r.value(QLatin1String(coluna)).toString().trimmed(), esperado.toString()) << coluna;
    EXPECT_TRUE(r.value(QStringLiteral("imovelempreendimento")).isNull());
    EXPECT_FALSE(r.value(QStringLiteral("datagravacao")).isNull());
    }

    EXPECT_EQ(declaracaoPreparar(Ano2026({{"ProprietarioId", "2"}})), 2) << "the same rows on both databases";
    ASSERT_EQ(declaracaoExecutar(Ano2026({{"ProprietarioId", "2"}})), "Concluido");
    EXPECT_EQ(Texto(declaracoes()), Texto({todos[1]}));
    EXPECT_EQ(resultado<QString>(Classe + "GetValorTotal"), "828,00");
    EXPECT_EQ(resultado<QString>(Classe + "GetValorTotalIR"), "0,00");

    ASSERT_EQ(declaracaoExecutar(Ano2026()), "Concluido");
    EXPECT_EQ(Texto(declaracoes()), Texto(todos));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM dimobs").toInt(), 2) << "the session's earlier rows are replaced";
}

// A bonus granted to the tenant (event 2) counts in the declaration through its event; a rental
// that does not pass it on to its owners paid them the rent without it, so the payout is declared
// with the bonus taken back out: the two rentals differ by the bonus.
TEST_P(TServidorRelatorioDimobTest, ABonusNotPassedOnIsTakenFromTheOwnersPayout)
{
    for (const auto &[locacao, repassar] : {std::pair{1, "Sim"}, std::pair{2, "Não"}}) {
        locacaoSemPartilhas(locacao, 10 * locacao, {{"repassarbonificacao", repassar}});
        partilhaCriar(10 * locacao, 1, 100);
        recebivelCriar(100 * locacao, locacao, 3, QDate(2026, 3, 10), "1000.00", "LOCACAO", {}, Recebido(QDate(2026, 3, 5)));
        recebivelCriar(100 * locacao + 1, locacao, 3, QDate(2026, 3, 10), "-100.00", {}, 2);
        repasseCriar(300 + locacao, locacao, 1, 3, "900.00", Pago(QDate(2026, 3, 8)));
    }
    ASSERT_EQ(declaracaoExecutar(Ano2026()), "Concluido");
    EXPECT_EQ(Texto(declaracoes()), Texto({"ALUG-1 LOCACAO 1 Ana Proprietária v3=800.00", "ALUG-2 LOCACAO 1 Ana Proprietária v3=900.00"}));

    // An agency whose bonus does not count for the declaration still takes it back out of a payout
    // that did not pass it on.
    banco().execute(QStringLiteral("UPDATE locacao_eventos SET eventosomardimob = 'Não' WHERE id = 2"));
    ASSERT_EQ(declaracaoExecutar(Ano2026()), "Concluido");
    EXPECT_EQ(Texto(declaracoes()), Texto({"ALUG-1 LOCACAO 1 Ana Proprietária v3=900.00", "ALUG-2 LOCACAO 1 Ana Proprietária v3=1000.00"}));
}

// The fee retained on a deposit counts as commission with the first rent once the deposit's payout
// was settled; a deposit never received retained nothing.
TEST_P(TServidorRelatorioDimobTest, ADepositsFeeCountsOnlyOnceRetained)
{
    for (const auto &[locacao, depositoPago] : {std::pair{1, false}, std::pair{2, true}}) {
        locacaoSemPartilhas(locacao, 10 * locacao);
        partilhaCriar(10 * locacao, 1, 100);
        recebivelCriar(100 * locacao, locacao, 1, QDate(2026, 3, 10), "1000.00", "LOCACAO", {}, Recebido(QDate(2026, 3, 10)));
        repasseCriar(300 + locacao, locacao, 1, 1, "1000.00", Pago(QDate(2026, 3, 12)));
        repasseCriar(310 + locacao, locacao, 1, 1, "-100.00", {}, 12);
        const qint32 taxa = 320 + locacao;
        ::documentoCriar(banco(), "contapagars", taxa,
                         {{"documento", QStringLiteral("ALUG-%1 - Depósito").arg(locacao)}, {"valor", "-200.00"}, {"locacao_id", locacao},
                          {"proprietario_id", 1}, {"tipodespesa", "DEPOSITO"}, {"locacao_evento_id", 12}});
        ::parcelaCriar(banco(), "contapagar_parcelas", taxa, taxa,
                       {{"parcela", 1}, {"valorparcela", "-200.00"}, {"vencimento", QDate(2026, 2, 10)},
                        {"ok", depositoPago ? "Sim" : "Não"}, {"datapagto", depositoPago ? QVariant(QDate(2026, 2, 12)) : QVariant()}});
    }
    ASSERT_EQ(declaracaoExecutar(Ano2026()), "Concluido");
    EXPECT_EQ(Texto(declaracoes()), Texto({"ALUG-1 LOCACAO 1 Ana Proprietária v3=1000.00 c3=100.00",
                                            "ALUG-2 LOCACAO 1 Ana Proprietária v3=1000.00 c3=300.00"}));
}

// Guaranteed rent is declared from the payouts: paid on 28/02 for the March rent, in February; of a
// rental with two owners, each payout once and only for its own owner, even with a renewal's
// receivable beside. An agency-owned property declares the share of the rent received and of its
// charges.
TEST_P(TServidorRelatorioDimobTest, GuaranteedRentAndAgencyOwnedProperty)
{
    locacaoSemPartilhas(2, 20, {{"garantiameses", 12}});
    partilhaCriar(20, 1, 100);
    recebivelCriar(200, 2, 3, QDate(2026, 3, 10), "1000.00");
    repasseCriar(400, 2, 1, 3, "900.00", Pago(QDate(2026, 2, 28)));

    locacaoSemPartilhas(3, 30, {{"garantiameses", 12}});
    partilhaCriar(30, 1, 50);
    partilhaCriar(30, 2, 50);
    recebivelCriar(210, 3, 3, QDate(2026, 3, 10), "1000.00");
    ::documentoCriar(banco(), "contarecebers", 211,
                     {{"documento", "ALUG-3-R"}, {"locacao_id", 3}, {"inquilinocomprador_id", 1}, {"tiporeceita", "LOCACAO"}});
    ::parcelaCriar(banco(), "contareceber_parcelas", 211, 211, {{"parcela", 13}, {"valorparcela", "1100.00"}, {"vencimento", QDate(2027, 1, 10)}});
    repasseCriar(410, 3, 1, 3, "500.00", Pago(QDate(2026, 3, 5)));
    repasseCriar(411, 3, 2, 3, "500.00", Pago(QDate(2026, 3, 5)));
    repasseCriar(412, 3, 2, 4, "500.00") /* not paid */;

    locacaoSemPartilhas(4, 40, {{"modorepasselocacao", "Imóvel próprio (administradora)"}});
    partilhaCriar(40, 1, 50);
    partilhaCriar(40, 2, 50);
    recebivelCriar(220, 4, 3, QDate(2026, 3, 10), "1000.00", "LOCACAO", {}, Recebido(QDate(2026, 3, 5), {{"multa", "20.00"}}));

    EXPECT_EQ(declaracaoPreparar(Ano2026()), 4);
    ASSERT_EQ(declaracaoExecutar(Ano2026()), "Concluido");
    EXPECT_EQ(Texto(declaracoes()), Texto({"ALUG-2 LOCACAO 1 Ana Proprietária v2=900.00",
                                           "ALUG-3 LOCACAO 1 Ana Proprietária v3=500.00",
                                           "ALUG-3 LOCACAO 2 Bruno Sócio v3=500.00",
                                           "ALUG-4 LOCACAO 1 Ana Proprietária v3=510.00",
                                           "ALUG-4 LOCACAO 2 Bruno Sócio v3=510.00"}));
    EXPECT_EQ(resultado<QString>(Classe + "GetValorTotal"), "2.920,00");
}

// More rentals than the job reads in one go, each of its own rent and shape: one owner or two
// (60 % and 40 %), a contract whose last rent falls in March to June, February billed but never
// received, a commission in January, and every fifth property the agency's own (its shares of the
// rent and of the fine). Each row holds its own contract's months only, in the whole job and in an
// owner's job.
TEST_P(TServidorRelatorioDimobTest, ManyRentalsEachKeepTheirOwnMonths)
{
    const QStringList nomes{{}, "Ana Proprietária", "Bruno Sócio"};
    const auto reais = [](qint64 centavos) { return Currency::fromCents(centavos).toInvariantText(); };
    QStringList todos, doBruno;
    banco().begin();
    for (int k = 1; k <= 130; ++k) {
        const int imovel = 1000 + k;
        const bool proprio = k % 5 == 0;
        const QList<std::pair<int, int>> partilhas = k % 2 == 0 ? QList<std::pair<int, int>>{{1, 60}, {2, 40}} : QList<std::pair<int, int>>{{1, 100}};
        const int ultimoMes = 3 + k % 4;
        const bool fevereiroEmAberto = k % 3 == 0;
        locacaoSemPartilhas(k, imovel, proprio ? QVariantMap{{"modorepasselocacao", "Imóvel próprio (administradora)"}} : QVariantMap{});
        for (const auto &[dono, porcentagem] : partilhas)
            partilhaCriar(imovel, dono, porcentagem);
        const qint64 aluguel = (1000 + k) * 100; // cents
        QMap<int, QString> valores; // by owner: the months' values, then January's commission
        for (int mes = 1; mes <= ultimoMes; ++mes) {
            const bool recebido = !(fevereiroEmAberto && mes == 2);
            const int recebivel = 100000 + k * 100 + mes;
            recebivelCriar(recebivel, k, mes, QDate(2026, mes, 10), reais(aluguel), "LOCACAO", {},
                           recebido ? Recebido(QDate(2026, mes, 8), {{"multa", "10.00"}}) : QVariantMap{});
            for (const auto &[dono, porcentagem] : partilhas) {
                const qint64 parte = aluguel * porcentagem / 100;
                if (!proprio)
                    repasseCriar(recebivel * 10 + dono, k, dono, mes, reais(parte), recebido ? Pago(QDate(2026, mes, 12)) : QVariantMap{});
                if (recebido)
                    valores[dono] += QStringLiteral(" v%1=%2").arg(mes).arg(reais(proprio ? parte + 1000 * porcentagem / 100 : parte));
            }
        }
        for (const auto &[dono, porcentagem] : partilhas) {
            if (!proprio) {
                const qint64 comissao = aluguel * porcentagem / 1000;
                repasseCriar(300000 + k * 10 + dono, k, dono, 1, reais(-comissao), {}, 12);
                valores[dono] += QStringLiteral(" c1=%1").arg(reais(comissao));
            }
            const QString linha = QStringLiteral("ALUG-%1 LOCACAO %2 %3").arg(k).arg(dono).arg(nomes[dono]) + valores[dono];
            todos << linha;
            if (dono == 2)
                doBruno << linha;
        }
    }
    banco().commit();
    todos.sort();
    doBruno.sort();

    ASSERT_EQ(declaracaoExecutar(Ano2026()), "Concluido");
    EXPECT_EQ(Texto(declaracoes()), Texto(todos));
    ASSERT_EQ(declaracaoExecutar(Ano2026({{"ProprietarioId", "2"}})), "Concluido");
    EXPECT_EQ(Texto(declaracoes()), Texto(doBruno));
}

// A sale the agency does not administer, signed on 10/07 with two owners at 50 %: two rows in July
// with half the value and half the commission. An administered sale declares each instalment
// received; charges its payout did not pass on count as commission. What the declaration file reads
// besides: the sale's receipts before and within the period, the owner's share of a sale's price
// and commission, the property's number and complement.
TEST_P(TServidorRelatorioDimobTest, SalesAndTheirReceipts)
{
    vendaCriar(1, 50,
               {{"datacontrato", QDate(2026, 7, 10)}, {"valorvenda", "300000.00"}, {"valorcomissaovenda", "18000.00"},
                {"modorepassevenda", "Venda direta pelo proprietário"}},
               {{1, 50}, {2, 50}});
    vendaCriar(2, 60, {{"datacontrato", QDate(2025, 1, 10)}, {"valorvenda", "90000.00"}, {"modorepassevenda", "Venda administrada pela imobiliária"}},
               {{1, 100}});
    ::documentoCriar(banco(), "contarecebers", 600, {{"venda_id", 2}, {"inquilinocomprador_id", 1}, {"tiporeceita", "FINANCIAMENTO"}});
    ::parcelaCriar(banco(), "contareceber_parcelas", 601, 600,
                   Recebido(QDate(2026, 5, 15), {{"parcela", 1}, {"valorparcela", "2000.00"}, {"multa", "40.00"}, {"tarifabancaria", "2.50"}}));
    ::parcelaCriar(banco(), "contareceber_parcelas", 602, 600,
                   Recebido(QDate(2026, 6, 15), {{"parcela", 2}, {"valorparcela", "2000.00"}, {"multa", "40.00"}}));
    ::parcelaCriar(banco(), "contareceber_parcelas", 603, 600, {{"parcela", 3}, {"valorparcela", "2000.00"}});
    ::documentoCriar(banco(), "contarecebers", 610, {{"venda_id", 2}, {"inquilinocomprador_id", 1}, {"tiporeceita", "ENTRADA"}});
    ::parcelaCriar(banco(), "contareceber_parcelas", 611, 610, Recebido(QDate(2025, 1, 10), {{"parcela", 1}, {"valorparcela", "10000.00"}}));
    for (const auto &[id, parcela, multa] : {std::tuple{620, 1, "40.00"}, std::tuple{621, 2, "30.00"}}) {
        ::documentoCriar(banco(), "contapagars", id, {{"venda_id", 2}, {"proprietario_id", 1}, {"tipodespesa", "REPASSE"}});
        ::parcelaCriar(banco(), "contapagar_parcelas", id, id,
                       {{"parcela", parcela}, {"valorparcela", "1900.00"}, {"multa", multa}, {"retencaohonorario", "-100.00"}});
    }

    EXPECT_EQ(declaracaoPreparar(Ano2026()), 4);
    ASSERT_EQ(declaracaoExecutar(Ano2026()), "Concluido");
    EXPECT_EQ(Texto(declaracoes()), Texto({"9001 VENDA  Ana Proprietária v7=150000.00 c7=9000.00",
                                           "9001 VENDA  Bruno Sócio v7=150000.00 c7=9000.00",
                                           "9002 VENDA 1 Ana Proprietária v5=2040.00 v6=2010.00 c5=100.00 c6=110.00"}));
    EXPECT_EQ(resultado<QString>(Classe + "GetValorTotal"), "304.050,00");
    EXPECT_EQ(resultado<QString>(Classe + "GetValorTotalComissao"), "18.210,00");
    EXPECT_EQ(dinheiro("SELECT vendavalortotal FROM dimobs WHERE numerocontrato = '9002'"), Currency::fromUnits(90000));
    // Every contract column of the sales' rows: the property's, the sale's and its buyer's.
    for (const auto &[contrato, imovel, venda, data, valor] : {std::tuple{"9001", 50, 1, QDate(2026, 7, 10), 300000},
                                                                std::tuple{"9002", 60, 2, QDate(2025, 1, 10), 90000}}) {
        Reader r = banco().query("SELECT * FROM dimobs WHERE numerocontrato = :contrato", {{"contrato", contrato}});
        int linhas = 0;
        while (r.next()) {
            ++linhas;
            const std::pair<const char *, QVariant> colunas[] = {
                {"administracao_id", venda}, {"imovel_id", imovel}, {"cpfcnpjinquilinocomprador", "529.982.247-25"},
                {"nomeinquilinocomprador", "Carla Inquilina"}, {"tipoimovel", "Casa"}, {"endereco", "Rua das Flores, 10 Casa 2"},
                {"cep", "80020-000"}, {"municipio", "Curitiba"}, {"uf", "PR"}, {"tiponegocio", "VENDA"}, {"datacontrato", data}};
            for (const auto &[coluna, esperado] : colunas)
                EXPECT_EQ(r.value(QLatin1String(coluna)).toString().trimmed(), esperado.toString()) << contrato << ' ' << coluna;
            EXPECT_EQ(r.currency(QStringLiteral("vendavalortotal")), Currency::fromUnits(valor)) << contrato;
        }
        EXPECT_EQ(linhas, venda == 1 ? 2 : 1) << contrato;
    }

    EXPECT_EQ(resultado<QString>(Classe + "VendaTotalAnterior", qint32(2), QStringLiteral("01/01/2026")), "10000");
    EXPECT_EQ(resultado<QString>(Classe + "VendaTotalPerido", qint32(2), QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026")), "4082,5");
    EXPECT_EQ(resultado<QString>(Classe + "VendaTotalAnterior", qint32(1), QStringLiteral("01/01/2026")), "0");
    EXPECT_EQ(erro(Classe + "VendaTotalAnterior", qint32(2), QStringLiteral("31/02/2026")), "'31/02/2026' is not a valid date");
    const auto valorComissao = [&](qint32 venda, qint32 proprietario) {
        const QCborArray saida = chamar(Classe + "VendaValorComissao", venda, proprietario);
        return std::pair{ValueCodec<Currency>::fromCbor(saida.at(0)), ValueCodec<Currency>::fromCbor(saida.at(1))};
    };
    EXPECT_EQ(valorComissao(1, 2), std::pair(Currency::fromUnits(150000), Currency::fromUnits(9000)));
    EXPECT_EQ(valorComissao(2, 1), std::pair(Currency::fromUnits(90000), Currency()));
    EXPECT_EQ(valorComissao(2, 2), std::pair(Currency(), Currency())) << "no share of that sale";
    EXPECT_EQ(resultado<QString>(Classe + "ImovelNumeroComplemento", qint32(60)), "10 Casa 2");
}

// An empty period: no row selected, "Concluido", no rows and totals "0,00". Parameters that do not
// read, another account or another session are refused.
TEST_P(TServidorRelatorioDimobTest, AnEmptyPeriodAndRefusedParameters)
{
    locacaoSemPartilhas(1, 10);
    partilhaCriar(10, 1, 100);
    recebivelCriar(100, 1, 3, QDate(2026, 3, 10), "1000.00", "LOCACAO", {}, Recebido(QDate(2026, 3, 5)));
    inserir("dimobs", {{"id", 1}, {"sessao", sessaoNome()}});

    const QVariantMap vazio{{"DataInicial", "01/01/2027"}, {"DataFinal", "31/12/2027"}};
    EXPECT_EQ(declaracaoPreparar(vazio), 0);
    ASSERT_EQ(declaracaoExecutar(vazio), "Concluido");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM dimobs").toInt(), 0);
    for (const char *total : {"GetValorTotal", "GetValorTotalComissao", "GetValorTotalIR"})
        EXPECT_EQ(resultado<QString>(Classe + total), "0,00") << total;

    const QString casos[] = {"{", json({{"DataInicial", "31/02/2026"}, {"DataFinal", "31/03/2026"}}), json({{"DataFinal", "31/03/2026"}}),
                             json(Ano2026({{"ProprietarioId", "abc"}}))};
    for (const QString &caso : casos)
        EXPECT_EQ(erro(Classe + "ProcessamentoPreparar", caso), "Erro ao ler os parâmetros") << caso.toStdString();
    EXPECT_EQ(erro(Classe + "ProcessamentoPreparar", json(Ano2026({{"Conta", "outra-conta"}}))), "A conta informada não é a desta sessão.");
    EXPECT_EQ(erro(Classe + "Processar", QStringLiteral("sessao-de-outro")), "A sessão informada não é a sua.");
}

// Rows that cannot be written: "Erro: " and the database's message, the log, and no row.
TEST_P(TServidorRelatorioDimobTest, AFailedJobWritesNoRowAndLogsTheError)
{
    locacaoSemPartilhas(1, 10);
    partilhaCriar(10, 1, 100);
    recebivelCriar(100, 1, 3, QDate(2026, 3, 10), "1000.00", "LOCACAO", {}, Recebido(QDate(2026, 3, 5)));
    falhaProvocar("dimobs", "INSERT");
    const QString log = QDir(TscServerContainer::instancia().logs().pasta()).filePath("LogDimob.TempLog");
    QFile::remove(log);

    const QString status = declaracaoExecutar(Ano2026());
    EXPECT_TRUE(status.startsWith("Erro: ") && status.contains("falha provocada")) << status.toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM dimobs").toInt(), 0);
    EXPECT_EQ(resultado<QString>(Classe + "GetValorTotal"), "0,00");
    QFile arquivo(log);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(arquivo.readAll()).contains("falha provocada"));
}

// An owner's payout is known by its kind, the spaces around it aside, with an event or without one;
// the fee and the tax withheld come from their events' payables.
TEST_P(TServidorRelatorioDimobTest, APayoutIsKnownByItsKindWhateverItsSpaces)
{
    locacaoSemPartilhas(1, 10);
    partilhaCriar(10, 1, 100);
    struct Repasse {
        int mes;
        const char *tipo;
        QVariant evento;
    };
    const Repasse repasses[] = {{3, "REPASSE", {}}, {4, " REPASSE", {}}, {5, " REPASSE  ", 1}};
    for (const Repasse &r : repasses) {
        recebivelCriar(100 + r.mes, 1, r.mes, QDate(2026, r.mes, 10), "1000.00", "LOCACAO", {}, Recebido(QDate(2026, r.mes, 5)));
        repasseCriar(300 + r.mes, 1, 1, r.mes, "900.00", Pago(QDate(2026, r.mes, 8)), r.evento);
        banco().execute(QStringLiteral("UPDATE contapagars SET tipodespesa = :tipo WHERE id = :id"), {{"tipo", r.tipo}, {"id", 300 + r.mes}});
    }
    repasseCriar(310, 1, 1, 3, "-80.00", {}, 12);
    repasseCriar(311, 1, 1, 4, "-10.00", {}, 18);
    ASSERT_EQ(declaracaoExecutar(Ano2026()), "Concluido");
    EXPECT_EQ(Texto(declaracoes()), Texto({"ALUG-1 LOCACAO 1 Ana Proprietária v3=900.00 v4=900.00 v5=900.00 c3=80.00 i4=10.00"}));
}

// A read that fails on a connection beside the job's fails the job as a failed write does: "Erro: "
// with the database's message, and no row. Each case takes away a column that one of those reads
// alone asks for (the events of the receivables, the development's name) and puts it back.
TEST_P(TServidorRelatorioDimobTest, AReadBesideTheJobThatFailsFailsTheJob)
{
    locacaoSemPartilhas(1, 10);
    partilhaCriar(10, 1, 100);
    recebivelCriar(100, 1, 3, QDate(2026, 3, 10), "1000.00", "LOCACAO", {}, Recebido(QDate(2026, 3, 5)));
    repasseCriar(300, 1, 1, 3, "1000.00", Pago(QDate(2026, 3, 8)));
    ASSERT_EQ(declaracaoExecutar(Ano2026()), "Concluido");
    struct Caso {
        const char *tabela, *coluna, *tipo;
    };
    const Caso casos[] = {
        {"locacao_eventos", "eventosomardimob", "VARCHAR(3)"},
        {"empreendimentos", "nome", "VARCHAR(50)"},
    };
    for (const Caso &caso : casos) {
        banco().execute(QStringLiteral("ALTER TABLE %1 DROP %2").arg(QLatin1String(caso.tabela), QLatin1String(caso.coluna)));
        const QString status = declaracaoExecutar(Ano2026());
        EXPECT_TRUE(status.startsWith("Erro: ") && status.contains(QLatin1String(caso.coluna), Qt::CaseInsensitive))
            << caso.coluna << ": " << status.toStdString();
        EXPECT_EQ(valor("SELECT COUNT(*) FROM dimobs").toInt(), 0) << caso.coluna;
        banco().execute(QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(QLatin1String(caso.tabela), QLatin1String(caso.coluna), QLatin1String(caso.tipo)));
    }
}

// A job takes what was read beside its preparation; a job started again without one reads anew
// and declares the owner as renamed since. A preparation that fails leaves nothing for the next
// job: the earlier selection is not declared again.
TEST_P(TServidorRelatorioDimobTest, AJobStartedAgainWithoutAPreparationReadsAnew)
{
    locacaoSemPartilhas(1, 10);
    partilhaCriar(10, 1, 100);
    recebivelCriar(100, 1, 3, QDate(2026, 3, 10), "1000.00", "LOCACAO", {}, Recebido(QDate(2026, 3, 5)));
    repasseCriar(300, 1, 1, 3, "900.00", Pago(QDate(2026, 3, 8)));
    ASSERT_EQ(declaracaoPreparar(Ano2026()), 1);
    for (const QString &nome : {QStringLiteral("Ana Proprietária"), QStringLiteral("Ana Renomeada")}) {
        banco().execute(QStringLiteral("UPDATE proprietarios SET nomerazao = :n WHERE id = 1"), {{"n", nome}});
        chamar(Classe + "Processar", sessaoNome());
        ASSERT_EQ(trabalhoAguardar(Classe), "Concluido") << nome.toStdString();
        EXPECT_EQ(Texto(declaracoes()), QStringLiteral("ALUG-1 LOCACAO 1 %1 v3=900.00").arg(nome).toStdString());
    }

    EXPECT_EQ(erro(Classe + "ProcessamentoPreparar", json({{"DataInicial", "31/02/2026"}, {"DataFinal", "31/12/2026"}})),
              "Erro ao ler os parâmetros");
    chamar(Classe + "Processar", sessaoNome());
    ASSERT_EQ(trabalhoAguardar(Classe), "Concluido");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM dimobs").toInt(), 0);
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(TServidorRelatorioDimobTest);

// Before a job writes its rows, the session's earlier ones go, whatever their age, and so does
// every row older than 48 hours, whatever its session; a row without a date stays. Inside a
// transaction the caller opened the removal is part of it: rolled back, every row is back.
TEST_P(TServidorRelatorioDimobTest, ClearingRemovesTheSessionsRowsAndTheOldOnesTogether)
{
    const QDateTime agora(QDate(2026, 3, 10), QTime(12, 0));
    FixedClock relogio(agora);
    struct Caso {
        qint32 id;
        const char *sessao;
        std::optional<int> horas; // the row's age; none: no date
        bool fica;
    };
    const Caso casos[] = {
        {1, "minha", 0, false},        {2, "minha", 100, false},  {3, "minha", std::nullopt, false},
        {4, "outra", 0, true},         {5, "outra", 47, true},    {6, "outra", 49, false},
        {7, "outra", std::nullopt, true}, {8, "terceira", 1000, false},
    };
    for (const Caso &caso : casos) {
        QVariantMap campos{{"id", caso.id}, {"sessao", caso.sessao}, {"ok", "Sim"}};
        campos.insert("datagravacao", caso.horas ? QVariant(agora.addSecs(-*caso.horas * 3600)) : QVariant(QMetaType::fromType<QDateTime>()));
        inserir("dimobs", campos);
    }
    const auto ids = [this] {
        QStringList l;
        Reader r = banco().query(QStringLiteral("SELECT id FROM dimobs ORDER BY id"));
        while (r.next())
            l << r.value(0).toString();
        return l.join(QLatin1Char(','));
    };
    QStringList todos, ficam;
    for (const Caso &caso : casos) {
        todos << QString::number(caso.id);
        if (caso.fica)
            ficam << QString::number(caso.id);
    }

    banco().begin();
    TServidorRelatorio::DeletarTodos(banco(), QStringLiteral("dimobs"), QStringLiteral("minha"));
    EXPECT_TRUE(banco().inTransaction());
    EXPECT_EQ(ids(), ficam.join(QLatin1Char(',')));
    banco().rollback();
    EXPECT_EQ(ids(), todos.join(QLatin1Char(',')));

    TServidorRelatorio::DeletarTodos(banco(), QStringLiteral("dimobs"), QStringLiteral("minha"));
    EXPECT_FALSE(banco().inTransaction());
    EXPECT_EQ(ids(), ficam.join(QLatin1Char(',')));
}
