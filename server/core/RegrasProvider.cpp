/*
 * Answers provider requests under the session's rights and the rules that business areas register.
 * Atender splits them by operation: writes governed by a screen, notes, users or persons rule go
 * through gravar, which checks the delta before applying it, and other writes go straight to the
 * provider. Reads go through ler, which checks an open and then lets the provider work under a
 * guard that rewrites its SQL. The registered rules sit in one process-wide table behind a
 * read-write lock.
 */
#include "server/core/RegrasProvider.h"

#include "platform/data/Connection.h"
#include "platform/data/Provider.h"
#include "server/core/AnotacoesRegras.h"
#include "server/core/BatePapoRegras.h"
#include "server/core/DireitosLeitura.h"
#include "server/core/DireitosProvider.h"
#include "server/core/DireitosSessao.h"
#include "server/core/GravacoesPessoas.h"
#include "server/core/GravacoesUsuarios.h"
#include "server/core/ImovelCorretorAcesso.h"
#include "server/core/PesquisaImovelAcesso.h"
#include "server/core/PesquisaPadraoAcesso.h"
#include "server/core/ProprietarioDetalhes.h"
#include "server/core/TelasProviders.h"

#include <QReadWriteLock>
#include <optional>

namespace RegrasProvider {

namespace {

// Written when a server's classes register, read by every request of every server in the process.
QHash<QString, RegraArea> &regras()
{
    // Built at first use, so a class may register whatever the initialization order of the
    // program's static objects. Code that touches the table must hold regrasTrava.
    static QHash<QString, RegraArea> r;
    return r;
}

QReadWriteLock &regrasTrava()
{
    static QReadWriteLock t;
    return t;
}

// Returns a copy, so the rule's callbacks run after the lock is released and a later registration
// cannot change a rule in use. The name must match exactly, case included.
std::optional<RegraArea> regraDe(const QString &provider)
{
    const QReadLocker leitura(&regrasTrava());
    const auto it = regras().constFind(provider);
    return it == regras().cend() ? std::nullopt : std::optional<RegraArea>(*it);
}

bool detalheDeProprietario(const std::optional<TelaProvider> &tela)
{
    return tela && tela->tipo == TelaProvider::Tipo::ProprietarioDetalhe;
}

QByteArray codificar(const ApplyAnswer &resposta)
{
    return resposta.toCbor().toCborValue().toCbor();
}

// What the provider reads for the session, it reads under the session's rights; the guard lasts
// for the one request.
class LeituraGuardada {
public:
    LeituraGuardada(Provider &provider, bool proprietariosMascarados, bool telasSemDireitoVazias, QHash<QString, QString> adicionais)
        : m_provider(provider)
    {
        // The person search has its own narrowing, so the flags and conditions given to this
        // constructor have no effect on it.
        if (PesquisaPadraoAcesso::Regida(provider.name()))
            m_provider.setReadGuard([](const QString &sql, DatabaseKind tipo) { return PesquisaPadraoAcesso::Consulta(sql, tipo); });
        else
            m_provider.setReadGuard([proprietariosMascarados, telasSemDireitoVazias,
                                     adicionais = std::move(adicionais)](const QString &sql, DatabaseKind tipo) {
                DireitosLeitura::Estreitamento estreitamento;
                estreitamento.proprietariosMascarados = proprietariosMascarados;
                estreitamento.telasSemDireitoVazias = telasSemDireitoVazias;
                estreitamento.adicionais = adicionais;
                return DireitosLeitura::Consulta(sql, tipo, DireitosSessao::Atuais(), estreitamento);
            });
    }
    // Removes the guard even when the read throws, so the provider does not carry this request's
    // rules into the next one.
    ~LeituraGuardada() { m_provider.setReadGuard({}); }

private:
    Provider &m_provider;
};

QByteArray ler(Provider &provider, const std::optional<TelaProvider> &tela, const QString &operation, const QCborMap &request)
{
    bool mascarados = false;
    const std::optional<RegraArea> regra = regraDe(provider.name());
    // Runs for the first packet only, and also for providers without a screen.
    if (regra && regra->antesLer && operation == ProviderOp::Open && !OpenRequest::fromCbor(request).cursor)
        regra->antesLer(provider);
    if (tela && operation == ProviderOp::Open) {
        const OpenRequest pedido = OpenRequest::fromCbor(request);
        if (!pedido.cursor) { // later packets were read with the first
            // The right to consult the screen is settled before the owner is looked up, and both
            // before any row is read.
            DireitosProvider::ConsultaExigir(*tela);
            if (detalheDeProprietario(tela))
                ProprietarioDetalhes::AntesAbrir(*provider.connection(), pedido.params);
            // Only the provider's own statement: a client's text could name its own "confidencial".
            if (pedido.commandText.trimmed().isEmpty())
                mascarados = DireitosProvider::MascaraAplicar(provider, *tela);
            if (ImovelCorretorAcesso::RegeImovel(provider.name()))
                ImovelCorretorAcesso::ImovelLeituraPreparar(provider, pedido.commandText);
        }
    }
    // The guard must stay in scope until handleEncoded returns. Later packets and other operations
    // get one too, with mascarados false; a provider without a registered rule adds no conditions.
    LeituraGuardada guarda(provider, mascarados, regra && regra->telasSemDireitoVazias,
                           regra && regra->condicoes ? regra->condicoes() : QHash<QString, QString>());
    return provider.handleEncoded(operation, request);
}

QByteArray gravar(Provider &provider, const std::optional<TelaProvider> &tela, bool notas, bool usuarios,
                  const QCborMap &request)
{
    ApplyRequest pedido = ApplyRequest::fromCbor(request);
    // Without records there is nothing for the rules to judge.
    if (pedido.delta.records.isEmpty())
        return codificar(provider.apply(pedido));
    // The rules below read the fields the write will take, each once.
    pedido.delta = provider.resolvedChanges(pedido.delta);
    // The checks from here on run before anything is written, and no result of theirs is tested,
    // so a rule can stop the write only by throwing.
    if (tela)
        DireitosProvider::AntesGravar(*tela, pedido.delta);
    if (const std::optional<RegraArea> regra = regraDe(provider.name()); regra && regra->antesGravar)
        regra->antesGravar(*provider.connection(), pedido.delta);
    // The property id is in "id" when the property itself is written and in "imovel_id" when its
    // owners are.
    if (ImovelCorretorAcesso::RegeImovel(provider.name()))
        ImovelCorretorAcesso::GravacaoVerificar(*provider.connection(), pedido.delta, QStringLiteral("id"));
    else if (ImovelCorretorAcesso::RegeProprietarios(provider.name()))
        ImovelCorretorAcesso::GravacaoVerificar(*provider.connection(), pedido.delta, QStringLiteral("imovel_id"));
    if (detalheDeProprietario(tela))
        ProprietarioDetalhes::AntesGravar(*provider.connection(), pedido.delta);
    if (notas)
        AnotacoesRegras::AntesGravar(pedido.delta);
    if (const QString pessoa = provider.definition().table; GravacoesPessoas::Regida(pessoa))
        GravacoesPessoas::AntesGravar(*provider.connection(), pessoa, pedido.delta);
    if (!usuarios)
        return codificar(provider.apply(pedido));
    Connection &conexao = *provider.connection();
    const QString tabela = provider.definition().table;
    GravacoesUsuarios::AntesGravar(conexao, tabela, pedido.delta, provider.name());
    // What follows the changes (the rights rows of a deleted user) is written with them or not at all.
    const bool minha = conexao.begin();
    try {
        const ApplyAnswer resposta = provider.apply(pedido);
        GravacoesUsuarios::DepoisGravar(conexao, tabela, pedido.delta, resposta);
        if (minha)
            conexao.commit();
        return codificar(resposta);
    } catch (...) {
        // A failed commit also lands here, because it is inside the try block. The exception goes
        // on to the caller unchanged.
        if (minha)
            conexao.rollback();
        throw;
    }
}

} // namespace

void RegraRegistrar(const QString &provider, RegraArea regra)
{
    // Waits until no request is copying a rule; a second registration for the same provider
    // replaces the first.
    const QWriteLocker escrita(&regrasTrava());
    regras().insert(provider, std::move(regra));
}

bool TelasSemDireitoVazias(const QString &provider)
{
    const std::optional<RegraArea> regra = regraDe(provider);
    return regra && regra->telasSemDireitoVazias;
}

QByteArray Atender(Provider &provider, const QString &modulo, const QString &operation, const QCborMap &request)
{
    // Empty for a provider tied to no screen, in which case the screen checks in ler and gravar
    // are skipped.
    const std::optional<TelaProvider> tela = TelaDoProvider(modulo, provider.name());
    const QString tabela = provider.definition().table;
    const bool notas = AnotacoesRegras::Regida(tabela);
    const bool usuarios = GravacoesUsuarios::Regida(tabela);
    if (operation == ProviderOp::Apply)
        return tela || notas || usuarios || GravacoesPessoas::Regida(tabela) ? gravar(provider, tela, notas, usuarios, request)
                                         : provider.handleEncoded(operation, request);
    // The conversation opens only on a room of the user's own.
    if (operation == ProviderOp::Open && BatePapoRegras::Regido(provider.name()))
        BatePapoRegras::AntesAbrir(*provider.connection(), OpenRequest::fromCbor(request).params);
    // Each open packet takes this way, later ones included, because each brings rows to mask. The
    // read is passed as a function so that Abrir can judge the statement first and change the rows
    // afterwards.
    if (operation == ProviderOp::Open && PesquisaImovelAcesso::Regida(provider.name()))
        return PesquisaImovelAcesso::Abrir(provider, request, [&] { return ler(provider, tela, operation, request); });
    return ler(provider, tela, operation, request);
}

} // namespace RegrasProvider
