/*
 * Builds the check digits, the 25-character barcode free field and the printed fields of bank 151.
 * The our-number is used throughout as "99" plus seven digits. The free field starts as a
 * 23-character key, to which two check digits are added in turn, the second of which may still
 * change the first. Printed values are written straight into the title and its assignor, and the
 * unnamed string parameters are left alone.
 */
#include "slips/bancos/151/cbCob151.h"

#include "slips/bancos/comum/cbCob070e151.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCodigoBarra.h"
#include "slips/cbTitulo.h"

using CobrancaComum::Zeros;

QString TcbBanco151::GetNomeBanco() const
{
    return QStringLiteral("Nossa Caixa");
}

QString TcbBanco151::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    const TcbCedente &cedente = ATitulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const QString numero = QStringLiteral("99") + Zeros(ATitulo.NossoNumero, 7);
    const QString contaCompleta = Zeros(conta.CodigoAgencia, 4) + Zeros(cedente.CodigoCedente, 2) + QStringLiteral("0")
                                + Zeros(conta.NumeroConta, 6);
    // The weights start afresh at the right end of each group, so joining the groups into one
    // string could change the sum.
    const int total = SomaPesosDaDireita(numero, u"3791") + SomaPesosDaDireita(Zeros(conta.DigitoConta, 1), u"1")
                    + SomaPesosDaDireita(contaCompleta, u"3791");
    // A total of 137 leaves 7 and gives 3; a total of 140 gives 0, since 10 is not one digit.
    return QString::number(total % 10 == 0 ? 0 : 10 - total % 10);
}

QString TcbBanco151::Digito1ASBACE(QStringView valor)
{
    return QString::number(PrimeiroDigitoAsbace(valor));
}

QString TcbBanco151::Digito2ASBACE(QString &valor)
{
    for (;;) {
        const int resto = RestoSegundoDigitoAsbace(valor);
        if (resto != 1)
            return QString::number(resto == 0 ? 0 : 11 - resto);
        // Remainder 1 would give 10, which is not a digit. Position 24 has weight 2, so raising it
        // by one moves the remainder to 3 and the digit becomes 8; going from 9 to 0 moves it to 5
        // and gives 6. One correction is therefore enough. The key must have at least 24
        // characters.
        const int primeiro = valor[23].digitValue();
        valor[23] = QChar(u'0' + (primeiro + 1) % 10);
    }
}

QString TcbBanco151::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    const TcbCedente &cedente = ATitulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const QString codigoCedente = cedente.CodigoCedente.trimmed();
    // Only the last character of the assignor's code enters the key, which keeps it at 2 + 7 + 4 +
    // 1 + 6 + 3 = 23 characters.
    QString chave = QStringLiteral("99") + NumeroCodigoBarra(ATitulo.NossoNumero, 7, QStringLiteral("nosso número"))
                  + NumeroCodigoBarra(conta.CodigoAgencia, 4, QStringLiteral("agência"))
                  + (codigoCedente.isEmpty() ? QStringLiteral("0") : codigoCedente.right(1))
                  + NumeroCodigoBarra(conta.NumeroConta, 6, QStringLiteral("conta")) + Zeros(conta.Banco.Codigo(), 3);
    chave += Digito1ASBACE(chave);
    // Must finish before the strings are joined, because it may rewrite the 24th character of
    // chave.
    const QString segundo = Digito2ASBACE(chave);
    return chave + segundo;
}

void TcbBanco151::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbCedente &cedente = ATitulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    cedente.ContaBancaria.Banco.UsoBanco.clear();
    ATitulo.LocalPagamento =
        QStringLiteral("Pague preferencialmente no BANCO NOSSA CAIXA S.A. ou  na rede bancária até o vencimento");
    cedente.AgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 4) + QStringLiteral(" / ") + Zeros(cedente.CodigoCedente, 2)
                                 + u' ' + Zeros(conta.NumeroConta, 6) + u' ' + conta.DigitoConta;
    ATitulo.NossoNumeroSaida = QStringLiteral("99") + Zeros(ATitulo.NossoNumero, 7) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ATitulo.CarteiraSaida = QStringLiteral("CIDENT");
}
