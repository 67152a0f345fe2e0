/*
 * Holds the rules for protected table columns and decides who may see the customer-area passwords.
 * Salvaguardas builds one shared set of rules: the columns with their kind of protection, the
 * refused routines, the session tables and the callbacks that treat the values. Protegida searches
 * its columns, and ClienteAreaSenhaVisivel is its callback for restricted ones.
 */
#include "server/core/ColunasProtegidas.h"

#include "common/ConfiguracaoJson.h"
#include "common/MeiosPagamento.h"
#include "common/SimNao.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/server/Session.h"
#include "server/core/AutorizacaoSessao.h"
#include "server/core/SenhaHash.h"
#include "server/core/SessaoServidor.h"

namespace ColunasProtegidas {

// Answers false unless something grants access: a missing call, login, connection or user row all
// end in refusal.
bool ClienteAreaSenhaVisivel(const QString &tabela)
{
    if (!CallContext::current() || !SessaoServidor::Logado())
        return false;
    // The authorisation prompt of each register opens its own table's passwords for the session.
    const QString finalidade = tabela.compare(QLatin1String("proprietarios"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Proprietario")
                               : tabela.compare(QLatin1String("inquilinocompradors"), Qt::CaseInsensitive) == 0
                                   ? QStringLiteral("InquilinoComprador")
                                   : QString();
    // Tried before the query, so a session already authorised costs no database read. A grant for
    // Proprietario does not open inquilinocompradors.
    if (const Session *sessao = CallContext::current(); sessao && AutorizacaoSessao::Concedida(*sessao, finalidade))
        return true;
    Connection *conexao = SessaoServidor::ConexaoPrincipalSeHouver();
    if (!conexao)
        return false;
    Reader usuario = conexao->query(QStringLiteral("SELECT administrador, administradorliberarfuncao, configuracoes "
                                                   "FROM usuarios WHERE id = :id"),
                                    {{QStringLiteral("id"), SessaoServidor::UsuarioId()}});
    if (!usuario.next())
        return false;
    // One of the three is enough. The setting inside configuracoes is examined only when neither
    // flag equals Sim, and a null column is read as empty text.
    return usuario.value(0).toString() == Sim || usuario.value(1).toString() == Sim
           || ClienteAreaAdministradorAjuste(usuario.isNull(QStringLiteral("configuracoes")) ? QString() : usuario.value(2).toString());
}

bool Protegida(const QString &tabela, const QString &coluna)
{
    // The returned shared_ptr may be gone before the loop body runs; the static one inside
    // Salvaguardas keeps the columns alive. Only the arguments are trimmed, so " Usuarios " with
    // "SENHA" matches usuarios.senha, whatever its kind of protection.
    for (const ProtectedColumn &protegida : Salvaguardas()->columns)
        if (protegida.table.compare(tabela.trimmed(), Qt::CaseInsensitive) == 0
            && protegida.column.compare(coluna.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::shared_ptr<const ProviderSafeguards> Salvaguardas()
{
    // The language runs this initialiser once, even if several threads arrive together, and
    // callers then share the same const object.
    static const std::shared_ptr<const ProviderSafeguards> salvaguardas = [] {
        auto s = std::make_shared<ProviderSafeguards>();
        const auto coluna = [&](const char *tabela, const char *nome, Protection protecao) {
            s->columns.append({QString::fromLatin1(tabela), QString::fromLatin1(nome), protecao});
        };
        coluna("usuarios", "senha", Protection::Hidden);
        coluna("contacorrentes", "senha", Protection::Hidden);
        for (const char *senha : {"emailservidorsenha", "siteftpsenha", "siteemailsenha", "empresaunidadesenha"})
            coluna("parametrizacaos", senha, Protection::Marker);
        coluna("parametrizacaos", "configuracoes", Protection::Secrets);
        coluna("cliente_area_acessos", "sessao", Protection::Masked);
        coluna("proprietarios", "sitesenha", Protection::Restricted);
        coluna("inquilinocompradors", "sitesenha", Protection::Restricted);
        s->refusedRoutines = {QStringLiteral("obterid"), QStringLiteral("nossonumero")};
        for (const char *tabela : {"boletos", "recibos", "repasses", "dimobs", "fluxocaixas", "fluxocaixa_contas"})
            s->sessionTables.append(QString::fromLatin1(tabela));
        s->storeHidden = &SenhaHash::Gerar;
        s->hideSecrets = [](const QVariant &armazenado) -> QVariant { return MeiosPagamento::SegredosOcultar(armazenado.toString()); };
        // Receives the stored text too, because the written one may come from a client that was
        // shown only the hideSecrets form.
        s->keepSecrets = [](const QVariant &escrito, const QVariant &armazenado) -> QVariant {
            return MeiosPagamento::SegredosManter(escrito.toString(), armazenado.toString());
        };
        // Only the function's address is kept, so the answer depends on the session in progress
        // when it is called.
        s->callerMaySeeRestricted = &ClienteAreaSenhaVisivel;
        return s;
    }();
    return salvaguardas;
}

} // namespace ColunasProtegidas
