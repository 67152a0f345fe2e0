/*
 * Exercises the customer area over HTTP as a customer's page or the web backend would, then reads
 * the database to see what was written. Web sends the calls and turns each answer into a text to
 * compare, while the fixture adds tokens, a second tenant and two rentals to those of BoletoTeste.
 * Document jobs are judged by their answer and by the rows stored under the session name sent, and
 * payment notices by the instalment, the bank entries and the balance. One test calls the request
 * builders directly and compares the job parameters they give as text. Dates in the data are tied
 * to the clock a test fixes, so the two have to move together.
 */
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "server/services/customerarea/ClienteAreaPedidos.h"
#include "server/services/customerarea/ClienteAreaPropriedade.h"
#include "tests/server/services/documents/BoletoTeste.h"
#include "tests/support/LinhasFinanceiras.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <thread>

namespace {

// These three answers are spelled out as the customer gets them, so a change of wording in the
// service has to be repeated here; RecusaPessoa and AoMenosUmId are taken from ClienteAreaPedidos
// instead.
const QString Concluido = QStringLiteral("Processamento Concluido");
const QString RecusaConta = QStringLiteral("Erro: A conta informada não é a deste acesso.");
const QString RecusaSessao = QStringLiteral("Erro: A sessão informada pertence a outro acesso.");

// The web customer area's calls over HTTP, as a customer's page makes them: the account, a user and
// "clientearea" with the customer's token, the REST session kept from the first answer.
class Web {
public:
    // The default user is the customer's; backend() passes its own user and credential, and that
    // pair is what the server's 401 and 403 answers in these tests turn on.
    Web(quint16 porta, const QString &token, const QString &usuario = QStringLiteral("acme|web|clientearea"))
        : m_http(QStringLiteral("127.0.0.1"), porta)
    {
        m_http.setBasicAuth(usuario, token);
    }

    // Sends one call below /datasnap/rest/. The path goes out as given, so a caller writes any
    // escape itself, such as %20 for a blank or %7C for the bar.
    HttpTestClient::Reply enviar(const QByteArray &metodo, const QString &caminho, const QByteArray &corpo = {})
    {
        HttpTestClient::Reply r = m_http.send(metodo, "/datasnap/rest/" + caminho.toUtf8(), corpo);
        // The session is taken from the first answer with status 200 and kept for later calls. A
        // refused call leaves m_sessao false, so the next successful one still gets to set it.
        if (!m_sessao && r.status == 200) {
            m_http.setSession(r.header("Pragma").mid(10));
            m_sessao = true;
        }
        return r;
    }
    // The method's text answer; "<status> <body>" when the call failed.
    QString texto(const QByteArray &metodo, const QString &caminho, const QByteArray &corpo = {})
    {
        const HttpTestClient::Reply r = enviar(metodo, caminho, corpo);
        // Putting the status in front lets a test tell a refusal by the server, such as "403 ...",
        // from an error text the method itself answers with status 200.
        if (r.status != 200)
            return QString::number(r.status) + QLatin1Char(' ') + QString::fromUtf8(r.body);
        // The method's return value is the first element of the "result" array.
        return Json::toQString(Json::parseUtf8(r.body)["result"][0]);
    }
    QString boleto(const QString &sessao, const QString &vencimento, qint32 parcela, const QString &conta = QStringLiteral("acme"))
    {
        // The three texts are put in by one arg call, so a percent sign in one is not taken as a
        // marker for the next. With "%20" as the session, the second arg still fills %4, the
        // lowest marker left, and the blank stays escaped. An empty due date leaves an empty
        // segment: S4 and 200 give acme/S4//200/0.
        return texto("GET", QStringLiteral("TServidorClienteArea/BoletoProcessar/%1/%2/%3/%4/0").arg(conta, sessao, vencimento).arg(parcela));
    }
    // Posts the notice as a JSON object in the body. Values keep their JSON type, so a test can
    // send the charge as the text "2,50" or as the number 0.75.
    QString baixar(const QVariantMap &aviso)
    {
        return texto("POST", QStringLiteral("TServidorClienteArea/ParcelaBaixar"),
                     QJsonDocument(QJsonObject::fromVariantMap(aviso)).toJson(QJsonDocument::Compact));
    }

private:
    HttpTestClient m_http;
    bool m_sessao = false;
};

// The slip fixtures with customer-area tokens: tenant 1 ("token-inquilino", and "token-outro" of
// the same tenant), owner 1 ("token-dono"), and tenant 2's rental 2 beside tenant 1's rental 1.
class TServidorClienteAreaTest : public BoletoTeste {
protected:
    void SetUp() override
    {
        BoletoTeste::SetUp();
        // The base returns early without a database, but that return ends only the base's SetUp;
        // without this check the inserts below would still run.
        if (IsSkipped())
            return;
        // BoletoTeste creates tenant 1 only, so tenant 2 has to exist before rental 2 and
        // alheioCriar refer to it.
        inserir("inquilinocompradors", {{"id", 2}, {"nomerazao", "Davi Vizinho"}});
        // Two tokens share tenant 1 on purpose: that lets a test show that a session name belongs
        // to the token and not to the person behind it.
        tokenCriar(1, "token-inquilino", 1, {}, 1);
        tokenCriar(2, "token-outro", 1, {}, 1);
        tokenCriar(3, "token-dono", 1, 1, {});
        // Created ahead of the rentals, which name it by id 3.
        configuracaoCriar(3, "237", "09");
        locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
        locacaoCriar(2, 20, {{"boleto_configuracao_id", 3}});
        // locacaoCriar has already tied tenant 1 to rental 2 under id 2, so this row adds tenant 2
        // beside him and needs an id of its own.
        inserir("locacao_inquilinos", {{"id", 22}, {"locacao_id", 2}, {"inquilinocomprador_id", 2}});
    }

