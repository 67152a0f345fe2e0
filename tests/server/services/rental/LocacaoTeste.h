#pragma once

#include "tests/server/services/finance/ServidorFinanceiroTeste.h"

#include <QDate>

// A rental to work on: rental 15 of property 7, tenant 3, owners 5 (60 %, fee 10 %) and 6 (40 %,
// no fee), beneficiary 8 (a person of the owner table), insurer 9, brokers 2 and 4.
class LocacaoTeste : public ServidorFinanceiroTeste {
protected:
    static constexpr qint32 Locacao = 15;
    static constexpr qint32 Aluguel = 40;               // the rent receivable
    static constexpr qint32 RepasseA = 50, RepasseB = 51; // owner 5's and owner 6's payouts
    static constexpr qint32 Beneficiario = 60, Seguro = 70, Comissao = 80;

    // The people, the property with its shares and the rental (its columns as given).
    void locacaoCriar(const QVariantMap &locacao = {});
    // The 12-month schedule written through the JSON methods of TServidorLocacao, in one TTransacao:
    // rent 1000 a month due on the 10th from January 2016 (periods but the last one's), payouts of
    // 600 and 400, a beneficiary payable of 100 a month with its difference, fire insurance (event
    // 20, 45 in one instalment) and a commission (500). Cancelled instead of committed on request.
    void cronogramaGerar(RemoteConnection &c, bool cancelar = false);
    // The same rows written straight into the database (ids: rent instalment i = 100 + i, payout
    // instalments 200 + i and 300 + i).
    void cronogramaInserir();
    static QDate vencimento(int parcela) { return QDate(2016, 1, 10).addMonths(parcela - 1); }
};
