/*
 * Runs the payout statement service against a real database fixture and checks which instalments
 * it selects, how their rows are printed, and what is written back. SetUp builds one set of March
 * 2026 data, and the tests read their expected ids and amounts from it, so changing one fixture
 * row can move figures in several tests. A typical test merges its filters into the default
 * parameters, runs a job to "Concluido", then compares the repasses table or the returned ids.
 * Other tests provoke a database failure or send bad parameters and check that nothing remains
 * written.
 */
#include "tests/server/services/documents/RepasseTeste.h"

#include "server/core/TscServerContainer.h"

#include <QDir>
#include <QFile>

namespace {

// Prefix for the remote method names; the trailing dot matters, since the tests append the method
// directly, as in "TServidorRelatorioRepasse.ProcessamentoPreparar".
const QString Classe = QStringLiteral("TServidorRelatorioRepasse.");

// Default job parameters covering March 2026 with no restriction on payment mode. Keys in campos
// replace the defaults of the same name, so a test can pass just what differs; dates are text in
// day/month/year order.
QVariantMap Marco(const QVariantMap &campos = {})
{
    QVariantMap p{{"DataInicial", "01/03/2026"}, {"DataFinal", "31/03/2026"}, {"ModoPagamento", "(Todos)"}};
    p.insert(campos);
    return p;
}

// Turns a set of ids into sorted text, because QSet has no fixed iteration order. {105, 101}
// becomes "101 105" and an empty set becomes "", so a failed comparison prints both lists in a
// readable form.
std::string Texto(const QSet<qint32> &ids)
{
    QList<qint32> lista(ids.begin(), ids.end());
    std::sort(lista.begin(), lista.end());
    QStringList textos;
    for (qint32 id : lista)
        textos << QString::number(id);
    return textos.join(QLatin1Char(' ')).toStdString();
}

// Rental 1 (owner 1, taxed), rental 2 (guaranteed rent, owners 1 and 2) and sale 1, with their
// payables in March 2026 and around it, the rent received, the owner's own entries, his bank
// accounts and the settings.
class TServidorRelatorioRepasseTest : public RepasseTeste {
protected:
    void SetUp() override
    {
        // The base fixture comes first: the UPDATEs below change rows with id 1 and would silently
        // affect nothing if those rows did not exist yet.
        RepasseTeste::SetUp();
        // valorcpmf is a percentage: 0.38 on 1.240,00 gives the 4,71 expected below.
        // exibereferenciarepasse = 'Sim' adds the "Ref." period to the rent line, and the address
        // parts are joined into empresaenderecocompleto.
        banco().execute("UPDATE parametrizacaos SET valorcpmf = 0.38, exibereferenciarepasse = 'Sim', empresaendereco = 'Av. Central', "
                        "empresanumero = '100', empresabairro = 'Centro', empresacidade = 'Curitiba', empresauf = 'PR' WHERE id = 1");
        banco().execute("UPDATE proprietarios SET codigo = 31, endereco = 'Rua XV', numero = '20', bairro = 'Centro', cep = '80020-000', "
                        "cidade = 'Curitiba', uf = 'PR' WHERE id = 1");
        // "Não" in isentocpmf makes rental 1 taxed. Rental 2 leaves the field to the helper, and
        // the tests expect no tax on its payouts.
        locacaoCriar(1, 10, {{"isentocpmf", "Não"}});
        locacaoCriar(2, 20, {{"garantiameses", 3}}, 2);
        imovelCriar(30);
        inserir("vendas", {{"id", 1}, {"imovel_id", 30}, {"contratonumero", 900}, {"datacontrato", QDate(2026, 2, 1)},
                           {"datacontratofinal", QDate(2026, 12, 1)}, {"status", "Ativo"}});
        inserir("venda_compradors", {{"id", 1}, {"venda_id", 1}, {"inquilinocomprador_id", 1}});

        // A null QVariant stores NULL, which lets the fixture tell an unset repasseliberado apart
        // from "Não"; the filter kinds are checked with both.
        const QVariant nulo;
        const QVariantMap locacao1{{"locacao_id", 1}};
        // The main payout of the golden tests: instalment 2, open, with a 10,00 fine. Its fee
        // events 111 and 112 and the received rent 801 belong to the same rental and instalment
        // number.
        pagavelCriar(101, QDate(2026, 3, 10), "1500.00", locacao1, {{"parcela", 2}, {"multa", "10.00"}});
        // Due in April, so the period by due date leaves it out. It enters the statement through
        // filter kind 6, because its rent, receivable 803, was received in March.
        pagavelCriar(102, QDate(2026, 4, 10), "1500.00", locacao1, {{"parcela", 3}, {"repasseliberado", nulo}});
        // Paid, with a stored tax of -3,00 that deliberately differs from 0,38 % of 1.500,00
        // (5,70). A row showing -3,00 therefore proves that the tax was copied and not calculated
        // again.
        pagavelCriar(103, QDate(2026, 3, 5), "1500.00", locacao1, {{"ok", "Sim"}, {"datapagto", QDate(2026, 3, 6)}, {"cpmf", "-3.00"}});
        pagavelCriar(104, QDate(2026, 3, 12), "1500.00", locacao1, {{"parcela", 4}, {"repasseliberado", "Não"}});
        pagavelCriar(105, QDate(2026, 3, 15), "500.00", {{"locacao_id", 1}, {"tipodespesa", "DEPOSITO"}}, {{"repasseliberado", nulo}});
        // A beneficiary's payout on rental 1 for owner 2, paid but marked "Não" as released. It is
        // expected among both the unreleased and the paid rows, and it shares instalment number 2
        // with payout 101.
        pagavelCriar(107, QDate(2026, 3, 20), "80.00", {{"locacao_id", 1}, {"tipodespesa", "BENEFICIARIO"}, {"proprietario_id", 2}},
                     {{"parcela", 2}, {"ok", "Sim"}, {"repasseliberado", "Não"}});
        pagavelCriar(108, QDate(2026, 3, 8), "10000.00", {{"venda_id", 1}, {"tipodespesa", "ENTRADA"}},
                     {{"retencaohonorario", "-500.00"}, {"repasseliberado", "Não"}});
        // A property expense without a rental or sale. It is stored as a positive 300,00, appears
        // just in the grouped statement, and is printed there as -300,00.
        pagavelCriar(109, QDate(2026, 3, 9), "300.00", {{"tipodespesa", nulo}, {"imovel_id", 10}, {"documento", "CONDOMINIO-03"}},
                     {{"repasseliberado", "Não"}});
        pagavelCriar(110, QDate(2026, 3, 10), "2000.00", {{"locacao_id", 2}, {"proprietario_id", 2}}, {{"parcela", 2}});
        // Fee events have negative values and get no row of their own: this one and 112 appear as
        // extra lines inside payout 101, and together form its commission of -270,00.
        pagavelCriar(111, QDate(2026, 3, 10), "-150.00", {{"locacao_id", 1}, {"tipodespesa", "EVENTO"}, {"locacao_evento_id", 11}},
                     {{"parcela", 2}, {"eventodescricao", "Taxa do 1º aluguel"}});
        pagavelCriar(112, QDate(2026, 3, 10), "-120.00", {{"locacao_id", 1}, {"tipodespesa", "EVENTO"}, {"locacao_evento_id", 12}},
                     {{"parcela", 2}, {"eventodescricao", "Taxa de administração"}});
        pagavelCriar(113, QDate(2026, 3, 3), "2000.00", {{"locacao_id", 2}, {"proprietario_id", 2}},
                     {{"ok", "Sim"}, {"repasseliberado", nulo}, {"datapagto", QDate(2026, 3, 4)}});
        // Due in February, before the period, so it yields no row; its 1.000,00 counts towards
        // owner 1's previous balance instead.
        pagavelCriar(120, QDate(2026, 2, 10), "1000.00", locacao1, {{"parcela", 9}});

        // These three separate the due date from the receipt date. 801 and 803 were received in
        // March and bring in payouts 101 and 102 under kind 6; 804 was received in April, so
        // payout 104 stays out although it is due in March.
        recebivelCriar(801, 1, 2, QDate(2026, 3, 10), "1500.00", "LOCACAO", {}, {{"ok", "Sim"}, {"datarecto", QDate(2026, 3, 12)}});
        recebivelCriar(803, 1, 3, QDate(2026, 4, 10), "1500.00", "LOCACAO", {}, {{"ok", "Sim"}, {"datarecto", QDate(2026, 3, 20)}});
        recebivelCriar(804, 1, 4, QDate(2026, 4, 10), "1500.00", "LOCACAO", {}, {{"ok", "Sim"}, {"datarecto", QDate(2026, 4, 5)}});
        // The last text decides whether the entry is shown: 901 "Debitar" becomes a line of the
        // grouped statement and 902 "Não exibir" does not. 903 is also "Não exibir", yet its
        // 200,00 received in February counts in the previous balance.
        recebivelProprietarioCriar(901, 1, QDate(2026, 3, 18), "120.00", "Debitar");
        recebivelProprietarioCriar(902, 1, QDate(2026, 3, 19), "75.00", "Não exibir");
        recebivelProprietarioCriar(903, 1, QDate(2026, 2, 15), "200.00", "Não exibir", {{"ok", "Sim"}, {"datarecto", QDate(2026, 2, 15)}});

        inserir("bancos", {{"id", 901}, {"numero", 237}, {"nome", "Bradesco"}});
        inserir("bancos", {{"id", 902}, {"numero", 341}, {"nome", "Itaú"}});
        // The one account with a named beneficiary. It is not linked to rental 1, and the sale,
        // which has no linked account, is expected to print it.
        inserir("proprietario_contabancarias", {{"id", 1}, {"proprietario_id", 1}, {"banco_id", 901}, {"agencia", "1234"}, {"conta", "5678-9"},
                                                {"tipo", "Corrente"}, {"favorecidonome", "Ana Proprietária"},
                                                {"favorecidocnpjcpf", "111.444.777-35"}});
        inserir("proprietario_contabancarias",
                {{"id", 2}, {"proprietario_id", 1}, {"banco_id", 902}, {"agencia", "4321"}, {"conta", "9876-5"}, {"tipo", "Poupança"}});
        inserir("proprietario_contabancarias", {{"id", 3}, {"proprietario_id", 1}, {"banco_id", 901}, {"agencia", "1111"}, {"conta", "2222-3"}});
        // Links accounts 2 and 3 to rental 1, so its payouts print these two as first and second
        // deposit data and not account 1. Account 3 has no type, which is why its line reads
        // "Conta:".
        inserir("locacao_contabancarias", {{"id", 1}, {"locacao_id", 1}, {"proprietario_contabancaria_id", 2}});
        inserir("locacao_contabancarias", {{"id", 2}, {"locacao_id", 1}, {"proprietario_contabancaria_id", 3}});
    }