    // Stores a token issued the given number of hours ago, counted back from the system clock and
    // not from a FixedClock. An empty proprietario or inquilino leaves that side unset, and with
    // both empty the token names nobody.
    void tokenCriar(qint32 id, const char *token, int horas, const QVariant &proprietario, const QVariant &inquilino)
    {
        inserir("cliente_area_acessos", {{"id", id},
                                         {"sessao", QString::fromLatin1(token)},
                                         {"datahora", QDateTime::currentDateTime().addSecs(-horas * 3600)},
                                         {"proprietario_id", proprietario},
                                         {"inquilinocomprador_id", inquilino}});
    }
    // A receivable instalment of tenant 2 (rental 2).
    void alheioCriar(qint32 id, const QDate &vencimento)
    {
        recebivelCriar(id, 2, 1, vencimento, "900.00");
        // recebivelCriar writes tenant 1 into the receivable, so the tenant is changed afterwards.
        // The instalment's id finds the right row because the receivable and its instalment share
        // one id.
        banco().execute(QStringLiteral("UPDATE contarecebers SET inquilinocomprador_id = 2 WHERE id = :id"), {{"id", id}});
    }
    Web web(const QString &token = QStringLiteral("token-inquilino")) { return Web(portaHttp(), token); }
    // The web backend, which alone reports payments.
    Web backend() { return Web(portaHttp(), CredencialBackend, QStringLiteral("acme|backend|clientearea")); }
    // Counts the slips stored under one session name, which is how the tests tell a job that wrote
    // rows from one that was refused or wrote none.
    qint32 boletos(const QString &sessao)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM boletos WHERE sessao = :s"), {{"s", sessao}}).toInt();
    }
};

// The slip of the token's instalment, its new due date written year first or day first: the row
// under the name the page gave, the due date read as 10 May 2024 both times.
TEST_P(TServidorClienteAreaTest, ASlipOfTheTokensInstalmentWithItsDueDateWrittenEitherWay)
{
    // Today is two days after the instalment's due date of 6 May, so the slip is overdue unless
    // the page gives a new date.
    FixedClock relogio(QDateTime(QDate(2024, 5, 8), QTime(9, 0)));
    recebivelCriar(100, 1, 2, QDate(2024, 5, 6), "1500.00");
    Web w = web();
    // The date tells the two readings apart: 10-05 taken month first would be 5 October. Both
    // rounds use the name S1, so the count of 1 in the second round also shows that the first
    // round's row was replaced and not added to.
    for (const char *vencimento : {"2024-05-10", "10-05-2024"}) {
        ASSERT_EQ(w.boleto("S1", QString::fromLatin1(vencimento), 100), Concluido) << vencimento;
        EXPECT_EQ(boletos("S1"), 1) << vencimento;
        EXPECT_EQ(valor("SELECT datavencimento FROM boletos WHERE sessao = 'S1'").toDate(), QDate(2024, 5, 10)) << vencimento;
        EXPECT_EQ(valor("SELECT contareceber_parcela_id FROM boletos WHERE sessao = 'S1'").toInt(), 100);
    }
    ASSERT_EQ(w.boleto("S1", QString(), 100), Concluido) << "without a new due date";
    // Without a date from the page the slip keeps the instalment's own due date.
    EXPECT_EQ(valor("SELECT datavencimento FROM boletos WHERE sessao = 'S1'").toDate(), QDate(2024, 5, 6));
    // 31 February does not exist, and the answer is an empty text, neither the finished message
    // nor an error.
    EXPECT_EQ(w.boleto("S1", QStringLiteral("31-02-2024"), 100), "") << "an unreadable date";
}

// Two ways to end without a slip, told apart by the answer: a withheld tenant gets the normal
// finished message and no row, while a job that breaks on its insert gives a text starting with
// "Erro: ".
TEST_P(TServidorClienteAreaTest, AWithheldTenantGetsNoSlipAndAFailedJobItsError)
{
    FixedClock relogio(QDateTime(QDate(2024, 5, 8), QTime(9, 0)));
    banco().execute("UPDATE parametrizacaos SET siteboletobloquearvencido = 10");
    // With a limit of 10 days, an instalment due 11 days before 8 May, on 27 April, is just past
    // it. Instalment 111, due 10 May, is not overdue itself but is withheld because of this one.
    recebivelCriar(110, 1, 1, QDate(2024, 5, 8).addDays(-11), "1500.00");
    recebivelCriar(111, 1, 2, QDate(2024, 5, 10), "1500.00");
    Web w = web();
    EXPECT_EQ(w.boleto("S2", QString(), 111), Concluido);
    EXPECT_EQ(boletos("S2"), 0) << "the overdue rent withholds the slip";

    // The block has to be lifted first, or the job would again finish without trying the insert
    // that is made to fail next.
    banco().execute("UPDATE parametrizacaos SET siteboletobloquearvencido = NULL");
    falhaProvocar("boletos", "INSERT");
    const QString falha = w.boleto("S2", QString(), 111);
    EXPECT_TRUE(falha.startsWith("Erro: ")) << falha.toStdString();
    EXPECT_TRUE(falha.contains("falha provocada")) << falha.toStdString();
    EXPECT_EQ(boletos("S2"), 0);
}

