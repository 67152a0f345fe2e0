/*
 * Parses RTF in one pass and rebuilds it as a QTextDocument. run() splits the input into braces,
 * control words, control symbols, hex bytes and text; what a token does depends on the destination
 * of the innermost group, kept on a stack. Text gathers into runs, runs into a paragraph, table
 * paragraphs into cells and cells into rows, and RtfDocumentBuilder puts finished paragraphs and
 * rows into the document. Hex bytes are decoded under the state they were read in, so they are
 * flushed before that state changes.
 */
#include "platform/richtext/RtfReader.h"

#include "platform/core/Windows1252.h"
#include "platform/richtext/RtfDocumentBuilder.h"
#include "platform/richtext/RtfDocumentProperties.h"
#include "platform/richtext/RtfFormatting.h"
#include "platform/richtext/RtfText.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <vector>

namespace {

// Where a group's text goes. Inner groups inherit it, so a group inside a font table or a picture
// feeds the same place until a control word names another. Skip is final for the group and those
// inside it.
enum class Destination { Text, Skip, FontTable, ColorTable, Picture, FieldInstruction };

enum class PictureKind { None, Png, Jpeg, Unsupported };

// Compared as a whole, to decide where a run ends and whether the last Qt format can be reused.
struct CharState {
    RtfCharacterFormat format;
    QString href; // inside a hyperlink's result; "\plain" keeps it

    bool operator==(const CharState &) const = default;
};

// What an opening brace copies and the closing one restores. The row definition and the gathered
// text are members of Parser instead, so they outlast the group they were read in.
struct GroupState {
    Destination destination = Destination::Text;
    CharState character;
    RtfParagraphFormat paragraph;
    int unicodeSkip = 1;
};

struct FontEntry {
    QString name;
    int codePage = 0; // 0: the document's
};

struct Picture {
    PictureKind kind = PictureKind::None;
    QByteArray hex;
    QByteArray binary;
    int width = 0;
    int height = 0;
    // The wished size in twips, 0 when not stated; the scales below are percentages.
    int goalWidth = 0;
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
};

// The instruction and the result of a field are separate groups, so the instruction is kept here
// until the group of "\field" closes.
struct Field {
    int depth = 0; // the group depth of "\field"
    QString instruction;
};


// The groups that hold no text of the document even without "\*".
const QSet<QString> &skippedDestinations()
{
    // A group whose word is neither here nor known to destinationWord() keeps its text in the
    // document, unless "\*" comes before the word. "nonshppict" holds a second form of a "shppict"
    // picture, which would otherwise appear twice.
    static const QSet<QString> names = {
        QStringLiteral("stylesheet"), QStringLiteral("info"), QStringLiteral("header"), QStringLiteral("headerl"),
        QStringLiteral("headerr"), QStringLiteral("headerf"), QStringLiteral("footer"), QStringLiteral("footerl"),
        QStringLiteral("footerr"), QStringLiteral("footerf"), QStringLiteral("footnote"), QStringLiteral("annotation"),
        QStringLiteral("pn"), QStringLiteral("pntxta"), QStringLiteral("pntxtb"), QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"), QStringLiteral("revtbl"),
        QStringLiteral("filetbl"), QStringLiteral("xe"), QStringLiteral("tc"), QStringLiteral("txe"),
        QStringLiteral("nonshppict"), QStringLiteral("objdata"), QStringLiteral("template"),
        QStringLiteral("author"), QStringLiteral("operator"), QStringLiteral("title"), QStringLiteral("subject"),
        QStringLiteral("keywords"), QStringLiteral("comment"), QStringLiteral("doccomm"),
        QStringLiteral("creatim"), QStringLiteral("revtim"), QStringLiteral("printim"), QStringLiteral("buptim"),
    };
    return names;
}

// Words that stand for one character. "line" becomes U+2028, which Qt lays out as a line break
// inside the block, so the paragraph goes on.
const QHash<QString, char16_t> &specialCharacters()
{
    static const QHash<QString, char16_t> characters = {
        {QStringLiteral("emdash"), 0x2014},    {QStringLiteral("endash"), 0x2013},
        {QStringLiteral("lquote"), 0x2018},    {QStringLiteral("rquote"), 0x2019},
        {QStringLiteral("ldblquote"), 0x201C}, {QStringLiteral("rdblquote"), 0x201D},
        {QStringLiteral("bullet"), 0x2022},    {QStringLiteral("emspace"), 0x2003},
        {QStringLiteral("enspace"), 0x2002},   {QStringLiteral("qmspace"), 0x2005},
        {QStringLiteral("line"), 0x2028},      {QStringLiteral("tab"), u'\t'},
    };
    return characters;
}

bool isLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The value of a hex digit, or -1 for another character; readHexByte() and the picture case of
// plainText() test for that.
int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Good for one document: run() relies on the members' initial values, and nothing resets them
// afterwards.
class Parser {
public:
    explicit Parser(QTextDocument &document) : m_document(document), m_builder(document) {}

