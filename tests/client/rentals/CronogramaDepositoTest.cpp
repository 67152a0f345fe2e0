// The deposit (the tenant's receivable, the owners' payables and the fee on them) and the fire
// insurances (the event on the rents and the insurer's payable).
#include "CronogramaTeste.h"

namespace {

// Starts from a fresh base contract on each call, so the cases share no state. The destination
// decides whether the deposit is booked at all and whether a fee is taken; the mode decides
// whether the owners get payables.
LocacaoDados comDeposito(const char *valor, int parcelas, const QString &destino, const QString &modo = LocacaoTextos::ModoAdministrada)
{
    LocacaoDados c = contratoBase();
    c.TipoGarantia = LocacaoTextos::GarantiaDeposito;
    c.DestinoDeposito = destino;
    c.ValorDeposito = reais(valor);
    c.ParcelamentoDeposito = parcelas;
    c.ModoRepasseLocacao = modo;
    return c;
}

// Each line is divided among the owners, and the fee is a tenth of an owner's total: 60% of
// 1.000,00 is 600,00 a line, 1.800,00 in all, fee 180,00. Cents that do not divide go to the end:
// 1.000,00 in three gives 333,33, 333,33 and 333,34, and the last owner's last line is 111,12, so
// that 111,11 + 111,11 + 111,12 closes the 333,34.
TEST(CronogramaDeposito, TenantReceivableOwnersPayablesAndFees)
{
    struct Caso {
        const char *nome;
        LocacaoDados contrato;
        QList<LocacaoProprietarioDados> donos;
        QList<const char *> linhas;                  // the tenant's
        QList<QList<const char *>> linhasDonos;      // each owner's
        QList<const char *> taxas;                   // the fee event of each owner
    } casos[] = {
        {"3.000,00 in 3, 60/40, fee kept", comDeposito("3.000,00", 3, LocacaoTextos::DepositoReterHonorarios), {dono(1, 60), dono(2, 40)},
         {"1.000,00", "1.000,00", "1.000,00"}, {{"600,00", "600,00", "600,00"}, {"400,00", "400,00", "400,00"}}, {"180,00", "120,00"}},
        {"1.000,00 in 3, thirds, fee not kept", comDeposito("1.000,00", 3, LocacaoTextos::DepositoNaoReterHonorarios),
         {dono(1, 33.33333), dono(2, 33.33333), dono(3, 33.33333)}, {"333,33", "333,33", "333,34"},
         {{"111,11", "111,11", "111,11"}, {"111,11", "111,11", "111,11"}, {"111,11", "111,11", "111,12"}}, {}},
        {"not administered: the tenant's only", comDeposito("1.500,00", 1, LocacaoTextos::DepositoReterHonorarios, LocacaoTextos::ModoNaoAdministrada),
         {dono(1, 100)}, {"1.500,00"}, {}, {}},
        {"not in the finance", comDeposito("1.500,00", 1, QStringLiteral("Não contabilizar no financeiro")), {dono(1, 100)}, {}, {}, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const CronogramaGerado g = gerar(caso.contrato, caso.donos);
        // An empty list of tenant lines stands for no receivable at all, not for a header without
        // lines.
        ASSERT_EQ(g.Deposito.has_value(), !caso.linhas.isEmpty());
        // Without a receivable the optional is empty, so the checks below must not dereference it.
        if (caso.linhas.isEmpty())
            continue;
        EXPECT_EQ(g.Deposito->Cabecalho.FValor, caso.contrato.ValorDeposito);
        EXPECT_EQ(g.Deposito->Cabecalho.FTipoReceita, QStringLiteral("DEPOSITO"));
        EXPECT_EQ(g.Deposito->Cabecalho.FDocumento, QStringLiteral("2016001 - Depósito"));
        ASSERT_EQ(g.Deposito->Parcelas.size(), caso.linhas.size());
        for (int k = 0; k < caso.linhas.size(); ++k) {
            EXPECT_EQ(texto(g.Deposito->Parcelas[k].FValorParcela), QString::fromLatin1(caso.linhas[k]));
            // The first line is due on the day the contract takes effect, and each further one a
            // month later.
            EXPECT_EQ(g.Deposito->Parcelas[k].FVencimento, Dates::addMonths(caso.contrato.DataVigorar, k));
        }
        ASSERT_EQ(g.DepositosProprietarios.size(), caso.linhasDonos.size());
        for (int j = 0; j < caso.linhasDonos.size(); ++j) {
            const ContaPagarGerada &p = g.DepositosProprietarios[j];
            EXPECT_EQ(p.Cabecalho.FTipoDespesa, QStringLiteral("DEPOSITO"));
            // The owner's header must equal the sum of that owner's rounded lines, so with thirds
            // the last owner has 333,34 and the others 333,33.
            EXPECT_EQ(texto(p.Cabecalho.FValor), texto(somaLinhas(p.Parcelas)));
            for (int k = 0; k < caso.linhasDonos[j].size(); ++k)
                EXPECT_EQ(texto(p.Parcelas[k].FValorParcela), QString::fromLatin1(caso.linhasDonos[j][k])) << "owner " << j << " line " << k;
        }
        ASSERT_EQ(g.DepositoTaxas.size(), caso.taxas.size());
        for (int j = 0; j < caso.taxas.size(); ++j) {
            const EventoPedido &t = g.DepositoTaxas[j];
            EXPECT_EQ(t.EventoId, 12);
            EXPECT_EQ(texto(t.Valor), QString::fromLatin1(caso.taxas[j]));
            EXPECT_EQ(t.Documento, QStringLiteral("2016001 - Depósito"));
            EXPECT_EQ(t.OrigemEvento, QStringLiteral("Deposito"));
            // The fee is one event for the owner's whole deposit, due with the first rent, even
            // when the deposit itself is paid in several lines.
            EXPECT_EQ(t.Vencimento, caso.contrato.Vencto1Aluguel);
            EXPECT_EQ(t.Quantidade, 1);
            // The events are expected in the order of the owners passed in, which is what lets the
            // same index serve both lists.
            EXPECT_EQ(t.ChvPrincipal, caso.donos[j].ProprietarioId);
        }
    }
}

TEST(CronogramaSeguro, EventOnTheRentsAndInsurerPayable)
{
    LocacaoDados c = contratoBase("06/01/2016", "05/02/2016");
    c.Vigencia = 12;
    // The last two numbers place and divide the premium. With 2 and 6, 600,00 becomes six events
    // of 100,00 starting two months after the first rent's due date: 05/02 leads to 05/04. The
    // third insurance has zero instalments and must yield neither an event nor a payable.
    const QList<LocacaoSeguroDados> seguros{
        {31, QStringLiteral("Incêndio"), QStringLiteral("AP-2016-118"), dia("01/02/2016"), reais("600,00"), 2, 6},
        {32, QStringLiteral("Incêndio"), QStringLiteral("AP-9"), dia("01/02/2016"), reais("1.000,00"), 1, 3},
        {33, QStringLiteral("Incêndio"), QStringLiteral("AP-0"), dia("01/02/2016"), reais("100,00"), 1, 0},
    };
    const CronogramaGerado g = gerar(c, {dono(1, 100)}, {}, seguros);
    ASSERT_EQ(g.Seguradoras.size(), 2);
    // The tenant's list mixes kinds of event, such as the bank tariff, so the insurance ones are
    // picked out by their id before being counted.
    QList<EventoPedido> eventos;
    for (const EventoPedido &e : g.EventosInquilino)
        if (e.EventoId == 20)
            eventos.append(e);
    ASSERT_EQ(eventos.size(), 2);
    EXPECT_EQ(texto(eventos[0].Valor), QStringLiteral("100,00"));
    EXPECT_EQ(eventos[0].Quantidade, 6);
    EXPECT_EQ(eventos[0].Parcela, 2);
    EXPECT_EQ(texto(eventos[0].Vencimento), QStringLiteral("05/04/2016"));
    EXPECT_EQ(eventos[0].OrigemEvento, QStringLiteral("LocacaoImovelSeguro"));

    const ContaPagarGerada &s = g.Seguradoras[0];
    // The payee is the insurer, whose id is the first value of the insurance, and not an owner of
    // the property.
    EXPECT_EQ(s.Cabecalho.FCadastroIdNome, QStringLiteral("OUTRO_ID"));
    EXPECT_EQ(s.Cabecalho.FCadastroId, 31);
    EXPECT_EQ(s.Cabecalho.FLocacaoEventoId, 20);
    EXPECT_EQ(s.Cabecalho.FDocumento, QStringLiteral("2016001 - Incêndio (AP-2016-118)"));
    EXPECT_EQ(s.Cabecalho.FTipoDespesa, QStringLiteral("EVENTO"));
    EXPECT_EQ(texto(s.Cabecalho.FDataEmissao), QStringLiteral("01/02/2016"));
    ASSERT_EQ(s.Parcelas.size(), 6);
    EXPECT_EQ(texto(s.Parcelas.first().FVencimento), QStringLiteral("05/04/2016"));
    // Six monthly lines from 05/04 end on 05/09, in step with the rents that carry the event.
    EXPECT_EQ(texto(s.Parcelas.last().FVencimento), QStringLiteral("05/09/2016"));
    EXPECT_EQ(s.Parcelas.last().FEventoDescricao, QStringLiteral("Incêndio"));

    // A premium that does not divide: the insurer's last line takes the cent.
    const ContaPagarGerada &t = g.Seguradoras[1];
    QStringList linhas;
    for (const TContaPagarParcela &p : t.Parcelas)
        linhas << texto(p.FValorParcela);
    EXPECT_EQ(linhas.join(QLatin1Char(' ')), QStringLiteral("333,33 333,33 333,34"));
    EXPECT_EQ(texto(t.Cabecalho.FValor), texto(somaLinhas(t.Parcelas)));

    // A daily contract has no insurance.
    c.TipoLocacao = LocacaoTextos::TipoTemporadaDia;
    // The insurances are the same as above and just the contract type has changed, so the empty
    // list can come from nothing else.
    EXPECT_TRUE(gerar(c, {dono(1, 100)}, {}, seguros).Seguradoras.isEmpty());
}

} // namespace
