/*
 * Checks how the server turns instalments of rentals, sales and other receivables into rows of the
 * recibos table, from the parameters given to a job down to the text of each column. The tests
 * fill the database through the helpers of ReciboTeste, run jobs through the service and read the
 * rows back; two go beneath the service, to LinhasGravar and to ReciboJobCompor. A receipt is
 * looked up by its instalment's id, which here equals the id given to the receivable. A job
 * replaces its session's earlier rows, so a test must read what it needs before it starts the next
 * one.
 */
#include "tests/server/services/documents/ReciboTeste.h"

#include "common/Endereco.h"
#include "common/TextoCriptografar.h"
#include "platform/core/Clock.h"
#include "server/core/DMDR.h"
#include "server/core/TscServerContainer.h"
#include "server/services/documents/LinhasConsulta.h"
#include "server/services/documents/ProcessadorDocumento.h"
#include "server/services/documents/ReciboJob.h"
#include "server/services/documents/ReciboLeitura.h"
#include "server/services/documents/ReciboSelecao.h"

#include <QDir>
#include <QFile>

namespace {

// Fixture with the contracts that several tests share. contratosCriar is called by the tests that
// want it and not before every test, so the others can enter rental 1, property 10 or receivable
// 100 in their own way without clashing ids.
class TServidorRelatorioReciboTest : public ReciboTeste {
protected:
    // Rental 1 (fixed term, owner 3, rent of instalment 3 with two events and its own charges,
    // instalments up to 12, a deposit in the same month), rental 2 (open-ended, owner 4, mail to the property, with a deposit),
    // sale 1 (24 financed instalments, mail to the property), sale 2 (renegotiated to 30), and
    // receivables of neither rental nor sale, one of a negative amount.
    void contratosCriar()
    {
        // Adds March 2016 as the period of an instalment, which the rent line prints as "ref.:
        // 01/03/2016 à 31/03/2016". Inserting a map overwrites keys already there, so a period
        // passed in campos would not survive.
        const auto mes = [](QVariantMap campos) {
            campos.insert({{"periodoinicio", QDate(2016, 3, 1)}, {"periodofim", QDate(2016, 3, 31)}});
            return campos;
        };
        locacaoCriar(1, 10, {{"datacontrato", QDate(2015, 12, 1)}, {"datacontratofinal", QDate(2016, 11, 30)}});
        banco().execute("UPDATE imovel_partilhas SET proprietario_id = 3 WHERE imovel_id = 10");
        // Receipt 100 adds up to 1840.00: rent 1500.00, events 350.00 and 8.50, difference -20.00
        // and interest 1.50. The fine of "0" is there to show that a zero charge gets no line.
        // This is the only row with a datarecto, so the only one that counts as received.
        recebivelCriar(100, 1, 3, QDate(2016, 3, 10), "1500.00", "LOCACAO", {},
                       mes({{"datarecto", QDate(2016, 3, 5)},
                            {"diferenca", "-20.00"},
                            {"diferencadescricao", "Desconto pontualidade"},
                            {"multa", "0"},
                            {"juros", "1.50"}}));
        // Same rental, instalment number 3 and due date as the rent, which is what makes this
        // event and the next one lines of receipt 100.
        recebivelCriar(101, 1, 3, QDate(2016, 3, 10), "350.00", {}, 1, {{"eventodescricao", "Condomínio"}});
        recebivelCriar(102, 1, 3, QDate(2016, 3, 10), "8.50", {}, 13, {{"eventodescricao", "Tarifa bancária"}});
        // Instalment 4, due in April: its 999.00 must stay out of receipt 100 although the rental
        // is the same.
        recebivelCriar(103, 1, 4, QDate(2016, 4, 10), "999.00", {}, 1, {{"eventodescricao", "Condomínio de abril"}});
        // Shares rental, number and due date with the rent and its events, yet is no part of them:
        // the 3000.00 is not in the 1840.00 of receipt 100, and the deposit's own receipt shows
        // neither rent nor events.
        recebivelCriar(104, 1, 3, QDate(2016, 3, 10), "3000.00", "DEPOSITO");
        // Another instalment of receivable 100, numbered 12 like the last of the twelve months
        // from 01/12/2015 to 30/11/2016. Due in December, it stays outside the March selections.
        parcelaCriar(1012, 100, 12, QDate(2016, 12, 10), "1500.00");

        locacaoCriar(2, 20, {{"datacontrato", QDate(2015, 12, 1)}, {"contratoindeterminado", "Sim"}, {"correspondenciainquilino", "Não"}});
        banco().execute("UPDATE imovel_partilhas SET proprietario_id = 4 WHERE imovel_id = 20");
        // Has a period but no datarecto: its receipt is dated with today's date, which the golden
        // test fixes.
        recebivelCriar(200, 2, 3, QDate(2016, 3, 12), "1200.00", "LOCACAO", {}, mes({}));
        // Due in January, so the March selections leave it out; the golden test reaches it by its
        // id.
        recebivelCriar(210, 2, 1, QDate(2016, 1, 12), "3000.00", "DEPOSITO");

        vendaCriar(1, 30, {{"correspondenciacomprador", "Não"}});
        recebivelVendaCriar(400, 1, 3, QDate(2016, 3, 15), "2500.00", "FINANCIAMENTO");
        // Both sales get an instalment numbered 30 beside their number 3. Sale 1 must still read
        // "Parcela 3/24", and just the renegotiated sale 2 reads "Parcela 3/30", so the pair shows
        // which total is used when.
        parcelaCriar(430, 400, 30, QDate(2018, 8, 15), "2500.00");
        vendaCriar(2, 40, {{"renegociado", "Sim"}});
        recebivelVendaCriar(500, 2, 3, QDate(2016, 3, 15), "2500.00", "FINANCIAMENTO");
        parcelaCriar(530, 500, 30, QDate(2018, 8, 15), "2500.00");
        recebivelVendaCriar(510, 2, 1, QDate(2015, 7, 15), "10000.00", "ENTRADA");

        // Contract 0 stands for no sale. The total is 80.00 + 1.60 + 0.40 + 0.25 = 82.25, and the
        // difference of "0" must drop its line even though it has a description.
        recebivelVendaCriar(600, 0, 1, QDate(2016, 3, 18), "80.00", {},
                            {{"multa", "1.60"}, {"juros", "0.40"}, {"atualizacaomonetaria", "0.25"}, {"diferenca", "0"}, {"diferencadescricao", "Nada"}});
        recebivelVendaCriar(700, 0, 1, QDate(2016, 3, 18), "-150.50", {});
    }
};

// Ends with the dot, so that a method's name can be appended to it as it is.
const QString Classe = QStringLiteral("TServidorRelatorioRecibo.");

// One instalment whatever the period: every golden row is asked for by its id over a period that
// does not hold it.
QVariantMap UmaParcela(qint32 parcela)
{
    // The January 2020 dates must be valid even though they do not narrow the selection: an
    // unreadable date is refused for a single instalment too, as the test of bad parameters shows
    // with an empty DataFinal.
    return {{"DataInicial", "01/01/2020"}, {"DataFinal", "31/01/2020"}, {"TipoData", "vencimento"}, {"ContaReceberParcelaId", QString::number(parcela)}};
}

// Expected address columns, in pairs: the payer's own address, and the property's, which a receipt
// carries when correspondenciainquilino or correspondenciacomprador is "Não" (rental 2 and sale
// 1).
const QString Inquilina = QStringLiteral("Avenida Brasil, 1500 - Apto 12");
const QString InquilinaCep = QStringLiteral("01430-000 - Jardim América - São Paulo - SP");
const QString Imovel = QStringLiteral("Rua das Flores, 10");
const QString ImovelCep = QStringLiteral("80010-000 - Centro - Curitiba - PR");

// The rows' write of the document jobs, open to the test.
class Gravador : public ProcessadorDocumento {
public:
    // Nothing to prepare: the test calls LinhasGravar directly and never runs this object as a
    // job.
    int Preparar(const QString &) override { return 0; }
    using ProcessadorDocumento::LinhasGravar;
};

} // namespace

