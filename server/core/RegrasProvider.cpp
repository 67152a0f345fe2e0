#include "server/core/RegrasProvider.h"

#include "platform/data/Connection.h"
#include "platform/data/Provider.h"
#include "server/core/AnotacoesRegras.h"
#include "server/core/DireitosProvider.h"
#include "server/core/GravacoesUsuarios.h"
#include "server/core/PesquisaImovelAcesso.h"
#include "server/core/PesquisaPadraoAcesso.h"
#include "server/core/TelasProviders.h"

namespace RegrasProvider {

namespace {

QByteArray codificar(const ApplyAnswer &resposta)
{
    return resposta.toCbor().toCborValue().toCbor();
}

QByteArray abrir(Provider &provider, const std::optional<TelaProvider> &tela, bool notas, const QCborMap &request)
{
    const OpenRequest pedido = OpenRequest::fromCbor(request);
    if (!pedido.cursor) { // the rows after the first packet were read (and checked) with it
        if (tela)
            DireitosProvider::AntesAbrir(provider, *tela);
        if (notas)
            AnotacoesRegras::AntesAbrir(*provider.connection(), provider);
    }
    return provider.open(pedido).encode();
}

QByteArray gravar(Provider &provider, const std::optional<TelaProvider> &tela, bool notas, bool usuarios,
                  const QCborMap &request)
{
    ApplyRequest pedido = ApplyRequest::fromCbor(request);
    if (pedido.delta.records.isEmpty())
        return codificar(provider.apply(pedido));
    if (tela)
        DireitosProvider::AntesGravar(*tela, pedido.delta);
    if (notas)
        AnotacoesRegras::AntesGravar(pedido.delta);
    if (!usuarios)
        return codificar(provider.apply(pedido));
    Connection &conexao = *provider.connection();
    const QString tabela = provider.definition().table;
    GravacoesUsuarios::AntesGravar(conexao, tabela, pedido.delta);
    // What follows the changes (the rights rows of a deleted user) is written with them or not at all.
    const bool minha = conexao.begin();
    try {
        const ApplyAnswer resposta = provider.apply(pedido);
        GravacoesUsuarios::DepoisGravar(conexao, tabela, pedido.delta, resposta);
        if (minha)
            conexao.commit();
        return codificar(resposta);
    } catch (...) {
        if (minha)
            conexao.rollback();
        throw;
    }
}

} // namespace

QByteArray Atender(Provider &provider, const QString &operation, const QCborMap &request)
{
    if (operation == ProviderOp::Open && PesquisaPadraoAcesso::Regida(provider.name()))
        return PesquisaPadraoAcesso::Abrir(provider, request);
    if (operation == ProviderOp::Open && PesquisaImovelAcesso::Regida(provider.name()))
        return PesquisaImovelAcesso::Abrir(provider, request);
    const std::optional<TelaProvider> tela = TelaDoProvider(provider.name());
    const QString tabela = provider.definition().table;
    const bool notas = AnotacoesRegras::Regida(tabela);
    const bool usuarios = GravacoesUsuarios::Regida(tabela);
    if (operation == ProviderOp::Open && (tela || notas))
        return abrir(provider, tela, notas, request);
    if (operation == ProviderOp::Apply && (tela || notas || usuarios))
        return gravar(provider, tela, notas, usuarios, request);
    return provider.handleEncoded(operation, request);
}

} // namespace RegrasProvider
