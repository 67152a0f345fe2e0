#pragma once

#include "platform/report/ReportData.h"

#include <QString>
#include <functional>
#include <optional>

// A template's SELECT made ready for the caller's resolver. Values never enter the SQL text: each
// ":NAME" gets a bound parameter, and a list value (the keys ticked in the dialog) becomes
// ":NAME_1, :NAME_2, ..." with one bound parameter per item; an empty list binds one null, so
// "IN (:NAME)" matches nothing instead of failing.
namespace report {

struct BoundQuery {
    QString sql;
    QList<BoundParameter> parameters;
};

// The placeholders of a SELECT, outside quoted texts and comments, in order of first use.
QStringList queryPlaceholders(const QString &sql);

// valueOf answers a placeholder's value, or nothing, which refuses the query with an AppError.
BoundQuery bindQuery(const QString &sourceName, const QString &sql,
                     const std::function<std::optional<QVariant>(const QString &name)> &valueOf);

} // namespace report
