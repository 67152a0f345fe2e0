/*
 * Turns single RTF control words into changes of a character, paragraph or row structure, and a
 * finished paragraph structure into Qt's block format. The three apply functions answer false for
 * a word they do not know, so a caller can offer the word to one after the other. What a word
 * prepares for a later one, such as the type of the next tab or an open border, waits in the
 * structure between calls. Lengths stay in twips until blockFormatOf() divides them by 20 to get
 * points.
 */
#include "platform/richtext/RtfFormatting.h"

#include <QHash>
#include <QString>

namespace {

// On a miss value stays as it was, so the callers' uninitialised variables may be read only after
// a true result.
template <class Value>
bool lookUp(const QHash<QString, Value> &table, QStringView name, Value &value)
{
    const auto found = table.constFind(name.toString());
    if (found == table.cend())
        return false;
    value = *found;
    return true;
}

} // namespace

bool applyCharacterWord(RtfCharacterFormat &format, QStringView name, bool hasParameter, int parameter)
{
    static const QHash<QString, bool RtfCharacterFormat::*> switches = {
        {QStringLiteral("b"), &RtfCharacterFormat::bold},
        {QStringLiteral("i"), &RtfCharacterFormat::italic},
        {QStringLiteral("strike"), &RtfCharacterFormat::strike},
        {QStringLiteral("striked"), &RtfCharacterFormat::strike},
        {QStringLiteral("protect"), &RtfCharacterFormat::protect},
        {QStringLiteral("disabled"), &RtfCharacterFormat::disabled},
        {QStringLiteral("v"), &RtfCharacterFormat::hidden},
        // Every kind of underline is an underline here.
        {QStringLiteral("ul"), &RtfCharacterFormat::underline},
        {QStringLiteral("uld"), &RtfCharacterFormat::underline},
        {QStringLiteral("uldb"), &RtfCharacterFormat::underline},
        {QStringLiteral("ulw"), &RtfCharacterFormat::underline},
        {QStringLiteral("ulth"), &RtfCharacterFormat::underline},
        {QStringLiteral("uldash"), &RtfCharacterFormat::underline},
        {QStringLiteral("ulwave"), &RtfCharacterFormat::underline},
    };
    // The three background words share one field, so the last one read wins.
    static const QHash<QString, int RtfCharacterFormat::*> indexes = {
        {QStringLiteral("f"), &RtfCharacterFormat::font},
        {QStringLiteral("cf"), &RtfCharacterFormat::color},
        {QStringLiteral("highlight"), &RtfCharacterFormat::highlight},
        {QStringLiteral("cb"), &RtfCharacterFormat::highlight},
        {QStringLiteral("chcbpat"), &RtfCharacterFormat::highlight},
    };
    static const QHash<QString, QTextCharFormat::VerticalAlignment> positions = {
        {QStringLiteral("super"), QTextCharFormat::AlignSuperScript},
        {QStringLiteral("sub"), QTextCharFormat::AlignSubScript},
        {QStringLiteral("nosupersub"), QTextCharFormat::AlignNormal},
    };
    bool RtfCharacterFormat::*flag = nullptr;
    int RtfCharacterFormat::*index = nullptr;
    QTextCharFormat::VerticalAlignment position;
    // "\b" and "\b1" switch on, "\b0" switches off. "\plain" puts back the defaults, font -1 and
    // 24 half points included. "\fs" without a positive number means 24 half points, which is 12
    // points.
    if (lookUp(switches, name, flag))
        format.*flag = !hasParameter || parameter != 0;
    else if (lookUp(indexes, name, index))
        format.*index = parameter;
    else if (lookUp(positions, name, position))
        format.verticalAlignment = position;
    else if (name == u"plain")
        format = RtfCharacterFormat();
    else if (name == u"fs")
        format.halfPoints = parameter > 0 ? parameter : 24;
    else if (name == u"ulnone")
        format.underline = false;
    else
        return false;
    return true;
}

