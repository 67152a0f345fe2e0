/*
 * Turns a QTextDocument into one RTF string in two passes over its frames. The first pass gathers
 * fonts and colours, because their tables stand before the body and the body refers to them by
 * index. The second pass writes blocks, tables and pictures in document order. It states a
 * character or paragraph property again only when it differs from what the reader already has in
 * force, so the remembered formats must stay in step with the groups opened and closed in the
 * output.
 */
#include "platform/richtext/RtfWriter.h"

#include "platform/richtext/RtfDocumentProperties.h"
#include "platform/richtext/RtfFormatting.h"
#include "platform/richtext/RtfText.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <cmath>

namespace {

// RTF lengths are whole twips, 20 to a point: 36 points give 720, and 0.02 points round to 0.
int twips(double points)
{
    return int(std::lround(points * 20.0));
}

// Holds the output and the reader's presumed state for a single run of write(). The document is
// kept by reference and must outlive the object.
class Writer {
public:
    explicit Writer(const QTextDocument &document) : m_document(document) {}

    QString write();

private:
    void collect(const QTextBlock &block);
    void collectFrame(const QTextFrame *frame);
    QString family(const QTextCharFormat &format) const;
    int colorIndex(const QBrush &brush) const;
    RtfCharacterFormat characterFormat(const QTextCharFormat &format) const;
    void writeFrame(const QTextFrame *frame);
    void writeTable(const QTextTable *table);
    void writeBlock(const QTextBlock &block, bool inTable, const QString &end);
    void writeParagraphFormat(const QTextBlockFormat &format, bool inTable);
    void writeCharFormat(const QTextCharFormat &format);
    void writeText(const QString &text);
    void writeImage(const QTextImageFormat &format);
    void control(const QString &words);
    int textWidth() const;

    const QTextDocument &m_document;
    QStringList m_fonts;
    QList<QColor> m_colors; // from index 1; 0 is the automatic colour
    QString m_out;
    bool m_delimit = false; // the last thing written is a control word that text must not run into
    // No collected font or computed size equals -1, so the first writeCharFormat() states both.
    RtfCharacterFormat m_char{.font = -1, .halfPoints = -1}; // nothing stated yet
    QString m_paragraph; // the paragraph properties in force
    bool m_firstParagraph = true;
};

// Both passes take the name from here, so the name looked up in m_fonts is the same one that
// collect() stored.
QString Writer::family(const QTextCharFormat &format) const
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return m_document.defaultFont().family();
}

// Relies on collect() having run. A colour at list position 1 gives index 2; one that is not in
// the list gives -1 + 1 = 0, the automatic colour.
int Writer::colorIndex(const QBrush &brush) const
{
    if (brush.style() == Qt::NoBrush)
        return 0;
    return int(m_colors.indexOf(brush.color().toRgb())) + 1;
}

// The position at which a font or colour is first met becomes its index, so entries must not be
// reordered once the body is being written.
void Writer::collect(const QTextBlock &block)
{
    const auto note = [this](const QTextCharFormat &format) {
        const QString name = family(format);
        if (!m_fonts.contains(name))
            m_fonts.append(name);
        for (const QBrush &brush : {format.foreground(), format.background()}) {
            if (brush.style() != Qt::NoBrush && !m_colors.contains(brush.color().toRgb()))
                m_colors.append(brush.color().toRgb());
        }
    };
    for (auto it = block.begin(); !it.atEnd(); ++it)
        note(it.fragment().charFormat());
    // A length of 1 is just the paragraph separator: there are no fragments, but writeBlock()
    // still states the block's own character format, so its font and colours need entries too.
    if (block.length() <= 1)
        note(block.charFormat());
}

// Tables are frames as well, so the text of their cells is reached by the same recursion.
void Writer::collectFrame(const QTextFrame *frame)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *child = it.currentFrame())
            collectFrame(child);
        else
            collect(it.currentBlock());
    }
}

