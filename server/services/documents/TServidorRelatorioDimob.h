#pragma once

#include "platform/core/Currency.h"
#include "server/services/documents/ProcessamentoSessao.h"

#include <QString>

class DimobProcessador;

// The declaration processor of a session: prepares the rows of a period (every owner or one),
// runs the job on a worker (rows of table "dimobs" under the session name, per contract and owner
// with twelve monthly buckets), and gives its totals and what the declaration file reads besides.
class TServidorRelatorioDimob : public ProcessamentoSessao<DimobProcessador> {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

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
};
