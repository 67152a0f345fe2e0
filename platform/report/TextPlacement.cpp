/*
 * Turns a prepared item into positions on the page, in the same millimetres as its box. Text is
 * placed inside the box less its padding, first vertically as a block and then line by line, from
 * the widths measured at layout. Justified lines are measured again word by word, because the item
 * stores widths for whole lines. A picture is fitted to the full box, without padding.
 */
#include "platform/report/TextPlacement.h"

#include "platform/report/TextMetrics.h"

namespace report {

namespace {

QRectF contentOf(const PreparedItem &item)
{
    return item.box.adjusted(TextMetrics::PaddingX, TextMetrics::PaddingY, -TextMetrics::PaddingX, -TextMetrics::PaddingY);
}

} // namespace

QList<PlacedRun> placeTextRuns(const PreparedItem &item)
{
    const QRectF content = contentOf(item);
    const double total = item.lines.size() * item.lineHeight;
    // Text taller than its box gives a negative remainder when centred, so it sticks out equally
    // above and below.
    double top = content.top();
    if (item.vAlign == VAlign::Center)
        top += (content.height() - total) / 2;
    else if (item.vAlign == VAlign::Bottom)
        top = content.bottom() - total;

    QList<PlacedRun> runs;
    runs.reserve(item.lines.size());
    for (int i = 0; i < item.lines.size(); ++i) {
        const QString &line = item.lines[i];
        const double baseline = top + i * item.lineHeight + item.ascent;
        // value() gives 0 for a line without a stored width instead of reading past the list.
        const double w = item.lineWidths.value(i);
        // The item's last line keeps its natural spacing: it falls through to the code below and
        // starts at the left.
        if (item.hAlign == HAlign::Justify && i + 1 < item.lines.size() && line.contains(QLatin1Char(' '))) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            TextMetrics metrics(item.font);
            double wordsWidth = 0;
            for (const QString &word : words)
                wordsWidth += metrics.width(word);
            // Three words of 41 mm in all on a 50 mm line leave gaps of (50 - 41) / 2 = 4.5 mm. A
            // single word has no gap to stretch.
            const double gap = words.size() > 1 ? (content.width() - wordsWidth) / (words.size() - 1) : 0;
            double x = content.left();
            for (const QString &word : words) {
                const double wordWidth = metrics.width(word);
                runs.append({x, baseline, wordWidth, word});
                x += wordWidth + gap;
            }
            continue;
        }
        double x = content.left();
        if (item.hAlign == HAlign::Right)
            x = content.right() - w;
        else if (item.hAlign == HAlign::Center)
            x = content.left() + (content.width() - w) / 2;
        runs.append({x, baseline, w, line});
    }
    return runs;
}

bool textOverflows(const PreparedItem &item)
{
    const QRectF content = contentOf(item);
    // The 0.01 mm of tolerance absorbs rounding in the sums, so text that just fits is not
    // reported.
    bool overflows = item.lines.size() * item.lineHeight > content.height() + 0.01;
    for (double w : item.lineWidths)
        overflows = overflows || w > content.width() + 0.01;
    return overflows;
}

QRectF imageTarget(const PreparedItem &item)
{
    if (!item.keepAspectRatio)
        return item.box;
    QSizeF size = item.image.size();
    // An image of 400 by 200 in a box of 40 by 40 mm becomes 40 by 20, with 10 mm free above and
    // below.
    size.scale(item.box.size(), Qt::KeepAspectRatio);
    QRectF target(item.box.topLeft(), size);
    target.moveCenter(item.box.center());
    return target;
}

} // namespace report
