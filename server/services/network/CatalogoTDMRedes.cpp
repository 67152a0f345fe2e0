/*
 * Declares the read-only providers of the partner network's database and answers the requests made
 * to them. An open with command text has it checked and rebuilt by RedeCondicao before the base
 * module runs it, and the rows that come back are masked for the current network. The kind of data
 * that governs the masking is kept by provider in m_dados, so the request that starts a read must
 * come before those that continue it with a cursor.
 */
#include "common/RedeConsultas.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/packet/ProviderMessages.h"
#include "server/core/DMDO.h"
#include "server/core/SessaoConexoes.h"
#include "server/services/network/DMRedes.h"
#include "server/services/network/RedeCondicao.h"
#include "server/services/network/RedeMascara.h"
#include "server/services/network/RedeSessao.h"

namespace {

using F = ProviderField;
using P = ProviderDeclaration;

// What each provider's own SELECT delivers that a member may withhold.
QString dadosDoProvedor(const QString &provedor)
{
    const QString nome = provedor.toLower();
    if (nome == QLatin1String("dsppesquisaimovel") || nome == QLatin1String("dspimovel"))
        return QStringLiteral("imovels");
    if (nome == QLatin1String("dsppesquisaprecadastro") || nome == QLatin1String("dspprecadastro"))
        return QStringLiteral("precadastros");
    // The other providers have no kind of their own; an empty kind has no withheld columns in
    // RedeCondicao::ColunasRetidas.
    return {};
}

// Returns a copy of the declaration, so a provider of another catalogue can be offered here
// unchanged. The name must match in case too, and a missing one throws while the catalogue is
// being built.
ProviderDeclaration doCatalogo(const CatalogoProviders &catalogo, const char *nome)
{
    for (const ProviderDeclaration &declaracao : catalogo)
        if (declaracao.definition.name == QLatin1String(nome))
            return declaracao;
    throw AppError(QStringLiteral("Provedor não encontrado: %1").arg(QLatin1String(nome)));
}

} // namespace

// Built on the first call and shared afterwards, so it holds nothing that belongs to one session
// or network.
const CatalogoProviders &CatalogoTDMRedes()
{
    // A network's database is MySQL; nothing here is written.
    static const CatalogoProviders catalogo{
        P::named("dspPesquisaImovel").select(RedeConsultas::PesquisaImovel())
            .fields({F::named("endereco").sized(124), F::named("valorlocacao").decimal(20, 2), F::named("valorvenda").decimal(20, 2),
                     F::named("valorcondominio").decimal(20, 2), F::named("valorlocacaom2").decimal(20, 2),
                     F::named("valorvendam2").decimal(20, 2)}),
        P::named("dspPesquisaPreCadastro")
            .select(RedeConsultas::PesquisaPreCadastro()
                    + " WHERE (precadastros.inativo = 'Não') AND precadastros.nomerazao LIKE ('%%') AND precadastros.status <> 'Pendente'"),
        P::named("dspImovel").select("SELECT * FROM imovels").fields({F::named("id").inKey()}).keyOnly().orderBy("endereco, numero, complemento"),
        // A partner's property opened in the form: its owners, brokers and media, each through its own query.
        P::named("dspImovelProprietario").select(RedeConsultas::ImovelProprietarios()).fields({F::named("imovel_partilha_id").inKey()}).keyOnly(),
        P::named("dspImovelComissaos").select(RedeConsultas::ImovelComissaos()).fields({F::named("id").inKey()}).keyOnly(),
        P::named("dspImovelMultimidia").select(RedeConsultas::ImovelMultimidias()).fields({F::named("id").inKey()}).keyOnly(),
        P::named("dspPreCadastro").select("SELECT * FROM precadastros").fields({F::named("id").inKey()}).keyOnly().orderBy("nomerazao ASC"),
        // The subtypes in use, as the agency's own search lists them.
        doCatalogo(CatalogoTDMOPesquisas(), "dspPesquisaSubTipo"),
        P::named("dspPreCadastroPerfil").select("SELECT * FROM precadastro_perfils where precadastro_id = :precadastro_id")
            .fields({F::named("id").inKey()}).keyOnly().parameters({"precadastro_id"}),
    };
    return catalogo;
}

QByteArray TDMRedes::providerRequestEncoded(const QString &provedor, const QString &operacao, const QCborMap &pedido)
{
    // An allowed list: an operation that is not named here, a write included, is refused before
    // the network is consulted.
    if (operacao != ProviderOp::Open && operacao != ProviderOp::Blobs && operacao != ProviderOp::Close)
        throw AppError(QStringLiteral("Os dados das Redes de Imobiliárias são somente leitura."));
    // Closing comes before the lookup of the current network because it needs nothing from it.
    if (operacao == ProviderOp::Close)
        return ServerModule::providerRequestEncoded(provedor, operacao, pedido);
    const RedeAberta &rede = RedeSessao::Atual();
    if (operacao == ProviderOp::Blobs)
        return ServerModule::providerRequestEncoded(provedor, operacao, pedido);
    OpenRequest aberto = OpenRequest::fromCbor(pedido);
    // A request with a cursor continues an earlier open, so its text is not examined again and its
    // rows are masked by the kind recorded then.
    if (!aberto.cursor) {
        // The provider's own kind is set first; otherwise an open without command text would
        // inherit the kind left by an earlier search.
        m_dados[provedor.toLower()] = dadosDoProvedor(provedor);
        if (!aberto.commandText.trimmed().isEmpty()) {
            const RedeCondicao condicao(*SessaoConexoes::ConexaoRedeAtual(), aberto.commandText);
            aberto.commandText = condicao.montar(&rede);
            // The statement the client sent decides what the rows contain, so its kind replaces
            // the provider's.
            m_dados[provedor.toLower()] = condicao.consulta().dadosDe;
        }
    }
    OpenAnswer resposta = OpenAnswer::decode(ServerModule::providerRequestEncoded(provedor, operacao, aberto.toCbor()));
    RedeMascarar(resposta.packet, rede, m_dados.value(provedor.toLower()));
    // These encoded forms date from before the masking; they are dropped so that the answer is
    // encoded again from the masked packet.
    resposta.encoded.clear();
    resposta.encodedRows = {};
    return resposta.encode();
}
