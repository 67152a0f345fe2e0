/*
 * Gives the data of bank 422 that goes on the slip: the our-number digit, the free field of the
 * bar code and the printed texts. The digit is calculated on request only; neither the free field
 * nor the printed number contains it.
 */
#include "slips/bancos/422/cbCob422.h"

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

const QString nomeBanco = u"Banco Safra"_s;

QString digito(const TcbTitulo &titulo)
{
    return Modulo11(Zeros(titulo.NossoNumero, 8), 9, false);
}

} // namespace

QString TcbBanco422::GetNomeBanco() const
{
    return nomeBanco;
}

QString TcbBanco422::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    return digito(ATitulo);
}

QString TcbBanco422::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    const TcbCedente &cedente = ATitulo.Cedente;
    // The parts add up to the 25 positions of the free field: 1 + 6 + 17 + 1.
    return u'7'
         + NumeroCodigoBarra(cedente.CodigoCedente.trimmed() + cedente.DigitoCodigoCedente.trimmed(), 6,
                             u"código do cedente"_s)
         + NumeroCodigoBarra(ATitulo.NossoNumero, 17, u"nosso número"_s) + u'4';
}

// Number and carteira are printed as fixed texts whatever the title holds. UsoBanco is cleared so
// that no earlier value is printed.
void TcbBanco422::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbCedente &cedente = ATitulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    cedente.ContaBancaria.Banco.UsoBanco.clear();
    ATitulo.LocalPagamento = u"Pagável em qualquer banco até o vencimento"_s;
    cedente.AgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 5) + u'/' + Zeros(conta.NumeroConta, 8) + u'-'
                                 + Zeros(conta.DigitoConta, 1);
    ATitulo.NossoNumeroSaida = u"EXPRESS"_s;
    ATitulo.CarteiraSaida = u"06"_s;
}
