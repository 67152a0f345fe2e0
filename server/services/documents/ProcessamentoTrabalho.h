#pragma once

#include <QMutex>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

// The state of a document processor's asynchronous job: the current-record counter, the status text
// ("" while prepared or running, "Concluido", "Erro: " + message) and whether a worker runs.
// The worker holds a share of it, so a session that ends mid-job frees nothing the worker still
// uses; the final status is published last, after every other action of the worker.
class ProcessamentoTrabalho : public std::enable_shared_from_this<ProcessamentoTrabalho> {
public:
    static inline const QString EmAndamento = QStringLiteral("Um processamento já está em andamento.");

    static inline const QString Cancelado = QStringLiteral("Processamento cancelado.");

    int Progresso() const { return m_progresso.load(); }
    // Called by the workers between documents: a job asked to stop ends here, with the status
    // "Erro: Processamento cancelado." and nothing written (the rows are written at the end).
    void ProgressoDefinir(int valor);
    // Called by the workers before their final commit: a job asked to stop ends as above, its
    // write rolled back. A cancel arriving after this point finds the job committing: too late.
    void CancelamentoVerificar() const;
    // Asks the running job to stop at its next document; nothing when no job runs.
    void Cancelar();
    QString Status() const;
    bool Executando() const { return m_executando.load(); }

    // A new preparation: refused while a worker runs; counter 0 and empty status otherwise.
    void Preparar();
    // Starts a worker that runs `corpo`; on an error `falha` runs (log line, closing) before the
    // status carries the message. Refused while another worker runs.
    void Iniciar(std::function<void()> corpo, std::function<void(const QString &mensagem)> falha);

private:
    std::atomic<int> m_progresso{0};
    std::atomic<bool> m_executando{false};
    std::atomic<bool> m_cancelar{false};
    mutable QMutex m_mutex;
    QString m_status;
};
