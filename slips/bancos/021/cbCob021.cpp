/*
 * Works out what a Banestes slip prints and the free field of its barcode, from the title's number
 * and the assignor's account. The two check digits of the eight-digit number are chained, the
 * second covering the first; they do not enter the free field, which closes with two digits of its
 * own key. Results are written into the title itself and nothing is kept between calls.
 */
#include "slips/bancos/021/cbCob021.h"

#include "slips/bancos/comum/cbCob021e041.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCodigoBarra.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using CobrancaComum::Zeros;

namespace {

// Weights w, w-1, w-2, ... from the left; r the sum modulo 11; "0" for r of 0 or 1, else 11 - r.
int digitoPesosDescendentes(QStringView digitos, int peso)
{
    int soma = 0;
    for (QChar c : digitos)
        soma += c.digitValue() * peso--;
    const int resto = soma % 11;
    return resto <= 1 ? 0 : 11 - resto;
}

} // namespace

QString TcbBanco021::GetNomeBanco() const
{
    return QStringLiteral("BANESTES");
}

QString TcbBanco021::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    const QString n = Zeros(ATitulo.NossoNumero, 8);
    ConverterInteiro(n); // a character that is not a digit raises the conversion error
    const QString primeiro = QString::number(digitoPesosDescendentes(n, 9));
    // The weight starts one higher for the added digit, so the last one is again 2. Number 1: 1 x
    // 2 = 2 gives 11 - 2 = 9; then 1 x 3 + 9 x 2 = 21, remainder 10, gives 1: the digits are "91".
    return primeiro + QString::number(digitoPesosDescendentes(QString(n + primeiro), 10));
}

QString TcbBanco021::DigitosChave(QStringView chave)
{
    return DigitoDuploModulo10e11(chave);
}

QString TcbBanco021::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    const QString chave = NumeroCodigoBarra(ATitulo.NossoNumero, 8, QStringLiteral("nosso número"))
                        + NumeroCodigoBarra(ATitulo.Cedente.ContaBancaria.NumeroConta, 11, QStringLiteral("conta"))
                        + QStringLiteral("3021");
    // 8 + 11 + 4 digits make the key of 23; the two check digits bring the free field to 25.
    return chave + DigitosChave(chave);
}

void TcbBanco021::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbCedente &cedente = ATitulo.Cedente;
    cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("3");
    ATitulo.LocalPagamento = QStringLiteral("Pagável preferencialmente na rede Banestes");
    cedente.AgenciaCodigoCedente = Zeros(cedente.ContaBancaria.NumeroConta, 11);
    ATitulo.NossoNumeroSaida = Zeros(ATitulo.NossoNumero, 8) + u'.' + CalcularDigitoNossoNumero(ATitulo);
    ATitulo.CarteiraSaida = QStringLiteral("11");
}