RtfCharacterFormat Writer::characterFormat(const QTextCharFormat &format) const
{
    RtfCharacterFormat out;
    out.font = int(m_fonts.indexOf(family(format)));
    // A format without its own point size takes the default font's. That is not positive when the
    // font was set in pixels, and 24 half-points (12 points) is used then. A size of 10.5 points
    // gives 21.
    const double size = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                       : m_document.defaultFont().pointSizeF();
    out.halfPoints = size > 0 ? int(std::lround(size * 2)) : 24;
    // RTF bold is just on or off, so weights from DemiBold up count as bold and lighter ones as
    // regular.
    out.bold = format.fontWeight() >= QFont::DemiBold;
    out.italic = format.fontItalic();
    out.underline = format.fontUnderline();
    out.strike = format.fontStrikeOut();
    out.protect = format.boolProperty(RtfProtectedProperty);
    out.disabled = format.boolProperty(RtfDisabledProperty);
    out.hidden = format.boolProperty(RtfHiddenProperty);
    out.color = colorIndex(format.foreground());
    out.highlight = colorIndex(format.background());
    out.verticalAlignment = format.verticalAlignment();
    return out;
}

// Empty words leave m_delimit alone, since the control word that set it may still be the last
// thing in the output.
void Writer::control(const QString &words)
{
    if (words.isEmpty())
        return;
    m_out += words;
    m_delimit = true;
}

void Writer::writeText(const QString &text)
{
    if (text.isEmpty())
        return;
    // The reader consumes this space as the end of the control word. Without it, "\b" followed by
    // the text "old" would read as the word "\bold".
    if (m_delimit)
        m_out += u' ';
    m_out += rtfEscapeText(text);
    m_delimit = false;
}

// Writes the difference between the wanted format and m_char. Bold text after plain text gives
// "\b", the plain text after it "\b0", and an equal format gives nothing.
void Writer::writeCharFormat(const QTextCharFormat &format)
{
    const RtfCharacterFormat next = characterFormat(format);
    QString words;
    if (next.color != m_char.color)
        words += QStringLiteral("\\cf%1").arg(next.color);
    if (next.highlight != m_char.highlight)
        words += QStringLiteral("\\highlight%1").arg(next.highlight);
    if (next.bold != m_char.bold)
        words += next.bold ? QStringLiteral("\\b") : QStringLiteral("\\b0");
    if (next.italic != m_char.italic)
        words += next.italic ? QStringLiteral("\\i") : QStringLiteral("\\i0");
    if (next.underline != m_char.underline)
        words += next.underline ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone");
    if (next.strike != m_char.strike)
        words += next.strike ? QStringLiteral("\\strike") : QStringLiteral("\\strike0");
    if (next.protect != m_char.protect)
        words += next.protect ? QStringLiteral("\\protect") : QStringLiteral("\\protect0");
    if (next.disabled != m_char.disabled)
        words += next.disabled ? QStringLiteral("\\disabled") : QStringLiteral("\\disabled0");
    if (next.hidden != m_char.hidden)
        words += next.hidden ? QStringLiteral("\\v") : QStringLiteral("\\v0");
    // Each of these words replaces the one before, so going from raised to lowered text needs no
    // reset between them. Other alignments, such as middle, are written as normal text.
    if (next.verticalAlignment != m_char.verticalAlignment) {
        words += next.verticalAlignment == QTextCharFormat::AlignSuperScript ? QStringLiteral("\\super")
                 : next.verticalAlignment == QTextCharFormat::AlignSubScript ? QStringLiteral("\\sub")
                                                                             : QStringLiteral("\\nosupersub");
    }
    if (next.font != m_char.font)
        words += QStringLiteral("\\f%1").arg(next.font);
    if (next.halfPoints != m_char.halfPoints)
        words += QStringLiteral("\\fs%1").arg(next.halfPoints);
    m_char = next;
    control(words);
}