    void run(QStringView rtf);

private:
    // Each reads one token at i and returns where the next begins.
    qsizetype readControlWord(QStringView rtf, qsizetype i);
    qsizetype readHexByte(QStringView rtf, qsizetype i);
    qsizetype readControlSymbol(QStringView rtf, qsizetype i);
    qsizetype readText(QStringView rtf, qsizetype i);

    // Valid once run() has pushed the first group, since closeGroup() never removes the last one.
    GroupState &state() { return m_groups.back(); }

    void openGroup();
    void closeGroup();
    void controlWord(QStringView name, bool hasParameter, int parameter, qsizetype &position, QStringView rtf);
    bool destinationWord(QStringView name);
    void plainText(QStringView text);
    void appendText(QStringView text);
    void flushBytes();
    void flushRun();
    // The paragraph gathered so far with its formats, a new one begun.
    RtfParagraph takeParagraph();
    void endParagraph();
    void pageBreak();
    void endCell();
    void endRow();
    void finishPicture(const Picture &picture);
    QTextCharFormat charFormat(const CharState &character);
    int codePage() const;
    bool consumeSkip();

    QTextDocument &m_document;
    RtfDocumentBuilder m_builder;
    std::vector<GroupState> m_groups;
    // Set by "\*": the group is skipped if destinationWord() does not know the next control word.
    bool m_ignorable = false;
    int m_skip = 0;
    // Bytes of neighbouring "\'hh" tokens, held back because both bytes of a double-byte character
    // have to be decoded together.
    QByteArray m_bytes;

    QHash<int, FontEntry> m_fonts;
    int m_currentFont = 0;
    int m_defaultFont = 0;
    int m_ansiCodePage = 1252;
    QList<QColor> m_colors;
    // -1: component not stated. An entry with none of the three stated is the automatic colour.
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;
    std::vector<Picture> m_pictures; // one per open picture group
    std::vector<Field> m_fields;
    int m_imageCount = 0;
    RtfPageSetup m_page;

    RtfParagraph m_paragraph;
    // Set by "\page" and used up by the next paragraph taken.
    bool m_paragraphPageBreak = false;
    QString m_runText;
    CharState m_runState;
    // The last state charFormat() converted and its result, usable once m_formatValid is set.
    CharState m_formatState;
    QTextCharFormat m_format;
    bool m_formatValid = false;

