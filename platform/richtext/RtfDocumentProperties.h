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
enum class RtfTabLeader { None, Dots, MiddleDots, Hyphens, Underline, ThickLine, Equals };
constexpr int RtfTabLeadersProperty = QTextFormat::UserProperty + 0x5274;
