/*
 * Loads the logged-in user's rights from the database and keeps them in the session until some
 * write makes them stale. Staleness is told by a shared generation number: DireitosAlterados()
 * raises it, and Atuais() reloads when the number stored with the rights differs. The memos of
 * statements and decisions live inside the rights object, so a reload drops them as well.
 */
#include "server/core/DireitosSessao.h"

#include "common/SimNao.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/server/Session.h"
#include "server/core/SessaoServidor.h"

#include <atomic>

namespace {

// Starts at 1 because a fresh DireitosUsuario has generation 0 and must not pass for current.
std::atomic<quint64> geracaoAtual{1};

std::shared_ptr<DireitosUsuario> carregar(qint32 usuarioId, quint64 geracao)
{
    auto d = std::make_shared<DireitosUsuario>();
    d->usuarioId = usuarioId;
    d->geracao = geracao;
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    Reader usuario = conexao.query(QStringLiteral("SELECT administrador, administradorliberarfuncao, corretor_id, usuario_grupo_id"
                                                  " FROM usuarios WHERE id = :id"),
                                   {{QStringLiteral("id"), usuarioId}});
    // Without a user row the defaults stay: no administrator, no broker, no group.
    if (usuario.next()) {
        d->administrador = usuario.value(0).toString() == Sim;
        d->administradorFuncao = usuario.value(1).toString() == Sim;
        d->corretorId = usuario.value(2).toInt();
        d->grupoId = usuario.value(3).toInt();
    }
    Reader ajustes = conexao.query(QStringLiteral("SELECT imovelconsultasomentecaptados FROM parametrizacaos ORDER BY id"));
    d->corretorFreeLancer = ajustes.next() && ajustes.value(0).toString() == Sim;
    // A group replaces the user's own rows, it does not add to them: with grupoId 3 only the rows
    // of group 3 are read.
    const bool grupo = d->grupoId > 0;
    Reader linhas = conexao.query(
        QStringLiteral("SELECT usuario_telas.nome, consulta, inclusao, alteracao, exclusao, relatorio FROM usuario_permissaos"
                       " INNER JOIN usuario_telas ON usuario_telas.id = usuario_permissaos.usuario_tela_id WHERE ")
            + (grupo ? QStringLiteral("usuario_grupo_id = :dono") : QStringLiteral("usuario_id = :dono"))
            + QStringLiteral(" ORDER BY usuario_permissaos.usuario_tela_id, usuario_permissaos.id"),
        {{QStringLiteral("dono"), grupo ? d->grupoId : usuarioId}});
    // Same order as the SELECT, shifted by the screen name in column 0: i = 2 is ALTERACAO, read
    // from value(3).
    static const QStringList Colunas{QStringLiteral("CONSULTA"), QStringLiteral("INCLUSAO"), QStringLiteral("ALTERACAO"),
                                     QStringLiteral("EXCLUSAO"), QStringLiteral("RELATORIO")};
    while (linhas.next()) {
        const QString tela = linhas.value(0).toString();
        // The first row in the query's order wins; later ones for the same screen name are
        // skipped.
        if (d->telas.contains(tela))
            continue;
        QHash<QString, QString> direitos;
        for (int i = 0; i < Colunas.size(); ++i)
            direitos.insert(Colunas[i], linhas.value(i + 1).toString().trimmed());
        d->telas.insert(tela, direitos);
    }
    return d;
}

} // namespace

QString ConsultasMemo::Valor(const QString &chave) const
{
    const QMutexLocker trava(&m_trava);
    return m_consultas.value(chave);
}

void ConsultasMemo::Guardar(const QString &chave, const QString &consulta) const
{
    // The client's free texts could grow it without end: start over past a screenful of statements.
    constexpr qsizetype Limite = 1024;
    const QMutexLocker trava(&m_trava);
    // Checked before the insert, so the memo never passes 1024 entries; the next one after that is
    // left alone in it.
    if (m_consultas.size() >= Limite)
        m_consultas.clear();
    m_consultas.insert(chave, consulta);
}

void DecisoesMemo::Guardar(int indice, Decisao decisao) const
{
    // Gaps are filled as undecided: storing number 7 in a memo of 3 makes 8 entries, with 3 to 6
    // still Desconhecida.
    if (indice >= int(m_decisoes.size()))
        m_decisoes.resize(size_t(indice) + 1, Desconhecida);
    m_decisoes[size_t(indice)] = decisao;
}

QString DireitosUsuario::Direito(const QString &tela, const QString &coluna) const
{
    const auto linha = telas.constFind(tela);
    return linha == telas.constEnd() ? QString() : linha->value(coluna);
}

namespace DireitosSessao {

const DireitosUsuario &Atuais()
{
    Session &sessao = CallContext::session();
    // Read before the queries: if rights change during the load, the new object carries the old
    // number and the next call reloads it.
    const quint64 geracao = geracaoAtual.load();
    if (const auto *guardados = static_cast<const DireitosUsuario *>(sessao.accessCache()); guardados && guardados->geracao == geracao)
        return *guardados;
    SessaoServidor::ExigirLogin();
    std::shared_ptr<DireitosUsuario> novos = carregar(SessaoServidor::UsuarioId(), geracao);
    // Taken before the move empties the pointer. The session's cache then holds the object, so do
    // not keep the reference past a later Atuais(), which may replace it.
    const DireitosUsuario &atuais = *novos;
    sessao.setAccessCache(std::move(novos));
    return atuais;
}

void DireitosAlterados()
{
    // Call it once the write is visible to other connections; earlier, a session could load the
    // old rows under the new number and keep them.
    ++geracaoAtual;
}

} // namespace DireitosSessao