// The rows' write, as maps of columns by name and as values in the order of the columns: a null
// value (or a column a map does not name) leaves the column to the table's default, in rows that
// fill different columns within one write.
TEST_P(TServidorRelatorioReciboTest, NullColumnsOfTheWrittenRowsTakeTheTablesDefault)
{
    Gravador g;
    // Maps with different keys in one write: the second names ok with a null and the third does
    // not name it at all, and both must end as the default "Sim".
    g.LinhasGravar(banco(), "recibos", {{{"sessao", "a"}, {"ok", "Não"}}, {{"sessao", "b"}, {"ok", QVariant()}}, {{"sessao", "c"}, {"descricao", "x"}}});
    // Here a value belongs to the column at its own position. The row {null, "f"} is shorter than
    // the list of columns, and the missing last value must act like a null, leaving ok at "Sim".
    g.LinhasGravar(banco(), "recibos", {"descricao", "sessao", "ok"},
                   {{QVariant(), "d", "Não"}, {"y", "e", QVariant()}, {QVariant(), "f"}, {"z", QVariant(), "Não"}});
    // Ordering by id gives the rows back in the order written, so one joined string can check both
    // calls at once.
    Reader r = banco().query("SELECT sessao, ok, descricao FROM recibos ORDER BY id");
    QStringList linhas;
    while (r.next())
        linhas << (r.value(0).isNull() ? QString("-") : r.value(0).toString()) + "/" + r.value(1).toString() + "/"
                      + (r.value(2).isNull() ? QString("-") : r.value(2).toString());
    // A "-" marks a null. sessao and descricao have no default to fall back on, so they stay null,
    // as in "-/Não/z", while ok is filled in wherever no value came.
    EXPECT_EQ(linhas.join(" ").toStdString(), std::string("a/Não/- b/Sim/- c/Sim/x d/Não/- e/Sim/y f/Sim/- -/Não/z"));
}

