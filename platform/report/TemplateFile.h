#pragma once

#include "platform/report/ReportTemplate.h"

#include <QByteArray>
#include <QString>

// The ".trel" file: the template as UTF-8 XML. Reading refuses a malformed or foreign file with a
// Portuguese AppError and never returns half a template.
namespace report {

inline constexpr char TemplateExtension[] = ".trel";

QByteArray writeTemplate(const ReportTemplate &report);
ReportTemplate readTemplate(const QByteArray &utf8);

ReportTemplate loadTemplateFile(const QString &path);
void saveTemplateFile(const ReportTemplate &report, const QString &path);

} // namespace report
