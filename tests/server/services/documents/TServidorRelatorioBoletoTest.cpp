#include "tests/server/services/documents/BoletoTeste.h"

#include "common/ThreadExecute.h"
#include "platform/core/Clock.h"
#include "server/core/DMDR.h"
#include "server/core/TscServerContainer.h"
#include "platform/core/Errors.h"
#include "server/services/documents/BoletoSelecao.h"
#include "server/services/documents/LinhasEmPartes.h"
#include "server/services/documents/ProcessadorDocumento.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringEncoder>
#include <QThread>
#include <atomic>
#include <functional>
#include <future>
#include <thread>

namespace {

class TServidorRelatorioBoletoTest : public BoletoTeste {};

const QString Classe = QStringLiteral("TServidorRelatorioBoleto.");

// The bar code's own check digit (position 5), computed here independently of the slip engine.
bool CodigoBarraValido(const QString &codigo)
{
    if (codigo.size() != 44)
        return false;
    const QString semDigito = codigo.left(4) + codigo.mid(5);
    int soma = 0, peso = 2;
    for (int i = semDigito.size() - 1; i >= 0; --i) {
        soma += semDigito[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    int dv = 11 - soma % 11;
    if (dv == 0 || dv == 10 || dv == 11)
        dv = 1;
    return codigo[4].digitValue() == dv;
}

int Modulo10(const QString &digitos)
{
    int soma = 0, peso = 2;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        int p = digitos[i].digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

// The typeable line's three field groups carry their Modulo10 digits and the bar code's fields.
bool LinhaDigitavelConfere(const QString &linha, const QString &codigo)
{
    QString d = linha;
    d.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    if (d.size() != 47)
        return false;
    const QString campos[] = {d.mid(0, 10), d.mid(10, 11), d.mid(21, 11)};
    for (const QString &c : campos)
        if (Modulo10(c.left(c.size() - 1)) != c.right(1).toInt())
            return false;
    return d.left(4) == codigo.left(4) && d.mid(4, 5) == codigo.mid(19, 5) && d.mid(10, 10) == codigo.mid(24, 10)
           && d.mid(21, 10) == codigo.mid(34, 10) && d.mid(32, 1) == codigo.mid(4, 1) && d.mid(33) == codigo.mid(5, 14);
}

QVariantMap Marco2026()
{
    return {{"DataInicial", "01/03/2026"}, {"DataFinal", "31/03/2026"}};
}

// The rows' write of the document jobs, open to the test.
class Gravador : public ProcessadorDocumento {
public:
    int Preparar(const QString &) override { return 0; }
    using ProcessadorDocumento::LinhasGravar;
};

} // namespace

// A rental month with rent, bank fee (event 13, not shown) and bonus (event 2): one slip whose
// amount is rent plus fee, the bonus an instruction and no subtraction, the our number taken
// from the configuration's own counter, a bar code and typeable line whose digits verify.
TEST_P(TServidorRelatorioBoletoTest, ARentalMonthBecomesOneSlipWithExactAmountAndTheConfigurationsNextNumber)
{
    FixedClock relogio(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    configuracaoCriar(3, "237", "09", {{"nossonumero", "41"}});
    configuracaoCriar(5, "237", "09", {{"nossonumero", "900"}});
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    recebivelCriar(100, 1, 2, QDate(2026, 3, 10), "1500.00");
    recebivelCriar(101, 1, 2, QDate(2026, 3, 10), "5.00", {}, 13);
    recebivelCriar(102, 1, 2, QDate(2026, 3, 10), "-100.00", {}, 2);
    chamar(Classe + "SetParcelaAnotacao", qint32(2), qint32(1), qint32(100), QStringLiteral("Pagar na portaria"));

    ASSERT_EQ(executar(Marco2026()), "Concluido");
    EXPECT_EQ(coluna("anotacao_descricao", 100).toString().toStdString(), std::string("Pagar na portaria"));
    EXPECT_EQ(coluna("anotacao_assunto", 100).toString().toStdString(), std::string("Anotação de Parcela"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), 1);
    EXPECT_EQ(dinheiro("SELECT valordocumento FROM boletos"), Currency::fromCents(150500));
    EXPECT_EQ(coluna("descricao", 100).toString().toStdString(), std::string("Aluguel ref.: 10/02/2026 à 09/03/2026\r\n"));
    EXPECT_EQ(coluna("descricaovalor", 100).toString().toStdString(), std::string("R$ 1.500,00\r\n"));
    EXPECT_EQ(coluna("instrucaoboleto", 100).toString().toStdString(),
              std::string("Bonificação (1/1) R$ -100,00\r\nApós 11/03/2026 Multa de: 2,00%\r\nApós 11/03/2026 Juros de: 0,033% ao dia\r\n"));
    EXPECT_EQ(coluna("instrucaoremessa", 100).toString().toStdString(),
              std::string("ALUGUEL RS 1.500,00\r\nAPOS 11/03/2026 MULTA DE 2,00%\r\nAPOS 11/03/2026 JUROS AO DIA DE 0,033%\r\n"));
    EXPECT_EQ(coluna("resumo", 100).toString().toStdString(),
              std::string("Contrato de Aluguel de: 05/01/2026 à 04/01/2028\r\nRef. ao imóvel sito. na Rua das Flores, 10\r\n"));
    EXPECT_EQ(coluna("sacadoruanumerocomplemento", 100).toString().toStdString(), std::string("Avenida Brasil, 1500 - Apto 12"));
    EXPECT_EQ(coluna("nomesacado", 100).toString().toStdString(), std::string("Carla Inquilina"));
    EXPECT_EQ(coluna("codigo", 100).toInt(), 501);
    EXPECT_EQ(coluna("datavencimento", 100).toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(coluna("numerodocumento", 100).toString().toStdString(), std::string("ALUG 1"));
    EXPECT_EQ(coluna("especiedocumento", 100).toString().toStdString(), std::string("RC"));
    EXPECT_EQ(coluna("aceite", 100).toString().toStdString(), std::string("S"));
    EXPECT_EQ(coluna("dataprocessamento", 100).toString().toStdString(), std::string("01/03/2026"));
    EXPECT_EQ(coluna("codigobanco", 100).toString().toStdString(), std::string("237-2"));
    EXPECT_EQ(coluna("sessao", 100).toString(), sessaoNome());
    // The remaining columns of the slip, each in its own place.
    const struct {
        const char *coluna;
        QVariant esperado;
    } colunas[] = {{"ok", "Sim"},
                   {"parcela", 2},
                   {"sacadocpfcnpj", "529.982.247-25"},
                   {"sacadocepbairrocidadeestado", "01430-000 - Jardim América - São Paulo - SP"},
                   {"nomebanco", "BRADESCO"},
                   {"usobanco", ""},
                   {"localpagamento", "Pagável preferencialmente nas agências Bradesco"},
                   {"carteira", "09"},
                   {"especiemoeda", "R$"},
                   {"quantidademoeda", ""},
                   {"valormoeda", ""},
                   {"valordescontoabatimento", ""},
                   {"valormoramulta", ""},
                   {"valorcobrado", ""},
                   {"valoroutrosacrescimos", ""},
                   {"outrasdeducoes", ""},
                   {"agenciacodigocedente", "1234-5/0098765-4"},
                   {"nomecedente", "Imobiliária Vila Nova Ltda"}};
    for (const auto &c : colunas)
        EXPECT_EQ(coluna(c.coluna, 100).toString().trimmed().toStdString(), c.esperado.toString().toStdString()) << c.coluna;
    EXPECT_EQ(coluna("datadocumento", 100).toDate(), valor("SELECT dataemissao FROM contarecebers WHERE id = 100").toDate());
    EXPECT_EQ(coluna("anotacao_id", 100).toLongLong(), valor("SELECT MAX(id) FROM anotacaos").toLongLong());

    const QString documento = valor("SELECT documentoparcela FROM contareceber_parcelas WHERE id = 100").toString();
    EXPECT_TRUE(documento.startsWith(QStringLiteral("42-"))) << documento.toStdString();
    EXPECT_EQ(valor("SELECT nossonumero FROM boleto_configuracaos WHERE id = 3").toString(), "42");
    EXPECT_EQ(valor("SELECT nossonumero FROM boleto_configuracaos WHERE id = 5").toString(), "900") << "another configuration";
    const QString barras = coluna("codigobarras", 100).toString();
    EXPECT_TRUE(barras.startsWith(QStringLiteral("2379"))) << barras.toStdString();
    EXPECT_TRUE(CodigoBarraValido(barras)) << barras.toStdString();
    EXPECT_TRUE(LinhaDigitavelConfere(coluna("linhadigitavel", 100).toString(), barras))
        << coluna("linhadigitavel", 100).toString().toStdString();
    EXPECT_EQ(resultado<qint32>(Classe + "ProcessamentoRegistroAtual"), 1);

    // A reprint keeps the instalment's our number and bar code; the counter does not move.
    ASSERT_EQ(executar(Marco2026()), "Concluido");
    EXPECT_EQ(valor("SELECT documentoparcela FROM contareceber_parcelas WHERE id = 100").toString(), documento);
    EXPECT_EQ(coluna("codigobarras", 100).toString(), barras);
    EXPECT_EQ(valor("SELECT nossonumero FROM boleto_configuracaos WHERE id = 3").toString(), "42");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), 1) << "the session's earlier rows are replaced";
}

// The payer of a receivable of two people (its tenant and its owner): the first the union of the
// person tables gives for it, as the whole union read in order finds it; one of a single person
// beside it keeps its own.
TEST_P(TServidorRelatorioBoletoTest, AReceivableOfTwoPeopleIsPaidByTheFirstOfThePeoplesUnion)
{
    configuracaoCriar(3, "237", "09");
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    locacaoCriar(2, 20, {{"boleto_configuracao_id", 3}});
    recebivelCriar(100, 1, 2, QDate(2026, 3, 10), "1500.00");
    recebivelCriar(200, 2, 2, QDate(2026, 3, 10), "1500.00");
    banco().execute(QStringLiteral("UPDATE contarecebers SET proprietario_id = 1 WHERE id = 100"));
    TDMR dmr;
    dmr.SQLConectarBancoDados(banco());
    QString primeira;
    Reader pessoas = banco().query(dmr.SelecaoTexto(QStringLiteral("dspGerarBoletoDet")));
    while (primeira.isEmpty() && pessoas.next())
        if (pessoas.value(0).toLongLong() == 100)
            primeira = pessoas.value(3).toString();
    ASSERT_FALSE(primeira.isEmpty());

    ASSERT_EQ(executar(Marco2026()), "Concluido");
    EXPECT_EQ(coluna("nomesacado", 100).toString().toStdString(), primeira.toStdString());
    EXPECT_EQ(coluna("nomesacado", 200).toString().toStdString(), std::string("Carla Inquilina"));
}

// The selection of each filter, on both dialects: a rental of two owner shares comes once; the
// delivery mode is matched exactly, apostrophe included; one instalment ignores period and
// configuration.
TEST_P(TServidorRelatorioBoletoTest, TheSelectionOfEachFilter)
{
    configuracaoCriar(3, "237", "09");
    configuracaoCriar(5, "237", "09");
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    locacaoCriar(2, 20, {{"boleto_configuracao_id", 3}, {"modorecebimento", "D'ÁGUA"}}, 2);
    locacaoCriar(3, 30);
    recebivelCriar(100, 1, 1, QDate(2026, 3, 10), "1000.00");
    recebivelCriar(200, 2, 1, QDate(2026, 3, 12), "2000.00");
    recebivelCriar(310, 3, 1, QDate(2026, 3, 15), "3000.00");
    recebivelCriar(320, 3, 2, QDate(2026, 4, 15), "3000.00");
    inserir("contarecebers", {{"id", 300}, {"documento", "OUTRO-1"}, {"dataemissao", QDate(2026, 1, 5)}, {"datacompetencia", QDate(2026, 1, 5)},
                              {"parcelamento_id", 1}, {"valor", "80.00"}, {"status", "Pendente"}, {"inquilinocomprador_id", 1}});
    inserir("contareceber_parcelas", {{"id", 300}, {"contareceber_id", 300}, {"parcela", 1}, {"valorparcela", "80.00"},
                                      {"vencimento", QDate(2026, 3, 20)}, {"ok", "Não"}});

    const struct {
        const char *caso;
        QVariantMap parametros;
        int linhas;
    } casos[] = {
        {"period, default configuration 3", Marco2026(), 3},
        {"admitting unconfigured contracts", {{"BoletoNullIncluir", "Sim"}}, 4},
        {"rentals only", {{"TipoAdministracao", "Locacao"}}, 2},
        {"rentals delivered D'ÁGUA", {{"TipoAdministracao", "Locacao"}, {"ModoRecebimento", "D'ÁGUA"}}, 1},
        {"mode without kind leaves other receivables", {{"ModoRecebimento", "D'ÁGUA"}}, 2},
        {"a mode nobody has", {{"TipoAdministracao", "Locacao"}, {"ModoRecebimento", "D'"}}, 0},
        {"sales only", {{"TipoAdministracao", "Venda"}}, 0},
        {"owner 2", {{"ProprietarioId", "2"}}, 1},
        {"configuration 5", {{"BoletoConfiguracaoId", "5"}}, 1},
        {"one instalment of an unconfigured rental", {{"TabelaId", "310"}}, 1},
        {"a booklet: the receivable's open instalments", {{"TabelaId", "310"}, {"Carne", "Sim"}}, 1},
    };
    for (const auto &caso : casos) {
        QVariantMap parametros = Marco2026();
        parametros.insert(caso.parametros);
        EXPECT_EQ(preparar(parametros), caso.linhas) << caso.caso;
    }
}

TEST_P(TServidorRelatorioBoletoTest, BadParametersAreRefusedWithTheirMessages)
{
    configuracaoCriar(3, "237", "09");
    const struct {
        QString json;
        QString mensagem;
    } casos[] = {
        {"{", "Erro ao ler os parâmetros"},
        {"[1]", "Erro ao ler os parâmetros"},
        {json({{"DataInicial", "01/03/2026"}, {"DataFinal", "31/03/2026"}, {"TabelaId", "abc"}}), "Erro ao ler os parâmetros"},
        {json({{"DataInicial", "31/02/2026"}, {"DataFinal", "31/03/2026"}}), "'31/02/2026' is not a valid date"},
        {json({{"DataInicial", "01/10/1997"}, {"DataFinal", "06/10/1997"}}), "Não é permitido escolher data anterior a: '07/10/1997'."},
        {json({{"DataInicial", "07/10/1997"}, {"DataFinal", "01/01/1997"}}), "Não é permitido escolher data anterior a: '07/10/1997'."},
        {json({{"DataInicial", "07/10/1997"}, {"DataFinal", "08/10/1997"}, {"Conta", "outra-conta"}}), "A conta informada não é a desta sessão."},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(erro(Classe + "ProcessamentoPreparar", caso.json), caso.mensagem) << caso.json.toStdString();
    EXPECT_EQ(preparar({{"DataInicial", "07/10/1997"}, {"DataFinal", "08/10/1997"}}), 0) << "the first allowed day";
    EXPECT_EQ(erro(Classe + "Processar", QStringLiteral("sessao-de-outro"), QString()), "A sessão informada não é a sua.");
    EXPECT_EQ(erro(Classe + "RemessaArquivoGerar", QStringLiteral("sessao-de-outro")), "A sessão informada não é a sua.");
}

// An empty selection ends "Concluido" with no rows; the job removes the session's earlier rows and
// every row older than 48 hours, and keeps another session's recent ones.
TEST_P(TServidorRelatorioBoletoTest, AnEmptyJobCompletesAndCleansOldRows)
{
    configuracaoCriar(3, "237", "09");
    const QDateTime agora = QDateTime::currentDateTime();
    inserir("boletos", {{"id", 1}, {"sessao", sessaoNome()}, {"datagravacao", agora}});
    inserir("boletos", {{"id", 2}, {"sessao", "outra"}, {"datagravacao", agora.addSecs(-49 * 3600)}});
    inserir("boletos", {{"id", 3}, {"sessao", "outra"}, {"datagravacao", agora.addSecs(-47 * 3600)}});
    EXPECT_EQ(preparar(Marco2026()), 0);
    EXPECT_EQ(resultado<QString>(Classe + "ProcessamentoStatus"), "");
    ASSERT_EQ(executar(Marco2026()), "Concluido");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), 1);
    EXPECT_EQ(valor("SELECT id FROM boletos").toInt(), 3);
    EXPECT_EQ(resultado<qint32>(Classe + "ProcessamentoRegistroAtual"), 0);
    // A new preparation never shows the outcome of the job before.
    preparar(Marco2026());
    EXPECT_EQ(resultado<QString>(Classe + "ProcessamentoStatus"), "");
    EXPECT_EQ(erro(Classe + "RemessaArquivoGerar", sessaoNome()), "Não há títulos para gerar arquivo remessa.A coleção de títulos está vazia");
}

// A client that closes its connection right after starting a job ends its session, and with it the
// session's slip class: the job still running finishes and writes its rows under that session.
TEST_P(TServidorRelatorioBoletoTest, ASessionEndedMidJobLetsTheJobFinish)
{
    FixedClock relogio(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    configuracaoCriar(3, "237", "09");
    constexpr int Parcelas = 30;
    for (int k = 1; k <= Parcelas; ++k) {
        locacaoCriar(k, 10 * k, {{"boleto_configuracao_id", 3}});
        recebivelCriar(100 * k, k, 2, QDate(2026, 3, 10), "1500.00");
    }
    auto outro = clienteNovo();
    const QString sessao = chamar(*outro, QStringLiteral("TServidorUtils.SessaoNome")).toString();
    EXPECT_EQ(chamar(*outro, Classe + "ProcessamentoPreparar", json(Marco2026())).toInteger(), Parcelas);
    chamar(*outro, Classe + "Processar", sessao, QString());
    outro.reset();
    TThreadExecute::AguardarTodas();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos WHERE sessao = :s", {{"s", sessao}}).toInt(), Parcelas);
}

// "Cancelar" pressed while the job writes its rows (every slip made, the write held by another
// transaction): the write is rolled back whole and the job ends cancelled, not done; the next run
// writes every slip.
TEST_P(TServidorRelatorioBoletoTest, ACancelDuringTheFinalWriteRollsItBackAndEndsTheJobCancelled)
{
    FixedClock relogio(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    configuracaoCriar(3, "237", "09");
    constexpr int Parcelas = 12;
    for (int k = 1; k <= Parcelas; ++k) {
        locacaoCriar(k, 10 * k, {{"boleto_configuracao_id", 3}});
        recebivelCriar(100 * k, k, 2, QDate(2026, 3, 10), "1500.00");
    }
    const auto retida = insercaoReter("boletos");
    ASSERT_EQ(preparar(Marco2026()), Parcelas);
    chamar(Classe + "Processar", sessaoNome(), QString());
    QElapsedTimer espera;
    espera.start();
    while (resultado<qint32>(Classe + "ProcessamentoRegistroAtual") < Parcelas && espera.elapsed() < 60000)
        QThread::msleep(5);
    ASSERT_EQ(resultado<qint32>(Classe + "ProcessamentoRegistroAtual"), Parcelas);
    QThread::msleep(50);
    ASSERT_EQ(resultado<QString>(Classe + "ProcessamentoStatus"), "") << "the write is held";

    chamar(Classe + "ProcessamentoCancelar");
    retida->liberar();
    EXPECT_EQ(trabalhoAguardar(Classe), "Erro: Processamento cancelado.");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), 0);

    ASSERT_EQ(executar(Marco2026()), "Concluido");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), Parcelas);
}