    // Not reset by "\row", so a following row without its own "\trowd" has the same shape.
    RtfRowDefinition m_row;
    QList<QList<RtfParagraph>> m_cells;
    QList<RtfParagraph> m_cell;
};

void Parser::run(QStringView rtf)
{
    // A group below the document's own, so that state() has something to return even for input
    // without braces.
    m_groups.emplace_back();
    qsizetype i = 0;
    while (i < rtf.size()) {
        const char16_t c = rtf[i].unicode();
        if (c == u'{' || c == u'}') {
            flushBytes();
            c == u'{' ? openGroup() : closeGroup();
            ++i;
        } else if (c == u'\\') {
            // A lone backslash at the end names nothing; what was gathered before it is still
            // written below.
            if (i + 1 >= rtf.size())
                break;
            const char16_t next = rtf[i + 1].unicode();
            i = isLetter(next) ? readControlWord(rtf, i) : next == u'\'' ? readHexByte(rtf, i) : readControlSymbol(rtf, i);
        } else if (c == u'\r' || c == u'\n') {
            // Line breaks in the source are no text. They do not flush either, so hex bytes split
            // over two lines still decode together.
            ++i;
        } else {
            i = readText(rtf, i);
        }
    }
    flushBytes();
    flushRun();
    // Text without a closing "\par" still becomes a paragraph, while a "\par" at the very end adds
    // no empty one. This comes before the row is ended, as a table paragraph lands in m_cell.
    if (!m_paragraph.runs.isEmpty())
        endParagraph();
    if (!m_cell.isEmpty() || !m_cells.isEmpty())
        endRow();
    m_builder.finish();
    setRtfPageSetup(m_document, m_page);
}

qsizetype Parser::readControlWord(QStringView rtf, qsizetype i)
{
    const qsizetype size = rtf.size();
    qsizetype j = i + 1;
    while (j < size && isLetter(rtf[j].unicode()))
        ++j;
    const QStringView name = rtf.sliced(i + 1, j - i - 1);
    // A minus counts only with a digit after it: "\li-720" is the word li with -720.
    const bool negative = j + 1 < size && rtf[j] == u'-' && isDigit(rtf[j + 1].unicode());
    if (negative)
        ++j;
    bool hasParameter = false;
    qint64 value = 0;
    // Once the value has nine digits, further ones are read but not added, so it stays at or below
    // 999999999 and fits an int.
    for (; j < size && isDigit(rtf[j].unicode()); ++j) {
        hasParameter = true;
        if (value < 100000000)
            value = value * 10 + (rtf[j].unicode() - u'0');
    }
    // One space after the word belongs to it; a second one is text.
    if (j < size && rtf[j] == u' ')
        ++j;
    if (name != u"bin")
        flushBytes();
    controlWord(name, hasParameter, int(negative ? -value : value), j, rtf);
    return j;
}

// "\'hh": a byte of 8-bit text, decoded with the bytes next to it.
qsizetype Parser::readHexByte(QStringView rtf, qsizetype i)
{
    const int high = i + 2 < rtf.size() ? hexValue(rtf[i + 2].unicode()) : -1;
    const int low = i + 3 < rtf.size() ? hexValue(rtf[i + 3].unicode()) : -1;
    // With a missing or wrong digit just the "\'" is dropped, and what follows it is read as
    // ordinary input.
    if (high < 0 || low < 0)
        return i + 2;
    const Destination destination = state().destination;
    // consumeSkip() comes first, so that a fallback byte is counted whatever the destination.
    if (!consumeSkip()
        && (destination == Destination::Text || destination == Destination::FontTable
            || destination == Destination::FieldInstruction))
        m_bytes.append(char(high * 16 + low));
    return i + 4;
}

qsizetype Parser::readControlSymbol(QStringView rtf, qsizetype i)
{
    flushBytes();
    const char16_t symbol = rtf[i + 1].unicode();
    // Handled before the skip count, since "\*" marks a group and stands for no character.
    if (symbol == u'*') {
        m_ignorable = true;
        return i + 2;
    }
    if (consumeSkip())
        return i + 2;
    switch (symbol) {
    case u'\\':
    case u'{':
    case u'}':
        plainText(rtf.sliced(i + 1, 1));
        break;
    case u'~':
        plainText(u"\u00A0");
        break;
    case u'-':
        plainText(u"\u00AD");
        break;
    case u'_':
        plainText(u"\u2011");
        break;
    // A backslash before a line break works like "\par". With CR LF the CR ends the paragraph and
    // run() passes over the LF.
    case u'\r':
    case u'\n':
        if (state().destination == Destination::Text)
            endParagraph();
        break;
    default:
        break;
    }
    return i + 2;
}

qsizetype Parser::readText(QStringView rtf, qsizetype i)
{
    flushBytes();
    // run() has already found the character at i to be text, so at least one is consumed and the
    // loop there advances.
    qsizetype j = i + 1;
    while (j < rtf.size()) {
        const char16_t d = rtf[j].unicode();
        if (d == u'{' || d == u'}' || d == u'\\' || d == u'\r' || d == u'\n')
            break;
        ++j;
    }
    // The characters that stand in for a "\uN" before it are skipped.
    const qsizetype skipped = std::min<qsizetype>(m_skip, j - i);
    m_skip -= int(skipped);
    if (i + skipped < j)
        plainText(rtf.sliced(i + skipped, j - i - skipped));
    return j;
}

bool Parser::consumeSkip()
{
    if (m_skip <= 0)
        return false;
    --m_skip;
    return true;
}

void Parser::openGroup()
{
    // A fallback does not reach past a brace, so a count still open ends here.
    m_skip = 0;
    GroupState copy = m_groups.back();
    m_groups.push_back(std::move(copy));
    m_ignorable = false;
}

void Parser::closeGroup()
{
    m_skip = 0;
    m_ignorable = false;
    if (m_groups.size() <= 1)
        return; // the document's own group, or an extra brace: nothing to close
    const Destination closing = m_groups.back().destination;
    const Destination parent = m_groups[m_groups.size() - 2].destination;
    // Inner groups inherit the destination, so only the outermost picture group finishes the
    // picture. It is popped first, which gives the image the character format around the picture,
    // not the one inside it.
    if (closing == Destination::Picture && parent != Destination::Picture && !m_pictures.empty()) {
        const Picture picture = m_pictures.back();
        m_pictures.pop_back();
        m_groups.pop_back();
        finishPicture(picture);
        return;
    }
    // The field ends with the group "\field" was read in, the depth it recorded.
    if (!m_fields.empty() && m_fields.back().depth == int(m_groups.size()))
        m_fields.pop_back();
    m_groups.pop_back();
}

int Parser::codePage() const
{
    // Font -1 means the default font. A font that is not in the table, or has no code page of its
    // own, takes the document's.
    const int font = m_groups.back().character.format.font;
    const auto entry = m_fonts.constFind(font < 0 ? m_defaultFont : font);
    return entry != m_fonts.cend() && entry->codePage > 0 ? entry->codePage : m_ansiCodePage;
}

void Parser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QByteArray bytes = std::exchange(m_bytes, {});
    // Font names decode in the document's code page: codePage() goes by the group's current font,
    // not by the entry being read.
    if (state().destination == Destination::FontTable) {
        m_fonts[m_currentFont].name += rtfDecodeBytes(bytes, m_ansiCodePage);
        return;
    }
    const QString text = rtfDecodeBytes(bytes, codePage());
    if (state().destination != Destination::FieldInstruction)
        appendText(text);
    else if (!m_fields.empty())
        m_fields.back().instruction += text;
}

