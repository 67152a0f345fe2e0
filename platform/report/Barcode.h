#pragma once

#include "platform/report/ReportTemplate.h"

#include <QList>
#include <QString>

// Bar codes through libzint: the bars of one row as runs of modules.
namespace report {

struct BarcodeBars {
    int modules = 0;              // width of the symbol in modules
    QList<std::pair<int, int>> bars; // first module, width in modules
    QString text;                 // the human-readable line
};

// Throws AppError for data the symbology cannot carry (a letter in Interleaved 2 of 5).
BarcodeBars encodeBarcode(BarcodeType type, const QString &data);

} // namespace report
