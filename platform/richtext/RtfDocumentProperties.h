#pragma once

#include <QTextFormat>
#include <optional>

class QTextDocument;

// The page of an RTF document in twips (1/1440 inch): paper size and margins. What a document does
// not state stays empty, so writing it back states nothing either.
struct RtfPageSetup {
    std::optional<int> paperWidth;
    std::optional<int> paperHeight;
    std::optional<int> marginLeft;
    std::optional<int> marginRight;
    std::optional<int> marginTop;
    std::optional<int> marginBottom;

    bool operator==(const RtfPageSetup &) const = default;
};

// Kept in the document's root frame format, which travels with the document.
RtfPageSetup rtfPageSetup(const QTextDocument &document);
void setRtfPageSetup(QTextDocument &document, const RtfPageSetup &page);

// Tab leaders have no place in QTextOption::Tab: a block keeps them in this property, one per tab
// stop in the order of QTextBlockFormat::tabPositions().
// Character attributes a rich-edit control keeps and QTextCharFormat has no place for: protected
// text ("\protect", refused by editors), disabled text ("\disabled") and hidden text ("\v", dimmed
// on screen and left out of print). Each is a boolean property of the character format.
constexpr int RtfProtectedProperty = QTextFormat::UserProperty + 0x5275;
constexpr int RtfDisabledProperty = QTextFormat::UserProperty + 0x5276;
constexpr int RtfHiddenProperty = QTextFormat::UserProperty + 0x5277;

enum class RtfTabLeader { None, Dots, MiddleDots, Hyphens, Underline, ThickLine, Equals };
constexpr int RtfTabLeadersProperty = QTextFormat::UserProperty + 0x5274;
