// A generated schedule sent over TCP inside one server transaction, on both databases: the finance
// rows it leaves, and nothing at all when a step fails part-way.
#include "CronogramaTeste.h"
#include "LinhasBanco.h"

#include "client/rentals/LocacaoCronogramaEnvio.h"
#include "client/shell/TSM.h"
#include "platform/core/Errors.h"
#include "tests/client/users/ClienteUsuariosTeste.h"
#include "tests/support/JanelasTeste.h"

namespace {

class LocacaoCronogramaEnvioTeste : public ClienteUsuariosTeste {
protected:
    void SetUp() override
    {
        aplicacaoJanelas();
        ClienteUsuariosTeste::SetUp();
    }

    // 12 months from 10/01/2016 (first due 20/01, d = 11), owners 60/40, a deposit of 3.000,00 in 3
    // that pays the last rents, a fire insurance and a beneficiary.
    CronogramaGerado cronograma() const
    {
        LocacaoDados c = contratoBase();
        c.Id = 500;
        c.Vigencia = 12;
        c.DataContratoFinal = dia("09/01/2017");
        c.Repasse = 5;
        c.TipoGarantia = LocacaoTextos::GarantiaDeposito;
        c.DestinoDeposito = LocacaoTextos::DepositoReterHonorarios;
        c.ValorDeposito = reais("3.000,00");
        c.ParcelamentoDeposito = 3;
        c.TarifaBancaria = reais("3,50");
        LocacaoProprietarioDados a = dono(61, 60, 10), b = dono(62, 40, 10);
        a.TaxaAdministracaoValor = reais("60,00");
        b.TaxaAdministracaoValor = reais("40,00");
        const QList<LocacaoSeguroDados> seguros{{70, QStringLiteral("Incêndio"), QStringLiteral("AP-77"), dia("10/01/2016"), reais("600,00"), 1, 6}};
        return CronogramaLocacao(c, {a, b}, {{63, 25, QStringLiteral("Joana Prado")}}, seguros).Gerar({}, dia("01/06/2016"));
    }

    QStringList linhas(const QString &sql, const QList<int> &dinheiro) { return linhasBanco(banco(), sql, dinheiro); }
    int documentos() { return contagem(QStringLiteral("SELECT COUNT(*) FROM contarecebers WHERE locacao_id = 500"))
                              + contagem(QStringLiteral("SELECT COUNT(*) FROM contapagars WHERE locacao_id = 500")); }
};

TEST_P(LocacaoCronogramaEnvioTeste, EveryRowInOneTransactionOrNone)
{
    if (IsSkipped())
        return;
    const CronogramaGerado g = cronograma();
    const int eventos = g.DepositoTaxas.size() + g.EventosInquilino.size() + g.EventosProprietarios.size();
    ASSERT_EQ(eventos, 2 + 2 + 4); // deposit fees, tariff and insurance, two fees and two beneficiary shares

    // A failure at each event point (after the deposit, after the rents, after the payouts) leaves nothing.
    for (int falha : {1, 3, eventos}) {
        SCOPED_TRACE(falha);
        int n = 0;
        LocacaoCronogramaEnvio envio(*sm, [&](const EventoPedido &) {
            if (++n == falha)
                throw AppError(QStringLiteral("falha de teste"));
        });
        EXPECT_ANY_THROW(ExecutarEmTransacao(*sm, [&] { envio.Enviar(g); }));
        EXPECT_EQ(documentos(), 0);
        EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas")), 0);
        EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contapagar_parcelas")), 0);
    }
    // Without the event adder nothing is sent either.
    LocacaoCronogramaEnvio semEventos(*sm);
    EXPECT_ANY_THROW(ExecutarEmTransacao(*sm, [&] { semEventos.Enviar(g); }));
    EXPECT_EQ(documentos(), 0);

    QList<EventoPedido> lancados;
    LocacaoCronogramaEnvio envio(*sm, [&](const EventoPedido &e) { lancados.append(e); });
    ExecutarEmTransacao(*sm, [&] { envio.Enviar(g); });
    EXPECT_EQ(lancados.size(), eventos);

    // Documents: kind, person, amount; and each one's lines: count and sum.
    EXPECT_EQ(linhas(QStringLiteral("SELECT tiporeceita, inquilinocomprador_id, documento, valor FROM contarecebers "
                                    "WHERE locacao_id = 500 ORDER BY id"), {3}),
              (QStringList{QStringLiteral("DEPOSITO 40 2016001 - Depósito 3000.00"), QStringLiteral("LOCACAO 40 2016001 12000.00")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT c.tiporeceita, COUNT(*), SUM(p.valorparcela), SUM(p.diferenca) FROM contarecebers c "
                                    "JOIN contareceber_parcelas p ON p.contareceber_id = c.id WHERE c.locacao_id = 500 GROUP BY c.id, c.tiporeceita ORDER BY c.id"), {2, 3}),
              (QStringList{QStringLiteral("DEPOSITO 3 3000.00 0.00"), QStringLiteral("LOCACAO 13 12000.00 -3000.00")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT c.tipodespesa, COALESCE(c.proprietario_id, c.outro_id), c.valor, COUNT(*), "
                                    "SUM(p.valorparcela) FROM contapagars c JOIN contapagar_parcelas p ON p.contapagar_id = c.id "
                                    "WHERE c.locacao_id = 500 GROUP BY c.id, c.tipodespesa, c.proprietario_id, c.outro_id, c.valor ORDER BY c.id"), {2, 4}),
              (QStringList{QStringLiteral("DEPOSITO 61 1800.00 3 1800.00"), QStringLiteral("DEPOSITO 62 1200.00 3 1200.00"),
                           QStringLiteral("EVENTO 70 600.00 6 600.00"), QStringLiteral("REPASSE 61 7200.00 13 7200.00"),
                           QStringLiteral("REPASSE 62 4800.00 13 4800.00"),
                           // 25 % of 1.000,00 − 100,00 of fees, on each of the last owner's 13 payouts
                           QStringLiteral("BENEFICIARIO 63 2925.00 13 2925.00")}));
    // The pro-rata first and closing rents with their periods.
    EXPECT_EQ(linhas(QStringLiteral("SELECT p.parcela, p.vencimento, p.valorparcela, p.periodoinicio, p.periodofim "
                                    "FROM contareceber_parcelas p JOIN contarecebers c ON c.id = p.contareceber_id "
                                    "WHERE c.tiporeceita = 'LOCACAO' AND p.parcela IN (1, 13) ORDER BY p.parcela"), {2}),
              (QStringList{QStringLiteral("1 2016-01-20 366.67 2016-01-10 2016-01-20"), QStringLiteral("13 2017-01-10 633.33 2016-12-21 2017-01-09")}));
}

TAVREL_ON_BOTH_DATABASES(LocacaoCronogramaEnvioTeste);

} // namespace
