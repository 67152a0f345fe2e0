#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The records a contract screen merges from: the current record's values by field name, and a
// cursor over the records. The contract forms hand their client data sets over through
// ClientDataSetRecords; MemoryRecords holds records built in code.
class MergeRecords {
public:
    virtual ~MergeRecords() = default;

    // The current record's value; a null value is an invalid QVariant. A field the records do not
    // have throws AppError.
    virtual QVariant value(const QString &fieldName) const = 0;
    // The value as the records' own text: mergeValueText(value(fieldName)).
    virtual QString text(const QString &fieldName) const;

    // Opens records that are closed (a data set not yet read).
    virtual void open() {}
    virtual int recordCount() const = 0;
    virtual int recNo() const = 0; // 1-based; 0 when there is no record
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // Moves to the first record whose field holds the value; false, staying put, when none does.
    virtual bool locate(const QString &fieldName, const QVariant &value) = 0;
};

// A value as a field shows it as text: empty for null, "dd/mm/yyyy" for dates (with
// " hh:mm:ss" when a moment has a time), numbers with up to 15 significant digits and a decimal
// comma ("12,5"), "Sim"/"Não" for yes and no.
QString mergeValueText(const QVariant &value);
// A value as a number: null and an empty text are 0; a text must be a number in Brazilian form;
// anything else throws AppError naming the field.
double mergeValueNumber(const QVariant &value, const QString &fieldName);
// A value as a date: null and an empty text are no date; a text must be "dd/mm/yyyy".
std::optional<QDate> mergeValueDate(const QVariant &value, const QString &fieldName);

// Records held in memory: fields named once, values by row.
class MemoryRecords : public MergeRecords {
public:
    // name: how messages call these records.
    MemoryRecords(const QString &name, const QStringList &fieldNames);

    // Adds a record (one value per field, in field order) and moves to it.
    void append(const QVariantList &values);

    QVariant value(const QString &fieldName) const override;
    int recordCount() const override { return int(m_rows.size()); }
    int recNo() const override { return m_rows.isEmpty() ? 0 : m_row + 1; }
    void first() override;
    void next() override;
    bool eof() const override { return m_eof; }
    bool locate(const QString &fieldName, const QVariant &value) override;

private:
    int fieldIndex(const QString &fieldName) const;

    QString m_name;
    QStringList m_fields;
    QList<QVariantList> m_rows;
    int m_row = 0;
    bool m_eof = true;
};
