// Late charges of overdue instalments, computed by the client and stored through the data module.
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/ContaReceberPagar.h"
#include "client/finance/EncargosAtraso.h"
#include "platform/core/Errors.h"

namespace {

// Puts overdue instalments into the database, runs the charge calculation over them and reads
// fine, interest and correction back as one comparable value. A test describes a rental with
// aluguelVencido, which derives the document and instalment ids from the rental id, then calls
// lote and compares what encargos selects. Results are read from the tables and not from the data
// set, so a passing test also shows that the charges were stored. Rows must exist before lote,
// since one run handles all the overdue instalments together.
struct Encargos {
    Currency multa, juros, correcao;
    bool operator==(const Encargos &) const = default;
};

// Googletest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Encargos; failures then print three amounts instead of raw bytes.
void PrintTo(const Encargos &e, std::ostream *saida)
{
    *saida << e.multa.toBrText().toStdString() << " / " << e.juros.toBrText().toStdString() << " / " << e.correcao.toBrText().toStdString();
}

class EncargosAtrasoTest : public ReceberTeste {
protected:
    // A rental of its own with those terms and one open rent instalment of 1.000,00 due that day.
    void aluguelVencido(qint32 id, const QDate &vencimento, const QVariantMap &termos, const QVariantMap &parcela = {})
    {
        // The defaults charge nothing: rates and grace days are zero, so a test names just the
        // terms it is about.
        QVariantMap locacao{{"id", id}, {"imovel_id", 7}, {"indicereajuste_id", 1}, {"datacontrato", QDate(2015, 1, 1)}, {"valorlocacao", 1000},
                            {"vencto1aluguel", QDate(2015, 2, 10)}, {"vigencia", 30}, {"tipogarantia", "Fiador"}, {"status", "Ativo"},
                            {"contratonumero", id}, {"multa", 0}, {"multaapos", 0}, {"juros", 0}, {"jurosapos", 0}};
        // Inserting a map replaces the keys already there, which is how termos overrides the zeros
        // above; parcela does the same to linha below.
        locacao.insert(termos);
        inserir("locacaos", locacao);
        // Document and instalment both get id * 10, so rental 21 has its instalment at 210 and
        // tests read it with encargos(locacao * 10).
        documentoCriar("contarecebers", id * 10, {{"locacao_id", id}, {"inquilinocomprador_id", 3}, {"tiporeceita", "LOCACAO"}});
        QVariantMap linha{{"parcela", 1}, {"valorparcela", 1000}, {"vencimento", vencimento}, {"multa", 0}, {"juros", 0}, {"atualizacaomonetaria", 0}};
        linha.insert(parcela);
        parcelaCriar("contareceber_parcelas", id * 10, id * 10, linha);
    }
    Encargos encargos(qint32 parcela)
    {
        const QString onde = QStringLiteral(" FROM contareceber_parcelas WHERE id = %1").arg(parcela);
        return {dinheiro(QStringLiteral("SELECT multa") + onde), dinheiro(QStringLiteral("SELECT juros") + onde),
                dinheiro(QStringLiteral("SELECT atualizacaomonetaria") + onde)};
    }
    // The charges form's controller: the base without the bank fee.
    void lote(const QStringList &campos = {"VALORPARCELA", "DIFERENCA", "DESPESAOUTRA"})
    {
        // FieldsBaixaParcela names the columns summed into the base of the charges. MULTA and
        // JUROS are left out here, so a second run does not charge on top of the first.
        TContaReceberPagar crp(sm->Conexao());
        crp.FieldsBaixaParcela = campos;
        crp.FieldsMovimentacaoChave = {"LOCACAO_ID", "VENDA_ID"};
        EncargosAtraso calculo(*sm, *modulos);
        // A failed ASSERT leaves this helper but not the calling test, which then goes on to
        // compare charges that were never calculated.
        ASSERT_TRUE(calculo.VerificaVencidos());
        calculo.AtualizarMultaJuros(crp, modulos->DMF().dataSet("cdsCalcularVencido"));
    }
    void indiceTaxas(const QVariantMap &meses)
    {
        QVariantMap linha{{"id", 1}, {"indicereajuste_id", 1}, {"ano", 2016}};
        linha.insert(meses);
        inserir("indicereajuste_taxas", linha);
    }
};

TEST_P(EncargosAtrasoTest, FineInterestAndCorrectionByTheTermsOfEachRental)
{
    struct Caso {
        const char *nome;
        qint32 locacao;
        int diasAtraso;
        QVariantMap termos;
        QVariantMap parcela;
        Encargos esperado;
    };
    // Grace days are a strict limit: with 5, an instalment 5 days late is left alone, while one 6
    // days late pays for all 6, 1.000 × 0,033 % × 6 = 1,98. In the last case the base is 1.000 +
    // 100 of difference, giving 22,00 and 110,00; the stored 50,00 of fine and of interest are
    // replaced, not added to.
    const QList<Caso> casos{
        {"2 % after 0, 0,033 %/day after 0, 10 days", 21, 10, {{"multa", 2}, {"juros", 0.033}}, {}, {reais(20), reais(3.30), {}}},
        {"interest after 5 days, 6 late: all 6 count", 22, 6, {{"juros", 0.033}, {"jurosapos", 5}}, {}, {{}, reais(1.98), {}}},
        {"interest after 5 days, 5 late: the stored value stays", 23, 5, {{"juros", 0.033}, {"jurosapos", 5}}, {{"juros", 7.77}},
         {{}, reais(7.77), {}}},
        {"10 % of 128,45", 24, 3, {{"multa", 10}}, {{"valorparcela", 128.45}}, {reais(12.85), {}, {}}},
        {"233,00 × 0,15 % × 10 days", 25, 10, {{"juros", 0.15}}, {{"valorparcela", 233}}, {{}, reais(3.50), {}}},
        {"the charges are not a base of each other", 26, 10, {{"multa", 2}, {"juros", 1}}, {{"multa", 50}, {"juros", 50}, {"diferenca", 100}},
         {reais(22), reais(110), {}}},
    };
    for (const Caso &c : casos)
        aluguelVencido(c.locacao, Hoje.addDays(-c.diasAtraso), c.termos, c.parcela);
    lote();
    for (const Caso &c : casos)
        EXPECT_EQ(encargos(c.locacao * 10), c.esperado) << c.nome;
    // Running again must overwrite with equal values; a calculation that accumulated would double
    // them here.
    lote();
    for (const Caso &c : casos)
        EXPECT_EQ(encargos(c.locacao * 10), c.esperado) << c.nome << ", the same day again";
}

TEST_P(EncargosAtrasoTest, CorrectionFromTheThirtyFirstDayByTheIndex)
{
    // Assignment alone would build the new clock before destroying the old one; the reset makes
    // sure the old one is gone first.
    relogio.reset();
    relogio = std::make_unique<FixedClock>(QDate(2016, 3, 1));
    configurar({{"atualizacaomonetarialocacao", "Sim"}});
    indiceTaxas({{"janeiro", 0.5}, {"fevereiro", 0.4}});
    // 2016 is a leap year, so 31 January to 1 March is 30 days and 30 January is 31, one on each
    // side of the limit.
    aluguelVencido(31, QDate(2016, 1, 31), {}, {{"atualizacaomonetaria", 5.55}}); // 30 days
    aluguelVencido(32, QDate(2016, 1, 30), {}, {});                                // 31 days
    lote();
    EXPECT_EQ(encargos(310).correcao, reais(5.55)) << "30 days: kept";
    EXPECT_EQ(encargos(320).correcao, reais(9.02)) << "January and February: 1,005 × 1,004 − 1 = 0,902 %" << prompts->texts().join("|").toStdString();
}

TEST_P(EncargosAtrasoTest, AnEventChargedWithAFineAndTheEditorsBankFee)
{
    // The event counts for the fine and not for the interest, so its 100,00 must show in one
    // result and be absent from the other: 1.100 × 2 % = 22,00, but 1.000 × 1 % × 10 = 100,00.
    inserir("locacao_eventos", {{"id", 101}, {"codigo", "101"}, {"nome", "Condomínio"}, {"brevedescricao", "Cond."},
                                {"modoeventoinquilino", "Cobrar do inquilino"}, {"modoeventoproprietario", "(Nenhum)"},
                                {"cobraradministracaomensal", "Não"}, {"eventosomardimob", "Não"}, {"pagamentoadministrado", "Não"}, {"inativo", "Não"},
                                {"cobrarjuros", "Não"}, {"cobrarmulta", "Sim"}, {"atualizarmonetariamente", "Não"}, {"descontarcpmf", "Não"},
                                {"numeroparcelas", 1}});
    aluguelVencido(41, Hoje.addDays(-10), {{"multa", 2}, {"juros", 1}});
    documentoCriar("contarecebers", 411, {{"locacao_id", 41}, {"locacao_evento_id", 101}, {"inquilinocomprador_id", 3}, {"tiporeceita", "EVENTO"}});
    parcelaCriar("contareceber_parcelas", 411, 411, {{"parcela", 1}, {"valorparcela", 100}, {"vencimento", Hoje.addDays(-10)}});
    lote();
    EXPECT_EQ(encargos(410).multa, reais(22)) << "the event's 100,00 counts for the fine";
    EXPECT_EQ(encargos(410).juros, reais(100)) << "but not for the interest";

    // The editor's run of one document adds its bank fee to the bases.
    aluguelVencido(42, Hoje.addDays(-10), {{"multa", 2}}, {{"tarifabancaria", 2.50}});
    TContaReceberPagar crp(sm->Conexao());
    // Unlike lote, this base includes the fine, interest and correction columns; they are zero on
    // this instalment, so the base is 1.000 + 2,50.
    crp.FieldsBaixaParcela = {"VALORPARCELA", "DIFERENCA", "MULTA", "JUROS", "ATUALIZACAOMONETARIA", "DESPESAOUTRA", "TARIFABANCARIA"};
    crp.FieldsMovimentacaoChave = {"LOCACAO_ID", "VENDA_ID"};
    ClientDataSet &documento = modulos->DMF().dataSet("cdsCalcularVencidoAvulso");
    // The parameters have to be set before open, which selects by them. The end of the range is
    // the last second of today, so instalments due today fall inside it.
    documento.setParam("CONTARECEBER_ID", 420);
    documento.setParam("DATAINICIAL", QDate(1899, 12, 30));
    documento.setParam("DATAFINAL", QDateTime(Hoje, QTime(23, 59, 59)));
    documento.open();
    EncargosAtraso(*sm, *modulos).AtualizarMultaJuros(crp, documento);
    EXPECT_EQ(encargos(420).multa, reais(20.05)) << "2 % of 1.002,50";
}

TEST_P(EncargosAtrasoTest, ARefusedRowAppliesNothing)
{
    configurar({{"atualizacaomonetarialocacao", "Sim"}});
    aluguelVencido(51, Hoje.addDays(-10), {{"multa", 2}});
    // Due long enough ago to be corrected, and this test inserts no index rates, so the
    // calculation has to stop and ask.
    aluguelVencido(52, QDate(2015, 12, 1), {}); // its correction needs rates nobody typed
    // The answer is queued before the run because the question comes up inside it.
    prompts->enqueue(PromptButton::No);         // "Deseja continuar?"
    EXPECT_THROW(lote(), SilentAbort);
    EXPECT_EQ(encargos(510).multa, Currency()) << "the first row's fine went with the run";
    EXPECT_TRUE(textosDesde(0).last().startsWith(u"Atenção! Não foi possível calcular atualização monetária para o contrato 52."));
    // The active check comes first so that a closed data set passes without being asked for its
    // changes; an open one must hold no unsaved edits.
    EXPECT_FALSE(modulos->DMF().dataSet("cdsCalcularVencido").isActive() && modulos->DMF().dataSet("cdsCalcularVencido").changeCount() > 0);
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(EncargosAtrasoTest);

} // namespace
