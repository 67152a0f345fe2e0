#pragma once

#include "platform/report/ReportTemplate.h"

// The template a new report starts from: A4, the agency's logo, name, address, telephone and
// contact in the title, the report's name, "TÍTULO DO RELATÓRIO", date and time in the page header,
// an empty header and master data band, the page number in the page footer, and the source
// "Empresa" over the settings row.
namespace report {

ReportTemplate blankTemplate();

} // namespace report
