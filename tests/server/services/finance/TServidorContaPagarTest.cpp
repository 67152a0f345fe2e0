/*
 * Checks the server's payables methods: the administration fee on an owner's payout, the sums of
 * an instalment, the settling and release of rentals, the owners' data and the search for
 * duplicate documents. The fixture adjusts the event settings and offers a builder for a rental
 * with its payables; the tests then call the server as a client would and compare the reply or the
 * row left behind. Where the cases of a table need a rental, each gets a new one, so that no case
 * sees another's lines.
 */
#include "tests/server/services/finance/ServidorFinanceiroTeste.h"

namespace {

// Puts the server class in front, as a remote call names its method by class and method.
QString m(const char *metodo)
{
    return QStringLiteral("TServidorContaPagar.") + QLatin1String(metodo);
}

// One line of an owner's payout instalment: a payable of the kind (with its event) and its instalment.
struct Linha {
    const char *tipodespesa;
    int evento; // 0: none
    // Signed: the fee line and the bonus lines are negative.
    double valor;
    // Fine and interest default to zero, so a case that is not about them can stop at the amount.
    double multa = 0;
    double juros = 0;
    const char *ok = "Não";
};

class TServidorContaPagarTest : public ServidorFinanceiroTeste {
protected:
    void SetUp() override
    {
        ServidorFinanceiroTeste::SetUp();
        // Skipping in the base SetUp only returns from that function, so without this check the
        // statements below would still run in a skipped test.
        if (IsSkipped())
            return;
        // The bonus is not charged monthly here; event 30 is, and is not an administered payment.
        banco().execute("UPDATE locacao_eventos SET cobraradministracaomensal = 'Não' WHERE id = 2");
        inserir("locacao_eventos", {{"id", 30}, {"nome", "Condomínio"}, {"cobraradministracaomensal", "Sim"},
                                    {"pagamentoadministrado", "Não"}, {"modoeventoinquilino", "Cobrar do inquilino"}});
    }

