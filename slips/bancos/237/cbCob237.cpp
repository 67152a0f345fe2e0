/*
 * Turns a title into the Bradesco values shown on a slip: the wallet code, the our-number check
 * digit, the 25-position free field of the bar code and the printed texts. CodigoCarteira feeds
 * all of these, since its two digits enter the digit sum, the free field and the printed number.
 * FormatarBoleto writes its results into the title itself and leaves its four string arguments
 * untouched.
 */
#include "slips/bancos/237/cbCob237.h"

#include "slips/cbCobranca.h"
#include "slips/cbCodigoBarra.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace {

const QString nomeBanco = QStringLiteral("BRADESCO");

QString zeros(const QString &valor, int largura)
{
    return FormatarCampo(valor, largura, Alinhamento::Direita, u'0');
}

void zerosAcrescentar(QString &destino, const QString &valor, int largura)
{
    AcrescentarCampo(destino, valor, largura, Alinhamento::Direita, u'0');
}

} // namespace

QString TcbBanco237::CodigoCarteira(const TcbTitulo &ATitulo)
{
    if (ATitulo.Carteira == u"06 - Cobrança sem registro")
        return QStringLiteral("06");
    if (ATitulo.Carteira == u"09" || ATitulo.Carteira == u"02")
        return ATitulo.Carteira;
    return QStringLiteral("00");
}

QString TcbBanco237::GetNomeBanco() const
{
    return nomeBanco;
}

QString TcbBanco237::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    // The two wallet digits and the number padded to 11 go into Modulo11, whose result is used
    // here as the remainder, not as a finished digit.
    const int resto = Modulo11(CodigoCarteira(ATitulo) + zeros(ATitulo.NossoNumero, 11), 7, true).toInt();
    if (resto == 0)
        return QStringLiteral("0");
    // 11 - 1 would be 10, two characters where the digit has one, so a letter takes its place.
    // Remainders 2 to 10 give 9 down to 1.
    if (resto == 1)
        return QStringLiteral("P");
    return QString::number(11 - resto);
}

QString TcbBanco237::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    const TcbContaBancaria &conta = ATitulo.Cedente.ContaBancaria;
    // 4 + 2 + 11 + 7 + 1 = 25 positions; the check digits of agency and account stay out.
    return NumeroCodigoBarra(conta.CodigoAgencia, 4, QStringLiteral("agência")) + CodigoCarteira(ATitulo)
         + NumeroCodigoBarra(ATitulo.NossoNumero, 11, QStringLiteral("nosso número"))
         + NumeroCodigoBarra(conta.NumeroConta, 7, QStringLiteral("conta")) + u'0';
}

void TcbBanco237::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbContaBancaria &conta = ATitulo.Cedente.ContaBancaria;
    const QString carteira = CodigoCarteira(ATitulo);
    conta.Banco.UsoBanco.clear();
    ATitulo.LocalPagamento = QStringLiteral("Pagável preferencialmente nas agências Bradesco");
    // Each text built in place, the fields appended to it (a slip job formats these for every slip).
    QString &agencia = ATitulo.Cedente.AgenciaCodigoCedente;
    // Emptied first because the fields are appended: formatting the same title twice would
    // otherwise double the text.
    agencia.clear();
    agencia.reserve(16);
    zerosAcrescentar(agencia, conta.CodigoAgencia, 4);
    agencia += u'-';
    zerosAcrescentar(agencia, conta.DigitoAgencia, 1);
    agencia += u'/';
    zerosAcrescentar(agencia, conta.NumeroConta, 7);
    agencia += u'-';
    zerosAcrescentar(agencia, conta.DigitoConta, 1);
    const QString digito = CalcularDigitoNossoNumero(ATitulo);
    QString &nossoNumero = ATitulo.NossoNumeroSaida;
    nossoNumero.clear();
    nossoNumero.reserve(carteira.size() + 14);
    nossoNumero += carteira;
    nossoNumero += u'/';
    zerosAcrescentar(nossoNumero, ATitulo.NossoNumero, 11);
    nossoNumero += u'-';
    nossoNumero += digito;
    ATitulo.CarteiraSaida = carteira;
}
