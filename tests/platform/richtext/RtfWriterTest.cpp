/*
 * Checks the RTF writer against stored bytes and against the reader. One document is built by hand
 * with the formats the writer has to keep; its RTF must equal a fixture, and must read back to the
 * same description. Files from word processors are read, written and read again, with
 * describeDocument comparing the documents and a second write comparing the text. Smaller tests
 * cover the empty document, the escaping of plain text and the attributes Qt has no format for.
 */
#include "platform/richtext/RtfDocumentProperties.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfText.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext/DocumentDescription.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// EXPECT does not stop the test: a file that cannot be opened is reported by name and gives empty
// bytes, so the comparison after it fails as well.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(TAVREL_FIXTURES "/richtext/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

QTextCharFormat font(const QString &family, double size)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(size);
    return format;
}

// A short contract built the way the template editor builds one.
void buildSmallDocument(QTextDocument &document)
{
    // Text without a font of its own is described with this one, so it must also survive the round
    // trip.
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    QTextCursor cursor(&document);
    QTextBlockFormat title;
    title.setAlignment(Qt::AlignHCenter);
    title.setBottomMargin(6);
    // A new document already has one block. Formatting it, instead of inserting another, keeps an
    // empty paragraph from standing before the title.
    cursor.setBlockFormat(title);
    QTextCharFormat bold = font(QStringLiteral("Arial"), 14);
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Contrato de Locação"), bold);

    QTextBlockFormat body;
    body.setAlignment(Qt::AlignJustify);
    body.setTextIndent(36);
    // Proportional heights are percentages, so this is one and a half lines.
    body.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    body.setTabPositions({QTextOption::Tab(144, QTextOption::RightTab)});
    // One entry for each tab position, in the same order: the dots belong to the right tab at 144.
    body.setProperty(RtfTabLeadersProperty, QVariantList{int(RtfTabLeader::Dots)});
    cursor.insertBlock(body, font(QStringLiteral("Times New Roman"), 11));
    const QTextCharFormat plain = font(QStringLiteral("Times New Roman"), 11);
    cursor.insertText(QStringLiteral("Locador: "), plain);
    QTextCharFormat red = plain;
    red.setForeground(QColor(255, 0, 0));
    red.setFontUnderline(true);
    cursor.insertText(QStringLiteral("#Proprietario 1 - Nome ou Razao Social#"), red);
    // Brings together what needs care in RTF: a tab, braces and a backslash, a euro sign that code
    // page 1252 has, an ő that it lacks, and a line separator that breaks the line without ending
    // the paragraph.
    cursor.insertText(QStringLiteral(",\tvalor {R$} 1.000,00 €\u2028ő\\fim"), plain);

    // There is no run to carry the 8 point font, so the writer has to take it from the paragraph
    // mark.
    QTextBlockFormat empty;
    cursor.insertBlock(empty, font(QStringLiteral("Arial"), 8));

    QTextTableFormat tableFormat;
    tableFormat.setBorder(1);
    tableFormat.setCellPadding(5.4);
    // One width for each column of the table created below.
    tableFormat.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 200), QTextLength(QTextLength::FixedLength, 250)});
    QTextTable *table = cursor.insertTable(1, 2, tableFormat);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Locador"), plain);
    QTextCharFormat marked = plain;
    marked.setBackground(QColor(255, 255, 0));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("Locatário"), marked);

    RtfPageSetup page;
    page.marginLeft = 1134;
    page.marginRight = 1134;
    page.marginTop = 1417;
    page.marginBottom = 1417;
    setRtfPageSetup(document, page);
}

TEST(RtfWriter, WritesASmallDocumentByteForByte)
{
    guiApplication();
    QTextDocument document;
    buildSmallDocument(document);
    // Latin-1 maps each byte of the fixture to one character, so no byte is lost or merged before
    // the comparison.
    EXPECT_EQ(RtfWriter::write(document).toStdString(), QString::fromLatin1(fixture(QStringLiteral("pequeno.rtf"))).toStdString());
}

