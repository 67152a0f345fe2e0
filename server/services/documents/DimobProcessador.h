#pragma once

#include "server/services/documents/DimobDeclaracoes.h"
#include "server/services/documents/LinhasConsulta.h"
#include "server/services/documents/ProcessadorDocumento.h"

#include <QMutex>

class Connection;

// The state of a session's declaration jobs: the prepared selection, the owner it is narrowed to
// and the totals of the last job.
class DimobProcessador : public ProcessadorDocumento {
public:
    // Parameters: Conta, DataInicial and DataFinal (dd/mm/yyyy), ProprietarioId (0: every owner).
    int Preparar(const QString &json) override;
    // Starts the job that stores the rows of table "dimobs" under `sessao` (already checked).
    void Processar(const QString &sessao);
    // The last job's totals; zero while a job runs.
    DimobTotais Totais() const;

    // What the sale received (instalments of its down payment and financing, with their charges)
    // before the date, or within the two dates: a number without grouping, "0" for nothing.
    static QString VendaTotalAnterior(Connection &conexao, qint64 vendaId, const QString &dataRecto);
    static QString VendaTotalPeriodo(Connection &conexao, qint64 vendaId, const QString &dataInicial, const QString &dataFinal);
    // The property's number, a blank and its complement.
    static QString ImovelNumeroComplemento(Connection &conexao, qint64 imovelId);

private:
    void Executar(const QString &sessao);

    LinhasConsulta m_selecao;
    qint64 m_proprietarioId = 0;
    mutable QMutex m_mutex;
    DimobTotais m_totais;
};
