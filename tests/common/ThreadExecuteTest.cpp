#include "common/ThreadExecute.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Polls the handle as the property screen does, for at most five seconds.
bool concluiu(const TThreadExecute &t)
{
    for (int i = 0; i < 500; ++i) {
        if (t.StatusThread() == TThreadExecuteStatus::thConcluido)
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(TThreadExecuteTest, ARaisingClosureEndsConcludedQuietlyAndTheStatusOutlivesTheThread)
{
    std::promise<void> liberar;
    std::shared_future<void> liberado = liberar.get_future().share();
    TThreadExecute t;
    EXPECT_EQ(t.StatusThread(), TThreadExecuteStatus::thConcluido) << "a handle of no thread";
    EXPECT_NO_THROW(t = TThreadExecute::Criar([liberado] {
        liberado.wait();
        throw std::runtime_error("falha do trabalho");
    }));
    EXPECT_EQ(t.StatusThread(), TThreadExecuteStatus::thExecutando);
    EXPECT_GE(TThreadExecute::EmExecucao(), 1);
    liberar.set_value();
    EXPECT_TRUE(concluiu(t));

    TThreadExecute::AguardarTodas(); // the thread is joined and gone
    EXPECT_EQ(TThreadExecute::EmExecucao(), 0);
    const TThreadExecute copia = t;
    EXPECT_EQ(copia.StatusThread(), TThreadExecuteStatus::thConcluido);
}

TEST(TThreadExecuteTest, TwoThreadsRunIndependently)
{
    // The first waits for the second: if either started only after the other ended, both would hang.
    std::promise<void> segundoChegou;
    std::shared_future<void> chegada = segundoChegou.get_future().share();
    std::atomic<bool> primeiroViu{false};
    const TThreadExecute primeiro = TThreadExecute::Criar([chegada, &primeiroViu] {
        primeiroViu = chegada.wait_for(5s) == std::future_status::ready;
    });
    const TThreadExecute segundo = TThreadExecute::Criar([&segundoChegou] { segundoChegou.set_value(); });
    EXPECT_TRUE(concluiu(primeiro));
    EXPECT_TRUE(concluiu(segundo));
    EXPECT_TRUE(primeiroViu);
    TThreadExecute::AguardarTodas();
}

TEST(TThreadExecuteTest, WaitingForAllReturnsOnlyWhenTheClosuresAndWhatTheyHeldAreGone)
{
    std::atomic<int> liberados{0};
    struct Recurso { // stands for a database connection the closure holds
        std::atomic<int> *liberados;
        ~Recurso() { ++*liberados; }
    };
    TThreadExecute ultima;
    for (int i = 0; i < 4; ++i) {
        std::shared_ptr<Recurso> recurso(new Recurso{&liberados});
        ultima = TThreadExecute::Criar([recurso] { std::this_thread::sleep_for(50ms); });
    }
    TThreadExecute::AguardarTodas();
    EXPECT_EQ(liberados, 4);
    EXPECT_EQ(ultima.StatusThread(), TThreadExecuteStatus::thConcluido);
    EXPECT_EQ(TThreadExecute::EmExecucao(), 0);

    // A closure that starts another: waiting for all covers the one started meanwhile.
    std::atomic<bool> netaTerminou{false};
    TThreadExecute::Criar([&netaTerminou] {
        TThreadExecute::Criar([&netaTerminou] {
            std::this_thread::sleep_for(50ms);
            netaTerminou = true;
        });
    });
    TThreadExecute::AguardarTodas();
    EXPECT_TRUE(netaTerminou);
}

} // namespace
