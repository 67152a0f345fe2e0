/*
 * Decides from the calendar when a readjustment is due and steps past missed periods.
 */
#include "client/sales/administracao/ReajusteVenda.h"

#include "platform/core/Dates.h"

bool ReajusteVenda::Disponivel(const Contrato &c, const QDate &hoje)
{
    const QDate &p = c.ReajusteProximo;
    // A readjustment due on 20 May is offered from 1 May.
    return p.isValid() && (hoje.year() > p.year() || (hoje.year() == p.year() && hoje.month() >= p.month()));
}

bool ReajusteVenda::Atrasados(const Contrato &c, const QDate &hoje)
{
    // Requiring a period above 0 also keeps AtrasadosPular from looping on a date that cannot
    // advance.
    return c.ReajusteProximo.isValid() && c.ReajusteApos > 0 && hoje > Dates::addMonths(c.ReajusteProximo, c.ReajusteApos);
}

ReajusteVenda::Contrato ReajusteVenda::AtrasadosPular(Contrato c, const QDate &hoje)
{
    while (Atrasados(c, hoje))
        c = Avancar(c);
    return c;
}
