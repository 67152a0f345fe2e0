/*
 * Forwards cursor and search calls straight to the wrapped client data set; only value() reshapes
 * what it passes on.
 */
#include "common/editor/ClientDataSetRecords.h"

#include "platform/core/Currency.h"
#include "platform/dataset/ClientDataSet.h"

QVariant ClientDataSetRecords::value(const QString &fieldName) const
{
    const QVariant value = m_dataSet.value(fieldName);
    // An invalid value is handed back as it is, so an empty decimal never turns into 0.
    if (m_dataSet.fieldByName(fieldName).def.type != FieldType::Bcd || !value.isValid())
        return value;
    if (const std::optional<Currency> amount = Currency::fromInvariantText(value.toString()))
        return QVariant::fromValue(*amount);
    // Text that Currency refuses becomes a double here, and 0 if it is no number.
    return value.toString().toDouble();
}

void ClientDataSetRecords::open()
{
    // An already open data set is not opened again.
    if (!m_dataSet.isActive())
        m_dataSet.open();
}

int ClientDataSetRecords::recordCount() const
{
    return m_dataSet.recordCount();
}

int ClientDataSetRecords::recNo() const
{
    return m_dataSet.recNo();
}

void ClientDataSetRecords::first()
{
    m_dataSet.first();
}

void ClientDataSetRecords::next()
{
    m_dataSet.next();
}

bool ClientDataSetRecords::eof() const
{
    return m_dataSet.eof();
}

bool ClientDataSetRecords::locate(const QString &fieldName, const QVariant &value)
{
    return m_dataSet.locate(fieldName, {value});
}
