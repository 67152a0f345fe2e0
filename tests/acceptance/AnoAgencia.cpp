#include "tests/acceptance/AnoAgencia.h"

#include "tests/acceptance/Acoes.h"
#include "tests/acceptance/Banco237.h"
#include "tests/client/shell/Roteiro.h"
#include "tests/support/ConsultasTexto.h"

#include "client/areas/AreasCliente.h"
#include "client/property/ImovelNavegador.h"
#include "client/shell/Login.h"
#include "platform/core/Clock.h"

#include <QTimer>

Calendario::Calendario(const QString &pasta) : m_arquivo(pasta + QStringLiteral("/relogio"))
{
    qputenv("TAVREL_RELOGIO", m_arquivo.toLocal8Bit());
    Clock::follow(m_arquivo);
}

Calendario::~Calendario()
{
    Clock::follow(QString());
    qunsetenv("TAVREL_RELOGIO");
}

void Calendario::irPara(const QDateTime &momento) const
{
    ASSERT_TRUE(Clock::writeFile(m_arquivo, momento));
}

AnoAgencia::AnoAgencia(Agencia &agencia, const Calendario &calendario) : inst(agencia), calendario(calendario)
{
    // The property form's web pages run without their browser engine here, as in the form's own
    // tests: the engine does not shut down cleanly on the offscreen platform.
    ImovelNavegador::SemMotor = true;
}

int AnoAgencia::executar(ProgramaCliente &programa)
{
    // Each client run is watched on its own: a year under load outgrows one watch over the whole run.
    QTimer vigia;
    vigia.setSingleShot(true);
    QObject::connect(&vigia, &QTimer::timeout, &vigia, [this] { RoteiroPerdido(inst.prompts()); });
    vigia.start(90000);
    return programa.Executar();
}

void AnoAgencia::etapa(const QString &nome)
{
    // Every answer the stage scripted was taken by a question that came: an answer left over is a
    // question the stage expected and the program never asked.
    EXPECT_EQ(inst.prompts().answersLeft(), 0) << nome.toStdString() << ": " << inst.prompts().texts().join(u'|').toStdString();
    if (m_etapaConcluida)
        m_etapaConcluida(nome);
}

void AnoAgencia::sessao(const std::function<void(TfrmPrincipal &)> &trabalho)
{
    ScriptedPrompts &prompts = inst.prompts();
    ProgramaCliente programa(inst.opcoes());
    AreasClienteRegistrar(programa);
    QuandoAparecer<TfrmLogin>([](TfrmLogin &login) { entrar(login, QStringLiteral("TORVANELL"), SenhaAgencia); });
    AposPrimeiraPintura([&](TfrmPrincipal &principal) {
        trabalho(principal);
        prompts.enqueue(PromptButton::Yes); // "Deseja sair do Tavrel?"
        principal.close();
    });
    EXPECT_EQ(executar(programa), 0) << prompts.texts().join(u'|').toStdString();
}

namespace {

// A contract record of the declaration as "month value commission" for each month with a value
// (the twelve months' amounts follow the contract's date, 14 digits each with the cents).
QString mesesDeclarados(const QString &registro)
{
    constexpr int inicio = 190, largura = 14;
    QStringList meses;
    for (int mes = 0; mes < 12; ++mes) {
        const auto quantia = [&](int coluna) {
            return QString::number(registro.mid(inicio + (mes * 3 + coluna) * largura, largura).toLongLong() / 100.0, 'f', 2);
        };
        if (quantia(0) != QLatin1String("0.00"))
            meses << QStringLiteral("%1 %2 %3").arg(mes + 1).arg(quantia(0), quantia(1));
    }
    return meses.join(u';');
}

// Failures recorded so far in the running test (a second agency's year in the same test starts
// from the first one's count).
int falhas()
{
    const testing::TestResult *resultado = testing::UnitTest::GetInstance()->current_test_info()->result();
    int n = 0;
    for (int i = 0; i < resultado->total_part_count(); ++i)
        n += resultado->GetTestPartResult(i).failed() ? 1 : 0;
    return n;
}

} // namespace

