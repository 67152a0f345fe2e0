#pragma once

#include "common/editor/MergeRecords.h"

class ClientDataSet;

// A client data set as the records a contract screen merges from; the cursor is the data set's own.
class ClientDataSetRecords : public MergeRecords {
public:
    explicit ClientDataSetRecords(ClientDataSet &dataSet) : m_dataSet(dataSet) {}

    // Decimal fields come as Currency (or, past four decimals, double) rather than as their
    // invariant text, so they read as the numbers they are.
    QVariant value(const QString &fieldName) const override;
    void open() override;
    int recordCount() const override;
    int recNo() const override;
    void first() override;
    void next() override;
    bool eof() const override;
    bool locate(const QString &fieldName, const QVariant &value) override;

private:
    ClientDataSet &m_dataSet;
};
