// The fields a provider delivers: declared in full, or as its own SELECT returns them refined by
// what the declaration states.

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/NamedParameters.h"
#include "platform/data/Provider.h"
#include "platform/data/ProviderSafeguards.h"
#include "platform/data/ResultFields.h"

#include <QSqlRecord>
#include <algorithm>

ProviderField ProviderField::key(const QString &name, FieldType type, int size)
{
    // Starts from column(), so a key field also takes part in updates and in the WHERE flags.
    ProviderField f = column(name, type, size);
    f.def.inKey = true;
    f.def.required = true;
    return f;
}

// Leaves given at its default, unlike named(), which sets it to 0 and so leaves the other
// properties to the database's report.
ProviderField ProviderField::column(const QString &name, FieldType type, int size, int precision, int scale)
{
    ProviderField f;
    f.def.name = name;
    f.def.type = type;
    f.def.size = size;
    f.def.precision = precision;
    f.def.scale = scale;
    f.inUpdate = true;
    f.inWhere = true;
    return f;
}

// Goes through computed() so that both flags are off and GivesFlags is set, which keeps
// learnPersistentFields() from deciding them by column name.
ProviderField ProviderField::derived(const QString &name, FieldType type, int size)
{
    return column(name, type, size).computed();
}

ProviderField ProviderField::named(const QString &name)
{
    ProviderField f;
    f.def.name = name;
    // Nothing but the name is stated yet: refined() keeps each reported property until a later
    // step such as required() or typed() sets its bit.
    f.given = 0;
    return f;
}

QList<ProviderField> ProviderField::optional(const QStringList &names)
{
    QList<ProviderField> fields;
    for (const QString &name : names)
        fields.append(named(name).required(false));
    return fields;
}

// Works on a copy, so the field it is called on stays as it was. The bit is set for false as well;
// without it refined() would keep the reported value and required(false) would have no effect.
ProviderField ProviderField::required(bool yes) const
{
    ProviderField f = *this;
    f.def.required = yes;
    f.given |= GivesRequired;
    return f;
}

ProviderField ProviderField::inKey(bool yes) const
{
    ProviderField f = *this;
    f.def.inKey = yes;
    f.given |= GivesKey;
    return f;
}

// Precision and scale are not stated here, so refined() leaves them as reported.
ProviderField ProviderField::typed(FieldType type, int size) const
{
    ProviderField f = *this;
    f.def.type = type;
    f.def.size = size;
    f.given |= GivesType | GivesSize;
    return f;
}

ProviderField ProviderField::sized(int size) const
{
    ProviderField f = *this;
    f.def.size = size;
    f.given |= GivesSize;
    return f;
}

ProviderField ProviderField::decimal(int precision, int scale) const
{
    ProviderField f = *this;
    f.def.type = FieldType::Currency;
    // The size is stated as 0 on purpose, with its bit set, so a reported size is replaced too:
    // decimal(15, 2) over a reported size of 8 ends as size 0, precision 15, scale 2.
    f.def.size = 0;
    f.def.precision = precision;
    f.def.scale = scale;
    f.given |= GivesType | GivesSize | GivesPrecision;
    return f;
}

ProviderField ProviderField::computed() const
{
    ProviderField f = *this;
    f.inUpdate = false;
    f.inWhere = false;
    f.given |= GivesFlags;
    return f;
}

namespace {

// The reported field with what the declaration states laid over it.
ProviderField refined(const FieldDef &reported, const ProviderField *declared)
{
    ProviderField f;
    f.def = reported;
    // An undeclared column states nothing, so the caller's GivesFlags test goes on to set its
    // flags.
    f.given = 0;
    if (!declared)
        return f;
    const unsigned given = declared->given;
    // Names are matched without regard to case, and the declaration's spelling wins: "ID" declared
    // over a reported "id" is delivered as "ID".
    f.def.name = declared->def.name;
    if (given & ProviderField::GivesType)
        f.def.type = declared->def.type;
    if (given & ProviderField::GivesSize)
        f.def.size = declared->def.size;
    if (given & ProviderField::GivesPrecision) {
        f.def.precision = declared->def.precision;
        f.def.scale = declared->def.scale;
    }
    if (given & ProviderField::GivesRequired)
        f.def.required = declared->def.required;
    if (given & ProviderField::GivesKey)
        f.def.inKey = declared->def.inKey;
    // Copied even when GivesFlags is missing from given; learnPersistentFields() then overwrites
    // both flags.
    f.inUpdate = declared->inUpdate;
    f.inWhere = declared->inWhere;
    f.given = given;
    return f;
}

bool allComplete(const QList<ProviderField> &fields)
{
    for (const ProviderField &f : fields)
        if (!f.complete())
            return false;
    // An empty list counts as incomplete, so a provider that declares no fields has them read from
    // its SELECT.
    return !fields.isEmpty();
}

} // namespace

// Learns the fields on first use and again whenever the kind of database changes, with -1 standing
// for no connection. The protected columns and layouts depend on the same fields and are dropped
// with them. The returned reference holds only until the next relearning or reset.
const QList<ProviderField> &Provider::persistentFields()
{
    const int kind = m_connection ? int(m_connection->kind()) : -1;
    if (!m_persistent || m_persistentKind != kind) {
        m_persistent.reset();
        m_protectedColumns.clear();
        m_layouts.clear();
        learnPersistentFields();
        m_persistentKind = kind;
    }
    return *m_persistent;
}

