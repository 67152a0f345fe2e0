#include "server/services/documents/ProcessamentoTrabalho.h"

#include "common/ThreadExecute.h"
#include "platform/core/Errors.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

QString Final(ProcessamentoTrabalho &t)
{
    QElapsedTimer relogio;
    relogio.start();
    while (t.Status().isEmpty() && relogio.elapsed() < 10000)
        QThread::msleep(1);
    return t.Status();
}

} // namespace

// While a job runs neither a preparation nor a start is taken; afterwards both are.
TEST(ProcessamentoTrabalho, ASecondPreparationOrStartWhileAJobRunsIsRefused)
{
    auto t = std::make_shared<ProcessamentoTrabalho>();
    QSemaphore liberar, comecou;
    t->Iniciar(
        [&] {
            comecou.release();
            liberar.acquire();
        },
        [](const QString &) {});
    comecou.acquire();
    EXPECT_TRUE(t->Executando());
    EXPECT_EQ(t->Status(), "");
    EXPECT_THROW(t->Preparar(), AppError);
    EXPECT_THROW(t->Iniciar([] {}, [](const QString &) {}), AppError);
    liberar.release();
    EXPECT_EQ(Final(*t), "Concluido");
    EXPECT_NO_THROW(t->Preparar());
    EXPECT_EQ(t->Status(), "");
}

// A cancel stops the job at its next document with the cancel's message; a cancel with no job
// running changes nothing, and the next job runs whole.
TEST(ProcessamentoTrabalho, ACancelStopsTheJobAtItsNextDocumentAndTheNextJobRunsWhole)
{
    auto t = std::make_shared<ProcessamentoTrabalho>();
    QSemaphore comecou;
    std::atomic<int> documentos{0};
    const auto corpo = [&] {
        comecou.release();
        for (int i = 1; i <= 5000; ++i) {
            QThread::usleep(200);
            t->ProgressoDefinir(i);
            documentos = i;
        }
    };
    t->Iniciar(corpo, [](const QString &) {});
    comecou.acquire();
    t->Cancelar();
    EXPECT_EQ(Final(*t), "Erro: Processamento cancelado.");
    EXPECT_LT(documentos.load(), 5000);

    t->Cancelar(); // nothing runs: not kept for the next job
    t->Preparar();
    t->Iniciar(corpo, [](const QString &) {});
    comecou.acquire();
    EXPECT_EQ(Final(*t), "Concluido");
    EXPECT_EQ(documentos.load(), 5000);
    EXPECT_EQ(t->Progresso(), 5000);
}

// A failure publishes "Erro: " + message after the failure handler ran, even when the handler fails.
TEST(ProcessamentoTrabalho, AFailurePublishesItsMessageLastEvenWhenLoggingFails)
{
    auto t = std::make_shared<ProcessamentoTrabalho>();
    QString registrado;
    t->Iniciar([] { throw AppError(QStringLiteral("tabela trancada")); },
               [&](const QString &m) {
                   registrado = m;
                   throw AppError(QStringLiteral("disco cheio"));
               });
    EXPECT_EQ(Final(*t), "Erro: tabela trancada");
    EXPECT_EQ(registrado, "tabela trancada");
}

// The owner lets go while the worker still runs (a session ending mid-job): the worker's share
// keeps what it uses alive until it has published its status.
TEST(ProcessamentoTrabalho, TheOwnerLettingGoMidJobFreesNothingInUse)
{
    QSemaphore liberar, comecou;
    auto dados = std::make_shared<std::vector<int>>(1000, 7);
    std::weak_ptr<ProcessamentoTrabalho> observado;
    {
        auto t = std::make_shared<ProcessamentoTrabalho>();
        observado = t;
        t->Iniciar(
            [&, dados, t = t.get()] {
                comecou.release();
                liberar.acquire();
                for (int &v : *dados)
                    ++v;
                t->ProgressoDefinir(int(dados->size()));
            },
            [](const QString &) {});
        comecou.acquire();
    }
    EXPECT_FALSE(observado.expired()) << "the worker holds its share";
    liberar.release();
    TThreadExecute::AguardarTodas();
    EXPECT_TRUE(observado.expired());
    EXPECT_EQ(dados->front(), 8);
}