void Writer::writeParagraphFormat(const QTextBlockFormat &format, bool inTable)
{
    // "\pard" resets what earlier paragraphs set, so the words that follow need to name just the
    // values that differ from the defaults. Left alignment is therefore written by leaving the
    // word out.
    QString words = QStringLiteral("\\pard");
    if (inTable)
        words += QStringLiteral("\\intbl");
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        words += QStringLiteral("\\pagebb");
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignJustify)
        words += QStringLiteral("\\qj");
    else if (alignment & Qt::AlignHCenter)
        words += QStringLiteral("\\qc");
    else if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        words += QStringLiteral("\\qr");
    const auto length = [&words](const char *word, double points) {
        // The test is made on the rounded value: a length that comes to 0 twips is already covered
        // by "\pard".
        if (const int value = twips(points); value != 0)
            words += QStringLiteral("\\%1%2").arg(QLatin1String(word)).arg(value);
    };
    length("li", format.leftMargin());
    length("ri", format.rightMargin());
    length("fi", format.textIndent());
    length("sb", format.topMargin());
    length("sa", format.bottomMargin());
    const double height = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // With "\slmult1" the height counts in 240ths of a single line, so 150 percent gives
        // "\sl360".
        if (height > 0)
            words += QStringLiteral("\\sl%1\\slmult1").arg(std::lround(height * 240.0 / 100.0));
        break;
    case QTextBlockFormat::MinimumHeight:
        // A positive "\sl" without the multiple is a minimum: taller content may still stretch the
        // line.
        if (height > 0)
            words += QStringLiteral("\\sl%1\\slmult0").arg(twips(height));
        break;
    case QTextBlockFormat::FixedHeight:
        // The minus sign makes the height exact, so 14 points give "\sl-280".
        if (height > 0)
            words += QStringLiteral("\\sl-%1\\slmult0").arg(twips(height));
        break;
    default:
        break;
    }
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    const QVariantList leaders = format.property(RtfTabLeadersProperty).toList();
    // The stored leader number is the index into this table; 0 stands for no leader.
    static const char *const leaderWords[] = {"", "\\tldot", "\\tlmdot", "\\tlhyph", "\\tlul", "\\tlth", "\\tleq"};
    for (qsizetype t = 0; t < tabs.size(); ++t) {
        switch (tabs[t].type) {
        case QTextOption::RightTab:
            words += QStringLiteral("\\tqr");
            break;
        case QTextOption::CenterTab:
            words += QStringLiteral("\\tqc");
            break;
        case QTextOption::DelimiterTab:
            words += QStringLiteral("\\tqdec");
            break;
        case QTextOption::LeftTab:
            break;
        }
        // The leader list runs parallel to the tab stops and may be shorter. Missing entries and
        // numbers outside the table give a stop without a leader.
        const int leader = t < leaders.size() ? leaders[t].toInt() : 0;
        if (leader > 0 && leader < int(std::size(leaderWords)))
            words += QLatin1String(leaderWords[leader]);
        // The position completes the stop, so the words for its kind and leader have to come
        // before it.
        words += QStringLiteral("\\tx%1").arg(twips(tabs[t].position));
    }
    // Paragraph properties carry over from one RTF paragraph to the next, so an equal set is not
    // repeated. As "\intbl" is part of the compared string, entering or leaving a table makes the
    // sets differ.
    if (!m_firstParagraph && words == m_paragraph)
        return;
    m_firstParagraph = false;
    m_paragraph = words;
    control(words);
}

void Writer::writeImage(const QTextImageFormat &format)
{
    const QVariant resource = m_document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    // Stored bytes are preferred because they can be embedded as they are. Otherwise a stored
    // image is used, and after that the name is tried as a file.
    QByteArray bytes = resource.typeId() == QMetaType::QByteArray ? resource.toByteArray() : QByteArray();
    QImage image;
    if (!bytes.isEmpty())
        image.loadFromData(bytes);
    else if (resource.canConvert<QImage>())
        image = resource.value<QImage>();
    else
        image.load(format.name());
    if (image.isNull())
        return;
    const bool jpeg = bytes.startsWith("\xFF\xD8");
    // JPEG and PNG data goes out unchanged. Other formats, and images that came without bytes, are
    // encoded as PNG here.
    if (!jpeg && !bytes.startsWith("\x89PNG")) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    // Without a stated size, pixels count as 1/96 inch, which is 0.75 points: 200 pixels become
    // 150 points and "\picwgoal3000", while "\picw" keeps the 200.
    const double width = format.width() > 0 ? format.width() : image.width() * 0.75;
    const double height = format.height() > 0 ? format.height() : image.height() * 0.75;
    m_out += QStringLiteral("{\\pict%1\\picw%2\\pich%3\\picwgoal%4\\pichgoal%5\r\n")
                 .arg(jpeg ? QStringLiteral("\\jpegblip") : QStringLiteral("\\pngblip"))
                 .arg(image.width())
                 .arg(image.height())
                 .arg(twips(width))
                 .arg(twips(height));
    const QByteArray hex = bytes.toHex();
    // Breaks the data into lines of 128 digits, or 64 bytes; readers skip line ends inside picture
    // data.
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        m_out += QLatin1String(hex.mid(i, 128));
        m_out += QLatin1String("\r\n");
    }
    m_out += u'}';
    // The closing brace ends the group, so text may follow without a space.
    m_delimit = false;
}

