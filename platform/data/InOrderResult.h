#pragma once

#include <QSqlResult>
#include <QVariantList>

// A result of our own drivers' statements (Firebird's, MySQL's prepared statements). It takes the
// values of all its placeholders at once, in order, as addBindValue would one by one: Qt's
// addBindValue formats a placeholder name for each value, which on a many-row INSERT costs more
// than making the statement's own values.
class InOrderResult : public QSqlResult {
public:
    // False when `result` is not one of ours: the caller binds value by value then.
    static bool bindInOrder(const QSqlResult *result, QVariantList values);

protected:
    using QSqlResult::QSqlResult;
};
