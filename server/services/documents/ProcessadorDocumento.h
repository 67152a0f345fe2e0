#pragma once

#include "platform/packet/ConnectionSettings.h"
#include "server/services/documents/LinhasEmPartes.h"
#include "server/services/documents/ProcessamentoTrabalho.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class Connection;

// What every document processor of a session keeps between its calls: the job state and the
// settings of the account connection its job copies. The session's server class and the running
// worker each hold a share, so ending the session mid-job frees nothing the worker uses.
class ProcessadorDocumento : public std::enable_shared_from_this<ProcessadorDocumento> {
public:
    ProcessadorDocumento();
    virtual ~ProcessadorDocumento() = default;

    ProcessamentoTrabalho &Trabalho() { return *m_trabalho; }
    // Reads the job parameters (a JSON object of texts) and selects the rows of the next job;
    // the number selected. Each processor starts its job with a Processar of its own, which
    // takes the session name its rows are stored under as already checked by the caller.
    virtual int Preparar(const QString &json) = 0;

protected:
    // Runs `corpo` on a worker that keeps this processor alive; a failure is logged in
    // "<nomeLog>.TempLog" with the account's database before the status carries it.
    void Iniciar(const QString &nomeLog, std::function<void()> corpo);
    // Refuses while a job runs ("Um processamento já está em andamento.").
    void ExigirParado() const;
    // Opens the connection a selection reads on, the database's index statistics measured first
    // when they are a day old (see EstatisticasIndices).
    static void SelecaoConexaoAbrir(Connection &conexao);
    // The job's final write: its rows into `tabela` in one transaction, each under a new id; a
    // column whose value is null is left out, so the table's default applies. `tambem` runs in the
    // same transaction after the rows (what the job writes elsewhere). Nothing is written when one
    // row or `tambem` fails, nor when the user cancels the job before the commit: the job then ends
    // as cancelled, not as done.
    void LinhasGravar(Connection &conexao, const QString &tabela, const std::vector<QVariantMap> &linhas,
                      const std::function<void()> &tambem = {}) const;
    // The same with each row's values in the order of `colunas` (a job that writes many rows of
    // the same columns builds no map per row).
    void LinhasGravar(Connection &conexao, const QString &tabela, const QStringList &colunas, const std::vector<QVariantList> &linhas,
                      const std::function<void()> &tambem = {}) const;
    // The same with the rows made meanwhile on another thread and handed over in parts: the
    // transaction begins with the first part, each part is written as it comes, in order, under ids
    // drawn at once for the rows foreseen. The maker's failure, like a row's, rolls every part back;
    // a failed write tells the maker to stop.
    void LinhasGravar(Connection &conexao, const QString &tabela, LinhasEmPartes &partes) const;

    std::shared_ptr<ProcessamentoTrabalho> m_trabalho;
    ConnectionSettings m_parametros;

private:
    // The rows under their ids (ids[i] for linhas[i]) inside the caller's transaction.
    static void LinhasInserir(Connection &conexao, const QString &tabela, const QStringList &colunas,
                              const std::vector<QVariantList> &linhas, const QList<qint64> &ids);
};