// Writes one paragraph, with end as its terminator: "\par" in running text and between the
// paragraphs of a cell, "\cell" for a cell's last paragraph.
void Writer::writeBlock(const QTextBlock &block, bool inTable, const QString &end)
{
    writeParagraphFormat(block.blockFormat(), inTable);
    QString href;
    RtfCharacterFormat outside;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const QString target = format.isAnchor() ? format.anchorHref() : QString();
        // Neighbouring fragments with the same target stay in one field, so a link whose
        // formatting changes midway is not split.
        if (target != href) {
            // A link is a field group; what is set inside it ends with the group.
            if (!href.isEmpty()) {
                m_out += QLatin1String("}}}");
                // Closing the groups makes the reader drop the link's formatting. m_char has to go
                // back with it, or the next difference would be taken against a format no longer
                // in force.
                m_char = outside;
                m_delimit = false;
            }
            if (!target.isEmpty()) {
                outside = m_char;
                QString url = target;
                // A quote inside the address would end the quoted field argument early.
                url.replace(u'"', QLatin1String("%22"));
                m_out += QStringLiteral("{\\field{\\*\\fldinst{HYPERLINK \"%1\"}}{\\fldrslt{").arg(rtfEscapeText(url));
                m_delimit = false;
            }
            href = target;
        }
        // Comes after the link handling so that the link's formatting is stated inside its group.
        writeCharFormat(format);
        if (format.isImageFormat())
            writeImage(format.toImageFormat());
        else
            writeText(fragment.text());
    }
    // A link still open at the end of the block is closed before the paragraph mark, so the groups
    // stay balanced even if the next block continues the same link.
    if (!href.isEmpty()) {
        m_out += QLatin1String("}}}");
        m_char = outside;
        m_delimit = false;
    }
    // An empty paragraph has no run to carry its font and size, so they are stated for the
    // paragraph mark itself.
    if (block.length() <= 1)
        writeCharFormat(block.charFormat());
    m_out += end;
    // "\cell" still needs a delimiter before text; the line end after "\par" already serves as
    // one.
    m_delimit = !end.endsWith(u'\n');
}

// The result is in twips: a paper width of 12240 without stated margins leaves 12240 - 1800 - 1800
// = 8640. It can be small or negative with wide margins, which the caller's minimum column width
// absorbs.
int Writer::textWidth() const
{
    const RtfPageSetup page = rtfPageSetup(m_document);
    if (page.paperWidth)
        return *page.paperWidth - page.marginLeft.value_or(1800) - page.marginRight.value_or(1800);
    return 9000;
}

