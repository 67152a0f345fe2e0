#include "server/services/finance/TContaReceberWeb.h"

#include "tests/server/services/finance/ServidorFinanceiroTeste.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"

namespace {

const QDate Hoje(2016, 6, 20);
const QDate Pagamento(2016, 6, 18);
const QDate VencimentoRepasse(2016, 6, 15);

// The switches of a rental that decide how its owners' payouts follow a settled rent.
struct Repasse {
    const char *repassarMultaJuros = "Não";
    const char *repasseDataFixa = "Não";
    const char *repassePersonalizado = "Não";
    int repasseDia = 0;
    int garantiaMeses = 0;
};

class TContaReceberWebTest : public ServidorFinanceiroTeste {
protected:
    void SetUp() override
    {
        ServidorFinanceiroTeste::SetUp();
        if (IsSkipped())
            return;
        contaCorrenteCriar(1, {{"saldo", 500}, {"dataabertura", QDate(2015, 1, 1)}});
        contaCorrenteCriar(2, {{"inativo", "Sim"}});
        inserir("inquilinocompradors", {{"id", 9}, {"nomerazao", "Fulano de Tal da Silva"}});
        inserir("proprietarios", {{"id", 5}, {"nomerazao", "Dona Cinco"}});
        inserir("proprietarios", {{"id", 6}, {"nomerazao", "Dono Seis"}});
    }

    // Rental k: its rent instalment k01 (number 6: 1000,00 + fine 20,00 + interest 3,30, difference
    // -10,00), an event instalment k02 of the same number and k03 of the next, an event instalment
    // k04 of the same number settled before; the payouts of owners 5 (k11, k12 next number) and 6
    // (k21), 50 % each; a fire-insurance payable k31 of the same number.
    void locacaoCriar(qint32 k, const Repasse &r)
    {
        inserir("locacaos", {{"id", k}, {"imovel_id", k}, {"indicereajuste_id", 1}, {"datacontrato", QDate(2016, 1, 1)},
                             {"valorlocacao", 1000}, {"vencto1aluguel", QDate(2016, 1, 10)}, {"vigencia", 30},
                             {"tipogarantia", "Fiador"}, {"repassarmultajuros", r.repassarMultaJuros},
                             {"repassedatafixa", r.repasseDataFixa}, {"repassepersonalizado", r.repassePersonalizado},
                             {"repassedia", r.repasseDia}, {"garantiameses", r.garantiaMeses}});
        inserir("imovel_partilhas", {{"id", k * 10 + 1}, {"imovel_id", k}, {"proprietario_id", 5}, {"porcentagem", 50}});
        inserir("imovel_partilhas", {{"id", k * 10 + 2}, {"imovel_id", k}, {"proprietario_id", 6}, {"porcentagem", 50}});
        const qint32 b = k * 100;
        documentoCriar("contarecebers", b + 1, {{"locacao_id", k}, {"tiporeceita", "LOCACAO"}, {"inquilinocomprador_id", 9},
                                                {"documento", QStringLiteral("LOC-%1 Aluguel").arg(k)}});
        parcelaCriar("contareceber_parcelas", b + 1, b + 1,
                     {{"parcela", 6}, {"valorparcela", 1000}, {"multa", 20}, {"juros", 3.3}, {"atualizacaomonetaria", 0},
                      {"diferenca", -10}, {"diferencadescricao", "Desconto"}});
        documentoCriar("contarecebers", b + 2, {{"locacao_id", k}, {"locacao_evento_id", 20}, {"tiporeceita", "EVENTO"}});
        parcelaCriar("contareceber_parcelas", b + 2, b + 2, {{"parcela", 6}, {"valorparcela", 45}});
        parcelaCriar("contareceber_parcelas", b + 3, b + 2, {{"parcela", 7}, {"valorparcela", 45}});
        documentoCriar("contarecebers", b + 3, {{"locacao_id", k}, {"locacao_evento_id", 1}, {"tiporeceita", "EVENTO"}});
        parcelaCriar("contareceber_parcelas", b + 4, b + 3,
                     {{"parcela", 6}, {"ok", "Sim"}, {"documentoparcela", "ANTERIOR"}, {"contacorrente_lancamento_id", 77}});
        for (const auto &[documento, proprietario] : {std::pair{b + 10, 5}, std::pair{b + 20, 6}})
            documentoCriar("contapagars", documento, {{"locacao_id", k}, {"tipodespesa", "REPASSE"}, {"proprietario_id", proprietario}});
        parcelaCriar("contapagar_parcelas", b + 11, b + 10,
                     {{"parcela", 6}, {"vencimento", VencimentoRepasse}, {"multa", 1}, {"juros", 2}, {"atualizacaomonetaria", 0},
                      {"diferenca", 4}, {"diferencadescricao", "Ajuste"}});
        parcelaCriar("contapagar_parcelas", b + 12, b + 10, {{"parcela", 7}, {"vencimento", VencimentoRepasse.addMonths(1)}});
        parcelaCriar("contapagar_parcelas", b + 21, b + 20, {{"parcela", 6}, {"vencimento", VencimentoRepasse}});
        documentoCriar("contapagars", b + 30, {{"locacao_id", k}, {"locacao_evento_id", 20}, {"tipodespesa", "EVENTO"}});
        parcelaCriar("contapagar_parcelas", b + 31, b + 30, {{"parcela", 6}, {"repasseliberado", "?"}});
    }

