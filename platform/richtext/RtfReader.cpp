#include "platform/richtext/RtfReader.h"

#include "platform/core/Windows1252.h"
#include "platform/richtext/RtfDocumentBuilder.h"
#include "platform/richtext/RtfDocumentProperties.h"
#include "platform/richtext/RtfText.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextDocument>
#include <QUrl>
#include <vector>

namespace {

enum class Destination { Text, Skip, FontTable, ColorTable, Picture, FieldInstruction };

enum class PictureKind { None, Png, Jpeg, Unsupported };

struct CharState {
    int font = -1; // -1: the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;
    int highlight = 0;
    QTextCharFormat::VerticalAlignment verticalAlignment = QTextCharFormat::AlignNormal;
    QString href;

    bool operator==(const CharState &) const = default;
};

struct TabStop {
    int position = 0;
    QTextOption::TabType type = QTextOption::LeftTab;
    RtfTabLeader leader = RtfTabLeader::None;
};

struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0;
    int right = 0;
    int firstLine = 0;
    int before = 0;
    int after = 0;
    int lineSpacing = 0;
    bool lineMultiple = false;
    QList<TabStop> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    RtfTabLeader nextTabLeader = RtfTabLeader::None;
    bool pageBreakBefore = false;
    bool inTable = false;
};

struct GroupState {
    Destination destination = Destination::Text;
    CharState character;
    ParaState paragraph;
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
    int goalWidth = 0;
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
};

struct Field {
    int depth = 0; // the group depth of "\field"
    QString instruction;
};

struct RowDefinition {
    QList<int> cellRight;
    int left = 0;
    int gap = 108;
    bool borders = false;
    bool inBorder = false; // after a border control word, until the next cell or row property
};

