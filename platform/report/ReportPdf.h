#pragma once

#include "platform/report/PreparedReport.h"

#include <QPageLayout>
#include <QString>

// Prepared pages straight into PDF, without a paint device: texts in the standard fonts at the
// places the layout gave them, lines, rectangles, bars and pictures as PDF draws them.
namespace report {

enum class PdfWritten { Written, NotCovered };

// NotCovered, with nothing written, when a page holds what this writer does not draw faithfully:
// rich text, translucent colours, characters beyond WinAnsiEncoding. Throws AppError when the file
// cannot be written.
PdfWritten writeReportPdf(const PreparedReport &report, const QPageLayout &layout, const QString &path);

} // namespace report
