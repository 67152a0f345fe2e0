#include "client/sales/administracao/ReajusteVenda.h"

#include "platform/core/Dates.h"

bool ReajusteVenda::Disponivel(const Contrato &c, const QDate &hoje)
{
    const QDate &p = c.ReajusteProximo;
    return p.isValid() && (hoje.year() > p.year() || (hoje.year() == p.year() && hoje.month() >= p.month()));
}

bool ReajusteVenda::Atrasados(const Contrato &c, const QDate &hoje)
{
    return c.ReajusteProximo.isValid() && c.ReajusteApos > 0 && hoje > Dates::addMonths(c.ReajusteProximo, c.ReajusteApos);
}

ReajusteVenda::Contrato ReajusteVenda::AtrasadosPular(Contrato c, const QDate &hoje)
{
    while (Atrasados(c, hoje))
        c = Avancar(c);
    return c;
}

ReajusteVenda::Contrato ReajusteVenda::Avancar(Contrato c)
{
    c.ReajusteAposProximo += c.ReajusteApos;
    c.ReajusteProximo = Dates::addMonths(c.ReajusteProximo, c.ReajusteApos);
    return c;
}

ReajusteVenda::Contrato ReajusteVenda::Recuar(Contrato c)
{
    c.ReajusteAposProximo -= c.ReajusteApos;
    c.ReajusteProximo = Dates::addMonths(c.ReajusteProximo, -c.ReajusteApos);
    return c;
}

DecimalExato ReajusteVenda::Fator(const DecimalExato &percentual)
{
    return DecimalExato::deInteiro(1) + percentual.porcento();
}

DecimalExato ReajusteVenda::PercentualDoValor(const DecimalExato &valor, const DecimalExato &novoValor)
{
    return (novoValor - valor).divididoPor(valor, 11) * 100;
}
