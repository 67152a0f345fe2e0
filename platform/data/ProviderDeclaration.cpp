#include "platform/data/ProviderDeclaration.h"

std::unique_ptr<Provider> ProviderDeclaration::create() const
{
    if (ownStatements)
        return std::make_unique<TMelroDataSetProvider>(definition, *ownStatements);
    return std::make_unique<Provider>(definition);
}
