/*
 * Pure date and number rules over a Contrato value. The methods that move an adjustment take the
 * contract by value and return the changed one, so nothing is stored until the caller writes it
 * back.
 */
#include "client/rentals/administracao/Reajuste.h"

#include "platform/core/Dates.h"

#include <cmath>

namespace {

const QString Antecipado = QStringLiteral("Normal (aluguel antecipado)");
const QString TemporadaMes = QStringLiteral("Temporada (cobrar por mês)");

} // namespace

int Reajuste::Deslocamento(const Contrato &c)
{
    if (c.TipoLocacao == Antecipado || c.TipoLocacao == TemporadaMes)
        return 1;
    const bool mesmoMes = c.DataContrato.year() == c.Vencto1Aluguel.year() && c.DataContrato.month() == c.Vencto1Aluguel.month();
    const int dias = c.Vencto1Aluguel.day() - c.DataContrato.day() - c.DiasConcedido;
    // A contract of 01/03 with first rent on 10/03 counts 9 days and gives 2; with first rent on
    // 31/03 it counts 30 and gives 1.
    return mesmoMes && dias != 29 && dias != 30 ? 2 : 1;
}

bool Reajuste::Disponivel(const Contrato &c, const QDate &hoje)
{
    // Months counted from year 0: rent paid in advance is adjusted a month ahead.
    const int mes = c.ReajusteProximo.year() * 12 + c.ReajusteProximo.month() - (c.TipoLocacao == Antecipado ? 1 : 0);
    // The day is ignored: for advance rent due for adjustment in 01/2025, both sides are 24300 in
    // 12/2024.
    return hoje.year() * 12 + hoje.month() >= mes;
}

bool Reajuste::ReajustesAtrasados(const Contrato &c, const QDate &hoje)
{
    return hoje > Dates::addMonths(c.ReajusteProximo, c.ReajusteApos);
}

Reajuste::Contrato Reajuste::AtrasadosPular(Contrato c, const QDate &hoje)
{
    // A period of zero is left alone, as skipping by it could go on without end.
    while (c.ReajusteApos > 0 && ReajustesAtrasados(c, hoje))
        c = Avancar(c);
    return c;
}

DecimalExato Reajuste::FatorDoPercentual(double percentual)
{
    return DecimalExato::deInteiro(1) + DecimalExato::deDouble(percentual).arredondado(9).porcento();
}

std::optional<Reajuste::Contrato> Reajuste::DataAlterar(Contrato c, const QDate &novaData)
{
    if (novaData < c.ReajusteProximo)
        return std::nullopt;
    // The added day makes the count inclusive: 10/03 to 09/04 is 31 days, so 1 month, where 30
    // would truncate to 0.
    c.ReajusteAposProximo += int(std::trunc(double(c.ReajusteProximo.daysTo(novaData.addDays(1))) / 30.4375));
    c.ReajusteProximo = novaData;
    return c;
}
