#pragma once

#include "platform/report/PreparedReport.h"

#include <QList>
#include <QRectF>
#include <QString>

// Where a prepared text's lines and a picture go inside their boxes: every device that draws a
// page (the painter, the PDF writer) places them alike.
namespace report {

struct PlacedRun {
    double x = 0, baseline = 0, width = 0; // mm; width as measured for layout
    QString text;
};

// The runs a text item prints: a line each, or a word each on justified lines.
QList<PlacedRun> placeTextRuns(const PreparedItem &item);
// Whether the text passes its box, and so must be clipped to it.
bool textOverflows(const PreparedItem &item);
// The rectangle a picture fills: its box, or the centred part of it keeping the image's shape.
QRectF imageTarget(const PreparedItem &item);

} // namespace report
