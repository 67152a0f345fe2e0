/*
 * Drives the server's data providers on both kinds of database and compares what they read and
 * write with the tables themselves. A test usually prepares rows over the direct connection, opens
 * a provider by name and module through a remote client, and sends changes as a Delta built on the
 * fields of an opened packet. It then reads the tables over the direct connection again, so a
 * wrong write cannot hide behind the provider's own reading. One test leaves the client out and
 * uses a module on a connection and thread of its own.
 */
#include "platform/core/Currency.h"
#include "platform/rpc/client/RemoteError.h"
#include "server/core/DMDR.h"
#include "tests/server/core/CatalogoEsperado.h"
#include "tests/server/core/ServidorModulosTeste.h"
#include "tests/support/ProviderAnswers.h"

#include <QDate>
#include <QSet>
#include <QThread>

namespace {

// The rental, sale, finance and document providers on the example rows, reached as the client
// reaches them.
class CatalogoAdministracaoTest : public ServidorModulosTeste {
protected:
    void SetUp() override
    {
        // A skip raised in the base SetUp() ends only that function and control comes back here,
        // so the example rows must not be loaded without asking IsSkipped().
        ServidorModulosTeste::SetUp();
        if (!IsSkipped())
            SementeCatalogoCarregar(*direct);
    }

