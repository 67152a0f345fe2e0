/*
 * Runs one long job at a time on a detached thread and keeps its state for the session that
 * started it. Iniciar claims the single slot and returns at once; the thread appends lines through
 * the Registro it hands the job, then stores the final state and frees the slot. Consultar
 * collects state and lines by session, and Aguardar blocks until the slot is free. They all share
 * one Trabalhos, read and written under its mutex.
 */
#include "server/core/FerramentaTrabalho.h"

#include "platform/core/Errors.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QWaitCondition>
#include <memory>
#include <thread>

namespace {

struct Trabalhos {
    QMutex mutex;
    QWaitCondition terminou;
    bool rodando = false;
    QString nome;
    // Of each session, its last job's state and the lines not asked for yet.
    QHash<QString, FerramentaTrabalho::Situacao> situacoes;
};

Trabalhos &trabalhos()
{
    static Trabalhos t;
    return t;
}

} // namespace

namespace FerramentaTrabalho {

void Iniciar(const QString &sessao, const QString &nome, Trabalho trabalho)
{
    Trabalhos &t = trabalhos();
    {
        QMutexLocker trava(&t.mutex);
        // Tested and claimed under the same lock, so two callers cannot both start a job.
        if (t.rodando)
            throw AppError(QStringLiteral("Já existe uma ferramenta em execução (%1). Aguarde o seu término para continuar.").arg(t.nome));
        t.rodando = true;
        t.nome = nome;
        // A new job drops the session's earlier state and the lines it had not collected.
        t.situacoes[sessao] = Situacao{};
    }
    // Session and work are captured by value because Iniciar returns while the thread still runs.
    std::thread([sessao, trabalho = std::move(trabalho)] {
        Trabalhos &t = trabalhos();
        const Registro registro = [&](const QString &linha) {
            QMutexLocker trava(&t.mutex);
            t.situacoes[sessao].linhas.append(linha);
        };
        QString estado = QStringLiteral("Concluido");
        // An exception leaving a std::thread would end the whole server, so each one becomes the
        // job's state.
        try {
            trabalho(registro);
        } catch (const std::exception &e) {
            estado = QStringLiteral("Erro: ") + QString::fromUtf8(e.what());
        } catch (...) {
            estado = QStringLiteral("Erro: falha desconhecida.");
        }
        // State and slot change under one lock: whoever sees the slot free also finds the final
        // state.
        QMutexLocker trava(&t.mutex);
        t.situacoes[sessao].estado = estado;
        t.rodando = false;
        t.terminou.wakeAll();
    }).detach();
}

Situacao Consultar(const QString &sessao)
{
    Trabalhos &t = trabalhos();
    QMutexLocker trava(&t.mutex);
    const auto it = t.situacoes.find(sessao);
    if (it == t.situacoes.end())
        return {QStringLiteral("Erro: nenhuma ferramenta foi iniciada nesta sessão."), {}};
    // Copied before the lines are cleared: each line is delivered once, while estado stays for
    // later calls.
    Situacao s = *it;
    it->linhas.clear();
    return s;
}

bool Aguardar(int ms)
{
    Trabalhos &t = trabalhos();
    QMutexLocker trava(&t.mutex);
    const QDeadlineTimer prazo(ms);
    // The wait releases the mutex, so the job can finish meanwhile; the loop covers a wake-up
    // while a job still runs.
    while (t.rodando)
        if (!t.terminou.wait(&t.mutex, prazo))
            break;
    return !t.rodando;
}

} // namespace FerramentaTrabalho
