#pragma once

#include <functional>
#include <memory>

enum class TThreadExecuteStatus { thExecutando, thConcluido };

// Runs one closure on a thread of its own, started at once; the thread ends by itself when the
// closure returns or raises (an error is swallowed: it never reaches the creator). The status
// lives in an object the thread and every copy of the handle share, so a holder may poll it
// before, while and long after the thread ran:
//
//   TThreadExecute fotos = TThreadExecute::Criar([=] { carregarFotos(imovelId); });
//   ...
//   if (fotos.StatusThread() == TThreadExecuteStatus::thConcluido) ...
//
// The process waits for the threads still running before it tears down what they may use (the
// server's database connections): AguardarTodas.
class TThreadExecute {
public:
    // A handle of no thread: its status is thConcluido.
    TThreadExecute();

    static TThreadExecute Criar(std::function<void()> Proc);

    TThreadExecuteStatus StatusThread() const;

    // Blocks until every thread started by Criar has ended.
    static void AguardarTodas();
    static int EmExecucao();

    struct Estado;

private:
    explicit TThreadExecute(std::shared_ptr<const Estado> estado);

    std::shared_ptr<const Estado> m_estado;
};
