/*
 * Turns a QTextDocument into plain text so that tests can compare documents and show differences
 * line by line. describeDocument writes the page setup, then walks the frames from the root;
 * blocks and table cells both end in describeBlock, which adds a line for the paragraph format and
 * one for each run. Values that look the same are written the same, whether set explicitly or left
 * at their default, so a difference in the text stands for a difference in the content.
 */
#include "tests/platform/richtext/DocumentDescription.h"

#include "platform/richtext/RtfDocumentProperties.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

// Created on the first call and returned by later ones. QGuiApplication keeps references to argc
// and argv, so these are static too and outlive the call.
QGuiApplication &guiApplication()
{
    static int argc = 1;
    static char name[] = "test";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

namespace {

// Ten significant digits at most, without trailing zeros: 7.5 gives "7.5" and 36.0 gives "36".
// Rounding noise beyond that does not make two documents differ.
QString number(double value)
{
    return QString::number(value, 'g', 10);
}

QString charDescription(const QTextDocument &document, const QTextCharFormat &format)
{
    // Unset family and size are the document's default font, as the writer takes them.
    QStringList parts;
    // An unset family list becomes an empty string here, which selects the default font below.
    const QString family = format.fontFamilies().toStringList().value(0);
    parts << (family.isEmpty() ? document.defaultFont().family() : family)
          << number(format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                   : document.defaultFont().pointSizeF());
    // Every weight from DemiBold up counts as bold, so 600 and 700 compare equal.
    if (format.fontWeight() >= QFont::DemiBold)
        parts << QStringLiteral("b");
    if (format.fontItalic())
        parts << QStringLiteral("i");
    if (format.fontUnderline())
        parts << QStringLiteral("u");
    if (format.fontStrikeOut())
        parts << QStringLiteral("s");
    // The brush style tells an unset colour from black set explicitly, which is written as
    // fg=#000000. name() leaves the alpha out.
    if (format.foreground().style() != Qt::NoBrush)
        parts << QStringLiteral("fg=") + format.foreground().color().name();
    if (format.background().style() != Qt::NoBrush)
        parts << QStringLiteral("bg=") + format.background().color().name();
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << QStringLiteral("super");
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << QStringLiteral("sub");
    if (format.isAnchor())
        parts << QStringLiteral("href=") + format.anchorHref();
    // The image name serves only to find the bytes and is not written, so the same picture may
    // have another name in each document. The digest stands for the bytes and keeps the line
    // short.
    if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        const QByteArray bytes =
            document.resource(QTextDocument::ImageResource, QUrl(image.name())).toByteArray();
        parts << QStringLiteral("image %1x%2 %3")
                     .arg(number(image.width()), number(image.height()),
                          QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
    }
    return parts.join(u' ');
}

QString blockDescription(const QTextBlockFormat &format)
{
    QStringList parts;
    // Justify, centre and right are tested in turn; whatever has none of these flags, an unset
    // alignment included, is described as left.
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    parts << (alignment & Qt::AlignJustify   ? QStringLiteral("justify")
              : alignment & Qt::AlignHCenter ? QStringLiteral("center")
              : alignment & Qt::AlignRight   ? QStringLiteral("right")
                                             : QStringLiteral("left"));
    // Zero is left out, so a margin set to 0 and one never set compare equal.
    const auto length = [&parts](const char *name, double value) {
        if (value != 0)
            parts << QStringLiteral("%1=%2").arg(QLatin1String(name), number(value));
    };
    length("left", format.leftMargin());
    length("right", format.rightMargin());
    length("indent", format.textIndent());
    length("before", format.topMargin());
    length("after", format.bottomMargin());
    // Type and value go together, as the type decides what the value means: one and a half lines,
    // 150 percent proportional, give "line=1:150".
    if (format.lineHeightType() != QTextBlockFormat::SingleHeight)
        parts << QStringLiteral("line=%1:%2").arg(format.lineHeightType()).arg(number(format.lineHeight()));
    // A Qt tab has no leader, so the leaders are in a list of their own, matched to the tabs by
    // index. Where that list is shorter, value() gives an invalid variant and the leader is
    // written as 0.
    const QVariantList leaders = format.property(RtfTabLeadersProperty).toList();
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    for (qsizetype t = 0; t < tabs.size(); ++t)
        parts << QStringLiteral("tab=%1:%2:%3")
                     .arg(number(tabs[t].position))
                     .arg(int(tabs[t].type))
                     .arg(leaders.value(t).toInt());
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        parts << QStringLiteral("pagebreak");
    return parts.join(u' ');
}

void describeBlock(const QTextDocument &document, const QTextBlock &block, const QString &indent, QStringList &out)
{
    out << indent + QStringLiteral("block ") + blockDescription(block.blockFormat());
    // The length counts the paragraph separator, so 1 means an empty block. It has no run to show
    // its font, and the character format of its mark is written instead.
    if (block.length() <= 1)
        out << indent + QStringLiteral("  mark ") + charDescription(document, block.charFormat());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        QString text = fragment.text();
        // Made visible, so that a run stays on one line of the description and a tab can be told
        // from blanks.
        text.replace(QChar::LineSeparator, QLatin1String("<line>")).replace(u'\t', QLatin1String("<tab>"));
        out << indent + QStringLiteral("  \"") + text + QStringLiteral("\" ")
                   + charDescription(document, fragment.charFormat());
    }
}

// The iterator stands either on a child frame or on a block. The cast gives null for a block and
// for a frame that is no table, so the branch below handles both, going down into the frame in the
// second case.
void describeFrame(const QTextDocument &document, const QTextFrame *frame, QStringList &out)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        const auto *table = qobject_cast<const QTextTable *>(it.currentFrame());
        if (!table) {
            if (it.currentFrame())
                describeFrame(document, it.currentFrame(), out);
            else
                describeBlock(document, it.currentBlock(), QString(), out);
            continue;
        }
        const QTextTableFormat format = table->format();
        QStringList widths;
        for (const QTextLength &width : format.columnWidthConstraints())
            widths << number(width.rawValue());
        out << QStringLiteral("table %1x%2 widths=%3 left=%4 padding=%5 border=%6")
                   .arg(table->rows())
                   .arg(table->columns())
                   .arg(widths.join(u','), number(format.leftMargin()), number(format.cellPadding()),
                        number(format.border()));
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                // For a merged cell cellAt() returns the same cell at each position it covers, so
                // its text is repeated there and the merge shows in the description.
                const QTextTableCell cell = table->cellAt(r, c);
                out << QStringLiteral("  cell %1,%2").arg(r).arg(c);
                // Follows the document's blocks up to the end of the cell. An empty cell still has
                // one block; a table inside the cell appears only as its blocks.
                for (QTextBlock block = document.findBlock(cell.firstPosition());
                     block.isValid() && block.position() <= cell.lastPosition(); block = block.next())
                    describeBlock(document, block, QStringLiteral("    "), out);
            }
        }
    }
}

} // namespace

QString describeDocument(const QTextDocument &document)
{
    QStringList out;
    const RtfPageSetup page = rtfPageSetup(document);
    // A dash keeps a value the document does not state apart from a stated 0.
    const auto value = [](const std::optional<int> &v) { return v ? QString::number(*v) : QStringLiteral("-"); };
    out << QStringLiteral("page %1x%2 margins %3 %4 %5 %6")
               .arg(value(page.paperWidth), value(page.paperHeight), value(page.marginLeft),
                    value(page.marginRight), value(page.marginTop), value(page.marginBottom));
    describeFrame(document, document.rootFrame(), out);
    return out.join(u'\n') + u'\n';
}
