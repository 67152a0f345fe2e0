/*
 * Makes accented text plain in two independent ways: one swaps letters by code range and keeps the
 * length, the other filters through two parallel strings and may shorten the text. A third routine
 * raises the first character.
 */
#include "common/Acentos.h"

#include "platform/core/BrFormat.h"

namespace {

// Plain letter for codes 192 to 252, or 0 when the code stays as it is.
char LetraSimples(char16_t c)
{
    if (c >= 192 && c <= 196) return 'A';
    if (c == 199) return 'C';
    if (c >= 200 && c <= 203) return 'E';
    if (c >= 204 && c <= 207) return 'I';
    if (c == 209) return 'N';
    if (c >= 210 && c <= 214) return 'O';
    if (c >= 217 && c <= 220) return 'U';
    if (c >= 224 && c <= 228) return 'a';
    if (c == 231) return 'c';
    if (c >= 232 && c <= 235) return 'e';
    if (c >= 236 && c <= 239) return 'i';
    if (c == 241) return 'n';
    if (c >= 242 && c <= 246) return 'o';
    if (c >= 249 && c <= 252) return 'u';
    return 0;
}

bool LetraOuDigitoAscii(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

} // namespace

QString AcentosSubstituir(const QString &texto)
{
    QString saida = texto;
    for (QChar &c : saida)
        if (const char simples = LetraSimples(c.unicode()))
            c = QLatin1Char(simples);
    return saida;
}

QString AcentosRemover(const QString &texto)
{
    static const QString origem = QStringLiteral("ÄÅÁÂÀÃäáâàãÉÊËÈéêëèÍÎÏÌíîïìÖÓÔÒÕöóôòõÜÚÛüúûùÇç,/-\\_'");
    // Paired with origem by position, so both must change together. It is one character shorter:
    // the apostrophe, last in origem, has no partner and becomes a null QChar, which the test
    // below drops. "D'Ávila-1" gives "DAvila 1".
    static const QString destino = QStringLiteral("AAAAAAaaaaaEEEEeeeeIIIIiiiiOOOOOoooooUUUuuuuCc     ");
    QString saida;
    saida.reserve(texto.size());
    for (const QChar c : texto) {
        const qsizetype i = origem.indexOf(c);
        const QChar trocado = i < 0 ? c : i < destino.size() ? destino.at(i) : QChar();
        if (trocado == u' ' || LetraOuDigitoAscii(trocado))
            saida.append(trocado);
    }
    return saida;
}

QString PrimeiraMaiuscula(const QString &texto)
{
    if (texto.isEmpty())
        return texto;
    return BrFormat::toUpper(texto.left(1)) + texto.mid(1);
}
