/*
 * Builds the BRB key of a title and derives from it the check digits, the free field and the
 * number printed on the slip. Chave puts the key together, DigitosChave closes it with two digits,
 * and both the our-number check and the free field use that pair, so a change to the key alters
 * the bar code, the slip and the remittance together.
 */
#include "slips/bancos/070/cbCob070.h"

#include "slips/bancos/comum/cbCob070e151.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCodigoBarra.h"
#include "slips/cbTitulo.h"

using CobrancaComum::Zeros;

namespace {

// These texts are compared whole, accents included, both for the carteira code and for the printed
// UsoBanco; a different spelling falls through to code "0".
const QString semRegistro = QStringLiteral("Tipo 1 - Cobrança direta sem registro");
const QString comRegistro = QStringLiteral("Tipo 2 - Cobrança direta com registro");

} // namespace

QString TcbBanco070::CodigoCarteira(const QString &carteira)
{
    if (carteira == semRegistro)
        return QStringLiteral("1");
    if (carteira == comRegistro)
        return QStringLiteral("2");
    if (carteira == u"Tipo 3 - Cobrança convêncional")
        return QStringLiteral("3");
    return QStringLiteral("0");
}

QString TcbBanco070::GetNomeBanco() const
{
    return QStringLiteral("BRB");
}

// Code and digit of the assignor are trimmed before they are joined, so no space lands inside the
// seven-digit part.
QString TcbBanco070::Chave(const TcbTitulo &ATitulo)
{
    const TcbCedente &cedente = ATitulo.Cedente;
    return QStringLiteral("000") + NumeroCodigoBarra(cedente.ContaBancaria.CodigoAgencia, 3, QStringLiteral("agência"))
         + NumeroCodigoBarra(cedente.CodigoCedente.trimmed() + cedente.DigitoCodigoCedente.trimmed(), 7,
                             QStringLiteral("código do cedente"))
         + CodigoCarteira(ATitulo.Carteira) + NumeroCodigoBarra(ATitulo.NossoNumero, 6, QStringLiteral("nosso número"))
         + QStringLiteral("070");
}

QString TcbBanco070::DigitosChave(QStringView chave)
{
    int primeiro = PrimeiroDigitoAsbace(chave);
    // Captures primeiro by reference, so the second call sees the raised digit and not the first
    // one.
    const auto resto = [&] { return RestoSegundoDigitoAsbace(QString(chave.toString() + QString::number(primeiro))); };
    int r = resto();
    if (r == 1) {
        primeiro = (primeiro + 1) % 10;
        r = resto();
    }
    // A remainder of 0 gives 0, since 11 would take two characters; a remainder of 4 gives 7.
    return QString::number(primeiro) + QString::number(r == 0 ? 0 : 11 - r);
}

QString TcbBanco070::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    return DigitosChave(Chave(ATitulo));
}

QString TcbBanco070::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    const QString chave = Chave(ATitulo);
    // 23 digits of key plus 2 make the 25 of the free field.
    return chave + DigitosChave(chave);
}

void TcbBanco070::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbCedente &cedente = ATitulo.Cedente;
    ATitulo.LocalPagamento = QStringLiteral("Pagável em qualquer banco até o vencimento.");
    // With any other carteira UsoBanco keeps the value it had.
    if (ATitulo.Carteira == semRegistro)
        cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("SEM REG");
    else if (ATitulo.Carteira == comRegistro)
        cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("COM REG");
    cedente.AgenciaCodigoCedente =
        QStringLiteral("000-") + cedente.ContaBancaria.CodigoAgencia + u'-' + Zeros(cedente.CodigoCedente, 7);
    // 1 + 6 + 3 + 2 = 12 characters: the tail of the key from the carteira code on, then its two
    // digits.
    ATitulo.NossoNumeroSaida = CodigoCarteira(ATitulo.Carteira) + Zeros(ATitulo.NossoNumero, 6) + QStringLiteral("070")
                             + CalcularDigitoNossoNumero(ATitulo);
    ATitulo.CarteiraSaida = QStringLiteral("COB");
}
