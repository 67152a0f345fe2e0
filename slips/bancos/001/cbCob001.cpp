/*
 * Picks the printed and encoded data of a bank 001 slip from the title's carteira text and passes
 * remittance and return files on to the CNAB builders and readers. The text is compared whole with
 * the constants of Carteira001, and the result decides the closing code and shape of the free
 * field and the printed our-number. A text that matches none raises no error here: the code is
 * "00", the free field is empty and FormatarBoleto leaves NossoNumeroSaida and CarteiraSaida as
 * they were.
 */
#include "slips/bancos/001/cbCob001.h"

#include "slips/bancos/001/cbCob001Retorno.h"
#include "slips/bancos/001/cbCob001Remessa.h"
#include "slips/bancos/comum/cbCob001e104.h"
#include "slips/cbCobranca.h"
#include "slips/cbCodigoBarra.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace Carteira001 {

// A title read from a CNAB 400 return holds the file's two characters in Carteira, not one of
// these texts, so it gets "00" here.
QString Codigo(const TcbTitulo &titulo)
{
    const QString &c = titulo.Carteira;
    if (c == SemConvenio || c == ConvenioSemRegistro)
        return QStringLiteral("18");
    if (c == ConvenioComRegistro || c == ImpressaoTerceirizada || c == Variacao051)
        return QStringLiteral("17");
    return QStringLiteral("00");
}

bool ComConvenio(const TcbTitulo &titulo)
{
    const QString &c = titulo.Carteira;
    return c == ConvenioSemRegistro || c == ConvenioComRegistro || c == ImpressaoTerceirizada || c == Variacao051;
}

} // namespace Carteira001

namespace {

// Fills on the left: "123" at width 7 becomes "0000123".
QString zeros(const QString &valor, int largura)
{
    return FormatarCampo(valor, largura, Alinhamento::Direita, u'0');
}

} // namespace

QString TcbBanco001::GetNomeBanco() const
{
    return NomeBanco001.toString();
}

QString TcbBanco001::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    // The number is padded to the same 11 places that FormatarBoleto prints, so digit and printed
    // number rest on the same string.
    return Modulo11(zeros(ATitulo.NossoNumero, 11), 9, false);
}

QString TcbBanco001::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    const TcbCedente &cedente = ATitulo.Cedente;
    // Both forms add up to the 25 digits of a free field: 11 + 4 + 8 + 2 here, 13 + 10 + 2 with an
    // agreement.
    if (ATitulo.Carteira == Carteira001::SemConvenio)
        return NumeroCodigoBarra(ATitulo.NossoNumero, 11, QStringLiteral("nosso número"))
             + NumeroCodigoBarra(cedente.ContaBancaria.CodigoAgencia, 4, QStringLiteral("agência"))
             + NumeroCodigoBarra(cedente.ContaBancaria.NumeroConta, 8, QStringLiteral("conta"))
             + Carteira001::Codigo(ATitulo);
    if (Carteira001::ComConvenio(ATitulo))
        return NumeroCodigoBarra(cedente.CodigoCedente + cedente.DigitoCodigoCedente, 13, QStringLiteral("convênio"))
             + NumeroCodigoBarra(ATitulo.NossoNumero, 10, QStringLiteral("nosso número")) + Carteira001::Codigo(ATitulo);
    return {};
}

// Results go into the title and its cedente; the four output strings are unnamed and stay
// untouched.
void TcbBanco001::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbCedente &cedente = ATitulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    cedente.ContaBancaria.Banco.UsoBanco.clear();
    ATitulo.LocalPagamento = QStringLiteral("Pagável em qualquer banco até o vencimento");
    cedente.AgenciaCodigoCedente = zeros(conta.CodigoAgencia, 4) + u'-' + zeros(conta.DigitoAgencia, 1) + QStringLiteral(" / ")
                                 + zeros(conta.NumeroConta, 8) + u'-' + zeros(conta.DigitoConta, 1);
    // Seven digits of agreement and ten of number: 1234567 and 89 print as 12345670000000089.
    const QString convenioNossoNumero = zeros(cedente.CodigoCedente, 7) + zeros(ATitulo.NossoNumero, 10);
    const QString &carteira = ATitulo.Carteira;
    if (carteira == Carteira001::ConvenioSemRegistro) {
        ATitulo.NossoNumeroSaida = convenioNossoNumero;
        ATitulo.CarteiraSaida = QStringLiteral("18-019");
    } else if (carteira == Carteira001::ConvenioComRegistro || carteira == Carteira001::ImpressaoTerceirizada) {
        ATitulo.NossoNumeroSaida = convenioNossoNumero;
        ATitulo.CarteiraSaida = QStringLiteral("17-019");
    } else if (carteira == Carteira001::SemConvenio) {
        ATitulo.NossoNumeroSaida = zeros(ATitulo.NossoNumero, 11) + u'-' + CalcularDigitoNossoNumero(ATitulo);
        ATitulo.CarteiraSaida = QStringLiteral("18");
    } else if (carteira == Carteira001::Variacao051) {
        // This variant prints 4 + 7 = 11 digits and no check digit.
        ATitulo.NossoNumeroSaida = zeros(cedente.CodigoCedente, 4) + zeros(ATitulo.NossoNumero, 7);
        ATitulo.CarteiraSaida = QStringLiteral("17-051");
    }
}

bool TcbBanco001::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    // Remessa is assigned only after a builder returns, so an exception leaves the caller's list
    // unchanged; laOutro leaves it unchanged too and gives false.
    switch (ACobranca.LayoutArquivo) {
    case TLayoutArquivo::laCNAB240:
        Remessa = Cob001Cnab240::Remessa(ACobranca);
        return true;
    case TLayoutArquivo::laCNAB400:
        Remessa = Cob001Cnab400::Remessa(ACobranca);
        return true;
    case TLayoutArquivo::laOutro:
        break;
    }
    return false;
}

bool TcbBanco001::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    return Cob001e104::LerRetorno(ACobranca, Retorno, Cob001Cnab240::Ler, Cob001Cnab400::Ler);
}
