#pragma once

#include "platform/dataset/ClientDataSet.h"

// A filter written as text, as forms keep it: comparisons of a field with a literal joined by AND
// and OR (AND binds first), no parentheses.
//   "PROPRIETARIO_ID = 12", "STATUS <> 'Quitado' AND VALOR >= 100.50", "OBS IS NULL OR OBS = ''"
// Operators =, <>, <, >, <=, >=, IS NULL, IS NOT NULL; texts in single quotes ('' for a quote),
// numbers with a point. A comparison with a null field is false. A text that cannot be read, or a
// field that does not exist, is an AppError and changes nothing.
std::function<bool(const RecordValues &)> filterFromText(const ClientDataSet &dataSet, const QString &text);
