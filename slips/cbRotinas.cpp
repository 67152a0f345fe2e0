/*
 * Turns values into fixed-width fields and masked texts, computes check digits and does small
 * digit arithmetic on strings. FormatarCampo is a wrapper over AcrescentarCampo, which writes
 * ASCII values straight into the destination and sends others through a slower form that folds
 * accents; both paths must give the same result for the same rules. The check digit, addition and
 * integer routines read through one helper that throws on a non-digit. Nothing is kept between
 * calls.
 */
#include "slips/cbRotinas.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Dates.h"
#include "slips/cbErros.h"

#include <algorithm>

namespace {

// Tests ASCII ranges by hand because QChar::isLetterOrNumber would also accept accented letters
// and the digits of other scripts.
bool letraOuDigitoAscii(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// "?" is not in the list, so "A?B" is written as "A B". Tabs and other control characters inside a
// text are blanked the same way.
bool sinalPermitido(QChar c)
{
    static constexpr QStringView sinais = u" `~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>";
    return c.unicode() < 128 && sinais.contains(c);
}

bool soAscii(QStringView texto)
{
    for (QChar c : texto)
        if (c.unicode() >= 128)
            return false;
    return true;
}

// Upper case of a text that holds ASCII only, without the Unicode tables.
void maiusculasAscii(QString &texto)
{
    for (QChar &c : texto)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
}

QString maiusculas(QStringView texto)
{
    if (!soAscii(texto))
        return BrFormat::toUpper(texto);
    QString resultado = texto.toString();
    maiusculasAscii(resultado);
    return resultado;
}

// Knows capitals only, so the text should be upper-cased first: "ã" reaching this point
// unconverted becomes a blank, not "A".
QChar dobrarMaiuscula(QChar c)
{
    switch (c.unicode()) {
    case u'À': case u'Á': case u'Â': case u'Ã': case u'Ä': return u'A';
    case u'Ç': return u'C';
    case u'È': case u'É': case u'Ê': case u'Ë': return u'E';
    case u'Ì': case u'Í': case u'Î': case u'Ï': return u'I';
    case u'Ñ': return u'N';
    case u'Ò': case u'Ó': case u'Ô': case u'Õ': case u'Ö': return u'O';
    case u'Ù': case u'Ú': case u'Û': case u'Ü': return u'U';
    default: return u' ';
    }
}

QString aparar(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= u' ')
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// The caller keeps i within the text. The exception quotes the whole text, not just the offending
// character.
int digito(QStringView texto, qsizetype i)
{
    const QChar c = texto[i];
    if (c < u'0' || c > u'9')
        throw SlipConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto.toString()));
    return c.unicode() - u'0';
}

// Day zero of the due date factor: 03/07/2000 gives 1000.
const QDate baseFator(1997, 10, 7);

} // namespace

QString FormatarCampo(QStringView valor, int largura, Alinhamento alinhamento, QChar preenchimento,
                      bool maiusculasAparar)
{
    QString resultado;
    resultado.reserve(qMax(largura, 0));
    AcrescentarCampo(resultado, valor, largura, alinhamento, preenchimento, maiusculasAparar);
    return resultado;
}

namespace {

// The general form, for a text with characters beyond ASCII: upper-casing may change its length.
QString formatarCampoUnicode(QStringView valor, int largura, Alinhamento alinhamento, QChar preenchimento,
                             bool maiusculasAparar)
{
    // The order matters: upper-casing comes before folding, which knows only capitals, and before
    // the length is measured, since "ß" may turn into "SS". Only then is the text cut or padded.
    const QChar fill = letraOuDigitoAscii(preenchimento) ? preenchimento : QChar(u' ');
    QString texto = maiusculasAparar ? aparar(maiusculas(valor)) : valor.toString();
    for (QChar &c : texto)
        if (!letraOuDigitoAscii(c) && !sinalPermitido(c))
            c = dobrarMaiuscula(c);
    const qsizetype pad = qMax<qsizetype>(0, largura - texto.size());
    const QString enchimento(pad, fill);
    QString resultado = alinhamento == Alinhamento::Esquerda ? texto.left(largura) + enchimento
                                                             : enchimento + texto.right(largura);
    // Only ASCII is left at this point.
    maiusculasAscii(resultado);
    return resultado;
}

QChar maiusculaAscii(QChar c)
{
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
}

} // namespace