void Parser::plainText(QStringView text)
{
    switch (state().destination) {
    case Destination::Text:
        appendText(text);
        break;
    case Destination::FontTable:
        for (const QChar c : text) {
            if (c == u';')
                m_fonts[m_currentFont].name = m_fonts[m_currentFont].name.trimmed();
            else if (c.unicode() >= 0x20)
                m_fonts[m_currentFont].name += c;
        }
        break;
    case Destination::ColorTable:
        // Each ";" closes one entry. In ";\red255\green0\blue0;" the first one adds the invalid
        // QColor as entry 0, the automatic colour, and red becomes entry 1.
        for (const QChar c : text) {
            if (c != u';')
                continue;
            m_colors.append(m_red < 0 && m_green < 0 && m_blue < 0
                                ? QColor()
                                : QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)));
            m_red = m_green = m_blue = -1;
        }
        break;
    case Destination::Picture:
        // The digits can arrive in many pieces, one per source line; other characters among them
        // are dropped.
        if (!m_pictures.empty())
            for (const QChar c : text)
                if (hexValue(c.unicode()) >= 0)
                    m_pictures.back().hex.append(char(c.unicode()));
        break;
    case Destination::FieldInstruction:
        if (!m_fields.empty())
            m_fields.back().instruction += text;
        break;
    case Destination::Skip:
        break;
    }
}

void Parser::appendText(QStringView text)
{
    // A run has one state, so text in another state closes it first. A format change with no text
    // after it makes no run.
    if (!m_runText.isEmpty() && m_runState != state().character)
        flushRun();
    if (m_runText.isEmpty())
        m_runState = state().character;
    // Control characters other than the tab (a "\u0", a stray byte) are no text of a document.
    const auto control = [](QChar c) { return c.unicode() < 0x20 && c != u'\t'; };
    if (std::none_of(text.begin(), text.end(), control)) {
        m_runText += text;
        return;
    }
    for (const QChar c : text)
        if (!control(c))
            m_runText += c;
}

void Parser::flushRun()
{
    if (m_runText.isEmpty())
        return;
    m_paragraph.runs.append(RtfRun{std::exchange(m_runText, {}), charFormat(m_runState)});
}

