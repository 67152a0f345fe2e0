#pragma once

#include "platform/data/Provider.h"

// A provider's open answer as a remote client reads it: the provider writes its rows as bytes, so
// tests that look at the rows decode what it wrote.
inline OpenAnswer openDecoded(Provider &provider, const OpenRequest &request)
{
    return OpenAnswer::decode(provider.handleEncoded(ProviderOp::Open, request.toCbor()));
}