    // The first column of the first row, or an invalid QVariant when no row matches. The tests
    // rely on the latter: selecting the id and asking isValid() tells whether a row still exists.
    QVariant coluna(const QString &sql)
    {
        Reader r = direct->query(sql);
        return r.next() ? r.value(0) : QVariant();
    }
    // Gives the first matching row, or an empty list when there is none; callers check for the
    // empty list before they index into it. The field's index is used unchecked, so the packet
    // must have the field.
    static QVariantList linhaOnde(const DataPacket &pacote, const char *campo, const QVariant &valor)
    {
        for (const QVariantList &linha : pacote.rows)
            if (linha[pacote.fieldIndex(campo)] == valor)
                return linha;
        return {};
    }
    // Keeps the packet's order and its duplicates, so callers can count repeated rows or compare
    // the order.
    static QList<QVariant> valores(const DataPacket &pacote, const char *campo)
    {
        QList<QVariant> lista;
        for (const QVariantList &linha : pacote.rows)
            lista << linha[pacote.fieldIndex(campo)];
        return lista;
    }
};

// Reading one note's line marks that addressee's row read, not the note's other addressee.
TEST_P(CatalogoAdministracaoTest, ReadingANoteMarksOnlyTheAddresseeWhoReadIt)
{
    // Both addressees of note 1 start as unread, so whichever row holds 'Sim' at the end got it
    // from the write below.
    direct->execute("UPDATE anotacao_enviados SET lido = 'Não' WHERE anotacao_id = 1");
    auto c = client();
    const OpenAnswer notas = open(*c, "MdspCentralRelacionamento", {}, "TDMA");
    const QVariantList paraMaria = linhaOnde(notas.packet, "ANOTACAO_ENVIADO_ID", 1);
    ASSERT_FALSE(paraMaria.isEmpty());
    EXPECT_EQ(paraMaria[notas.packet.fieldIndex("REGISTRO")].toString(), "Zeca Corretor");
    Delta lida;
    // Values are placed by position, so the delta needs the field list of the packet its row was
    // read from.
    lida.fields = notas.packet.fields;
    modifyOf(lida, paraMaria, {{"LIDO", "Sim"}, {"STATUS", "Lida"}});
    const ApplyAnswer gravada = apply(*c, "MdspCentralRelacionamento", lida, 0, "TDMA");
    // The message after << is only evaluated when the assertion fails, so errors[0] is not touched
    // while the list is empty.
    ASSERT_TRUE(gravada.errors.isEmpty()) << gravada.errors[0].message.toStdString();
    // One changed row reaches two tables: LIDO goes to the addressee's row and STATUS to the note
    // itself.
    EXPECT_EQ(coluna("SELECT lido FROM anotacao_enviados WHERE id = 1").toString(), "Sim");
    EXPECT_EQ(coluna("SELECT lido FROM anotacao_enviados WHERE id = 2").toString(), "Não");
    EXPECT_EQ(coluna("SELECT status FROM anotacaos WHERE id = 1").toString(), "Lida");
}

// Birthdays in a window of days and months, also when it runs across a month or the year's end.
TEST_P(CatalogoAdministracaoTest, BirthdaysAreFoundInWindowsAcrossAMonthAndTheYearsEnd)
{
    // The three people are in three tables, so a window has to search them all. Their birth years
    // differ and lie far outside the windows, which leaves only day and month to match.
    direct->execute("INSERT INTO outros (id, nomerazao, inativo, datanascimento) VALUES (10, 'Natal', 'Não', '1970-12-28')");
    direct->execute("INSERT INTO corretors (id, nomerazao, inativo, datanascimento) VALUES (10, 'Reis', 'Não', '1985-01-03')");
    direct->execute("INSERT INTO proprietarios (id, nomerazao, inativo, datanascimento) VALUES (10, 'Fevereiro', 'Não', '1990-02-15')");
    // Day and month have to be compared together: 15/02 lies between 25/1 and 5/3 although 15 is
    // neither from 25 on nor up to 5. When the end comes earlier in the year than the start, a
    // date matches on either side: for 25/12 to 5/1, 28/12 is after the start and 03/01 is before
    // the end. For 29/12 to 2/1 the same two dates each miss by one day.
    struct Janela {
        int diaInicial, mesInicial, diaFinal, mesFinal;
        QSet<QString> nomes;
    } janelas[] = {
        {1, 2, 28, 2, {"Fevereiro"}},                           // inside one month
        {25, 1, 5, 3, {"Fevereiro"}},                           // across a month's end
        {10, 3, 20, 3, {"Walter Outro"}},                       // the example row, 15/03
        {25, 12, 5, 1, {"Natal", "Reis"}},                      // across the year's end
        {29, 12, 2, 1, {}},                                     // between them
    };
    auto c = client();
    for (const Janela &j : janelas) {
        const OpenAnswer aniversarios = open(*c, "dspCentralRelacionamentoAniversario",
                                             {{{"diainicial", j.diaInicial}, {"mesinicial", j.mesInicial},
                                               {"diafinal", j.diaFinal}, {"mesfinal", j.mesFinal}},
                                              {}, -1, {}},
                                             "TDMA");
        // Collected as a set because the order of the people is not part of what is checked.
        QSet<QString> nomes;
        for (const QVariant &nome : valores(aniversarios.packet, "NOMERAZAO"))
            nomes << nome.toString();
        EXPECT_EQ(nomes, j.nomes) << j.diaInicial << "/" << j.mesInicial << " a " << j.diaFinal << "/" << j.mesFinal;
    }
}

// Of two brokers of one role, the three property pickers take the smallest id, in both databases.
TEST_P(CatalogoAdministracaoTest, PropertyPickersTakeTheSameBrokerOfTwo)
{
    // The smaller commission id, 10, belongs to broker 2 and the larger, 11, to broker 1.
    // Expecting broker 1 therefore shows that the broker's id decides, not the order in which the
    // commissions were entered.
    direct->execute("INSERT INTO imovel_comissaos (id, imovel_id, corretor_id, colaboradortipo) VALUES (10, 2, 2, 'Corretor')");
    direct->execute("INSERT INTO imovel_comissaos (id, imovel_id, corretor_id, colaboradortipo) VALUES (11, 2, 1, 'Corretor')");
    auto c = client();
    for (const char *seletor : {"MdspLocacaoImovel", "MdspVendaImovel", "dspAdmLocacaoImovel"}) {
        const OpenAnswer imovel = open(*c, seletor, {{{"imovel_id", 2}, {"codigo", 0}, {"colaboradortipo", "Corretor"}}, {}, -1, {}},
                                       "TDMA");
        // Two commissions match, so joining them without choosing one would give the property
        // twice.
        ASSERT_EQ(imovel.packet.rows.size(), 1) << seletor;
        EXPECT_EQ(imovel.packet.rows[0][imovel.packet.fieldIndex("CORRETOR_ID")].toInt(), 1) << seletor;
        EXPECT_EQ(imovel.packet.rows[0][imovel.packet.fieldIndex("ENDERECO")].toString(), "Av. Brasil") << seletor;
    }
}

// The promissory note names the sold property, also when the sale's id is another property's id
// (sale 1 sells property 2; property 1 exists).
TEST_P(CatalogoAdministracaoTest, ThePromissoryNoteNamesTheSoldProperty)
{
    auto c = client();
    const OpenAnswer imovel = open(*c, "dspNotaPromissoriaImovel", {{{"VENDA_ID", 1}}, {}, -1, {}}, "TDMR");
    ASSERT_EQ(imovel.packet.rows.size(), 1);
    // The comparison is exact, so the space at the end is part of the expected text.
    EXPECT_EQ(imovel.packet.rows[0][0].toString(), "Av. Brasil, 200 ");
}

// An instalment of a property with two owner shares is one slip.
TEST_P(CatalogoAdministracaoTest, AnInstalmentOfAPropertyWithTwoOwnersIsOneSlip)
{
    // The existing share drops to 50 so that it and the new one add up to 100.
    direct->execute("UPDATE imovel_partilhas SET porcentagem = 50 WHERE id = 1");
    direct->execute("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem) VALUES (3, 1, 2, 50)");
    auto c = client();
    // With 0 as the owner the instalment still has to be found, so 0 must not be taken as an
    // owner's id.
    const OpenAnswer boletos = open(*c, "MdspGerarBoleto",
                                    {{{"PROPRIETARIO_ID", 0}, {"DATAINICIAL", QDate(2024, 1, 1)}, {"DATAFINAL", QDate(2024, 12, 31)}}, {}, -1, {}},
                                    "TDMR");
    // Joining the owner shares directly would list instalment 1 once for each owner, giving a
    // count of 2 and thus two slips for one debt.
    EXPECT_EQ(valores(boletos.packet, "CONTARECEBER_PARCELA_ID").count(1), 1);
    const QVariantList parcela = linhaOnde(boletos.packet, "CONTARECEBER_PARCELA_ID", 1);
    EXPECT_EQ(parcela[boletos.packet.fieldIndex("ANOTACAO_ASSUNTO")].toString(), "Aviso") << "the instalment's note";
}

// A rental's event instalments of one number: the rent of the revenue kind asked for and the
// events; an event instalment's delete removes that instalment.
TEST_P(CatalogoAdministracaoTest, RentalEventInstalmentsAreFoundByRevenueKindAndDeletedByTheirKey)
{
    auto c = client();
    const QVariantMap parametros{{"LOCACAO_ID", 1}, {"PARCELA", 1}, {"TIPORECEITA", "LOCACAO"}, {"TIPORECEITADIFERENTE", "LOCACAO"}};
    const OpenAnswer receber = open(*c, "MdspCtaReceberEventoLocacao", {parametros, {}, -1, {}}, "TDMF");
    // The extra parentheses keep the preprocessor from taking the comma inside the braces as the
    // end of a macro argument.
    EXPECT_EQ(valores(receber.packet, "CONTARECEBER_PARCELA_ID"), (QList<QVariant>{1, 5}))
        << "the rent (revenue kind LOCACAO) and the event";
    Delta remocao;
    remocao.fields = receber.packet.fields;
    remocao.addDelete(linhaOnde(receber.packet, "CONTARECEBER_PARCELA_ID", 5));
    ApplyAnswer gravada = apply(*c, "MdspCtaReceberEventoLocacao", remocao, 0, "TDMF");
    ASSERT_TRUE(gravada.errors.isEmpty()) << gravada.errors[0].message.toStdString();
    // Instalments 1 and 5 answer the same request for number 1, so a delete by rental and number
    // would have taken the rent as well. Only 5 may be gone.
    EXPECT_FALSE(coluna("SELECT id FROM contareceber_parcelas WHERE id = 5").isValid());
    EXPECT_TRUE(coluna("SELECT id FROM contareceber_parcelas WHERE id = 1").isValid());

    const OpenAnswer pagar = open(*c, "MdspCtaPagarEventoLocacao",
                                  {{{"LOCACAO_ID", 1}, {"PARCELA", 1}, {"PROPRIETARIO_ID", 1}, {"TIPODESPESA", "REPASSE"},
                                    {"TIPODESPESADIFERENTE", "REPASSE"}},
                                   {}, -1, {}},
                                  "TDMF");
    const QVariantList evento = linhaOnde(pagar.packet, "CONTAPAGAR_PARCELA_ID", 4);
    ASSERT_FALSE(evento.isEmpty());
    // The delta is used a second time and has to be emptied first: replacing only its fields would
    // leave the earlier delete in it, to be sent again to another provider.
    remocao = {};
    remocao.fields = pagar.packet.fields;
    remocao.addDelete(evento);
    gravada = apply(*c, "MdspCtaPagarEventoLocacao", remocao, 0, "TDMF");
    ASSERT_TRUE(gravada.errors.isEmpty()) << gravada.errors[0].message.toStdString();
    EXPECT_FALSE(coluna("SELECT id FROM contapagar_parcelas WHERE id = 4").isValid());
    // Instalment 3 has to survive the delete of 4, as instalment 1 did on the receivable side.
    EXPECT_TRUE(coluna("SELECT id FROM contapagar_parcelas WHERE id = 3").isValid());
}

// One row of this provider covers a contract and its property, so a single change has to be split
// over locacaos and imovels. Existing contracts can be changed this way, but an insert is refused.
TEST_P(CatalogoAdministracaoTest, TheRentalAdministrationWritesTheContractAndThePropertyAndMakesNoContract)
{
    auto c = client();
    const OpenAnswer locacoes = open(*c, "MdspAdmLocacao", {}, "TDMA");
    const QVariantList locacao = linhaOnde(locacoes.packet, "LOCACAO_ID", 1);
    ASSERT_FALSE(locacao.isEmpty());
    EXPECT_EQ(locacao[locacoes.packet.fieldIndex("NOMERAZAO")].toString(), "Xavier Inquilino") << "the first tenant";
    Delta alteracao;
    alteracao.fields = locacoes.packet.fields;
    // The row has two states: STATUS belongs to the contract and STATUSIMOVEL to the property's
    // own status column. Giving them different values makes a mix-up visible in the checks below.
    modifyOf(alteracao, locacao, {{"STATUS", "Rescindido"}, {"MOTIVORESCISAO", "Mudança"}, {"STATUSIMOVEL", "Disponível"},
                                  {"OCUPADO", "Não"}, {"SITEDIVULGAR", "Sim"}});
    ApplyAnswer gravada = apply(*c, "MdspAdmLocacao", alteracao, 0, "TDMA");
    ASSERT_TRUE(gravada.errors.isEmpty()) << gravada.errors[0].message.toStdString();
    EXPECT_EQ(coluna("SELECT status FROM locacaos WHERE id = 1").toString(), "Rescindido");
    EXPECT_EQ(coluna("SELECT motivorescisao FROM locacaos WHERE id = 1").toString(), "Mudança");
    // The rent was not among the changed fields, so it has to keep its value through the update.
    EXPECT_EQ(coluna("SELECT valorlocacao FROM locacaos WHERE id = 1").toDouble(), 1500.0) << "not listed";
    EXPECT_EQ(coluna("SELECT status FROM imovels WHERE id = 1").toString(), "Disponível");
    EXPECT_EQ(coluna("SELECT ocupado FROM imovels WHERE id = 1").toString(), "Não");
    EXPECT_EQ(coluna("SELECT sitedivulgar FROM imovels WHERE id = 1").toString(), "Sim");

    Delta insercao;
    insercao.fields = locacoes.packet.fields;
    // insertOf() is given the delta itself, so its fields must be set before this call.
    insercao.records.append(insertOf(insercao, {{"LOCACAO_ID", 90}, {"IMOVEL_ID", 2}, {"STATUS", "Ativo"}}));
    gravada = apply(*c, "MdspAdmLocacao", insercao, 0, "TDMA");
    // The refusal comes back as one error in the answer, not as an exception, and the table is
    // then checked to be sure that nothing was stored.
    EXPECT_EQ(gravada.errors.size(), 1) << "contracts are not made here";
    EXPECT_FALSE(coluna("SELECT id FROM locacaos WHERE id = 90").isValid());
    // The count of 2 is that of the addressees already there; a third would mean that the refused
    // insert had left a row in a table of another provider.
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM anotacao_enviados").toInt(), 2) << "no stray addressee";
}

// A beneficiary of a rental and the bank account it is paid into are written and removed together.
TEST_P(CatalogoAdministracaoTest, ABeneficiaryAndItsAccountAreWrittenAndRemovedTogether)
{
    auto c = client();
    const QVariantMap locacao{{"locacao_id", 2}};
    Delta insercao;
    // Opened only for its field list, which the insert below needs; the rows are not used.
    insercao.fields = open(*c, "dspLocacaoBeneficiario", {locacao, {}, -1, {}}, "TDMA").packet.fields;
    // The beneficiary and its account get different ids, 40 and 41, so a row written with the
    // other's key would be noticed.
    insercao.records.append(insertOf(insercao, {{"ID", 40}, {"LOCACAO_CONTABANCARIAS_ID", 41}, {"LOCACAO_ID", 2},
                                                {"PROPRIETARIO_ID", 1}, {"PROPRIETARIO_CONTABANCARIA_ID", 1}, {"PORCENTAGEM", 30.0}}));
    ApplyAnswer gravada = apply(*c, "dspLocacaoBeneficiario", insercao, 0, "TDMA");
    ASSERT_TRUE(gravada.errors.isEmpty()) << gravada.errors[0].message.toStdString();
    EXPECT_EQ(coluna("SELECT proprietario_id FROM locacao_beneficiarios WHERE id = 40").toInt(), 1);
    EXPECT_EQ(coluna("SELECT proprietario_contabancaria_id FROM locacao_contabancarias WHERE id = 41").toInt(), 1);

    // The delete is built from a row read back from the provider, not from the inserted values, so
    // it also shows that the provider finds the new pair again.
    const OpenAnswer lidos = open(*c, "dspLocacaoBeneficiario", {locacao, {}, -1, {}}, "TDMA");
    const QVariantList beneficiario = linhaOnde(lidos.packet, "ID", 40);
    ASSERT_FALSE(beneficiario.isEmpty());
    // Ties beneficiary 40 to account 41; without this id in the row, the delete could not tell
    // which account goes with the beneficiary.
    EXPECT_EQ(beneficiario[lidos.packet.fieldIndex("LOCACAO_CONTABANCARIAS_ID")].toInt(), 41);
    Delta remocao;
    remocao.fields = lidos.packet.fields;
    remocao.addDelete(beneficiario);
    gravada = apply(*c, "dspLocacaoBeneficiario", remocao, 0, "TDMA");
    ASSERT_TRUE(gravada.errors.isEmpty()) << gravada.errors[0].message.toStdString();
    EXPECT_FALSE(coluna("SELECT id FROM locacao_beneficiarios WHERE id = 40").isValid());
    EXPECT_FALSE(coluna("SELECT id FROM locacao_contabancarias WHERE id = 41").isValid());
    // Account 1 was there before and has to stay: the delete may take only the account of the
    // removed beneficiary.
    EXPECT_TRUE(coluna("SELECT id FROM locacao_contabancarias WHERE id = 1").isValid());
}

// Two sessions fill the slip and cash-flow tables at once; each reads its own rows only, whatever
// session name it sends.
TEST_P(CatalogoAdministracaoTest, EachSessionReadsItsOwnSlipsAndCashFlow)
{
    auto um = client();
    auto outro = client();
    // The two sessions run the same steps, and comparing the pointer with the first client picks
    // the texts and ids that tell them apart.
    for (auto *c : {um.get(), outro.get()}) {
        const char *descricao = c == um.get() ? "do primeiro" : "do segundo";
        Delta boleto;
        boleto.fields = open(*c, "dspBoleto", {}, "TDMR").packet.fields;
        // No session is given here or in the cash-flow rows, so whatever the sessao column holds
        // afterwards was put there by the server.
        boleto.records.append(insertOf(boleto, {{"ID", c == um.get() ? 1 : 2}, {"NOMESACADO", descricao}, {"OK", "Sim"}}));
        ApplyAnswer gravada = apply(*c, "dspBoleto", boleto, 0, "TDMR");
        ASSERT_TRUE(gravada.errors.isEmpty()) << gravada.errors[0].message.toStdString();
        Delta fluxo;
        fluxo.fields = open(*c, "dspExibeFluxoCaixa", {}, "TDMF").packet.fields;
        // Two rows for each session, so that a reader getting too few or too many rows is noticed,
        // not just one getting the wrong text.
        for (int dia = 1; dia <= 2; ++dia)
            fluxo.records.append(insertOf(fluxo, {{"DATA", QDate(2024, 3, dia)}, {"DESCRICAO", descricao}}));
        gravada = apply(*c, "dspExibeFluxoCaixa", fluxo, 0, "TDMF");
        ASSERT_TRUE(gravada.errors.isEmpty()) << gravada.errors[0].message.toStdString();
    }
    // COUNT(DISTINCT) leaves NULL out, so rows stored without a session would not show in this
    // number. The next check looks for them separately.
    EXPECT_EQ(coluna("SELECT COUNT(DISTINCT sessao) FROM fluxocaixas").toInt(), 2) << "the server named each row's session";
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM fluxocaixas WHERE sessao IS NULL").toInt(), 0);
    // The name the server gave the second session, taken from its slip, so that the first session
    // can try to ask with it.
    const QString sessaoDoOutro = coluna("SELECT sessao FROM boletos WHERE id = 2").toString();
    ASSERT_FALSE(sessaoDoOutro.isEmpty());

    for (auto *c : {um.get(), outro.get()}) {
        const QString descricao = c == um.get() ? "do primeiro" : "do segundo";
        // Each client asks once without a session and once with the second one's name. For the
        // first client that is a foreign name, and the answer still has to be its own rows.
        for (const QVariantMap &pedido : {QVariantMap{}, QVariantMap{{"sessao", sessaoDoOutro}}}) {
            const OpenAnswer boletos = open(*c, "dspBoleto", {pedido, {}, -1, {}}, "TDMR");
            EXPECT_EQ(valores(boletos.packet, "NOMESACADO"), QList<QVariant>{descricao});
            const OpenAnswer fluxo = open(*c, "dspExibeFluxoCaixa", {pedido, {}, -1, {}}, "TDMF");
            EXPECT_EQ(valores(fluxo.packet, "DESCRICAO"), (QList<QVariant>{descricao, descricao}));
        }
    }
}

// A free SELECT would reach every session's rows of the per-session tables: a remote client's
// command text naming one is refused, whatever provider carries it, while other texts still pass.
TEST_P(CatalogoAdministracaoTest, ACommandTextCannotReadAnotherSessionsRows)
{
    // This row belongs to a session that is not the client's, so none of the readings below may
    // show it.
    direct->execute(QStringLiteral("INSERT INTO boletos (id, sessao, nomesacado) VALUES (7, 'OUTRA-SESSAO', 'alheio')"));
    auto c = client();
    // The texts vary upper and lower case and place the table in the outer FROM, in a nested
    // SELECT and inside an IN condition. Comparing exact spelling or looking only at the outer
    // FROM would miss some of them.
    const struct {
        const char *provedor, *modulo, *texto;
    } casos[] = {
        {"dspBoleto", "TDMR", "SELECT * FROM boletos"},
        {"dspBoleto", "TDMR", "select NOMESACADO from BOLETOS where sessao <> ''"},
        {"dspExibeFluxoCaixa", "TDMF", "SELECT f.* FROM (SELECT * FROM fluxocaixas) f"},
        {"dspRecibo", "TDMR", "SELECT * FROM recibos"},
        {"dspRepasse", "TDMR", "SELECT id FROM imovels WHERE id IN (SELECT imovel_id FROM repasses)"},
        {"dspDimob", "TDMR", "SELECT * FROM dimobs"},
    };
    for (const auto &caso : casos) {
        // Stays empty when open() succeeds, so a text that gets through fails the check after the
        // try block.
        QString recusa;
        try {
            open(*c, QString::fromLatin1(caso.provedor), {{}, QString::fromLatin1(caso.texto), -1, {}},
                 QString::fromLatin1(caso.modulo));
        } catch (const RemoteError &e) {
            recusa = e.serverMessage();
        }
        EXPECT_TRUE(recusa.contains(QStringLiteral("que guarda as linhas de cada sessão"))) << caso.texto << ": " << recusa.toStdString();
    }
    // Asked over the same client after the refusals, so it also shows that a refused text leaves
    // the session usable. The table's one row belongs to 'OUTRA-SESSAO', hence no rows.
    const OpenAnswer proprio = open(*c, QStringLiteral("dspBoleto"), {}, QStringLiteral("TDMR"));
    EXPECT_TRUE(proprio.packet.rows.isEmpty()) << "the provider itself still gives the session's rows";
    try { // reaches the provider's own field check: the session tables' guard let it through
        open(*c, QStringLiteral("dspBoleto"), {{}, QStringLiteral("SELECT id FROM imovels"), -1, {}}, QStringLiteral("TDMR"));
        ADD_FAILURE() << "dspBoleto's fields are missing from the text";
    } catch (const RemoteError &e) {
        EXPECT_TRUE(e.serverMessage().contains(QStringLiteral("não retorna o campo"))) << e.serverMessage().toStdString();
    }
}

// The yearly declaration's rows of 2023: rent received, a sale not administered (by its contract
// date), an administered sale's instalments received and guaranteed rent paid to the owner, on the
// year's first and last day; a day outside is left out.
TEST_P(CatalogoAdministracaoTest, TheDeclarationTakesTheFourKindsOfRowsOfTheYear)
{
    // Each group of three instalments has one on the first day of 2023, one on the last and one
    // just outside: 102 and 122 fall a day after the year, 112 a day before it. The amounts differ
    // by cents within a group, so a wrong row can be told by its value. Sale 1 is made a direct
    // sale, sale 2 an administered one, and rental 2 gets three guaranteed months.
    const QStringList fixture{
        "UPDATE vendas SET modorepassevenda = 'Venda direta', valorcomissaovenda = 30000.10 WHERE id = 1",
        "UPDATE vendas SET modorepassevenda = 'Venda administrada pela imobiliária', valorcomissaovenda = 100 WHERE id = 2",
        "UPDATE locacaos SET garantiameses = 3 WHERE id = 2",
        "INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, datarecto, ok) VALUES (100, 1, 10, 1000.10, '2023-01-01', '2023-01-01', 'Sim')",
        "INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, datarecto, ok) VALUES (101, 1, 11, 1000.20, '2023-12-31', '2023-12-31', 'Sim')",
        "INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, datarecto, ok) VALUES (102, 1, 12, 1000.30, '2024-01-01', '2024-01-01', 'Sim')",
        "INSERT INTO contarecebers (id, documento, inquilinocomprador_id, venda_id, tiporeceita, valor) VALUES (100, 'FIN-2', 1, 2, 'FINANCIAMENTO', 3000)",
        "INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, datarecto, ok) VALUES (110, 100, 1, 500.50, '2023-01-01', '2023-01-01', 'Sim')",
        "INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, datarecto, ok) VALUES (111, 100, 2, 500.60, '2023-12-31', '2023-12-31', 'Sim')",
        "INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, valorparcela, vencimento, datarecto, ok) VALUES (112, 100, 3, 500.70, '2022-12-31', '2022-12-31', 'Sim')",
        "INSERT INTO contapagars (id, datacompetencia, dataemissao, documento, parcelamento_id, valor, proprietario_id, locacao_id, tipodespesa) VALUES (100, '2023-01-01', '2023-01-01', 'REP-2', 1, 7500, 2, 2, 'REPASSE')",
        "INSERT INTO contapagar_parcelas (id, contapagar_id, parcela, valorparcela, vencimento, datapagto, ok) VALUES (120, 100, 1, 2400.01, '2023-01-01', '2023-01-01', 'Sim')",
        "INSERT INTO contapagar_parcelas (id, contapagar_id, parcela, valorparcela, vencimento, datapagto, ok) VALUES (121, 100, 2, 2400.02, '2023-12-31', '2023-12-31', 'Sim')",
        "INSERT INTO contapagar_parcelas (id, contapagar_id, parcela, valorparcela, vencimento, datapagto, ok) VALUES (122, 100, 3, 2400.03, '2024-01-01', '2024-01-01', 'Sim')",
    };
    // The order matters: instalments 110 to 112 and 120 to 122 belong to documents inserted just
    // before them.
    for (const QString &sql : fixture)
        direct->execute(sql);
    auto c = client();
    const OpenAnswer dimob = open(*c, "dspGerarDimob", {{{"DATAINICIAL", QDate(2023, 1, 1)}, {"DATAFINAL", QDate(2023, 12, 31)}}, {}, -1, {}},
                                  "TDMR");
    // Each row becomes one line of text, so that kind, key, amount and name are compared together.
    // The kind is trimmed, which makes padding at its end irrelevant, and the amount is written
    // independently of the locale.
    QStringList linhas;
    const DataPacket &p = dimob.packet;
    for (const QVariantList &l : p.rows)
        linhas << QStringLiteral("%1 %2 %3 %4")
                      .arg(l[p.fieldIndex("tiponegocio")].toString().trimmed(), l[p.fieldIndex("chave")].toString(),
                           l[p.fieldIndex("valor")].value<Currency>().toInvariantText(), l[p.fieldIndex("nomerazao")].toString());
    // Sorting takes the provider's row order out of the comparison; the expected list is therefore
    // written in text order.
    linhas.sort();
    // The direct sale is one row with key 0 and the amount 500000.00, while the other rows have
    // their instalment's id as key and its own amount. Instalments 102, 112 and 122 are absent
    // because their dates lie outside 2023.
    EXPECT_EQ(linhas, (QStringList{"LOCACAO 100 1000.10 Xavier Inquilino", "LOCACAO 101 1000.20 Xavier Inquilino",
                                   "LOCACAO 120 2400.01 Empresa Locataria", "LOCACAO 121 2400.02 Empresa Locataria",
                                   "VENDA 0 500000.00 Carla Compradora", "VENDA 110 500.50 Xavier Inquilino",
                                   "VENDA 111 500.60 Xavier Inquilino"}));
    const QVariantList naoAdministrada = linhaOnde(p, "chave", 0);
    ASSERT_FALSE(naoAdministrada.isEmpty());
    // The fixture's 30000.10 is 3000010 cents. Comparing as Currency keeps the check exact, with
    // no rounding of a floating-point value.
    EXPECT_EQ(naoAdministrada[p.fieldIndex("valorcomissaovenda")].value<Currency>(), Currency::fromCents(3000010))
        << "the commission is money in both databases";
}

// A document processor's own TDMR, bound to its own connection on its worker thread, fills and
// reads the receipts of the session it names.
TEST_P(CatalogoAdministracaoTest, AProcessorsModuleOnItsOwnConnectionFillsAndReadsReceipts)
{
    // A receipt of another session, which must not turn up among the names read for 'sessao-a'.
    direct->execute("INSERT INTO recibos (id, ok, sessao, nomerazao, vencimento) VALUES (1, 'Sim', 'sessao-b', 'De outra', '2024-01-01')");
    // Both variables are written by the worker thread and read here only after wait(), so they
    // need no lock.
    QString erro;
    QList<QVariant> nomes;
    QThread *processador = QThread::create([&] {
        // An exception leaving the thread's function would end the whole program, so it is caught
        // here and carried out as text for the check on the test's own thread.
        try {
            // Connection and module both live and die on the worker thread. The module is declared
            // after the connection it is bound to and so is destroyed before it.
            std::unique_ptr<Connection> conexao(banco("acme").connect());
            TDMR modulo;
            modulo.SQLConectarBancoDados(*conexao);
            Provider &recibos = modulo.provider(QStringLiteral("dspRecibo"));
            // No server session stands behind this module, so the caller names the session itself,
            // both in the request and in each new row.
            const OpenRequest daSessao{{{"sessao", "sessao-a"}}, {}, -1, {}};
            Delta novo;
            novo.fields = openDecoded(recibos, daSessao).packet.fields;
            for (int id : {2, 3}) {
                QVariantList linha(novo.fields.size());
                // All fields start as unchanged, and only those given a value below are cleared.
                // The flag is what tells a field that was left out from one that was given.
                QList<bool> inalterado(novo.fields.size(), true);
                for (const auto &[campo, valor] : {std::pair<QString, QVariant>{"ID", id}, {"OK", "Sim"}, {"SESSAO", "sessao-a"},
                                                   {"NOMERAZAO", QStringLiteral("Recibo %1").arg(id)},
                                                   {"VENCIMENTO", QDate(2024, 2, id)}}) {
                    linha[novo.fieldIndex(campo)] = valor;
                    inalterado[novo.fieldIndex(campo)] = false;
                }
                novo.addInsert(linha, inalterado);
            }
            const ApplyAnswer gravado = recibos.apply({novo, 0});
            if (!gravado.errors.isEmpty())
                erro = gravado.errors[0].message;
            // Opened again on the same provider after the write, so the names come from the
            // database and not from the delta.
            for (const QVariant &nome : valores(openDecoded(recibos, daSessao).packet, "NOMERAZAO"))
                nomes << nome;
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
    });
    processador->start();
    // The thread must have finished before it is deleted: destroying a QThread that is still
    // running aborts the program.
    processador->wait();
    delete processador;
    EXPECT_EQ(erro.toStdString(), "");
    EXPECT_EQ(nomes, (QList<QVariant>{"Recibo 2", "Recibo 3"}));
    // Counted over the test's own connection, which shows that the worker's rows were really
    // committed and not just visible to the worker.
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM recibos WHERE sessao = 'sessao-a'").toInt(), 2);
}

// The bank account's password never travels; a new one is stored as a hash.
TEST_P(CatalogoAdministracaoTest, TheBankAccountsPasswordNeverTravelsAndIsStoredAsAHash)
{
    auto c = client();
    const OpenAnswer contas = open(*c, "dspCtaCorrente", {}, "TDMF");
    const int senha = contas.packet.fieldIndex("SENHA");
    // The index has to be valid before it is used on the rows: the field is expected to be present
    // but without a value.
    ASSERT_GE(senha, 0) << "the form binds the field";
    for (const QVariantList &linha : contas.packet.rows)
        EXPECT_TRUE(linha[senha].isNull() || linha[senha].toString().isEmpty());
    // Searches the whole encoded answer for the stored hash, so a copy in another field or beside
    // the rows would be found too.
    EXPECT_FALSE(QCborValue(contas.toCbor()).toCbor().contains("hash-da-conta-9931"));

    Delta alteracao;
    alteracao.fields = contas.packet.fields;
    // The change starts from a row whose SENHA came without a value, so the new text is the only
    // password the server receives.
    modifyOf(alteracao, linhaOnde(contas.packet, "ID", 2), {{"SENHA", "nova-senha"}});
    const ApplyAnswer gravada = apply(*c, "dspCtaCorrente", alteracao, 0, "TDMF");
    ASSERT_TRUE(gravada.errors.isEmpty()) << gravada.errors[0].message.toStdString();
    const QString armazenada = coluna("SELECT senha FROM contacorrentes WHERE id = 2").toString();
    EXPECT_NE(armazenada, "nova-senha");
    // The prefix shows that the stored text is a PBKDF2 hash with SHA-256; only the beginning is
    // compared, as the rest is not known to the test.
    EXPECT_TRUE(armazenada.startsWith("pbkdf2-sha256$"));
    EXPECT_EQ(coluna("SELECT senha FROM contacorrentes WHERE id = 1").toString(), "hash-da-conta-9931") << "untouched";
}

// The owner's contract data carries five bank accounts in the order they were entered: Zilda's
// fifth is the last one, Bruno's fifth is empty (he has none).
TEST_P(CatalogoAdministracaoTest, TheOwnersFifthBankAccountIsTheFifthEnteredAndEmptyWithoutOne)
{
    // Adds accounts 2 to 5 for owner 1, who already has one from the example rows. arg() fills
    // every %1 alike, so id 5 gives agency '0005', account '45-5' and 'Favorecido 5'.
    for (int id = 2; id <= 5; ++id)
        direct->execute(QStringLiteral("INSERT INTO proprietario_contabancarias (id, proprietario_id, banco_id, tipo, agencia, conta,"
                                       " favorecidonome) VALUES (%1, 1, 2, 'Poupança', '000%1', '45-%1', 'Favorecido %1')")
                            .arg(id));
    // A sixth account, with a number unlike the others: taking the last one entered instead of the
    // fifth would show '99-9'.
    direct->execute("INSERT INTO proprietario_contabancarias (id, proprietario_id, conta) VALUES (6, 1, '99-9')");
    auto c = client();
    const OpenAnswer proprietarios = open(*c, "dspContratoProprietario", {}, "TDMR");
    const QVariantList zilda = linhaOnde(proprietarios.packet, "ID", 1);
    const QVariantList bruno = linhaOnde(proprietarios.packet, "ID", 2);
    ASSERT_FALSE(zilda.isEmpty());
    ASSERT_FALSE(bruno.isEmpty());
    // Shortens the checks below; the name must be a field of the packet, as its index is not
    // checked.
    const auto campo = [&](const QVariantList &linha, const char *nome) { return linha[proprietarios.packet.fieldIndex(nome)]; };
    EXPECT_EQ(campo(zilda, "banco1").toString(), "1 - Banco Um");
    // The example row stays first and the added ones follow it, so this also checks the start of
    // the order. The fifth account has banco_id 2 but shows as 237, so the number in the text is
    // not the row's id.
    EXPECT_EQ(campo(zilda, "banco5").toString(), "237 - Banco Dois");
    EXPECT_EQ(campo(zilda, "agencia5").toString(), "0005");
    EXPECT_EQ(campo(zilda, "conta5").toString(), "Poupança: 45-5");
    EXPECT_EQ(campo(zilda, "favorecido5").toString(), "Favorecido 5");
    // Checked for null and not just for an empty text: an owner with fewer than five accounts
    // still gets a row, with these fields left unset.
    for (const char *nome : {"banco5", "agencia5", "conta5", "favorecido5"})
        EXPECT_TRUE(campo(bruno, nome).isNull()) << nome;
}

// Runs each test once per kind of database, so the expected values above have to hold for both.
INSTANTIATE_TEST_SUITE_P(Databases, CatalogoAdministracaoTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL),
                         databaseKindTestName);

} // namespace
