/*
 * Prints the slips of a bank with a single carteira, which is matched by its exact text. One
 * 17-digit number serves both the check digit and the printed our number, while the free field is
 * put together on its own from the same assignor code and title number. A title of another
 * carteira gets no free field and keeps its our-number and carteira outputs as they were. The
 * results of formatting go into the title itself, not into the reference parameters.
 */
#include "slips/bancos/097/cbCob097.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCodigoBarra.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using CobrancaComum::Zeros;

namespace {

const QString carteira = QStringLiteral("18-019");

} // namespace

QString TcbBanco097::GetNomeBanco() const
{
    return QStringLiteral("CREDISIS");
}

QString TcbBanco097::NossoNumeroCompleto(const TcbTitulo &ATitulo)
{
    // Code 123 and number 45 give "1000000" + "0123" + "000045", that is 10000000123000045. The
    // check digit is taken over this whole text, so a change here changes the digit too.
    return QStringLiteral("1000000") + Zeros(ATitulo.Cedente.CodigoCedente, 4) + Zeros(ATitulo.NossoNumero, 6);
}

QString TcbBanco097::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    return Modulo10(NossoNumeroCompleto(ATitulo));
}

QString TcbBanco097::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    // An empty text is the answer for a carteira this bank does not know. For "18-019" the widths
    // add up to the 25 digits of a free field: 13 fixed, 4 of the code, 6 of the number and the
    // closing "18".
    if (ATitulo.Carteira != carteira)
        return {};
    // Checked at their widths: a longer code or number would print the slip of another title.
    return QStringLiteral("0000001000000") + NumeroCodigoBarra(ATitulo.Cedente.CodigoCedente, 4, QStringLiteral("código do cedente"))
         + NumeroCodigoBarra(ATitulo.NossoNumero, 6, QStringLiteral("nosso número")) + QStringLiteral("18");
}

void TcbBanco097::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbContaBancaria &conta = ATitulo.Cedente.ContaBancaria;
    conta.Banco.UsoBanco.clear();
    ATitulo.LocalPagamento = QStringLiteral("Pagável em qualquer banco até o vencimento");
    ATitulo.Cedente.AgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 4) + u'-' + Zeros(conta.DigitoAgencia, 1) + QStringLiteral(" / ")
                                         + Zeros(conta.NumeroConta, 7) + u'-' + Zeros(conta.DigitoConta, 1);
    // The place of payment and the agency line above are filled for every carteira; only the our
    // number and the carteira depend on this test.
    if (ATitulo.Carteira != carteira)
        return;
    ATitulo.NossoNumeroSaida = NossoNumeroCompleto(ATitulo) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ATitulo.CarteiraSaida = carteira;
}
