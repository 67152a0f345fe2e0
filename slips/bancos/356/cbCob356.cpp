/*
 * Formats slips for bank 356 and passes remittances and returns on to the functions of namespace
 * Banco356. One check digit, taken over our number, agency and account together, serves as the
 * digit of our number, inside the barcode and in the printed agency text. The carteira's code
 * decides whether the title gets a free field and which width its number is printed in.
 */
#include "slips/bancos/356/cbCob356.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCodigoBarra.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using namespace Qt::Literals::StringLiterals;
using CobrancaComum::Zeros;

// Modulo 10 over 13 + 4 + 7 = 24 digits; the zero padding matters, as it fixes each digit's
// position.
QString Banco356::DigitoCobranca(const TcbTitulo &titulo)
{
    const TcbContaBancaria &conta = titulo.Cedente.ContaBancaria;
    return Modulo10(Zeros(titulo.NossoNumero, 13) + Zeros(conta.CodigoAgencia, 4) + Zeros(conta.NumeroConta, 7));
}

QString TcbBanco356::CodigoCarteira(const QString &Carteira)
{
    if (Carteira == QStringView(Banco356::carteiraRegistrada))
        return u"20"_s;
    if (Carteira == u"57 - Cobrança sem registro")
        return u"57"_s;
    // "0" marks an unknown carteira; the callers below test for it or fall through to their last
    // branch.
    return u"0"_s;
}

QString TcbBanco356::GetNomeBanco() const
{
    return QString::fromUtf16(Banco356::nome);
}

QString TcbBanco356::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    return Banco356::DigitoCobranca(ATitulo);
}

QString TcbBanco356::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    // An unknown carteira yields an empty free field, not an exception.
    if (CodigoCarteira(ATitulo.Carteira) == u"0")
        return {};
    const TcbContaBancaria &conta = ATitulo.Cedente.ContaBancaria;
    // 4 + 7 + 1 + 13 = 25 digits, the length of a barcode's free field.
    return NumeroCodigoBarra(conta.CodigoAgencia, 4, u"agência"_s) + NumeroCodigoBarra(conta.NumeroConta, 7, u"conta"_s)
         + Banco356::DigitoCobranca(ATitulo) + NumeroCodigoBarra(ATitulo.NossoNumero, 13, u"nosso número"_s);
}

// The output parameters are left untouched; the results go into the title itself.
void TcbBanco356::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbCedente &cedente = ATitulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    cedente.ContaBancaria.Banco.UsoBanco.clear();
    ATitulo.LocalPagamento = u"Pagável em qualquer banco até o vencimento"_s;
    cedente.AgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 4) + u'/' + Zeros(conta.NumeroConta, 7) + u'/'
                                 + Banco356::DigitoCobranca(ATitulo);
    // Our number 123 prints as 13 digits in carteira 57 and as "0000123" in 20. For others the
    // function returns early: the payment place and agency text are already set, while
    // NossoNumeroSaida and CarteiraSaida keep their former values.
    const QString carteira = CodigoCarteira(ATitulo.Carteira);
    if (carteira == u"57")
        ATitulo.NossoNumeroSaida = Zeros(ATitulo.NossoNumero, 13);
    else if (carteira == u"20")
        ATitulo.NossoNumeroSaida = Zeros(ATitulo.NossoNumero, 7);
    else
        return;
    ATitulo.CarteiraSaida = carteira;
}

bool TcbBanco356::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    return Banco356::GerarRemessa(ACobranca, Remessa);
}

bool TcbBanco356::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    return Banco356::LerRetorno(ACobranca, Retorno);
}
