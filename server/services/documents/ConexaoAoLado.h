#pragma once

#include "platform/data/Connection.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

// A connection of its own on a thread of its own, running the caller's statements one task after
// the other while the caller goes on (a connection serves only the thread that opened it). What a
// task gives, or throws, comes with its future's get(); a connection that could not open throws
// its error there. The end waits for the tasks handed over already.
class ConexaoAoLado {
public:
    explicit ConexaoAoLado(ConnectionSettings parametros);
    ~ConexaoAoLado();
    ConexaoAoLado(const ConexaoAoLado &) = delete;
    ConexaoAoLado &operator=(const ConexaoAoLado &) = delete;

    template <typename Tarefa>
    auto Executar(Tarefa tarefa) -> std::future<decltype(tarefa(std::declval<Connection &>()))>
    {
        using Resultado = decltype(tarefa(std::declval<Connection &>()));
        auto feita = std::make_shared<std::packaged_task<Resultado(Connection &)>>(
            [this, tarefa = std::move(tarefa)](Connection &c) mutable {
                if (m_erroAbertura)
                    std::rethrow_exception(m_erroAbertura);
                return tarefa(c);
            });
        std::future<Resultado> resultado = feita->get_future();
        Entregar([feita](Connection &c) { (*feita)(c); });
        return resultado;
    }

private:
    void Entregar(std::function<void(Connection &)> tarefa);
    void Rodar(ConnectionSettings parametros);

    std::mutex m_trava;
    std::condition_variable m_mudou;
    std::deque<std::function<void(Connection &)>> m_tarefas;
    bool m_fim = false;
    std::exception_ptr m_erroAbertura; // written and read on the thread only
    std::thread m_thread;
};
