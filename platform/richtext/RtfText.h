#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringView>

// How characters outside Windows-1252 are written.
enum class RtfUnicode {
    // "\uN?": for text written under the document's own "\uc1".
    FollowsUc1,
    // "{\uc1\uN?}": for text put into someone else's RTF, where the skip count in force is unknown.
    SelfContained,
};

// Plain text as RTF text: "\", "{" and "}" escaped, tabs as "\tab ", line breaks (CR LF, LF, CR and
// U+2028) as "\line ", other control characters dropped, Windows-1252 characters above ASCII as
// "\'hh" and the rest as "\uN" with "?" for readers that do not know it.
QString rtfEscapeText(QStringView text, RtfUnicode unicode = RtfUnicode::FollowsUc1);

// The code page of an RTF font charset ("\fcharset") or of "\ansicpg"; the decoder of 8-bit text
// in it. Windows-1252 is used for charsets without a code page of their own (0, 1, 2) and for any
// code page this system cannot decode.
int rtfCodePageOfCharset(int charset, int ansiCodePage);
QString rtfDecodeBytes(QByteArrayView bytes, int codePage);
