#pragma once

#include "platform/report/PreparedReport.h"

#include <QString>
#include <QStringList>

// The export formats offered by the preview and the e-mail hand-off.
namespace report {

enum class ExportFormat { Pdf, Png, Csv, PlainText };

QString exportFormatCaption(ExportFormat format);   // "PDF", "PNG (uma imagem por página)", ...
QString exportFormatExtension(ExportFormat format); // ".pdf", ...

// Rows of the report's texts: one row per band printed, its texts from left to right. Page
// headers, column headers and page footers come once, from the first page.
QList<QStringList> textRows(const PreparedReport &report);

// CSV as spreadsheets here read it: UTF-8 with a byte-order mark, ';' between fields.
QByteArray csvText(const PreparedReport &report);
// The pages as lines of text, each text at its column; pages end with a form feed.
QString plainText(const PreparedReport &report);

// Writes the report in the format; returns the files written (PNG writes one per page).
QStringList exportReport(const PreparedReport &report, ExportFormat format, const QString &path);

} // namespace report