    // Creates rental id on a property of the same id, with one payable and its instalment number 1
    // for each line. Payable and instalment share the number id * 100 + position: the fourth line
    // of rental 1 is 104, which the tests use directly. An empty list creates just the rental.
    // More than 100 lines would run into the numbers of the next rental.
    void locacaoCriar(qint32 id, const char *taxalocacaomulta, const QList<Linha> &linhas, qint32 proprietario = 5)
    {
        inserir("locacaos", {{"id", id}, {"imovel_id", id}, {"indicereajuste_id", 1}, {"datacontrato", QDate(2016, 1, 1)},
                             {"valorlocacao", 1000}, {"vencto1aluguel", QDate(2016, 1, 10)}, {"vigencia", 30},
                             {"tipogarantia", "Fiador"}, {"taxalocacaomulta", taxalocacaomulta}});
        qint32 n = id * 100;
        for (const Linha &l : linhas) {
            ++n;
            // Event 0 is stored as NULL, so that the line refers to no event.
            documentoCriar("contapagars", n, {{"locacao_id", id}, {"proprietario_id", proprietario}, {"tipodespesa", l.tipodespesa},
                                              {"locacao_evento_id", l.evento ? QVariant(l.evento) : QVariant()}});
            parcelaCriar("contapagar_parcelas", n, n, {{"parcela", 1}, {"valorparcela", l.valor}, {"multa", l.multa}, {"juros", l.juros},
                                                       {"atualizacaomonetaria", 0}, {"ok", l.ok}});
        }
    }
};

TEST_P(TServidorContaPagarTest, AdministrationFeeOfAnOwnersPayout)
{
    // Payout of 1000 with a fine of 20 and interest of 5: 1025 in the base when taxalocacaomulta
    // is 'Sim', 1000 when it is 'Não'.
    const Linha repasse{"REPASSE", 0, 1000, 20, 5};
    // -1 is a starting value that none of the recalculations here yields, so an untouched line can
    // be told from a rewritten one.
    const Linha taxa{"EVENTO", 12, -1};
    // The fee is 10% of the base, stored negative. Event 2 enters with its sign; event 30, charged
    // monthly, enters by its size. First case: 1000 + 20 + 5 - 100 + 50 = 975, so -97.5; without
    // fine and interest 950, so -95. Last case: 1000 + 20 - 50 + 30 = 1000, so -100. With the fee
    // line alone the base is empty and the fee goes from -1 to 0.
    const struct {
        const char *caso;
        const char *taxalocacaomulta;
        QList<Linha> linhas;
        const char *esperado; // the fee line afterwards
    } casos[] = {
        {"fine and interest in the base", "Sim", {repasse, {"EVENTO", 2, -100}, {"EVENTO", 30, 50}, taxa}, "-97.5"},
        {"fine and interest left out", "Não", {repasse, {"EVENTO", 2, -100}, {"EVENTO", 30, 50}, taxa}, "-95"},
        {"a negative monthly event counts by its size", "Sim", {repasse, {"EVENTO", 2, -100}, {"EVENTO", 30, -50}, taxa}, "-97.5"},
        {"no payout and no event lines", "Sim", {taxa}, "0"},
        {"a settled fee line is left alone", "Sim", {repasse, {"EVENTO", 12, -1, 0, 0, "Sim"}}, "-1"},
        {"the payout screen's worked example", "Sim", {{"REPASSE", 0, 1000, 20}, {"EVENTO", 2, -50}, {"EVENTO", 30, -30}, taxa}, "-100"},
    };
    auto c = clienteNovo();
    qint32 locacao = 0;
    for (const auto &caso : casos) {
        locacaoCriar(++locacao, caso.taxalocacaomulta, caso.linhas);
        // The rate in percent, the rental, the owner and the instalment number; 5 and 1 match what
        // locacaoCriar puts on its lines.
        chamar(*c, m("RecalcularTaxaAdm"), 10.0, locacao, 5, 1);
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT valorparcela FROM contapagars INNER JOIN contapagar_parcelas ON contapagars.id = "
                                          "contapagar_id WHERE locacao_id = %1 AND locacao_evento_id = 12").arg(locacao)),
                  *Currency::fromInvariantText(QString::fromLatin1(caso.esperado)))
            << caso.caso;
    }
    // The rows the client computes the same fee from.
    const DataPacket linhas = ValueCodec<DataPacket>::fromCbor(chamar(*c, m("InformacaoTaxaAdm"), 1, 5, 1));
    // Rental 1 has four lines but three come back: the fee line itself is left out, or the fee
    // would be part of its own base.
    EXPECT_EQ(coluna(linhas, QStringLiteral("tipodespesa")),
              (QStringList{QStringLiteral("REPASSE"), QStringLiteral("EVENTO"), QStringLiteral("EVENTO")}));
    // The amount goes in positive, with a decimal comma, and is stored negative on the fee line,
    // 104: 12,345 becomes -12.35.
    chamar(*c, m("AtualizarValorParcelaTaxaLocacao"), 1, 5, 1, QStringLiteral("12,345"));
    EXPECT_EQ(dinheiro("SELECT valorparcela FROM contapagar_parcelas WHERE id = 104"), Currency::fromCents(-1235)) << "to cents, away from zero";
}

TEST_P(TServidorContaPagarTest, SumsOfAPayoutInstalment)
{
    // These become payables 101 to 104 in this order; 101 is the expense passed to the calls
    // below.
    locacaoCriar(1, "Sim", {{"DESPESAOUTRA", 0, 30}, {"REPASSE", 0, 1000}, {"EVENTO", 30, 10.25}, {"EVENTO", 13, 2}});
    // A second expense line of the same payable.
    inserir("contapagar_parcelas", {{"id", 150}, {"contapagar_id", 101}, {"parcela", 1}, {"valorparcela", 20}, {"vencimento", QDate(2016, 1, 10)}});
    auto c = clienteNovo();
    // The expenses come back negated: 30 + 20 = 50 gives -50. The second argument is the
    // instalment number, and number 2 has no expenses, hence 0.
    EXPECT_EQ(chamar(*c, m("TotalDespesasLocacao"), 1, 1, 101).toString(), u"-50");
    EXPECT_EQ(chamar(*c, m("TotalDespesasLocacao"), 1, 2, 101).toString(), u"0");
    // 10,25 + 2 = 12,25; the payout and the two expense instalments stay out.
    EXPECT_EQ(chamar(*c, m("EventoValorTotal"), 1, 5, 1, QStringLiteral("PROPRIETARIO_ID"), QStringLiteral("REPASSE")).toString(), u"12,25")
        << "the event lines other than the kind";
    // The name of the key column comes from the client, and text that is not a known column is
    // refused with an error.
    EXPECT_TRUE(erro(*c, m("EventoValorTotal"), 1, 5, 1, QStringLiteral("1=1 OR proprietario_id"), QStringLiteral("REPASSE"))
                    .contains(u"Campo de cadastro inválido"));
}