// The receipt's columns as the job composes them, one instalment per case: rent with two events
// and the instalment's charges; the rent line by BOLETONAOEXIBIRNUMEROALUGUEL; deposits; sale
// instalments renegotiated or not; neither rental nor sale; a negative total in words; the place
// and date received, today's when not received, or the blanks of a hand-filled date.
TEST_P(TServidorRelatorioReciboTest, GoldenRowsOfEachKindOfReceipt)
{
    // Receipts without a datarecto print today's date. With the clock at 20/03/2016 receipt 200
    // reads "20 de Março de 2016", while receipt 100 keeps its own 05/03/2016.
    FixedClock relogio(QDateTime(QDate(2016, 3, 20), QTime(9, 0)));
    contratosCriar();
    // Each case starts from these settings and changes only what it names, so the outcome of a
    // case does not hang on the one before it.
    const QVariantMap padrao{{"boletonaoexibirnumeroaluguel", "Sim"}, {"recibonaoexibirdatacontrato", "Não"},
                             {"recibopreencherdata", "Não"}, {"exibeproprietariorecibo", "Sim"}};
    // One row per kind of receipt. valor is the whole total with its sign, while valorextenso
    // spells the amount without it: -150.50 reads as "cento e cinqüenta reais e cinqüenta
    // centavos". The base amount gets a line of its own only for rentals and sales, which is why
    // receipt 700 expects an empty descricao.
    const struct {
        const char *caso;
        qint32 parcela;
        QVariantMap configuracoes;
        Currency valor;
        // Just the columns named here are compared. An expected "" accepts a null as well as an
        // empty text.
        QVariantMap colunas;
    } casos[] = {
        {"rent with two events, number hidden",
         100,
         {},
         Currency::fromCents(184000),
         {{"descricao", "Aluguel ref.: 01/03/2016 à 31/03/2016\r\nCondomínio\r\nTarifa bancária\r\nDesconto pontualidade\r\nJuros\r\n"},
          {"descricaovalor", "R$ 1.500,00\r\nR$ 350,00\r\nR$ 8,50\r\nR$ -20,00\r\nR$ 1,50\r\n"},
          {"valorextenso", "(um mil oitocentos e quarenta reais)"},
          {"resumo", "Contrato de Aluguel de: 01/12/2015 à 30/11/2016\r\nRef. ao imóvel sito. na Rua das Flores, 10\r\n"},
          {"assinatura", "Celso Pessoa\r\nRG: 1234567 - CPF: 111.222.333-44\r\n"},
          {"recebimentodata", "Campinas, 05 de Março de 2016"},
          {"documento", "ALUG-1"},
          {"nomerazao", "Carla Inquilina"},
          {"cpfcnpj", "529.982.247-25"},
          {"ruanumerocomplemento", Inquilina},
          {"cepbairrocidadeestado", InquilinaCep},
          {"proprietario_id", "3"},
          {"proprietarionome", "Celso Pessoa"},
          {"proprietariocpfcnpj", "111.222.333-44"},
          {"empresaenderecocompleto", "Rua Barão de Jaguara, 900 - Sala 3 - Centro - Campinas - SP"}}},
        {"rent of a fixed term of 12 instalments",
         100,
         {{"boletonaoexibirnumeroaluguel", "Não"}, {"recibonaoexibirdatacontrato", "Sim"}},
         Currency::fromCents(184000),
         {{"descricao", "Aluguel 3/12 ref.: 01/03/2016 à 31/03/2016\r\nCondomínio\r\nTarifa bancária\r\nDesconto pontualidade\r\nJuros\r\n"},
          {"resumo", "Ref. ao imóvel sito. na Rua das Flores, 10\r\n"}}},
        {"open-ended rent, not received, mail to the property",
         200,
         {{"boletonaoexibirnumeroaluguel", "Não"}},
         Currency::fromCents(120000),
         {{"descricao", "Aluguel 3/Indeterminado ref.: 01/03/2016 à 31/03/2016\r\n"},
          {"descricaovalor", "R$ 1.200,00\r\n"},
          {"valorextenso", "(um mil duzentos reais)"},
          {"resumo", "Contrato de Aluguel de: 01/12/2015 à Indeterminado\r\nRef. ao imóvel sito. na Rua das Flores, 10\r\n"},
          {"assinatura", "Denise Cpf\r\nCPF: 555.666.777-88\r\n"},
          {"recebimentodata", "Campinas, 20 de Março de 2016"},
          {"ruanumerocomplemento", Imovel},
          {"cepbairrocidadeestado", ImovelCep}}},
        {"deposit",
         210,
         {},
         Currency::fromCents(300000),
         {{"descricao", "Depósito 1/1\r\n"},
          {"descricaovalor", "R$ 3.000,00\r\n"},
          {"resumo", "Contrato de Aluguel de: 01/12/2015 à Indeterminado\r\nDepósito garantia, ref. ao imóvel sito. na Rua das Flores, 10\r\n"}}},
        {"deposit in a month of rent and events", 104, {}, Currency::fromCents(300000), {{"descricao", "Depósito 3/3\r\n"}}},
        {"sale financing not renegotiated, mail to the property",
         400,
         {},
         Currency::fromCents(250000),
         {{"descricao", "Parcela 3/24\r\n"},
          {"descricaovalor", "R$ 2.500,00\r\n"},
          {"valorextenso", "(dois mil quinhentos reais)"},
          {"resumo", "Contrato de Venda expedido em: 15/06/2015\r\nRef. ao imóvel sito. na Rua das Flores, 10\r\n"},
          {"assinatura", "Empreendimentos Sul Ltda\r\nCNPJ: 11.222.333/0001-81\r\n"},
          {"documento", "VENDA-1"},
          {"proprietario_id", "5"},
          {"ruanumerocomplemento", Imovel},
          {"cepbairrocidadeestado", ImovelCep}}},
        {"sale financing renegotiated", 500, {}, Currency::fromCents(250000),
         {{"descricao", "Parcela 3/30\r\n"}, {"ruanumerocomplemento", Inquilina}, {"cepbairrocidadeestado", InquilinaCep}}},
        {"sale down payment", 510, {}, Currency::fromCents(1000000), {{"descricao", "Entrada 1/1\r\n"}, {"valorextenso", "(dez mil reais)"}}},
        {"neither rental nor sale, date filled in by hand",
         600,
         {{"recibopreencherdata", "Sim"}},
         Currency::fromCents(8225),
         {{"descricao", "Multa\r\nJuros\r\nAtualização Monetária\r\n"},
          {"descricaovalor", "R$ 1,60\r\nR$ 0,40\r\nR$ 0,25\r\n"},
          {"valorextenso", "(oitenta e dois reais e vinte e cinco centavos)"},
          {"resumo", ""},
          {"assinatura", "Imobiliária Vila Nova Ltda\r\nCRECI: 12345-J\r\n"},
          {"recebimentodata", "Campinas, ______ de ______________________ de 2016"},
          {"proprietario_id", ""},
          {"proprietarionome", ""},
          {"ruanumerocomplemento", Inquilina}}},
        {"negative total",
         700,
         {},
         Currency::fromCents(-15050),
         {{"descricao", ""}, {"descricaovalor", ""}, {"valorextenso", "(cento e cinqüenta reais e cinqüenta centavos)"}}},
    };
    for (const auto &caso : casos) {
        QVariantMap configuracoes = padrao;
        // Keys of the case overwrite the same keys of padrao.
        configuracoes.insert(caso.configuracoes);
        configurar(configuracoes);
        // The preparation answers with the number of receipts selected. A wrong count or a failed
        // job ends the test here, since the checks below need the row of this very instalment.
        ASSERT_EQ(prepararRecibos(UmaParcela(caso.parcela)), 1) << caso.caso;
        ASSERT_EQ(processarRecibos(UmaParcela(caso.parcela)), "Concluido") << caso.caso;
        // Counts the whole table, not just this instalment: the row of the previous case has to be
        // gone. The query for valor below has no WHERE and relies on this single row.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM recibos").toInt(), 1) << caso.caso;
        const QVariantMap r = recibo(caso.parcela);
        ASSERT_FALSE(r.isEmpty()) << caso.caso;
        EXPECT_EQ(dinheiro("SELECT valor FROM recibos"), caso.valor) << caso.caso;
        EXPECT_EQ(r.value("sessao").toString(), sessaoNome()) << caso.caso;
        for (auto it = caso.colunas.cbegin(); it != caso.colunas.cend(); ++it) {
            const QVariant v = r.value(it.key());
            // Null and empty are made equal before comparing. Converting to std::string lets a
            // failed check print readable text, where a QString would not.
            EXPECT_EQ((v.isNull() ? QString() : v.toString()).toStdString(), it.value().toString().toStdString())
                << caso.caso << ": " << it.key().toStdString();
        }
    }
}