// A job whose rows cannot be written: "Erro: " and the database's message, the message and the
// database in the log, no row written, while the our number stays with the instalment.
TEST_P(TServidorRelatorioBoletoTest, AFailedJobReportsTheDatabasesErrorLogsItAndWritesNoRow)
{
    configuracaoCriar(3, "237", "09");
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    recebivelCriar(100, 1, 1, QDate(2026, 3, 10), "1000.00");
    recebivelCriar(200, 1, 2, QDate(2026, 3, 20), "1000.00");
    falhaProvocar("boletos", "INSERT");
    const QString log = QDir(TscServerContainer::instancia().logs().pasta()).filePath("LogBoleto.TempLog");
    QFile::remove(log);

    const QString status = executar(Marco2026());
    EXPECT_TRUE(status.startsWith("Erro: ")) << status.toStdString();
    EXPECT_TRUE(status.contains("falha provocada")) << status.toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), 0);
    EXPECT_FALSE(valor("SELECT documentoparcela FROM contareceber_parcelas WHERE id = 100").toString().isEmpty());

    QFile arquivo(log);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(linhas.size(), 2);
    EXPECT_TRUE(linhas[0].startsWith("0[")) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[0].contains("] - ")) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[0].contains("falha provocada")) << linhas[0].toStdString();
    EXPECT_EQ(linhas[1], bancoLocal().database);
}