// Written and read again, a document comes back the same, and writing it again gives the same text.
TEST(RtfWriter, WhatItWritesReadsBackTheSame)
{
    guiApplication();
    QTextDocument built;
    buildSmallDocument(built);
    // The hand-built document comes first and the loop appends after it, so first() still finds it
    // at the end while last() is the text just written.
    QList<QString> sources{RtfWriter::write(built)};
    for (const char *name : {"wordpad.rtf", "word.rtf"}) {
        QTextDocument read;
        // The view points into a temporary array, which lives until the end of this statement and
        // thus through the whole read.
        RtfReader::read(QByteArrayView(fixture(QString::fromLatin1(name))), read);
        sources << RtfWriter::write(read);
        QTextDocument again;
        RtfReader::read(QStringView(sources.last()), again);
        // Compared with what was read, not with the fixture, whose RTF may be worded differently
        // from the writer's for the same document. The next check shows that the text is stable
        // from the first write on.
        EXPECT_EQ(describeDocument(again).toStdString(), describeDocument(read).toStdString()) << name;
        EXPECT_EQ(RtfWriter::write(again).toStdString(), sources.last().toStdString()) << name;
    }
    QTextDocument again;
    RtfReader::read(QStringView(sources.first()), again);
    EXPECT_EQ(describeDocument(again).toStdString(), describeDocument(built).toStdString());
}

// The single empty paragraph is still written, with the default font: \fs counts half points, so
// 10 points give \fs20.
TEST(RtfWriter, EmptyDocument)
{
    guiApplication();
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    EXPECT_EQ(RtfWriter::write(document),
              QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                             "\\viewkind4\\uc1\\pard\\f0\\fs20\\par\r\n}\r\n"));
}

TEST(RtfText, PlainTextAsRtfText)
{
    struct Case {
        const char16_t *text;
        RtfUnicode unicode;
        const char *rtf;
    };
    const Case cases[] = {
        {u"a\\b{c}d", RtfUnicode::FollowsUc1, R"(a\\b\{c\}d)"},
        {u"São João – 5 €", RtfUnicode::FollowsUc1, R"(S\'e3o Jo\'e3o \'96 5 \'80)"},
        {u"ő\u4E2D", RtfUnicode::FollowsUc1, R"(\u337?\u20013?)"},
        {u"\uFB01", RtfUnicode::FollowsUc1, R"(\u-1279?)"},
        {u"ő", RtfUnicode::SelfContained, R"({\uc1\u337?})"},
        {u"a\tb\r\nc\nd\re\u2028f\x01g", RtfUnicode::FollowsUc1, R"(a\tab b\line c\line d\line e\line fg)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rtfEscapeText(QString::fromUtf16(c.text), c.unicode).toStdString(), c.rtf);
}

} // namespace

namespace {

// Protected, disabled and hidden text keep their attribute through a write and a read, and only
// the text that had it.
TEST(RtfWriterAttributes, ProtectedDisabledAndHiddenTextSurviveTheRoundTrip)
{
    QTextDocument document;
    RtfReader::read(QStringView(u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20 A {\\protect Cl\\'e1usula fixa} "
                                u"b {\\disabled cinza} c {\\v oculto} d\\par\n}"),
                    document);
    const QString rtf = RtfWriter::write(document);
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\protect")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\disabled")));
    // The blank matters: "\v" alone would also be found in \viewkind4.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\v ")));
    QTextDocument relido;
    RtfReader::read(QStringView(rtf), relido);
    QStringList marcados;
    for (QTextBlock b = relido.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // Each run is listed once for each attribute it has. Comparing the full list therefore
            // also shows that the text between the marked runs has none of them.
            const QTextCharFormat f = it.fragment().charFormat();
            for (const auto &[propriedade, nome] : {std::pair{RtfProtectedProperty, "protegido"}, std::pair{RtfDisabledProperty, "desabilitado"},
                                                     std::pair{RtfHiddenProperty, "oculto"}})
                if (f.boolProperty(propriedade))
                    marcados << QStringLiteral("%1:%2").arg(QString::fromLatin1(nome), it.fragment().text());
        }
    EXPECT_EQ(marcados, (QStringList{QString::fromUtf8("protegido:Cláusula fixa"), "desabilitado:cinza", "oculto:oculto"}));
    // Hidden text remains part of the document's text; only the attribute tells it apart.
    EXPECT_EQ(relido.toPlainText(), QString::fromUtf8("A Cláusula fixa b cinza c oculto d"));
}

} // namespace
