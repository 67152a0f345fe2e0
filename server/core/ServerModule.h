#pragma once

#include "platform/packet/DatabaseKind.h"
#include "platform/data/Provider.h"
#include "platform/packet/ProviderHost.h"

#include <functional>
#include <map>
#include <memory>

class Connection;

// A server data module: its providers by name, bound to a session's connection. The container
// creates one instance per session on the session's thread. A module created outside a session
// (start-up) binds nothing and opens nothing.
class ServerModule : public ProviderHost {
public:
    ~ServerModule() override;

    QCborValue providerRequest(const QString &provider, const QString &operation, const QCborMap &request) override;

    Provider &provider(const QString &name) const; // throws AppError for an unknown name

    // Binds every provider of the module to the connection (the document processors bind a
    // module they create to their own connection).
    void SQLConectarBancoDados(Connection &conexao);

protected:
    enum class Conexao { Principal, Rede };
    explicit ServerModule(Conexao conexao = Conexao::Principal);

    Provider &adicionar(std::unique_ptr<Provider> provider);
    // The dialect of the bound database; Firebird when nothing is bound.
    DatabaseKind BancoDadosTipo() const;

private:
    Connection *conexaoAtual() const;

    std::function<Connection *()> m_conexao; // empty outside a session
    std::map<QString, std::unique_ptr<Provider>, std::less<>> m_providers;
};
