#pragma once

#include "server/services/documents/ProcessamentoSessao.h"

#include <QString>

class RepasseProcessador;

// The owner payout statement processor of a session: prepares a selection of payouts (by filter
// kind, grouped per owner or not, or one instalment) and runs the statement job on a worker (rows
// of table "repasses" under the session name).
class TServidorRelatorioRepasse : public ProcessamentoSessao<RepasseProcessador> {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // Over the wire only the caller's own rows: the connection argument is ignored.
    void DeletarTodos(QString SessaoNome, QString ConexaoBancoDados);
};