// The groups that hold no text of the document even without "\*".
const QSet<QString> &skippedDestinations()
{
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

class Parser {
public:
    explicit Parser(QTextDocument &document) : m_document(document), m_builder(document) {}

    void run(QStringView rtf);

private:
    GroupState &state() { return m_groups.back(); }

    void openGroup();
    void closeGroup();
    void controlWord(QStringView name, bool hasParameter, int parameter, qsizetype &position, QStringView rtf);
    bool destinationWord(QStringView name);
    void characterWord(QStringView name, bool hasParameter, int parameter);
    bool paragraphWord(QStringView name, bool hasParameter, int parameter);
    bool tableWord(QStringView name, int parameter);
    void plainText(QStringView text);
    void appendText(QStringView text);
    void flushBytes();
    void flushRun();
    void endParagraph();
    void pageBreak();
    void endCell();
    void endRow();
    void finishPicture(const Picture &picture);
    QTextCharFormat charFormat(const CharState &character);
    QTextBlockFormat blockFormat(const ParaState &paragraph) const;
    int codePage() const;
    bool consumeSkip();

    QTextDocument &m_document;
    RtfDocumentBuilder m_builder;
    std::vector<GroupState> m_groups;
    bool m_ignorable = false;
    int m_skip = 0;
    QByteArray m_bytes;

    QHash<int, FontEntry> m_fonts;
    int m_currentFont = 0;
    int m_defaultFont = 0;
    int m_ansiCodePage = 1252;
    QList<QColor> m_colors;
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;
    std::vector<Picture> m_pictures; // one per open picture group
    std::vector<Field> m_fields;
    int m_imageCount = 0;
    RtfPageSetup m_page;

    RtfParagraph m_paragraph;
    bool m_paragraphPageBreak = false;
    QString m_runText;
    CharState m_runState;
    CharState m_formatState;
    QTextCharFormat m_format;
    bool m_formatValid = false;

    RowDefinition m_row;
    QList<QList<RtfParagraph>> m_cells;
    QList<RtfParagraph> m_cell;
};

void Parser::run(QStringView rtf)
{
    m_groups.emplace_back();
    const qsizetype size = rtf.size();
    qsizetype i = 0;
    while (i < size) {
        const char16_t c = rtf[i].unicode();
        if (c == u'{') {
            flushBytes();
            openGroup();
            ++i;
        } else if (c == u'}') {
            flushBytes();
            closeGroup();
            ++i;
        } else if (c == u'\\') {
            if (i + 1 >= size)
                break;
            const char16_t next = rtf[i + 1].unicode();
            if (isLetter(next)) {
                qsizetype j = i + 1;
                while (j < size && isLetter(rtf[j].unicode()))
                    ++j;
                const QStringView name = rtf.sliced(i + 1, j - i - 1);
                bool hasParameter = false;
                int parameter = 0;
                const bool negative = j < size && rtf[j] == u'-' && j + 1 < size && isDigit(rtf[j + 1].unicode());
                if (negative)
                    ++j;
                qint64 value = 0;
                while (j < size && isDigit(rtf[j].unicode())) {
                    hasParameter = true;
                    if (value < 100000000)
                        value = value * 10 + (rtf[j].unicode() - u'0');
                    ++j;
                }
                parameter = int(negative ? -value : value);
                if (j < size && rtf[j] == u' ')
                    ++j;
                i = j;
                if (name != u"bin")
                    flushBytes();
                controlWord(name, hasParameter, parameter, i, rtf);
            } else if (next == u'\'') {
                const int high = i + 2 < size ? hexValue(rtf[i + 2].unicode()) : -1;
                const int low = i + 3 < size ? hexValue(rtf[i + 3].unicode()) : -1;
                i += high >= 0 && low >= 0 ? 4 : 2;
                if (high < 0 || low < 0 || consumeSkip())
                    continue;
                if (state().destination == Destination::Text || state().destination == Destination::FontTable
                    || state().destination == Destination::FieldInstruction)
                    m_bytes.append(char(high * 16 + low));
            } else {
                flushBytes();
                i += 2;
                if (next == u'*') {
                    m_ignorable = true;
                    continue;
                }
                if (consumeSkip())
                    continue;
                switch (next) {
                case u'\\':
                case u'{':
                case u'}':
                    plainText(rtf.sliced(i - 1, 1));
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
                case u'\r':
                case u'\n':
                    if (state().destination == Destination::Text)
                        endParagraph();
                    break;
                default:
                    break;
                }
            }
        } else if (c == u'\r' || c == u'\n') {
            ++i;
        } else {
            flushBytes();
            qsizetype j = i + 1;
            while (j < size) {
                const char16_t d = rtf[j].unicode();
                if (d == u'{' || d == u'}' || d == u'\\' || d == u'\r' || d == u'\n')
                    break;
                ++j;
            }
            QStringView text = rtf.sliced(i, j - i);
            while (m_skip > 0 && !text.isEmpty()) {
                --m_skip;
                text = text.sliced(1);
            }
            if (!text.isEmpty())
                plainText(text);
            i = j;
        }
    }
    flushBytes();
    flushRun();
    if (!m_paragraph.runs.isEmpty()) {
        m_paragraph.format = blockFormat(state().paragraph);
        m_paragraph.markFormat = charFormat(state().character);
        if (state().paragraph.inTable)
            m_cell.append(m_paragraph);
        else
            m_builder.addParagraph(m_paragraph);
    }
    if (!m_cell.isEmpty() || !m_cells.isEmpty())
        endRow();
    m_builder.finish();
    setRtfPageSetup(m_document, m_page);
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
    if (closing == Destination::Picture && parent != Destination::Picture && !m_pictures.empty()) {
        const Picture picture = m_pictures.back();
        m_pictures.pop_back();
        m_groups.pop_back();
        finishPicture(picture);
        return;
    }
    if (!m_fields.empty() && m_fields.back().depth == int(m_groups.size()))
        m_fields.pop_back();
    m_groups.pop_back();
}

int Parser::codePage() const
{
    const int font = m_groups.back().character.font < 0 ? m_defaultFont : m_groups.back().character.font;
    const auto entry = m_fonts.constFind(font);
    return entry != m_fonts.cend() && entry->codePage > 0 ? entry->codePage : m_ansiCodePage;
}

void Parser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QByteArray bytes = std::exchange(m_bytes, {});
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
            else
                m_fonts[m_currentFont].name += c;
        }
        break;
    case Destination::ColorTable:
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
    if (!m_runText.isEmpty() && m_runState != state().character)
        flushRun();
    if (m_runText.isEmpty())
        m_runState = state().character;
    m_runText += text;
}

