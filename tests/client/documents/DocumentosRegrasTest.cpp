// The document area's rules without a server: the job filters, the cheque grouping and query, the
// tab stops, the contract searches' statements and the printer's computed items.
#include "client/documents/ChequeLista.h"
#include "client/documents/ContratoImpressao.h"
#include "client/documents/PesquisaContratoSql.h"
#include "client/documents/Tabulacao.h"
#include "client/finance/DocumentoTrabalho.h"
#include "common/MelroSqlConstrutor.h"
#include "platform/core/Errors.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/CommandTextTarget.h"
#include "platform/rpc/client/RemoteConnection.h"
#include "tests/support/TextoTeste.h"

#include <gtest/gtest.h>

namespace {

// Compares what the document area builds from plain values with exact expected texts, amounts and
// positions. The cheque grouping receives today's date and the event payables from its caller, so
// its results depend on neither the clock nor a database. The SQL tests follow one order: give the
// builder a target that keeps the text, load the query definitions, set the conditions from the
// search, then have one dialect written and read it from the target. What the user types should
// appear among the parameters and not in that text.
TEST(DocumentoTrabalhoFiltros, MembersInOrderAllTextsDatesBrazilianAccountOnlyInTheCloud)
{
    // Default-constructed and never connected here: building a filter needs only the job object
    // and its account.
    RemoteConnection conexao;
    const DocumentoTrabalho local(conexao, DocumentoTrabalho::Tipo::Recibo, QString());
    const DocumentoTrabalho nuvem(conexao, DocumentoTrabalho::Tipo::Recibo, QStringLiteral("acme"));
    DocumentoTrabalho::ReciboFiltro r;
    r.DataInicial = QDate(2016, 3, 5);
    r.DataFinal = QDate(2016, 3, 31);
    r.TipoData = QStringLiteral("vencimento");
    r.TipoAdministracaoNomeId = QStringLiteral("locacao_id");
    // Compares the whole text, so a renamed, moved or missing member fails. Ids travel as quoted
    // text, and one left unset is sent as "0" instead of being left out.
    EXPECT_EQ(local.ReciboFiltroMontar(r),
              R"j({"Conta":"","DataInicial":"05/03/2016","DataFinal":"31/03/2016","TipoData":"vencimento","InquilinoCompradorId":"0",)j"
              R"j("TipoAdministracaoNomeId":"locacao_id","ContaReceberParcelaId":"0"})j");
    r.InquilinoCompradorId = 7;
    r.ContaReceberParcelaId = 1201;
    EXPECT_TRUE(nuvem.ReciboFiltroMontar(r).startsWith(R"j({"Conta":"acme",)j"));
    EXPECT_TRUE(nuvem.ReciboFiltroMontar(r).contains(R"j("InquilinoCompradorId":"7","TipoAdministracaoNomeId":"locacao_id","ContaReceberParcelaId":"1201"})j"));

    DocumentoTrabalho::RepasseFiltro p;
    p.RepasseTipo = QStringLiteral("Liberados (em aberto)");
    p.ModoPagamento = QStringLiteral("Crédito em conta bancária");
    p.DataInicial = QDate(2016, 3, 1);
    p.DataFinal = QDate(2016, 3, 31);
    p.Agrupado = true;
    p.ProprietarioId = 12;
    // The j delimiter is needed here: "Liberados (em aberto)" is followed by a quote, and that )"
    // would end a plain raw string. TipoReceita and ProcessarUnicaParcela show their defaults, an
    // empty text and "Não".
    EXPECT_EQ(local.RepasseFiltroMontar(p),
              QString::fromUtf8(R"j({"Conta":"","RepasseTipo":"Liberados (em aberto)","ModoPagamento":"Crédito em conta bancária",)j"
                                R"j("DataInicial":"01/03/2016","DataFinal":"31/03/2016","TipoReceita":"","ProcessarUnicaParcela":"Não",)j"
                                R"j("Agrupado":"Sim","ProprietarioId":"12"})j"));

    DocumentoTrabalho::RepasseParcelaFiltro u;
    u.DataInicial = QDate(2013, 6, 15);
    u.DataFinal = QDate(2018, 12, 9);
    u.TipoReceita = QStringLiteral("LOCACAO");
    u.AdministracaoTipo = QStringLiteral("Locacao");
    u.AdministracaoId = 4;
    u.Parcela = 3;
    // The single-instalment filter sends ProcessarUnicaParcela as "Sim" without being told to.
    // Parcela, the number 3 set above, and ParcelaId, left at "0", are separate members and must
    // not be swapped.
    EXPECT_EQ(local.RepasseParcelaFiltroMontar(u),
              QString::fromUtf8(R"j({"Conta":"","ProcessarUnicaParcela":"Sim","DataInicial":"15/06/2013","DataFinal":"09/12/2018",)j"
                                R"j("TipoReceita":"LOCACAO","Agrupado":"Não","ProprietarioId":"0","AdministracaoTipo":"Locacao",)j"
                                R"j("AdministracaoId":"4","ParcelaId":"0","Parcela":"3"})j"));

    // Slips: the owner only when one is chosen.
    DocumentoTrabalho::BoletoFiltro b;
    b.DataInicial = QDate(2016, 3, 5);
    b.DataFinal = QDate(2016, 3, 31);
    b.ModoRecebimento = QStringLiteral("CORRESPONDENCIA");
    b.TipoAdministracao = QStringLiteral("Locacao");
    b.BoletoConfiguracaoId = 3;
    // TabelaId is written as "0" when unset, but ProprietarioId is absent altogether.
    // BoletoNullIncluir starts as "Sim", so a caller has to switch it off explicitly.
    EXPECT_EQ(local.BoletoFiltroMontar(b),
              QString::fromUtf8(R"j({"Conta":"","DataInicial":"05/03/2016","DataFinal":"31/03/2016","ModoRecebimento":"CORRESPONDENCIA",)j"
                                R"j("TipoAdministracao":"Locacao","Carne":"Não","BoletoNullIncluir":"Sim","TabelaId":"0",)j"
                                R"j("BoletoConfiguracaoId":"3"})j"));
    b.Carne = true;
    b.BoletoNullIncluir = false;
    b.ProprietarioId = 12;
    b.TabelaId = 880;
    // Once chosen, the owner takes its fixed place between BoletoNullIncluir and TabelaId; it is
    // not appended at the end.
    EXPECT_EQ(nuvem.BoletoFiltroMontar(b),
              QString::fromUtf8(R"j({"Conta":"acme","DataInicial":"05/03/2016","DataFinal":"31/03/2016","ModoRecebimento":"CORRESPONDENCIA",)j"
                                R"j("TipoAdministracao":"Locacao","Carne":"Sim","BoletoNullIncluir":"Não","ProprietarioId":"12","TabelaId":"880",)j"
                                R"j("BoletoConfiguracaoId":"3"})j"));

    DocumentoTrabalho::DimobFiltro d;
    d.DataInicial = QDate(2016, 1, 1);
    d.DataFinal = QDate(2016, 12, 31);
    // Unlike the slips' filter, this one sends the owner even when none is chosen, as "0".
    EXPECT_EQ(local.DimobFiltroMontar(d), R"j({"Conta":"","DataInicial":"01/01/2016","DataFinal":"31/12/2016","ProprietarioId":"0"})j");
    d.ProprietarioId = 12;
    EXPECT_EQ(nuvem.DimobFiltroMontar(d), R"j({"Conta":"acme","DataInicial":"01/01/2016","DataFinal":"31/12/2016","ProprietarioId":"12"})j");
}

// Builds an instalment with no rental, owner or account data; a test adds those where it needs
// them. Amounts are in cents, so 150000 is 1500.00. Nome is the paying bank, the name a cheque
// falls back to when its instalments have different payees.
ChequeParcela parcela(const QString &numero, qint64 centavos, const QString &nome, const QDate &vencimento, const QString &documento = {})
{
    ChequeParcela p;
    p.DocumentoParcela = numero;
    p.ValorParcela = Currency::fromCents(centavos);
    p.NomeRazao = nome;
    p.Vencimento = vencimento;
    p.Documento = documento;
    p.Nome = QStringLiteral("Banco do Brasil S.A.");
    return p;
}

// A look over the local network costs a millisecond or less: the next comes soon after, and a
// short job's end is seen when it comes. A slow link's look is followed by a pause three times as
// long, never longer than the progress can wait.
TEST(DocumentoTrabalhoEspera, NextLookSoonAfterACheapOneLaterAfterASlowOneNeverBeyondTheProgressInterval)
{
    // The pairs sit on both sides of each limit. Three times 1 ms is 3, raised to the minimum of
    // 20; 7 gives 21, just above it. 83 gives 249, still under the maximum, while 84 would give
    // 252 and is cut to 250.
    const struct {
        qint64 duracaoMs;
        int intervaloMs;
    } casos[] = {{0, 20}, {1, 20}, {7, 21}, {50, 150}, {83, 249}, {84, 250}, {400, 250}};
    for (const auto &caso : casos)
        EXPECT_EQ(DocumentoTrabalho::IntervaloProximo(caso.duracaoMs), caso.intervaloMs) << caso.duracaoMs << " ms";
}

TEST(ChequeListaAgrupar, OneChequePerNumberWithItsPayeeDateAndDocument)
{
    // The two dates differ so that a cheque dated today can be told from one that kept its due
    // date.
    const QDate hoje(2016, 4, 20), venc(2016, 4, 10);
    // Adds nothing, so each expected value below is the plain sum of its instalments.
    const auto semEvento = [](const ChequeParcela &) { return Currency(); };
    struct Caso {
        const char *nome;
        QList<ChequeParcela> parcelas;
        Cheque esperado;
    };
    // Carries the first account's data, which a cheque takes over while it has a single payee.
    ChequeParcela comConta = parcela("100", 150000, "Ana Souza", venc, "DOC-1");
    comConta.FavorecidoCorrente = QStringLiteral("Ana Souza");
    comConta.BancoCorrente = QStringLiteral("Itaú");
    comConta.AgenciaCorrente = QStringLiteral("0123");
    comConta.ContaCorrente = QStringLiteral("C/C: 4567-8");
    // Has only the savings fields filled, so the grouping must fall back to them, including the
    // holder's name: the cheque goes to "Bruno P. Lima", not to the NomeRazao "Bruno Lima".
    ChequeParcela poupanca = parcela("101", 1000, "Bruno Lima", venc, "DOC-2");
    poupanca.FavorecidoPoupanca = QStringLiteral("Bruno P. Lima");
    poupanca.BancoPoupanca = QStringLiteral("Caixa Econômica Federal");
    poupanca.AgenciaPoupanca = QStringLiteral("0999");
    poupanca.ContaPoupanca = QStringLiteral("Poupança: 1-0");
    // Expected cheques list payee, value, date, number, document, bank, branch and account. In the
    // first case 150000 + 23456 = 173456 cents. In the second, a different payee clears the
    // account data although the first instalment has it. Only the cheque with a single instalment
    // keeps a document; with two or three it is empty, even where both carry the same "D".
    const QList<Caso> casos{
        {"same payee: the sum, the document of the first only",
         {comConta, [&] { ChequeParcela p = comConta; p.ValorParcela = Currency::fromCents(23456); p.Documento = "DOC-9"; return p; }()},
         {"Ana Souza", Currency::fromCents(173456), venc, "100", "", "Itaú", "0123", "C/C: 4567-8"}},
        {"two payees: made out to the paying bank, no account data",
         {comConta, parcela("100", 100, "Carla Dias", venc)},
         {"Banco do Brasil S.A.", Currency::fromCents(150100), venc, "100", "", "", "", ""}},
        {"two due dates: today",
         {parcela("102", 100, "Ana", venc, "D"), parcela("102", 200, "Ana", venc.addDays(1), "D")},
         {"Ana", Currency::fromCents(300), hoje, "102", "", "", "", ""}},
        {"no first account: the savings account and its holder",
         {poupanca}, {"Bruno P. Lima", Currency::fromCents(1000), venc, "101", "DOC-2", "Caixa Econômica Federal", "0999", "Poupança: 1-0"}},
        {"three instalments: no document",
         {parcela("103", 1, "Ana", venc, "D1"), parcela("103", 1, "Ana", venc, "D2"), parcela("103", 1, "Ana", venc, "D3")},
         {"Ana", Currency::fromCents(3), venc, "103", "", "", "", ""}},
    };
    for (const Caso &c : casos) {
        const QList<Cheque> cheques = ChequeLista::Agrupar(c.parcelas, semEvento, hoje);
        // Stops the test here if the instalments were split into several cheques or none came
        // back, because the next line reads the first element.
        ASSERT_EQ(cheques.size(), 1) << c.nome;
        const Cheque &r = cheques[0];
        EXPECT_EQ(r.Nominal, c.esperado.Nominal) << c.nome;
        EXPECT_EQ(r.Valor, c.esperado.Valor) << c.nome;
        EXPECT_EQ(r.Data, c.esperado.Data) << c.nome;
        EXPECT_EQ(r.Numero, c.esperado.Numero) << c.nome;
        EXPECT_EQ(r.Documento, c.esperado.Documento) << c.nome;
        EXPECT_EQ(r.Banco, c.esperado.Banco) << c.nome;
        EXPECT_EQ(r.Agencia, c.esperado.Agencia) << c.nome;
        EXPECT_EQ(r.Conta, c.esperado.Conta) << c.nome;
        // A new cheque starts unticked, whichever case produced it.
        EXPECT_EQ(r.Ok, QStringLiteral("Não")) << c.nome;
    }
}

TEST(ChequeListaAgrupar, ARentalRowAddsTheOwnersEventPayablesAndTheListIsSortedByNumber)
{
    // The rental id set below is what makes this a rental row; the other instalment in this test
    // has none.
    ChequeParcela aluguel = parcela("200", 90000, "Ana", QDate(2016, 4, 10));
    aluguel.LocacaoId = 7;
    aluguel.ProprietarioId = 3;
    aluguel.Parcela = 4;
    QList<std::tuple<qint32, qint32, qint32>> pedidos;
    // The instalments go in as 200 then 150 and must come out as 150 then 200, so input order
    // cannot pass for sorting.
    const QList<Cheque> cheques = ChequeLista::Agrupar({aluguel, parcela("150", 100, "Bia", QDate(2016, 4, 10))},
                                                       [&](const ChequeParcela &p) {
                                                           // Records each request, so the test can check which
                                                           // rows ask for event payables and with which keys.
                                                           pedidos.append({p.LocacaoId.toInt(), p.ProprietarioId.toInt(), p.Parcela});
                                                           return Currency::fromCents(-12050);
                                                       },
                                                       QDate(2016, 4, 20));
    ASSERT_EQ(cheques.size(), 2);
    EXPECT_EQ(cheques[0].Numero, "150");
    // The callback's amount is added with its sign: 90000 + (-12050) = 77950 cents.
    EXPECT_EQ(cheques[1].Valor, Currency::fromCents(77950));
    // Exactly one request, with rental 7, owner 3 and instalment 4: the row without a rental must
    // not trigger a lookup.
    EXPECT_EQ(pedidos, (QList<std::tuple<qint32, qint32, qint32>>{{7, 3, 4}}));
}

// Receives the finished statement in place of a dataset. It holds only the last text, so read it
// before the next dialect is written.
class Texto : public CommandTextTarget {
public:
    void setCommandText(const QString &t) override { texto = t; }
    QString texto;
};

TEST(ChequeListaConsulta, DialectsAndTheNumberAsABoundValue)
{
    TMelroSqlConstrutor c;
    Texto alvo;
    c.setDataSet(&alvo);
    ChequeLista::ConsultaDefinir(c);
    // The number is a text full of quotes. Pasted into the statement it would change the
    // condition; as a parameter it leaves no trace there, which the check for 1' below confirms.
    ChequeLista::CondicoesDefinir(c, QStringLiteral("1' OR '1'='1"), true, false);
    c.SQLAtribuir_Firebird(-1);
    // The savings account is the owner's second account by id, so one row is skipped and one
    // taken. Firebird writes this as FIRST 1 SKIP 1, MySQL as LIMIT 1, 1; the ORDER BY keeps the
    // choice stable.
    EXPECT_TRUE(alvo.texto.contains("(SELECT FIRST 1 SKIP 1 agencia FROM proprietario_contabancarias WHERE proprietario_id = proprietarios.id ORDER BY id) AS agenciapoupanca"));
    EXPECT_TRUE(alvo.texto.contains("AND documentoparcela = :DOCUMENTOPARCELA"));
    EXPECT_TRUE(alvo.texto.contains("AND vencimento BETWEEN :DATAINICIAL AND :DATAFINAL"));
    EXPECT_FALSE(alvo.texto.contains("1'"));
    EXPECT_TRUE(alvo.texto.trimmed().endsWith("ORDER BY documentoparcela DESC"));
    // Set again on the same builder, the conditions replace the earlier ones: the BETWEEN on the
    // due date is gone afterwards. With an empty number there is nothing to bind, and the
    // statement asks for rows whose number is filled in.
    ChequeLista::CondicoesDefinir(c, QString(), false, true);
    c.SQLAtribuir_MySQL(-1);
    EXPECT_TRUE(alvo.texto.contains("(SELECT agencia FROM proprietario_contabancarias WHERE proprietario_id = proprietarios.id ORDER BY id LIMIT 1, 1) AS agenciapoupanca"));
    EXPECT_TRUE(alvo.texto.contains("documentoparcela IS NOT NULL AND documentoparcela <> ''"));
    EXPECT_FALSE(alvo.texto.contains(":DATAINICIAL"));
}

TEST(Tabulacao, UnitsDisplayParsingAndSortedStops)
{
    using namespace Tabulacao;
    const Unidade &cm = UnidadePorNome(QStringLiteral("Centímetros"));
    const Unidade &pt = UnidadePorNome(QStringLiteral("Pontos"));
    // A unit typed in the text wins over the one passed in, which applies only to a bare number.
    // Stops are whole points: 2.5 cm is 2.5 × 72 / 2.54 = 70.87, stored as 71.
    EXPECT_EQ(Ler(QStringLiteral("2,5 cm"), pt), 71);
    EXPECT_EQ(Ler(QStringLiteral("3"), cm), 85);
    // Spaces around the text and the case of the unit do not matter; one inch is 72 points.
    EXPECT_EQ(Ler(QStringLiteral(" 1 POL "), pt), 72);
    // A px counts as 12 points in this table, so 2px is 24.
    EXPECT_EQ(Ler(QStringLiteral("2px"), cm), 24);
    // Text without a number is an error, not a stop at 0; an unknown unit name is refused the same
    // way.
    EXPECT_THROW(Ler(QStringLiteral("x"), cm), AppError);
    EXPECT_THROW(UnidadePorNome(QStringLiteral("Léguas")), AppError);
    // Display uses a decimal comma, at most two places and no trailing zeros: 36 × 2.54 / 72 =
    // 1.27.
    EXPECT_EQ(Exibir(36, cm), QStringLiteral("1,27 cm"));
    EXPECT_EQ(Exibir(72, UnidadePorNome(QStringLiteral("Polegadas"))), QStringLiteral("1 pol"));
    // 85 points are 2.9986 cm, rounded to 3, so the "3" read above is shown again as typed
    // although the stored value is a whole number of points.
    EXPECT_EQ(Exibir(85, cm), QStringLiteral("3 cm"));
    EXPECT_EQ(Exibir(43, cm), QStringLiteral("1,52 cm"));
    EXPECT_EQ(Exibir(10, pt), QStringLiteral("10 pt"));

    Lista l;
    EXPECT_EQ(l.Novo(85, Alinhamento::Esquerda, Guia::Nenhum), 0);
    // Novo returns the index where the stop landed. 36 sorts before 85, so it gets 0 and moves the
    // earlier stop to 1; indexes kept from before an insertion may be out of date.
    EXPECT_EQ(l.Novo(36, Alinhamento::Direita, Guia::Pontos), 0);
    EXPECT_EQ(l.Novo(142, Alinhamento::Decimal, Guia::Nenhum), 2);
    EXPECT_EQ(l.Novo(85, Alinhamento::Centralizado, Guia::Igual), 1); // the stop at 85 changes, no second one
    ASSERT_EQ(l.Itens().size(), 3);
    EXPECT_EQ(l.Itens()[1], (TTabObj{85, Alinhamento::Centralizado, Guia::Igual}));
    EXPECT_EQ(l.Excluir(2), 1); // the last: the new last is selected
    EXPECT_EQ(l.Excluir(0), 0); // its successor
    // Removing the only stop leaves nothing to select, reported as -1.
    EXPECT_EQ(l.Excluir(0), -1);
}

class PesquisaTest : public ::testing::Test {
protected:
    // Writes one numbered statement in the chosen dialect and returns it. Each call builds the
    // text from the conditions set last, so Montar must come first, and setDataSet before both, or
    // nothing reaches alvo.
    QString texto(int consulta, bool firebird)
    {
        firebird ? c.SQLAtribuir_Firebird(consulta) : c.SQLAtribuir_MySQL(consulta);
        return alvo.texto;
    }
    TMelroSqlConstrutor c;
    Texto alvo;
    QVariantMap parametros;
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    // Must stay declared after prompts: members are initialised in declaration order, and this one
    // takes the pointer.
    ScopedPrompts escopo{prompts};
};

TEST_F(PesquisaTest, SaleSearchesBindWhatIsTyped)
{
    using PesquisaContratoSql::Tipo;
    c.setDataSet(&alvo);
    PesquisaContratoSql::ConsultasDefinir(c, Tipo::Venda);
    PesquisaContratoFiltro f;
    f.Busca = QStringLiteral("15");
    // Montar returns the number of the statement to run, and the test must read that same one. A
    // default search is an exact match on the contract number and uses statement 2.
    ASSERT_EQ(PesquisaContratoSql::Montar(c, Tipo::Venda, f, parametros), 2);
    const QString fb = texto(2, true);
    EXPECT_TRUE(fb.startsWith("select distinct(IMOVELS.ID) as IMOVEL_ID\r\n"));
    EXPECT_TRUE(fb.contains(", IMOVELS.NUMERO\r\n from VENDAS inner join IMOVELS\r\n"));
    EXPECT_TRUE(fb.contains("EMPREENDIMENTOS.ID = IMOVELS.EMPREENDIMENTO_ID\r\n WHERE UPPER(contratonumero) = :BUSCA")) << fb.toStdString();
    // The whole map is compared, so a stray extra parameter fails too.
    EXPECT_EQ(parametros, (QVariantMap{{"BUSCA", "15"}}));

    f.Busca = QStringLiteral("ana");
    // A match anywhere changes the operator to LIKE and puts the percent signs in the bound value,
    // not in the statement. The value is also upper-cased to match UPPER(nomerazao): "ana" becomes
    // "%ANA%".
    f.Pesquisar = PesquisaContratoFiltro::Modo::QualquerParte;
    f.Procurar = 8;
    ASSERT_EQ(PesquisaContratoSql::Montar(c, Tipo::Venda, f, parametros), 0);
    const QString my = texto(0, false);
    EXPECT_TRUE(my.contains(", proprietarios.id , nomerazao, imovels.numero\r\n FROM vendas INNER JOIN imovels"));
    EXPECT_TRUE(my.contains("WHERE UPPER(nomerazao) LIKE :BUSCA"));
    EXPECT_EQ(parametros.value("BUSCA"), "%ANA%");

    // Types in list order whatever the clicks; the status before them.
    f = {};
    f.Busca = QStringLiteral("O'Brien");
    f.Procurar = 1;
    f.Preferencia = 1;
    f.Tipos = {QStringLiteral("Apartamento"), QStringLiteral("Casa")};
    PesquisaContratoSql::Montar(c, Tipo::Venda, f, parametros);
    // The status, the search and the types are joined with AND, while the types form an OR group
    // of their own. Without its outer parentheses, the OR would let a "Casa" through whatever its
    // status or description.
    EXPECT_TRUE(texto(2, true).contains("WHERE (vendas.status = 'Ativo') AND UPPER(descricaoimovel) = :BUSCA AND (  imovels.tipo = ('Apartamento') "
                                        "OR (imovels.tipo = 'Casa')   )"))
        << texto(2, true).toStdString();
    // The apostrophe stays single because a bound value needs no escaping.
    EXPECT_EQ(parametros.value("BUSCA"), "O'BRIEN");
    EXPECT_FALSE(texto(2, true).contains("O'"));

    // Advanced with every limit at 0 and "Todos": only the status guard.
    f = {};
    f.Procurar = 7;
    PesquisaContratoSql::Montar(c, Tipo::Venda, f, parametros);
    EXPECT_TRUE(texto(2, false).trimmed().endsWith("WHERE NOT (vendas.status) IS NULL"));
    // The map still held BUSCA from the previous search, so Montar has to empty it before filling
    // it.
    EXPECT_TRUE(parametros.isEmpty());

    // A minimum above the maximum stops the search: the user sees the message through the prompts,
    // and SilentAbort then ends the action.
    f.ValorMin = 100000;
    f.ValorMax = 90000;
    EXPECT_THROW(PesquisaContratoSql::Montar(c, Tipo::Venda, f, parametros), SilentAbort);
    EXPECT_EQ(prompts->texts().last(), QString::fromUtf8("O valor mínimo de Venda é maior que o valor máximo"));
}

TEST_F(PesquisaTest, RentalPeriodNeedsBothDates)
{
    using PesquisaContratoSql::Tipo;
    c.setDataSet(&alvo);
    PesquisaContratoSql::ConsultasDefinir(c, Tipo::Locacao);
    PesquisaContratoFiltro f;
    f.Procurar = 10;
    f.Preferencia = 1;
    f.PeriodoDe = QDate(2016, 3, 1);
    PesquisaContratoSql::Montar(c, Tipo::Locacao, f, parametros);
    // With only the start date the period is left out of the statement, without an error or an
    // open-ended range.
    EXPECT_FALSE(texto(2, true).contains("datavigorar"));
    f.PeriodoAte = QDate(2016, 3, 31);
    PesquisaContratoSql::Montar(c, Tipo::Locacao, f, parametros);
    const QString fb = texto(2, true);
    EXPECT_EQ(fb.count("(locacaos.status) = ('Ativo')"), 2); // preference and advanced: the same result
    // A contract qualifies when the period's start lies within its term; the OR leads on to the
    // other ways of overlapping.
    EXPECT_TRUE(fb.contains("((CAST(:PERIODODE AS DATE) BETWEEN datavigorar AND datacontratofinal) OR"));
    // The limits are bound as dates, not as formatted text, so no date format enters the
    // statement.
    EXPECT_EQ(parametros.value("PERIODODE"), QDate(2016, 3, 1));
    EXPECT_EQ(parametros.value("PERIODOATE"), QDate(2016, 3, 31));
    f.Procurar = 12;
    f.Pesquisar = PesquisaContratoFiltro::Modo::QualquerParte;
    f.Busca = QStringLiteral("lima");
    // This search uses statement 1 and looks in the tenant's name, so the statement number depends
    // on what is searched for.
    EXPECT_EQ(PesquisaContratoSql::Montar(c, Tipo::Locacao, f, parametros), 1);
    EXPECT_TRUE(texto(1, false).contains("UPPER(inquilinocompradors.nomerazao) LIKE :BUSCA"));
}

TEST(ContratoImpressaoItens, PasswordsReadjustmentMonthRentLessDiscountAndLinks)
{
    // With false, the password is replaced by five asterisks; with true, an empty one stays empty
    // and is not masked.
    EXPECT_EQ(ContratoImpressao::ClienteAreaSenha(QStringLiteral("qualquer"), false), "*****");
    EXPECT_EQ(ContratoImpressao::ClienteAreaSenha(QString(), true), "");
    // The month lies one less than the given number of months back: 12 goes 11 back from March
    // 2016, to April 2015, and 1 stays in March 2016. An invalid date gives an empty text.
    EXPECT_EQ(ContratoImpressao::ReajusteMesExtenso(QDate(2016, 3, 10), 12), QString::fromUtf8("abril de 2015"));
    EXPECT_EQ(ContratoImpressao::ReajusteMesExtenso(QDate(2016, 3, 10), 1), QString::fromUtf8("março de 2016"));
    EXPECT_EQ(ContratoImpressao::ReajusteMesExtenso(QDate(), 12), "");
    EXPECT_EQ(ContratoImpressao::AluguelMenosDesconto(1500, 50), "1450");
    // The result has a decimal comma and no padding: 1500 - 50.5 prints as "1449,5", and a whole
    // amount has no decimals.
    EXPECT_EQ(ContratoImpressao::AluguelMenosDesconto(1500, 50.5), "1449,5");
    // Both the href and the visible text are escaped, so & and <i> in an address cannot break the
    // anchor. The links are joined by \par, the RTF paragraph mark, which comes only between them;
    // an empty list gives an empty text.
    EXPECT_EQ(ContratoImpressao::LinksAncoras({"https://a.com/x?a=1&b=2", "http://b.com/<i>"}),
              R"j(<a href="https://a.com/x?a=1&amp;b=2">https://a.com/x?a=1&amp;b=2</a> \par <a href="http://b.com/&lt;i&gt;">http://b.com/&lt;i&gt;</a>)j");
    EXPECT_EQ(ContratoImpressao::LinksAncoras({}), "");
}

} // namespace