void AcrescentarCampo(QString &destino, QStringView valor, int largura, Alinhamento alinhamento, QChar preenchimento,
                      bool maiusculasAparar)
{
    // A width of zero or less appends nothing and raises no error.
    if (largura <= 0)
        return;
    if (!soAscii(valor)) {
        destino += formatarCampoUnicode(valor, largura, alinhamento, preenchimento, maiusculasAparar);
        return;
    }
    // ASCII: each character is upper-cased, kept or blanked in place, with no text in between.
    QStringView texto = valor;
    // Trimming comes before the cut, so outer blanks do not use up the width.
    if (maiusculasAparar) {
        while (!texto.isEmpty() && texto.front().unicode() <= u' ')
            texto = texto.sliced(1);
        while (!texto.isEmpty() && texto.back().unicode() <= u' ')
            texto.chop(1);
    }
    // "*" as a fill becomes a blank and "x" becomes "X", as in the Unicode form, which upper-cases
    // its fill along with the text.
    const QChar fill = maiusculaAscii(letraOuDigitoAscii(preenchimento) ? preenchimento : QChar(u' '));
    // For a width of 3, "12345" keeps "123" when left-aligned and "345" when right-aligned.
    const qsizetype quantos = qMin<qsizetype>(texto.size(), largura);
    const qsizetype pad = largura - quantos;
    const QStringView parte = alinhamento == Alinhamento::Esquerda ? texto.first(quantos) : texto.last(quantos);
    const qsizetype inicio = destino.size();
    // Resizing may move the buffer, so the write pointer is taken afterwards. For the same reason
    // valor must not be a view into destino.
    destino.resize(inicio + largura);
    QChar *p = destino.data() + inicio;
    // Right alignment pads first: "42" in width 5 with "0" gives "00042". For left alignment the
    // same padding follows the text, so exactly largura characters are written either way.
    if (alinhamento == Alinhamento::Direita)
        p = std::fill_n(p, pad, fill);
    for (const QChar c : parte)
        *p++ = letraOuDigitoAscii(c) ? maiusculaAscii(c) : sinalPermitido(c) ? c : QChar(u' ');
    if (alinhamento == Alinhamento::Esquerda)
        std::fill_n(p, pad, fill);
}

// "1987" from the right gives 14, 8, 18 and 1, whose digit sums 5 + 8 + 9 + 1 make 23, so the
// result is "7". An empty text gives "0".
QString Modulo10(QStringView digitos)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int produto = digito(digitos, i) * peso;
        soma += produto / 10 + produto % 10;
        peso = peso == 2 ? 1 : 2;
    }
    const int resto = soma % 10;
    return QString::number(resto == 0 ? 0 : 10 - resto);
}

// "1234" with base 9 sums 4*2 + 3*3 + 2*4 + 1*5 = 30; the remainder is 8, returned as it is with
// resto and as "3" without. A remainder of 10 gives "1" without resto, but two characters with it.
QString Modulo11(QStringView digitos, int base, bool resto)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digito(digitos, i) * peso;
        peso = peso >= base ? 2 : peso + 1;
    }
    const int r = soma % 11;
    if (resto)
        return QString::number(r);
    return QString::number(r <= 1 ? 0 : 11 - r);
}

QString FatorVencimento(const QDate &vencimento)
{
    return QString::number(DiasEntreDatas(baseFator, vencimento));
}

qint64 DiasEntreDatas(const QDate &inicio, const QDate &fim)
{
    return Dates::toDayCount(fim) - Dates::toDayCount(inicio);
}

