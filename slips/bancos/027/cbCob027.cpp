/*
 * Produces the printed fields and the barcode free field of BESC slips, and answers file requests
 * with an error or a refusal. The number, filled to 13 digits, feeds two separate calculations: a
 * three-character check for printing, and a free field that closes with a double digit found by
 * trial. The free field exists for carteira "25" alone.
 */
#include "slips/bancos/027/cbCob027.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCodigoBarra.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using CobrancaComum::Zeros;

namespace {

const QString nomeBanco = QStringLiteral("BESC");

// Digits from the right weighed 9, 8, ..., 1, 0 and again 9...; the remainder by 11, 0 for 10.
QString digitoCicloDescendente(QStringView digitos)
{
    int soma = 0;
    int peso = 9;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += int(ConverterInteiro(digitos.sliced(i, 1))) * peso;
        // The cycle is ten digits long, so the tenth digit from the right weighs 0 and a change in
        // it leaves the result as it was.
        peso = peso == 0 ? 9 : peso - 1;
    }
    const int resto = soma % 11;
    return QString::number(resto == 10 ? 0 : resto);
}

QString nossoNumero13(const TcbTitulo &titulo)
{
    return Zeros(titulo.NossoNumero, 13);
}

} // namespace

QString TcbBanco027::CodigoCarteira(const QString &carteira)
{
    return carteira == u"25" ? QStringLiteral("25") : QStringLiteral("00");
}

QString TcbBanco027::GetNomeBanco() const
{
    return nomeBanco;
}

QString TcbBanco027::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    const QString n = nossoNumero13(ATitulo);
    const QString d1 = digitoCicloDescendente(n);
    // The second digit covers the number, the first digit and the fixed 3. Number 1: 1 x 9 gives
    // 9; then 3 x 9 + 9 x 8 + 1 x 7 = 106, remainder 7, so the check is "937".
    return d1 + u'3' + digitoCicloDescendente(QString(n + d1 + u'3'));
}

QString TcbBanco027::DigitosLivre(QStringView chave)
{
    int d1 = Modulo10(chave).toInt();
    int resto = 0;
    for (;;) {
        resto = Modulo11(chave.toString() + QString::number(d1), 7, true).toInt();
        if (resto != 1)
            break;
        // The digit d1 is the rightmost and weighs 2, so a step takes the remainder from 1 to 3,
        // or to 5 when 9 becomes 0. The loop therefore ends by its second pass.
        d1 = (d1 + 1) % 10;
    }
    // Remainder 5 gives 8, 3 gives 10 written 0, and 2 gives 11 written 1.
    const int segundo = resto == 0 ? 2 : (13 - resto) % 10;
    return QString::number(d1) + QString::number(segundo);
}

QString TcbBanco027::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    // An empty text, not an error, tells the caller that there is no free field for this carteira.
    if (CodigoCarteira(ATitulo.Carteira) != u"25")
        return {};
    const QString n = NumeroCodigoBarra(ATitulo.NossoNumero, 13, QStringLiteral("nosso número"));
    const QString chave = NumeroCodigoBarra(ATitulo.Cedente.CodigoCedente, 5, QStringLiteral("código do cedente"))
                        + n.left(3) + QStringLiteral("25") + n.mid(3) + QStringLiteral("027");
    // The key is 5 + 3 + 2 + 10 + 3 = 23 digits, with "25" set inside the number. Assignor 45 and
    // number 1234567890123 give 00045 123 25 4567890123 027, and the two digits make it 25.
    return chave + DigitosLivre(chave);
}

void TcbBanco027::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbCedente &cedente = ATitulo.Cedente;
    cedente.ContaBancaria.Banco.UsoBanco.clear();
    ATitulo.LocalPagamento = QStringLiteral("Pagável preferencialmente no Besc");
    const QString c = Zeros(cedente.CodigoCedente, 5);
    const QString c1 = Modulo11(c, 9, false);
    // The first digit is not printed: it only enters the calculation of the second, which is the
    // one shown after the dash.
    cedente.AgenciaCodigoCedente = c + u'-' + Modulo11(QString(c + c1), 9, false);
    ATitulo.NossoNumeroSaida = nossoNumero13(ATitulo) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ATitulo.CarteiraSaida = QStringLiteral("25");
}

bool TcbBanco027::GerarRemessa(TcbCobranca &ACobranca, QStringList &) const
{
    // Another layout is answered with false and CNAB 400 with an exception, so a caller has to
    // deal with both.
    if (ACobranca.LayoutArquivo != TLayoutArquivo::laCNAB400)
        return false;
    // The bank's detail record, as this system knows it, takes 446 positions in a file of 400: it
    // cannot be written without the bank's own layout, and a record of another width would be refused
    // by the bank or read wrongly.
    throw SlipError(QStringLiteral("A geração de arquivo de remessa para o banco 027 - %1 não está disponível: "
                                   "o registro de detalhe deste banco não cabe nas 400 posições do arquivo.")
                        .arg(nomeBanco));
}

bool TcbBanco027::LerRetorno(TcbCobranca &, const QStringList &) const
{
    throw SlipError(QStringLiteral("Processamento de arquivo retorno não está disponível para o banco 027 - %1").arg(nomeBanco));
}
