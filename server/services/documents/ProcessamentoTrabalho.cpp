/*
 * Holds the state of one job at a time. Iniciar claims it under the mutex, runs the body on a
 * worker and publishes the outcome; Cancelar merely raises a flag, which the worker meets as an
 * exception at its next check.
 */
#include "server/services/documents/ProcessamentoTrabalho.h"

#include "common/ThreadExecute.h"
#include "platform/core/Errors.h"

#include <QMutexLocker>
#include <exception>

QString ProcessamentoTrabalho::Status() const
{
    QMutexLocker trava(&m_mutex);
    return m_status;
}

void ProcessamentoTrabalho::ProgressoDefinir(int valor)
{
    CancelamentoVerificar();
    m_progresso.store(valor);
}

void ProcessamentoTrabalho::CancelamentoVerificar() const
{
    if (m_cancelar.load())
        throw AppError(Cancelado);
}

void ProcessamentoTrabalho::Cancelar()
{
    QMutexLocker trava(&m_mutex);
    if (m_executando.load())
        m_cancelar.store(true);
}

void ProcessamentoTrabalho::Preparar()
{
    QMutexLocker trava(&m_mutex);
    if (m_executando.load())
        throw AppError(EmAndamento);
    m_progresso.store(0);
    m_status.clear();
}

void ProcessamentoTrabalho::Iniciar(std::function<void()> corpo, std::function<void(const QString &)> falha)
{
    {
        QMutexLocker trava(&m_mutex);
        // Test and claim share one lock, so of two simultaneous starts one is refused.
        if (m_executando.load())
            throw AppError(EmAndamento);
        m_executando.store(true);
        // A cancel left over from the previous job would otherwise end this one at its first
        // check.
        m_cancelar.store(false);
        m_status.clear();
    }
    std::shared_ptr<ProcessamentoTrabalho> eu = shared_from_this();
    TThreadExecute::Criar([eu, corpo = std::move(corpo), falha = std::move(falha)] {
        QString final = QStringLiteral("Concluido");
        try {
            corpo();
        } catch (const std::exception &e) {
            const QString mensagem = QString::fromUtf8(e.what());
            try {
                falha(mensagem);
            } catch (...) {
                // The status is published even when the log or the closing fails.
            }
            final = QStringLiteral("Erro: ") + mensagem;
        } catch (...) {
            final = QStringLiteral("Erro: ") + QStringLiteral("Erro desconhecido");
        }
        // Status and end of job change under one lock: a Preparar in between would have its
        // cleared status overwritten.
        QMutexLocker trava(&eu->m_mutex);
        eu->m_status = final;
        eu->m_executando.store(false);
    });
}
