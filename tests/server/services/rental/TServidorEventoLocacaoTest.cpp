/*
 * Calls the server's rental event methods by name through a client and compares the answers, or
 * the rows they leave in the database, with amounts worked out by hand. Each test seeds a rental,
 * some add its instalment schedule, and event documents then go in under fixed ids that later
 * calls and queries refer to. The steps of a test share those rows, so a repricing or deletion
 * changes what the expectations after it see, and their order matters. Table answers arrive as
 * CBOR and are decoded into a packet before a column is read. The suite runs on both databases,
 * and one test asks its questions over HTTP.
 */
#include "tests/server/services/rental/LocacaoTeste.h"

#include "server/shared/ModuloFinanceiroJson.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Puts the service name before the method name, giving the text a remote call is addressed by. The
// unnamed namespace matters: the sibling rental test defines its own function of this name with
// another prefix.
QString m(const char *metodo)
{
    return QStringLiteral("TServidorEventoLocacao.") + QLatin1String(metodo);
}

// Turns the raw CBOR answer of a table method into a packet, so that rows and columns can be
// looked up by field name.
DataPacket leitor(const QCborValue &valor)
{
    return ValueCodec<DataPacket>::fromCbor(valor);
}

// Adds two helpers to the rental fixture: one seeds an event document with its lines straight into
// the database, past the methods under test, and the other reads a document's lines back as one
// comparable text.
class TServidorEventoLocacaoTest : public LocacaoTeste {
protected:
    // A document of the event in a rental with its lines {number, amount, settled}.
    struct Linha {
        int parcela;
        double valor;
        // Open unless stated, so {1, 100} is an open line and {3, 200, true} a settled one.
        bool quitada = false;
    };
    // Writes the document first and its lines after it, since each line carries the document's id.
    // Without further fields the document belongs to the test's rental.
    void eventoCriar(const char *tabela, qint32 id, int evento, const QList<Linha> &linhas, const QVariantMap &campos = {})
    {
        QVariantMap doc{{"locacao_id", Locacao}, {"locacao_evento_id", evento}};
        // The caller's fields go in last and replace defaults of the same name. That is how
        // document 43 ends up in rental 16 instead of the usual rental.
        doc.insert(campos);
        documentoCriar(tabela, id, doc);
        // The side is decided by the table name alone: anything but contarecebers gets its lines
        // in the payable table.
        const bool receber = QLatin1String(tabela) == QLatin1String("contarecebers");
        int n = 0;
        // Line ids are derived from the document id: document 41 with three lines takes 410, 411
        // and 412. An eleventh line would take 420, the first id of document 42 on the same side,
        // so a document here should stay within ten lines.
        for (const Linha &l : linhas)
            parcelaCriar(receber ? "contareceber_parcelas" : "contapagar_parcelas", id * 10 + n++, id,
                         {{"parcela", l.parcela}, {"valorparcela", l.valor}, {"ok", l.quitada ? "Sim" : "Não"}});
    }
    // Renders a document's lines as number:amount pairs in Brazilian format, for example "1:105,00
    // 2:105,01". A document without lines gives an empty text, which the deletion checks rely on.
    QString linhas(const char *tabelaDetalhe, const char *chave, qint32 documento)
    {
        QStringList lista;
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while the document id is bound. The id as second sort key keeps two lines of the same
        // number in a fixed order.
        Reader r = banco().query(QStringLiteral("SELECT parcela, valorparcela FROM %1 WHERE %2 = :id ORDER BY parcela, id")
                                     .arg(QLatin1String(tabelaDetalhe), QLatin1String(chave)),
                                 {{"id", documento}});
        while (r.next())
            lista.append(r.value(0).toString() + QLatin1Char(':') + r.currency(QStringLiteral("valorparcela")).toBrText(2, false));
        return lista.join(u' ');
    }
};