// The signature block: the owner's name with RG and CPF on one line, either alone, or a company's
// CNPJ; the agency's name with or without CRECI when the setting hides the owner.
TEST_P(TServidorRelatorioReciboTest, SignatureBlocks)
{
    // An owner with an RG and no CPF, for the case where the RG stands alone on the line.
    inserir("proprietarios", {{"id", 6}, {"nomerazao", "Fábio Rg"}, {"tfj", "F"}, {"rgie", "7654321"}});
    locacaoCriar(1, 10);
    recebivelCriar(100, 1, 1, QDate(2016, 3, 10), "1500.00");
    // A null exibirProprietario must act like "Sim" and show the owner. With "Não" the agency
    // signs, and an empty CRECI drops the second line altogether instead of leaving a bare label.
    const struct {
        QVariant exibirProprietario;
        qint32 proprietario;
        QString creci;
        QString assinatura;
    } casos[] = {
        {"Sim", 3, "12345-J", "Celso Pessoa\r\nRG: 1234567 - CPF: 111.222.333-44\r\n"},
        {"Sim", 4, "12345-J", "Denise Cpf\r\nCPF: 555.666.777-88\r\n"},
        {"Sim", 6, "12345-J", "Fábio Rg\r\nRG: 7654321\r\n"},
        {"Sim", 5, "12345-J", "Empreendimentos Sul Ltda\r\nCNPJ: 11.222.333/0001-81\r\n"},
        {QVariant(), 4, "12345-J", "Denise Cpf\r\nCPF: 555.666.777-88\r\n"},
        {"Não", 3, "12345-J", "Imobiliária Vila Nova Ltda\r\nCRECI: 12345-J\r\n"},
        {"Não", 3, "", "Imobiliária Vila Nova Ltda\r\n"},
    };
    for (const auto &caso : casos) {
        configurar({{"exibeproprietariorecibo", caso.exibirProprietario}, {"empresacreci", caso.creci}});
        // Rental and receivable stay the same for all cases; only the owner of the property's
        // share changes, and each new job has to pick that up.
        banco().execute("UPDATE imovel_partilhas SET proprietario_id = :p WHERE imovel_id = 10", {{"p", caso.proprietario}});
        ASSERT_EQ(processarRecibos(UmaParcela(100)), "Concluido");
        EXPECT_EQ(recibo(100).value("assinatura").toString().toStdString(), caso.assinatura.toStdString());
        // The setting decides who signs, not whose receipt it is: even with "Não" the row keeps
        // the owner's id.
        EXPECT_EQ(recibo(100).value("proprietario_id").toInt(), caso.proprietario) << "the owner stays on the row";
    }
}

// The period applies to the date chosen; tenant and kind of administration narrow it; an
// instalment of a rental event never gets a receipt of its own.
TEST_P(TServidorRelatorioReciboTest, TheSelectionOfEachFilter)
{
    contratosCriar();
    inserir("inquilinocompradors", {{"id", 2}, {"nomerazao", "Outro Comprador"}});
    // Moves one of the seven March instalments to a second buyer, so that the filter by person has
    // exactly one to find.
    banco().execute("UPDATE contarecebers SET inquilinocomprador_id = 2 WHERE id = 700");
    const QVariantMap marco{{"DataInicial", "01/03/2016"}, {"DataFinal", "31/03/2016"}};
    // Due in March are 100, 104, 200, 400, 500, 600 and 700: seven. Rentals keep 100, 104 and 200,
    // sales keep 400 and 500, and 600 and 700 belong to neither. Only 100 was received. Events 101
    // and 102 are due in March too but are not counted, and asking for 101 by its id still gives
    // 0.
    const struct {
        const char *caso;
        QVariantMap parametros;
        qint32 linhas;
    } casos[] = {
        {"due in March", {{"TipoData", "vencimento"}}, 7},
        {"received in March", {{"TipoData", "datarecto"}}, 1},
        {"rentals", {{"TipoData", "vencimento"}, {"TipoAdministracaoNomeId", "locacao_id"}}, 3},
        {"sales", {{"TipoData", "vencimento"}, {"TipoAdministracaoNomeId", "venda_id"}}, 2},
        {"one tenant or buyer", {{"TipoData", "vencimento"}, {"InquilinoCompradorId", "2"}}, 1},
        {"an event's instalment", {{"TipoData", "vencimento"}, {"ContaReceberParcelaId", "101"}}, 0},
    };
    for (const auto &caso : casos) {
        QVariantMap parametros = marco;
        parametros.insert(caso.parametros);
        EXPECT_EQ(prepararRecibos(parametros), caso.linhas) << caso.caso;
    }
    // In due-date order, each instalment once; the month's lines of each as when it is alone.
    ASSERT_EQ(processarRecibos({{"DataInicial", "01/03/2016"}, {"DataFinal", "31/03/2016"}, {"TipoData", "vencimento"}}), "Concluido");
    // The counter of receipts done must end at the number selected.
    EXPECT_EQ(resultado<qint32>(Classe + "ProcessamentoRegistroAtual"), 7);
    Reader r = banco().query("SELECT contareceber_parcela_id, vencimento FROM recibos ORDER BY id");
    QStringList ordem;
    // Starts as a null date, which compares lower than any valid one, so the first row passes
    // without a special case.
    QDate anterior;
    while (r.next()) {
        ordem << r.value(0).toString();
        EXPECT_LE(anterior, r.value(1).toDate()) << ordem.last().toStdString();
        anterior = r.value(1).toDate();
    }
    // Several instalments share a due date (100 and 104, 400 and 500, 600 and 700), and their
    // order among themselves is not checked here. The ids are sorted before comparing; as texts of
    // three digits each they sort like numbers.
    ordem.sort();
    EXPECT_EQ(ordem.join(","), "100,104,200,400,500,600,700");
    const QVariantMap deposito = recibo(104);
    EXPECT_EQ(deposito.value("descricao").toString().toStdString(), std::string("Depósito 3/3\r\n")) << "no rent and no event in a batch either";
    EXPECT_EQ(recibo(100).value("descricaovalor").toString().toStdString(),
              std::string("R$ 1.500,00\r\nR$ 350,00\r\nR$ 8,50\r\nR$ -20,00\r\nR$ 1,50\r\n"))
        << "the same month's lines as alone";
}

