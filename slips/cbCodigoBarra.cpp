/*
 * Builds a title's 44-digit bar code and the typeable line made from it. CodigoBarra checks the
 * title, gets the 25-digit free field from the bank's driver, joins it to bank, due-date factor
 * and amount, and inserts a check digit. The result is kept in the title, and LinhaDigitavel only
 * rearranges its digits, so CodigoBarra has to run first.
 */
#include "slips/cbCodigoBarra.h"

#include "slips/cbDespacho.h"
#include "slips/cbErros.h"
#include "slips/cbLimites.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace {

// The amount has ten digits in cents, so the largest is 99,999,999.99.
constexpr qint64 maiorValorEmCentavos = 9999999999;

QString invalido(const QString &motivo)
{
    return QStringLiteral("Código de barras inválido: ") + motivo;
}

// A group of the typeable line: the field's digits and their Modulo10 digit, a point after the
// fifth character, a blank after the group (each slip's line is built in one text).
void GrupoAcrescentar(QString &linha, QStringView inicio, QStringView resto = {})
{
    QString campo;
    campo.reserve(inicio.size() + resto.size() + 1);
    campo += inicio;
    campo += resto;
    // The digit is computed over the field alone, before it is appended. Nine digits thus become a
    // 5.5 group, and ten a 5.6 group.
    campo += Modulo10(campo);
    const QStringView grupo(campo);
    linha += grupo.left(5);
    linha += u'.';
    linha += grupo.mid(5);
    linha += u' ';
}

// Accepts only 0 to 9, not the digits of other scripts that QChar::isDigit would allow. An empty
// text passes, so the caller checks the length as well.
bool soDigitos(QStringView texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QString FatorCodigoBarra(const QDate &vencimento)
{
    if (!vencimento.isValid())
        throw SlipError(invalido(QStringLiteral("título sem data de vencimento.")));
    qint64 dias = FatorVencimento(vencimento).toLongLong();
    if (dias < 0)
        throw SlipError(invalido(QStringLiteral("vencimento anterior a 07/10/1997.")));
    // Keeps the factor at four digits by cycling through 1000-9999: 9999 stays, 10000 becomes
    // 1000, 18999 becomes 9999 and 19000 starts again at 1000.
    if (dias >= 10000)
        dias = (dias - 10000) % 9000 + 1000;
    return FormatarCampo(QString::number(dias), 4, Alinhamento::Direita, u'0');
}

// Pads with zeros on the left, so "123" at width 5 gives "00123". A value that does not fit is
// refused rather than cut, since a cut number would still look valid.
QString NumeroCodigoBarra(const QString &valor, int largura, const QString &nome)
{
    if (!CabeNaLargura(valor, largura))
        throw SlipError(invalido(QStringLiteral("%1 com mais de %2 dígitos.").arg(nome).arg(largura)));
    return FormatarCampo(valor, largura, Alinhamento::Direita, u'0');
}

// Returns a reference to the title's own member, so a later call overwrites what an earlier caller
// still refers to. A null `localizar` means the registered drivers.
const TcbCobCodBar &TcbTitulo::CodigoBarra(Despacho::Localizador localizar)
{
    if (!localizar)
        localizar = BancoRegistradoPorCodigo;
    ExigirLimitesConfiguracao(*this);
    const QString banco = FormatarCampo(Cedente.ContaBancaria.Banco.Codigo(), 3, Alinhamento::Direita, u'0');
    const QString campoLivre = Despacho::CampoLivreCodigoBarra(*this, localizar);
    if (campoLivre.size() != 25 || !soDigitos(campoLivre))
        throw SlipError(invalido(QStringLiteral("campo livre com %1 dígitos.").arg(campoLivre.size())));
    // A ContraApresentacao title gets "0000" and needs no due date, because FatorCodigoBarra,
    // which refuses an invalid one, is not called.
    const QString fator = ContraApresentacao ? QStringLiteral("0000") : FatorCodigoBarra(DataVencimento);
    const qint64 centavos = ValorDocumento.toCents();
    if (centavos < 0 || centavos > maiorValorEmCentavos)
        throw SlipError(invalido(QStringLiteral("valor %1 fora do limite do código de barras.")
                                     .arg(ValorDocumento.toBrMoney())));

    // Holds 3 + 1 + 4 + 10 + 25 = 43 digits; the check digit is computed over these and makes 44.
    QString semDigito;
    semDigito.reserve(43);
    semDigito += banco;
    semDigito += u'9';
    semDigito += fator;
    AcrescentarCampo(semDigito, QString::number(centavos), 10, Alinhamento::Direita, u'0');
    semDigito += campoLivre;
    QString digito = Modulo11(semDigito, 9, false);
    // A check digit of 0 is not used in the bar code; 1 takes its place.
    if (digito == u"0")
        digito = QStringLiteral("1");
    QString &codigo = m_codigoBarra.Codigo;
    codigo.clear();
    codigo.reserve(44);
    // The check digit becomes the fifth character, after bank and "9"; LinhaDigitavel relies on
    // this position.
    codigo += QStringView(semDigito).left(4);
    codigo += digito;
    codigo += QStringView(semDigito).mid(4);
    return m_codigoBarra;
}

// Expects the full 44 digits. Columns 1-4 and 20-24 form the first group, 25-34 and 35-44 the next
// two; then come the bar code's check digit and columns 6-19, factor and amount, without a digit
// of their own. The length is 12 + 13 + 13 + 2 + 14 = 54.
QString TcbCobCodBar::LinhaDigitavel() const
{
    const QStringView codigo(Codigo);
    QString linha;
    linha.reserve(54);
    GrupoAcrescentar(linha, codigo.mid(0, 4), codigo.mid(19, 5));
    GrupoAcrescentar(linha, codigo.mid(24, 10));
    GrupoAcrescentar(linha, codigo.mid(34, 10));
    linha += codigo.mid(4, 1);
    linha += u' ';
    linha += codigo.mid(5, 14);
    return linha;
}
