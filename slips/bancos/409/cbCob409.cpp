/*
 * Gives the data of bank 409 that goes on the slip: the our-number digit, the free field of the
 * bar code and the printed texts. All three use the same digit function, so the number printed and
 * the one in the bar code carry the same digit.
 */
#include "slips/bancos/409/cbCob409.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbCodigoBarra.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

using namespace Qt::Literals::StringLiterals;
using namespace CamposComuns;
using CobrancaComum::Zeros;

namespace {

const QString nomeBanco = u"UNIBANCO"_s;

// Padding to 14 digits gives the calculation the same length as in the bar code and on the slip.
QString digito(const TcbTitulo &titulo)
{
    return Modulo11(Zeros(titulo.NossoNumero, 14), 9, false);
}

} // namespace

QString TcbBanco409::GetNomeBanco() const
{
    return nomeBanco;
}

QString TcbBanco409::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    return digito(ATitulo);
}

QString TcbBanco409::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    const TcbCedente &cedente = ATitulo.Cedente;
    // The parts add up to the 25 positions of the free field: 1 + 7 + 2 + 14 + 1.
    return u'5'
         + NumeroCodigoBarra(cedente.CodigoCedente.trimmed() + cedente.DigitoCodigoCedente.trimmed(), 7,
                             u"código do cedente"_s)
         + u"00"_s + NumeroCodigoBarra(ATitulo.NossoNumero, 14, u"nosso número"_s) + digito(ATitulo);
}

// Results go into the title itself; the four text parameters stay untouched.
void TcbBanco409::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbCedente &cedente = ATitulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    cedente.ContaBancaria.Banco.UsoBanco = u"CVT7744-5"_s;
    ATitulo.LocalPagamento = u"Pagável preferencialmente nas agências do Unibanco"_s;
    cedente.AgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 4) + u'/' + Zeros(conta.NumeroConta, 6) + u'-'
                                 + Zeros(conta.DigitoConta, 1);
    ATitulo.NossoNumeroSaida = Zeros(ATitulo.NossoNumero, 14) + u'-' + digito(ATitulo);
    // A carteira that matches neither text leaves CarteiraSaida as it was.
    if (ATitulo.Carteira == u"Especial - Cobrança sem registro")
        ATitulo.CarteiraSaida = u"ESP"_s;
    else if (ATitulo.Carteira == u"Simples")
        ATitulo.CarteiraSaida = u"20"_s;
}