// A month's batch composes each receipt as the receipt's own job does: owners, dates received and
// amounts that repeat or differ from one receipt to the next never carry over to another.
TEST_P(TServidorRelatorioReciboTest, EachReceiptOfABatchReadsAsWhenItIsAlone)
{
    // Keeps "today" the same for the single jobs and the batch, since receipts not yet received
    // print it.
    FixedClock relogio(QDateTime(QDate(2016, 3, 20), QTime(9, 0)));
    contratosCriar();
    configurar({{"exibeproprietariorecibo", "Sim"}, {"recibopreencherdata", "Não"}});
    const QList<qint32> parcelas{100, 104, 200, 400, 500, 600, 700};
    QMap<qint32, QVariantMap> sozinhos;
    for (qint32 parcela : parcelas) {
        ASSERT_EQ(processarRecibos(UmaParcela(parcela)), "Concluido") << parcela;
        // Copied right after its own job, because the next job of the session replaces the row.
        sozinhos.insert(parcela, recibo(parcela));
    }
    ASSERT_EQ(processarRecibos({{"DataInicial", "01/03/2016"}, {"DataFinal", "31/03/2016"}, {"TipoData", "vencimento"}}), "Concluido");
    for (qint32 parcela : parcelas) {
        const QVariantMap emLote = recibo(parcela);
        for (auto it = sozinhos[parcela].cbegin(); it != sozinhos[parcela].cend(); ++it) {
            // The table gives each new row its own id and datagravacao, so these two differ
            // between the runs. The other columns, autenticacao included, must match.
            if (it.key() != QLatin1String("id") && it.key() != QLatin1String("datagravacao")) {
                EXPECT_EQ(emLote.value(it.key()).toString().toStdString(), it.value().toString().toStdString())
                    << parcela << ": " << it.key().toStdString();
            }
        }
    }
}

// A receivable without a person still gets its contract's lines, and never the payer of the
// receipt before it in the batch.
TEST_P(TServidorRelatorioReciboTest, AReceivableWithoutAPersonShowsNoOtherPayer)
{
    locacaoCriar(1, 10);
    recebivelCriar(100, 1, 1, QDate(2016, 3, 10), "1500.00");
    locacaoCriar(2, 20);
    // Due one day after receivable 100, so its receipt comes right after Carla's in the batch,
    // where a payer left over from the previous receipt would show.
    recebivelCriar(200, 2, 1, QDate(2016, 3, 11), "900.00");
    banco().execute("UPDATE contarecebers SET inquilinocomprador_id = NULL WHERE id = 200");
    ASSERT_EQ(processarRecibos({{"DataInicial", "01/03/2016"}, {"DataFinal", "31/03/2016"}, {"TipoData", "vencimento"}}), "Concluido");
    const QVariantMap r = recibo(200);
    // No period is given for this rent. Due on 11/03/2016, it is expected to cover the month that
    // ends the day before, 11/02/2016 to 10/03/2016.
    EXPECT_EQ(r.value("descricao").toString().toStdString(), std::string("Aluguel ref.: 11/02/2016 à 10/03/2016\r\n"));
    EXPECT_EQ(dinheiro("SELECT valor FROM recibos WHERE contareceber_parcela_id = 200"), Currency::fromCents(90000));
    // Everything taken from the payer has to be empty, the document number and both address
    // columns included, although the rental itself is there.
    for (const char *coluna : {"nomerazao", "cpfcnpj", "documento", "ruanumerocomplemento", "cepbairrocidadeestado"})
        EXPECT_TRUE(r.value(coluna).toString().isEmpty()) << coluna << ": " << r.value(coluna).toString().toStdString();
    // The receipt before it still has its payer, so the blanks above are not the result of a batch
    // that lost its persons.
    EXPECT_EQ(recibo(100).value("nomerazao").toString().toStdString(), std::string("Carla Inquilina"));
}

