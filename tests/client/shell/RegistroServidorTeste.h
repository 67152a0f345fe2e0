#pragma once

#include "platform/core/Errors.h"
#include "server/core/ServerModule.h"
#include "server/services/AreasServidor.h"

#include <optional>

// The server's own registry of classes, as the server builds it, for checks against the client's tables.
inline const ServerClassRegistry &registroServidor()
{
    static const ServerClassRegistry registro = [] {
        ServerClassRegistry r;
        registrarClassesServidor(r);
        return r;
    }();
    return registro;
}

// The server's definition of a module's provider; nullopt when the server does not offer it.
inline std::optional<Provider::Definition> provedorDefinicao(const QString &modulo, const QString &provedor)
{
    const auto *entrada = registroServidor().findClass(modulo);
    if (!entrada || !entrada->providerHost)
        return std::nullopt;
    const ServerClassRegistry::Instance instancia = entrada->create();
    auto *servidor = dynamic_cast<ServerModule *>(entrada->providerHost(instancia.get()));
    try {
        return servidor->provider(provedor).definition();
    } catch (const AppError &) {
        return std::nullopt;
    }
}