// Unticked slips stay out of the remittance file, lastingly; the count follows.
TEST_P(TServidorRelatorioBoletoTest, UntickedSlipsStayOutOfTheRemittance)
{
    FixedClock relogio(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    configuracaoCriar(3, "237", "09");
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    locacaoCriar(2, 20, {{"boleto_configuracao_id", 3}});
    locacaoCriar(4, 40, {{"boleto_configuracao_id", 3}});
    recebivelCriar(100, 1, 1, QDate(2026, 3, 10), "1000.00");
    recebivelCriar(200, 2, 1, QDate(2026, 3, 11), "2000.00");
    recebivelCriar(400, 4, 1, QDate(2026, 3, 12), "4000.00");
    ASSERT_EQ(executar(Marco2026()), "Concluido");
    EXPECT_EQ(resultado<qint32>(Classe + "RemessaArquivoQuantidade"), 3);
    const auto detalhes = [](const QString &arquivo) {
        int n = 0;
        for (const QString &l : arquivo.split(QStringLiteral("\r\n")))
            n += l.startsWith(QLatin1Char('1'));
        return n;
    };
    const QString completo = resultado<QString>(Classe + "RemessaArquivoGerar", sessaoNome());
    EXPECT_EQ(detalhes(completo), 3);
    // The same titles again make the same file but for its number: each file takes the account's
    // next number (header positions 111-117) and the day's next counter.
    const QString segundo = resultado<QString>(Classe + "RemessaArquivoGerar", sessaoNome());
    EXPECT_EQ(completo.mid(110, 7), "0000037");
    EXPECT_EQ(segundo.mid(110, 7), "0000038");
    EXPECT_EQ(segundo.left(110) + segundo.mid(117), completo.left(110) + completo.mid(117));
    EXPECT_EQ(valor("SELECT remessanumero FROM boleto_configuracaos WHERE id = 3").toInt(), 39);
    EXPECT_EQ(valor("SELECT remessanumeroarquivodia FROM boleto_configuracaos WHERE id = 3").toInt(), 1);
    EXPECT_EQ(valor("SELECT remessadataarquivo FROM boleto_configuracaos WHERE id = 3").toDate(), QDate(2026, 3, 1));

    banco().execute("UPDATE boletos SET ok = 'Não' WHERE contareceber_parcela_id = 200");
    banco().execute("UPDATE boletos SET ok = 'Sim' WHERE contareceber_parcela_id = 100");
    const QString semUm = resultado<QString>(Classe + "RemessaArquivoGerar", sessaoNome());
    EXPECT_EQ(detalhes(semUm), 2);
    EXPECT_EQ(resultado<qint32>(Classe + "RemessaArquivoQuantidade"), 2);
    EXPECT_FALSE(semUm.contains(coluna("nossonumero", 200).toString().right(8)));
    // Ticked again, the slip does not come back until a new job.
    banco().execute("UPDATE boletos SET ok = NULL");
    EXPECT_EQ(detalhes(resultado<QString>(Classe + "RemessaArquivoGerar", sessaoNome())), 2);
}

// Two sessions drawing from one configuration at once never share a number.
TEST_P(TServidorRelatorioBoletoTest, TwoJobsOnOneConfigurationNeverShareANumber)
{
    configuracaoCriar(3, "237", "09", {{"nossonumero", "10"}});
    for (int l = 1; l <= 2; ++l) {
        locacaoCriar(l, 10 * l, {{"boleto_configuracao_id", 3}});
        for (int p = 1; p <= 6; ++p)
            recebivelCriar(100 * l + p, l, p, QDate(2026, 3, 1).addDays(p), "1000.00");
    }
    auto outro = clienteNovo();
    const QString outraSessao = chamar(*outro, "TServidorUtils.SessaoNome").toString();
    chamar(*outro, Classe + "ProcessamentoPreparar", json({{"DataInicial", "01/03/2026"}, {"DataFinal", "31/03/2026"}, {"ProprietarioId", "1"}}));
    preparar(Marco2026());
    chamar(*outro, Classe + "Processar", outraSessao, QString());
    chamar(Classe + "Processar", sessaoNome(), QString());
    for (int i = 0; i < 6000; ++i) {
        if (!resultado<QString>(Classe + "ProcessamentoStatus").isEmpty() && !chamar(*outro, Classe + "ProcessamentoStatus").toString().isEmpty())
            break;
        QThread::msleep(10);
    }
    EXPECT_EQ(resultado<QString>(Classe + "ProcessamentoStatus"), "Concluido");
    EXPECT_EQ(chamar(*outro, Classe + "ProcessamentoStatus").toString(), "Concluido");
    // Both jobs print all twelve instalments: each instalment keeps one number, whichever job drew
    // first, and no two instalments share one.
    QSet<QString> numeros;
    for (int l = 1; l <= 2; ++l)
        for (int p = 1; p <= 6; ++p) {
            const QVariantMap id{{"id", 100 * l + p}};
            numeros.insert(valor("SELECT documentoparcela FROM contareceber_parcelas WHERE id = :id", id).toString());
            EXPECT_EQ(valor("SELECT COUNT(DISTINCT nossonumero) FROM boletos WHERE contareceber_parcela_id = :id", id).toInt(), 1);
            EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos WHERE contareceber_parcela_id = :id", id).toInt(), 2);
        }
    EXPECT_EQ(numeros.size(), 12);
    EXPECT_GE(valor("SELECT nossonumero FROM boleto_configuracaos WHERE id = 3").toInt(), 22);
}

// Another session numbers one of the job's instalments while the job writes its block of numbers
// (its change still uncommitted, then committed): the instalment keeps the other session's number,
// on its slip too, and the job's other instalment takes a number of the job's own.
TEST_P(TServidorRelatorioBoletoTest, AnInstalmentNumberedElsewhereDuringTheJobsBlockKeepsThatNumber)
{
    configuracaoCriar(3, "237", "09", {{"nossonumero", "10"}});
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    recebivelCriar(100, 1, 1, QDate(2026, 3, 10), "1000.00");
    recebivelCriar(200, 1, 2, QDate(2026, 3, 20), "1000.00");
    Connection outra(bancoLocal());
    outra.open();
    outra.begin();
    outra.execute("UPDATE contareceber_parcelas SET documentoparcela = '77-7' WHERE id = 200");
    ASSERT_EQ(preparar(Marco2026()), 2);
    chamar(Classe + "Processar", sessaoNome(), QString());
    QThread::msleep(500);
    EXPECT_EQ(resultado<QString>(Classe + "ProcessamentoStatus"), "") << "the job waits on the instalment's row";
    outra.commit();

    ASSERT_EQ(trabalhoAguardar(Classe), "Concluido");
    EXPECT_EQ(valor("SELECT documentoparcela FROM contareceber_parcelas WHERE id = 200").toString(), "77-7");
    EXPECT_TRUE(coluna("nossonumero", 200).toString().contains("00000000077")) << coluna("nossonumero", 200).toString().toStdString();
    const QString proprio = valor("SELECT documentoparcela FROM contareceber_parcelas WHERE id = 100").toString();
    const qint64 numero = proprio.section(QLatin1Char('-'), 0, 0).toLongLong();
    EXPECT_GT(numero, 10) << proprio.toStdString();
    EXPECT_LE(numero, valor("SELECT nossonumero FROM boleto_configuracaos WHERE id = 3").toLongLong());
    EXPECT_TRUE(coluna("nossonumero", 100).toString().contains(QStringLiteral("%1").arg(numero, 11, 10, QLatin1Char('0'))))
        << coluna("nossonumero", 100).toString().toStdString();
}

// A job draws its configuration's numbers as one block before its first slip: one that fails
// after drawing leaves the block unused, and the next job draws after it, never from it.
TEST_P(TServidorRelatorioBoletoTest, AJobThatFailsAfterDrawingItsBlockLeavesTheNumbersUnused)
{
    configuracaoCriar(3, "237", "09", {{"nossonumero", "10"}});
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    recebivelCriar(100, 1, 1, QDate(2026, 3, 10), "1000.00");
    recebivelCriar(200, 1, 2, QDate(2026, 3, 20), "1000.00");
    falhaProvocar("contareceber_parcelas", "UPDATE");
    EXPECT_TRUE(executar(Marco2026()).startsWith("Erro: "));
    EXPECT_EQ(valor("SELECT nossonumero FROM boleto_configuracaos WHERE id = 3").toInt(), 12) << "one block of two";
    EXPECT_TRUE(valor("SELECT documentoparcela FROM contareceber_parcelas WHERE id = 100").toString().isEmpty());

    banco().execute("DROP TRIGGER falha_provocada_1");
    if (tipo() == DatabaseKind::Firebird)
        banco().execute("DROP EXCEPTION falha_provocada_1");
    ASSERT_EQ(executar(Marco2026()), "Concluido");
    EXPECT_TRUE(valor("SELECT documentoparcela FROM contareceber_parcelas WHERE id = 100").toString().startsWith("13-"));
    EXPECT_TRUE(valor("SELECT documentoparcela FROM contareceber_parcelas WHERE id = 200").toString().startsWith("14-"));
    EXPECT_EQ(valor("SELECT nossonumero FROM boleto_configuracaos WHERE id = 3").toInt(), 14);
}

// The numbers of the next block are written while a block's slips are made: a job that stops at
// its first slip leaves at most a hundred instalments numbered (the two blocks of fifty then under
// way), and the next job numbers the rest, past the numbers the stopped one drew.
TEST_P(TServidorRelatorioBoletoTest, AJobThatStopsAtItsFirstSlipLeavesAtMostTwoBlocksNumbered)
{
    configuracaoCriar(3, "237", "09", {{"nossonumero", "10"}});
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    constexpr int Parcelas = 250;
    for (int p = 1; p <= Parcelas; ++p)
        recebivelCriar(1000 + p, 1, p, QDate(2026, 3, 2).addDays(p % 28), "1000.00");
    recebivelCriar(999, 1, 0, QDate(2026, 3, 1), "1000.00"); // due first: its slip cannot be made
    banco().execute("UPDATE contareceber_parcelas SET documentoparcela = 'X9' WHERE id = 999");
    const QString status = executar(Marco2026());
    EXPECT_TRUE(status.contains(QStringLiteral("não é um nosso número"))) << status.toStdString();
    const int numeradas = valor("SELECT COUNT(*) FROM contareceber_parcelas WHERE documentoparcela <> 'X9'").toInt();
    EXPECT_GT(numeradas, 0);
    EXPECT_LE(numeradas, 100);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), 0);

    banco().execute("UPDATE contareceber_parcelas SET documentoparcela = NULL WHERE id = 999");
    ASSERT_EQ(executar(Marco2026()), "Concluido");
    EXPECT_EQ(valor("SELECT COUNT(DISTINCT documentoparcela) FROM contareceber_parcelas").toInt(), Parcelas + 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), Parcelas + 1);
}