// The row definition is the same for the whole table, so it is built once and repeated in front of
// each row, as RTF has no table-wide definition.
void Writer::writeTable(const QTextTable *table)
{
    const QTextTableFormat format = table->format();
    const int columns = table->columns();
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    const int left = twips(format.leftMargin());
    const bool borders = format.border() > 0 && format.borderStyle() != QTextFrameFormat::BorderStyle_None;
    QString definition = QStringLiteral("\\trowd\\trgaph%1").arg(twips(format.cellPadding()));
    if (left != 0)
        definition += QStringLiteral("\\trleft%1").arg(left);
    // Columns without a fixed width share the text width (at least half an inch each).
    const int share = std::max(textWidth() / columns, 720);
    int right = left;
    for (int c = 0; c < columns; ++c) {
        const bool fixed = c < constraints.size() && constraints[c].type() == QTextLength::FixedLength;
        right += fixed ? twips(constraints[c].rawValue()) : share;
        // Border words apply to the cell whose "\cellx" follows, so they must come first. Whatever
        // width or style the table has, the lines are single and half a point thick.
        if (borders)
            definition += QStringLiteral("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                                         "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10");
        // "\cellx" is the right edge of the cell, not its width: two columns sharing 9000 twips
        // from a left margin of 0 give 4500 and 9000.
        definition += QStringLiteral("\\cellx%1").arg(right);
    }
    for (int r = 0; r < table->rows(); ++r) {
        m_out += definition;
        m_out += QLatin1String("\r\n");
        m_delimit = false;
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // cellAt() returns the merged cell for any position it spans, so just its top left
            // position matches. The others still need a "\cell", because a row must have as many
            // as the definition has "\cellx".
            if (cell.row() != r || cell.column() != c) {
                // Covered by a merged cell: written empty.
                writeParagraphFormat(QTextBlockFormat(), true);
                m_out += QLatin1String("\\cell");
                m_delimit = true;
                continue;
            }
            const QTextBlock last = table->document()->findBlock(cell.lastPosition());
            for (QTextBlock block = table->document()->findBlock(cell.firstPosition()); block.isValid();
                 block = block.next()) {
                // The last block takes "\cell" in place of "\par", and the loop must stop there,
                // since next() would go on into the following cell.
                const bool isLast = block == last;
                writeBlock(block, true, isLast ? QStringLiteral("\\cell") : QStringLiteral("\\par\r\n"));
                if (isLast)
                    break;
            }
        }
        m_out += QLatin1String("\\row\r\n");
        m_delimit = false;
    }
}

// Frames other than tables leave no trace of their own: their paragraphs are written in place, in
// document order.
void Writer::writeFrame(const QTextFrame *frame)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *child = it.currentFrame()) {
            if (const auto *table = qobject_cast<const QTextTable *>(child))
                writeTable(table);
            else
                writeFrame(child);
        } else {
            writeBlock(it.currentBlock(), false, QStringLiteral("\\par\r\n"));
        }
    }
}

QString Writer::write()
{
    // Has to come first: font and colour indexes are looked up in the lists it fills.
    collectFrame(m_document.rootFrame());
    // Keeps at least one entry in the font table, so that the "\deff0" in the header refers to a
    // font that exists.
    if (m_fonts.isEmpty())
        m_fonts.append(m_document.defaultFont().family());

    m_out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl");
    for (qsizetype f = 0; f < m_fonts.size(); ++f)
        m_out += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(f).arg(rtfEscapeText(m_fonts[f]));
    m_out += u'}';
    if (!m_colors.isEmpty()) {
        // The empty entry before the first ";" is index 0, the automatic colour, which is why
        // colorIndex() adds 1.
        m_out += QLatin1String("{\\colortbl ;");
        for (const QColor &color : std::as_const(m_colors))
            m_out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(color.red()).arg(color.green()).arg(color.blue());
        m_out += u'}';
    }
    m_out += QLatin1String("\r\n");

    const RtfPageSetup page = rtfPageSetup(m_document);
    const auto pageWord = [this](const char *word, const std::optional<int> &value) {
        // Page values that the document does not state are left out, and the reader's own defaults
        // apply.
        if (value)
            m_out += QStringLiteral("\\%1%2").arg(QLatin1String(word)).arg(*value);
    };
    pageWord("paperw", page.paperWidth);
    pageWord("paperh", page.paperHeight);
    pageWord("margl", page.marginLeft);
    pageWord("margr", page.marginRight);
    pageWord("margt", page.marginTop);
    pageWord("margb", page.marginBottom);
    m_out += QLatin1String("\\viewkind4\\uc1");

    writeFrame(m_document.rootFrame());
    m_out += QLatin1String("}\r\n");
    return m_out;
}

} // namespace

namespace RtfWriter {

QString write(const QTextDocument &document)
{
    return Writer(document).write();
}

} // namespace RtfWriter
