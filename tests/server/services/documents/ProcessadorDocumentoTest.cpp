#include "server/services/documents/ProcessadorDocumento.h"

#include "common/ThreadExecute.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A processor whose job works on the processor's own data, as the real ones do.
class ProcessadorTeste : public ProcessadorDocumento {
public:
    int Preparar(const QString &) override { return 0; }

    void Processar(QSemaphore *comecou = nullptr, QSemaphore *liberar = nullptr)
    {
        Iniciar(QStringLiteral("ProcessadorTeste"), [this, comecou, liberar] {
            if (comecou)
                comecou->release();
            if (liberar)
                liberar->acquire();
            for (int &v : m_dados)
                ++v;
            m_trabalho->ProgressoDefinir(int(m_dados.size()));
        });
    }

    std::vector<int> m_dados = std::vector<int>(1000, 7);
};

QString Final(ProcessamentoTrabalho &t)
{
    QElapsedTimer relogio;
    relogio.start();
    while (t.Status().isEmpty() && relogio.elapsed() < 10000)
        QThread::yieldCurrentThread();
    return t.Status();
}

} // namespace

// The session ends mid-job: its share of the processor goes while the worker still uses the
// processor's data; the worker's share keeps it alive until the job has ended.
TEST(ProcessadorDocumento, ASessionEndedMidJobFreesNothingInUse)
{
    QSemaphore comecou, liberar;
    auto processador = std::make_shared<ProcessadorTeste>();
    std::weak_ptr<ProcessadorTeste> observado = processador;
    const std::shared_ptr<ProcessamentoTrabalho> trabalho = processador->Trabalho().shared_from_this();
    processador->Processar(&comecou, &liberar);
    comecou.acquire();
    processador.reset();
    EXPECT_FALSE(observado.expired()) << "the worker holds its share";
    liberar.release();
    EXPECT_EQ(Final(*trabalho), "Concluido");
    EXPECT_EQ(trabalho->Progresso(), 1000);
    TThreadExecute::AguardarTodas();
    EXPECT_TRUE(observado.expired());
}

// The session lets go of the processor the moment the final status shows, while the worker may
// still be unwinding: whichever lets go last frees it, and nothing touches it afterwards. Many
// rounds, so the two orders both occur.
TEST(ProcessadorDocumento, AProcessorFreedRightAfterTheFinalStatus)
{
    for (int rodada = 0; rodada < 300; ++rodada) {
        auto processador = std::make_shared<ProcessadorTeste>();
        std::weak_ptr<ProcessadorTeste> observado = processador;
        processador->Processar();
        ASSERT_EQ(Final(processador->Trabalho()), "Concluido") << rodada;
        processador.reset();
        TThreadExecute::AguardarTodas();
        ASSERT_TRUE(observado.expired()) << rodada;
    }
}