// Another person's instalment, another account, another token's or a desktop's session name: each
// refused before any job, so nobody's rows are touched.
TEST_P(TServidorClienteAreaTest, OtherPeoplesIdsAccountsAndSessionNamesAreRefused)
{
    FixedClock relogio(QDateTime(QDate(2024, 5, 8), QTime(9, 0)));
    recebivelCriar(100, 1, 2, QDate(2024, 5, 10), "1500.00");
    alheioCriar(200, QDate(2024, 5, 10));
    Web inquilino = web();
    // Gives the name S3 to the first token and leaves one row under it, which the cases below must
    // neither take over nor remove.
    ASSERT_EQ(inquilino.boleto("S3", QString(), 100), Concluido);
    // A desktop session's slips are made through the report class itself: the parameters are
    // prepared, the job started, and its status read until it is no longer empty. Without that
    // wait the count below could run before the rows are there.
    const QString desktop = sessaoNome();
    chamar(QStringLiteral("TServidorRelatorioBoleto.ProcessamentoPreparar"), json({{"DataInicial", "01/05/2024"}, {"DataFinal", "31/05/2024"}}));
    chamar(QStringLiteral("TServidorRelatorioBoleto.Processar"), desktop, QString());
    while (resultado<QString>(QStringLiteral("TServidorRelatorioBoleto.ProcessamentoStatus")).isEmpty())
        QThread::msleep(10);
    // The later check that the desktop's rows stay would prove nothing if there were none to begin
    // with.
    ASSERT_GT(boletos(desktop), 0);

    Web outro = web(QStringLiteral("token-outro"));
    Web dono = web(QStringLiteral("token-dono"));
    const struct {
        const char *caso;
        // Held by reference, so the cases of one customer run on the same client and REST session
        // as his earlier calls.
        Web &quem;
        QString sessao;
        qint32 parcela;
        QString conta;
        QString resposta;
    } casos[] = {
        {"another tenant's instalment", inquilino, "S4", 200, "acme", ClienteAreaPedidos::RecusaPessoa},
        {"a tenant's instalment asked by the owner", dono, "S4", 100, "acme", ClienteAreaPedidos::RecusaPessoa},
        {"another account", inquilino, "S4", 100, "outra", RecusaConta},
        {"another token's session name", outro, "S3", 100, "acme", RecusaSessao},
        {"a desktop session's name", inquilino, desktop, 100, "acme", RecusaSessao},
        {"no session name", inquilino, "%20", 100, "acme", "Erro: A sessão informada não é válida."},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(caso.quem.boleto(caso.sessao, QString(), caso.parcela, caso.conta), caso.resposta) << caso.caso;
    // The four cases under S4 were refused for the person or the account, and none of them left a
    // row.
    EXPECT_EQ(boletos("S4"), 0);
    EXPECT_EQ(boletos("S3"), 1) << "the first token's rows stay";
    EXPECT_GT(boletos(desktop), 0) << "the desktop's rows stay";
    // The refused attempt by the other token did not move the name, so its first holder can go on
    // using it.
    EXPECT_EQ(inquilino.boleto("S3", QString(), 100), Concluido) << "the name stays the first token's";
}

// Checks the sign-in itself, so it looks at the HTTP status and not at the text answered. Tokens
// of 23 and 25 hours stand on either side of the one-day limit; one without a person and one that
// was never stored are turned away with the same 401.
TEST_P(TServidorClienteAreaTest, ATokenLastsADayAndMustNameItsPerson)
{
    // No clock is fixed in this test, since the tokens' ages are counted back from the system
    // clock.
    recebivelCriar(100, 1, 2, QDate(2024, 5, 10), "1500.00");
    tokenCriar(11, "token-23h", 23, {}, 1);
    tokenCriar(12, "token-25h", 25, {}, 1);
    tokenCriar(13, "token-sem-pessoa", 1, {}, {});
    EXPECT_EQ(web(QStringLiteral("token-23h")).enviar("GET", QStringLiteral("TServidorClienteArea/BoletoProcessar/acme/S5//100/0")).status, 200);
    for (const char *token : {"token-25h", "token-sem-pessoa", "token-desconhecido"})
        EXPECT_EQ(web(QString::fromLatin1(token)).enviar("GET", QStringLiteral("TServidorClienteArea/BoletoProcessar/acme/S5//100/0")).status, 401)
            << token;
    // The token is valid here, so the refusal comes from the class being called and not from the
    // sign-in.
    EXPECT_NE(web().enviar("GET", QStringLiteral("TServidorUtils/SessaoNome")).status, 200) << "only the customer-area methods";
}

// The receipt, payout and declaration jobs over HTTP, each for the token's person: the rows under the
// name the page gave, the payout methods without an id refused before any job, a period without its
// bar answered empty.
TEST_P(TServidorClienteAreaTest, TheReceiptsPayoutsAndDeclarationOfTheTokensPerson)
{
    FixedClock relogio(QDateTime(QDate(2024, 6, 3), QTime(9, 0)));
    recebivelCriar(100, 1, 2, QDate(2024, 5, 10), "1500.00");
    // Receipts are chosen by the date of payment, datarecto, so the instalment has to be marked as
    // paid within May to appear at all.
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim', datarecto = :d WHERE id = 100", {{"d", QDate(2024, 5, 12)}});
    documentoCriar(banco(), "contapagars", 30, {{"proprietario_id", 1}, {"locacao_id", 1}, {"tipodespesa", "REPASSE"}, {"documento", "REP-30"}});
    // This payout is settled, paid on 14 May, and the one below is released and still open. Each
    // of the two payout methods should find one and leave out the other.
    parcelaCriar(banco(), "contapagar_parcelas", 300, 30,
                 {{"parcela", 2}, {"valorparcela", "1350.00"}, {"vencimento", QDate(2024, 5, 15)}, {"ok", "Sim"}, {"datapagto", QDate(2024, 5, 14)}});
    documentoCriar(banco(), "contapagars", 31, {{"proprietario_id", 1}, {"locacao_id", 1}, {"tipodespesa", "REPASSE"}, {"documento", "REP-31"}});
    parcelaCriar(banco(), "contapagar_parcelas", 310, 31,
                 {{"parcela", 3}, {"valorparcela", "1350.00"}, {"vencimento", QDate(2024, 5, 20)}, {"repasseliberado", "Sim"}});
    // Gives the ids found under a session name, sorted and joined by commas, so a comparison with
    // "300" also fails when a further row is there. Table and column names cannot be bound as
    // parameters and are put into the text; only the session is bound.
    const auto linhas = [&](const char *tabela, const QString &sessao, const char *coluna) {
        QStringList ids;
        Reader r = banco().query(QStringLiteral("SELECT %1 FROM %2 WHERE sessao = :s ORDER BY 1").arg(QLatin1String(coluna), QLatin1String(tabela)),
                                 {{"s", sessao}});
        while (r.next())
            ids << r.value(0).toString();
        return ids.join(u',');
    };
    Web inquilino = web();
    Web dono = web(QStringLiteral("token-dono"));
    // One bound is written year first and the other day first, so each call with this period also
    // checks that both forms are read.
    const QString maio = QStringLiteral("2024-05-01|31-05-2024");

    EXPECT_EQ(inquilino.texto("GET", QStringLiteral("TServidorClienteArea/ReciboProcessar/acme/R1/%1/0/0").arg(maio)), Concluido);
    EXPECT_EQ(linhas("recibos", "R1", "contareceber_parcela_id"), "100");
    EXPECT_EQ(inquilino.texto("GET", QStringLiteral("TServidorClienteArea/ReciboProcessar/acme/R2/2024-05-01/0/0")), "");
    // Owner 1 and tenant 1 share the number 1. The owner asking for tenant 1's receipts is
    // refused, which shows that the id is compared with the token's kind of person and not just by
    // its number.
    EXPECT_EQ(dono.texto("GET", QStringLiteral("TServidorClienteArea/ReciboProcessar/acme/R3/%1/1/0").arg(maio)), ClienteAreaPedidos::RecusaPessoa);

    EXPECT_EQ(dono.texto("GET", QStringLiteral("TServidorClienteArea/RepasseProcessar/acme/P1/%1/1/0").arg(maio)), Concluido);
    EXPECT_EQ(linhas("repasses", "P1", "contareceberpagar_parcela_id"), "300") << "paid in May";
    EXPECT_EQ(dono.texto("GET", QStringLiteral("TServidorClienteArea/RepasseLiberadosProcessar/acme/P2/%1/0/310").arg(maio)), Concluido);
    EXPECT_EQ(linhas("repasses", "P2", "contareceberpagar_parcela_id"), "310") << "released and open";
    // P1 is used again on purpose: it still holds the row of the earlier job, so a refusal that
    // came only after clearing the name would show in the next check.
    EXPECT_EQ(dono.texto("GET", QStringLiteral("TServidorClienteArea/RepasseLiberadosProcessar/acme/P1/%1/0/0").arg(maio)), ClienteAreaPedidos::AoMenosUmId);
    EXPECT_EQ(linhas("repasses", "P1", "contareceberpagar_parcela_id"), "300") << "no row deleted";
    // The mirror of the receipt case: the number 1 is the tenant's own, but here it is read as an
    // owner's id.
    EXPECT_EQ(inquilino.texto("GET", QStringLiteral("TServidorClienteArea/RepasseProcessar/acme/P3/%1/1/0").arg(maio)), ClienteAreaPedidos::RecusaPessoa);

    EXPECT_EQ(dono.texto("GET", QStringLiteral("TServidorClienteArea/DimobProcessar/acme/D1/2024-01-01|2024-12-31/1")), Concluido);
    EXPECT_EQ(linhas("dimobs", "D1", "proprietario_id"), "1");
    EXPECT_EQ(dono.texto("GET", QStringLiteral("TServidorClienteArea/DimobProcessar/acme/D2/2024-01-01|2024-12-31/2")), ClienteAreaPedidos::RecusaPessoa);
}

// The requests of the receipt, payout and declaration jobs (run by their processors) and of the slip:
// each id checked against the token's person, the job's parameters in their order.
TEST_P(TServidorClienteAreaTest, EachRequestChecksItsPersonAndBuildsItsJobsParameters)
{
    recebivelCriar(100, 1, 2, QDate(2024, 5, 10), "1500.00");
    alheioCriar(200, QDate(2024, 5, 10));
    recebivelCriar(150, 1, 2, QDate(2024, 5, 10), "80.00");
    // Turns the receivable into one charged to owner 1 and to no tenant, the one kind of
    // receivable instalment an owner's token may ask for here.
    banco().execute("UPDATE contarecebers SET inquilinocomprador_id = NULL, proprietario_id = 1 WHERE id = 150");
    documentoCriar(banco(), "contapagars", 30, {{"proprietario_id", 1}, {"tipodespesa", "REPASSE"}});
    parcelaCriar(banco(), "contapagar_parcelas", 300, 30);
    documentoCriar(banco(), "contapagars", 40, {{"proprietario_id", 2}, {"tipodespesa", "REPASSE"}});
    parcelaCriar(banco(), "contapagar_parcelas", 400, 40);
    // Each person has one id set and the other left at its default, as with a token that names
    // either a tenant or an owner.
    const ClienteAreaPessoa inquilino{.InquilinoCompradorId = 1};
    const ClienteAreaPessoa dono{.ProprietarioId = 1};
    const QString maio = QStringLiteral("2024-05-01|31-05-2024");
    namespace P = ClienteAreaPedidos;
    Connection &c = banco();

    EXPECT_TRUE(ParcelaReceberDaPessoa(c, inquilino, 100));
    // Instalment 200 exists but is owed by tenant 2, so existing is not enough.
    EXPECT_FALSE(ParcelaReceberDaPessoa(c, inquilino, 200));
    EXPECT_TRUE(ParcelaReceberDaPessoa(c, dono, 150)) << "a receivable charged to the owner";
    EXPECT_FALSE(ParcelaReceberDaPessoa(c, dono, 100));
    EXPECT_TRUE(ParcelaPagarDaPessoa(c, dono, 300));
    EXPECT_FALSE(ParcelaPagarDaPessoa(c, dono, 400));
    EXPECT_FALSE(ParcelaPagarDaPessoa(c, inquilino, 300));
    // In the requests, 0 stands for no instalment chosen; taken as an id it belongs to nobody.
    EXPECT_FALSE(ParcelaReceberDaPessoa(c, inquilino, 0));

    const struct {
        const char *caso;
        PedidoTrabalho pedido;
        const char *json;
        QString resposta;
    } casos[] = {
        {"slip", P::Boleto(c, inquilino, "acme", "2024-05-10", 100, QDate(2024, 5, 8)),
         R"j({"Conta":"acme","ClienteArea":"Sim","DataInicial":"08/05/2024","DataFinal":"08/05/2024","TipoAdministracao":"","Carne":"Não","TabelaId":"100","BoletoConfiguracaoId":"0","CalcularMultaJuros":"Sim","Vencimento":"10/05/2024"})j",
         {}},
        {"slip of another's instalment", P::Boleto(c, inquilino, "acme", "", 200, QDate(2024, 5, 8)), "", P::RecusaPessoa},
        {"receipt of an instalment, the token's tenant filled in", P::Recibo(c, inquilino, "acme", maio, 0, 100),
         R"j({"Conta":"acme","DataInicial":"01/05/2024","DataFinal":"31/05/2024","TipoData":"datarecto","InquilinoCompradorId":"1","TipoAdministracaoNomeId":"","ContaReceberParcelaId":"100"})j",
         {}},
        {"receipts of the period", P::Recibo(c, inquilino, "acme", maio, 1, 0),
         R"j({"Conta":"acme","DataInicial":"01/05/2024","DataFinal":"31/05/2024","TipoData":"datarecto","InquilinoCompradorId":"1","TipoAdministracaoNomeId":"","ContaReceberParcelaId":"0"})j",
         {}},
        {"receipts of another tenant", P::Recibo(c, inquilino, "acme", maio, 2, 0), "", P::RecusaPessoa},
        {"receipt of another's instalment", P::Recibo(c, inquilino, "acme", maio, 0, 200), "", P::RecusaPessoa},
        {"every tenant's receipts", P::Recibo(c, dono, "acme", maio, 0, 0), "", P::RecusaPessoa},
        {"a period without its bar", P::Recibo(c, inquilino, "acme", "2024-05-01", 1, 0), "", ""},
        {"payouts without an id", P::Repasse(c, dono, "acme", maio, 0, 0, false), "", P::AoMenosUmId},
        {"released payouts without an id", P::Repasse(c, dono, "acme", maio, 0, 0, true), "", P::AoMenosUmId},
        {"payouts of the owner", P::Repasse(c, dono, "acme", maio, 1, 0, false),
         R"j({"Conta":"acme","ProcessarUnicaParcela":"Não","DataInicial":"01/05/2024","DataFinal":"31/05/2024","DataTipo":"datapagto","TipoReceita":"","ProprietarioId":"1","Agrupado":"Sim","AdministracaoTipo":"","AdministracaoId":"0","ParcelaId":"0","Parcela":"0","ModoPagamento":"(Todos)"})j",
         {}},
        {"released payout of one instalment", P::Repasse(c, dono, "acme", maio, 0, 300, true),
         R"j({"Conta":"acme","ProcessarUnicaParcela":"Sim","DataInicial":"01/05/2024","DataFinal":"31/05/2024","DataTipo":"vencimento","TipoReceita":"","ProprietarioId":"0","Agrupado":"Não","AdministracaoTipo":"","AdministracaoId":"0","ParcelaId":"300","Parcela":"0","ModoPagamento":"(Todos)","RepasseTipo":"Liberados (em aberto)"})j",
         {}},
        {"payouts of another owner", P::Repasse(c, dono, "acme", maio, 2, 0, false), "", P::RecusaPessoa},
        {"another owner's payout instalment", P::Repasse(c, dono, "acme", maio, 0, 400, true), "", P::RecusaPessoa},
        {"payouts asked by a tenant", P::Repasse(c, inquilino, "acme", maio, 1, 0, false), "", P::RecusaPessoa},
        {"declaration", P::Dimob(dono, "acme", maio, 1),
         R"j({"Conta":"acme","DataInicial":"01/05/2024","DataFinal":"31/05/2024","ProprietarioId":"1"})j", {}},
        {"every owner's declaration", P::Dimob(dono, "acme", maio, 0), "", P::RecusaPessoa},
        {"another owner's declaration", P::Dimob(dono, "acme", maio, 2), "", P::RecusaPessoa},
        {"declaration of an unreadable period", P::Dimob(dono, "acme", "2024-13-01|2024-12-31", 1), "", ""},
    };
    for (const auto &caso : casos) {
        // Compared as text, so a parameter that is added, moved or written in another form fails
        // here even if the JSON means the same.
        EXPECT_EQ(caso.pedido.Json, QString::fromUtf8(caso.json)) << caso.caso;
        EXPECT_EQ(caso.pedido.Resposta, caso.resposta) << caso.caso;
    }
    // The slip's new due date also travels in a field of its own, in the same day-first form as in
    // the parameters.
    EXPECT_EQ(casos[0].pedido.Vencimento, "10/05/2024");
}

// An instalment paid online: the month's bank fee (event 13) gone, the online charge posted as
// event 22, the instalment settled into the account with its entry, all at once; the same notice
// again changes nothing; every refusal leaves everything as it was.
TEST_P(TServidorClienteAreaTest, AnInstalmentPaidOnlineIsSettledOnce)
{
    FixedClock relogio(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    // The opening balance of 500 makes the effect of a booking readable: 1500 more gives 2000.
    // Account 2 is inactive and serves a refusal below.
    contaCorrenteCriar(banco(), 1, {{"saldo", 500}, {"dataabertura", QDate(2024, 1, 1)}});
    contaCorrenteCriar(banco(), 2, {{"inativo", "Sim"}, {"dataabertura", QDate(2024, 1, 1)}});
    recebivelCriar(100, 1, 5, QDate(2024, 5, 10), "1500.00");
    // The fee lines share rental and instalment number with the rents, 5 for May and 6 for June.
    // Settling one month must find its own fee by these and leave the other.
    recebivelCriar(101, 1, 5, QDate(2024, 5, 10), "3.50", {}, 13);
    recebivelCriar(102, 1, 6, QDate(2024, 6, 10), "1500.00");
    recebivelCriar(103, 1, 6, QDate(2024, 6, 10), "3.50", {}, 13);
    alheioCriar(200, QDate(2024, 5, 10));
    // DataRecebimento holds two dates around a bar. The first equals the instalment's due date,
    // and the second, 18 May, is the one stored as datarecto. The charge has a decimal comma, so
    // "2,50" is 250 cents.
    const QVariantMap aviso{{"Conta", "acme"},    {"DataRecebimento", "2024-05-10|18-05-2024"},
                            {"TransacaoId", "PAG-1"}, {"Valor", "2,50"},
                            {"ParcelaID", "100"},     {"ContaCorrenteId", "1"},
                            {"InquilinoId", "1"}};
    // A snapshot of row counts and the balance in one text. It would miss a change that keeps the
    // counts, so the loop below also looks at instalments 102 and 103 themselves.
    const auto estado = [&] {
        QStringList partes;
        for (const char *sql : {"SELECT COUNT(*) FROM contacorrente_lancamentos", "SELECT saldo FROM contacorrentes WHERE id = 1",
                                "SELECT COUNT(*) FROM contareceber_parcelas", "SELECT COUNT(*) FROM contareceber_parcelas WHERE ok = 'Sim'",
                                "SELECT COUNT(*) FROM contarecebers", "SELECT COUNT(*) FROM contapagar_parcelas"})
            partes << valor(QString::fromLatin1(sql)).toString();
        return partes.join(u'|');
    };
    Web w = backend();
    ASSERT_EQ(w.baixar(aviso), "Parcela quitada com sucesso");

    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas WHERE id = 101").toInt(), 0) << "the month's bank fee removed";
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas WHERE id = 103").toInt(), 1) << "the next month's stays";
    EXPECT_EQ(dinheiro("SELECT SUM(valorparcela) FROM contareceber_parcelas INNER JOIN contarecebers ON contarecebers.id = "
                       "contareceber_parcelas.contareceber_id WHERE locacao_evento_id = 22 AND locacao_id = 1 AND parcela = 5"),
              Currency::fromCents(250))
        << "the online charge posted for the month";
    Reader p = banco().query("SELECT ok, documentoparcela, datarecto, contacorrente_id FROM contareceber_parcelas WHERE id = 100");
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.value(0).toString(), "Sim");
    EXPECT_EQ(p.value(1).toString(), "PAG-1");
    EXPECT_EQ(p.value(2).toDate(), QDate(2024, 5, 18));
    EXPECT_EQ(p.value(3).toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contacorrente_lancamentos WHERE documento = 'PAG-1' AND contacorrente_id = 1").toInt(), 1);
    // The bank entry is the rent alone, 1500.00; the charge of 2.50 is a line of its own and does
    // not go into the amount or the balance.
    EXPECT_EQ(dinheiro("SELECT valor FROM contacorrente_lancamentos"), Currency::fromUnits(1500));
    EXPECT_EQ(dinheiro("SELECT saldo FROM contacorrentes WHERE id = 1"), Currency::fromUnits(2000));

    // Taken after the first settlement, as the state that the repeat and the refusals have to
    // leave untouched.
    const QString depois = estado();
    EXPECT_EQ(w.baixar(aviso), "Parcela quitada com sucesso") << "the same notice again";
    EXPECT_EQ(estado(), depois);

    // Builds a notice that would settle instalment 102, then spoils it. The defaults go in before
    // the changes so that a case can replace them, and keys are removed last.
    const auto com = [&](const QVariantMap &mudancas, const QStringList &sem = {}) {
        QVariantMap a = aviso;
        a.insert("ParcelaID", "102");
        a.insert("TransacaoId", "PAG-2");
        a.insert(mudancas);
        for (const QString &chave : sem)
            a.remove(chave);
        return a;
    };
    // The two answers mark two stages: a notice whose charge, dates or instalment cannot be read
    // gets erroLer, and one that is read but refused gets erroQuitar. A missing TransacaoId counts
    // as the second kind.
    const QString erroQuitar = QStringLiteral("Erro ao quitar a parcela"), erroLer = QStringLiteral("Erro ao ler os parametros");
    // Instalment 100 with the new id PAG-9 is refused, although the same instalment with its own
    // PAG-1 was accepted as a repeat above. The late payment is dated 21 May, one day after the
    // fixed today.
    const struct {
        const char *caso;
        QVariantMap aviso;
        QString resposta;
    } casos[] = {
        {"no TransacaoId", com({}, {"TransacaoId"}), erroQuitar},
        {"a TransacaoId used by another instalment", com({{"TransacaoId", "PAG-1"}}), erroQuitar},
        {"a settled instalment paid again", com({{"ParcelaID", "100"}, {"TransacaoId", "PAG-9"}}), erroQuitar},
        {"another tenant's instalment", com({{"ParcelaID", "200"}}), erroQuitar},
        {"another tenant", com({{"InquilinoId", "2"}}), erroQuitar},
        {"another account", com({{"Conta", "outra"}}), erroQuitar},
        {"an inactive bank account", com({{"ContaCorrenteId", "2"}}), erroQuitar},
        {"an unknown bank account", com({{"ContaCorrenteId", "9"}}), erroQuitar},
        {"a negative charge", com({{"Valor", "-1,00"}}), erroQuitar},
        {"a payment after today", com({{"DataRecebimento", "2024-06-10|2024-05-21"}}), erroQuitar},
        {"Valor abc", com({{"Valor", "abc"}}), erroLer},
        {"one date", com({{"DataRecebimento", "2024-05-18"}}), erroLer},
        {"no instalment", com({}, {"ParcelaID"}), erroLer},
    };
    for (const auto &caso : casos) {
        EXPECT_EQ(w.baixar(caso.aviso), caso.resposta) << caso.caso;
        EXPECT_EQ(estado(), depois) << caso.caso;
        EXPECT_EQ(valor("SELECT ok FROM contareceber_parcelas WHERE id = 102").toString(), "Não") << caso.caso;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas WHERE id = 103").toInt(), 1) << caso.caso << ": the fee line stays";
    }
    // The base notice settles as soon as nothing in it is spoiled, so each refusal above came from
    // its own change and left the instalment payable.
    EXPECT_EQ(w.baixar(com({{"Valor", 0.75}})), "Parcela quitada com sucesso") << "a JSON number as the charge";
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas WHERE id = 103").toInt(), 0);
}

// A customer's token prepares his documents but never books money: only the backend's credential
// settles, and it settles only what the notice's tenant owes.
TEST_P(TServidorClienteAreaTest, OnlyTheBackendsCredentialSettles)
{
    FixedClock relogio(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    contaCorrenteCriar(banco(), 1, {{"saldo", 500}, {"dataabertura", QDate(2024, 1, 1)}});
    recebivelCriar(100, 1, 5, QDate(2024, 5, 10), "1500.00");
    // The charge is zero, which the last call shows to be accepted, so the refusals before it
    // cannot be put down to the amount.
    const QVariantMap aviso{{"Conta", "acme"},        {"DataRecebimento", "2024-05-10|18-05-2024"},
                            {"TransacaoId", "INVENTADA"}, {"Valor", "0,00"},
                            {"ParcelaID", "100"},         {"ContaCorrenteId", "1"},
                            {"InquilinoId", "1"}};
    Web cliente = web();
    // 403 means the token was recognised but may not settle; the wrong credential below does not
    // get past the sign-in and gives 401.
    EXPECT_TRUE(cliente.baixar(aviso).startsWith("403 ")) << "the tenant's own token";
    EXPECT_EQ(Web(portaHttp(), QStringLiteral("credencial-errada"), QStringLiteral("acme|backend|clientearea")).baixar(aviso).left(4),
              "401 ");
    EXPECT_EQ(valor("SELECT ok FROM contareceber_parcelas WHERE id = 100").toString(), "Não");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contacorrente_lancamentos").toInt(), 0);

    Web w = backend();
    EXPECT_TRUE(w.texto("GET", QStringLiteral("TServidorClienteArea/ReciboProcessar/acme/S1/01-05-2024%7C31-05-2024/1/0")).startsWith("403 "))
        << "the backend settles and does nothing else";
    // The same notice that was refused twice now settles, so only the caller made the difference.
    EXPECT_EQ(w.baixar(aviso), "Parcela quitada com sucesso");
    EXPECT_EQ(valor("SELECT ok FROM contareceber_parcelas WHERE id = 100").toString(), "Sim");
}

// Copies of one notice sent at once, or notices with different transaction ids for one instalment:
// one booking, one bank entry, the balance raised once; the copies answer as a repeat.
TEST_P(TServidorClienteAreaTest, ConcurrentNoticesForOneInstalmentBookOnce)
{
    FixedClock relogio(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    contaCorrenteCriar(banco(), 1, {{"saldo", 500}, {"dataabertura", QDate(2024, 1, 1)}});
    recebivelCriar(100, 1, 5, QDate(2024, 5, 10), "1500.00");
    recebivelCriar(102, 1, 6, QDate(2024, 6, 10), "1500.00");
    // Sends ten notices for one instalment from ten threads and gives back their answers in the
    // order they arrive. The transacao function picks each notice's id from its number, the same
    // for all or a different one each.
    const auto enviar = [&](qint32 parcela, const QString &datas, const std::function<QString(int)> &transacao) {
        QStringList respostas;
        QMutex trava;
        std::vector<std::thread> envios;
        for (int i = 0; i < 10; ++i)
            envios.emplace_back([&, i] {
                // Each thread has a client of its own, as Web keeps its session in plain members
                // without a lock.
                Web w = backend();
                const QString resposta = w.baixar({{"Conta", "acme"}, {"DataRecebimento", datas},
                                                   {"TransacaoId", transacao(i)}, {"Valor", "2,50"}, {"ParcelaID", QString::number(parcela)},
                                                   {"ContaCorrenteId", "1"}, {"InquilinoId", "1"}});
                // Locked only after the answer is in, so the lock protects the list without
                // putting the requests in a row.
                QMutexLocker l(&trava);
                respostas << resposta;
            });
        for (std::thread &t : envios)
            t.join();
        return respostas;
    };
    const QStringList iguais = enviar(100, QStringLiteral("2024-05-10|18-05-2024"), [](int) { return QStringLiteral("PAG-1"); });
    // The copies are repeats of a settled notice and answer as a success, so the count of answers
    // cannot show a double booking; the single bank entry and the balance of 2000 do.
    EXPECT_EQ(iguais.count("Parcela quitada com sucesso"), 10) << iguais.join(" / ").toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contacorrente_lancamentos").toInt(), 1);
    EXPECT_EQ(dinheiro("SELECT saldo FROM contacorrentes WHERE id = 1"), Currency::fromUnits(2000));

    // The ids run from PAG-10 to PAG-19, so none repeats PAG-1 from the first round. Whichever
    // notice comes first settles the instalment, and the other nine are refused.
    const QStringList diferentes =
        enviar(102, QStringLiteral("2024-06-10|19-05-2024"), [](int i) { return QStringLiteral("PAG-%1").arg(10 + i); });
    EXPECT_EQ(diferentes.count("Parcela quitada com sucesso"), 1) << diferentes.join(" / ").toStdString();
    EXPECT_EQ(diferentes.count("Erro ao quitar a parcela"), 9);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contacorrente_lancamentos").toInt(), 2);
    // The winner is not known beforehand, so its id is read from the instalment and has to match
    // exactly one bank entry.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contacorrente_lancamentos WHERE documento = "
                    "(SELECT documentoparcela FROM contareceber_parcelas WHERE id = 102)").toInt(), 1);
    // 500 and two rents of 1500 make 3500, one booking from each round.
    EXPECT_EQ(dinheiro("SELECT saldo FROM contacorrentes WHERE id = 1"), Currency::fromUnits(3500));
}

// TEST_P bodies run only once their suite is instantiated with parameters, so without this line
// none of the cases above would run.
TAVREL_SERVICO_NOS_DOIS_BANCOS(TServidorClienteAreaTest);

} // namespace
