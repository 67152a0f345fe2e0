#include "slips/cbCamposComuns.h"

#include "slips/cbErros.h"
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

namespace {

// The same refusal as a number field that does not fit.
void exigirQueCaiba(const QString &valor, int largura, const QString &nome, const TcbTitulo &titulo)
{
    if (valor.trimmed().size() > largura)
        throw SlipError(QStringLiteral("Valor não cabe no arquivo de remessa: %1 do título %2").arg(nome, titulo.NumeroDocumento));
}

} // namespace

Campo CodigoComoTexto(int inicio, int largura, const QString &valor, const QString &nome, const TcbTitulo &titulo,
                      QChar preenchimento)
{
    exigirQueCaiba(valor, largura, nome, titulo);
    return Campo::Texto(inicio, largura, valor, preenchimento);
}

Campo CodigoADireita(int inicio, int largura, const QString &valor, const QString &nome, const TcbTitulo &titulo,
                     QChar preenchimento)
{
    exigirQueCaiba(valor, largura, nome, titulo);
    return TextoADireita(inicio, largura, valor, preenchimento);
}

} // namespace CamposComuns
