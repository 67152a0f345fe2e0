/*
 * Cuts a fixed-position key out of each ticked description and turns it into a number or text for
 * binding.
 */
#include "platform/report/DialogKeys.h"

namespace report {

QVariantList dialogKeys(const DialogList &list, const QStringList &tickedDescriptions)
{
    QVariantList keys;
    for (const QString &description : tickedDescriptions) {
        const QString key = description.mid(list.keyStart - 1, list.keyLength).trimmed();
        if (key.isEmpty())
            continue;
        bool digits = true;
        for (QChar c : key)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // A digit string beyond 64 bits fails toLongLong() and stays text.
        bool ok = false;
        const qlonglong number = digits ? key.toLongLong(&ok) : 0;
        keys.append(ok ? QVariant(number) : QVariant(key));
    }
    return keys;
}

} // namespace report
