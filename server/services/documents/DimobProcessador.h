#pragma once

#include "server/services/documents/DimobDeclaracoes.h"
#include "server/services/documents/LinhasConsulta.h"
#include "server/services/documents/ProcessadorDocumento.h"

#include <QMutex>
#include <future>
#include <utility>

class Connection;

// The state of a session's declaration jobs: the prepared selection, the owner it is narrowed to,
// what the next job reads besides it (read after the selection, on connections of its own) and the
// totals of the last job.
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
    // The owner's share of the sale's price and of its commission, in cents: by his first share of the
    // sold property, as the job's rows take it; zeros when he has none.
    static std::pair<Currency, Currency> VendaValorComissao(Connection &conexao, qint64 vendaId, qint64 proprietarioId);
    // The property's number, a blank and its complement.
    static QString ImovelNumeroComplemento(Connection &conexao, qint64 imovelId);

private:
    void Executar(const QString &sessao);
    // DimobDeclaracoes::Ler of the prepared selection, on a thread of its own.
    std::future<DimobDeclaracoes::Leitura> LeituraIniciar() const;

    LinhasConsulta m_selecao;
    qint64 m_proprietarioId = 0;
    // The reads begun by the last preparation, taken by the job that follows it (a job started
    // again without a preparation reads anew). Declared after the selection it reads: destroyed
    // first, it waits for the read.
    std::future<DimobDeclaracoes::Leitura> m_leitura;
    mutable QMutex m_mutex;
    DimobTotais m_totais;
};
