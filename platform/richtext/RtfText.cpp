/*
 * Converts between Unicode text and the escaped and 8-bit forms that RTF stores. Writing goes one
 * UTF-16 unit at a time, from syntax escapes through ASCII and Windows-1252 to numbered escapes.
 * Reading goes from a font's charset to a code page and from there to decoded bytes. No text state
 * is kept between calls.
 */
#include "platform/richtext/RtfText.h"

#include "platform/core/Windows1252.h"

#include <QHash>

namespace {

void appendUnicode(QString &out, char16_t unit, RtfUnicode unicode)
{
    const int signedUnit = unit > 0x7FFF ? int(unit) - 0x10000 : int(unit);
    if (unicode == RtfUnicode::SelfContained)
        out += QStringLiteral("{\\uc1\\u%1?}").arg(signedUnit);
    else
        out += QStringLiteral("\\u%1?").arg(signedUnit);
}

} // namespace

QString rtfEscapeText(QStringView text, RtfUnicode unicode)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'\\':
            out += QLatin1String("\\\\");
            continue;
        case u'{':
            out += QLatin1String("\\{");
            continue;
        case u'}':
            out += QLatin1String("\\}");
            continue;
        case u'\t':
            out += QLatin1String("\\tab ");
            continue;
        case u'\r':
            // The LF of a CR LF pair is swallowed here, or the pair would give two line breaks.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += QLatin1String("\\line ");
            continue;
        case u'\n':
        case 0x2028:
            out += QLatin1String("\\line ");
            continue;
        default:
            break;
        }
        if (c < 0x20)
            continue;
        if (c < 0x80) {
            out += QChar(c);
            continue;
        }
        const QChar ch(c);
        if (Windows1252::canEncode(QStringView(&ch, 1))) {
            const auto byte = static_cast<unsigned char>(Windows1252::encode(QStringView(&ch, 1)).at(0));
            out += QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
        } else {
            appendUnicode(out, c, unicode);
        }
    }
    return out;
}

int rtfCodePageOfCharset(int charset, int ansiCodePage)
{
    static const QHash<int, int> codePages = {
        {77, 10000}, {128, 932}, {129, 949}, {130, 1361}, {134, 936}, {136, 950}, {161, 1253}, {162, 1254},
        {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250}, {255, 437},
    };
    return codePages.value(charset, ansiCodePage);
}

QString rtfDecodeBytes(QByteArrayView bytes, int codePage)
{
    if (codePage != 1252 && codePage > 0) {
        // The two names that do not fit the "windows-" pattern are spelled out; 1251, for
        // instance, becomes "windows-1251".
        const QByteArray name = codePage == 10000 ? QByteArray("macintosh")
                                : codePage == 437 ? QByteArray("IBM437")
                                                  : "windows-" + QByteArray::number(codePage);
        QStringDecoder decoder(name.constData());
        if (decoder.isValid()) {
            QString text = decoder.decode(bytes);
            // A decoding error discards the whole result and the same bytes are decoded again as
            // Windows-1252, so one run does not mix two code pages.
            if (!decoder.hasError())
                return text;
        }
    }
    return Windows1252::decode(bytes);
}