TEST_P(TServidorContaPagarTest, APayoutCarriesNoEventLinePaidApart)
{
    // Owner 5's instalment 1: his payout, a line of 10,00 settled on the entry given, one of 2,00
    // settled on no entry and one of -5,00 open or paid with the payout. A line paid on an entry of
    // its own is not the payout's to pay again; one paid with the payout is.
    const struct {
        const char *caso;
        QVariant repasse; // the payout's entry; none: open
        QVariant linha;   // the 10,00 line's entry
        QVariant outro;   // another owner's payout of the number paid on this entry
        const char *esperado;
    } casos[] = {
        {"open payout, the line paid apart", {}, 600, {}, "-3"},
        {"another owner's payout paid on that entry", {}, 600, 600, "-3"},
        {"payout paid, the line apart", 800, 600, {}, "-3"},
        {"payout paid with the line", 800, 800, {}, "7"},
    };
    auto c = clienteNovo();
    qint32 locacao = 0;
    for (const auto &caso : casos) {
        locacaoCriar(++locacao, "Sim", {});
        // The rental was created without lines, so the numbers after its id * 100 are free for the
        // lambda below.
        qint32 n = locacao * 100;
        // Adds a payable and its instalment 1 under the next number. Whether it is settled is
        // passed apart from the entry, because a line can be settled with no entry at all, as the
        // 2,00 one is.
        const auto linha = [&](qint32 proprietario, const char *tipo, int evento, double valor, const QVariant &lancamento, bool quitada) {
            documentoCriar("contapagars", ++n, {{"locacao_id", locacao}, {"proprietario_id", proprietario}, {"tipodespesa", tipo},
                                                {"locacao_evento_id", evento ? QVariant(evento) : QVariant()}});
            parcelaCriar("contapagar_parcelas", n, n, {{"parcela", 1}, {"valorparcela", valor}, {"ok", quitada ? "Sim" : "Não"},
                                                       {"contacorrente_lancamento_id", lancamento}});
        };
        // An invalid QVariant stands for no entry: the payout is then open and its entry column
        // NULL.
        linha(5, "REPASSE", 0, 1000, caso.repasse, caso.repasse.isValid());
        linha(5, "EVENTO", 30, 10, caso.linha, true);
        linha(5, "EVENTO", 13, 2, {}, true);
        linha(5, "EVENTO", 2, -5, caso.repasse, caso.repasse.isValid());
        // Owner 6's payout shares entry 600 with owner 5's line. If the owner were ignored, that
        // line would pass as paid with the payout and the sum would be 7.
        if (caso.outro.isValid())
            linha(6, "REPASSE", 0, 500, caso.outro, true);
        // The 2,00 and the -5,00 count in all four cases, giving -3; the 10,00 joins them when it
        // was paid on the payout's own entry, 800, giving 7. DEPOSITO is the kind of none of these
        // lines, so it excludes nothing.
        EXPECT_EQ(chamar(*c, m("EventoValorTotal"), locacao, 5, 1, QStringLiteral("PROPRIETARIO_ID"), QStringLiteral("DEPOSITO")).toString(),
                  QString::fromLatin1(caso.esperado))
            << caso.caso;
    }
}

