#pragma once

#include "platform/report/RowSource.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

// What the caller gives a run: the data sets it hands in, the resolver that turns a template's
// SELECT and its bound parameters into rows (the engine never opens a database), the values of
// variables, and its own functions.
namespace report {

struct BoundParameter {
    QString name;  // without the colon
    QVariant value;
    bool operator==(const BoundParameter &) const = default;
};

// Turns a SELECT with named parameters (":NAME") into rows; throws AppError to fail the run.
using QueryResolver =
    std::function<std::unique_ptr<RowSource>(const QString &select, const QList<BoundParameter> &parameters)>;

struct ReportFunction {
    QString name;
    QString signature;   // shown in the designer
    QString description;
    QString category;
    std::function<QVariant(const QVariantList &arguments)> call;
};

class ReportData {
public:
    void addDataSet(const QString &name, std::shared_ptr<RowSource> rows);
    std::shared_ptr<RowSource> dataSet(const QString &name) const;

    void setResolver(QueryResolver resolver) { m_resolver = std::move(resolver); }
    const QueryResolver &resolver() const { return m_resolver; }

    // A QStringList value is a list variable: in a query it binds one parameter per item.
    void setVariable(const QString &name, const QVariant &value);
    std::optional<QVariant> variable(const QString &name) const;

    void addFunction(ReportFunction function);
    const ReportFunction *function(const QString &name) const;
    const QList<ReportFunction> &functions() const { return m_functions; }

private:
    QHash<QString, std::shared_ptr<RowSource>> m_dataSets; // keys upper-cased
    QHash<QString, QVariant> m_variables;
    QList<ReportFunction> m_functions;
    QueryResolver m_resolver;
};

} // namespace report
