#pragma once

#include "server/services/documents/LinhasConsulta.h"
#include "server/services/documents/ProcessadorDocumento.h"
#include "server/services/documents/ReciboLeitura.h"
#include "server/services/documents/ReciboSelecao.h"

#include <future>

// The state of a session's receipt jobs: the prepared selection of instalments, and what the next
// job reads besides it, read beside the selection.
class ReciboProcessador : public ProcessadorDocumento {
public:
    // Selects the instalments; the payers, contracts, owners, settings and month's lines the job
    // composes them with are read meanwhile on connections of their own, for the next job.
    int Preparar(const QString &json) override;
    // Starts the job on a worker: the session's earlier rows of "recibos" go, then one receipt per
    // selected instalment is written under `sessao` (a name the caller has already checked).
    void Processar(const QString &sessao);

private:
    void Executar(const QString &sessao);
    // ReciboLeituraLer of the prepared selection, on a thread of its own.
    std::future<ReciboLeitura> LeituraIniciar() const;

    ReciboSelecao m_consultas;
    LinhasConsulta m_selecao;
    // The reads begun by the last preparation, taken by the job that follows it (a job started
    // again without a preparation reads anew).
    std::future<ReciboLeitura> m_leitura;
};