TEST_P(TServidorContaPagarTest, ContractsAndReleases)
{
    // An active rental of the first two types becomes 'Liquidado'; a rescinded one, or one of the
    // other type, keeps its status.
    const struct {
        const char *tipolocacao;
        const char *status;
        const char *depois;
    } casos[] = {
        {"Normal (cobrar por mês)", "Ativo", "Liquidado"},
        {"Temporada (cobrar por dia)", "Ativo", "Liquidado"},
        {"Normal (cobrar por mês)", "Rescindido", "Rescindido"},
        {"Comercial", "Ativo", "Ativo"},
    };
    auto c = clienteNovo();
    qint32 id = 0;
    for (const auto &caso : casos) {
        locacaoCriar(++id, "Sim", {});
        // locacaoCriar sets neither type nor status, so the case has to write them afterwards.
        banco().execute(QStringLiteral("UPDATE locacaos SET tipolocacao = :t, status = :s WHERE id = :id"),
                        {{"t", caso.tipolocacao}, {"s", caso.status}, {"id", id}});
        chamar(*c, m("LocacaoLiquidar"), id);
        EXPECT_EQ(valor("SELECT status FROM locacaos WHERE id = :id", {{"id", id}}).toString(), QString::fromUtf8(caso.depois)) << caso.tipolocacao;
    }

    // Property 20: an older monthly rental 21 and the newest, 22, paid in advance.
    inserir("locacaos", {{"id", 21}, {"imovel_id", 20}, {"indicereajuste_id", 1}, {"datacontrato", QDate(2016, 1, 1)}, {"valorlocacao", 1},
                         {"vencto1aluguel", QDate(2016, 1, 10)}, {"vigencia", 30}, {"tipogarantia", "Fiador"}, {"tipolocacao", "Normal (cobrar por mês)"}});
    EXPECT_TRUE(chamar(*c, m("LocacaoVerificarContratoValido"), 21, 20).toBool());
    // Same contract date as rental 21, so the date cannot be what makes this one the newest.
    inserir("locacaos", {{"id", 22}, {"imovel_id", 20}, {"indicereajuste_id", 1}, {"datacontrato", QDate(2016, 1, 1)}, {"valorlocacao", 1},
                         {"vencto1aluguel", QDate(2016, 1, 10)}, {"vigencia", 30}, {"tipogarantia", "Fiador"}, {"tipolocacao", "Normal (cobrar por dia)"}});
    // Rental 21 is still charged by month, yet the answer turns false, because 22 on the same
    // property is charged by day.
    EXPECT_FALSE(chamar(*c, m("LocacaoVerificarContratoValido"), 21, 20).toBool()) << "judged on the newest rental";
    EXPECT_FALSE(chamar(*c, m("LocacaoVerificarContratoValido"), 1, 99).toBool()) << "no rentals";

    // Beneficiary payables 50 and 60 of rental 1: only the first one's open instalment is released.
    for (qint32 b : {60, 50}) {
        // 60 goes in before 50, so 50 is the first by its id and not by the order of insertion.
        documentoCriar("contapagars", b, {{"locacao_id", 1}, {"tipodespesa", "BENEFICIARIO"}});
        parcelaCriar("contapagar_parcelas", b, b, {{"parcela", 3}});
    }
    // The new value is checked as well: 'Sim' followed by other text is refused.
    EXPECT_TRUE(erro(*c, m("BeneficiarioRepasseLiberar"), 3, 1, QStringLiteral("Sim' --")).contains(u"inválida"));
    chamar(*c, m("BeneficiarioRepasseLiberar"), 3, 1, QStringLiteral("Sim"));
    EXPECT_EQ(valor("SELECT id FROM contapagar_parcelas WHERE repasseliberado = 'Sim'").toInt(), 50);
}

TEST_P(TServidorContaPagarTest, OwnersOfARentalWithTheFirstTenant)
{
    locacaoCriar(1, "Sim", {});
    inserir("proprietarios", {{"id", 5}, {"nomerazao", "Ana Conceição"}});
    inserir("proprietarios", {{"id", 6}, {"nomerazao", "Bruno"}, {"cpfcnpj", "123"}});
    inserir("imovel_partilhas", {{"id", 1}, {"imovel_id", 1}, {"proprietario_id", 5}, {"porcentagem", 60}, {"taxaadministracao", 8.5}});
    inserir("imovel_partilhas", {{"id", 2}, {"imovel_id", 1}, {"proprietario_id", 6}, {"porcentagem", 40}});
    // The tenant row with the higher id goes in first, so the first tenant has to be found by id:
    // row 4, which is person 200.
    inserir("locacao_inquilinos", {{"id", 9}, {"locacao_id", 1}, {"inquilinocomprador_id", 300}});
    inserir("locacao_inquilinos", {{"id", 4}, {"locacao_id", 1}, {"inquilinocomprador_id", 200}});
    auto c = clienteNovo();
    const DataPacket donos = ValueCodec<DataPacket>::fromCbor(chamar(*c, m("InformacaoProprietario"), QStringLiteral("Qualquer"), 1));
    EXPECT_EQ(donos.fieldIndex(QStringLiteral("LookupNomeRazao")), 2);
    // Two owners and two tenants give two rows, not four: one for each owner, both with the first
    // tenant.
    EXPECT_EQ(coluna(donos, QStringLiteral("inquilinocomprador_id")), (QStringList{QStringLiteral("200"), QStringLiteral("200")}));
    // Owner 5 has no cpfcnpj, which yields the empty text before the slash; the check also fixes
    // that owner 5 comes first.
    EXPECT_EQ(coluna(donos, QStringLiteral("cpfcnpj")).join(u'/'), u"/123");
    EXPECT_EQ(chamar(*c, m("LocacaoProprietariosQuantidade"), 1).toInteger(), 2);
    EXPECT_EQ(chamar(*c, m("TaxaLocacaoValor"), 1, 5).toString(), u"8,5");
    // Owner 7 has no share in the property and gets 0 rather than an error.
    EXPECT_EQ(chamar(*c, m("TaxaLocacaoValor"), 1, 7).toString(), u"0");
    EXPECT_EQ(coluna(ValueCodec<DataPacket>::fromCbor(chamar(*c, m("LocacaoProprietariosDados"), 1)), QStringLiteral("LookupNomeRazao")).size(), 2);
}