    // Makes the given event on the given table fail, runs a job, and checks that the error is
    // reported in the status and the log while the database keeps neither rows nor tax. Call it on
    // a fresh fixture, since it expects repasses to be empty and payout 101 to have no tax yet.
    void falhaVerificar(const QString &tabela, const QString &evento)
    {
        const QString log = QDir(TscServerContainer::instancia().logs().pasta()).filePath("LogRepasse.TempLog");
        // Removes the log of earlier runs first; otherwise an old "falha provocada" could satisfy
        // the last check even if this job logged nothing.
        QFile::remove(log);
        falhaProvocar(tabela, evento);
        const QString status = repasseExecutar(Marco());
        EXPECT_TRUE(status.startsWith("Erro: ") && status.contains("falha provocada")) << status.toStdString();
        EXPECT_EQ(valor("SELECT COUNT(*) FROM repasses").toInt(), 0);
        // Payout 101 is the one to watch because a successful job writes -4,71 to it; NULL here
        // shows that the tax was not kept.
        EXPECT_TRUE(valor("SELECT cpmf FROM contapagar_parcelas WHERE id = 101").isNull());
        QFile arquivo(log);
        // ASSERT leaves this helper at once when the log does not exist, so the read below is not
        // tried on a closed file. It needs a function returning void.
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(arquivo.readAll()).contains("falha provocada"));
    }
};

} // namespace