// The session's former slips cannot be deleted: the job fails with the database's message before it
// draws a number, so no instalment is numbered, the counter stays and the former slip is kept.
TEST_P(TServidorRelatorioBoletoTest, AJobWhoseFormerSlipsCannotBeDeletedNumbersNoInstalment)
{
    configuracaoCriar(3, "237", "09", {{"nossonumero", "10"}});
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    recebivelCriar(100, 1, 1, QDate(2026, 3, 10), "1000.00");
    falhaProvocar("boletos", "DELETE"); // a new session: its former slip comes after
    inserir("boletos", {{"id", 900}, {"sessao", sessaoNome()}, {"datagravacao", QDateTime::currentDateTime()}});
    const QString status = executar(Marco2026());
    EXPECT_TRUE(status.startsWith("Erro: ")) << status.toStdString();
    EXPECT_TRUE(status.contains("falha provocada")) << status.toStdString();
    EXPECT_TRUE(valor("SELECT documentoparcela FROM contareceber_parcelas WHERE id = 100").toString().isEmpty());
    EXPECT_EQ(valor("SELECT nossonumero FROM boleto_configuracaos WHERE id = 3").toInt(), 10);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), 1);
}

// The slips are written while the later ones are still being made, all in one transaction: a slip
// that cannot be made, or a row that cannot be written, after the first parts have gone to the
// database rolls back every slip of the job.
TEST_P(TServidorRelatorioBoletoTest, AFailureInALaterPartOfTheSlipsRollsBackEverySlip)
{
    FixedClock relogio(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    configuracaoCriar(3, "237", "09");
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    // A part holds a hundred slips: the failing one, due last, comes in the third.
    constexpr int Parcelas = 250;
    for (int p = 1; p <= Parcelas; ++p)
        recebivelCriar(1000 + p, 1, p, p == Parcelas ? QDate(2026, 3, 31) : QDate(2026, 3, 1).addDays(p % 28), "1000.00");
    const struct {
        const char *caso;
        std::function<void()> provocar;
        const char *mensagem;
    } casos[] = {{"a slip that cannot be made",
                  [&] { banco().execute("UPDATE contareceber_parcelas SET documentoparcela = 'X9' WHERE id = 1250"); },
                  "não é um nosso número"},
                 {"a row that cannot be written",
                  [&] {
                      banco().execute("UPDATE contareceber_parcelas SET documentoparcela = NULL WHERE id = 1250");
                      falhaProvocar("boletos", "INSERT", "NEW.contareceber_parcela_id = 1250");
                  },
                  "falha provocada"}};
    for (const auto &c : casos) {
        c.provocar();
        const QString status = executar(Marco2026());
        EXPECT_TRUE(status.startsWith("Erro: ")) << c.caso << ": " << status.toStdString();
        EXPECT_TRUE(status.contains(QString::fromUtf8(c.mensagem))) << c.caso << ": " << status.toStdString();
        EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), 0) << c.caso;
    }
    banco().execute("DROP TRIGGER falha_provocada_1");
    if (tipo() == DatabaseKind::Firebird)
        banco().execute("DROP EXCEPTION falha_provocada_1");
    ASSERT_EQ(executar(Marco2026()), "Concluido");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), Parcelas);
}