// The save's duplicate check among a person's payables: the same number of that person on another
// document; an event's payable, another person's and the document itself do not count; the number
// and the key column travel as values or are refused.
TEST_P(TServidorContaPagarTest, DuplicateNumbersOfAPersonsPayables)
{
    documentoCriar("contapagars", 1, {{"documento", "D'Ávila 1"}, {"proprietario_id", 5}});
    documentoCriar("contapagars", 2, {{"documento", "D'Ávila 1"}, {"proprietario_id", 5}});
    documentoCriar("contapagars", 3, {{"documento", "D'Ávila 1"}, {"proprietario_id", 5}, {"locacao_evento_id", 12}});
    documentoCriar("contapagars", 4, {{"documento", "D'Ávila 1"}, {"proprietario_id", 6}});
    // The same number 5 in another key column: found through OUTRO_ID and not through
    // PROPRIETARIO_ID.
    documentoCriar("contapagars", 5, {{"documento", "D'Ávila 1"}, {"outro_id", 5}});
    auto c = clienteNovo();
    // Gives the first column of the rows found, which holds the ids of the documents.
    const auto duplicados = [&](const char *chave, const char *documento, qint32 pessoa, qint32 id) {
        return coluna(ValueCodec<DataPacket>::fromCbor(
                          chamar(*c, m("VerificarDocumentoDuplicado"), QString::fromLatin1(chave), QString::fromUtf8(documento), pessoa, id)),
                      0);
    };
    // id is the document being saved, which is left out of the search; 0 leaves out none. Document
    // 3 is missing from the expected lists because it belongs to an event. The number has to match
    // whole: "D'Ávila" finds nothing, and % is a plain character, not a wildcard. The key column
    // is accepted in upper or lower case.
    const struct {
        const char *chave, *documento;
        qint32 pessoa, id;
        QStringList esperado;
    } casos[] = {
        {"PROPRIETARIO_ID", "D'Ávila 1", 5, 1, {QStringLiteral("2")}},
        {"proprietario_id", "D'Ávila 1", 5, 0, {QStringLiteral("1"), QStringLiteral("2")}},
        {"PROPRIETARIO_ID", "D'Ávila 1", 6, 0, {QStringLiteral("4")}},
        {"OUTRO_ID", "D'Ávila 1", 5, 0, {QStringLiteral("5")}},
        {"PROPRIETARIO_ID", "D'Ávila", 5, 0, {}},
        {"PROPRIETARIO_ID", "%", 5, 0, {}},
    };
    for (const auto &caso : casos) {
        QStringList achados = duplicados(caso.chave, caso.documento, caso.pessoa, caso.id);
        // No order is expected of the rows, so sorting keeps the comparison independent of it.
        achados.sort();
        EXPECT_EQ(achados, caso.esperado) << caso.chave << " " << caso.documento << " " << caso.pessoa;
    }
    EXPECT_FALSE(erro(*c, m("VerificarDocumentoDuplicado"), QStringLiteral("proprietario_id = 5 OR 1"), QStringLiteral("x"), 5, 0).isEmpty());
}

TAVREL_ON_BOTH_DATABASES(TServidorContaPagarTest);

} // namespace