    bool baixar(qint32 parcela, const QString &transacao, const QDate &data = Pagamento, qint32 conta = 1)
    {
        TContaReceberWeb baixa(banco());
        baixa.ParcelaID = parcela;
        baixa.ContaCorrenteID = conta;
        baixa.DataRecebimento = data;
        baixa.TransacaoID = transacao;
        return baixa.BaixaParcela();
    }

    // What a settlement changes, to see that a refusal changed nothing.
    QString estado()
    {
        QStringList partes;
        for (const char *sql : {"SELECT COUNT(*) FROM contacorrente_lancamentos", "SELECT saldo FROM contacorrentes WHERE id = 1",
                                "SELECT COUNT(*) FROM contareceber_parcelas WHERE ok = 'Sim'",
                                "SELECT COUNT(*) FROM contapagar_parcelas WHERE repasseliberado = 'Sim'"})
            partes << valor(QString::fromLatin1(sql)).toString();
        return partes.join(u'|');
    }

    QString texto(const QString &sql) { return valor(sql).toString(); }
};

TEST_P(TContaReceberWebTest, SettlesTheRentItsEventsAndTheBalance)
{
    FixedClock relogio(Hoje);
    locacaoCriar(1, {});
    ASSERT_TRUE(baixar(101, QStringLiteral("PAG-8812")));

    Reader entrada = banco().query("SELECT id, contacorrente_id, data, operacao, documento, valor, historico "
                                   "FROM contacorrente_lancamentos");
    ASSERT_TRUE(entrada.next());
    const qint32 lancamento = entrada.value(0).toInt();
    EXPECT_EQ(entrada.value(1).toInt(), 1);
    EXPECT_EQ(entrada.value(2).toDate(), Pagamento);
    EXPECT_EQ(entrada.value(3).toString(), u"Dinheiro");
    EXPECT_EQ(entrada.value(4).toString(), u"PAG-8812");
    EXPECT_EQ(entrada.currency("valor"), Currency::fromCents(102330)) << "1000,00 + 20,00 + 3,30";
    EXPECT_EQ(entrada.value(6).toString(), u"Recto. Fulano de Ta LOC-1 Aluguel/ 6");
    EXPECT_FALSE(entrada.next());
    EXPECT_EQ(dinheiro("SELECT saldo FROM contacorrentes WHERE id = 1"), Currency::fromCents(152330));

    for (const qint32 parcela : {101, 102}) {
        Reader p = banco().query("SELECT ok, datarecto, documentoparcela, operacao, contacorrente_id, contacorrente_lancamento_id "
                                 "FROM contareceber_parcelas WHERE id = :id",
                                 {{"id", parcela}});
        ASSERT_TRUE(p.next());
        EXPECT_EQ(p.value(0).toString(), u"Sim") << parcela;
        EXPECT_EQ(p.value(1).toDate(), Pagamento);
        EXPECT_EQ(p.value(2).toString(), u"PAG-8812");
        EXPECT_EQ(p.value(3).toString(), u"Dinheiro");
        EXPECT_EQ(p.value(4).toInt(), 1);
        EXPECT_EQ(p.value(5).toInt(), lancamento);
    }
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 103"), u"Não") << "another number";
    EXPECT_EQ(texto("SELECT documentoparcela FROM contareceber_parcelas WHERE id = 104"), u"ANTERIOR")
        << "a settled instalment keeps its own settlement";
    EXPECT_EQ(valor("SELECT contacorrente_lancamento_id FROM contareceber_parcelas WHERE id = 104").toInt(), 77);
}

TEST_P(TContaReceberWebTest, OwnersPayoutsFollowTheRentalsSwitches)
{
    FixedClock relogio(Hoje);
    const struct {
        Repasse repasse;
        double multa, juros, diferenca;
        const char *descricao;
        QDate vencimento;
        const char *seguroLiberado;
    } casos[] = {
        // the owner's half of the tenant's charges; paid the day after the rent
        {{.repassarMultaJuros = "Sim"}, 10, 1.65, -1, "Ajuste / Desconto", Pagamento.addDays(1), "Não"},
        // the payout keeps its own charges
        {{}, 1, 2, 4, "Ajuste", Pagamento.addDays(1), "Não"},
        {{.repasseDataFixa = "Sim"}, 1, 2, 4, "Ajuste", VencimentoRepasse, "Não"},
        {{.repassePersonalizado = "Sim", .repasseDia = 5}, 1, 2, 4, "Ajuste", Pagamento.addDays(5), "Não"},
        // a guaranteed rent: released, due date kept
        {{.repassePersonalizado = "Sim", .repasseDia = 5, .garantiaMeses = 3}, 1, 2, 4, "Ajuste", VencimentoRepasse, "Sim"},
    };
    qint32 k = 0;
    for (const auto &caso : casos) {
        ++k;
        locacaoCriar(k, caso.repasse);
        ASSERT_TRUE(baixar(k * 100 + 1, QStringLiteral("PAG-%1").arg(k))) << k;
        Reader p = banco().query("SELECT multa, juros, diferenca, diferencadescricao, vencimento, repasseliberado "
                                 "FROM contapagar_parcelas WHERE id = :id",
                                 {{"id", k * 100 + 11}});
        ASSERT_TRUE(p.next());
        EXPECT_EQ(p.currency("multa"), *Currency::fromDouble(caso.multa)) << k;
        EXPECT_EQ(p.currency("juros"), *Currency::fromDouble(caso.juros)) << k;
        EXPECT_EQ(p.currency("diferenca"), *Currency::fromDouble(caso.diferenca)) << k;
        EXPECT_EQ(p.value(3).toString(), QString::fromUtf8(caso.descricao)) << k;
        EXPECT_EQ(p.value(4).toDate(), caso.vencimento) << k;
        EXPECT_EQ(p.value(5).toString(), u"Sim") << k;
        EXPECT_EQ(texto(QStringLiteral("SELECT repasseliberado FROM contapagar_parcelas WHERE id = %1").arg(k * 100 + 31)),
                  QString::fromUtf8(caso.seguroLiberado))
            << k;
        EXPECT_EQ(texto(QStringLiteral("SELECT repasseliberado FROM contapagar_parcelas WHERE id = %1").arg(k * 100 + 12)), u"Não")
            << "the next month's payout waits";
        EXPECT_EQ(texto(QStringLiteral("SELECT repasseliberado FROM contapagar_parcelas WHERE id = %1").arg(k * 100 + 21)), u"Sim")
            << "the other owner's payout";
    }
    EXPECT_EQ(texto("SELECT diferencadescricao FROM contapagar_parcelas WHERE id = 121"), u"")
        << "an empty description stays empty";
}

TEST_P(TContaReceberWebTest, ANoticeIsTakenOnce)
{
    FixedClock relogio(Hoje);
    locacaoCriar(1, {});
    ASSERT_TRUE(baixar(101, QStringLiteral("PAG-1")));
    const QString depois = estado();

    TContaReceberWeb repetido(banco());
    repetido.ParcelaID = 101;
    repetido.ContaCorrenteID = 1;
    repetido.DataRecebimento = Pagamento;
    repetido.TransacaoID = QStringLiteral("PAG-1");
    EXPECT_TRUE(repetido.AvisoRepetido());
    EXPECT_FALSE(repetido.BaixaParcela()) << "the same notice again";
    EXPECT_EQ(estado(), depois);
    EXPECT_FALSE(baixar(102, QStringLiteral("PAG-1"))) << "settled by the same payment";

    repetido.TransacaoID = QStringLiteral("PAG-2");
    EXPECT_FALSE(repetido.AvisoRepetido());
    EXPECT_THROW(repetido.BaixaParcela(), AppError) << "another payment on a settled instalment";
    EXPECT_EQ(estado(), depois);
    EXPECT_EQ(dinheiro("SELECT saldo FROM contacorrentes WHERE id = 1"), Currency::fromCents(152330));
}

TEST_P(TContaReceberWebTest, RefusalsChangeNothing)
{
    FixedClock relogio(Hoje);
    locacaoCriar(1, {});
    documentoCriar("contarecebers", 900);
    parcelaCriar("contareceber_parcelas", 901, 900, {{"valorparcela", 10}, {"multa", -60}});
    lancamentoCriar(50, 1, {{"documento", "USADA"}, {"valor", 1}});
    const QString antes = estado();
    const char *data = "A Data de Recebimento não pode ser nula, maior que a data atual ou anterior a data de criação";
    const struct {
        qint32 parcela;
        const char *transacao;
        QDate pagamento;
        qint32 conta;
        const char *mensagem; // empty: false without a message
    } casos[] = {
        {101, "PAG-1", Hoje.addDays(1), 1, data},
        {101, "PAG-1", QDate(2014, 12, 31), 1, data},
        {101, "PAG-1", QDate(), 1, data},
        {101, "", Pagamento, 1, "É necessário definir a propriedade TransaçaoID"},
        {101, "123456789012345678901", Pagamento, 1, "não pode ter mais de 20 caracteres"},
        {101, "USADA", Pagamento, 1, "já consta de outro lançamento"},
        {901, "PAG-9", Pagamento, 1, "A conta não pode ser negativa"},
        {101, "PAG-1", Pagamento, 2, ""}, // inactive account
        {101, "PAG-1", Pagamento, 3, ""}, // no such account
        {999, "PAG-1", Pagamento, 1, ""}, // no such instalment
    };
    for (const auto &caso : casos) {
        QString mensagem;
        try {
            EXPECT_FALSE(baixar(caso.parcela, QString::fromUtf8(caso.transacao), caso.pagamento, caso.conta));
        } catch (const AppError &e) {
            mensagem = e.message();
        }
        EXPECT_TRUE(QString::fromUtf8(caso.mensagem).isEmpty() ? mensagem.isEmpty() : mensagem.contains(QString::fromUtf8(caso.mensagem)))
            << caso.transacao << ": " << mensagem.toStdString();
        EXPECT_EQ(estado(), antes) << caso.transacao;
    }
    EXPECT_TRUE(baixar(101, QStringLiteral("PAG-1"), Hoje)) << "today itself is fine";
}

TEST_P(TContaReceberWebTest, ItWorksInsideTheCallersTransaction)
{
    FixedClock relogio(Hoje);
    locacaoCriar(1, {});
    const QString antes = estado();
    ASSERT_TRUE(banco().begin());
    EXPECT_TRUE(baixar(101, QStringLiteral("PAG-1")));
    EXPECT_TRUE(banco().inTransaction()) << "the caller's transaction is the caller's to end";
    banco().rollback();
    EXPECT_EQ(estado(), antes);
}

TEST_P(TContaReceberWebTest, ASaleOrAPlainReceivable)
{
    FixedClock relogio(Hoje);
    documentoCriar("contarecebers", 1, {{"venda_id", 3}, {"tiporeceita", "FINANCIAMENTO"}, {"outro_id", 4}});
    documentoCriar("contarecebers", 2, {{"venda_id", 3}, {"tiporeceita", "COMISSAO"}});
    parcelaCriar("contareceber_parcelas", 11, 1, {{"parcela", 2}, {"valorparcela", 300}});
    parcelaCriar("contareceber_parcelas", 21, 2, {{"parcela", 2}, {"valorparcela", 30}});
    documentoCriar("contarecebers", 5);
    parcelaCriar("contareceber_parcelas", 51, 5, {{"valorparcela", 12.34}});
    inserir("outros", {{"id", 4}, {"nomerazao", "Comprador Externo"}});

    ASSERT_TRUE(baixar(11, QStringLiteral("VENDA-1")));
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 21"), u"Sim") << "the sale's other receivable of number 2";
    EXPECT_EQ(texto("SELECT historico FROM contacorrente_lancamentos WHERE documento = 'VENDA-1'"), u"Recto. Comprador Ex DOC-1/ 2");

    ASSERT_TRUE(baixar(51, QStringLiteral("AVULSA-1")));
    EXPECT_EQ(texto("SELECT ok FROM contareceber_parcelas WHERE id = 51"), u"Sim") << "a receivable of no contract is settled too";
    EXPECT_EQ(texto("SELECT historico FROM contacorrente_lancamentos WHERE documento = 'AVULSA-1'"), u"Recto.  DOC-5/ 1");
    EXPECT_EQ(dinheiro("SELECT saldo FROM contacorrentes WHERE id = 1"), Currency::fromCents(50000 + 30000 + 1234));
}

TEST_P(TContaReceberWebTest, TheLastOpenInstalmentPaidOnlineSettlesItsDocuments)
{
    FixedClock relogio(Hoje);
    locacaoCriar(1, {});
    // The rent document holds one more instalment, open: paying number 6 leaves it "Pendente"; the
    // event document's other line (number 7) likewise.
    parcelaCriar("contareceber_parcelas", 105, 101, {{"parcela", 7}, {"valorparcela", 1000}});
    ASSERT_TRUE(baixar(101, QStringLiteral("PAG-6")));
    EXPECT_EQ(texto("SELECT status FROM contarecebers WHERE id = 101"), u"Pendente");
    EXPECT_EQ(texto("SELECT status FROM contarecebers WHERE id = 102"), u"Pendente");
    EXPECT_EQ(texto("SELECT status FROM contarecebers WHERE id = 103"), u"Pendente") << "not touched by this payment";

    ASSERT_TRUE(baixar(105, QStringLiteral("PAG-7")));
    EXPECT_EQ(texto("SELECT status FROM contarecebers WHERE id = 101"), u"Quitado") << "its last instalment paid online";
    EXPECT_EQ(texto("SELECT status FROM contarecebers WHERE id = 102"), u"Quitado") << "the event's line of number 7 went with it";
    EXPECT_NE(texto("SELECT status FROM locacaos WHERE id = 1"), u"Liquidado") << "liquidating is a person's decision";
}

TEST_P(TContaReceberWebTest, SalePayoutsAreReleasedOnRequest)
{
    inserir("vendas", {{"id", 3}, {"imovel_id", 8}});
    inserir("imovel_partilhas", {{"id", 1}, {"imovel_id", 8}, {"proprietario_id", 5}, {"porcentagem", 100}});
    documentoCriar("contarecebers", 1, {{"venda_id", 3}});
    parcelaCriar("contareceber_parcelas", 11, 1, {{"parcela", 2}});
    documentoCriar("contapagars", 2, {{"venda_id", 3}, {"tipodespesa", "REPASSE"}, {"proprietario_id", 5}});
    parcelaCriar("contapagar_parcelas", 21, 2, {{"parcela", 2}});
    parcelaCriar("contapagar_parcelas", 22, 2, {{"parcela", 3}});
    TContaReceberWeb baixa(banco());
    baixa.ParcelaID = 11;
    baixa.VendaRepasseLiberar();
    EXPECT_EQ(texto("SELECT repasseliberado FROM contapagar_parcelas WHERE id = 21"), u"Sim");
    EXPECT_EQ(texto("SELECT repasseliberado FROM contapagar_parcelas WHERE id = 22"), u"Não");
}

TAVREL_ON_BOTH_DATABASES(TContaReceberWebTest);

} // namespace
