/*
 * Converts title data into the fixed-width texts and amounts of bank records. JurosPorDia and
 * TaxaJurosPorDia mirror each other: each hands back ValorMoraJuros when it already has the wanted
 * form and otherwise converts it through ValorDocumento.
 */
#include "slips/cbCamposComuns.h"

#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace CamposComuns {

QString Zeros(const QString &valor, int largura)
{
    return FormatarCampo(valor, largura, Alinhamento::Direita, u'0');
}

QString Milesimos(Currency valor)
{
    // Rounding first makes the raw value a whole multiple of the divisor, so the division loses
    // nothing: 1.2345 becomes 1.235 and then "1235".
    return QString::number(valor.roundedTo(3).raw() / (Currency::Scale / 1000));
}

Currency JurosPorDia(const TcbTitulo &titulo)
{
    if (titulo.TipoMoraJuros == TTipoMoraJuros::tmReais)
        return titulo.ValorMoraJuros;
    // A rate of 0.033 on 1000.00 gives 0.33 a day.
    return (titulo.ValorDocumento * titulo.ValorMoraJuros / qint64(100)).roundedToCents();
}

Currency TaxaJurosPorDia(const TcbTitulo &titulo)
{
    if (titulo.TipoMoraJuros == TTipoMoraJuros::tmPorcentagem)
        return titulo.ValorMoraJuros;
    // Without a face value there is nothing to divide by, so the rate is zero.
    if (titulo.ValorDocumento.isZero())
        return {};
    return titulo.ValorMoraJuros * qint64(100) / titulo.ValorDocumento;
}

QString NumeroQueCabe(const QString &valor, int largura, const QString &nome, const TcbTitulo &titulo)
{
    return Campo::Numero(1, largura, valor, nome).formatado(titulo.NumeroDocumento);
}

Campo TextoADireita(int inicio, int largura, const QString &valor, QChar preenchimento)
{
    return Campo::Literal(inicio, FormatarCampo(valor, largura, Alinhamento::Direita, preenchimento));
}

Campo Estado(int inicio, const QString &estado)
{
    return TextoADireita(inicio, 2, estado);
}

} // namespace CamposComuns
