#pragma once

#include "tests/server/services/documents/BoletoTeste.h"

// The areas' server with what a receipt job reads: the agency's settings, owners of each kind,
// rentals and sales with their receivables, and the job run through the receipt processor.
class ReciboTeste : public BoletoTeste {
protected:
    void SetUp() override;

    // Columns of the settings row (id 1).
    void configurar(const QVariantMap &valores);
    // A sale of property `imovel` (created here) to buyer 1, owned by owner 5 (a company).
    void vendaCriar(qint32 id, qint32 imovel, const QVariantMap &campos = {});
    // One receivable with one instalment (ids equal) of a sale, or of neither rental nor sale when
    // `venda` is 0.
    void recebivelVendaCriar(qint32 id, qint32 venda, qint32 parcela, const QDate &vencimento, const QString &valor,
                             const QString &tipoReceita, const QVariantMap &campos = {});
    // A further instalment of receivable `contaReceber`.
    void parcelaCriar(qint32 id, qint32 contaReceber, qint32 parcela, const QDate &vencimento, const QString &valor);

    // Prepares with these parameters (JSON texts); the number selected.
    qint32 prepararRecibos(const QVariantMap &parametros);
    // Prepares, starts under the caller's session name and waits for the final status.
    QString processarRecibos(const QVariantMap &parametros);
    // The receipt row of the instalment, its columns by lower-case name (values as text).
    QVariantMap recibo(qint32 parcela);
};
