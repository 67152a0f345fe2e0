/*
 * Renders a method signature as text for messages. toString puts the inputs, outputs and result
 * together, and valueKindName supplies the word for each kind.
 */
#include "platform/packet/MethodSignature.h"

#include <QStringList>

QString valueKindName(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Text: return QStringLiteral("Text");
    case ValueKind::Int32: return QStringLiteral("Int32");
    case ValueKind::Int64: return QStringLiteral("Int64");
    case ValueKind::Boolean: return QStringLiteral("Boolean");
    case ValueKind::Double: return QStringLiteral("Double");
    case ValueKind::Currency: return QStringLiteral("Currency");
    case ValueKind::Date: return QStringLiteral("Date");
    case ValueKind::DateTime: return QStringLiteral("DateTime");
    case ValueKind::Bytes: return QStringLiteral("Bytes");
    case ValueKind::Table: return QStringLiteral("Table");
    case ValueKind::Json: return QStringLiteral("Json");
    }
    // Reached for a value outside the enumerators; a new kind needs its own case or it shows up as
    // an empty name.
    return {};
}

namespace {

// An empty list still gives "()", so a method without inputs keeps its brackets.
QString kindList(const QList<ValueKind> &kinds)
{
    QStringList names;
    for (ValueKind kind : kinds)
        names.append(valueKindName(kind));
    return QLatin1Char('(') + names.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

// Outputs and result are left out when absent: no inputs and an Int32 result give "() : Int32".
QString MethodSignature::toString() const
{
    QString text = kindList(inputs);
    if (!outputs.isEmpty())
        text += QStringLiteral(" -> ") + kindList(outputs);
    if (result)
        text += QStringLiteral(" : ") + valueKindName(*result);
    return text;
}
