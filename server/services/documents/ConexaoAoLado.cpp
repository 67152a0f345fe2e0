/*
 * One thread opens the connection, then takes tasks from a locked queue in order until the
 * destructor asks for the end.
 */
#include "server/services/documents/ConexaoAoLado.h"

ConexaoAoLado::ConexaoAoLado(ConnectionSettings parametros)
    : m_thread([this, parametros = std::move(parametros)]() mutable { Rodar(std::move(parametros)); })
{
}

ConexaoAoLado::~ConexaoAoLado()
{
    {
        std::lock_guard trava(m_trava);
        m_fim = true;
    }
    m_mudou.notify_all();
    m_thread.join();
}

void ConexaoAoLado::Entregar(std::function<void(Connection &)> tarefa)
{
    {
        std::lock_guard trava(m_trava);
        m_tarefas.push_back(std::move(tarefa));
    }
    m_mudou.notify_all();
}

void ConexaoAoLado::Rodar(ConnectionSettings parametros)
{
    Connection conexao(std::move(parametros));
    try {
        conexao.open();
    } catch (...) {
        // Kept for the tasks to rethrow: an exception leaving the thread would end the process.
        m_erroAbertura = std::current_exception();
    }
    for (;;) {
        std::function<void(Connection &)> tarefa;
        {
            std::unique_lock trava(m_trava);
            m_mudou.wait(trava, [this] { return m_fim || !m_tarefas.empty(); });
            // Tested instead of m_fim, so tasks still queued at the end run first.
            if (m_tarefas.empty())
                return;
            tarefa = std::move(m_tarefas.front());
            m_tarefas.pop_front();
        }
        // Runs outside the lock, so callers can queue more meanwhile.
        tarefa(conexao);
    }
}
