/*
 * Moves a whole value list into a result if a dynamic cast proves it ours.
 */
#include "platform/data/InOrderResult.h"

bool InOrderResult::bindInOrder(const QSqlResult *result, QVariantList values)
{
    const auto *ours = dynamic_cast<const InOrderResult *>(result);
    if (!ours)
        return false;
    ours->boundValues() = std::move(values);
    return true;
}
