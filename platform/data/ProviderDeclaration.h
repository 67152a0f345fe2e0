#pragma once

#include "platform/data/MelroDataSetProvider.h"
#include "platform/packet/DatabaseKind.h"

#include <memory>
#include <optional>

// One row of a data module's provider table: what the provider reads (its SELECT per dialect and
// fields), the table it writes, how (key, update mode, options) and, for results joined or computed
// from several tables, the statements of its own it writes with. Rows are written as one chain:
//
//   ProviderDeclaration::named("dspBanco")
//       .select("SELECT id, numero, nome FROM bancos")
//       .fields({ProviderField::named("ID").inKey()})
//       .writes("bancos").keyOnly()
//       .orderBy("nome")
struct ProviderDeclaration {
    Provider::Definition definition;
    std::optional<TMelroDataSetProvider::Statements> ownStatements;

    static ProviderDeclaration named(const QString &name);
    ProviderDeclaration select(const QString &sql) &&; // both dialects
    ProviderDeclaration select(const QString &firebird, const QString &mySql) &&;
    // The text the function writes for each dialect.
    ProviderDeclaration select(QString (*textOf)(DatabaseKind)) &&;
    // Only where the declaration differs from the database's report (see Provider::Definition).
    ProviderDeclaration fields(QList<ProviderField> fields) &&;
    ProviderDeclaration writes(const QString &table) &&;
    ProviderDeclaration keyOnly() &&;
    ProviderDeclaration options(int options) &&;
    ProviderDeclaration orderBy(const QString &order) &&;
    ProviderDeclaration running(QList<Provider::Definition::Running> fields) &&;
    ProviderDeclaration parameters(const QStringList &names) &&;
    ProviderDeclaration sessionBound(const QString &parameter, const QString &column = {}) &&;
    ProviderDeclaration statements(const QString &modify, const QString &insert, const QString &remove) &&;
    // {"FK8CONTARECEBERS", "contarecebers", "departamento_id"}: rows that keep a record from deletion.
    // Numeric columns written as an increment (see Provider::Definition::incrementalColumns).
    ProviderDeclaration increments(const QStringList &columns) &&;
    ProviderDeclaration referencedBy(QList<Provider::Definition::Reference> references) &&;
    // {"imovel_partilhas", "imovel_id"}: rows deleted with the record.
    ProviderDeclaration owns(QList<Provider::Definition::Owned> rows) &&;

    std::unique_ptr<Provider> create() const;
};
