#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// The bones of a PDF file: numbered objects written as they come, with the cross-reference table
// and the trailer that find them. Knows nothing about pages or reports.
namespace report {

class PdfFile {
public:
    // Writes the header at once; `out` must be open for writing.
    explicit PdfFile(QIODevice &out);

    // A number for an object written later (objects refer to each other before being written).
    int reserve();
    void writeObject(int number, const QByteArray &body);
    // `dictionary` without /Length, which is added; `data` is written as given.
    void writeStream(int number, const QByteArray &dictionary, const QByteArray &data);
    // Writes the table and trailer and flushes; false when the device refused the bytes.
    bool finish(int catalog, int info);

    // zlib data for /FlateDecode.
    static QByteArray deflate(const QByteArray &data);
    // Numbers in user space: at most three decimals, no exponent, no trailing zeros.
    static void appendNumber(QByteArray &out, double value);
    // A text string (document information): UTF-16BE in hex, so any character survives.
    static QByteArray textString(const QString &text);
    // A literal string of bytes, with the characters PDF reserves escaped.
    static void appendLiteral(QByteArray &out, const QByteArray &bytes);

private:
    void beginObject(int number);
    void put(const QByteArray &bytes);
    void flush();

    QIODevice &m_out;
    QByteArray m_buffer;
    qint64 m_written = 0;
    bool m_failed = false;
    QList<qint64> m_offsets; // by object number - 1; -1 while not written
};

} // namespace report
