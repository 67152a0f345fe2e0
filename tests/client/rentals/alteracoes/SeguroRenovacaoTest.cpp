// The fire-insurance renewal on rental 15 (tenant 3, twelve rents of 1.000,00 due on the 10th from
// January 2016) over a real server on both databases, and the insurer's payable as data.
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/rentals/alteracoes/SeguroRenovacao.h"
#include "client/shell/ServidorProxy.h"
#include "platform/ui/ActionGuard.h"

namespace {

using namespace SeguroRenovacao;

// A valid policy by default; the tests vary only the starting rent, the number of parts and the
// premium. OutroId 70 matches the row that apoliceGravar inserts and the payable queries.
Apolice apolice(int parcela, int partes, double valor = 100)
{
    Apolice a;
    a.OutroId = 70;
    a.Tipo = QStringLiteral("Incêndio");
    a.NumeroApolice = QStringLiteral("AP-2016-77");
    a.VigenciaDe = QDate(2016, 3, 1);
    a.ValorSeguro = *Currency::fromDouble(valor);
    a.Parcela = parcela;
    a.ParcelaQuantidade = partes;
    return a;
}

TEST(SeguroRenovacaoRegras, TheInsurerIsOwedTheWholePremiumAMonthAfterEachRent)
{
    Contrato c;
    c.LocacaoId = 9;
    c.ContratoNumero = QStringLiteral("2024007");
    c.Vencto1Aluguel = QDate(2024, 1, 31);
    // Rent 3 of a contract starting on 31/01/2024 is due on 31/03, so the insurer's first
    // instalment falls on 30/04. The following dates return to the 31st where the month has one
    // (31/05), because they are not chained from the shortened date. The instalments are numbered
    // from 1, whatever the starting rent.
    const ContaPagarGerada conta = Seguradora(apolice(3, 3), c);
    EXPECT_EQ(conta.Cabecalho.FValor, Currency::fromUnits(100)) << "the header keeps the premium";
    EXPECT_EQ(conta.Cabecalho.FDocumento, QStringLiteral("2024007 - Incêndio"));
    EXPECT_EQ(conta.Cabecalho.FCadastroIdNome, QStringLiteral("OUTRO_ID"));
    QStringList partes;
    for (const TContaPagarParcela &p : conta.Parcelas)
        partes << QStringLiteral("%1 %2 %3").arg(p.FParcela).arg(p.FVencimento.toString(QStringLiteral("dd/MM/yyyy")), p.FValorParcela.toBrText());
    // Each part is 100,00 / 3 rounded to 33,33. The parts add up to 99,99 while the header holds
    // 100,00.
    EXPECT_EQ(partes, (QStringList{"1 30/04/2024 33,33", "2 31/05/2024 33,33", "3 30/06/2024 33,33"}));

    struct Caso {
        Apolice a;
        const char *recusa;
    };
    Apolice semSeguradora = apolice(3, 3);
    semSeguradora.OutroId = 0;
    // Each refused row breaks one rule and leaves the others satisfied, so the message can only
    // come from that rule.
    const Caso casos[] = {
        {apolice(3, 0), "Informe em quantas parcelas o seguro será cobrado."},
        {apolice(0, 3), "Informe a parcela do aluguel em que o seguro começa a ser cobrado."},
        {apolice(3, 3, 0), "Informe o valor do seguro."},
        {semSeguradora, "Informe a seguradora."},
        {apolice(3, 3), ""},
    };
    // Only the text before the first line break is compared. An accepted policy returns an empty
    // refusal, which also matches here.
    for (const Caso &caso : casos)
        EXPECT_EQ(Recusa(caso.a).section(QStringLiteral("\r\n"), 0, 0), QString::fromUtf8(caso.recusa)) << caso.recusa;
}

class SeguroRenovacaoTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        // Without the prepared rental the contract stays at its defaults, so the setup stops here.
        if (!aluguelPreparar())
            return;
        contrato.LocacaoId = Locacao;
        contrato.ContratoNumero = QStringLiteral("15");
        // The first rent's due date is the base for the later ones: rent 3 falls two months after
        // it.
        contrato.Vencto1Aluguel = vencimento(1);
        contrato.InquilinoId = 3;
    }
    // The policy row inside the renewal's transaction.
    std::function<void()> apoliceGravar()
    {
        // Returned as a callback so that Renovar decides when it runs, within its own transaction;
        // a later failure must then take this row back as well. The row's values are fixed and do
        // not follow the Apolice passed beside it.
        return [this] {
            sm->Utils().ExecutarQuery(QStringLiteral("INSERT INTO locacao_seguros (id, outro_id, locacao_id, numeroapolice, tipo, valorseguro, parcela,"
                                                     " parcelaquantidade) VALUES (1, 70, 15, 'AP-2016-77', 'Incêndio', 100, 3, 3)"));
        };
    }
    // The query must give the instalment first, the due date second and the amount under the name
    // valorparcela, as the first two are read by position and the last by name.
    QStringList textosDe(const QString &sql)
    {
        QStringList r;
        Reader l = banco().query(sql);
        while (l.next())
            r << QStringLiteral("%1 %2 %3").arg(l.value(0).toInt()).arg(l.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                                                          l.currency(QStringLiteral("valorparcela")).toBrText());
        return r;
    }
    Contrato contrato;
};

