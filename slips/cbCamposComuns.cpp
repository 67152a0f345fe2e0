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
    return QString::number(valor.roundedTo(3).raw() / (Currency::Scale / 1000));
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
