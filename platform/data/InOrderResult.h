#pragma once

#include <QSqlResult>
#include <QVariantList>

// A result of our own drivers' statements (Firebird's, MySQL's prepared statements). It takes the
// values of all its placeholders at once, in order, as addBindValue would one by one: Qt's
// addBindValue makes a placeholder name and a lookup entry for each value, which on a many-row
// INSERT cost more than binding the values themselves.
class InOrderResult : public QSqlResult {
public:
    // False when `result` is not one of ours: the caller binds value by value then.
    static bool bindInOrder(const QSqlResult *result, QVariantList values);

protected:
    using QSqlResult::QSqlResult;
};