// Each filter kind, grouped and ungrouped, on one fixture: the rows are the expected instalments
// on both databases. Kind 6 follows the rent received in the period, whatever the payout's date;
// the grouped statement adds the owners' own receivables; an unknown kind is the first.
TEST_P(TServidorRelatorioRepasseTest, EachFilterKindGroupedOrNotSelectsItsInstalments)
{
    // Property 10 belongs to rental 1, so this payment mode covers that rental's payouts. The
    // doubled quote is SQL for a single apostrophe, which lets a case below check that a parameter
    // containing one still matches.
    banco().execute("UPDATE imovel_partilhas SET modopagamento = 'Crédito d''conta' WHERE imovel_id = 10");
    // The position in this list ties each kind to its expected ids in naoAgrupado and agrupado.
    // All three lists must keep the same order and length, as the loop below indexes them with one
    // counter.
    const QStringList tipos = {"(Todos)", "Não liberados", "Liberados (em aberto)", "Liberados (quitado)",
                               "Somente aluguel garantido (em aberto)", "Somente aluguel garantido (quitado)",
                               "Com base no recebimento (em aberto)"};
    struct Caso {
        QVariantMap parametros;
        QSet<qint32> esperados;
    };
    // Payouts due in March. Missing on purpose are 102 and 120, due in other months, 109, which
    // needs grouping, and the events 111 and 112, which are printed inside 101.
    const QSet<qint32> todos{101, 103, 104, 105, 107, 108, 110, 113};
    // The kinds overlap: 105, with an unset release, is expected both as unreleased and as
    // released and open. Guaranteed rent 113 is paid but has no release, so it appears as
    // unreleased and as paid guaranteed rent, not under "Liberados (quitado)".
    const QList<QSet<qint32>> naoAgrupado{todos, {104, 105, 107, 108, 113}, {101, 105, 110}, {103, 107}, {110}, {113}, {101, 102, 107}};
    // Receivable 901 joins each kind, whatever its release or payment filter, while the property
    // expense 109 joins just the first two.
    const QList<QSet<qint32>> agrupado{todos + QSet<qint32>{109, 901},
                                       {104, 105, 107, 108, 109, 113, 901},
                                       {101, 105, 110, 901},
                                       {103, 107, 901},
                                       {110, 901},
                                       {113, 901},
                                       {101, 102, 107, 901}};
    QList<Caso> casos;
    for (int k = 0; k < tipos.size(); ++k) {
        casos.append({Marco({{"RepasseTipo", tipos[k]}}), naoAgrupado[k]});
        casos.append({Marco({{"RepasseTipo", tipos[k]}, {"Agrupado", "Sim"}}), agrupado[k]});
    }
    casos.append({Marco({{"RepasseTipo", "Qualquer"}}), todos});
    casos.append({Marco({{"ModoPagamento", "Crédito d'conta"}}), {101, 103, 104, 105, 107}});
    // The owner filter works in the grouped statement: owner 2 gets his beneficiary payout 107 and
    // his shares 110 and 113. With "-1" the payouts of both owners and expense 109 remain but
    // receivable 901 drops out, and without grouping the filter has no effect.
    casos.append({Marco({{"Agrupado", "Sim"}, {"ProprietarioId", "2"}}), {107, 110, 113}});
    casos.append({Marco({{"Agrupado", "Sim"}, {"ProprietarioId", "-1"}}), todos + QSet<qint32>{109}});
    casos.append({Marco({{"ProprietarioId", "2"}}), todos});
    // Applies the period to the payment date instead of the due date, leaving 103, paid on 6
    // March, and 113, paid on 4 March.
    casos.append({Marco({{"DataTipo", "datapagto"}}), {103, 113}});
    for (const Caso &caso : casos) {
        const std::string nome = json(caso.parametros).toStdString();
        // The preparation step must announce as many instalments as the job then selects. The
        // cases share one database, and the exact comparison of ids also fails if a run still
        // shows those of the case before.
        EXPECT_EQ(repassePreparar(caso.parametros), caso.esperados.size()) << nome;
        ASSERT_EQ(repasseExecutar(caso.parametros), "Concluido") << nome;
        EXPECT_EQ(Texto(selecionados()), Texto(caso.esperados)) << nome;
    }
}

