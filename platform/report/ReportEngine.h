#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

// Lays a template out over the caller's data into pages. When a text asks for TotalPages the
// report is laid out twice, the second time knowing the count (queries are not run again).
// Throws AppError with a Portuguese message: a faulty expression, an unknown source or field, a
// query its resolver refused.
namespace report {

PreparedReport prepareReport(const ReportTemplate &report, const ReportData &data);

} // namespace report
