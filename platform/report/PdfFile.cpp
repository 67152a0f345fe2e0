/*
 * Writes numbered PDF objects through a memory buffer and remembers where each one starts, so that
 * finish() can write the table of offsets. A number is reserved first and may be referred to
 * before its object is written, in any order, but it must be written before finish(). Bytes
 * flushed plus bytes still buffered give the current file position. The static helpers produce the
 * pieces of text that go into object bodies.
 */
#include "platform/report/PdfFile.h"

#include <QIODevice>
#include <cmath>
#include <stdexcept>
#include <zlib.h>

namespace report {

namespace {

constexpr qsizetype BufferSize = 1 << 20;

} // namespace

PdfFile::PdfFile(QIODevice &out) : m_out(out)
{
    m_buffer.reserve(BufferSize + 4096);
    // The comment of high bytes tells transfer programs the file is binary.
    put(QByteArrayLiteral("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
}

int PdfFile::reserve()
{
    m_offsets.append(-1);
    return int(m_offsets.size());
}

void PdfFile::beginObject(int number)
{
    m_offsets[number - 1] = m_written + m_buffer.size();
    put(QByteArray::number(number) + " 0 obj\n");
}

void PdfFile::writeObject(int number, const QByteArray &body)
{
    beginObject(number);
    put(body);
    put("\nendobj\n");
}

void PdfFile::writeStream(int number, const QByteArray &dictionary, const QByteArray &data)
{
    beginObject(number);
    QByteArray head = dictionary;
    // The dictionary must therefore end in exactly ">>", with nothing after it.
    head.chop(2); // the closing ">>"
    head += "/Length " + QByteArray::number(data.size()) + ">>\nstream\n";
    put(head);
    put(data);
    put("\nendstream\nendobj\n");
}

bool PdfFile::finish(int catalog, int info)
{
    const qint64 table = m_written + m_buffer.size();
    QByteArray out;
    // A table entry takes 20 bytes: 10 digits of offset and 10 fixed characters. Readers count on
    // that width, so the space before the line end must stay.
    out.reserve(64 + 20 * m_offsets.size());
    out += "xref\n0 " + QByteArray::number(m_offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qint64 offset : std::as_const(m_offsets)) {
        if (offset < 0)
            throw std::logic_error("PDF object reserved but never written");
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    out += "trailer\n<</Size " + QByteArray::number(m_offsets.size() + 1) + "/Root " + QByteArray::number(catalog)
        + " 0 R/Info " + QByteArray::number(info) + " 0 R>>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    put(out);
    flush();
    return !m_failed;
}

void PdfFile::put(const QByteArray &bytes)
{
    m_buffer += bytes;
    if (m_buffer.size() >= BufferSize)
        flush();
}

void PdfFile::flush()
{
    // After one failed write nothing more is sent, and finish() reports it. The count below goes
    // on regardless, so positions stay consistent.
    if (!m_failed && m_out.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_written += m_buffer.size();
    m_buffer.clear();
}

QByteArray PdfFile::deflate(const QByteArray &data)
{
    // The bound covers the worst case, so a buffer too small cannot be the cause of a failure.
    // compress2() then replaces size with the length used.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    // The fastest level: page streams are small and repetitive, and a slip run writes a thousand.
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
                  uLong(data.size()), Z_BEST_SPEED) != Z_OK)
        throw std::bad_alloc();
    out.truncate(qsizetype(size));
    return out;
}

void PdfFile::appendNumber(QByteArray &out, double value)
{
    // Written backwards into a buffer and appended once: content streams are mostly numbers.
    char buffer[32];
    char *end = buffer + sizeof buffer, *p = end;
    // Rounding comes before the sign test, so -0.0004 becomes 0 and prints "0", not "-0".
    long long thousandths = std::llround(value * 1000);
    const bool negative = thousandths < 0;
    if (negative)
        thousandths = -thousandths;
    int fraction = int(thousandths % 1000);
    if (fraction != 0) {
        // Counts the decimals left once trailing zeros go. For 1.05 the fraction 50 becomes 5 with
        // 2 digits, and the loop below writes 5, then 0, giving ".05".
        int digits = 3;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        for (; digits > 0; --digits, fraction /= 10)
            *--p = char('0' + fraction % 10);
        *--p = '.';
    }
    long long whole = thousandths / 1000;
    // Runs at least once, so 0.5 gets its leading 0.
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    if (negative)
        *--p = '-';
    out.append(p, end - p);
}

QByteArray PdfFile::textString(const QString &text)
{
    QByteArray out("<FEFF");
    // Goes by UTF-16 unit, so a character outside the basic plane comes out as its surrogate pair;
    // "é" gives 00E9.
    for (QChar c : text) {
        const ushort u = c.unicode();
        out += QByteArray::number(u, 16).rightJustified(4, '0').toUpper();
    }
    return out + '>';
}

void PdfFile::appendLiteral(QByteArray &out, const QByteArray &bytes)
{
    out += '(';
    for (char c : bytes) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        else if (c == '\r') { // a bare carriage return would be read as a line end
            out += "\\r";
            continue;
        }
        out += c;
    }
    out += ')';
}

} // namespace report
