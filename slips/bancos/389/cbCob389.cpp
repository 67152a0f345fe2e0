/*
 * Computes the check digit, the barcode free field and the printed texts for bank 389, with the
 * same rule for every carteira. The check digit is the shared piece: both the free field and the
 * printed our number call CalcularDigitoNossoNumero, so a change to it alters both.
 */
#include "slips/bancos/389/cbCob389.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCodigoBarra.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using CobrancaComum::Zeros;

QString TcbBanco389::GetNomeBanco() const
{
    return QStringLiteral("Banco Mercantil Brasil");
}

QString TcbBanco389::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    // Both parts are zero-filled before they are joined, because the digit depends on each
    // position. Agency 12 and our number 345 give "0012" + "0000000345", 14 digits.
    return Modulo11(Zeros(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) + Zeros(ATitulo.NossoNumero, 10), 9, false);
}

QString TcbBanco389::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    // Agency 4, our number 10, check digit 1, assignor code 9 and the closing "2" make the 25
    // positions of the free field.
    return NumeroCodigoBarra(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4, QStringLiteral("agência"))
         + NumeroCodigoBarra(ATitulo.NossoNumero, 10, QStringLiteral("nosso número")) + CalcularDigitoNossoNumero(ATitulo)
         + NumeroCodigoBarra(ATitulo.Cedente.CodigoCedente, 9, QStringLiteral("código do cedente")) + QStringLiteral("2");
}

void TcbBanco389::FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &ACarteira, QString &AEspecieDocumento) const
{
    TcbCedente &cedente = ATitulo.Cedente;
    cedente.ContaBancaria.Banco.UsoBanco.clear();
    // Agency 12 and assignor code 345 print as "0012 / 000000345".
    AAgenciaCodigoCedente = Zeros(cedente.ContaBancaria.CodigoAgencia, 4) + QStringLiteral(" / ") + Zeros(cedente.CodigoCedente, 9);
    ANossoNumero = Zeros(ATitulo.NossoNumero, 10) + CalcularDigitoNossoNumero(ATitulo);
    // Filled on the right with blanks to three characters, so "1" becomes "1" followed by two
    // blanks.
    ACarteira = FormatarCampo(ATitulo.Carteira, 3, Alinhamento::Esquerda, u' ');
    AEspecieDocumento.clear();
    // The slip job stores the title's outputs: without them its slips would have no our number.
    cedente.AgenciaCodigoCedente = AAgenciaCodigoCedente;
    ATitulo.NossoNumeroSaida = ANossoNumero;
    ATitulo.CarteiraSaida = ACarteira;
}
