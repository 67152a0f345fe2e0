/*
 * Checks conversion between Windows-1252 bytes and text, and how TextLines splits, joins and
 * decodes whole texts.
 */
#include "platform/core/Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(Windows1252::encode(Windows1252::decode(all)), all);
    // The literal is split because "\xC7A" would be read as one longer hexadecimal escape.
    EXPECT_EQ(Windows1252::encode(u"COBRANÇA €"), QByteArray("COBRAN\xC7" "A \x80"));
    EXPECT_EQ(Windows1252::encode(u"日"), QByteArray("?"));
    EXPECT_FALSE(Windows1252::canEncode(u"日"));
}

TEST(TextLines, SplitsOnEveryLineEndAndKeepsTrailingBlanks)
{
    EXPECT_EQ(TextLines::split(u"a \r\nb\nc\rd"), (QStringList{"a ", "b", "c", "d"}));
    // The empty line in the middle counts, but the final line break starts no further line.
    EXPECT_EQ(TextLines::split(u"a\r\n\r\nb\r\n"), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(TextLines::split(u"").isEmpty());
    EXPECT_EQ(TextLines::joinCrLf({"x", "ç"}), QByteArray("x\r\n\xE7\r\n"));
}

TEST(TextLines, DecodesByByteOrderMarkElseWindows1252)
{
    EXPECT_EQ(TextLines::decodeFile("\xEF\xBB\xBF" "\xC3\xA7"), u"ç");
    EXPECT_EQ(TextLines::decodeFile("\xE7"), u"ç");
    // The length is given because the content holds a zero byte, where a plain literal would end.
    EXPECT_EQ(TextLines::decodeFile(QByteArray("\xFF\xFE\xE7\x00", 4)), u"ç");
}