TEST_P(SeguroRenovacaoTest, ThePolicyTheTenantsPartsAndTheInsurersInstalmentsGoTogether)
{
    ASSERT_TRUE(ActionGuard::run([&] { Renovar(*sm, *modulos, apolice(3, 3), contrato, apoliceGravar()); }));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM locacao_seguros").toInt(), 1);
    // The tenant's parts keep the rents' own numbers, 3 to 5, while the insurer's below are
    // numbered from 1 and fall one month later.
    EXPECT_EQ(textosDe("SELECT p.parcela, p.vencimento, p.valorparcela FROM contareceber_parcelas p JOIN contarecebers d ON d.id = p.contareceber_id"
                       " WHERE d.locacao_evento_id = 20 ORDER BY p.parcela"),
              (QStringList{"3 10/03/2016 33,33", "4 10/04/2016 33,33", "5 10/05/2016 33,33"}))
        << "from rent 3's due date";
    EXPECT_EQ(textosDe("SELECT p.parcela, p.vencimento, p.valorparcela FROM contapagar_parcelas p JOIN contapagars d ON d.id = p.contapagar_id"
                       " WHERE d.outro_id = 70 ORDER BY p.parcela"),
              (QStringList{"1 10/04/2016 33,33", "2 10/05/2016 33,33", "3 10/06/2016 33,33"}))
        << "a month after each rent";
    EXPECT_EQ(dinheiro("SELECT valor FROM contapagars WHERE outro_id = 70"), reais(100));
}

TEST_P(SeguroRenovacaoTest, ASettledOrMissingRentOrAFailureRecordsNothing)
{
    // Row 102 is rent 2. Together with 13, past the last of the twelve rents, it covers the
    // settled and the missing case, which share one message.
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE id = 102");
    for (const int k : {2, 13}) {
        const qsizetype antes = prompts->texts().size();
        EXPECT_FALSE(ActionGuard::run([&] { Renovar(*sm, *modulos, apolice(k, 3), contrato, apoliceGravar()); }));
        EXPECT_EQ(textosDesde(antes), QStringList{ParcelaIndisponivel}) << k;
    }
    EXPECT_FALSE(ActionGuard::run([&] { Renovar(*sm, *modulos, apolice(3, 0), contrato, apoliceGravar()); })) << "no division by zero";

    // The failure is set on the insurer's third instalment, so the renewal breaks off partway and
    // has something to undo.
    falhaProvocar("contapagar_parcelas", "INSERT", "NEW.parcela = 3");
    EXPECT_FALSE(ActionGuard::run([&] { Renovar(*sm, *modulos, apolice(3, 3), contrato, apoliceGravar()); }));
    // The zeros cover all the attempts of this test: the two unavailable rents, the zero parts and
    // the broken insert.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM locacao_seguros").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contarecebers WHERE locacao_evento_id = 20").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contapagars WHERE locacao_evento_id = 20").toInt(), 0);
}

} // namespace

TAVREL_SERVICO_NOS_DOIS_BANCOS(SeguroRenovacaoTest);
