#pragma once

#include "platform/data/Provider.h"

#include <array>

// A provider that writes with statements of its own per kind of change instead of generated ones,
// for results joined or computed from several tables. A kind's text may hold several statements
// separated by ";"; each runs in order with its parameters bound from the record:
//   :campo      the field's new value; unassigned -> its old value; in a modify, an unassigned memo
//               -> the column's current value in the provider's table (it may never have travelled)
//   :OLD_campo  the field's old value (prefix in any case)
//   :sessao     the session parameter (Definition::sessionParameter) takes the session's name
// A kind whose text is empty or one character long is written as a plain provider would. A
// parameter naming a protected column is refused: the record does not hold its stored value.
// A piece that lacks the kind's verb (UPDATE, INSERT, DELETE) stops the record with an error; the
// record's statements already run are undone with it.
class TMelroDataSetProvider : public Provider {
public:
    struct Statements {
        QString modifySql;
        QString insertSql;
        QString deleteSql;
    };

    TMelroDataSetProvider(Definition definition, Statements statements);

    QString GetSQLQuery(DeltaKind kind) const;

protected:
    void applyRecord(const Delta &delta, const DeltaRecord &record) override;

private:
    void Apply(const Delta &delta, const DeltaRecord &record);
    QVariantMap SetParamsUpdateSQL(const QString &sql, const Delta &delta, const DeltaRecord &record);

    Statements m_statements;
};
