/*
 * Supplies the data and job calls that slip tests build on. SetUp stores two owners and one
 * tenant, and the create methods then add a slip configuration, a rental with its property and
 * shares, and receivables with one instalment each, using fixed ids so that tests can name rows
 * directly. The job methods take a report class, hand it parameters as JSON and wait for its
 * status. The configuration and the owners must exist before a rental refers to them.
 */
#include "tests/server/services/documents/BoletoTeste.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

void BoletoTeste::SetUp()
{
    ServicoTeste::SetUp();
    if (IsSkipped()) // no database of this kind here
        return;
    // Two owners are stored because locacaoCriar numbers a property's shares by owner from 1 up; a
    // rental with more than two shares needs further owners first.
    inserir("proprietarios", {{"id", 1}, {"nomerazao", "Ana Proprietária"}, {"cpfcnpj", "111.444.777-35"}});
    inserir("proprietarios", {{"id", 2}, {"nomerazao", "Bruno Sócio"}, {"cpfcnpj", "222.333.444-05"}});
    inserir("inquilinocompradors", com(Carla(), {{"id", 1}, {"codigo", 501}}));
}

// The tenant's data without ids, which SetUp adds when it stores her as tenant 1.
QVariantMap BoletoTeste::Carla()
{
    return {{"nomerazao", "Carla Inquilina"},
            {"cpfcnpj", "529.982.247-25"},
            {"endereco", "Avenida Brasil"},
            {"numero", "1500"},
            {"complemento", "Apto 12"},
            {"bairro", "Jardim América"},
            {"cep", "01430-000"},
            {"cidade", "São Paulo"},
            {"uf", "SP"}};
}

void BoletoTeste::configuracaoCriar(qint32 id, const QString &banco, const QString &carteira, const QVariantMap &campos)
{
    inserir("boleto_configuracaos", com({{"id", id},
                                          {"nomecedente", "Imobiliária Vila Nova Ltda"},
                                          {"numerobanco", banco},
                                          {"carteira", carteira},
                                          {"agencia", "1234"},
                                          {"agenciadigito", "5"},
                                          {"contacorrente", "98765"},
                                          {"contacorrentedigito", "4"},
                                          {"codigocedente", "4271593"},
                                          {"cedentecpfcnpj", "11.222.333/0001-81"},
                                          {"remessanumero", 37},
                                          {"remessajurosmultavalortipo", "Porcentagem"},
                                          {"contraapresentacao", "Não"},
                                          {"nossonumero", "0"}},
                                         campos));
}

// Creates the property before the rental that points to it, then ties the rental to tenant 1 and
// divides the property among the owners.
void BoletoTeste::locacaoCriar(qint32 id, qint32 imovel, const QVariantMap &campos, int partilhas)
{
    imovelCriar(imovel, {{"cep", "80010-000"}});
    inserir("locacaos", com({{"id", id},
                             {"imovel_id", imovel},
                             {"indicereajuste_id", 1},
                             {"contratonumero", 700 + id},
                             {"datacontrato", QDate(2026, 1, 5)},
                             {"datacontratofinal", QDate(2028, 1, 4)},
                             {"contratoindeterminado", "Não"},
                             {"valorlocacao", 1500},
                             {"vencto1aluguel", QDate(2026, 2, 10)},
                             {"vigencia", 24},
                             {"tipogarantia", "Fiador"},
                             {"status", "Ativo"},
                             {"multa", 2.0},
                             {"multaapos", 1},
                             {"juros", 0.033},
                             {"jurosapos", 1},
                             {"correspondenciainquilino", "Sim"},
                             {"modorecebimento", "CORRESPONDENCIA"}},
                            campos));
    // The link takes the rental's own id, so a test that adds another tenant has to choose an id
    // that no rental uses.
    inserir("locacao_inquilinos", {{"id", id}, {"locacao_id", id}, {"inquilinocomprador_id", 1}});
    // Owners 1 to partilhas get equal parts. Property 10 with two shares gives rows 101 and 102 at
    // 50 percent each; with 0 no share is written.
    for (int p = 1; p <= partilhas; ++p)
        inserir("imovel_partilhas", {{"id", imovel * 10 + p}, {"imovel_id", imovel}, {"proprietario_id", p}, {"porcentagem", 100.0 / partilhas}});
}

