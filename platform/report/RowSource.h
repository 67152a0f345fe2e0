#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Rows the engine reads: fields by name, a cursor from first() while !eof(). The engine reads each
// source once per run and keeps its own copy, so an implementation need not rewind twice.
namespace report {

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual QStringList fieldNames() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual QVariant value(int field) const = 0;

    // -1 when absent; names compare without regard to case.
    int fieldIndex(const QString &name) const;
};

// Rows held in memory: the caller's in-memory tables and the tests' fixtures.
class MemoryRowSource : public RowSource {
public:
    MemoryRowSource() = default;
    explicit MemoryRowSource(QStringList fields, QList<QVariantList> rows = {});

    void addRow(const QVariantList &row) { m_rows.append(row); }
    int rowCount() const { return int(m_rows.size()); }

    QStringList fieldNames() const override { return m_fields; }
    void first() override { m_current = 0; }
    void next() override { ++m_current; }
    bool eof() const override { return m_current >= m_rows.size(); }
    QVariant value(int field) const override;

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    qsizetype m_current = 0;
};

} // namespace report
