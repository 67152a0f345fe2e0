/*
 * Turns a finished report into files: PDF and PNG are drawn by the painter's functions, while CSV
 * and plain text are built here from the texts on the pages. For CSV, textRows regroups the items
 * of a page into rows, which csvText quotes and joins; plainText instead places texts on a
 * character grid derived from their positions in millimetres. exportReport picks the route by
 * format and returns the paths written. A failed write surfaces as an AppError.
 */
#include "platform/report/ReportExport.h"

#include "platform/core/Errors.h"
#include "platform/report/ReportPainter.h"

#include <QMap>
#include <QSaveFile>
#include <algorithm>
#include <limits>

namespace report {

namespace {

bool isRepeatedFurniture(BandType type)
{
    return type == BandType::PageHeader || type == BandType::PageFooter || type == BandType::ColumnHeader;
}

// Quotes a field only when it holds the separator, a quote or a line feed, and doubles the inner
// quotes: a;"b" becomes "a;""b""".
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

// QSaveFile writes to a temporary file and puts it in place at commit, so a failed open, write or
// commit leaves an earlier file at the path as it was.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
}

} // namespace

QString exportFormatCaption(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf: return QStringLiteral("PDF");
    case ExportFormat::Png: return QStringLiteral("PNG (uma imagem por página)");
    case ExportFormat::Csv: return QStringLiteral("CSV (planilha)");
    case ExportFormat::PlainText: return QStringLiteral("Texto");
    }
    return {};
}

QString exportFormatExtension(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf: return QStringLiteral(".pdf");
    case ExportFormat::Png: return QStringLiteral(".png");
    case ExportFormat::Csv: return QStringLiteral(".csv");
    case ExportFormat::PlainText: return QStringLiteral(".txt");
    }
    return {};
}

QList<QStringList> textRows(const PreparedReport &report)
{
    QList<QStringList> rows;
    for (int p = 0; p < report.pages.size(); ++p) {
        // Keyed by block number, so a page's blocks come out in ascending order. The pointers
        // refer to items of the report, which outlives them.
        QMap<int, QList<const PreparedItem *>> blocks;
        for (const PreparedItem &item : report.pages[p].items)
            if (item.kind == PreparedItem::Kind::RichText)
                for (const QString &line : item.lines)
                    rows.append({line});
            else if (item.kind == PreparedItem::Kind::Text && !(p > 0 && isRepeatedFurniture(item.band)))
                blocks[item.block].append(&item);
        for (auto &items : blocks) {
            std::stable_sort(items.begin(), items.end(), [](const PreparedItem *a, const PreparedItem *b) {
                // Tops up to 1 mm apart count as one line, where the left edge decides: 20.0 and
                // 20.4 are read left to right, whereas 20 comes before 25 wherever the two stand.
                if (std::abs(a->box.top() - b->box.top()) > 1)
                    return a->box.top() < b->box.top();
                return a->box.left() < b->box.left();
            });
            QStringList row;
            for (const PreparedItem *item : items)
                row.append(item->lines.join(QLatin1Char(' ')));
            rows.append(row);
        }
    }
    return rows;
}

QByteArray csvText(const PreparedReport &report)
{
    QByteArray out("\xEF\xBB\xBF");
    for (const QStringList &row : textRows(report)) {
        QStringList fields;
        for (const QString &text : row)
            fields.append(csvField(text));
        out += fields.join(QLatin1Char(';')).toUtf8() + "\r\n";
    }
    return out;
}

QString plainText(const PreparedReport &report)
{
    constexpr double ColumnWidth = 2.0; // mm per character
    // Taken over the whole report, so that columns line up from page to page.
    double left = std::numeric_limits<double>::max(); // the leftmost text starts at column 0
    for (const PreparedPage &page : report.pages)
        for (const PreparedItem &item : page.items)
            if (item.kind == PreparedItem::Kind::Text || item.kind == PreparedItem::Kind::RichText)
                left = qMin(left, item.box.left());
    QString out;
    for (const PreparedPage &page : report.pages) {
        // Lines of text by their baseline, each with its pieces by column.
        QMap<int, QMap<int, QString>> lines;
        for (const PreparedItem &item : page.items) {
            if (item.kind != PreparedItem::Kind::Text && item.kind != PreparedItem::Kind::RichText)
                continue;
            // A rich text's lines are spread over its box as evenly as it printed them.
            const double lineHeight =
                item.kind == PreparedItem::Kind::RichText ? item.box.height() / qMax(1, int(item.lines.size())) : item.lineHeight;
            for (int i = 0; i < item.lines.size(); ++i) {
                if (item.lines[i].trimmed().isEmpty())
                    continue;
                double x = item.box.left() - left;
                if (item.hAlign == HAlign::Right)
                    x = item.box.right() - left - item.lineWidths.value(i);
                else if (item.hAlign == HAlign::Center)
                    x = item.box.center().x() - left - item.lineWidths.value(i) / 2;
                // One row stands for 2 mm: a box top of 20 mm with 4 mm lines puts the second line
                // on row (20 + 4) / 2 = 12. Likewise, a text 40 mm right of the leftmost one
                // starts at column 20.
                const int row = qRound((item.box.top() + i * lineHeight) / 2.0);
                lines[row][qMax(0, qRound(x / ColumnWidth))] = item.lines[i];
            }
        }
        // Only rows that received text are in the map, so vertical gaps on the page leave no blank
        // lines.
        for (const auto &pieces : std::as_const(lines)) {
            QString line;
            for (auto it = pieces.constBegin(); it != pieces.constEnd(); ++it) {
                // leftJustified pads but does not cut, so this space keeps pieces apart when the
                // line already reaches the next column: after 12 characters, a piece meant for
                // column 10 starts at 13.
                if (!line.isEmpty() && line.size() >= it.key())
                    line += QLatin1Char(' ');
                line = line.leftJustified(it.key(), QLatin1Char(' ')) + it.value();
            }
            out += line + QLatin1Char('\n');
        }
        out += QLatin1Char('\f');
    }
    return out;
}

QStringList exportReport(const PreparedReport &report, ExportFormat format, const QString &path)
{
    switch (format) {
    case ExportFormat::Pdf:
        writePdf(report, path);
        return {path};
    case ExportFormat::Png:
        return writePngPages(report, path);
    case ExportFormat::Csv:
        writeFile(path, csvText(report));
        return {path};
    case ExportFormat::PlainText:
        writeFile(path, plainText(report).toUtf8());
        return {path};
    }
    return {};
}

} // namespace report
