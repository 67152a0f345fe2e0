#pragma once

#include "platform/report/ReportTemplate.h"

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>

class QTextDocument;

// A report laid out into pages, ready to draw on any device. Positions are millimetres from the
// sheet's top left corner; texts are already broken into lines, so every device shows the same lines.
namespace report {

struct PreparedItem {
    enum class Kind { Text, Line, Rectangle, Image, Bars, RichText };
    Kind kind = Kind::Text;
    int block = 0;  // the band printing on the page that drew it (exports group rows by it)
    BandType band = BandType::MasterData;
    QRectF box;

    // Text
    QStringList lines;
    QList<double> lineWidths; // mm, as measured for layout
    double lineHeight = 0, ascent = 0;
    QFont font;               // point size as designed
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    QColor textColor, backColor;
    FrameSides frame;

    // Frames, lines, rectangles
    QLineF line;
    double penWidth = 0;
    QColor penColor, fillColor;

    QImage image;
    QByteArray imageFile;     // the bytes the image was read from (PDF carries JPEG as it is), if known
    bool keepAspectRatio = true;
    QList<QRectF> bars;       // Bars: filled rectangles

    // RichText: the part `slice` (in the document's own units, dots of TextMetrics::ReferenceDpi) of
    // a document laid out once for the whole text, drawn into `box`; `lines` holds its lines' text.
    std::shared_ptr<const QTextDocument> document;
    QRectF slice;

    QString text() const { return lines.join(QLatin1Char('\n')); }
};

struct PreparedPage {
    QList<PreparedItem> items;
};

struct PreparedReport {
    QString name;
    QSizeF pageSize; // mm
    QList<PreparedPage> pages;
};

} // namespace report
