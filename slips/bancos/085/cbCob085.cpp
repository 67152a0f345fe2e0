/*
 * Derives the Cecred values of a title: the our-number check digit, the free field and the printed
 * texts. The carteira text steers the result: with any other than carteiraSimples there is no free
 * field, and FormatarBoleto stops before the printed number and carteira. Agency and account texts
 * are set for both cases.
 */
#include "slips/bancos/085/cbCob085.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCodigoBarra.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using CobrancaComum::Zeros;

namespace {

// Compared whole, so another spelling counts as a different carteira.
const QString carteiraSimples = QStringLiteral("01 - Cobrança Simples");

} // namespace

QString TcbBanco085::CodigoCarteira(const QString &carteira)
{
    return carteira == carteiraSimples ? QStringLiteral("01") : QStringLiteral("00");
}

QString TcbBanco085::GetNomeBanco() const
{
    return QStringLiteral("CECRED");
}

QString TcbBanco085::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    // The number is padded to 11 digits for the check, although the free field and the slip use 9.
    return Modulo11(Zeros(ATitulo.NossoNumero, 11), 9, false);
}

QString TcbBanco085::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    // The caller gets an empty string here, not an error, and must expect it.
    if (ATitulo.Carteira != carteiraSimples)
        return {};
    const TcbContaBancaria &conta = ATitulo.Cedente.ContaBancaria;
    // 6 + 7 + 1 + 9 + 2 = 25 digits.
    return NumeroCodigoBarra(ATitulo.Cedente.CodigoCedente, 6, QStringLiteral("código do cedente"))
         + NumeroCodigoBarra(conta.NumeroConta, 7, QStringLiteral("conta"))
         + NumeroCodigoBarra(conta.DigitoConta, 1, QStringLiteral("dígito da conta"))
         + NumeroCodigoBarra(ATitulo.NossoNumero, 9, QStringLiteral("nosso número")) + QStringLiteral("01");
}

void TcbBanco085::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbContaBancaria &conta = ATitulo.Cedente.ContaBancaria;
    conta.Banco.UsoBanco.clear();
    ATitulo.LocalPagamento = QStringLiteral("Pagável em qualquer banco até o vencimento");
    ATitulo.Cedente.AgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 5) + u'-' + Zeros(conta.DigitoAgencia, 1) + QStringLiteral(" / ")
                                         + Zeros(conta.NumeroConta, 8) + u'-' + Zeros(conta.DigitoConta, 1);
    // From here on NossoNumeroSaida and CarteiraSaida would keep their earlier values.
    if (ATitulo.Carteira != carteiraSimples)
        return;
    // 7 + 1 + 9 = 17 digits: account, its digit and our number, without the check digit.
    ATitulo.NossoNumeroSaida = Zeros(conta.NumeroConta, 7) + Zeros(conta.DigitoConta, 1) + Zeros(ATitulo.NossoNumero, 9);
    ATitulo.CarteiraSaida = carteiraSimples;
}