// Writes a receivable and its single instalment under the same id, so one number finds both rows.
// The extra campos go to the instalment only; to change the receivable, a test has to update it
// afterwards.
void BoletoTeste::recebivelCriar(qint32 id, qint32 locacao, qint32 parcela, const QDate &vencimento, const QString &valor,
                                 const QString &tipoReceita, const QVariant &evento, const QVariantMap &campos)
{
    // A given evento makes this an event line: the type becomes EVENTO and tipoReceita is ignored.
    inserir("contarecebers", {{"id", id},
                              {"documento", QStringLiteral("ALUG-%1").arg(locacao)},
                              {"dataemissao", QDate(2026, 1, 5)},
                              {"datacompetencia", QDate(2026, 1, 5)},
                              {"parcelamento_id", 1},
                              {"valor", valor},
                              {"status", "Pendente"},
                              {"locacao_id", locacao},
                              {"inquilinocomprador_id", 1},
                              {"tiporeceita", evento.isValid() ? QStringLiteral("EVENTO") : tipoReceita},
                              {"locacao_evento_id", evento}});
    // The period covers the month up to the day before the due date: an instalment due 10 May runs
    // from 10 April to 9 May.
    inserir("contareceber_parcelas", com({{"id", id},
                                          {"contareceber_id", id},
                                          {"parcela", parcela},
                                          {"valorparcela", valor},
                                          {"vencimento", vencimento},
                                          {"periodoinicio", vencimento.addMonths(-1)},
                                          {"periodofim", vencimento.addDays(-1)},
                                          {"ok", "Não"}},
                                         campos));
}

QString BoletoTeste::sessaoNome()
{
    return resultado<QString>(QStringLiteral("TServidorUtils.SessaoNome"));
}

QString BoletoTeste::json(const QVariantMap &parametros)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(parametros)).toJson(QJsonDocument::Compact));
}

// The method name is appended directly, so classe has to end with its dot, as in
// "TServidorRelatorioBoleto.".
qint32 BoletoTeste::trabalhoPreparar(const QString &classe, const QVariantMap &parametros)
{
    return resultado<qint32>(classe + QStringLiteral("ProcessamentoPreparar"), json(parametros));
}

// Asks for the status every 10 ms until it is not empty. After 60 seconds it gives up and returns
// the empty text, which a caller has to tell from a finished job.
QString BoletoTeste::trabalhoAguardar(const QString &classe)
{
    QElapsedTimer relogio;
    relogio.start();
    QString status;
    while ((status = resultado<QString>(classe + QStringLiteral("ProcessamentoStatus"))).isEmpty() && relogio.elapsed() < 60000)
        QThread::msleep(10);
    return status;
}

qint32 BoletoTeste::preparar(const QVariantMap &parametros)
{
    return trabalhoPreparar(QStringLiteral("TServidorRelatorioBoleto."), parametros);
}

QString BoletoTeste::executar(const QVariantMap &parametros, const QString &vencimento)
{
    // A new session name is asked for on each call, and the rows of the job are stored under it.
    return trabalhoExecutar(QStringLiteral("TServidorRelatorioBoleto."), parametros, sessaoNome(), vencimento);
}

// Reads one column of an instalment's slip. The column name goes into the SQL text, as it cannot
// be bound. The session is not part of the condition, so the result is definite only while one
// session holds a slip of that instalment.
QVariant BoletoTeste::coluna(const QString &nome, qint32 parcela)
{
    return valor(QStringLiteral("SELECT %1 FROM boletos WHERE contareceber_parcela_id = :p").arg(nome), {{"p", parcela}});
}