// Rows handed over in parts by the thread that makes them: written in the order handed, under the
// ids of one draw, in one transaction. The maker's failure, or a row's that cannot be written, rolls
// back every part written before it, and after a failed write the maker's next part is refused.
TEST_P(TServidorRelatorioBoletoTest, RowsHandedOverInPartsAreWrittenInOrderAndAllOrNothing)
{
    falhaProvocar("boletos", "INSERT", "NEW.parcela = 999");
    const QString sessao = sessaoNome();
    constexpr int Partes = 3, PorParte = 4;
    const struct {
        const char *caso;
        int makerFalhaApos; // parts handed before the maker fails; -1: it does not
        bool linhaRuim; // the third part holds a row the database refuses
        const char *mensagem;
    } casos[] = {{"every part made and written", -1, false, ""},
                 {"the maker fails after two parts", 2, false, "feitura interrompida"},
                 {"a row of the third part cannot be written", -1, true, "falha provocada"}};
    for (const auto &c : casos) {
        Gravador g;
        LinhasEmPartes partes;
        std::promise<void> escritaFalhou;
        auto maker = std::async(std::launch::async, [&, falhou = escritaFalhou.get_future()]() mutable {
            partes.Prever(Partes * PorParte);
            for (int p = 0; p < Partes; ++p) {
                if (p == c.makerFalhaApos) {
                    partes.Falhar(std::make_exception_ptr(AppError(QStringLiteral("feitura interrompida"))));
                    return true;
                }
                std::vector<QVariantList> linhas;
                for (int k = 1; k <= PorParte; ++k)
                    linhas.push_back({sessao, c.linhaRuim && p == 2 && k == 2 ? 999 : p * PorParte + k});
                partes.Entregar({{"sessao", "parcela"}, std::move(linhas)});
            }
            if (!c.linhaRuim) {
                partes.Concluir();
                return true;
            }
            falhou.get();
            try {
                partes.Entregar({{"sessao", "parcela"}, {{sessao, 13}}});
                return false;
            } catch (const AppError &) {
                return true;
            }
        });
        QString erro;
        try {
            g.LinhasGravar(banco(), "boletos", partes);
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
        escritaFalhou.set_value();
        EXPECT_TRUE(maker.get()) << c.caso << ": the maker's part after the failed write";
        EXPECT_EQ(erro.isEmpty(), *c.mensagem == 0) << c.caso << ": " << erro.toStdString();
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << c.caso << ": " << erro.toStdString();
        if (!erro.isEmpty()) {
            EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), 0) << c.caso;
            continue;
        }
        QList<int> ordem;
        Reader r = banco().query("SELECT parcela FROM boletos ORDER BY id");
        while (r.next())
            ordem << r.value(0).toInt();
        QList<int> esperada;
        for (int k = 1; k <= Partes * PorParte; ++k)
            esperada << k;
        EXPECT_EQ(ordem, esperada) << c.caso;
        EXPECT_EQ(valor("SELECT MAX(id) - MIN(id) + 1 FROM boletos").toInt(), Partes * PorParte) << c.caso << ": ids of one draw";
        banco().execute("DELETE FROM boletos");
    }
}

