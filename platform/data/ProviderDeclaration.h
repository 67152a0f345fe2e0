#pragma once

#include "platform/data/MelroDataSetProvider.h"

#include <memory>
#include <optional>

// One row of a data module's provider table: what the provider reads (its SELECT per dialect and
// fields), the table it writes, how (key, update mode, options) and, for results joined or computed
// from several tables, the statements of its own it writes with.
struct ProviderDeclaration {
    Provider::Definition definition;
    std::optional<TMelroDataSetProvider::Statements> ownStatements;

    std::unique_ptr<Provider> create() const;
};
