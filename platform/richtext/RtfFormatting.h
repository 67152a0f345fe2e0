#pragma once

#include "platform/richtext/RtfDocumentProperties.h"

#include <QList>
#include <QStringView>
#include <QTextFormat>
#include <QTextOption>

// Character formatting as RTF states it, by font and colour table index.
struct RtfCharacterFormat {
    int font = -1; // -1: the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool protect = false;  // "\protect"
    bool disabled = false; // "\disabled"
    bool hidden = false;   // "\v"
    int color = 0;     // 0: automatic
    int highlight = 0; // 0: none
    QTextCharFormat::VerticalAlignment verticalAlignment = QTextCharFormat::AlignNormal;

    bool operator==(const RtfCharacterFormat &) const = default;
};

struct RtfTabStop {
    int position = 0; // twips
    QTextOption::TabType type = QTextOption::LeftTab;
    RtfTabLeader leader = RtfTabLeader::None;
};

// Paragraph formatting as RTF states it, lengths in twips.
struct RtfParagraphFormat {
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0;
    int right = 0;
    int firstLine = 0;
    int before = 0;
    int after = 0;
    int lineSpacing = 0;
    bool lineMultiple = false;
    QList<RtfTabStop> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab; // for the next "\tx"
    RtfTabLeader nextTabLeader = RtfTabLeader::None;
    bool pageBreakBefore = false;
    bool inTable = false;
};

// The shape of a table row: "\trowd" to "\row".
struct RtfRowDefinition {
    QList<int> cellRight;
    int left = 0;
    int gap = 108;
    bool borders = false;
    bool inBorder = false; // after a border control word, until the next cell
};

// Apply one control word; false when it is not one of theirs. "on" words without a parameter, or
// with one other than 0, switch on.
bool applyCharacterWord(RtfCharacterFormat &format, QStringView name, bool hasParameter, int parameter);
bool applyParagraphWord(RtfParagraphFormat &format, QStringView name, bool hasParameter, int parameter);
bool applyRowWord(RtfRowDefinition &row, QStringView name, int parameter);

// The block format of a paragraph, lengths in points.
QTextBlockFormat blockFormatOf(const RtfParagraphFormat &format, bool pageBreakBefore);
