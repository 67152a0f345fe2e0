#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>

namespace report {

class PdfFile;

// Pictures as image objects, each written once however many pages show it (a bank's logo on
// every slip). JPEG goes in as it came (DCTDecode); anything else as compressed RGB, with its
// transparency as a soft mask.
class PdfImages {
public:
    // The picture's resource name ("/Im1"); `file` is what it was read from, if known.
    QByteArray nameFor(const QImage &image, const QByteArray &imageFile, PdfFile &file);
    // The resource dictionary's entries ("/Im1 9 0 R...").
    QByteArray entries() const { return m_entries; }

    // A JPEG's frame: its size and colour components (1 grey, 3 colour, 4 CMYK); 0 components if unreadable.
    struct JpegFrame {
        QSize size;
        int components = 0;
    };
    static JpegFrame jpegFrame(const QByteArray &jpeg);

private:
    QByteArray write(const QImage &image, const QByteArray &imageFile, PdfFile &file);

    // The same picture read again for every row comes as a new image of the same file.
    QHash<QByteArray, QByteArray> m_byFile;
    QHash<qint64, QByteArray> m_byImage;
    QByteArray m_entries;
};

} // namespace report