void AnoAgencia::ano()
{
    const int falhasAntes = falhas();
    primeiroAcesso();
    ASSERT_EQ(falhas(), falhasAntes) << "the year goes on only from a first start that worked";
    pessoas();
    municipios();
    contasBancarias();
    planoContas();
    interessado();
    imovel();
    etapa(QStringLiteral("cadastros"));
    locacao();
    etapa(QStringLiteral("contrato"));
    // The registers, the property and the contract as the year's money finds them.
    const QStringList intocadas{QStringLiteral("proprietarios"), QStringLiteral("inquilinocompradors"), QStringLiteral("fiadoravalistas"),
                                QStringLiteral("corretors"), QStringLiteral("outros"), QStringLiteral("bancos"), QStringLiteral("moedas"),
                                QStringLiteral("planocontas"), QStringLiteral("departamentos"), QStringLiteral("indicereajustes"),
                                QStringLiteral("imovels"), QStringLiteral("imovel_partilhas"), QStringLiteral("locacaos")};
    const QByteArray assinatura = tabelasAssinatura(inst.banco(), intocadas);
    calendario.irPara(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    const QList<TituloRemessa> marco = remessaLer(boletosDoMes(QDate(2026, 3, 1)));
    ASSERT_EQ(marco.size(), 1);
    EXPECT_EQ(marco[0].valor, 262000) << "the rent and the insurance's first part, numbered with it";
    EXPECT_EQ(marco[0].vencimento, QDate(2026, 3, 10));
    // March's rent paid on its due date.
    calendario.irPara(QDateTime(QDate(2026, 3, 12), QTime(9, 0)));
    const QString retornoMarco = retornoDoBanco(inst.pasta(), QStringLiteral("CB110301.RET"), QDate(2026, 3, 11), {{marco[0], QDate(2026, 3, 10), 0}});
    EXPECT_EQ(retornoImportar(retornoMarco), QStringLiteral("Títulos baixados: 1"));
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT cp.ok, cp.datarecto FROM contareceber_parcelas cp JOIN contarecebers c ON c.id = cp.contareceber_id "
                                                 "WHERE c.locacao_id IS NOT NULL AND cp.vencimento = '2026-03-10'")),
              QStringLiteral("Sim 2026-03-11"));
    // The owners paid on the 12th: their 60 % and 40 % of the rent less the 10 % fee.
    repassesPagar(QDate(2026, 3, 12));
    const QString extrato = QStringLiteral("SELECT l.data, l.historico, l.valor FROM contacorrente_lancamentos l "
                                           "JOIN contacorrentes c ON c.id = l.contacorrente_id WHERE c.conta = '12345-6' AND l.valor <> 0 "
                                           "ORDER BY l.data, l.historico"); // a day's payouts share one save, in no set order
    EXPECT_EQ(linhas(inst.banco(), extrato), QStringLiteral("2026-03-11 Recto. Bruno Lima 1/1 2620.00;2026-03-12 Pagto. Carla Mendes 1/1 -1350.00;"
                                                           "2026-03-12 Pagto. Rui Prado 1/1 -900.00"))
        << inst.prompts().texts().join(u'|').toStdString();

    // April's slip paid ten days late with the bank's charges (the 10 % fine and 0,033 % a day on the
    // rent): the list never counted charges for it, so the bank's value is the rent's total and the
    // whole charge the bank collected is booked as fine, without the box that lets other charges
    // through. May's slip is never paid.
    etapa(QStringLiteral("março"));
    calendario.irPara(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    const QList<TituloRemessa> abril = remessaLer(boletosDoMes(QDate(2026, 4, 1)));
    ASSERT_EQ(abril.size(), 1);
    EXPECT_EQ(abril[0].valor, 262000) << "the rent and the insurance's second part";
    // The agency prints its slips; the contract's 0,033 % a day reaches the bank as the amount a day
    // of the slip's 2.620,00.
    EXPECT_EQ(abril[0].emissao, QStringLiteral("2"));
    EXPECT_EQ(abril[0].jurosPorDia, 86);
    calendario.irPara(QDateTime(QDate(2026, 4, 22), QTime(9, 0)));
    const QString retornoAbril = retornoDoBanco(inst.pasta(), QStringLiteral("CB210401.RET"), QDate(2026, 4, 21), {{abril[0], QDate(2026, 4, 20), 25000 + 825}});
    EXPECT_EQ(retornoImportar(retornoAbril), QStringLiteral("Títulos baixados: 1"));
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT c.tiporeceita, cp.ok, cp.datarecto, COALESCE(cp.multa, 0), COALESCE(cp.juros, 0) "
                                                  "FROM contareceber_parcelas cp JOIN contarecebers c ON c.id = cp.contareceber_id "
                                                 "WHERE c.locacao_id IS NOT NULL AND cp.parcela = 2 ORDER BY c.tiporeceita DESC")),
              QStringLiteral("LOCACAO Sim 2026-04-21 258.25 0.00;EVENTO Sim 2026-04-21 0.00 0.00"));
    const auto [reciboMarco, repasseMarco] = documentosDoMes(QDate(2026, 3, 1));
    EXPECT_TRUE(reciboMarco.contains(QStringLiteral("Bruno Lima")) && contemQuantia(reciboMarco, QStringLiteral("2.620,00"))) << reciboMarco.toStdString();
    EXPECT_TRUE(repasseMarco.contains(QStringLiteral("Carla Mendes")) && contemQuantia(repasseMarco, QStringLiteral("1.350,00"))
                && repasseMarco.contains(QStringLiteral("Rui Prado")) && contemQuantia(repasseMarco, QStringLiteral("900,00")))
        << repasseMarco.toStdString();

    // The fine goes to the owners with the rent, 60/40, without fee (the contract does not charge it).
    repassesPagar(QDate(2026, 4, 22));
    EXPECT_EQ(linhas(inst.banco(), extrato).section(u';', 3),
              QStringLiteral("2026-04-21 Recto. Bruno Lima 1/2 2878.25;2026-04-22 Pagto. Carla Mendes 1/2 -1504.95;2026-04-22 Pagto. Rui Prado 1/2 -1003.30"));
    const QString lancamentos = QStringLiteral("SELECT COUNT(*), SUM(valor) FROM contacorrente_lancamentos");
    const QString antes = linhas(inst.banco(), lancamentos);
    // The same file brought in again settles nothing more.
    retornoImportar(retornoAbril);
    EXPECT_EQ(linhas(inst.banco(), lancamentos), antes) << "a return imported twice books its money once";
    etapa(QStringLiteral("abril"));
    calendario.irPara(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
    const QList<TituloRemessa> maio = remessaLer(boletosDoMes(QDate(2026, 5, 1)));
    ASSERT_EQ(maio.size(), 1);
    EXPECT_EQ(maio[0].valor, 262000) << "the rent and the insurance's third part";

    etapa(QStringLiteral("maio"));

    // June: a repair of 300,00 charged to the owners and a water bill of 85,40 passed to the tenant,
    // both on June's rent; the slip carries the water bill, the payouts bear the repair 60/40.
    calendario.irPara(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    eventos(QDate(2026, 6, 10));
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT p.vencimento, p.valorparcela, p.eventodescricao FROM contareceber_parcelas p "
                                                  "JOIN contarecebers d ON d.id = p.contareceber_id JOIN locacao_eventos e ON e.id = d.locacao_evento_id "
                                                  "WHERE e.codigo IN ('REP', 'AGUA') ORDER BY p.id")),
              QStringLiteral("2026-06-10 85.40 Conta de água (1/1)"))
        << inst.prompts().texts().join(u'|').toStdString();
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT pr.nomerazao, p.vencimento, p.valorparcela FROM contapagar_parcelas p "
                                                  "JOIN contapagars d ON d.id = p.contapagar_id JOIN proprietarios pr ON pr.id = d.proprietario_id "
                                                  "JOIN locacao_eventos e ON e.id = d.locacao_evento_id "
                                                  "WHERE e.codigo IN ('REP', 'AGUA') ORDER BY pr.nomerazao")),
              QStringLiteral("Carla Mendes 2026-06-10 -180.00;Rui Prado 2026-06-10 -120.00"))
        << "the repair split 60/40, the water bill nothing of the owners'";
    QString boletoJunho;
    const QList<TituloRemessa> junho = remessaLer(boletosDoMes(QDate(2026, 6, 1), &boletoJunho));
    ASSERT_EQ(junho.size(), 1);
    // 2.500,00 of rent, the insurance's last 120,00 and the water bill's 85,40.
    EXPECT_EQ(junho[0].valor, 270540);
    EXPECT_TRUE(contemQuantia(boletoJunho, QStringLiteral("85,40")) && contemQuantia(boletoJunho, QStringLiteral("2.705,40"))) << boletoJunho.toStdString();
    calendario.irPara(QDateTime(QDate(2026, 6, 12), QTime(9, 0)));
    const QString retornoJunho = retornoDoBanco(inst.pasta(), QStringLiteral("CB110601.RET"), QDate(2026, 6, 11), {{junho[0], QDate(2026, 6, 10), 0}});
    EXPECT_EQ(retornoImportar(retornoJunho), QStringLiteral("Títulos baixados: 1"));
    // Each owner's share of the rent less the 10 % fee and his part of the repair: Carla
    // 1.500,00 - 150,00 - 180,00 = 1.170,00; Rui 1.000,00 - 100,00 - 120,00 = 780,00.
    repassesPagar(QDate(2026, 6, 12));
    EXPECT_EQ(linhas(inst.banco(), extrato).section(u';', 6),
              QStringLiteral("2026-06-11 Recto. Bruno Lima 1/4 2705.40;2026-06-12 Pagto. Carla Mendes 1/4 -1170.00;2026-06-12 Pagto. Rui Prado 1/4 -780.00"))
        << inst.prompts().texts().join(u'|').toStdString();
    etapa(QStringLiteral("junho"));
    // July to December: each rent paid on its due date, the owners paid on the 12th.
    for (int mes = 7; mes <= 12; ++mes)
        mesPago(QDate(2026, mes, 1));
    etapa(QStringLiteral("jul. a dez."));

    calendario.irPara(QDateTime(QDate(2027, 1, 15), QTime(9, 0)));
    // The year's declaration: one row per owner of the contract, the rents received in the year (nine:
    // March, April with its fine of 258,25, June to December: 9 x 2.500,00 + 258,25; neither the
    // insurance nor the water bill counts), each month with the agency's 10 % fee (the deposit, never
    // received, retained none). The file: header, the agency in Curitiba (its code from the
    // municipality list), a contract record per owner, trailer.
    const Declaracoes declaracoes = declaracaoAnual(QDate(2026, 6, 1));
    EXPECT_EQ(declaracoes.totais, (QStringList{QStringLiteral("2"), QStringLiteral("22.758,25"), QStringLiteral("2.250,00")}));
    ASSERT_EQ(declaracoes.dimob.size(), 5) << declaracoes.dimob.join(u'\n').toStdString() << inst.prompts().texts().join(u'|').toStdString();
    EXPECT_TRUE(declaracoes.dimob[0].startsWith(QStringLiteral("DIMOB")));
    EXPECT_TRUE(declaracoes.dimob[1].startsWith(QStringLiteral("R0111222333000181")) && declaracoes.dimob[1].contains(QStringLiteral("PR7535")))
        << declaracoes.dimob[1].toStdString();
    const QString meses = QStringLiteral("3 %1 %2;4 %3 %2;6 %1 %2;7 %1 %2;8 %1 %2;9 %1 %2;10 %1 %2;11 %1 %2;12 %1 %2");
    EXPECT_EQ(mesesDeclarados(declaracoes.dimob[2]), meses.arg(QStringLiteral("1500.00"), QStringLiteral("150.00"), QStringLiteral("1654.95")));
    EXPECT_EQ(mesesDeclarados(declaracoes.dimob[3]), meses.arg(QStringLiteral("1000.00"), QStringLiteral("100.00"), QStringLiteral("1103.30")));
    for (const QString &registro : {declaracoes.dimob[2], declaracoes.dimob[3]})
        EXPECT_TRUE(registro.contains(QStringLiteral("RUA COMENDADOR ARAUJO, 310")) && registro.trimmed().endsWith(QStringLiteral("7535                    PR")))
            << registro.toStdString();
    EXPECT_TRUE(declaracoes.dimob[2].contains(QStringLiteral("52998224725   CARLA MENDES")) && declaracoes.dimob[3].contains(QStringLiteral("11144477735   RUI PRADO")));
    EXPECT_TRUE(declaracoes.dimob[4].startsWith(QStringLiteral("T9")));
    // The flat was registered without its postal code: the declaration listed it once before writing
    // (both owners' records carry zeros in its place).
    EXPECT_EQ(inst.prompts().texts().filter(QStringLiteral("o imóvel está sem CEP.")).value(0).count(QStringLiteral("Contrato 1 (locação): o imóvel está sem CEP.")), 1)
        << inst.prompts().texts().join(u'|').toStdString();
    for (const QString &registro : {declaracoes.dimob[2], declaracoes.dimob[3]})
        EXPECT_EQ(registro.mid(755, 8), QStringLiteral("00000000"));
    // June's contributions file in the layout of 2026: the agency (its name without accents in the
    // opening record) with Curitiba's seven-digit code, its accountant, every block of the layout, the
    // closing counts (61 lines without a sale).
    EXPECT_TRUE(declaracoes.contribuicoes.value(0).startsWith(QStringLiteral("|0000|006|0|0||01062026|30062026|Imobiliaria Horizonte Ltda|11222333000181|PR|4106902|")))
        << declaracoes.contribuicoes.join(u'\n').toStdString();
    EXPECT_TRUE(declaracoes.contribuicoes.contains(QStringLiteral("|0140||Imobiliária Horizonte Ltda|11222333000181|PR||4106902|||")));
    EXPECT_TRUE(declaracoes.contribuicoes.value(2).startsWith(QStringLiteral("|0100|Marta Contábil|24681357928|PR045678O2|")));
    EXPECT_EQ(declaracoes.contribuicoes.size(), 61);
    EXPECT_EQ(declaracoes.contribuicoes.value(60), QStringLiteral("|9999|61|"));
    // The year's realised cash flow in its window, with its chart, and printed from the report list.
    const auto [diasNoGrafico, fluxoImpresso] = fluxoCaixa();
    EXPECT_GT(diasNoGrafico, 0) << inst.prompts().texts().join(u'|').toStdString();
    EXPECT_TRUE(contemQuantia(fluxoImpresso, QStringLiteral("2.878,25")) && contemQuantia(fluxoImpresso, QStringLiteral("1.504,95")))
        << fluxoImpresso.toStdString();
    etapa(QStringLiteral("fim do ano"));
    // The year checked to the cent. The account at bank 237: nine receipts (2.620,00 + 2.878,25 +
    // 2.705,40 + 6 x 2.500,00 = 23.203,65) less eighteen payouts (2.250,00 + 2.508,25 + 1.950,00 +
    // 6 x 2.250,00 = 20.208,25), its balance the sum of its entries.
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT c.saldo, (SELECT SUM(valor) FROM contacorrente_lancamentos l WHERE l.contacorrente_id = c.id) "
                                                  "FROM contacorrentes c WHERE c.conta = '12345-6'")),
              QStringLiteral("2995.40 2995.40"));
    // Each owner paid his share of the rents and April's fine received (22.758,25) less 10 % of the
    // rents (2.250,00) and his share of the repair (300,00): Carla 60 % of 20.208,25 = 12.124,95, Rui
    // 40 % = 8.083,30.
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT -SUM(CASE WHEN historico LIKE 'Pagto. Carla Mendes%' THEN valor END), "
                                                  "-SUM(CASE WHEN historico LIKE 'Pagto. Rui Prado%' THEN valor END) FROM contacorrente_lancamentos")),
              QStringLiteral("12124.95 8083.30"));
    // The tenant still owes the deposit, May's slip (rent and insurance part) and the rents of January
    // and February 2027: 2.500,00 + 2.620,00 + 2 x 2.500,00; June's water bill was paid with its slip.
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT COUNT(*), SUM(cp.valorparcela) FROM contareceber_parcelas cp "
                                                 "JOIN contarecebers c ON c.id = cp.contareceber_id WHERE c.inquilinocomprador_id IS NOT NULL AND cp.ok = 'Não'")),
              QStringLiteral("5 10120.00"));
    EXPECT_EQ(tabelasAssinatura(inst.banco(), intocadas), assinatura) << "the year's money changed no register, property or contract row";

    // The anniversary: the contract runs a second year, its rents adjusted by the IGP-M of the first
    // (12 months, 5,4509 %): 2.500,00 becomes 2.636,27, each owner's share and fee with it.
    renovacao();
    const QString segundoAno = QStringLiteral("SELECT COUNT(*), MIN(cp.vencimento), MAX(cp.vencimento), MIN(cp.valorparcela), MAX(cp.valorparcela), "
                                              "SUM(cp.valorparcela) FROM contareceber_parcelas cp JOIN contarecebers c ON c.id = cp.contareceber_id "
                                              "WHERE c.locacao_id IS NOT NULL AND c.tiporeceita = 'LOCACAO' AND cp.vencimento > '2027-02-10'");
    EXPECT_EQ(linhas(inst.banco(), segundoAno), QStringLiteral("12 2027-03-10 2028-02-10 2636.27 2636.27 31635.24"))
        << inst.prompts().texts().join(u'|').toStdString();
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT datacontratofinal, valorlocacaoreajustado FROM locacaos")), QStringLiteral("2028-02-10 2636.27"));
    // Each owner's twelve payouts of his share and twelve fees of 10 % of it, every one of them.
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT pr.nomerazao, COUNT(*), MIN(p.valorparcela), MAX(p.valorparcela), SUM(p.valorparcela) "
                                                  "FROM contapagar_parcelas p "
                                                  "JOIN contapagars d ON d.id = p.contapagar_id JOIN proprietarios pr ON pr.id = d.proprietario_id "
                                                  "WHERE d.locacao_id IS NOT NULL AND p.vencimento > '2027-02-10' GROUP BY pr.nomerazao ORDER BY pr.nomerazao")),
              QStringLiteral("Carla Mendes 24 -158.18 1581.76 17082.96;Rui Prado 24 -105.45 1054.51 11388.72"));
    etapa(QStringLiteral("renovação"));

    // The sale of the second flat: 240.000,00 in 24 instalments of 11.297,63 (Price at 1 % a month),
    // March's and April's received into the account at bank 237.
    venda();
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT cp.vencimento, cp.ok, cp.datarecto FROM contareceber_parcelas cp "
                                                  "JOIN contarecebers c ON c.id = cp.contareceber_id WHERE c.venda_id IS NOT NULL AND cp.ok = 'Sim' "
                                                  "ORDER BY cp.vencimento")),
              QStringLiteral("2027-03-10 Sim 2027-03-10;2027-04-10 Sim 2027-04-10"))
        << inst.prompts().texts().join(u'|').toStdString();
    // 2.995,40 of the year and the two instalments: 22.595,26.
    EXPECT_EQ(linhas(inst.banco(), QStringLiteral("SELECT c.saldo, (SELECT SUM(valor) FROM contacorrente_lancamentos l WHERE l.contacorrente_id = c.id) "
                                                  "FROM contacorrentes c WHERE c.conta = '12345-6'")),
              QStringLiteral("25590.66 25590.66"));
    etapa(QStringLiteral("venda"));
}
