/*
 * A queue under one mutex between a thread that makes parts and one that writes them. Entregar,
 * Concluir and Falhar change the state under the lock and then wake the writer, which waits in
 * Tirar for a part, the end or a failure. The queue has no limit, so the maker does not wait for a
 * slow writer.
 */
#include "server/services/documents/LinhasEmPartes.h"

#include "platform/core/Errors.h"

#include <iterator>

void LinhasEmPartes::Prever(std::size_t total)
{
    const std::lock_guard trava(m_trava);
    m_total = total;
}

void LinhasEmPartes::Entregar(Parte parte)
{
    {
        const std::lock_guard trava(m_trava);
        // The part is not queued once the writer has given up; parts queued earlier stay where
        // they are.
        if (m_abandonada)
            throw AppError(QStringLiteral("A gravação das linhas foi interrompida."));
        m_partes.push_back(std::move(parte));
    }
    m_mudou.notify_one();
}

void LinhasEmPartes::Concluir()
{
    {
        const std::lock_guard trava(m_trava);
        m_concluida = true;
    }
    m_mudou.notify_one();
}

void LinhasEmPartes::Falhar(std::exception_ptr erro)
{
    {
        const std::lock_guard trava(m_trava);
        m_erro = std::move(erro);
    }
    m_mudou.notify_one();
}

std::optional<LinhasEmPartes::Parte> LinhasEmPartes::Proxima()
{
    return Tirar(false);
}

std::optional<LinhasEmPartes::Parte> LinhasEmPartes::ProximasJuntas()
{
    return Tirar(true);
}

std::optional<LinhasEmPartes::Parte> LinhasEmPartes::Tirar(bool juntar)
{
    std::unique_lock trava(m_trava);
    m_mudou.wait(trava, [this] { return m_erro || !m_partes.empty() || m_concluida; });
    // A failure goes ahead of parts still queued, which are then not handed out. The end is
    // reported only when the queue is empty, so parts delivered before Concluir still come.
    if (m_erro)
        std::rethrow_exception(m_erro);
    if (m_partes.empty())
        return std::nullopt;
    Parte parte = std::move(m_partes.front());
    m_partes.pop_front();
    // Stops at the first part with other columns, to keep the order: parts with columns A, A, B
    // give both A parts joined now and B on the next call.
    while (juntar && !m_partes.empty() && m_partes.front().colunas == parte.colunas) {
        std::vector<QVariantList> &linhas = m_partes.front().linhas;
        parte.linhas.insert(parte.linhas.end(), std::make_move_iterator(linhas.begin()), std::make_move_iterator(linhas.end()));
        m_partes.pop_front();
    }
    return parte;
}

std::size_t LinhasEmPartes::Total() const
{
    const std::lock_guard trava(m_trava);
    return m_total;
}

void LinhasEmPartes::Abandonar()
{
    const std::lock_guard trava(m_trava);
    m_abandonada = true;
}
