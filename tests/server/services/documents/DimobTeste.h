#pragma once

#include "tests/server/services/documents/BoletoTeste.h"

// The areas' server with what a declaration job reads: the slip fixture's owners (1 Ana, 2 Bruno)
// and tenant (1 Carla), rentals with shares of any percentage, owner payouts and sales.
class DimobTeste : public BoletoTeste {
protected:
    // A rental of property `imovel` (created here) without shares; `campos` add to the rental.
    void locacaoSemPartilhas(qint32 id, qint32 imovel, const QVariantMap &campos = {});
    void partilhaCriar(qint32 imovel, qint32 proprietario, double porcentagem);
    // One payable of the rental to the owner with one instalment (ids equal): a payout ("REPASSE")
    // or, with an event, the owner's event line.
    void repasseCriar(qint32 id, qint32 locacao, qint32 proprietario, qint32 parcela, const QString &valor, const QVariantMap &campos = {},
                      const QVariant &evento = {});
    // A sale of property `imovel` (created here) to tenant 1, with the owners' shares at `porcentagens`.
    void vendaCriar(qint32 id, qint32 imovel, const QVariantMap &campos, const QList<std::pair<qint32, double>> &porcentagens);

    qint32 declaracaoPreparar(const QVariantMap &parametros);
    // Prepares, starts and waits for the job; the final status.
    QString declaracaoExecutar(const QVariantMap &parametros);
    // The session's rows, one text each, sorted: contract, kind, owner id and name, then every
    // monthly bucket that is not zero ("v3=612.00", "c3=60.00", "i3=15.00" for value, commission, tax).
    QStringList declaracoes();
};