QSet<QString> Provider::tableColumns()
{
    if (!m_tableColumns) {
        // Names are kept in lower case, so a lookup must lower its own name first. The result is
        // cached, and the query's false condition means that no row is fetched.
        QSet<QString> names;
        Reader reader = db().query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(m_def.table));
        const QSqlRecord record = reader.record();
        for (int i = 0; i < record.count(); ++i)
            names.insert(record.fieldName(i).toLower());
        m_tableColumns = names;
    }
    return *m_tableColumns;
}

void Provider::learnPersistentFields()
{
    QList<ProviderField> fields;
    // With fields declared in full this text is not run; it then serves only the protection lookup
    // at the end.
    const QString own = m_connection ? ownSelect() : m_def.sqlFirebird;
    if (allComplete(m_def.fields)) {
        fields = m_def.fields;
    } else if (!own.trimmed().isEmpty()) {
        // The own SELECT's columns as the database describes them, read without a row.
        Connection &connection = db();
        // Without a table to write, the set is empty and each field that lacks GivesFlags gets
        // both flags false.
        const QSet<QString> written = m_def.table.isEmpty() ? QSet<QString>() : tableColumns();
        // The SELECT's parameters still need binding for it to run. Null will do for each, since
        // the outer condition lets no row through.
        QVariantMap nulls;
        for (const QString &parameter : NamedParameters::toPositional(own, connection.kind()).names)
            nulls.insert(parameter, QVariant());
        const QList<FieldDef> reported = ResultFields::of(
            connection.query(QStringLiteral("SELECT * FROM (%1) q WHERE 1 = 0").arg(own), nulls).record(), connection.kind());
        for (const FieldDef &column : reported) {
            // A column that serves as the step of a running entry is left out of the fields. A
            // declaration of that name still passes the check further down, which looks at all
            // reported columns.
            if (std::any_of(m_def.running.cbegin(), m_def.running.cend(),
                            [&](const Definition::Running &r) { return r.step.compare(column.name, Qt::CaseInsensitive) == 0; }))
                continue;
            // The search does not stop at a match, so of two declarations with the same name the
            // last one counts.
            const ProviderField *declared = nullptr;
            for (const ProviderField &d : m_def.fields)
                if (d.def.name.compare(column.name, Qt::CaseInsensitive) == 0)
                    declared = &d;
            ProviderField f = refined(column, declared);
            // Membership in the written table is decided by name: an alias such as "total" that
            // the table lacks gets both flags false, unless computed() has already settled them.
            if (!(f.given & ProviderField::GivesFlags))
                f.inUpdate = f.inWhere = written.contains(column.name.toLower());
            fields.append(f);
        }
        // A declared field that the SELECT does not return is an error instead of being ignored,
        // so a misspelt name shows up when the fields are first learned.
        for (const ProviderField &d : m_def.fields) {
            bool found = false;
            for (const FieldDef &column : reported)
                found = found || d.def.name.compare(column.name, Qt::CaseInsensitive) == 0;
            if (!found)
                throw AppError(QStringLiteral("A instrução do provedor %1 não retorna o campo %2.").arg(m_def.name, d.def.name));
        }
    } else if (!m_def.fields.isEmpty()) {
        // Reached when fields are declared only in part and there is no SELECT to complete them.
        // With neither fields nor SELECT, the list stays empty without an error.
        throw AppError(QStringLiteral("O provedor %1 não tem instrução SQL para descrever os seus campos.").arg(m_def.name));
    }
    m_persistent = fields;
    m_fieldPositions = {};
    if (m_safeguards && m_connection) {
        const SqlWords statement = SqlWords::of(own, m_connection->kind());
        // Keys go in lower case because isProtectedColumn(), guardedChanges() and
        // deliveredFields() look them up that way.
        for (const ProviderField &f : fields)
            if (const ProtectedColumn *p = m_safeguards->protectionOf(f.def.name, statement, m_def.table))
                m_protectedColumns.insert(f.def.name.toLower(), p->protection);
    }
}

// Returns the fields of a result and records in protectedFields which of them need their values
// replaced. Declared results use the learned fields, others use what the result itself reports;
// without safeguards the list goes out as it is.
QList<FieldDef> Provider::deliveredFields(const QSqlRecord &result, bool declared, const SqlWords &statement,
                                          ProtectedFields &protectedFields)
{
    QList<FieldDef> fields;
    if (declared) {
        for (const ProviderField &f : persistentFields())
            fields.append(f.def);
    } else {
        fields = ResultFields::of(result, db().kind());
    }
    if (!m_safeguards)
        return fields;
    QList<FieldDef> delivered;
    for (const FieldDef &f : fields) {
        const ProtectedColumn *byStatement = m_safeguards->protectionOf(f.name, statement, m_def.table);
        const auto byOwn = m_protectedColumns.constFind(f.name.toLower());
        // The statement being run has the first say. The protections learned from the provider's
        // own SELECT fill in when it yields none for this name.
        std::optional<Protection> protection;
        if (byStatement)
            protection = byStatement->protection;
        else if (byOwn != m_protectedColumns.constEnd())
            protection = *byOwn;
        // A result of the client's own choosing leaves out what it may never see.
        if (protection && !declared && *protection != Protection::Restricted)
            continue;
        // The index is taken before the append, so it is the position in the returned list. With
        // A, a hidden B and a restricted C in an undeclared result, B is left out and C is
        // recorded at 1, not 2.
        if (protection)
            protectedFields.append({int(delivered.size()), *protection});
        delivered.append(f);
    }
    return delivered;
}