QString FormatarMascara(QStringView mascara, QStringView valor)
{
    QChar vazio = u' ';
    QStringView corpo = mascara;
    // The body ends at the first semicolon, and the character after the second one replaces
    // missing digits. Without that section a blank is used.
    const qsizetype separador = mascara.indexOf(u';');
    if (separador >= 0) {
        corpo = mascara.left(separador);
        const QStringView resto = mascara.sliced(separador + 1);
        const qsizetype segundo = resto.indexOf(u';');
        if (segundo >= 0 && segundo + 1 < resto.size())
            vazio = resto[segundo + 1];
    }
    const bool aDireita = corpo.startsWith(u'!');
    if (aDireita)
        corpo = corpo.sliced(1);

    // Whatever is not part of a backslash pair counts as one position, not just "#". The output
    // loop below must count the same way, or it would read past the end of texto.
    qsizetype posicoes = 0;
    for (qsizetype i = 0; i < corpo.size(); ++i) {
        if (corpo[i] == u'\\')
            ++i;
        else
            ++posicoes;
    }
    QString texto = valor.toString();
    // Excess characters are dropped on the side that would be padded. With "!##\-#" the value "12"
    // becomes " 12" and then " 1-2", while "1234" becomes "23-4".
    if (texto.size() > posicoes)
        texto = aDireita ? texto.right(posicoes) : texto.left(posicoes);
    const QString faltantes(posicoes - texto.size(), vazio);
    texto = aDireita ? faltantes + texto : texto + faltantes;

    QString resultado;
    qsizetype proximo = 0;
    for (qsizetype i = 0; i < corpo.size(); ++i) {
        if (corpo[i] == u'\\' && i + 1 < corpo.size())
            resultado += corpo[++i];
        else if (corpo[i] != u'\\')
            resultado += texto[proximo++];
    }
    return resultado;
}

QString SomarDigitos(QStringView a, QStringView b)
{
    // Brings b to the length of a with leading zeros, so both can be read at the same index; an
    // empty b adds nothing.
    const QString parcela = FormatarCampo(b, int(a.size()), Alinhamento::Direita, u'0');
    QString resultado(a.size(), u'0');
    int vaiUm = 0;
    for (qsizetype i = a.size() - 1; i >= 0; --i) {
        // The sum is at most 9 + 9 + 1 = 19, so the carry is 0 or 1. "199" plus "1" gives "200".
        const int soma = digito(a, i) + digito(parcela, i) + vaiUm;
        resultado[i] = QChar(u'0' + soma % 10);
        vaiUm = soma >= 10 ? 1 : 0;
    }
    return resultado;
}

qint64 ConverterInteiro(QStringView texto)
{
    // 18 digits always fit in qint64, so the loop needs no overflow check. Leading zeros count
    // towards this limit, and signs or blanks are rejected by digito.
    if (texto.isEmpty() || texto.size() > 18)
        throw SlipConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto.toString()));
    qint64 valor = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        valor = valor * 10 + digito(texto, i);
    return valor;
}

bool CabeNaLargura(QStringView numero, int largura)
{
    // "000123" fits in 3 and "1234" does not. A number made of zeros alone shrinks to nothing and
    // fits in any width from 0 up. Whether the characters are digits is not checked.
    QStringView texto = numero.trimmed();
    while (!texto.isEmpty() && texto.front() == u'0')
        texto = texto.sliced(1);
    return texto.size() <= largura;
}

QString LinhasCrLf(const QStringList &linhas)
{
    if (linhas.isEmpty())
        return {};
    qsizetype tamanho = 0;
    for (const QString &linha : linhas)
        tamanho += linha.size() + 2;
    QString texto;
    texto.reserve(tamanho);
    for (const QString &linha : linhas) {
        texto += linha;
        texto += u"\r\n";
    }
    return texto;
}
