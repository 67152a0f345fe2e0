#pragma once

#include "platform/report/PreparedReport.h"

#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QStringList>

class QPainter;
class QPrinter;

// Draws prepared pages with QPainter: the preview, the printer, PDF and page images all go through
// paintPage, so they show the same thing.
namespace report {

// Scales the painter so that one unit is one millimetre on its device, times zoom.
void scaleToMillimetres(QPainter &painter, double zoom = 1);
// Draws one page; the painter's unit must be the millimetre.
void paintPage(QPainter &painter, const PreparedPage &page);

// The sheet a report prints on, turned as the report is: a standard size keeps its name (printers
// pick the tray by it).
QPageLayout reportPageLayout(const PreparedReport &report);

QImage renderPage(const PreparedReport &report, int page, double dpi);

// Throw AppError when the file cannot be written. PDF is written directly (ReportPdf), through the
// painter only for what that writer does not draw.
void writePdf(const PreparedReport &report, const QString &path);
// "relatorio.png" gives "relatorio-1.png", "relatorio-2.png", ...; returns the files written.
QStringList writePngPages(const PreparedReport &report, const QString &path, double dpi = 150);

// Prints the printer's page range (all pages when it has none).
void printReport(const PreparedReport &report, QPrinter &printer);

} // namespace report