bool applyParagraphWord(RtfParagraphFormat &format, QStringView name, bool hasParameter, int parameter)
{
    static const QHash<QString, int RtfParagraphFormat::*> lengths = {
        {QStringLiteral("li"), &RtfParagraphFormat::left},      {QStringLiteral("lin"), &RtfParagraphFormat::left},
        {QStringLiteral("ri"), &RtfParagraphFormat::right},     {QStringLiteral("rin"), &RtfParagraphFormat::right},
        {QStringLiteral("fi"), &RtfParagraphFormat::firstLine}, {QStringLiteral("sb"), &RtfParagraphFormat::before},
        {QStringLiteral("sa"), &RtfParagraphFormat::after},     {QStringLiteral("sl"), &RtfParagraphFormat::lineSpacing},
    };
    static const QHash<QString, Qt::Alignment> alignments = {
        {QStringLiteral("ql"), Qt::AlignLeft},
        {QStringLiteral("qr"), Qt::AlignRight},
        {QStringLiteral("qc"), Qt::AlignHCenter},
        {QStringLiteral("qj"), Qt::AlignJustify},
    };
    static const QHash<QString, QTextOption::TabType> tabTypes = {
        {QStringLiteral("tqr"), QTextOption::RightTab},
        {QStringLiteral("tqc"), QTextOption::CenterTab},
        {QStringLiteral("tqdec"), QTextOption::DelimiterTab},
    };
    static const QHash<QString, RtfTabLeader> leaders = {
        {QStringLiteral("tldot"), RtfTabLeader::Dots},        {QStringLiteral("tlmdot"), RtfTabLeader::MiddleDots},
        {QStringLiteral("tlhyph"), RtfTabLeader::Hyphens},    {QStringLiteral("tlul"), RtfTabLeader::Underline},
        {QStringLiteral("tlth"), RtfTabLeader::ThickLine},    {QStringLiteral("tleq"), RtfTabLeader::Equals},
    };
    int RtfParagraphFormat::*length = nullptr;
    Qt::Alignment alignment;
    QTextOption::TabType tabType;
    RtfTabLeader leader;
    const bool on = !hasParameter || parameter != 0;
    // Tab type and leader words come before the "\tx" they describe, so they are only noted here:
    // "\tqr\tldot\tx9000" makes a right tab with dots at 9000 twips, 450 points.
    if (lookUp(lengths, name, length)) {
        format.*length = parameter;
    } else if (lookUp(alignments, name, alignment)) {
        format.alignment = alignment;
    } else if (lookUp(tabTypes, name, tabType)) {
        format.nextTabType = tabType;
    } else if (lookUp(leaders, name, leader)) {
        format.nextTabLeader = leader;
    } else if (name == u"tx" || name == u"tb") {
        // A bar tab draws a line and moves no text: nothing to keep.
        if (name == u"tx")
            format.tabs.append(RtfTabStop{parameter, format.nextTabType, format.nextTabLeader});
        // The noted type and leader hold for one stop. A bar tab uses them up too, or they would
        // pass to the next "\tx".
        format.nextTabType = QTextOption::LeftTab;
        format.nextTabLeader = RtfTabLeader::None;
    } else if (name == u"pard") {
        // Also drops the tab stops and the table membership, so a paragraph in a table needs
        // "\intbl" again after "\pard".
        format = RtfParagraphFormat();
    } else if (name == u"slmult") {
        format.lineMultiple = on;
    } else if (name == u"pagebb") {
        format.pageBreakBefore = on;
    } else if (name == u"intbl") {
        format.inTable = true;
    } else {
        return false;
    }
    return true;
}

// Gathers one row's shape. In "\clbrdrt\brdrs\brdrw10\cellx3000" the first word opens a border,
// "\brdrs" turns the row's borders on, the width changes nothing, and "\cellx" adds the edge 3000
// and closes the border.
bool applyRowWord(RtfRowDefinition &row, QStringView name, int parameter)
{
    if (name == u"trowd") {
        row = RtfRowDefinition();
    } else if (name == u"cellx") {
        row.cellRight.append(parameter);
        row.inBorder = false;
    } else if (name == u"trleft") {
        row.left = parameter;
    } else if (name == u"trgaph") {
        row.gap = parameter;
    } else if (name.startsWith(u"clbrdr") || name.startsWith(u"trbrdr")) {
        row.inBorder = true;
    } else if (name.startsWith(u"brdr")) {
        // Outside a row or cell border these words belong to something else, such as a paragraph's
        // border. The excluded words state no line, or just its width or colour. One visible
        // border is enough for the whole row.
        if (row.inBorder && name != u"brdrnone" && name != u"brdrw" && name != u"brdrcf" && name != u"brdrtbl")
            row.borders = true;
    } else {
        return false;
    }
    return true;
}

QTextBlockFormat blockFormatOf(const RtfParagraphFormat &paragraph, bool pageBreakBefore)
{
    QTextBlockFormat format;
    format.setAlignment(paragraph.alignment);
    // A zero length leaves its property unset instead of storing 0; 720 twips become 36 points.
    const auto length = [&format](auto setter, int twips) {
        if (twips != 0)
            (format.*setter)(twips / 20.0);
    };
    length(&QTextBlockFormat::setLeftMargin, paragraph.left);
    length(&QTextBlockFormat::setRightMargin, paragraph.right);
    length(&QTextBlockFormat::setTextIndent, paragraph.firstLine);
    length(&QTextBlockFormat::setTopMargin, paragraph.before);
    length(&QTextBlockFormat::setBottomMargin, paragraph.after);
    // With "\slmult1" the unit is 240 for a single line, so 360 is 150 percent. Otherwise the sign
    // chooses: 300 is at least 15 points, -300 exactly 15.
    if (paragraph.lineSpacing != 0) {
        if (paragraph.lineMultiple)
            format.setLineHeight(paragraph.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (paragraph.lineSpacing > 0)
            format.setLineHeight(paragraph.lineSpacing / 20.0, QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(-paragraph.lineSpacing / 20.0, QTextBlockFormat::FixedHeight);
    }
    if (!paragraph.tabs.isEmpty()) {
        QList<QTextOption::Tab> tabs;
        QVariantList leaders;
        bool anyLeader = false;
        for (const RtfTabStop &tab : paragraph.tabs) {
            // A decimal tab lines numbers up at a comma.
            tabs.append(QTextOption::Tab(tab.position / 20.0, tab.type,
                                         tab.type == QTextOption::DelimiterTab ? QChar(u',') : QChar()));
            // Stops without a leader get an entry as well, so that the list matches the tab
            // positions by index. It is stored only when some stop has a leader.
            leaders.append(int(tab.leader));
            anyLeader = anyLeader || tab.leader != RtfTabLeader::None;
        }
        format.setTabPositions(tabs);
        if (anyLeader)
            format.setProperty(RtfTabLeadersProperty, leaders);
    }
    // The break comes either from the paragraph's own "\pagebb" or from the caller, for a "\page"
    // read before it.
    if (paragraph.pageBreakBefore || pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
}
