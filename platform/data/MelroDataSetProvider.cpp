/*
 * Saves a delta record with the provider's own SQL for that kind of change, or hands it to
 * applyGenerated when there is none. Own SQL may hold several statements: Apply cuts the text at
 * semicolons and runs the pieces in order, asking SetParamsUpdateSQL for a piece's values just
 * before running it. Values are matched by parameter name, where the OLD_ prefix asks for the
 * field's value before the change.
 */
#include "platform/data/MelroDataSetProvider.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/NamedParameters.h"

namespace {

const QString OldPrefix = QStringLiteral("OLD_");

QString verbOf(DeltaKind kind)
{
    switch (kind) {
    case DeltaKind::Modify:
        return QStringLiteral("UPDATE");
    case DeltaKind::Insert:
        return QStringLiteral("INSERT");
    case DeltaKind::Delete:
        return QStringLiteral("DELETE");
    }
    return {};
}

// The statement without its closing ";" and the line break after it.
QString executable(QString piece)
{
    piece = piece.trimmed();
    // A piece holding nothing but ";" and a line break ends up empty here, which Apply skips.
    while (piece.endsWith(QLatin1Char(';')))
        piece.chop(1);
    return piece;
}

} // namespace

TMelroDataSetProvider::TMelroDataSetProvider(Definition definition, Statements statements)
    : Provider(std::move(definition)), m_statements(std::move(statements))
{
}

// An empty text sends applyRecord to the generated statement.
QString TMelroDataSetProvider::GetSQLQuery(DeltaKind kind) const
{
    switch (kind) {
    case DeltaKind::Modify:
        return m_statements.modifySql;
    case DeltaKind::Insert:
        return m_statements.insertSql;
    case DeltaKind::Delete:
        return m_statements.deleteSql;
    }
    return {};
}

void TMelroDataSetProvider::applyRecord(const Delta &delta, const DeltaRecord &record)
{
    // A text of one character or less counts as no statement, the same limit at which Apply's loop
    // stops.
    if (GetSQLQuery(record.kind).size() > 1)
        undoableOnFailure([&] { Apply(delta, record); });
    else
        applyGenerated(delta, record);
}

void TMelroDataSetProvider::Apply(const Delta &delta, const DeltaRecord &record)
{
    const QString verb = verbOf(record.kind);
    QString remainder = GetSQLQuery(record.kind);
    while (remainder.contains(QLatin1Char(';')) || remainder.size() > 1) {
        QString piece;
        const qsizetype semicolon = remainder.indexOf(QLatin1Char(';'));
        if (semicolon < 0) {
            piece = remainder;
            remainder.clear();
        } else {
            // The cut takes one character beyond the semicolon: "UPDATE A;\nUPDATE B" gives
            // "UPDATE A;\n" and leaves "UPDATE B".
            piece = remainder.left(semicolon + 2);
            remainder.remove(0, semicolon + 2);
        }
        const QString sql = executable(piece);
        if (sql.isEmpty())
            continue; // blanks after the last ";" are no statement
        // Checked piece by piece, so the ones before a refused piece have already been executed.
        if (!sql.toUpper().contains(verb))
            throw AppError(QStringLiteral("Instrução de gravação do provedor %1 sem %2: %3").arg(name(), verb, sql));
        db().execute(sql, SetParamsUpdateSQL(sql, delta, record));
    }
}

QVariantMap TMelroDataSetProvider::SetParamsUpdateSQL(const QString &sql, const Delta &delta, const DeltaRecord &record)
{
    QVariantMap params;
    for (const QString &parameter : NamedParameters::toPositional(sql, db().kind()).names) {
        const bool wantsOld = parameter.startsWith(OldPrefix, Qt::CaseInsensitive);
        const QString fieldName = wantsOld ? parameter.mid(OldPrefix.size()) : parameter;
        // The prefix is gone by now, so OLD_ parameters of a protected column are refused too.
        if (isProtectedColumn(fieldName)) // its value in the record is not the stored one
            throw AppError(QStringLiteral("A instrução própria do provedor %1 não pode gravar a coluna protegida %2.")
                               .arg(name(), fieldName));
        const int i = delta.fieldIndex(fieldName);
        if (i < 0)
            continue; // left unbound: the statement is refused naming it
        QVariant value;
        // An unchanged field is bound from its old value, so a statement that sets it writes the
        // same value back.
        if (wantsOld || record.isUnchanged(i)) {
            // Only a memo that travels on demand may have stayed on the server unread.
            const bool memoKeptByClient = !wantsOld && record.kind == DeltaKind::Modify
                                          && delta.fields[i].type == FieldType::Memo
                                          && (definition().options & FetchBlobsOnDemand) && writesColumn(fieldName);
            value = memoKeptByClient ? currentColumnValue(delta, record, fieldName) : record.oldValues.value(i);
        } else {
            value = record.newValues.value(i);
        }
        // The key keeps its prefix, so OLD_X and X can carry different values in one statement.
        params.insert(parameter, value);
    }
    bindSessionParameter(params);
    return params;
}
