#pragma once

#include "server/services/documents/LinhasConsulta.h"
#include "server/services/documents/ProcessadorDocumento.h"

#include <QDate>

// The state of a session's payout statement jobs: the prepared selection and the period. A job
// writes one row of table "repasses" per selected instalment under the session name given, and
// the tax of the open payouts back to them, all in one transaction at its end. Made with
// std::make_shared: the worker keeps a share while it runs.
class RepasseProcessador : public ProcessadorDocumento {
public:
    int Preparar(const QString &json) override;
    // Starts the job; `sessao` is the session name as the caller has checked it.
    void Processar(const QString &sessao);

private:
    void Executar(const QString &sessao);

    LinhasConsulta m_selecao;
    bool m_agrupado = false;
    QDate m_dataInicial, m_dataFinal;
};
