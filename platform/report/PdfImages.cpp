/*
 * Turns pictures into PDF image objects and hands back the resource name a page draws them by.
 * nameFor looks a picture up by its file bytes, or by the image's cache key when no bytes are
 * known, and calls write on a miss. write reserves an object, lets jpegFrame decide whether the
 * bytes can go in unchanged, and otherwise writes compressed pixels; each new picture also adds
 * its entry to m_entries.
 */
#include "platform/report/PdfImages.h"

#include "platform/report/PdfFile.h"

namespace report {

namespace {

QByteArray imageDictionary(const QImage &image, const QByteArray &colourSpace, const QByteArray &filter)
{
    return "<</Type/XObject/Subtype/Image/Width " + QByteArray::number(image.width()) + "/Height "
        + QByteArray::number(image.height()) + "/ColorSpace/" + colourSpace + "/BitsPerComponent 8/Filter/" + filter + ">>";
}

} // namespace

PdfImages::JpegFrame PdfImages::jpegFrame(const QByteArray &jpeg)
{
    // Past the end reads as 0, so empty or short data fails the signature test.
    const auto byte = [&](qsizetype i) { return i < jpeg.size() ? int(uchar(jpeg[i])) : 0; };
    if (byte(0) != 0xFF || byte(1) != 0xD8)
        return {};
    // Segments up to the frame header, which states the components.
    for (qsizetype i = 2; i + 9 < jpeg.size();) {
        if (byte(i) != 0xFF)
            return {};
        const uchar marker = byte(i + 1);
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // C4, C8 and CC lie in the range but are not frame headers. Height comes before width: 01
        // 2C at i + 5 is 300 rows.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return {QSize(byte(i + 7) << 8 | byte(i + 8), byte(i + 5) << 8 | byte(i + 6)), byte(i + 9)};
        // The length counts its own two bytes but not the marker's: 16 moves i by 18. A zero
        // length still moves it by 2, so the loop ends.
        i += 2 + (byte(i + 2) << 8 | byte(i + 3));
    }
    return {};
}

QByteArray PdfImages::nameFor(const QImage &image, const QByteArray &imageFile, PdfFile &file)
{
    if (imageFile.isEmpty()) {
        if (const auto known = m_byImage.constFind(image.cacheKey()); known != m_byImage.cend())
            return *known;
        // The right side runs first, so write numbers the picture from those already stored.
        return m_byImage[image.cacheKey()] = write(image, imageFile, file);
    }
    if (const auto known = m_byFile.constFind(imageFile); known != m_byFile.cend())
        return *known;
    return m_byFile[imageFile] = write(image, imageFile, file);
}

QByteArray PdfImages::write(const QImage &image, const QByteArray &jpeg, PdfFile &file)
{
    const int object = file.reserve();
    // CMYK JPEG is left out (readers disagree on whether its values are inverted), and so is one
    // the reader turned upright from its orientation tag: the file's pixels lie otherwise.
    const JpegFrame frame = jpegFrame(jpeg);
    const int components = frame.size == image.size() ? frame.components : 0;
    if (components == 1 || components == 3) {
        file.writeStream(object, imageDictionary(image, components == 1 ? "DeviceGray" : "DeviceRGB", "DCTDecode"), jpeg);
    } else {
        const bool alpha = image.hasAlphaChannel();
        // Formats without premultiplied alpha: the soft mask applies the transparency, so the
        // colours must not carry it already.
        const QImage rgba = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        const int w = rgba.width(), h = rgba.height();
        QByteArray colours(qsizetype(w) * h * 3, Qt::Uninitialized), mask;
        if (alpha)
            mask.resize(qsizetype(w) * h);
        char *c = colours.data();
        for (int y = 0; y < h; ++y) {
            const uchar *line = rgba.constScanLine(y);
            if (!alpha) {
                // Scan lines are padded to four bytes (5 pixels: 15 bytes in 16), so rows are
                // copied one by one.
                memcpy(c, line, size_t(w) * 3);
                c += w * 3;
                continue;
            }
            for (int x = 0; x < w; ++x) {
                *c++ = char(line[4 * x]);
                *c++ = char(line[4 * x + 1]);
                *c++ = char(line[4 * x + 2]);
                mask[qsizetype(y) * w + x] = char(line[4 * x + 3]);
            }
        }
        QByteArray dictionary = imageDictionary(rgba, "DeviceRGB", "FlateDecode");
        if (alpha) {
            const int soft = file.reserve();
            file.writeStream(soft, imageDictionary(rgba, "DeviceGray", "FlateDecode"), PdfFile::deflate(mask));
            // Goes in before the closing ">>".
            dictionary.insert(dictionary.size() - 2, "/SMask " + QByteArray::number(soft) + " 0 R");
        }
        file.writeStream(object, dictionary, PdfFile::deflate(colours));
    }
    const QByteArray name = "/Im" + QByteArray::number(m_byFile.size() + m_byImage.size() + 1);
    m_entries += name + ' ' + QByteArray::number(object) + " 0 R";
    return name;
}

} // namespace report
