#include "platform/richtext/RtfReader.h"
#include "tests/platform/richtext/DocumentDescription.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(TAVREL_FIXTURES "/richtext/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// The blocks' text joined by line feeds, line separators and other characters as they are.
QString plainText(const QString &rtf)
{
    QTextDocument document;
    RtfReader::read(QStringView(rtf), document);
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks << block.text();
    return blocks.join(u'\n');
}

// Files in the shape two common word processors write, against a description of each checked by hand.
TEST(RtfReader, ReadsWhatWordProcessorsWrite)
{
    guiApplication();
    for (const char *name : {"wordpad", "word"}) {
        QTextDocument document;
        RtfReader::read(QByteArrayView(fixture(QString::fromLatin1(name) + QStringLiteral(".rtf"))), document);
        EXPECT_EQ(describeDocument(document).toStdString(),
                  QString::fromUtf8(fixture(QString::fromLatin1(name) + QStringLiteral(".txt"))).toStdString())
            << name;
    }
}

TEST(RtfReader, EightBitAndUnicodeText)
{
    guiApplication();
    struct Case {
        const char *rtf;
        const char16_t *text;
    };
    const Case cases[] = {
        {R"({\rtf1\ansi Loca\'e7\'e3o \'80 \'93x\'94})", u"Locação € “x”"},
        {R"({\rtf1\ansi\uc1 c\u243\'f3digo \u8364? \u-3913?})", u"código € \uF0B7"},
        // \ucN: the N characters after \uN are the fallback for older readers, whatever they are.
        {R"({\rtf1\ansi\uc2 a\u337\'6f\'6fb\uc0\u337 c})", u"aőbőc"},
        {R"({\rtf1\ansi\uc3 a\u8364\tab xyb})", u"a€b"},
        {R"({\rtf1\ansi {\uc2 a\u8364 x}yz})", u"a€yz"},
        // A character outside the basic plane comes as its two UTF-16 halves.
        {R"({\rtf1\ansi \u-10179?\u-8704?})", u"\U0001F600"},
        // Another code page, by the document or by the font's charset.
        {R"({\rtf1\ansi\ansicpg1251 \'c0\'e1})", u"Аб"},
        {R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset238 Arial CE;}}\f1 \'b9\f0 \'b9})", u"ą¹"},
        {R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset161 Arial Greek;}}\f1 \'e1\f0 \'e1})", u"αá"},
        {R"({\rtf1\ansi a\~b\_c\-d \emdash \endash \lquote \rquote \bullet})", u"a\u00A0b\u2011c\u00ADd —–‘’•"},
        {R"({\rtf1\ansi \\ \{ \} done})", u"\\ { } done"},
        // Destinations: unknown ones after \* go, known ones without text go, the rest is text.
        {R"({\rtf1\ansi a{\*\unknown skip {nested} me}b{\info{\title T}}c{\*\bkmkstart x}d})", u"abcd"},
        {R"({\rtf1\ansi {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}} ok})", u"link ok"},
        {R"({\rtf1\ansi {\pntext 1.\tab}item})", u"1.\titem"},
        // Raw bytes are stepped over.
        {"{\\rtf1\\ansi a{\\*\\objdata \\bin4 }}}}b}c}", u"ac"},
        {R"({\rtf1\ansi x\bin3 abcy})", u"xy"},
        // Control characters are no text, however they come.
        {"{\\rtf1\\ansi a\\u0 bc\x01" "d\\'07e}", u"acde"},
        // A damaged end is read as far as it goes.
        {R"({\rtf1\ansi {\b unclosed)", u"unclosed"},
        {R"({\rtf1\ansi text}}}more})", u"textmore"},
        {R"({\rtf1\ansi line one\line line two\par second\par})", u"line one\u2028line two\nsecond"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(plainText(QString::fromUtf8(c.rtf)), QString::fromUtf16(c.text)) << c.rtf;
}

TEST(RtfReader, TellsRtfFromPlainText)
{
    EXPECT_TRUE(RtfReader::isRtf(u"  {\\rtf1\\ansi x}"));
    EXPECT_FALSE(RtfReader::isRtf(u"texto simples {\\rtf1"));
    EXPECT_FALSE(RtfReader::isRtf(u""));
}

TEST(RtfReader, FinalParagraphMarkAddsNoEmptyLine)
{
    guiApplication();
    QTextDocument document;
    RtfReader::read(QStringView(u"{\\rtf1 one\\par two\\par\r\n}"), document);
    EXPECT_EQ(document.blockCount(), 2);
    RtfReader::read(QStringView(u"{\\rtf1 one\\par two\\par\\par}"), document);
    EXPECT_EQ(document.blockCount(), 3);
    RtfReader::read(QStringView(u"{\\rtf1 one\\par two}"), document);
    EXPECT_EQ(document.blockCount(), 2);
}

} // namespace
