/*
 * Formats slips for bank 347: the check digit of our number, the free field of the barcode and the
 * printed texts. Our number is padded to a different width in each of them, 6 digits for the check
 * digit, 9 in the barcode and 10 in print, so the three are built separately from the title's raw
 * value. Remittances and returns end in an exception.
 */
#include "slips/bancos/347/cbCob347.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCodigoBarra.h"
#include "slips/cbErros.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using namespace Qt::Literals::StringLiterals;
using CobrancaComum::Zeros;

namespace {

// An indication kind shares the code of its plain kind. Kinds without a code give an empty string,
// which is then printed as a blank field.
QString especie(TEspecieDocumento especie)
{
    switch (especie) {
    case TEspecieDocumento::edDuplicataMercantil:
    case TEspecieDocumento::edDuplicataMercantialIndicacao: return u"01"_s;
    case TEspecieDocumento::edDuplicataServico:
    case TEspecieDocumento::edDuplicataServicoIndicacao: return u"08"_s;
    case TEspecieDocumento::edNotaSeguro: return u"03"_s;
    case TEspecieDocumento::edRecibo: return u"05"_s;
    default: break;
    }
    return {};
}

} // namespace

QString TcbBanco347::GetNomeBanco() const
{
    return u"SUDAMERIS"_s;
}

QString TcbBanco347::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    // Computed over eight digits: carteira 5 and our number 123 give "05000123".
    return Modulo11(Zeros(ATitulo.Carteira, 2) + Zeros(ATitulo.NossoNumero, 6), 9, false);
}

QString TcbBanco347::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    const TcbCedente &cedente = ATitulo.Cedente;
    // 3 + 8 + 9 digits and five zeros make the 25 digits of a barcode's free field.
    return NumeroCodigoBarra(cedente.ContaBancaria.CodigoAgencia, 3, u"agência"_s)
         + NumeroCodigoBarra(cedente.CodigoCedente, 8, u"código do cedente"_s)
         + NumeroCodigoBarra(ATitulo.NossoNumero, 9, u"nosso número"_s) + u"00000"_s;
}

// The printed texts also fill the title's outputs, which the slip job stores.
void TcbBanco347::FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento) const
{
    TcbCedente &cedente = ATitulo.Cedente;
    cedente.ContaBancaria.Banco.UsoBanco.clear();
    // Agency 12, code 345 and digit 6 print as "0012.00000000345.6".
    AAgenciaCodigoCedente = Zeros(cedente.ContaBancaria.CodigoAgencia, 4) + u'.' + Zeros(cedente.CodigoCedente, 11) + u'.'
                          + cedente.DigitoCodigoCedente;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 10) + u'.' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = FormatarCampo(ATitulo.Carteira, 2, Alinhamento::Esquerda, u' ');
    AEspecieDocumento = especie(ATitulo.EspecieDocumento);
    // AEspecieDocumento has no counterpart here; it leaves only through the parameter.
    cedente.AgenciaCodigoCedente = AAgenciaCodigoCedente;
    ATitulo.NossoNumeroSaida = ANossoNumero;
    ATitulo.CarteiraSaida = ACarteira;
}

bool TcbBanco347::GerarRemessa(TcbCobranca &, QStringList &) const
{
    // Throws instead of returning false, so the caller gets a message that names the bank.
    throw SlipError(u"Geração de arquivo remessa não está disponível para o banco 347 - SUDAMERIS"_s);
}

bool TcbBanco347::LerRetorno(TcbCobranca &, const QStringList &) const
{
    throw SlipError(u"Processamento de arquivo remessa não está disponível para o banco 347 - SUDAMERIS"_s);
}