// A receivable may name persons of several kinds: its payer is the one the statement of every
// receivable's persons lists first (that statement's own order, which differs between the
// databases), whether the persons differ, repeat the same data or are one alone. The owner is the
// one of the property's first share by id, whatever order the shares were entered in.
TEST_P(TServidorRelatorioReciboTest, ThePayerAmongSeveralPersonsAndTheOwnerOfTheFirstShare)
{
    inserir("fiadoravalistas", {{"id", 1}, {"nomerazao", "Abel Fiador"}, {"cpfcnpj", "390.533.447-05"}, {"endereco", "Rua Aurora"},
                                {"numero", "7"}, {"cep", "13010-000"}, {"bairro", "Cambuí"}, {"cidade", "Campinas"}, {"uf", "SP"}});
    inserir("outros", {{"id", 1}, {"nomerazao", "Zélia Outra"}, {"cpfcnpj", "111.111.111-11"}});
    // The tenant entered again as a broker: the same row twice.
    inserir("corretors", com(Carla(), {{"id", 1}}));
    locacaoCriar(1, 10);
    locacaoCriar(2, 20, {}, 0);
    // Share 202 goes in before share 201, so that order of entry and order of id disagree. Rental
    // 2 must show owner 4, of share 201.
    inserir("imovel_partilhas", {{"id", 202}, {"imovel_id", 20}, {"proprietario_id", 3}, {"porcentagem", 50.0}});
    inserir("imovel_partilhas", {{"id", 201}, {"imovel_id", 20}, {"proprietario_id", 4}, {"porcentagem", 50.0}});
    // The persons are set on top of the tenant that the helper gives each receivable. So 100 has
    // three different persons, 200 the same data twice, 300 loses the tenant and keeps only the
    // guarantor, 400 adds an owner and another person, and 500 keeps the tenant alone.
    const struct {
        qint32 recebivel;
        qint32 locacao;
        QVariantMap pessoas;
    } casos[] = {
        {100, 1, {{"fiadoravalista_id", 1}, {"outro_id", 1}}},
        {200, 2, {{"corretor_id", 1}}},
        {300, 1, {{"inquilinocomprador_id", QVariant()}, {"fiadoravalista_id", 1}}},
        {400, 2, {{"proprietario_id", 5}, {"outro_id", 1}}},
        {500, 1, {}},
    };
    for (const auto &caso : casos) {
        recebivelCriar(caso.recebivel, caso.locacao, 1, QDate(2016, 3, 10), "1500.00");
        // A column's name cannot be bound as a parameter, so it is put into the statement's text;
        // it comes from the fixed keys of casos. The values are bound, and a null one clears the
        // column.
        for (auto it = caso.pessoas.cbegin(); it != caso.pessoas.cend(); ++it)
            banco().execute(QStringLiteral("UPDATE contarecebers SET %1 = :v WHERE id = :id").arg(it.key()),
                            {{"v", it.value()}, {"id", caso.recebivel}});
    }
    ASSERT_EQ(processarRecibos({{"DataInicial", "01/03/2016"}, {"DataFinal", "31/03/2016"}, {"TipoData", "vencimento"}}), "Concluido");

    TDMR dmr;
    dmr.SQLConectarBancoDados(banco());
    // The expected payer is read with the server's own statement rather than written down here,
    // because which person comes first depends on the database. One row is kept for each
    // receivable.
    const QHash<qint64, LinhaConsulta> primeiras =
        LinhasPorChave(LinhasLer(banco(), dmr.SelecaoTexto("dspGerarReciboDet")), QStringLiteral("CONTARECEBER_ID"));
    for (const auto &caso : casos) {
        // The payer's columns and the address must come from this one row, so a receipt that mixes
        // the data of two persons fails.
        const LinhaConsulta esperada = primeiras.value(caso.recebivel);
        const QVariantMap r = recibo(caso.recebivel);
        for (const char *coluna : {"nomerazao", "cpfcnpj", "documento"})
            EXPECT_EQ(r.value(coluna).toString().toStdString(), esperada.Texto(QString::fromLatin1(coluna)).toStdString())
                << caso.recebivel << ": " << coluna;
        EXPECT_EQ(r.value("ruanumerocomplemento").toString().toStdString(),
                  EnderecoMontar([&](const QString &campo) { return esperada.Texto(campo); }, QString(), 3, 1).toStdString())
            << caso.recebivel;
        // Rental 1 keeps the owner the helper gave it, and rental 2 has the one of share 201.
        EXPECT_EQ(r.value("proprietario_id").toInt(), caso.locacao == 1 ? 1 : 4) << caso.recebivel;
        EXPECT_EQ(r.value("proprietarionome").toString().toStdString(), std::string(caso.locacao == 1 ? "Ana Proprietária" : "Denise Cpf"))
            << caso.recebivel;
    }
    // For receivable 100 any of its three persons may be first, depending on the database. The
    // next two have one possible answer: both rows of 200 carry Carla's data, and 300 has a single
    // person.
    EXPECT_TRUE(QStringList({"Abel Fiador", "Carla Inquilina", "Zélia Outra"}).contains(recibo(100).value("nomerazao").toString()));
    EXPECT_EQ(recibo(200).value("nomerazao").toString().toStdString(), std::string("Carla Inquilina"));
    EXPECT_EQ(recibo(300).value("nomerazao").toString().toStdString(), std::string("Abel Fiador"));
}

// A month composed on threads side by side and handed over in parts gives each receipt as one
// thread composing it whole does, in the selection's order, and counts the receipts done up one by one.
TEST_P(TServidorRelatorioReciboTest, AMonthComposedInPartsGivesTheReceiptsOfOnePart)
{
    FixedClock relogio(QDateTime(QDate(2016, 3, 20), QTime(9, 0)));
    contratosCriar();
    configurar({{"exibeproprietariorecibo", "Sim"}, {"recibopreencherdata", "Não"}});
    ReciboFiltro filtro;
    filtro.TipoData = QStringLiteral("vencimento");
    filtro.DataInicial = QDate(2016, 3, 1);
    filtro.DataFinal = QDate(2016, 3, 31);
    // The statement depends on the kind of database, so it is built for the one under test. Rows
    // of the selection and the rest of the data are read once, and every run below composes from
    // the same lido and selecao.
    const ReciboSelecao consultas = ReciboSelecaoMontar(banco().kind(), filtro);
    const LinhasConsulta selecao = LinhasLer(banco(), consultas.Sql, consultas.Parametros);
    ASSERT_EQ(selecao.size(), 7u);
    const ReciboLeitura lido = ReciboLeituraLer(banco().settings(), consultas);
    // The receipts handed over, and each part's size.
    const auto compor = [&](std::size_t threads, std::size_t porParte, const std::function<void(int)> &feito) {
        LinhasEmPartes saida;
        ReciboJobCompor("s", lido, selecao, threads, porParte, feito, saida);
        EXPECT_EQ(saida.Total(), selecao.size());
        std::pair<std::vector<QVariantList>, QList<qsizetype>> entregue;
        while (std::optional<LinhasEmPartes::Parte> parte = saida.Proxima()) {
            // Each part brings its own list of columns, which must be the job's: the values below
            // are matched to names by position alone.
            EXPECT_EQ(parte->colunas, ReciboJob::Colunas);
            entregue.second << qsizetype(parte->linhas.size());
            for (QVariantList &recibo : parte->linhas)
                entregue.first.push_back(std::move(recibo));
        }
        return entregue;
    };
    // The reference: one thread and one part of seven, with a callback that ignores the count.
    const std::vector<QVariantList> sozinha = compor(1, 7, [](int) {}).first;
    ASSERT_EQ(sozinha.size(), selecao.size());
    // The sizes follow from porParte and not from the threads: seven receipts by three give 3, 3,
    // 1 with one thread and with eight alike. The list includes more threads than parts (seven for
    // a single part) and more threads than receipts (eight for seven).
    const struct {
        std::size_t threads, porParte;
        QList<qsizetype> partes;
    } casos[] = {{1, 3, {3, 3, 1}}, {2, 1, {1, 1, 1, 1, 1, 1, 1}}, {3, 2, {2, 2, 2, 1}}, {7, 7, {7}}, {8, 3, {3, 3, 1}}};
    for (const auto &caso : casos) {
        QList<int> feitos;
        // The callback appends to a plain QList without a lock, so it depends on ReciboJobCompor
        // never calling it from two threads at the same time.
        const auto [emPartes, tamanhos] = compor(caso.threads, caso.porParte, [&](int n) { feitos << n; });
        EXPECT_EQ(tamanhos, caso.partes) << caso.threads << " threads";
        // This and the size check of each receipt stop the test before an index could run past the
        // end of the shorter list.
        ASSERT_EQ(emPartes.size(), sozinha.size()) << caso.threads << " threads";
        for (std::size_t i = 0; i < sozinha.size(); ++i) {
            ASSERT_EQ(emPartes[i].size(), sozinha[i].size()) << caso.threads << " threads, receipt " << i;
            // Compares the values as QVariant and not as text, so a change of type counts as a
            // difference too.
            for (qsizetype k = 0; k < sozinha[i].size(); ++k)
                EXPECT_TRUE(emPartes[i][k] == sozinha[i][k])
                    << caso.threads << " threads, receipt " << i << ", " << ReciboJob::Colunas[k].toStdString() << ": "
                    << emPartes[i][k].toString().toStdString() << " / " << sozinha[i][k].toString().toStdString();
        }
        // The counts must arrive as 1 to 7, each once and in order, whichever thread finishes
        // first; a progress display can then never run backwards.
        EXPECT_EQ(feitos, QList<int>({1, 2, 3, 4, 5, 6, 7})) << caso.threads << " threads";
    }
}

