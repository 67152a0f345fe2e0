#include "tests/server/services/finance/ServidorFinanceiroTeste.h"

namespace {

QString m(const char *metodo)
{
    return QStringLiteral("TServidorAtualizarRecebimento.") + QLatin1String(metodo);
}

class TServidorAtualizarRecebimentoTest : public ServidorFinanceiroTeste {
protected:
    // Index 1 with the rates of the years given: month n of year a is a + n / 100 ("2015,03" for
    // March 2015); the months listed in vazios have none.
    void taxasCriar(const QList<int> &anos, const QList<int> &vazios = {})
    {
        inserir("indicereajustes", {{"id", 1}, {"nome", "Índice"}, {"nomeabreviado", "IDX"}, {"institutopublicador", "Instituto"}});
        static const char *const meses[] = {"janeiro", "fevereiro", "marco", "abril", "maio", "junho",
                                            "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
        for (int ano : anos) {
            QVariantMap linha{{"id", ano}, {"indicereajuste_id", 1}, {"ano", ano}};
            for (int i = 0; i < 12; ++i)
                linha.insert(QLatin1String(meses[i]), vazios.contains(i + 1) ? QVariant() : QVariant(ano % 100 + (i + 1) / 100.0));
            inserir("indicereajuste_taxas", linha);
        }
    }

    // The sale's plan document "7-A" with open instalments 1..4 of 100,50 due on the 10th of
    // January..April 2016, the first settled.
    void planoCriar()
    {
        documentoCriar("contarecebers", 1, {{"venda_id", 3}, {"documento", "7-A"}, {"valor", 402}});
        for (int i = 1; i <= 4; ++i)
            parcelaCriar("contareceber_parcelas", i, 1, {{"parcela", i}, {"valorparcela", 100.5}, {"vencimento", QDate(2016, i, 10)},
                                                         {"ok", i == 1 ? "Sim" : "Não"}});
    }

    QStringList valores()
    {
        QStringList v;
        Reader r = banco().query("SELECT valorparcela FROM contareceber_parcelas ORDER BY parcela");
        while (r.next())
            v.append(r.currency("valorparcela").toInvariantText());
        return v;
    }
};

TEST_P(TServidorAtualizarRecebimentoTest, TwelveMonthlyRatesOfAnIndex)
{
    const struct {
        const char *caso;
        QList<int> anos;
        QList<int> vazios;
        const char *esperado;
    } casos[] = {
        {"both years", {2015, 2016}, {}, "15,03|15,04|15,05|15,06|15,07|15,08|15,09|15,1|15,11|15,12|16,01|16,02"},
        {"one year: the missing months empty", {2015}, {}, "15,03|15,04|15,05|15,06|15,07|15,08|15,09|15,1|15,11|15,12||"},
        {"an empty first month keeps its place", {2015, 2016}, {3}, "|15,04|15,05|15,06|15,07|15,08|15,09|15,1|15,11|15,12|16,01|16,02"},
        {"no rates", {}, {}, "|||||||||||"},
    };
    for (const auto &caso : casos) {
        banco().execute("DELETE FROM indicereajuste_taxas");
        banco().execute("DELETE FROM indicereajustes");
        taxasCriar(caso.anos, caso.vazios);
        auto c = clienteNovo();
        EXPECT_EQ(chamar(*c, m("GetArrayIndiceAcumulado"), 1, QStringLiteral("10/03/2015"), QStringLiteral("10/03/2016")).toString(),
                  QString::fromLatin1(caso.esperado))
            << caso.caso;
    }
}

TEST_P(TServidorAtualizarRecebimentoTest, FactorsRaiseOpenInstalmentsRoundedToCents)
{
    planoCriar();
    auto c = clienteNovo();
    // On or after the date: instalments 2 to 4 (the first is settled).
    chamar(*c, m("ReajustarValorParcelaJuros"), 3, QStringLiteral("1"), QStringLiteral("1.01"), QStringLiteral("7-A"), QStringLiteral("10/02/2016"));
    EXPECT_EQ(valores(), (QStringList{"100.50", "101.51", "101.51", "101.51"}));
    // Strictly after the date: 3 and 4.
    chamar(*c, m("ReajustarValorParcelaIndiceReajuste"), 3, QStringLiteral("1.5"), QStringLiteral("7-A"), QStringLiteral("10/02/2016"));
    EXPECT_EQ(valores(), (QStringList{"100.50", "101.51", "152.27", "152.27"}));
    chamar(*c, m("ReajustarValorDocumentoJuros"), 3, QStringLiteral("7-A"));
    EXPECT_EQ(dinheiro("SELECT valor FROM contarecebers WHERE id = 1"), *Currency::fromInvariantText(u"506.55")) << "settled ones included";

    chamar(*c, m("ReajustarValorParcela"), 3, QStringLiteral("90"), QStringLiteral("7-A"));
    EXPECT_EQ(valores(), (QStringList{"100.50", "90.00", "90.00", "90.00"}));
    chamar(*c, m("ReajustarValorDocumentoIndiceReajuste"), 3, QStringLiteral("7-A"));
    EXPECT_EQ(dinheiro("SELECT valor FROM contarecebers WHERE id = 1"), *Currency::fromInvariantText(u"370.50"));
}

TEST_P(TServidorAtualizarRecebimentoTest, PlansDueByAMonth)
{
    inserir("vendas", {{"id", 3}, {"modofinanciamento", "Tabela personalizada"}, {"priceaplicada", "Não"}, {"contratonumero", 7}});
    const struct {
        qint32 id;
        QDate reajusteproximo;
    } planos[] = {{1, QDate(2016, 5, 10)}, {2, QDate(2016, 6, 1)}, {3, QDate(2015, 12, 31)}};
    for (const auto &p : planos)
        inserir("venda_parcelamentos", {{"id", p.id}, {"venda_id", 3}, {"taxajuros", 1.0}, {"indicereajuste_id", 1},
                                        {"basecalculotaxa", "Juros compostos (à aplicar)"}, {"reajusteproximo", p.reajusteproximo}});
    auto c = clienteNovo();
    for (const char *metodo : {"InformacaoJurosCompostos", "InformacaoVendaPersonalizada"}) {
        const DataPacket devidos = ValueCodec<DataPacket>::fromCbor(chamar(*c, m(metodo), 2016, 5));
        QStringList ids = coluna(devidos, QStringLiteral("venda_parcelamento_id"));
        ids.sort();
        EXPECT_EQ(ids, (QStringList{"1", "3"})) << metodo << ": a later month is not due, an earlier year is";
    }
    EXPECT_EQ(coluna(ValueCodec<DataPacket>::fromCbor(chamar(*c, m("InformacaoIndiceReajuste"), 2016, 5)), 0).size(), 0)
        << "compound-interest plans are not index plans";

    chamar(*c, m("VendaParcelamentoInformacaoReajusteAtualizar"), 2, 12, QStringLiteral("01/06/2017 00:00:00"), QStringLiteral("1.234,5"));
    EXPECT_EQ(valor("SELECT reajusteproximo FROM venda_parcelamentos WHERE id = 2").toDate(), QDate(2017, 6, 1));
    EXPECT_EQ(dinheiro("SELECT valorparcelareajustado FROM venda_parcelamentos WHERE id = 2"), Currency::fromCents(123450));
}

TEST_P(TServidorAtualizarRecebimentoTest, ChargeFlagsOfRentalEvents)
{
    banco().execute("UPDATE locacao_eventos SET cobrarmulta = 'Sim' WHERE id IN (1, 13)");
    for (const auto &[id, evento, valorParcela] : {std::tuple{1, 1, 40.0}, std::tuple{2, 13, 2.5}, std::tuple{3, 18, 7.0}}) {
        documentoCriar("contarecebers", id, {{"locacao_id", 5}, {"locacao_evento_id", evento}, {"tiporeceita", "EVENTO"}});
        parcelaCriar("contareceber_parcelas", id, id, {{"parcela", 2}, {"valorparcela", valorParcela}});
    }
    auto c = clienteNovo();
    EXPECT_EQ(chamar(*c, m("ValorEvento"), 5, 2, QStringLiteral("MULTA")).toString(), u"42,5");
    EXPECT_EQ(chamar(*c, m("ValorEvento"), 5, 2, QStringLiteral("JUROS")).toString(), u"0");
}

TAVREL_ON_BOTH_DATABASES(TServidorAtualizarRecebimentoTest);

} // namespace
