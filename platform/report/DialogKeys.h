#pragma once

#include "platform/report/ReportTemplate.h"

#include <QStringList>
#include <QVariantList>

// The keys of the records ticked in the dialog's list, read from their descriptions at the
// list's key position. A key of digits only becomes a whole number (so "0000004711" binds 4711);
// a description too short to hold a key is skipped.
namespace report {

QVariantList dialogKeys(const DialogList &list, const QStringList &tickedDescriptions);

} // namespace report
