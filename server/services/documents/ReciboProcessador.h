#pragma once

#include "server/services/documents/LinhasConsulta.h"
#include "server/services/documents/ProcessadorDocumento.h"
#include "server/services/documents/ReciboSelecao.h"

// The state of a session's receipt jobs: the prepared selection of instalments.
class ReciboProcessador : public ProcessadorDocumento {
public:
    int Preparar(const QString &json) override;
    // Starts the job on a worker: the session's earlier rows of "recibos" go, then one receipt per
    // selected instalment is written under `sessao` (a name the caller has already checked).
    void Processar(const QString &sessao);

private:
    void Executar(const QString &sessao);

    ReciboSelecao m_consultas;
    LinhasConsulta m_selecao;
};