// Only the fixed texts reach the statement: anything else in TipoData or TipoAdministracaoNomeId
// is refused before a query runs; unreadable parameters and invalid dates keep their messages.
TEST_P(TServidorRelatorioReciboTest, BadParametersAreRefusedWithTheirMessages)
{
    const QVariantMap marco{{"DataInicial", "01/03/2016"}, {"DataFinal", "31/03/2016"}};
    // Lays the changes of a case over a valid March period and gives them as JSON, so just the
    // parameter under test is wrong. Inside this test the name hides the helper com that the test
    // of several persons uses.
    const auto com = [&](const QVariantMap &mais) {
        QVariantMap p = marco;
        p.insert(mais);
        return json(p);
    };
    // The match is exact: "VENCIMENTO" is refused as much as a piece of SQL, and a missing
    // TipoData is reported as an empty one. The case with instalment 5 has no TipoData and still
    // fails on the date, so an id lifts the need for TipoData but not for readable dates.
    const struct {
        QString json;
        QString mensagem;
    } casos[] = {
        {"{", "Erro ao ler os parâmetros"},
        {com({{"TipoData", "vencimento"}, {"ContaReceberParcelaId", "12a"}}), "Erro ao ler os parâmetros"},
        {com({{"TipoData", "vencimento"}, {"InquilinoCompradorId", "x"}}), "Erro ao ler os parâmetros"},
        {com({}), "Parâmetro TipoData inválido: \"\"."},
        {com({{"TipoData", "vencimento) OR (1=1"}}), "Parâmetro TipoData inválido: \"vencimento) OR (1=1\"."},
        {com({{"TipoData", "VENCIMENTO"}}), "Parâmetro TipoData inválido: \"VENCIMENTO\"."},
        {com({{"TipoData", "datarecto"}, {"TipoAdministracaoNomeId", "locacao_id IS NULL) OR (1=1"}}),
         "Parâmetro TipoAdministracaoNomeId inválido: \"locacao_id IS NULL) OR (1=1\"."},
        {com({{"TipoData", "datarecto"}, {"DataInicial", "31/02/2016"}}), "'31/02/2016' is not a valid date"},
        {com({{"ContaReceberParcelaId", "5"}, {"DataFinal", ""}}), "'' is not a valid date"},
        {com({{"TipoData", "datarecto"}, {"Conta", "outra-conta"}}), "A conta informada não é a desta sessão."},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(erro(Classe + "ProcessamentoPreparar", caso.json), caso.mensagem) << caso.json.toStdString();
    // No receivable was entered in this test, so 0 means the parameters were accepted and nothing
    // was found.
    EXPECT_EQ(prepararRecibos({{"DataInicial", "31/03/2016"}, {"DataFinal", "01/03/2016"}, {"ContaReceberParcelaId", "5"}}), 0)
        << "one instalment needs no date column; the order of the dates is free";
    // Processar takes a session's name from the caller and must refuse any but the caller's own.
    EXPECT_EQ(erro(Classe + "Processar", QStringLiteral("sessao-de-outro")), "A sessão informada não é a sua.");
}

// What the readers of the rows rely on: "ok" is "Sim" and "datagravacao" is set by the table; the
// authentication deciphers to the instalment; the newest note for receipts is on the row. A new
// job of the session replaces its rows.
TEST_P(TServidorRelatorioReciboTest, RowsCarryTheirDefaultsTheNewestNoteAndTheirAuthentication)
{
    locacaoCriar(1, 10);
    recebivelCriar(100, 1, 1, QDate(2016, 3, 10), "1500.00");
    recebivelCriar(110, 1, 2, QDate(2016, 4, 10), "1500.00");
    // Both notes have the same date, so the date cannot tell which is newer; number 2, entered
    // later and with the higher id, is the one expected.
    for (const auto &[id, descricao] : {std::pair{1, "Nota antiga"}, std::pair{2, "Pagar na portaria"}})
        inserir("anotacaos", {{"id", id}, {"contareceber_id", 100}, {"usuario_id", 1}, {"data", QDate(2016, 3, 1)}, {"descricao", descricao},
                              {"privado", "Não"}, {"status", "(Nenhum)"}, {"assunto", "Anotação de Parcela"}, {"ocorrencia", "Exibir no Recibo/Boleto"},
                              {"parcela", "1"}});
    // The highest id of all but another ocorrencia: it must not take the place of note 2.
    inserir("anotacaos", {{"id", 3}, {"contareceber_id", 100}, {"usuario_id", 1}, {"data", QDate(2016, 3, 1)}, {"descricao", "Interna"},
                          {"privado", "Não"}, {"status", "(Nenhum)"}, {"ocorrencia", "Outra"}, {"parcela", "1"}});
    // Reaches to the end of April to take in receivable 110, which has no note.
    const QVariantMap periodo{{"DataInicial", "01/03/2016"}, {"DataFinal", "30/04/2016"}, {"TipoData", "vencimento"}};
    ASSERT_EQ(processarRecibos(periodo), "Concluido");
    // The same job a second time: two rows must remain afterwards, not four.
    ASSERT_EQ(processarRecibos(periodo), "Concluido");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM recibos").toInt(), 2) << "the session's earlier rows are replaced";
    const QVariantMap r = recibo(100);
    EXPECT_EQ(r.value("ok").toString(), "Sim");
    EXPECT_TRUE(r.value("datagravacao").toDateTime().isValid());
    // Passing false turns the text back into what was enciphered, here the instalment's id. The
    // next check makes sure that two receipts do not carry the same text.
    EXPECT_EQ(TextoCriptografar(r.value("autenticacao").toString(), false), "100");
    EXPECT_NE(r.value("autenticacao").toString(), recibo(110).value("autenticacao").toString());
    EXPECT_EQ(r.value("anotacao_id").toInt(), 2);
    EXPECT_EQ(r.value("anotacaodescricao").toString().toStdString(), std::string("Pagar na portaria"));
    EXPECT_EQ(r.value("anotacaoassunto").toString().toStdString(), std::string("Anotação de Parcela"));
    // Receipt 110 has no note of its own and must not show the one of receipt 100 from the same
    // batch.
    EXPECT_TRUE(recibo(110).value("anotacao_id").isNull());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM recibos WHERE ok = 'Sim' AND sessao = :s", {{"s", sessaoNome()}}).toInt(), 2)
        << "what the receipt form's reader selects";
}

// A job composes with what was read beside its preparation; a job started again without one
// reads anew, and shows what changed since.
TEST_P(TServidorRelatorioReciboTest, AJobStartedAgainWithoutAPreparationReadsAnew)
{
    locacaoCriar(1, 10);
    recebivelCriar(100, 1, 1, QDate(2016, 3, 10), "1500.00");
    // The only preparation in this test. The first round of the loop runs on it, and the second
    // starts Processar with none before it.
    ASSERT_EQ(prepararRecibos({{"DataInicial", "01/03/2016"}, {"DataFinal", "31/03/2016"}, {"TipoData", "vencimento"}}), 1);
    for (const char *nome : {"Carla Inquilina", "Carla Renomeada"}) {
        // The first round writes the name that is already there. The second changes it after the
        // preparation, so a job that still used the earlier reading would print the old name.
        banco().execute("UPDATE inquilinocompradors SET nomerazao = :n WHERE id = 1", {{"n", QString::fromUtf8(nome)}});
        chamar(Classe + "Processar", sessaoNome());
        // The rows are read only once the job has ended with this status.
        ASSERT_EQ(trabalhoAguardar(Classe).toStdString(), "Concluido") << nome;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM recibos").toInt(), 1) << nome;
        EXPECT_EQ(recibo(100).value("nomerazao").toString().toStdString(), std::string(nome));
    }
}

// A job that cannot write its rows: "Erro: " and the database's message, logged with the database;
// none of its receipts is there, while another session's recent receipts stay.
TEST_P(TServidorRelatorioReciboTest, AFailedJobLeavesNoReceipt)
{
    locacaoCriar(1, 10);
    recebivelCriar(100, 1, 1, QDate(2016, 3, 10), "1500.00");
    // Due after receivable 100, so its receipt comes second and fails when the first has already
    // had its turn.
    recebivelCriar(110, 1, 2, QDate(2016, 3, 20), "1500.00");
    const QVariantMap marco{{"DataInicial", "01/03/2016"}, {"DataFinal", "31/03/2016"}, {"TipoData", "vencimento"}};
    ASSERT_EQ(processarRecibos(marco), "Concluido");
    ASSERT_EQ(valor("SELECT COUNT(*) FROM recibos").toInt(), 2);
    // The second receipt cannot be written; the first must not stay behind. The calls come from a
    // new session from here on, whose connection knows the trigger.
    if (tipo() == DatabaseKind::MySQL)
        banco().execute("CREATE TRIGGER recibo_falha BEFORE INSERT ON recibos FOR EACH ROW BEGIN IF NEW.contareceber_parcela_id = 110 "
                        "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha provocada'; END IF; END");
    else {
        // In this dialect the exception is an object of its own, which has to exist before a
        // trigger can name it.
        banco().execute("CREATE EXCEPTION recibo_falha 'falha provocada'");
        banco().execute("CREATE TRIGGER recibo_falha FOR recibos BEFORE INSERT AS BEGIN IF (NEW.contareceber_parcela_id = 110) THEN "
                        "EXCEPTION recibo_falha; END");
    }
    novaSessao();
    const QString log = QDir(TscServerContainer::instancia().logs().pasta()).filePath("LogRecibo.TempLog");
    // Starts from no log, so that the first lines read below are those of this failure.
    QFile::remove(log);

    const QString status = processarRecibos(marco);
    EXPECT_TRUE(status.startsWith("Erro: ")) << status.toStdString();
    EXPECT_TRUE(status.contains("falha provocada")) << status.toStdString();
    // After novaSessao the name is the new session's, which must have no row at all: receipt 100
    // could be written by itself, but goes when 110 fails. The two rows counted next are those of
    // the first job.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM recibos WHERE sessao = :s", {{"s", sessaoNome()}}).toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM recibos").toInt(), 2) << "the earlier session's receipts";
    // The counter tells of receipts composed, not of rows written, so it reaches 2 even though the
    // job failed.
    EXPECT_EQ(resultado<qint32>(Classe + "ProcessamentoRegistroAtual"), 2) << "both receipts were composed";
    QFile arquivo(log);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // Entries of the log end in a carriage return and line feed. The first line starts with "0["
    // and holds the message, and the second is the database's name alone; the size is checked
    // before either is read.
    const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(linhas.size(), 2);
    EXPECT_TRUE(linhas[0].startsWith("0[")) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[0].contains("falha provocada")) << linhas[0].toStdString();
    EXPECT_EQ(linhas[1], bancoLocal().database);
}

// TEST_P only defines the tests; they run once the suite is instantiated with parameters, which is
// done here for the fixture. A test that depends on the database asks tipo() for the kind, as the
// trigger above does.
TAVREL_SERVICO_NOS_DOIS_BANCOS(TServidorRelatorioReciboTest);
