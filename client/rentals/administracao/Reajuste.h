#pragma once

#include "client/contracts/ReajustePeriodico.h"
#include "client/finance/DecimalExato.h"

#include <QDate>
#include <QString>
#include <optional>

// The rules of a rental's periodic rent adjustment, without a screen or a server: which instalment
// is the first to change, when the adjustment is offered, the factor, the new amounts and the dates
// it moves. An adjustment and its cancel change the same instalments (the cancel undoes exactly what
// the adjustment did).
class Reajuste : public ReajustePeriodico {
public:
    // The contract columns the rules read: the adjustment's period and these.
    struct Contrato : PeriodoReajuste {
        QString TipoLocacao;
        QDate DataContrato;
        QDate Vencto1Aluguel;
        int DiasConcedido = 0;
    };

    // k: 1 for rent paid in advance and monthly season rentals; for the others 2 when the first rent
    // falls in the contract's month and is not a whole month after it (29 or 30 days less the days
    // granted), else 1.
    static int Deslocamento(const Contrato &c);
    // The first instalment number the adjustment changes; the cancel of the last adjustment (which
    // advanced ReajusteAposProximo by ReajusteApos) changes from the same number.
    static int PrimeiraParcelaReajustar(const Contrato &c) { return c.ReajusteAposProximo + Deslocamento(c); }
    static int PrimeiraParcelaCancelar(const Contrato &c) { return c.ReajusteAposProximo - c.ReajusteApos + Deslocamento(c); }

    // "Reajustar" is offered from the month of the next adjustment (a month earlier for rent paid in
    // advance).
    static bool Disponivel(const Contrato &c, const QDate &hoje);

    // Adjustment periods gone by without one: today later than the next adjustment plus a period.
    static bool ReajustesAtrasados(const Contrato &c, const QDate &hoje);
    // The contract with the periods gone by skipped ("Não" at the question): only the latest is adjusted.
    static Contrato AtrasadosPular(Contrato c, const QDate &hoje);
    // The factor of a percentage (the index's 4 decimals, or a typed rent's 9): 1 + p / 100.
    static DecimalExato FatorDoPercentual(double percentual);
    // The percentage that takes the rent to the rent typed.
    static DecimalExato PercentualDoAluguel(const DecimalExato &aluguel, const DecimalExato &novoAluguel)
    {
        return PercentualDoValor(aluguel, novoAluguel);
    }

    // The next adjustment moved by hand: nullopt when the date is before the current next adjustment;
    // else the instalment number moves by the whole months (of 30.4375 days) from the old date to
    // the day after the new one.
    static std::optional<Contrato> DataAlterar(Contrato c, const QDate &novaData);
};
