/*
 * Parses the bytes of a PDF just far enough to follow its objects, and draws pages through
 * pdftoppm. The constructor starts from the end of the file, walks the cross-reference table and
 * records an offset per object; object(), stream() and pages() then work from those offsets. It
 * stops at the first fault and keeps its description, so check fault() before trusting what the
 * other methods return.
 */
#pragma once

#include "platform/core/Processes.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>

// A PDF read back through its cross-reference table, as far as the tests of the PDF writer need:
// objects, page contents, the rectangles a content stream fills.
namespace reporttest {

class PdfStructure {
public:
    explicit PdfStructure(QByteArray bytes) : m_bytes(std::move(bytes))
    {
        const qsizetype start = m_bytes.lastIndexOf("startxref");
        if (start < 0 || !m_bytes.startsWith("%PDF-1.4\n")) {
            m_fault = QStringLiteral("no header or no startxref");
            return;
        }
        // Skips the nine letters of startxref and the line break after them. A number that does
        // not parse becomes 0, where the file header stands, so the next check reports it.
        const qsizetype table = m_bytes.mid(start + 10).split('\n').value(0).toLongLong();
        if (m_bytes.mid(table, 5) != "xref\n") {
            m_fault = QStringLiteral("startxref does not point to the table");
            return;
        }
        // The line after xref holds the first object number and the entry count; "0 6" covers
        // objects 0 to 5.
        const QList<QByteArray> head = m_bytes.mid(table + 5, 40).split('\n').value(0).split(' ');
        const int count = head.value(1).toInt();
        const qsizetype entries = m_bytes.indexOf('\n', table + 5) + 1;
        for (int n = 0; n < count; ++n) {
            // Entries have a fixed width, which lets a reader jump to entry n: 10 digits of
            // offset, a space, 5 of generation, a space, a letter and a two-byte line end make 20.
            const QByteArray entry = m_bytes.mid(entries + 20 * n, 20);
            if (entry.size() != 20 || !entry.endsWith(" \n")) {
                m_fault = QStringLiteral("entry %1 is not 20 bytes").arg(n);
                return;
            }
            const qsizetype offset = entry.left(10).toLongLong();
            // Entry 0 heads the list of free objects and has no object to point to. Its offset is
            // stored all the same, so that the index in m_offsets equals the object number.
            if (n > 0 && !m_bytes.mid(offset).startsWith(QByteArray::number(n) + " 0 obj")) {
                m_fault = QStringLiteral("entry %1 points to offset %2, not to its object").arg(n).arg(offset);
                return;
            }
            m_offsets.append(offset);
        }
        // A count that is too small is caught here, because another entry would follow where the
        // trailer is expected.
        if (!m_bytes.mid(entries + 20 * count).startsWith("trailer"))
            m_fault = QStringLiteral("no trailer after the table");
    }

    // Empty when the table was read without a fault.
    QString fault() const { return m_fault; }
    const QByteArray &bytes() const { return m_bytes; }

    // The object's body between "n 0 obj" and its end.
    QByteArray object(int n) const
    {
        const qsizetype from = m_bytes.indexOf('\n', m_offsets.value(n)) + 1;
        return m_bytes.mid(from, m_bytes.indexOf("endobj", from) - from);
    }
    // The stream's data, inflated when Flate.
    QByteArray stream(int n) const
    {
        const QByteArray body = object(n);
        static const QRegularExpression length(QStringLiteral("/Length (\\d+)"));
        // The length is searched for before the stream keyword, so bytes of the data cannot be
        // mistaken for it.
        const qsizetype size = length.match(QString::fromLatin1(body.left(body.indexOf("stream")))).captured(1).toLongLong();
        const QByteArray data = body.mid(body.indexOf("stream\n") + 7, size);
        if (!body.left(body.indexOf("stream")).contains("/FlateDecode"))
            return data;
        QByteArray sized(4, '\0'); // qUncompress wants the expected size first
        // The size is 1 MiB, stored in the big-endian order that qUncompress reads.
        qToBigEndian<quint32>(quint32(1 << 20), sized.data());
        return qUncompress(sized + data);
    }
    // The object number that follows the key: 12 for "/Contents 12 0 R". Gives 0 when the key is
    // absent. The key is used as part of a pattern.
    int reference(const QByteArray &body, const char *key) const
    {
        const QRegularExpression ref(QLatin1String(key) + QStringLiteral("\\s*(\\d+) 0 R"));
        return ref.match(QString::fromLatin1(body)).captured(1).toInt();
    }
    // Goes from the trailer to /Root, then /Pages, then its /Kids. The kids are taken as the pages
    // themselves, without descending into nested nodes.
    QList<int> pages() const
    {
        const QByteArray trailer = m_bytes.mid(m_bytes.lastIndexOf("trailer"));
        const QByteArray tree = object(reference(object(reference(trailer, "/Root")), "/Pages"));
        QList<int> out;
        static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
        const QString list = QString::fromLatin1(tree.mid(tree.indexOf("/Kids[")));
        // Cut at the closing bracket, so references after the array are not taken for pages.
        for (auto it = ref.globalMatch(list.left(list.indexOf(QLatin1Char(']')))); it.hasNext();)
            out.append(it.next().captured(1).toInt());
        return out;
    }
    // The index counts from 0, while pdfPageImage counts pages from 1.
    QByteArray pageContent(int index) const { return stream(reference(object(pages().value(index)), "/Contents")); }

    // The rectangles a content stream draws ("x y w h re"), in points.
    static QList<QRectF> rectangles(const QByteArray &content)
    {
        // The numbers are returned as written: transformations set earlier in the stream are not
        // applied.
        static const QRegularExpression re(QStringLiteral("(-?[\\d.]+) (-?[\\d.]+) (-?[\\d.]+) (-?[\\d.]+) re"));
        QList<QRectF> out;
        for (auto it = re.globalMatch(QString::fromLatin1(content)); it.hasNext();) {
            const auto m = it.next();
            out.append(QRectF(m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                              m.captured(4).toDouble()));
        }
        return out;
    }

private:
    QByteArray m_bytes;
    QString m_fault;
    QList<qsizetype> m_offsets;
};

// A page (from 1) as a reader draws the PDF, without smoothing so that edges stay sharp, or the
// part of it in `area` (pixels; a whole sheet at 600 dpi is more than QImage loads); a null image
// when the reader fails.
inline QImage pdfPageImage(const QString &pdf, int page, int dpi, const QRect &area = QRect())
{
    // The directory is removed on return. That is fine for the result, since QImage has loaded the
    // pixels by then.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pagina"));
    // With -singlefile the output gets no page number, so its name is known in advance:
    // pagina.ppm.
    QStringList arguments = {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                             QStringLiteral("-l"), QString::number(page), QStringLiteral("-aa"), QStringLiteral("no"),
                             QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-singlefile")};
    if (!area.isNull())
        arguments << QStringLiteral("-x") << QString::number(area.x()) << QStringLiteral("-y") << QString::number(area.y())
                  << QStringLiteral("-W") << QString::number(area.width()) << QStringLiteral("-H") << QString::number(area.height());
    const auto drawn = Processes::run(QStringLiteral("pdftoppm"), arguments << pdf << file);
    return drawn.exitCode == 0 ? QImage(file + QStringLiteral(".ppm")) : QImage();
}

} // namespace reporttest