// One instalment by rental or sale and number (rent or deposit, instalment or down payment) or by
// its id; the period still applies.
TEST_P(TServidorRelatorioRepasseTest, OneInstalmentByContractAndNumberOrById)
{
    struct Caso {
        QVariantMap parametros;
        QSet<qint32> esperados;
    };
    // Without TipoReceita a rental's number means the rent: number 1 finds 103, and "DEPOSITO" is
    // needed to reach 105. A sale's down payment likewise needs "ENTRADA", so the same sale
    // without it selects nothing. Id 102 is also empty because it is due in April.
    const QList<Caso> casos{
        {{{"AdministracaoTipo", "Locacao"}, {"AdministracaoId", "1"}, {"Parcela", "2"}}, {101}},
        {{{"AdministracaoTipo", "Locacao"}, {"AdministracaoId", "1"}, {"Parcela", "1"}}, {103}},
        {{{"AdministracaoTipo", "Locacao"}, {"AdministracaoId", "1"}, {"Parcela", "1"}, {"TipoReceita", "DEPOSITO"}}, {105}},
        {{{"AdministracaoTipo", "Venda"}, {"AdministracaoId", "1"}, {"Parcela", "1"}, {"TipoReceita", "ENTRADA"}}, {108}},
        {{{"AdministracaoTipo", "Venda"}, {"AdministracaoId", "1"}, {"Parcela", "1"}}, {}},
        {{{"ParcelaId", "104"}}, {104}},
        {{{"ParcelaId", "102"}}, {}},
    };
    for (const Caso &caso : casos) {
        QVariantMap p = Marco(caso.parametros);
        p.insert("ProcessarUnicaParcela", "Sim");
        // No payout has this payment mode, yet the instalments are still found, which shows that
        // the mode filter is not applied when a single instalment is requested.
        p.insert("ModoPagamento", "qualquer modo");
        const std::string nome = json(p).toStdString();
        ASSERT_EQ(repasseExecutar(p), "Concluido") << nome;
        EXPECT_EQ(Texto(selecionados()), Texto(caso.esperados)) << nome;
    }
}

