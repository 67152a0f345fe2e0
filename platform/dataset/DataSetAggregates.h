#pragma once

#include <QString>
#include <QVariant>
#include <vector>

class ClientDataSet;

// The aggregates of a client data set, worked out over its visible records when asked, so they
// always match the rows shown. Nulls are left out as SQL leaves them out; an empty SUM, MIN, MAX or
// AVG is null. Money sums stay exact (Currency), whole numbers sum as 64-bit integers.
class DataSetAggregates {
public:
    void add(const ClientDataSet &dataSet, const QString &name, const QString &expression);
    QVariant value(const ClientDataSet &dataSet, const QString &name) const;

private:
    enum class Function { Sum, Count, Min, Max, Avg };
    struct Aggregate {
        QString name;
        Function function = Function::Count;
        QString field{}; // empty: COUNT(*); found by name when asked for, as the fields come with the rows
    };
    std::vector<Aggregate> m_aggregates;
};
