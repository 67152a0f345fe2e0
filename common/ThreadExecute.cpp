#include "common/ThreadExecute.h"

#include <algorithm>
#include <atomic>
#include <list>
#include <mutex>
#include <thread>

struct TThreadExecute::Estado {
    std::atomic<TThreadExecuteStatus> status{TThreadExecuteStatus::thExecutando};
    std::atomic<bool> terminou{false}; // the thread has nothing left to do but return
};

namespace {

struct Execucao {
    std::shared_ptr<TThreadExecute::Estado> estado;
    std::thread thread;
};

// The threads started and not yet joined. A finished one is joined at the next start or by
// AguardarTodas, so that none outlives the process's tear-down. The list is never destroyed: a
// program that ends without AguardarTodas must not abort on a thread left unjoined.
struct Registro {
    std::mutex mutex;
    std::list<Execucao> execucoes;
};

Registro &registro()
{
    static Registro *const unico = new Registro;
    return *unico;
}

std::list<Execucao> retirar(bool todas)
{
    std::list<Execucao> retiradas;
    Registro &r = registro();
    std::lock_guard trava(r.mutex);
    for (auto it = r.execucoes.begin(); it != r.execucoes.end();) {
        const auto atual = it++;
        if (todas || atual->estado->terminou)
            retiradas.splice(retiradas.end(), r.execucoes, atual);
    }
    return retiradas;
}

void juntar(std::list<Execucao> execucoes)
{
    for (Execucao &e : execucoes)
        if (e.thread.joinable() && e.thread.get_id() != std::this_thread::get_id())
            e.thread.join();
        else if (e.thread.joinable())
            e.thread.detach(); // a closure waiting for itself: it is on its last step anyway
}

void executar(const std::shared_ptr<TThreadExecute::Estado> &estado, std::function<void()> proc)
{
    try {
        proc();
    } catch (...) {
        // An error of the work ends the thread quietly: the holder learns the end from the status.
    }
    proc = nullptr; // what the closure holds (connections, buffers) goes before the end is told
    estado->status = TThreadExecuteStatus::thConcluido;
    estado->terminou = true;
}

} // namespace

TThreadExecute::TThreadExecute() = default;

TThreadExecute::TThreadExecute(std::shared_ptr<const Estado> estado) : m_estado(std::move(estado))
{
}

TThreadExecute TThreadExecute::Criar(std::function<void()> Proc)
{
    auto estado = std::make_shared<Estado>();
    std::list<Execucao> terminadas = retirar(false);
    {
        Registro &r = registro();
        std::lock_guard trava(r.mutex);
        r.execucoes.push_back({estado, std::thread(executar, estado, std::move(Proc))});
    }
    juntar(std::move(terminadas));
    return TThreadExecute(estado);
}

TThreadExecuteStatus TThreadExecute::StatusThread() const
{
    return m_estado ? m_estado->status.load() : TThreadExecuteStatus::thConcluido;
}

void TThreadExecute::AguardarTodas()
{
    // A closure may start another thread while the first ones are joined: repeat until none is left.
    for (std::list<Execucao> todas = retirar(true); !todas.empty(); todas = retirar(true))
        juntar(std::move(todas));
}

int TThreadExecute::EmExecucao()
{
    Registro &r = registro();
    std::lock_guard trava(r.mutex);
    return int(std::count_if(r.execucoes.begin(), r.execucoes.end(), [](const Execucao &e) { return !e.estado->terminou; }));
}