// The rows of a rent payout with its fee events and a fine, and of a sale's down payment with the
// commission retained, ungrouped: every column as the statement prints it.
TEST_P(TServidorRelatorioRepasseTest, GoldenRowsOfARentPayoutAndASaleDownPayment)
{
    ASSERT_EQ(repasseExecutar(Marco()), "Concluido");

    // Lines are separated by a bare carriage return, and the n-th line here belongs to the n-th
    // amount in descricaovalor. The reference is the month that ends the day before the due date
    // of 10/03/2026.
    EXPECT_EQ(texto("descricao", 101).toStdString(),
              std::string("Aluguel (2/24) - Ref. (10/02/2026 à 09/03/2026)\rTaxa do 1º aluguel\rTaxa de administração\rMulta"));
    EXPECT_EQ(texto("descricaovalor", 101).toStdString(), std::string("1.500,00\r-150,00\r-120,00\r10,00"));
    // Running balance after the rent and each fee: 1.500,00, then 1.350,00, then 1.230,00. The
    // fine has no balance line; it is included in valortotal, 1.230,00 + 10,00 = 1.240,00.
    EXPECT_EQ(texto("descricaosaldo", 101).toStdString(), std::string("1.500,00\r1.350,00\r1.230,00"));
    EXPECT_EQ(dinheiro("SELECT valorcomissao FROM repasses WHERE contareceberpagar_parcela_id = 101"), Currency::fromCents(-27000));
    EXPECT_EQ(dinheiro("SELECT valortotal FROM repasses WHERE contareceberpagar_parcela_id = 101"), Currency::fromCents(124000));
    // Tax base: rent, the events the owner pays himself and the fine: 1.240,00 x 0,38 %.
    EXPECT_EQ(dinheiro("SELECT cpmf FROM repasses WHERE contareceberpagar_parcela_id = 101"), Currency::fromCents(-471));
    // The tax is stored as a negative amount and added to the total: 1.240,00 - 4,71 = 1.235,29.
    EXPECT_EQ(dinheiro("SELECT totalrepasse FROM repasses WHERE contareceberpagar_parcela_id = 101"), Currency::fromCents(123529));
    // Text columns of the same row, joined from the contract, tenant, property, owner, accounts
    // and settings. An open payout is expected with quitado "Não" and ok "Sim", so the two columns
    // are not interchangeable.
    const QList<std::pair<QString, QString>> colunas{
        {"tipoadministracao", "Locação"},
        {"nomeinquilino", "Carla Inquilina"},
        {"codigoinquilino", "501"},
        {"cpfcnpjinquilino", "529.982.247-25"},
        {"validadecontrato", "05/01/2026 à 04/01/2028"},
        {"imovelruanumerocompl", "Rua das Flores, 10"},
        {"imovelcepbairrocidadeuf", "80010-000 - Centro - Curitiba - PR"},
        {"imovelcodigo", "10"},
        {"referenciaaluguel", "10/02/2026 à 09/03/2026"},
        {"parcela", "2"},
        {"proprietario_id", "1"},
        {"nomeproprietario", "Ana Proprietária"},
        {"codigoproprietario", "31"},
        {"cpfcnpjproprietario", "111.444.777-35"},
        {"proprietarioruanumerocompl", "Rua XV, 20"},
        {"proprietariocepbairrocidadeuf", "80020-000 - Centro - Curitiba - PR"},
        {"depositodados1", "Dados para Depósito:\r\nBanco: 341 - Itaú Agência: 4321 Poupança: 9876-5\r\n"},
        {"depositodados2", "Dados para Depósito:\r\nBanco: 237 - Bradesco Agência: 1111 Conta: 2222-3\r\n"},
        {"empresaenderecocompleto", "Av. Central, 100 - Centro - Curitiba - PR"},
        {"contratonumero", "REP-101"},
        {"quitado", "Não"},
        {"agrupado", "Não"},
        {"ok", "Sim"},
        {"sessao", sessaoNome()}};
    // EXPECT lets the loop go on after a mismatch, so one run reports each differing column by
    // name.
    for (const auto &[coluna, esperado] : colunas)
        EXPECT_EQ(texto(coluna, 101).toStdString(), esperado.toStdString()) << coluna.toStdString();
    EXPECT_DOUBLE_EQ(repasse("proprietarioparticipacao", 101).toDouble(), 100.0);
    // The receipt date comes from receivable 801, which has the same rental and instalment number
    // as the payout; the due dates below stay at 10 March.
    EXPECT_EQ(repasse("alugueldatarecto", 101).toDate(), QDate(2026, 3, 12));
    EXPECT_EQ(repasse("vencimentoaluguel", 101).toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(repasse("vencimento", 101).toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(repasse("datainicial", 101).toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(repasse("datafinal", 101).toDate(), QDate(2026, 3, 31));
    EXPECT_FALSE(repasse("datagravacao", 101).isNull());

    // For a sale the retained 500,00 is printed as a "Comissão" line, stored in valorcomissao and
    // deducted from the payout: 10.000,00 - 500,00 = 9.500,00. No tax follows, so totalrepasse
    // equals the last balance.
    EXPECT_EQ(texto("descricao", 108).toStdString(), std::string("Parcela (1/1)\rComissão"));
    EXPECT_EQ(texto("descricaovalor", 108).toStdString(), std::string("10.000,00\r-500,00"));
    EXPECT_EQ(texto("descricaosaldo", 108).toStdString(), std::string("10.000,00\r9.500,00"));
    EXPECT_EQ(dinheiro("SELECT valorcomissao FROM repasses WHERE contareceberpagar_parcela_id = 108"), Currency::fromCents(-50000));
    EXPECT_EQ(dinheiro("SELECT totalrepasse FROM repasses WHERE contareceberpagar_parcela_id = 108"), Currency::fromCents(950000));
    EXPECT_TRUE(repasse("cpmf", 108).isNull()) << "a sale has no taxed part";
    EXPECT_EQ(texto("tipoadministracao", 108).toStdString(), std::string("Venda"));
    EXPECT_EQ(texto("validadecontrato", 108).toStdString(), std::string("01/02/2026 à 01/12/2026"));
    EXPECT_EQ(texto("nomeinquilino", 108).toStdString(), std::string("Carla Inquilina"));
    // The sale has no accounts linked to it, so the owner's account 1 is expected, with the
    // beneficiary line that the accounts of payout 101 lack.
    EXPECT_EQ(texto("depositodados1", 108).toStdString(),
              std::string("Dados para Depósito:\r\nBanco: 237 - Bradesco Agência: 1234 Corrente: 5678-9\r\n"
                          "Favorecido: Ana Proprietária CPF/CNPJ: 111.444.777-35\r\n"));
    EXPECT_EQ(texto("favorecido1", 108).toStdString(), std::string("Ana Proprietária"));

    EXPECT_EQ(texto("descricao", 105).toStdString(), std::string("Depósito Garantia (1/1)"));
    EXPECT_EQ(repasse("proprietarioparticipacao", 107).isNull(), true) << "a beneficiary is read without a share";
}

// The rent line counts to the contract's term, to the payout's last instalment when that is
// later, or to "Indeterminado" for an open-ended contract.
TEST_P(TServidorRelatorioRepasseTest, TheRentLineCountsToTermLastInstalmentOrOpenEnd)
{
    // Switches off the reference period, so the description ends right after the instalment count
    // and can be compared whole.
    banco().execute("UPDATE parametrizacaos SET exibereferenciarepasse = 'Não' WHERE id = 1");
    struct Caso {
        qint32 locacao;
        QVariantMap contrato;
        std::string esperado;
    };
    // Each payout is instalment 3. A term of 30 gives "3/30"; a term of 2 is already exceeded, so
    // the last instalment takes its place and gives "3/3"; an open-ended contract has no number to
    // count to.
    const QList<Caso> casos{{3, {{"contratoindeterminado", "Sim"}}, "Aluguel (3/Indeterminado)"},
                            {4, {{"vigencia", 30}}, "Aluguel (3/30)"},
                            {5, {{"vigencia", 2}}, "Aluguel (3/3)"}};
    for (const Caso &caso : casos) {
        // Property and payout ids are derived from the rental, 300 to 500, which keeps them clear
        // of the fixture's own. Asking for the payout by id then leaves the other March payouts
        // out of the job.
        locacaoCriar(caso.locacao, caso.locacao * 100, caso.contrato);
        pagavelCriar(caso.locacao * 100, QDate(2026, 3, 10), "700.00", {{"locacao_id", caso.locacao}}, {{"parcela", 3}});
        ASSERT_EQ(repasseExecutar(Marco({{"ProcessarUnicaParcela", "Sim"}, {"ParcelaId", QString::number(caso.locacao * 100)}})), "Concluido");
        EXPECT_EQ(texto("descricao", caso.locacao * 100).toStdString(), caso.esperado);
    }
}

// The grouped statement: a rent payout's balance is its total alone; a property expense and an
// owner receivable "Debitar" are negative lines of the owner's own.
TEST_P(TServidorRelatorioRepasseTest, GoldenRowsOfTheGroupedStatement)
{
    ASSERT_EQ(repasseExecutar(Marco({{"Agrupado", "Sim"}})), "Concluido");
    // The ungrouped row of this payout lists three running balances; grouped, one figure remains:
    // 1.500,00 - 150,00 - 120,00 + 10,00 = 1.240,00.
    EXPECT_EQ(texto("descricaosaldo", 101).toStdString(), std::string("1.240,00"));
    EXPECT_EQ(texto("agrupado", 101).toStdString(), std::string("Sim"));

    EXPECT_EQ(texto("descricao", 109).toStdString(), std::string("CONDOMINIO-03 (1/1)"));
    EXPECT_EQ(texto("descricaovalor", 109).toStdString(), std::string("-300,00"));
    // The expense has an amount but an empty balance text, whereas receivable 901 below repeats
    // its amount as balance. A change to one of these lines must not be carried over to the other.
    EXPECT_EQ(texto("descricaosaldo", 109).toStdString(), std::string(""));
    EXPECT_EQ(texto("tipoadministracao", 109).toStdString(), std::string("Imóvel"));
    EXPECT_EQ(texto("imovelruanumerocompl", 109).toStdString(), std::string("Rua das Flores, 10"));
    EXPECT_EQ(dinheiro("SELECT valortotal FROM repasses WHERE contareceberpagar_parcela_id = 109"), Currency::fromCents(-30000));

    EXPECT_EQ(texto("descricao", 901).toStdString(), std::string("PROP-901 (1/1)"));
    EXPECT_EQ(texto("descricaovalor", 901).toStdString(), std::string("-120,00"));
    EXPECT_EQ(texto("descricaosaldo", 901).toStdString(), std::string("-120,00"));
    EXPECT_EQ(texto("tipoadministracao", 901).toStdString(), std::string("Outros"));
    EXPECT_EQ(dinheiro("SELECT totalrepasse FROM repasses WHERE contareceberpagar_parcela_id = 901"), Currency::fromCents(-12000));
    EXPECT_TRUE(repasse("cpmf", 901).isNull()) << "an owner's receivable keeps no tax";
}

// The tax of an open payout is written back to it; a paid one copies its own and nothing changes.
// Each owner's first row carries his previous balance, once.
TEST_P(TServidorRelatorioRepasseTest, TaxOfOpenAndPaidPayoutsAndOnePreviousBalancePerOwner)
{
    ASSERT_EQ(repasseExecutar(Marco()), "Concluido");
    EXPECT_EQ(dinheiro("SELECT cpmf FROM contapagar_parcelas WHERE id = 101"), Currency::fromCents(-471));
    // The guarantee deposit is taxed like the rent: 500,00 x 0,38 % = 1,90.
    EXPECT_EQ(dinheiro("SELECT cpmf FROM contapagar_parcelas WHERE id = 105"), Currency::fromCents(-190));
    EXPECT_EQ(dinheiro("SELECT cpmf FROM repasses WHERE contareceberpagar_parcela_id = 103"), Currency::fromCents(-300));
    // The paid payout's total uses its copied tax, 1.500,00 - 3,00 = 1.497,00, and the check below
    // confirms that the job left the stored tax as it was.
    EXPECT_EQ(dinheiro("SELECT totalrepasse FROM repasses WHERE contareceberpagar_parcela_id = 103"), Currency::fromCents(149700));
    EXPECT_EQ(dinheiro("SELECT cpmf FROM contapagar_parcelas WHERE id = 103"), Currency::fromCents(-300));
    EXPECT_TRUE(valor("SELECT cpmf FROM contapagar_parcelas WHERE id = 110").isNull()) << "rental 2 is not taxed";

    // Owner 1: 200,00 received before March and 1.000,00 released and open before it.
    EXPECT_EQ(dinheiro("SELECT saldoanterior FROM repasses WHERE contareceberpagar_parcela_id = 103"), Currency::fromCents(120000));
    // One row holds the balance and the other seven hold 0, which makes the eight rows of the
    // statement. Since NULL matches neither condition, these counts also prove that the column is
    // filled in each row.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM repasses WHERE saldoanterior <> 0").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM repasses WHERE saldoanterior = 0").toInt(), 7);
}

// A job that fails as it writes, at its rows or at the tax after them, leaves neither rows nor tax;
// the failure is in the status and in the payout log.
TEST_P(TServidorRelatorioRepasseTest, AJobFailingAtItsRowsLeavesNoRowsAndNoTax)
{
    falhaVerificar("repasses", "INSERT");
}

TEST_P(TServidorRelatorioRepasseTest, AJobFailingAtTheTaxLeavesNoRowsAndNoTax)
{
    // This failure comes after rows have been inserted, so an empty repasses table here proves
    // that they are undone together with the tax, not merely that none were reached.
    falhaVerificar("contapagar_parcelas", "UPDATE");
}

// Unreadable or unsafe parameters are refused before any job; another session's rows are not the
// caller's to delete.
TEST_P(TServidorRelatorioRepasseTest, BadParametersAndAnotherSessionAreRefused)
{
    // DataTipo selects the date column, as "datapagto" does above, so text that is more than a
    // column name must be refused at preparation, before a job exists.
    EXPECT_EQ(erro(Classe + "ProcessamentoPreparar", json(Marco({{"DataTipo", "vencimento) OR (1=1"}}))), "Erro ao ler os parâmetros");
    EXPECT_EQ(erro(Classe + "ProcessamentoPreparar", json(Marco({{"ProcessarUnicaParcela", "Sim"}, {"AdministracaoTipo", "Outro"}}))),
              "Erro ao ler os parâmetros");
    // An impossible date has its own message quoting the value, unlike the general message for the
    // other bad parameters. The array in the next check is valid JSON but holds no named
    // parameters.
    EXPECT_EQ(erro(Classe + "ProcessamentoPreparar", json(Marco({{"DataInicial", "31/02/2026"}}))), "'31/02/2026' is not a valid date");
    EXPECT_EQ(erro(Classe + "ProcessamentoPreparar", QStringLiteral("[1]")), "Erro ao ler os parâmetros");

    ASSERT_EQ(repasseExecutar(Marco()), "Concluido");
    // Another session name must yield an error and leave the eight rows in place; the same call
    // with the caller's own session then empties the table, which shows that the refusal depended
    // on the session.
    EXPECT_FALSE(erro(Classe + "DeletarTodos", QStringLiteral("outra sessão"), QString()).isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM repasses").toInt(), 8);
    chamar(Classe + "DeletarTodos", sessaoNome(), QString());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM repasses").toInt(), 0);
}

// Tests declared with TEST_P run only once their fixture is instantiated with parameters, so this
// line is what makes the tests above run, on both databases.
TAVREL_SERVICO_NOS_DOIS_BANCOS(TServidorRelatorioRepasseTest);
