#pragma once

#include "platform/packet/DatabaseKind.h"
#include "platform/data/ProviderDeclaration.h"
#include "platform/packet/ProviderHost.h"
#include "platform/rpc/server/ServerClassRegistry.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class Connection;

// The providers a data module declares, one row each.
using CatalogoProviders = std::vector<ProviderDeclaration>;

// One module's table from the tables of its subjects.
CatalogoProviders CatalogoUnir(std::initializer_list<CatalogoProviders> partes);

// A server data module: its providers by name, made from its table and bound to a session's
// connection. The container creates one instance per session on the session's thread. A module
// created outside a session (start-up) binds nothing and opens nothing.
class ServerModule : public ProviderHost {
public:
    ~ServerModule() override;

    QCborValue providerRequest(const QString &provider, const QString &operation, const QCborMap &request) override;
    QByteArray providerRequestEncoded(const QString &provider, const QString &operation, const QCborMap &request) override;
    void together(const std::function<void()> &requests) override;

    Provider &provider(const QString &name) const; // throws AppError for an unknown name

    // The provider's own SELECT for this session, and its replacement by a client's text (checked as
    // a command text) that lasts as long as this instance.
    QString SelecaoTexto(const QString &provider) const;
    void SelecaoSubstituir(const QString &provider, const QString &sql);

    // Binds every provider of the module to the connection (the document processors bind a
    // module they create to their own connection).
    void SQLConectarBancoDados(Connection &conexao);

protected:
    enum class Conexao { Principal, Rede };
    // modulo: the name the module is registered under.
    ServerModule(QString modulo, const CatalogoProviders &catalogo, Conexao conexao = Conexao::Principal);

    // The dialect of the bound database; Firebird when nothing is bound.
    DatabaseKind BancoDadosTipo() const;

private:
    Connection *conexaoAtual() const;

    QString m_modulo;
    std::function<Connection *()> m_conexao; // empty outside a session
    bool m_direitos = false;                 // a remote session's requests follow the user's rights
    std::map<QString, std::unique_ptr<Provider>, std::less<>> m_providers;
};

// Registers a data module under its name: the module serves its table's providers.
template <class Modulo>
void registrarModulo(ServerClassRegistry &registro, const QString &nome)
{
    registro.registerClass<Modulo>(nome);
}