// Asks the questions first and changes data afterwards: the repricing and deletions at the end
// work on the same documents that the early expectations count.
TEST_P(TServidorEventoLocacaoTest, EventKindQuestionsRepricingAndDeletions)
{
    locacaoCriar();
    cronogramaInserir();
    banco().execute("UPDATE contapagar_parcelas SET valorparcela = 1000 WHERE id = 203");
    // Event 7 in rental 15 (both sides) and in rental 16.
    eventoCriar("contarecebers", 41, 7, {{1, 100}, {2, 100.01}, {3, 200, true}}, {{"inquilinocomprador_id", 3}});
    eventoCriar("contapagars", 42, 7, {{1, -33.33}}, {{"proprietario_id", 5}});
    // The same event in a second rental shows which methods look at one rental and which at the
    // event everywhere.
    eventoCriar("contarecebers", 43, 7, {{1, 10}}, {{"locacao_id", 16}});
    // Event 8: open tenant amounts 150, 150 and 0.
    eventoCriar("contarecebers", 44, 8, {{1, 150}, {2, 150}, {3, 0}});
    // Event 9: open 3, 4, 5 and a settled 4.
    eventoCriar("contarecebers", 45, 9, {{3, 30}, {4, 30}, {4, 30, true}, {5, 30}});
    // Event 14: a document with 1 settled and 2 open, one all open, one all settled.
    eventoCriar("contarecebers", 46, 14, {{1, 5, true}, {2, 5}});
    eventoCriar("contarecebers", 47, 14, {{1, 5}, {2, 5}});
    eventoCriar("contarecebers", 48, 14, {{1, 5, true}});
    // Owner 5's number 3: payout 1000, fee -100 (12), income tax -30 (18), commission -50 (11).
    eventoCriar("contapagars", 52, 12, {{3, -100}}, {{"proprietario_id", 5}, {"tipodespesa", "EVENTO"}});
    eventoCriar("contapagars", 53, 18, {{3, -30}}, {{"proprietario_id", 5}, {"tipodespesa", "EVENTO"}});
    eventoCriar("contapagars", 54, 11, {{3, -50}}, {{"proprietario_id", 5}, {"tipodespesa", "EVENTO"}});
    // Event 13: the bank fee of number 5, open.
    eventoCriar("contarecebers", 49, 13, {{5, 3.5}}, {{"inquilinocomprador_id", 3}});
    auto c = clienteNovo();

    // 1000 - 100 = 900. Counting the income tax and the commission as well would give 820.
    EXPECT_EQ(chamar(*c, m("ValorParcela"), Locacao, 5, 3).toString(), u"900") << "the payout with the fee, without events 11 and 18";
    // This question takes the event lines without the payout: -100 - 30 - 50 = -180.
    EXPECT_EQ(chamar(*c, m("ValorEvento"), Locacao, 5, 3).toString(), u"-180");
    // No line has number 40, and the answer is then a plain zero, not an empty text.
    EXPECT_EQ(chamar(*c, m("ValorParcela"), Locacao, 6, 40).toString(), u"0");
    // Every number at once gives what each number's own question gives.
    const QJsonObject somas = QJsonDocument::fromJson(chamar(*c, m("ValoresParcelas"), Locacao, 5).toString().toUtf8()).object();
    EXPECT_EQ(somas.value(QStringLiteral("3")).toString(), u"900");
    // Compares the grouped answer with the single question for each number returned, so a rule
    // changed in one of the two methods but not in the other shows up here.
    for (auto s = somas.begin(); s != somas.end(); ++s)
        EXPECT_EQ(s.value().toString(), chamar(*c, m("ValorParcela"), Locacao, 5, s.key().toInt()).toString()) << "number " << s.key().toStdString();
    EXPECT_EQ(chamar(*c, m("ValoresParcelas"), Locacao, 77).toString(), u"{}") << "an owner without lines";
    EXPECT_EQ(chamar(*c, m("ValorAluguel"), Locacao, 3).toString(), u"1000");
    // Of 150, 150 and 0 the repeated amount counts once and the zero does not count, which leaves
    // one distinct value. With none to report, as in the next call, the ValorParcela key is left
    // out altogether.
    EXPECT_EQ(chamar(*c, m("VerificarQuantidadeValoresDiferentes"), 8, QStringLiteral("Cobrar do inquilino")).toString(),
              u"{\"Quantidade\":\"1\",\"ValorParcela\":\"150\"}");
    EXPECT_EQ(chamar(*c, m("VerificarQuantidadeValoresDiferentes"), 8, QStringLiteral("(Nenhum)")).toString(), u"{\"Quantidade\":\"0\"}");
    EXPECT_TRUE(chamar(*c, m("VerificarEventoEmUso"), 7).toBool());
    EXPECT_FALSE(chamar(*c, m("VerificarEventoEmUso"), 77).toBool());
    EXPECT_EQ(chamar(*c, m("BuscarChaveEvento"), QStringLiteral("contarecebers"), QStringLiteral("TIPORECEITA"), QStringLiteral("LOCACAO"), Locacao)
                  .toInteger(),
              3);
    EXPECT_EQ(chamar(*c, m("BuscarChaveEvento"), QStringLiteral("contarecebers"), QStringLiteral("TIPORECEITA"), QStringLiteral("LOCACAO"), 99)
                  .toInteger(),
              0);
    // The answer is the id of the document, 49, and not the person on it, who is 3. Number 6 has
    // no such line and gives 0.
    EXPECT_EQ(chamar(*c, m("BuscarCadastroId"), Locacao, 13, 5, QStringLiteral("contarecebers")).toInteger(), 49);
    EXPECT_EQ(chamar(*c, m("BuscarCadastroId"), Locacao, 13, 6, QStringLiteral("contarecebers")).toInteger(), 0);
    EXPECT_EQ(coluna(leitor(chamar(*c, m("BuscarCadastroInformacoes"), Locacao, 12, 3, QStringLiteral("contapagars"))), "contapagar_id"),
              QStringList{"52"});
    EXPECT_EQ(coluna(leitor(chamar(*c, m("ProprietarioEvento"), Locacao, 18, 3)), "proprietario_id"), QStringList{"5"});
    // Settled lines count too: document 41 has two open and one settled.
    EXPECT_EQ(chamar(*c, m("QuantidadeParcelas"), Locacao, 7, 41, QStringLiteral("contarecebers")).toInteger(), 3);
    // One settled line on the receivable side is enough for true. The payable side of the same
    // event has a single open line and gives false, so the sides are judged apart.
    EXPECT_TRUE(chamar(*c, m("VerificarParcelasQuitadas"), Locacao, 7, QStringLiteral("contarecebers")).toBool());
    EXPECT_FALSE(chamar(*c, m("VerificarParcelasQuitadas"), Locacao, 7, QStringLiteral("contapagars")).toBool());
    // Owner 5 also has a payout and documents of events 7, 11 and 18 here, yet the fee document 52
    // is the one answered. Its line has number 3, so asking for number 4 finds nothing.
    EXPECT_EQ(coluna(leitor(chamar(*c, m("InformacaoProprietarioContaPagar"), Locacao, 5, QString())), "contapagar_id"), QStringList{"52"});
    EXPECT_EQ(coluna(leitor(chamar(*c, m("InformacaoProprietarioContaPagar"), Locacao, 5, QStringLiteral("4"))), 0), QStringList{});
    EXPECT_EQ(coluna(leitor(chamar(*c, m("InformacaoLocacao"), Locacao)), "cpfcnpj"), (QStringList{"111.111.111-11", "222.222.222-22"}));
    EXPECT_EQ(coluna(leitor(chamar(*c, m("InformacaoProprietario"), Locacao, 6)), "porcentagem"), QStringList{"40"});
    const DataPacket aluguel = leitor(chamar(*c, m("InformacaoContaReceber"), Locacao, 2));
    // Stops the test when the row count is wrong, because first() on an empty list is not allowed.
    ASSERT_EQ(aluguel.rows.size(), 1);
    EXPECT_EQ(aluguel.rows.first().value(aluguel.fieldIndex(QStringLiteral("valor"))).value<Currency>(), Currency::fromUnits(1000));
    EXPECT_EQ(coluna(aluguel, "vencimento"), QStringList{"2016-02-10"});
    // The fee a deposit retains on number 3 (12 on a deposit document) never enters the rent's fee base.
    eventoCriar("contapagars", 55, 12, {{3, -250}}, {{"proprietario_id", 5}, {"tipodespesa", "DEPOSITO"}});
    EXPECT_EQ(chamar(*c, m("ValorParcela"), Locacao, 5, 3).toString(), u"900");
    EXPECT_EQ(QJsonDocument::fromJson(chamar(*c, m("ValoresParcelas"), Locacao, 5).toString().toUtf8()).object().value(QStringLiteral("3")).toString(),
              u"900");

    // Exactly one open line left: 0, 1 and 2 open lines.
    const auto umaEmAberto = [&] {
        // Asks the server again on each call, so the same question can be repeated after every
        // change to document 49.
        return chamar(*c, m("VerificarEventoParcelaEmAberto"), Locacao, 13, QStringLiteral("contarecebers"), QStringLiteral("contareceber_parcelas"))
            .toBool();
    };
    EXPECT_TRUE(umaEmAberto());
    // Several events at once answer those down to one open line: 13 has one, 9 three, 50 none.
    EXPECT_EQ(chamar(*c, m("EventosParcelaEmAberto"), Locacao, QStringLiteral("9,13,50,13"), QStringLiteral("contarecebers"),
                     QStringLiteral("contareceber_parcelas"))
                  .toString(),
              u"13");
    // No settled flag is given, so the new line counts as open and event 13 now has two.
    parcelaCriar("contareceber_parcelas", 999, 49, {{"parcela", 6}});
    EXPECT_FALSE(umaEmAberto()) << "two open";
    banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE contareceber_id = 49");
    EXPECT_FALSE(umaEmAberto()) << "none open";

    // The call names an event and a factor but no rental, so it reaches both sides and rental 16
    // as well. Worked out: 100.01 x 1.05 = 105.0105, kept as 105.01, while the settled 200 stays
    // as it was.
    chamar(*c, m("AtualizarValorParcelas"), 7, QStringLiteral("1.05"));
    EXPECT_EQ(linhas("contareceber_parcelas", "contareceber_id", 41), u"1:105,00 2:105,01 3:200,00") << "open lines only, to cents";
    EXPECT_EQ(linhas("contapagar_parcelas", "contapagar_id", 42), u"1:-35,00") << "-34,9965 half away from zero";
    EXPECT_EQ(linhas("contareceber_parcelas", "contareceber_id", 43), u"1:10,50") << "every rental";

    chamar(*c, m("ExcluirParcelasEmAberto"), Locacao, 9, QStringLiteral("contarecebers"));
    // Numbers 3 and 5 go. The open line of number 4 stays because another line of that number is
    // settled: the rule protects the number, not just the settled line.
    EXPECT_EQ(linhas("contareceber_parcelas", "contareceber_id", 45), u"4:30,00 4:30,00");
    // Despite its name this keeps settled lines: 46 loses its open number 2, 47 has nothing
    // settled and goes with its document, and 48 is untouched.
    chamar(*c, m("ExcluirParcelasTodas"), Locacao, 14, QStringLiteral("contarecebers"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contarecebers WHERE locacao_evento_id = 14").toInt(), 2) << "46 and 48 keep their settled lines";
    EXPECT_EQ(linhas("contareceber_parcelas", "contareceber_id", 46), u"1:5,00");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contarecebers WHERE id = 47").toInt(), 0);

    // These two delete by event and number and, unlike the two deletions above, do not spare
    // settled lines: number 3 of document 41 was settled and goes as well.
    chamar(*c, m("ContaPagarParcelaExcluir"), Locacao, 12, 3);
    chamar(*c, m("ContaReceberParcelaExcluir"), Locacao, 7, 3);
    EXPECT_EQ(linhas("contapagar_parcelas", "contapagar_id", 52), u"");
    EXPECT_EQ(linhas("contareceber_parcelas", "contareceber_id", 41), u"1:105,00 2:105,01") << "settled lines too";
    // The arguments run department 4, plan 8, event 7. Documents 41 and 43 match although they
    // belong to different rentals, hence the count of two.
    chamar(*c, m("AtualizarDepartamentoEPlanoConta"), QStringLiteral("contarecebers"), 4, 8, 7);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contarecebers WHERE planoconta_id = 8 AND departamento_id = 4").toInt(), 2);
}

// Sends documents and lines as JSON through two method names for each, and expects both names to
// write a row.
TEST_P(TServidorEventoLocacaoTest, DocumentsAndLinesFromTheirJson)
{
    locacaoCriar();
    auto c = clienteNovo();
    TContaReceberPagarInsert d;
    d.FId = 90;
    d.FTabela = QStringLiteral("contapagars");
    // This field names the column that receives the person id, and FTipoFinanceiro below does the
    // same for the kind. Upper case is accepted here.
    d.FCadastroId = QStringLiteral("PROPRIETARIO_ID");
    d.FCadastroIdValor = 5;
    d.FParcelamentoId = 1;
    d.FDocumento = QStringLiteral("Reparo - hidráulica");
    d.FDataEmissao = QDate(2016, 3, 1);
    d.FDataCompetencia = QDate(2016, 3, 1);
    d.FValor = Currency::fromCents(-12345);
    d.FLocacaoId = Locacao;
    d.FLocacaoEventoId = 101;
    d.FTipoFinanceiro = QStringLiteral("TIPODESPESA");
    d.FTipoFinanceiroValor = QStringLiteral("EVENTO");
    chamar(*c, m("GerarContaReceberPagar"), FinanceiroParaJson(d));
    // The same record is reused under a new id, now with a plan and a department. Document 90 went
    // out without them, and its two columns are expected to be null instead of zero.
    d.FId = 91;
    d.FPlanoContaId = 3;
    d.FDepartamentoId = 2;
    chamar(*c, m("ContaReceberPagarInserir"), FinanceiroParaJson(d));
    TContaReceberPagarParcela p;
    p.FTabela = QStringLiteral("contapagars");
    p.FTabelaDetalhe = QStringLiteral("contapagar_parcelas");
    p.FTabelaId = 90;
    p.FParcela = 4;
    p.FVencimento = QDate(2016, 4, 10);
    p.FValorParcela = Currency::fromCents(-12345);
    p.FEventoDescricao = QStringLiteral("Reparo ação (1/1)");
    chamar(*c, m("GerarContaReceberPagarParcela"), FinanceiroParaJson(p));
    // The same line is sent a second time under the other method name, so document 90 holds two
    // lines of number 4.
    chamar(*c, m("ContaReceberPagarParcelaInserir"), FinanceiroParaJson(p));

    EXPECT_TRUE(valor("SELECT planoconta_id FROM contapagars WHERE id = 90").isNull()) << "plan 0";
    EXPECT_TRUE(valor("SELECT departamento_id FROM contapagars WHERE id = 90").isNull()) << "department 0";
    EXPECT_EQ(valor("SELECT planoconta_id FROM contapagars WHERE id = 91").toInt(), 3);
    EXPECT_EQ(valor("SELECT documento FROM contapagars WHERE id = 90").toString(), u"Reparo - hidráulica");
    EXPECT_EQ(valor("SELECT proprietario_id FROM contapagars WHERE id = 90").toInt(), 5);
    EXPECT_EQ(valor("SELECT tipodespesa FROM contapagars WHERE id = 90").toString(), u"EVENTO");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contapagar_parcelas WHERE contapagar_id = 90 AND eventodescricao = 'Reparo ação (1/1)'").toInt(), 2);
    // -123.45 twice is -246.90. The amount sent with the document is replaced by this sum; adding
    // to it would give -370.35.
    EXPECT_EQ(dinheiro("SELECT valor FROM contapagars WHERE id = 90"), Currency::fromCents(-24690)) << "the lines' sum";

    // A null text and the JSON word null must both be answered with an error, not with a blank
    // row.
    for (const QString &ausente : {QString(), QStringLiteral("null")}) {
        EXPECT_TRUE(erro(*c, m("ContaReceberPagarInserir"), ausente).contains(u"Nenhum registro")) << ausente.toStdString();
        EXPECT_TRUE(erro(*c, m("ContaReceberPagarParcelaInserir"), ausente).contains(u"Nenhum registro"));
    }
}

// A schedule posts an event's lines in runs of hundreds, in one request: each document's amount is
// the sum of all its lines (those it had before too) once the run ends, whatever order the lines of
// several documents came in; a line sent alone is totalled at once.
TEST_P(TServidorEventoLocacaoTest, LinesPostedTogetherLeaveEachDocumentWithItsLinesSum)
{
    locacaoCriar();
    // The stored 999 is wrong on purpose: a total that was increased instead of recomputed from
    // the lines would still carry it.
    eventoCriar("contarecebers", 41, 7, {{1, 100}}, {{"valor", 999}});
    eventoCriar("contapagars", 42, 7, {}, {{"proprietario_id", 5}, {"valor", 999}});
    eventoCriar("contapagars", 43, 8, {}, {{"proprietario_id", 6}});
    auto c = clienteNovo();
    // Builds one line as JSON. The instalment table follows from the document table, and the due
    // date from the number: number 1 falls on 10 January and number 3 on 10 March.
    const auto linha = [](const char *tabela, qint32 documento, int parcela, qint64 centavos) {
        TContaReceberPagarParcela p;
        p.FTabela = QString::fromLatin1(tabela);
        p.FTabelaDetalhe = p.FTabela == u"contarecebers" ? QStringLiteral("contareceber_parcelas") : QStringLiteral("contapagar_parcelas");
        p.FTabelaId = documento;
        p.FParcela = parcela;
        p.FVencimento = QDate(2016, 1, 10).addMonths(parcela - 1);
        p.FValorParcela = Currency::fromCents(centavos);
        p.FEventoDescricao = QStringLiteral("Evento (%1/3)").arg(parcela);
        return FinanceiroParaJson(p);
    };
    {
        RemoteConnection::Batch lote(*c);
        // The lines arrive in the order 41, 42, 41, 43, 42, so no document's lines come in one
        // unbroken run.
        for (const QString &json : {linha("contarecebers", 41, 2, 20010), linha("contapagars", 42, 1, -3333), linha("contarecebers", 41, 3, 5000),
                                    linha("contapagars", 43, 1, 1000), linha("contapagars", 42, 2, -3334)})
            c->post(m("GerarContaReceberPagarParcela"), {json});
        lote.send();
    }
    // 100.00 + 200.10 + 50.00 = 350.10. The line that was already there counts as well.
    EXPECT_EQ(dinheiro("SELECT valor FROM contarecebers WHERE id = 41"), Currency::fromCents(35010)) << "two lines added to the one it had";
    EXPECT_EQ(dinheiro("SELECT valor FROM contapagars WHERE id = 42"), Currency::fromCents(-6667));
    EXPECT_EQ(dinheiro("SELECT valor FROM contapagars WHERE id = 43"), Currency::fromCents(1000));
    EXPECT_EQ(linhas("contareceber_parcelas", "contareceber_id", 41), u"1:100,00 2:200,10 3:50,00");

    // Posted outside the batch, this line must bring document 43 from 10.00 to 12.50 by itself.
    c->post(m("GerarContaReceberPagarParcela"), {linha("contapagars", 43, 2, 250)});
    EXPECT_EQ(dinheiro("SELECT valor FROM contapagars WHERE id = 43"), Currency::fromCents(1250));
}

// Names that end up inside a statement must come from fixed sets, and number texts must be plain
// numbers. Each case expects a particular message, so a refusal for some other reason does not
// pass.
TEST_P(TServidorEventoLocacaoTest, NamesOutsideTheSetsAndTextsThatAreNoNumberAreRefused)
{
    locacaoCriar();
    cronogramaInserir();
    auto c = clienteNovo();
    TContaPagar senha;
    senha.FId = 99;
    senha.FCadastroIdNome = QStringLiteral("senha");
    TContaReceberPagarInsert tabela;
    tabela.FTabela = QStringLiteral("usuarios");
    // Both column names are acceptable, which leaves the table name as the reason for the refusal.
    tabela.FCadastroId = QStringLiteral("proprietario_id");
    tabela.FTipoFinanceiro = QStringLiteral("tipodespesa");
    // Some of the cases belong to the other rental service, which m() does not address.
    const QString L = QStringLiteral("TServidorLocacao.");
    const struct {
        const char *caso;
        // The call is stored and made later in the loop. The lambdas capture by reference, so the
        // client and the records above must outlive the table.
        std::function<QString()> chamada;
        const char *mensagem;
    } casos[] = {
        {"total of another table", [&] { return erro(*c, L + "FinanceiroAtualizarTotal", QStringLiteral("usuarios"), QStringLiteral("1"), 1); },
         "Nome de tabela financeira"},
        {"person column outside the keys", [&] { return erro(*c, L + "GerarContaPagar", FinanceiroParaJson(senha)); }, "Campo de cadastro"},
        {"document table outside the set", [&] { return erro(*c, m("GerarContaReceberPagar"), FinanceiroParaJson(tabela)); },
         "Nome de tabela financeira"},
        {"statement in a table name",
         [&] { return erro(*c, m("ExcluirParcelasTodas"), Locacao, 13, QStringLiteral("contarecebers; DELETE FROM imovels")); },
         "Nome de tabela financeira"},
        {"kind column outside the set",
         [&] { return erro(*c, m("BuscarChaveEvento"), QStringLiteral("contarecebers"), QStringLiteral("senha"), QStringLiteral("x"), Locacao); },
         "Campo de tipo financeiro"},
        {"instalment table of the other side",
         [&] {
             // The instalment table exists but belongs to the payable side, so it is refused
             // beside contarecebers.
             return erro(*c, m("VerificarEventoParcelaEmAberto"), Locacao, 13, QStringLiteral("contarecebers"), QStringLiteral("contapagar_parcelas"));
         },
         "Nome de tabela de parcelas"},
        {"rental id text", [&] { return erro(*c, L + "RemoverParcelas", QStringLiteral("15 OR 1=1"), QStringLiteral("3")); }, "não é um número"},
        {"instalment text", [&] { return erro(*c, m("InformacaoProprietarioContaPagar"), Locacao, 5, QStringLiteral("3 OR 1=1")); },
         "não é um número"},
        {"factor with a statement", [&] { return erro(*c, m("AtualizarValorParcelas"), 7, QStringLiteral("1.05) OR (1=1")); }, "Porcentagem"},
        {"factor with a comma", [&] { return erro(*c, m("AtualizarValorParcelas"), 7, QStringLiteral("1,05")); }, "Porcentagem"},
    };
    for (const auto &caso : casos) {
        const QString mensagem = caso.chamada();
        EXPECT_TRUE(mensagem.contains(QString::fromUtf8(caso.mensagem))) << caso.caso << ": " << mensagem.toStdString();
    }
    // The refused calls must have changed nothing: 12 rent lines, 2 payouts of 12 lines each and
    // the one property are still there.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas").toInt(), 12);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contapagar_parcelas").toInt(), 24);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM imovels").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contapagars").toInt(), 2);
}

// Over HTTP the service, the method and the arguments are path segments. The amounts come back as
// quoted text: 12 rents of 1000 give "12000".
TEST_P(TServidorEventoLocacaoTest, OverRestAsOverTcp)
{
    locacaoCriar();
    cronogramaInserir();
    HttpTestClient h = rest();
    EXPECT_TRUE(obter(h, QStringLiteral("TServidorLocacao/Total/15")).contains("\"12000\""));
    EXPECT_TRUE(obter(h, QStringLiteral("TServidorEventoLocacao/ValorAluguel/15/2")).contains("\"1000\""));
}

// The parameterised tests above have nothing to run until the suite is instantiated for the
// databases.
TAVREL_ON_BOTH_DATABASES(TServidorEventoLocacaoTest);

} // namespace
