#include "server/core/ServerModule.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/server/Session.h"
#include "server/core/ColunasProtegidas.h"
#include "server/core/RegrasProvider.h"
#include "server/core/SessaoConexoes.h"

CatalogoProviders CatalogoUnir(std::initializer_list<CatalogoProviders> partes)
{
    CatalogoProviders catalogo;
    for (const CatalogoProviders &parte : partes)
        catalogo.insert(catalogo.end(), parte.begin(), parte.end());
    return catalogo;
}

ServerModule::ServerModule(QString modulo, const CatalogoProviders &catalogo, Conexao conexao) : m_modulo(std::move(modulo))
{
    for (const ProviderDeclaration &declaracao : catalogo) {
        std::unique_ptr<Provider> provider = declaracao.create();
        provider->setSafeguards(ColunasProtegidas::Salvaguardas());
        m_providers[declaracao.definition.name.toLower()] = std::move(provider);
    }
    m_direitos = conexao == Conexao::Principal;
    if (!CallContext::current())
        return;
    // Looked up at each request: the login re-points the main connection, the partner-network
    // methods the network one.
    if (conexao == Conexao::Rede)
        m_conexao = &SessaoConexoes::ConexaoRedeAtual;
    else
        m_conexao = &SessaoConexoes::ConexaoPrincipalAtual;
}

ServerModule::~ServerModule() = default;

Provider &ServerModule::provider(const QString &name) const
{
    const auto it = m_providers.find(name.toLower());
    if (it == m_providers.end())
        throw AppError(QStringLiteral("Provedor não encontrado: %1").arg(name));
    return *it->second;
}

Connection *ServerModule::conexaoAtual() const
{
    return m_conexao ? m_conexao() : nullptr;
}

void ServerModule::SQLConectarBancoDados(Connection &conexao)
{
    m_conexao = [&conexao] { return &conexao; };
    for (auto &[nome, provider] : m_providers)
        provider->bind(&conexao);
}

QString ServerModule::SelecaoTexto(const QString &name) const
{
    Provider &p = provider(name);
    p.bind(conexaoAtual());
    return p.ownSelectText();
}

void ServerModule::SelecaoSubstituir(const QString &name, const QString &sql)
{
    Provider &p = provider(name);
    p.bind(conexaoAtual());
    p.replaceOwnSelect(sql);
}

DatabaseKind ServerModule::BancoDadosTipo() const
{
    const Connection *conexao = conexaoAtual();
    return conexao ? conexao->kind() : DatabaseKind::Firebird;
}

QCborValue ServerModule::providerRequest(const QString &name, const QString &operation, const QCborMap &request)
{
    return QCborValue::fromCbor(providerRequestEncoded(name, operation, request));
}

QByteArray ServerModule::providerRequestEncoded(const QString &name, const QString &operation, const QCborMap &request)
{
    Provider &p = provider(name);
    p.bind(conexaoAtual());
    // A remote caller's session is the one its session parameters and columns take.
    const Session *sessao = CallContext::current();
    p.bindSession(sessao ? std::optional<QString>(sessao->name()) : std::nullopt);
    // The partner network's shares answer to the network's own rules, not to the agency's rights.
    if (!sessao || !m_direitos)
        return p.handleEncoded(operation, request);
    return RegrasProvider::Atender(p, m_modulo, operation, request);
}

void ServerModule::together(const std::function<void()> &requests)
{
    Connection *conexao = conexaoAtual();
    // Opens only read: nothing of theirs is to be undone, and on Firebird a new snapshot per
    // request took about a sixth of the server's time for it. MySQL's statement outside a
    // transaction costs nothing of the kind, its BEGIN and COMMIT a round trip each.
    const bool minha = conexao && conexao->kind() == DatabaseKind::Firebird && conexao->beginReading();
    try {
        requests();
    } catch (...) {
        if (minha)
            conexao->rollback();
        throw;
    }
    if (minha)
        conexao->commit();
}
