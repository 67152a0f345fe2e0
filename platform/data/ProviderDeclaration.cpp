/*
 * Builds a provider's declaration piece by piece and turns it into a provider. named() starts a
 * fresh value, each chained step fills in its part and passes the whole value on by move, and
 * create() reads the result without changing it. The steps are rvalue-qualified, so they chain on
 * a temporary, while a named variable needs std::move. Steps replace rather than merge, so when
 * two set the same part the later one wins.
 */
#include "platform/data/ProviderDeclaration.h"

ProviderDeclaration ProviderDeclaration::named(const QString &name)
{
    ProviderDeclaration d;
    d.definition.name = name;
    return d;
}

ProviderDeclaration ProviderDeclaration::select(const QString &sql) &&
{
    definition.sqlFirebird = sql;
    // Drops a MySQL text left by an earlier two-text select() in the same chain, so an empty
    // sqlMySql goes with one text for both dialects.
    definition.sqlMySql.clear();
    return std::move(*this);
}

ProviderDeclaration ProviderDeclaration::select(const QString &firebird, const QString &mySql) &&
{
    definition.sqlFirebird = firebird;
    definition.sqlMySql = mySql;
    return std::move(*this);
}

// Calls textOf once per dialect while the declaration is being built and keeps just the two texts,
// not the function. The pointer must not be null.
ProviderDeclaration ProviderDeclaration::select(QString (*textOf)(DatabaseKind)) &&
{
    return std::move(*this).select(textOf(DatabaseKind::Firebird), textOf(DatabaseKind::MySQL));
}

ProviderDeclaration ProviderDeclaration::fields(QList<ProviderField> fields) &&
{
    definition.fields = std::move(fields);
    return std::move(*this);
}

ProviderDeclaration ProviderDeclaration::writes(const QString &table) &&
{
    definition.table = table;
    return std::move(*this);
}

ProviderDeclaration ProviderDeclaration::keyOnly() &&
{
    definition.updateMode = UpdateMode::KeyOnly;
    return std::move(*this);
}

ProviderDeclaration ProviderDeclaration::options(int options) &&
{
    definition.options = options;
    return std::move(*this);
}

ProviderDeclaration ProviderDeclaration::orderBy(const QString &order) &&
{
    definition.order = order;
    return std::move(*this);
}

ProviderDeclaration ProviderDeclaration::running(QList<Provider::Definition::Running> fields) &&
{
    definition.running = std::move(fields);
    return std::move(*this);
}

ProviderDeclaration ProviderDeclaration::parameters(const QStringList &names) &&
{
    definition.parameters = names;
    return std::move(*this);
}

ProviderDeclaration ProviderDeclaration::sessionBound(const QString &parameter, const QString &column) &&
{
    // With the column left empty, the parameter is still bound but Provider::sessionBoundColumn()
    // answers false.
    definition.sessionParameter = parameter;
    definition.sessionColumn = column;
    return std::move(*this);
}

ProviderDeclaration ProviderDeclaration::referencedBy(QList<Provider::Definition::Reference> references) &&
{
    definition.references = std::move(references);
    return std::move(*this);
}

ProviderDeclaration ProviderDeclaration::owns(QList<Provider::Definition::Owned> rows) &&
{
    definition.ownedRows = std::move(rows);
    return std::move(*this);
}

ProviderDeclaration ProviderDeclaration::increments(const QStringList &columns) &&
{
    definition.incrementalColumns = columns;
    return std::move(*this);
}

ProviderDeclaration ProviderDeclaration::statements(const QString &modify, const QString &insert, const QString &remove) &&
{
    // The three texts share one type and go by position, so a swapped pair would compile
    // unnoticed.
    ownStatements = TMelroDataSetProvider::Statements{modify, insert, remove};
    return std::move(*this);
}

std::unique_ptr<Provider> ProviderDeclaration::create() const
{
    // The presence of ownStatements decides, not its contents: statements() called with three
    // empty texts still gives a TMelroDataSetProvider.
    if (ownStatements)
        return std::make_unique<TMelroDataSetProvider>(definition, *ownStatements);
    return std::make_unique<Provider>(definition);
}
