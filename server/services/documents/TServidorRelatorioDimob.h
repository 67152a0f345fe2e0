#pragma once

#include "platform/core/Currency.h"

#include <QString>
#include <memory>

class DimobProcessador;
class ServerClassRegistry;

// The declaration processor of a session: prepares the rows of a period (every owner or one),
// runs the job on a worker (rows of table "dimobs" under the session name, per contract and owner
// with twelve monthly buckets), and gives its totals and what the declaration file reads besides.
// The job's state lives in a processor that the worker shares.
class TServidorRelatorioDimob {
public:
    TServidorRelatorioDimob();
    ~TServidorRelatorioDimob();
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    qint32 ProcessamentoPreparar(QString JsonParametros);
    void Processar(QString Sessao);
    QString ProcessamentoStatus();
    qint32 ProcessamentoRegistroAtual();
    // Asks the running job to stop at its next document.
    void ProcessamentoCancelar();
    // The last job's sums of values, commissions and withheld taxes, "1.234,56".
    QString GetValorTotal();
    QString GetValorTotalComissao();
    QString GetValorTotalIR();
    QString VendaTotalAnterior(qint32 VendaId, QString DataRecto);
    QString VendaTotalPerido(qint32 VendaId, QString DataInicial, QString DataFinal);
    // The owner's share of the sale's price and of its commission, what the declaration's sale
    // record states.
    void VendaValorComissao(qint32 VendaId, qint32 ProprietarioId, Currency &Valor, Currency &Comissao);
    QString ImovelNumeroComplemento(qint32 ImovelId);

private:
    std::shared_ptr<DimobProcessador> m_processador;
};
