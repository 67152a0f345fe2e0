#pragma once

#include <QString>
#include <memory>

class RepasseProcessador;
class ServerClassRegistry;

// The owner payout statement processor of a session: prepares a selection of payouts (by filter
// kind, grouped per owner or not, or one instalment) and runs the statement job on a worker (rows
// of table "repasses" under the session name). The job's state lives in a processor that the
// worker shares: ending the session mid-job frees nothing the worker still uses.
class TServidorRelatorioRepasse {
public:
    TServidorRelatorioRepasse();
    ~TServidorRelatorioRepasse();
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    qint32 ProcessamentoPreparar(QString JsonParametros);
    void Processar(QString SessaoNome);
    QString ProcessamentoStatus();
    qint32 ProcessamentoRegistroAtual();
    // Asks the running job to stop at its next document.
    void ProcessamentoCancelar();
    // Over the wire only the caller's own rows: the connection argument is ignored.
    void DeletarTodos(QString SessaoNome, QString ConexaoBancoDados);

private:
    std::shared_ptr<RepasseProcessador> m_processador;
};
