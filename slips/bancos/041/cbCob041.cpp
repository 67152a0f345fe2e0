/*
 * Derives the Banrisul values of a title: the check digits of its our number, the free field of
 * the bar code and the texts printed on the slip. The printed number takes its digits from the
 * same method that the remittance calls, so slip and file agree. Results go back as strings or
 * into the title.
 */
#include "slips/bancos/041/cbCob041.h"

#include "slips/bancos/comum/cbCob021e041.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCodigoBarra.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using CobrancaComum::Zeros;

QString TcbBanco041::GetNomeBanco() const
{
    return QStringLiteral("BANRISUL");
}

QString TcbBanco041::DigitoModulo11Controle(QStringView digitos)
{
    // Remainders 0 and 1 would give 11 and 10, two characters where one is needed, so both become
    // "1". For "12" the sum is 2*2 + 1*3 = 7 and the digit is 4.
    const int resto = Modulo11(digitos, 7, true).toInt();
    if (resto == 0 || resto == 1 || resto == 10)
        return QStringLiteral("1");
    return QString::number(11 - resto);
}

QString TcbBanco041::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    return DigitoDuploModulo10e11(Zeros(ATitulo.NossoNumero, 8));
}

QString TcbBanco041::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    const TcbContaBancaria &conta = ATitulo.Cedente.ContaBancaria;
    // 2 + 3 + 7 + 8 + 3 = 23 digits. The modulo 10 digit comes next, and the last digit is taken
    // over all 24, so the order cannot be swapped.
    const QString base = QStringLiteral("21") + NumeroCodigoBarra(conta.CodigoAgencia, 3, QStringLiteral("agência"))
                       + NumeroCodigoBarra(ATitulo.Cedente.CodigoCedente, 7, QStringLiteral("código do cedente"))
                       + NumeroCodigoBarra(ATitulo.NossoNumero, 8, QStringLiteral("nosso número")) + QStringLiteral("041");
    const QString c1 = Modulo10(base);
    return base + c1 + DigitoModulo11Controle(QString(base + c1));
}

void TcbBanco041::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    // The four string parameters stay untouched; the printed texts are stored in the title and its
    // assignor.
    TcbCedente &cedente = ATitulo.Cedente;
    ATitulo.LocalPagamento = QStringLiteral("Rede bancária. Após o vencimento, apenas no Banrisul");
    cedente.ContaBancaria.Banco.UsoBanco.clear();
    ATitulo.CarteiraSaida = QStringLiteral("CCB");
    cedente.AgenciaCodigoCedente = Zeros(cedente.ContaBancaria.CodigoAgencia, 3) + u'.'
                                 + Zeros(cedente.ContaBancaria.DigitoAgencia, 2) + u' ' + Zeros(cedente.CodigoCedente, 7)
                                 + u'.' + Zeros(cedente.DigitoCodigoCedente, 2);
    ATitulo.NossoNumeroSaida = Zeros(ATitulo.NossoNumero, 8) + u'.' + Zeros(CalcularDigitoNossoNumero(ATitulo), 2);
}
