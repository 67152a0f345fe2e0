#pragma once

#include "tests/server/services/documents/BoletoTeste.h"

#include <QSet>

// The slip fixture's people and rentals with what a payout statement reads: owner payables
// (payouts, deposits, events, expenses), the owners' own receivables and bank accounts.
class RepasseTeste : public BoletoTeste {
protected:
    // One payable with one instalment (ids equal); the values given replace the defaults (owner 1,
    // kind "REPASSE", instalment 1, open and released).
    void pagavelCriar(qint32 id, const QDate &vencimento, const QString &valor, const QVariantMap &documento = {},
                      const QVariantMap &parcela = {});
    // An owner's own receivable (no kind) with one instalment.
    void recebivelProprietarioCriar(qint32 id, qint32 proprietario, const QDate &vencimento, const QString &valor,
                                    const QString &repasseOpcao, const QVariantMap &parcela = {});

    qint32 repassePreparar(const QVariantMap &parametros);
    // Prepares, starts and waits for the job; the final status.
    QString repasseExecutar(const QVariantMap &parametros);
    // The instalments of the session's rows.
    QSet<qint32> selecionados();
    // A column of the row of the instalment; texts of binary columns as UTF-8.
    QVariant repasse(const QString &coluna, qint32 parcela);
    QString texto(const QString &coluna, qint32 parcela);
};