// A job started again without a new preparation reads again what its slips are made of: a change
// made since the first job shows on its slips, and the instalments the first job numbered keep
// their numbers without drawing new ones.
TEST_P(TServidorRelatorioBoletoTest, AJobStartedAgainWithoutAPreparationReadsAnew)
{
    FixedClock relogio(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    configuracaoCriar(3, "237", "09", {{"nossonumero", "10"}});
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    recebivelCriar(100, 1, 1, QDate(2026, 3, 10), "1000.00");
    recebivelCriar(200, 1, 2, QDate(2026, 3, 20), "1000.00");
    ASSERT_EQ(executar(Marco2026()), "Concluido");
    const QString documento = valor("SELECT documentoparcela FROM contareceber_parcelas WHERE id = 100").toString();
    ASSERT_EQ(valor("SELECT nossonumero FROM boleto_configuracaos WHERE id = 3").toInt(), 12);

    banco().execute("UPDATE boleto_configuracaos SET nomecedente = 'Imobiliária Nova Era Ltda' WHERE id = 3");
    banco().execute("UPDATE locacaos SET multa = 5 WHERE id = 1");
    chamar(Classe + "Processar", sessaoNome(), QString());
    ASSERT_EQ(trabalhoAguardar(Classe), "Concluido");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), 2);
    EXPECT_EQ(coluna("nomecedente", 100).toString().toStdString(), std::string("Imobiliária Nova Era Ltda"));
    EXPECT_TRUE(coluna("instrucaoboleto", 100).toString().contains("Multa de: 5,00%")) << coluna("instrucaoboleto", 100).toString().toStdString();
    EXPECT_EQ(valor("SELECT documentoparcela FROM contareceber_parcelas WHERE id = 100").toString(), documento);
    EXPECT_EQ(valor("SELECT nossonumero FROM boleto_configuracaos WHERE id = 3").toInt(), 12);
}

// Customer-area jobs withhold the slips of a tenant whose rent is overdue longer than the setting.
TEST_P(TServidorRelatorioBoletoTest, TheCustomerAreaWithholdsSlipsOfLongOverdueRent)
{
    FixedClock relogio(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    banco().execute("UPDATE parametrizacaos SET siteboletobloquearvencido = 10");
    configuracaoCriar(3, "237", "09");
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    locacaoCriar(2, 20, {{"boleto_configuracao_id", 3}});
    recebivelCriar(110, 1, 1, QDate(2026, 3, 1).addDays(-11), "1000.00");
    recebivelCriar(111, 1, 2, QDate(2026, 3, 10), "1000.00");
    recebivelCriar(210, 2, 1, QDate(2026, 3, 1).addDays(-9), "1000.00");
    recebivelCriar(211, 2, 2, QDate(2026, 3, 10), "1000.00");
    QVariantMap parametros = Marco2026();
    parametros.insert("ClienteArea", "Sim");
    ASSERT_EQ(executar(parametros), "Concluido");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), 1);
    EXPECT_EQ(valor("SELECT contareceber_parcela_id FROM boletos").toInt(), 211);
    EXPECT_EQ(valor("SELECT nossonumero FROM boleto_configuracaos WHERE id = 3").toString(), "1");
    parametros.remove("ClienteArea");
    ASSERT_EQ(executar(parametros), "Concluido");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), 2) << "desktop jobs withhold only when set";
}

// Fine and interest for a new due date: none in the weekend's grace, days counted otherwise.
TEST_P(TServidorRelatorioBoletoTest, FineAndInterestAreRecalculatedForTheNewDueDate)
{
    configuracaoCriar(3, "237", "09");
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    recebivelCriar(100, 1, 1, QDate(2026, 3, 7), "1500.00"); // a Saturday
    recebivelCriar(200, 1, 2, QDate(2026, 3, 2), "1500.00");
    const struct {
        qint32 parcela;
        QDate agora;
        QString novo;
        Currency multa, juros;
    } casos[] = {
        {100, QDate(2026, 3, 9), "09/03/2026", Currency(), Currency()},                                       // Monday after a Saturday
        {100, QDate(2026, 3, 9), "08/03/2026", Currency(), Currency()},                                       // Sunday moves to Monday
        {200, QDate(2026, 3, 10), "12/03/2026", Currency::fromCents(3000), Currency::fromCents(495)},         // 2% and 0,033% x 10 days
        {200, QDate(2026, 3, 2), "12/03/2026", Currency(), Currency()},                                       // not due yet
    };
    for (const auto &caso : casos) {
        FixedClock relogio(QDateTime(caso.agora, QTime(18, 0)));
        banco().execute("UPDATE contareceber_parcelas SET multa = 99, juros = 99");
        QVariantMap parametros = Marco2026();
        parametros.insert({{"TabelaId", QString::number(caso.parcela)}, {"Vencimento", caso.novo}, {"CalcularMultaJuros", "Sim"}});
        preparar(parametros);
        EXPECT_EQ(dinheiro("SELECT multa FROM contareceber_parcelas WHERE id = :id", {{"id", caso.parcela}}), caso.multa) << caso.novo.toStdString();
        EXPECT_EQ(dinheiro("SELECT juros FROM contareceber_parcelas WHERE id = :id", {{"id", caso.parcela}}), caso.juros) << caso.novo.toStdString();
    }
}