void Parser::flushRun()
{
    if (m_runText.isEmpty())
        return;
    m_paragraph.runs.append(RtfRun{std::exchange(m_runText, {}), charFormat(m_runState)});
}

QTextCharFormat Parser::charFormat(const CharState &character)
{
    if (m_formatValid && character == m_formatState)
        return m_format;
    QTextCharFormat format;
    const int font = character.font < 0 ? m_defaultFont : character.font;
    const auto entry = m_fonts.constFind(font);
    if (entry != m_fonts.cend() && !entry->name.isEmpty())
        format.setFontFamilies({entry->name});
    format.setFontPointSize(character.halfPoints / 2.0);
    format.setFontWeight(character.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(character.italic);
    format.setFontUnderline(character.underline);
    format.setFontStrikeOut(character.strike);
    if (character.color > 0 && character.color < m_colors.size() && m_colors[character.color].isValid())
        format.setForeground(m_colors[character.color]);
    if (character.highlight > 0 && character.highlight < m_colors.size() && m_colors[character.highlight].isValid())
        format.setBackground(m_colors[character.highlight]);
    if (character.verticalAlignment != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(character.verticalAlignment);
    if (!character.href.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(character.href);
    }
    m_formatState = character;
    m_format = format;
    m_formatValid = true;
    return format;
}

QTextBlockFormat Parser::blockFormat(const ParaState &paragraph) const
{
    QTextBlockFormat format;
    format.setAlignment(paragraph.alignment);
    if (paragraph.left != 0)
        format.setLeftMargin(paragraph.left / 20.0);
    if (paragraph.right != 0)
        format.setRightMargin(paragraph.right / 20.0);
    if (paragraph.firstLine != 0)
        format.setTextIndent(paragraph.firstLine / 20.0);
    if (paragraph.before != 0)
        format.setTopMargin(paragraph.before / 20.0);
    if (paragraph.after != 0)
        format.setBottomMargin(paragraph.after / 20.0);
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
        for (const TabStop &tab : paragraph.tabs) {
            tabs.append(QTextOption::Tab(tab.position / 20.0, tab.type,
                                         tab.type == QTextOption::DelimiterTab ? QChar(u',') : QChar()));
            leaders.append(int(tab.leader));
            anyLeader = anyLeader || tab.leader != RtfTabLeader::None;
        }
        format.setTabPositions(tabs);
        if (anyLeader)
            format.setProperty(RtfTabLeadersProperty, leaders);
    }
    if (paragraph.pageBreakBefore || m_paragraphPageBreak)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
}

void Parser::endParagraph()
{
    flushRun();
    m_paragraph.format = blockFormat(state().paragraph);
    m_paragraph.markFormat = charFormat(state().character);
    if (state().paragraph.inTable)
        m_cell.append(m_paragraph);
    else
        m_builder.addParagraph(m_paragraph);
    m_paragraph = RtfParagraph();
    m_paragraphPageBreak = false;
}

void Parser::pageBreak()
{
    flushRun();
    if (!m_paragraph.runs.isEmpty())
        endParagraph();
    m_paragraphPageBreak = true;
}

void Parser::endCell()
{
    flushRun();
    m_paragraph.format = blockFormat(state().paragraph);
    m_paragraph.markFormat = charFormat(state().character);
    m_cell.append(m_paragraph);
    m_paragraph = RtfParagraph();
    m_paragraphPageBreak = false;
    m_cells.append(std::exchange(m_cell, {}));
}

void Parser::endRow()
{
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
    if (picture.kind != PictureKind::Png && picture.kind != PictureKind::Jpeg)
        return;
    const QByteArray bytes = picture.binary.isEmpty() ? QByteArray::fromHex(picture.hex) : picture.binary;
    QImage image;
    if (!image.loadFromData(bytes))
        return;
    const QString name = QStringLiteral("rtf-image:%1").arg(++m_imageCount);
    m_document.addResource(QTextDocument::ImageResource, QUrl(name), bytes);
    QTextImageFormat format;
    format.merge(charFormat(state().character));
    format.setName(name);
    // The size on the page: the wished size in twips when given, else the pixels at 96 per inch.
    const double width = picture.goalWidth > 0 ? picture.goalWidth / 20.0 : image.width() * 0.75;
    const double height = picture.goalHeight > 0 ? picture.goalHeight / 20.0 : image.height() * 0.75;
    format.setWidth(width * picture.scaleX / 100.0);
    format.setHeight(height * picture.scaleY / 100.0);
    flushRun();
    m_paragraph.runs.append(RtfRun{QString(QChar::ObjectReplacementCharacter), format});
}

bool Parser::destinationWord(QStringView name)
{
    GroupState &group = state();
    if (group.destination == Destination::Skip)
        return true;
    if (name == u"fonttbl") {
        group.destination = Destination::FontTable;
    } else if (name == u"colortbl") {
        group.destination = Destination::ColorTable;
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
            const QString instruction = m_fields.back().instruction.trimmed();
            if (instruction.startsWith(QLatin1String("HYPERLINK"))) {
                QString target = instruction.mid(9).trimmed();
                if (target.startsWith(u'"'))
                    target = target.mid(1).section(u'"', 0, 0);
                else
                    target = target.section(u' ', 0, 0);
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

void Parser::controlWord(QStringView name, bool hasParameter, int parameter, qsizetype &position, QStringView rtf)
{
    if (name == u"bin") {
        // Raw bytes follow: the picture's data, or something to step over.
        const qsizetype length = std::clamp<qsizetype>(parameter, 0, rtf.size() - position);
        if (state().destination == Destination::Picture && !m_pictures.empty())
            m_pictures.back().binary = Windows1252::encode(rtf.sliced(position, length));
        position += length;
        return;
    }
    const bool ignorable = std::exchange(m_ignorable, false);
    if (destinationWord(name))
        return;
    if (ignorable) {
        state().destination = Destination::Skip;
        return;
    }
    if (m_skip > 0 && name != u"u") {
        --m_skip;
        return;
    }
    GroupState &group = state();
    switch (group.destination) {
    case Destination::Skip:
        return;
    case Destination::FontTable:
        if (name == u"f") {
            m_currentFont = parameter;
            m_fonts[m_currentFont] = FontEntry();
        } else if (name == u"fcharset") {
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

    if (name == u"u") {
        const char16_t unit = char16_t(parameter < 0 ? parameter + 0x10000 : parameter);
        if (group.destination == Destination::FieldInstruction) {
            if (!m_fields.empty())
                m_fields.back().instruction += QChar(unit);
        } else {
            appendText(QStringView(&unit, 1));
        }
        m_skip = group.unicodeSkip;
        return;
    }
    if (name == u"uc") {
        group.unicodeSkip = std::max(parameter, 0);
        return;
    }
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
        if (name == u"cell")
            endCell();
        else
            appendText(u" ");
    } else if (name == u"row") {
        endRow();
    } else if (name == u"ansicpg") {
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
    } else if (!paragraphWord(name, hasParameter, parameter) && !tableWord(name, parameter)) {
        characterWord(name, hasParameter, parameter);
    }
}

void Parser::characterWord(QStringView name, bool hasParameter, int parameter)
{
    CharState &character = state().character;
    const bool on = !hasParameter || parameter != 0;
    if (name == u"plain") {
        character = CharState{.href = character.href};
    } else if (name == u"f") {
        character.font = parameter;
    } else if (name == u"fs") {
        character.halfPoints = parameter > 0 ? parameter : 24;
    } else if (name == u"b") {
        character.bold = on;
    } else if (name == u"i") {
        character.italic = on;
    } else if (name == u"ul" || name == u"uld" || name == u"uldb" || name == u"ulw" || name == u"ulth"
               || name == u"uldash" || name == u"ulwave") {
        character.underline = on;
    } else if (name == u"ulnone") {
        character.underline = false;
    } else if (name == u"strike" || name == u"striked") {
        character.strike = on;
    } else if (name == u"cf") {
        character.color = parameter;
    } else if (name == u"highlight" || name == u"cb" || name == u"chcbpat") {
        character.highlight = parameter;
    } else if (name == u"super") {
        character.verticalAlignment = QTextCharFormat::AlignSuperScript;
    } else if (name == u"sub") {
        character.verticalAlignment = QTextCharFormat::AlignSubScript;
    } else if (name == u"nosupersub") {
        character.verticalAlignment = QTextCharFormat::AlignNormal;
    }
}

bool Parser::paragraphWord(QStringView name, bool hasParameter, int parameter)
{
    ParaState &paragraph = state().paragraph;
    if (name == u"pard") {
        paragraph = ParaState();
    } else if (name == u"ql") {
        paragraph.alignment = Qt::AlignLeft;
    } else if (name == u"qr") {
        paragraph.alignment = Qt::AlignRight;
    } else if (name == u"qc") {
        paragraph.alignment = Qt::AlignHCenter;
    } else if (name == u"qj") {
        paragraph.alignment = Qt::AlignJustify;
    } else if (name == u"li" || name == u"lin") {
        paragraph.left = parameter;
    } else if (name == u"ri" || name == u"rin") {
        paragraph.right = parameter;
    } else if (name == u"fi") {
        paragraph.firstLine = parameter;
    } else if (name == u"sb") {
        paragraph.before = parameter;
    } else if (name == u"sa") {
        paragraph.after = parameter;
    } else if (name == u"sl") {
        paragraph.lineSpacing = parameter;
    } else if (name == u"slmult") {
        paragraph.lineMultiple = !hasParameter || parameter != 0;
    } else if (name == u"tqr") {
        paragraph.nextTabType = QTextOption::RightTab;
    } else if (name == u"tqc") {
        paragraph.nextTabType = QTextOption::CenterTab;
    } else if (name == u"tqdec") {
        paragraph.nextTabType = QTextOption::DelimiterTab;
    } else if (name == u"tldot") {
        paragraph.nextTabLeader = RtfTabLeader::Dots;
    } else if (name == u"tlmdot") {
        paragraph.nextTabLeader = RtfTabLeader::MiddleDots;
    } else if (name == u"tlhyph") {
        paragraph.nextTabLeader = RtfTabLeader::Hyphens;
    } else if (name == u"tlul") {
        paragraph.nextTabLeader = RtfTabLeader::Underline;
    } else if (name == u"tlth") {
        paragraph.nextTabLeader = RtfTabLeader::ThickLine;
    } else if (name == u"tleq") {
        paragraph.nextTabLeader = RtfTabLeader::Equals;
    } else if (name == u"tx" || name == u"tb") {
        // A bar tab draws a line and moves no text: nothing to keep.
        if (name == u"tx")
            paragraph.tabs.append(TabStop{parameter, paragraph.nextTabType, paragraph.nextTabLeader});
        paragraph.nextTabType = QTextOption::LeftTab;
        paragraph.nextTabLeader = RtfTabLeader::None;
    } else if (name == u"pagebb") {
        paragraph.pageBreakBefore = !hasParameter || parameter != 0;
    } else if (name == u"intbl") {
        paragraph.inTable = true;
    } else {
        return false;
    }
    return true;
}

bool Parser::tableWord(QStringView name, int parameter)
{
    if (name == u"trowd") {
        m_row = RowDefinition();
    } else if (name == u"cellx") {
        m_row.cellRight.append(parameter);
        m_row.inBorder = false;
    } else if (name == u"trleft") {
        m_row.left = parameter;
    } else if (name == u"trgaph") {
        m_row.gap = parameter;
    } else if (name.startsWith(u"clbrdr") || name.startsWith(u"trbrdr")) {
        m_row.inBorder = true;
    } else if (name.startsWith(u"brdr")) {
        if (m_row.inBorder && name != u"brdrnone" && name != u"brdrw" && name != u"brdrcf" && name != u"brdrtbl")
            m_row.borders = true;
    } else {
        return false;
    }
    return true;
}

} // namespace

namespace RtfReader {

bool isRtf(QStringView text)
{
    return text.trimmed().startsWith(QLatin1String("{\\rtf"));
}

void read(QStringView rtf, QTextDocument &document)
{
    document.clear();
    Parser parser(document);
    parser.run(rtf);
}

void read(QByteArrayView rtf, QTextDocument &document)
{
    read(Windows1252::decode(rtf), document);
}

} // namespace RtfReader
