/*
 * Tests three pieces of the customer area without a server or a database: the reading of dates and
 * periods, the reservation of session names, and the runner that waits for a job up to a deadline.
 * Times are passed in as arguments or kept to short sleeps, so 96 hours of reservations take no
 * real waiting. The runner is driven by a small processor whose job only sleeps.
 */
#include "common/ThreadExecute.h"
#include "platform/core/Errors.h"
#include "server/services/customerarea/ClienteAreaDatas.h"
#include "server/services/customerarea/ClienteAreaSessoes.h"
#include "server/services/customerarea/TrabalhoExecutar.h"
#include "server/services/documents/ProcessadorDocumento.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(ClienteAreaDatasTest, DashesSlashesAndAYearFirst)
{
    const QDate maio10(2024, 5, 10);
    // The year may stand at either end, with dashes or slashes, and outer spaces are ignored. Days
    // that do not exist, such as 31 February, give no date instead of rolling over into March.
    const struct {
        const char *texto;
        std::optional<QDate> data;
    } casos[] = {
        {"2024-05-10", maio10}, {"10-05-2024", maio10}, {"10/05/2024", maio10}, {"2024/05/10", maio10}, {" 2024-05-10 ", maio10},
        {"31-02-2024", std::nullopt}, {"2024-02-31", std::nullopt}, {"05-2024", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(ClienteAreaData(QString::fromUtf8(caso.texto)), caso.data) << caso.texto;

    const auto periodo = ClienteAreaPeriodo(QStringLiteral("2024-05-01|31-05-2024"));
    // An ASSERT, because the next lines dereference the period.
    ASSERT_TRUE(periodo);
    EXPECT_EQ(periodo->first, QDate(2024, 5, 1));
    EXPECT_EQ(periodo->second, QDate(2024, 5, 31));
    for (const char *ruim : {"2024-05-01", "2024-05-01|", "2024-05-01|2024-05-31|2024-06-30", "|"})
        EXPECT_FALSE(ClienteAreaPeriodo(QString::fromUtf8(ruim))) << ruim;
}

// A name belongs to the token that used it first until 48 hours after that token's last use.
TEST(ClienteAreaSessoesTest, ANameIsTheFirstTokensUntil48HoursAfterItsLastUse)
{
    // The clock starts at hour 0 with `a`, whose use at hour 47 renews the hold. At hour 94 only
    // 47 hours have passed, so `b` is refused, and that refusal renews nothing: at hour 95 the 48
    // hours are complete and `b` takes the name. One hour later `a` is the one refused.
    ClienteAreaSessoes sessoes;
    const QDateTime t0(QDate(2024, 5, 10), QTime(8, 0));
    const QByteArray a = "resumo-a", b = "resumo-b";
    EXPECT_TRUE(sessoes.Reservar("acme", "S1", a, t0));
    EXPECT_FALSE(sessoes.Reservar("acme", "S1", b, t0.addSecs(3600)));
    EXPECT_TRUE(sessoes.Reservar("outra", "S1", b, t0.addSecs(3600))) << "each account has its own names";
    EXPECT_TRUE(sessoes.Reservar("acme", "S1", a, t0.addSecs(47 * 3600)));
    EXPECT_FALSE(sessoes.Reservar("acme", "S1", b, t0.addSecs(94 * 3600))) << "47 hours after the last use";
    EXPECT_TRUE(sessoes.Reservar("acme", "S1", b, t0.addSecs(95 * 3600)));
    EXPECT_FALSE(sessoes.Reservar("acme", "S1", a, t0.addSecs(96 * 3600)));
}

// A job that sleeps: the runner's deadline and outcomes, without a database.
class ProcessadorEspera : public ProcessadorDocumento {
public:
    // The text is not JSON here but the job's length in milliseconds; "ilegivel" stands for
    // parameters that cannot be read.
    int Preparar(const QString &json) override
    {
        if (json == QLatin1String("ilegivel"))
            throw AppError(QStringLiteral("Erro ao ler os parâmetros"));
        m_trabalho->Preparar();
        m_espera = json.toInt();
        return 1;
    }
    void Processar()
    {
        // Copied so that the job does not touch the processor's member from its own thread.
        const int espera = m_espera;
        Iniciar(QStringLiteral("LogEspera"), [espera] { QThread::msleep(quint64(espera)); });
    }

private:
    int m_espera = 0;
};

QString executar(const QString &json, std::chrono::milliseconds prazo)
{
    const auto processador = std::make_shared<ProcessadorEspera>();
    return TrabalhoExecutar(processador, json, [&] { processador->Processar(); }, prazo, std::chrono::milliseconds(20));
}

TEST(TrabalhoExecutarTest, TheJobsEndOrTheDeadline)
{
    EXPECT_EQ(executar(QStringLiteral("50"), std::chrono::milliseconds(5000)), "Processamento Concluido");
    EXPECT_EQ(executar(QStringLiteral("ilegivel"), std::chrono::milliseconds(5000)), "") << "the preparation failed";
    // The job sleeps 1000 ms against a deadline of 200 ms, so the call returns with the deadline's
    // message while the job is still asleep.
    EXPECT_EQ(executar(QStringLiteral("1000"), std::chrono::milliseconds(200)), QStringLiteral("Erro: ") + PrazoExcedido)
        << "the job runs on; the call does not wait for it";
    // Waits for the job left running above, so that it does not reach into later tests or the end
    // of the process.
    TThreadExecute::AguardarTodas();
}

} // namespace