TEST_P(TServidorRelatorioBoletoTest, TheCustomMessageReachesOnlyTheCallersSlips)
{
    inserir("boletos", {{"id", 1}, {"sessao", sessaoNome()}});
    inserir("boletos", {{"id", 2}, {"sessao", "outra"}});
    chamar(Classe + "MensagemPersonalizadaDefinir", QStringLiteral("Feliz Natal, d'Ávila"));
    EXPECT_EQ(valor("SELECT mensagempersonalizada FROM boletos WHERE id = 1").toString(), QStringLiteral("Feliz Natal, d'Ávila"));
    EXPECT_TRUE(valor("SELECT mensagempersonalizada FROM boletos WHERE id = 2").isNull());
    chamar(Classe + "DeletarTodos", sessaoNome(), QString());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boletos").toInt(), 1);
}

TEST_P(TServidorRelatorioBoletoTest, AnInstalmentsNoteIsInsertedOnceThenUpdated)
{
    locacaoCriar(1, 10);
    recebivelCriar(100, 1, 3, QDate(2026, 3, 10), "1500.00");
    EXPECT_EQ(resultado<QString>(Classe + "GetParcelaAnotacao", qint32(3), qint32(100)), "");
    chamar(Classe + "SetParcelaAnotacao", qint32(3), qint32(1), qint32(100), QStringLiteral("Pagar na portaria"));
    chamar(Classe + "SetParcelaAnotacao", qint32(3), qint32(1), qint32(100), QStringLiteral("Pagar com o síndico"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM anotacaos").toInt(), 1);
    EXPECT_EQ(resultado<QString>(Classe + "GetParcelaAnotacao", qint32(3), qint32(100)), QStringLiteral("Pagar com o síndico"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM anotacao_enviados").toInt(), 1);
}

// The account's "Exibir multa e juros em" passes the contract's 0,033 % a day as the rate or as the
// amount; bank 341's remittance holds an amount a day, so both reach the bank as 0,50 of the slip's
// 1.505,00 (the rate went as 0,03).
TEST_P(TServidorRelatorioBoletoTest, TheInterestReachesBank341AsTheAmountADayWhateverTheAccountGivesIt)
{
    FixedClock relogio(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    for (const char *tipo : {"Porcentagem", "Reais"}) {
        SCOPED_TRACE(tipo);
        banco().execute("DELETE FROM boletos");
        banco().execute("DELETE FROM contareceber_parcelas");
        banco().execute("DELETE FROM contarecebers");
        banco().execute("DELETE FROM boleto_configuracaos");
        configuracaoCriar(3, "341", "109", {{"remessajurosmultavalortipo", tipo}, {"remessajurosmultaexibir", "Sim"}});
        if (valor("SELECT COUNT(*) FROM locacaos WHERE id = 1").toInt() == 0)
            locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
        recebivelCriar(100, 1, 2, QDate(2026, 3, 10), "1500.00");
        recebivelCriar(101, 1, 2, QDate(2026, 3, 10), "5.00", {}, 13);
        ASSERT_EQ(executar(Marco2026()), "Concluido");
        const QStringList linhas = resultado<QString>(Classe + "RemessaArquivoGerar", sessaoNome()).split(QStringLiteral("\r\n"));
        ASSERT_GT(linhas.size(), 2);
        EXPECT_EQ(linhas[1].mid(126, 13), QStringLiteral("0000000150500")) << "the slip's face value";
        EXPECT_EQ(linhas[1].mid(160, 13), QStringLiteral("0000000000050"));
        EXPECT_EQ(linhas[1].mid(385, 6), QStringLiteral("110326")) << "from the day after the due date";
    }
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(TServidorRelatorioBoletoTest);

namespace {

class BancosTest : public BoletoTeste {};

// One rental slip for each kind of configuration: the bar codes verify, each instalment keeps the
// our number its bank's form gives it, and the remittance is byte for byte the golden file (the
// same on both databases).
TEST_P(BancosTest, EachBanksSlipAndRemittance)
{
    FixedClock relogio(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    const struct {
        qint32 configuracao;
        QString banco, carteira;
        QVariantMap campos;
        QString documento; // the instalment's document after the job, as a pattern
        QString arquivo;
    } casos[] = {
        {3, "237", "09", {}, "^1-\\d$", "237-cnab400.rem"},
        {4, "001", "17-051", {{"codigocedente", "7654321"}, {"remessajurosmultaexibir", "Sim"}}, "^1-\\w$", "001-17-051-cnab240.rem"},
        {5, "756", "01", {{"agencia", "4321"}, {"agenciadigito", "9"}, {"contacorrente", "654321"}, {"contacorrentedigito", "0"},
                          {"codigocedente", "123456"}, {"codigocedentedigito", "7"}, {"remessaboletoemissao", "2"},
                          {"remessajurosmultaexibir", "Sim"}},
         "^2600001-\\d$", "756-01-cnab400.rem"},
        {6, "748", "Simples - Cobrança com registro", {{"agencia", "0101"}, {"codigocedente", "1234567"}, {"remessanumero", 7},
                                                      {"remessaboletoemissao", "2"}},
         "^2600001-\\d$", "748-cnab400.rem"},
    };
    int locacao = 0;
    for (const auto &caso : casos) {
        ++locacao;
        configuracaoCriar(caso.configuracao, caso.banco, caso.carteira, caso.campos);
        locacaoCriar(locacao, 10 * locacao, {{"boleto_configuracao_id", caso.configuracao}});
        recebivelCriar(100 * locacao, locacao, 2, QDate(2026, 3, 10), "1500.00");
        recebivelCriar(100 * locacao + 1, locacao, 2, QDate(2026, 3, 10), "5.00", {}, 13);
        QVariantMap parametros = Marco2026();
        parametros.insert("BoletoConfiguracaoId", QString::number(caso.configuracao));
        ASSERT_EQ(executar(parametros), "Concluido") << caso.arquivo.toStdString();
        const qint32 parcela = 100 * locacao;
        const QString barras = coluna("codigobarras", parcela).toString();
        EXPECT_TRUE(barras.startsWith(caso.banco)) << caso.arquivo.toStdString();
        EXPECT_TRUE(CodigoBarraValido(barras)) << caso.arquivo.toStdString() << " " << barras.toStdString();
        EXPECT_TRUE(LinhaDigitavelConfere(coluna("linhadigitavel", parcela).toString(), barras)) << caso.arquivo.toStdString();
        const QString documento = valor("SELECT documentoparcela FROM contareceber_parcelas WHERE id = :id", {{"id", parcela}}).toString();
        EXPECT_TRUE(QRegularExpression(caso.documento).match(documento).hasMatch()) << caso.arquivo.toStdString() << " " << documento.toStdString();

        const QString remessa = resultado<QString>(Classe + "RemessaArquivoGerar", sessaoNome());
        const QByteArray bytes = QStringEncoder("windows-1252").encode(remessa);
        const QString golden = QStringLiteral(TAVREL_FIXTURES "/server/boletos/") + caso.arquivo;
        if (qEnvironmentVariableIsSet("TAVREL_GOLDEN_GRAVAR")) {
            QFile saida(golden);
            ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
            saida.write(bytes);
        }
        QFile esperado(golden);
        ASSERT_TRUE(esperado.open(QIODevice::ReadOnly)) << golden.toStdString();
        EXPECT_EQ(bytes.toStdString(), esperado.readAll().toStdString()) << caso.arquivo.toStdString();
    }
}

// Bank 748's our number carries its issue year: a December slip computed again in January keeps its
// our number and bar code, and draws no new number.
TEST_P(BancosTest, A748SlipRecomputedAYearLaterKeepsItsOurNumberAndBarCode)
{
    FixedClock relogio(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    configuracaoCriar(6, "748", "Simples - Cobrança com registro", {{"agencia", "0101"}, {"codigocedente", "1234567"}});
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 6}});
    recebivelCriar(100, 1, 11, QDate(2027, 1, 10), "1500.00");
    const QVariantMap janeiro{{"DataInicial", "01/01/2027"}, {"DataFinal", "31/01/2027"}};
    ASSERT_EQ(executar(janeiro), "Concluido");
    const QString documento = valor("SELECT documentoparcela FROM contareceber_parcelas WHERE id = 100").toString();
    EXPECT_TRUE(QRegularExpression("^2600001-\\d$").match(documento).hasMatch()) << documento.toStdString();
    const QString barras = coluna("codigobarras", 100).toString();
    const QString impresso = coluna("nossonumero", 100).toString();
    EXPECT_EQ(impresso, "26/300001-" + documento.right(1));
    EXPECT_EQ(barras.mid(21, 8), "26300001");

    Clock::fix(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
    ASSERT_EQ(executar(janeiro), "Concluido");
    EXPECT_EQ(valor("SELECT documentoparcela FROM contareceber_parcelas WHERE id = 100").toString(), documento);
    EXPECT_EQ(coluna("codigobarras", 100).toString(), barras);
    EXPECT_EQ(coluna("nossonumero", 100).toString(), impresso);
    EXPECT_EQ(valor("SELECT nossonumero FROM boleto_configuracaos WHERE id = 6").toString(), "1");
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(BancosTest);

} // namespace

namespace {

// A session of its own that prepared the month's slips: its remittance files, taken together with
// another session's.
class SessaoRemessa {
public:
    explicit SessaoRemessa(std::unique_ptr<RemoteConnection> conexao) : m_conexao(std::move(conexao)) {}
    QString sessao() { return m_conexao->callWith(QStringLiteral("TServidorUtils.SessaoNome")).last().toString(); }
    QString processar(const QString &filtro)
    {
        const QString classe = QStringLiteral("TServidorRelatorioBoleto.");
        m_conexao->callWith(classe + "ProcessamentoPreparar", filtro);
        m_conexao->callWith(classe + "Processar", sessao(), QString());
        QString status;
        for (int i = 0; i < 6000 && status.isEmpty(); ++i) {
            status = m_conexao->callWith(classe + "ProcessamentoStatus").last().toString();
            if (status.isEmpty())
                QThread::msleep(10);
        }
        return status;
    }
    // The numbers (header positions 111-117) of `quantas` files taken one after another.
    QStringList arquivos(int quantas)
    {
        QStringList numeros;
        for (int i = 0; i < quantas; ++i)
            numeros << m_conexao->callWith(QStringLiteral("TServidorRelatorioBoleto.RemessaArquivoGerar"), sessao()).last().toString().mid(110, 7);
        return numeros;
    }

private:
    std::unique_ptr<RemoteConnection> m_conexao;
};

} // namespace

// Two users saving remittance files of one account at the same moment never get the same number:
// each file takes the account's next one as it is made.
TEST_P(TServidorRelatorioBoletoTest, TwoSessionsSavingRemittanceFilesAtOnceGetDistinctNumbers)
{
    configuracaoCriar(3, "237", "09");
    locacaoCriar(1, 10, {{"boleto_configuracao_id", 3}});
    recebivelCriar(100, 1, 1, QDate(2026, 3, 10), "1000.00");
    constexpr int Arquivos = 6;
    // Each session on a thread of its own (its connection made there), both taking files together
    // once both have their slips.
    QStringList numerosPrimeira, numerosSegunda;
    QString statusPrimeira, statusSegunda;
    std::atomic<int> prontas = 0;
    const auto lado = [&](QStringList &numeros, QString &status) {
        return [&] {
            SessaoRemessa s(clienteNovo());
            status = s.processar(json(Marco2026()));
            ++prontas;
            while (prontas < 2)
                std::this_thread::yield();
            if (status == QLatin1String("Concluido"))
                numeros = s.arquivos(Arquivos);
        };
    };
    std::thread a(lado(numerosPrimeira, statusPrimeira));
    std::thread b(lado(numerosSegunda, statusSegunda));
    a.join();
    b.join();
    ASSERT_EQ(statusPrimeira, "Concluido");
    ASSERT_EQ(statusSegunda, "Concluido");
    QStringList todos = numerosPrimeira + numerosSegunda;
    todos.sort();
    QStringList esperados;
    for (int n = 37; n < 37 + 2 * Arquivos; ++n)
        esperados << QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'));
    EXPECT_EQ(todos, esperados) << (numerosPrimeira.join(' ') + " | " + numerosSegunda.join(' ')).toStdString();
    EXPECT_EQ(valor("SELECT remessanumero FROM boleto_configuracaos WHERE id = 3").toInt(), 37 + 2 * Arquivos);
    EXPECT_EQ(valor("SELECT remessanumeroarquivodia FROM boleto_configuracaos WHERE id = 3").toInt(), 2 * Arquivos - 1);
}

// The slip configuration a batch selects is a value: bound, never written into the statement, so
// one prepared statement serves every configuration (the statements are kept by their text).
TEST(BoletoSelecaoTest, TheConfigurationIsBoundNotWrittenIntoTheText)
{
    for (const DatabaseKind tipo : {DatabaseKind::Firebird, DatabaseKind::MySQL})
        for (const bool semConfiguracao : {false, true}) {
            BoletoFiltro filtro;
            filtro.BoletoConfiguracaoId = 987654;
            filtro.BoletoNullIncluir = semConfiguracao;
            const BoletoSelecao s = BoletoSelecaoMontar(tipo, filtro);
            EXPECT_FALSE(s.Sql.contains(QStringLiteral("987654"))) << s.Sql.toStdString();
            EXPECT_EQ(s.Parametros.value(QStringLiteral("boleto_configuracao_id")).toLongLong(), 987654);
        }
}