QTextCharFormat Parser::charFormat(const CharState &character)
{
    // A run and the paragraph mark after it in the same state are converted once.
    if (m_formatValid && character == m_formatState)
        return m_format;
    QTextCharFormat format;
    const RtfCharacterFormat &rtf = character.format;
    const auto entry = m_fonts.constFind(rtf.font < 0 ? m_defaultFont : rtf.font);
    // A name is trimmed at its ";"; one that never got it (a damaged table) is trimmed here.
    if (entry != m_fonts.cend() && !entry->name.trimmed().isEmpty())
        format.setFontFamilies({entry->name.trimmed()});
    // Half points: 19 gives 9.5.
    format.setFontPointSize(rtf.halfPoints / 2.0);
    format.setFontWeight(rtf.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(rtf.italic);
    format.setFontUnderline(rtf.underline);
    format.setFontStrikeOut(rtf.strike);
    if (rtf.protect)
        format.setProperty(RtfProtectedProperty, true);
    if (rtf.disabled)
        format.setProperty(RtfDisabledProperty, true);
    if (rtf.hidden)
        format.setProperty(RtfHiddenProperty, true);
    // Index 0, an index outside the table and an automatic entry leave the colour unset. The
    // background below follows the same rule.
    if (rtf.color > 0 && rtf.color < m_colors.size() && m_colors[rtf.color].isValid())
        format.setForeground(m_colors[rtf.color]);
    if (rtf.highlight > 0 && rtf.highlight < m_colors.size() && m_colors[rtf.highlight].isValid())
        format.setBackground(m_colors[rtf.highlight]);
    if (rtf.verticalAlignment != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(rtf.verticalAlignment);
    if (!character.href.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(character.href);
    }
    m_formatState = character;
    m_format = format;
    m_formatValid = true;
    return format;
}

RtfParagraph Parser::takeParagraph()
{
    // The open run belongs to this paragraph, so it is closed before the runs are handed over.
    flushRun();
    m_paragraph.format = blockFormatOf(state().paragraph, m_paragraphPageBreak);
    m_paragraph.markFormat = charFormat(state().character);
    m_paragraphPageBreak = false;
    return std::exchange(m_paragraph, {});
}

void Parser::endParagraph()
{
    // A paragraph under "\intbl" waits in the current cell. Others go to the builder, which first
    // inserts the table of the rows it holds.
    if (state().paragraph.inTable)
        m_cell.append(takeParagraph());
    else
        m_builder.addParagraph(takeParagraph());
}

void Parser::pageBreak()
{
    // The test below sees closed runs only, so the open one is closed first. Text before the break
    // ends its paragraph here; without text no empty paragraph is added, and the break goes to the
    // next one.
    flushRun();
    if (!m_paragraph.runs.isEmpty())
        endParagraph();
    m_paragraphPageBreak = true;
}

void Parser::endCell()
{
    // Taken even without text, so an empty cell still holds one paragraph and the cells after it
    // keep their columns.
    m_cell.append(takeParagraph());
    m_cells.append(std::exchange(m_cell, {}));
}

void Parser::endRow()
{
    // Text left after the last "\cell" becomes one more cell; with nothing left, none is added.
    flushRun();
    if (!m_paragraph.runs.isEmpty() || !m_cell.isEmpty())
        endCell();
    RtfTableRow row;
    row.cellRight = m_row.cellRight;
    row.left = m_row.left;
    row.gap = m_row.gap;
    row.borders = m_row.borders;
    row.cells = std::exchange(m_cells, {});
    m_builder.addRow(std::move(row));
}

void Parser::finishPicture(const Picture &picture)
{
    // Other kinds, metafiles among them, leave nothing in the document, and neither does data
    // QImage cannot load.
    if (picture.kind != PictureKind::Png && picture.kind != PictureKind::Jpeg)
        return;
    const QByteArray bytes = picture.binary.isEmpty() ? QByteArray::fromHex(picture.hex) : picture.binary;
    QImage image;
    if (!image.loadFromData(bytes))
        return;
    // The format refers to the image by this name, under which the document keeps the bytes; the
    // counter makes it unique within the document read.
    const QString name = QStringLiteral("rtf-image:%1").arg(++m_imageCount);
    m_document.addResource(QTextDocument::ImageResource, QUrl(name), bytes);
    QTextImageFormat format;
    // Brings in the surrounding character format, so a picture inside a hyperlink's result keeps
    // the link.
    format.merge(charFormat(state().character));
    format.setName(name);
    // The size on the page: the wished size in twips when given, else the pixels at 96 per inch.
    const double width = picture.goalWidth > 0 ? picture.goalWidth / 20.0 : image.width() * 0.75;
    // 0.75 is 72 points over 96 pixels. A wished size of 1440 twips is 72 points, and 36 at a
    // scale of 50.
    const double height = picture.goalHeight > 0 ? picture.goalHeight / 20.0 : image.height() * 0.75;
    format.setWidth(width * picture.scaleX / 100.0);
    format.setHeight(height * picture.scaleY / 100.0);
    // Text read before the picture has to be in the list before it.
    flushRun();
    m_paragraph.runs.append(RtfRun{QString(QChar::ObjectReplacementCharacter), format});
}

// True when the word is dealt with here. In a skipped group that holds for every word, so none of
// them reaches the formatting.
bool Parser::destinationWord(QStringView name)
{
    GroupState &group = state();
    if (group.destination == Destination::Skip)
        return true;
    if (name == u"fonttbl") {
        group.destination = Destination::FontTable;
    } else if (name == u"colortbl") {
        group.destination = Destination::ColorTable;
        // Colours are addressed by position, so a new table has to count from 0 again.
        m_colors.clear();
    } else if (name == u"pict") {
        flushRun();
        group.destination = Destination::Picture;
        m_pictures.emplace_back();
    } else if (name == u"shppict") {
        // The picture of a drawing shape, after "\*": read like any other picture.
    } else if (name == u"field") {
        m_fields.push_back(Field{int(m_groups.size()), {}});
    } else if (name == u"fldinst") {
        group.destination = Destination::FieldInstruction;
    } else if (name == u"fldrslt") {
        group.destination = Destination::Text;
        if (!m_fields.empty()) {
            // The instruction group comes before the result, so its text is complete by now.
            const QString instruction = m_fields.back().instruction.trimmed();
            if (instruction.startsWith(QLatin1String("HYPERLINK"))) {
                // "HYPERLINK" has 9 characters. A quoted target runs to its closing quote, so "a
                // b.htm" keeps its space; an unquoted one ends at the first space.
                QString target = instruction.mid(9).trimmed();
                if (target.startsWith(u'"'))
                    target = target.mid(1).section(u'"', 0, 0);
                else
                    target = target.section(u' ', 0, 0);
                // Set on the group, so the link ends at the result's closing brace.
                group.character.href = target;
            }
        }
    } else if (skippedDestinations().contains(name.toString())) {
        group.destination = Destination::Skip;
    } else {
        return false;
    }
    return true;
}

// Tests go from words that count in every destination to those that count in text only, and their
// order matters. position is moved only by "\bin", past its data.
void Parser::controlWord(QStringView name, bool hasParameter, int parameter, qsizetype &position, QStringView rtf)
{
    if (name == u"bin") {
        // Raw bytes follow: the picture's data, or something to step over.
        const qsizetype length = std::clamp<qsizetype>(parameter, 0, rtf.size() - position);
        // The clamp turns a negative length into 0 and cuts one beyond the input to what is left,
        // which keeps sliced() in range.
        if (state().destination == Destination::Picture && !m_pictures.empty())
            m_pictures.back().binary = Windows1252::encode(rtf.sliced(position, length));
        // The data is stepped over in every destination, as a brace or backslash in it would be
        // read as markup.
        position += length;
        return;
    }
    // "\*" counts for one control word, whatever becomes of it.
    const bool ignorable = std::exchange(m_ignorable, false);
    if (destinationWord(name))
        return;
    // Known destinations have returned above, so this word is an unknown one and its whole group
    // is dropped.
    if (ignorable) {
        state().destination = Destination::Skip;
        return;
    }
    if (m_skip > 0 && name != u"u") {
        --m_skip;
        return;
    }
    GroupState &group = state();
    if (name == u"uc") {
        group.unicodeSkip = std::max(parameter, 0);
        return;
    }
    if (name == u"u") {
        const char16_t unit = char16_t(parameter < 0 ? parameter + 0x10000 : parameter);
        if (group.destination == Destination::Text || group.destination == Destination::FontTable
            || group.destination == Destination::FieldInstruction)
            plainText(QStringView(&unit, 1));
        // Set even where the character itself is dropped, so that its fallback is dropped with it.
        m_skip = group.unicodeSkip;
        return;
    }
    switch (group.destination) {
    case Destination::Skip:
        return;
    case Destination::FontTable:
        if (name == u"f") {
            m_currentFont = parameter;
            // A number stated again starts its entry afresh, or the second name would be added to
            // the first.
            m_fonts[m_currentFont] = FontEntry();
        } else if (name == u"fcharset") {
            // Charsets 0, 1 and 2 store 0, so codePage() falls back to the document's code page.
            m_fonts[m_currentFont].codePage = parameter == 0 || parameter == 1 || parameter == 2
                                                  ? 0
                                                  : rtfCodePageOfCharset(parameter, m_ansiCodePage);
        }
        return;
    case Destination::ColorTable:
        if (name == u"red")
            m_red = parameter;
        else if (name == u"green")
            m_green = parameter;
        else if (name == u"blue")
            m_blue = parameter;
        return;
    case Destination::Picture: {
        if (m_pictures.empty())
            return;
        Picture &picture = m_pictures.back();
        if (name == u"pngblip")
            picture.kind = PictureKind::Png;
        else if (name == u"jpegblip")
            picture.kind = PictureKind::Jpeg;
        else if (name == u"wmetafile" || name == u"emfblip" || name == u"dibitmap" || name == u"wbitmap"
                 || name == u"macpict" || name == u"pmmetafile")
            picture.kind = PictureKind::Unsupported;
        else if (name == u"picw")
            picture.width = parameter;
        else if (name == u"pich")
            picture.height = parameter;
        else if (name == u"picwgoal")
            picture.goalWidth = parameter;
        else if (name == u"pichgoal")
            picture.goalHeight = parameter;
        else if (name == u"picscalex")
            picture.scaleX = parameter > 0 ? parameter : 100;
        else if (name == u"picscaley")
            picture.scaleY = parameter > 0 ? parameter : 100;
        return;
    }
    case Destination::FieldInstruction:
    case Destination::Text:
        break;
    }

    // An instruction takes characters through plainText(); formatting words inside it change
    // nothing.
    if (group.destination == Destination::FieldInstruction)
        return;

    if (const auto special = specialCharacters().constFind(name.toString()); special != specialCharacters().cend()) {
        appendText(QStringView(&*special, 1));
        return;
    }
    if (name == u"par" || name == u"sect") {
        endParagraph();
    } else if (name == u"page") {
        pageBreak();
    } else if (name == u"cell" || name == u"nestcell") {
        // Nested tables are not built: the space keeps the texts of inner cells apart within the
        // outer cell.
        if (name == u"cell")
            endCell();
        else
            appendText(u" ");
    } else if (name == u"row") {
        endRow();
    } else if (name == u"ansicpg") {
        // Holds for bytes decoded from here on; without a positive number it is 1252.
        m_ansiCodePage = parameter > 0 ? parameter : 1252;
    } else if (name == u"mac") {
        m_ansiCodePage = 10000;
    } else if (name == u"pc") {
        m_ansiCodePage = 437;
    } else if (name == u"pca") {
        m_ansiCodePage = 850;
    } else if (name == u"deff") {
        m_defaultFont = parameter;
    } else if (name == u"paperw") {
        m_page.paperWidth = parameter;
    } else if (name == u"paperh") {
        m_page.paperHeight = parameter;
    } else if (name == u"margl") {
        m_page.marginLeft = parameter;
    } else if (name == u"margr") {
        m_page.marginRight = parameter;
    } else if (name == u"margt") {
        m_page.marginTop = parameter;
    } else if (name == u"margb") {
        m_page.marginBottom = parameter;
    } else if (!applyParagraphWord(group.paragraph, name, hasParameter, parameter)
               && !applyRowWord(m_row, name, parameter)) {
        // Reached by words that are neither paragraph nor row words. The result is not looked at,
        // so an unknown word is passed over and the text after it stays.
        applyCharacterWord(group.character.format, name, hasParameter, parameter);
    }
}

} // namespace

namespace RtfReader {

bool isRtf(QStringView text)
{
    // White space before the signature is allowed; "rtf" has to be in lower case.
    return text.trimmed().startsWith(QLatin1String("{\\rtf"));
}

void read(QStringView rtf, QTextDocument &document)
{
    // The parser appends at the cursor and expects one empty block to start in.
    document.clear();
    Parser parser(document);
    parser.run(rtf);
}

void read(QByteArrayView rtf, QTextDocument &document)
{
    // Windows-1252 has one byte per character, so "\bin" lengths, which count bytes, can be
    // applied to the decoded text, and controlWord() encodes that stretch back.
    read(Windows1252::decode(rtf), document);
}

} // namespace RtfReader
