/*
 * Tracks who is online through the rows of usuario_logados and answers lookups about users, notes,
 * partner networks and one settings flag. Before any SQL runs, the caller is checked as the user
 * concerned, as owner of the presence row or merely as logged in. Methods named "update" then
 * query ConexaoRest, the others ConexaoPrincipal, except that Redes reads the central database.
 * The heartbeat writes fila_datahora, the sweep changes the status of rows whose beat is old, and
 * updateOffline and the online queries read that status. Queries about today share the limits
 * built by RegrasUsuarios::Hoje.
 */
#include "server/services/users/TServidorUsuario.h"

#include "common/ConfiguracaoJson.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/Json.h"
#include "platform/data/Connection.h"
#include "platform/data/Reader.h"
#include "server/core/ConsultaServidor.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/ConexaoCentral.h"
#include "server/core/DestinoBanco.h"
#include "server/core/Direito.h"
#include "server/core/SessaoConexoes.h"
#include "server/core/SessaoServidor.h"
#include "server/services/users/RegrasUsuarios.h"
#include "server/services/users/UsuarioServidor.h"

#include <QStringList>

namespace {

// Less than this would mark users whose beat is merely a poll late (0 marks every live user).
constexpr qint32 MinutosSemRespostaMinimo = 3;

} // namespace

// The engine decides both the ownership check and the WHERE clause, because Usuario_Id names a
// presence row in MySQL and a user otherwise.
void TServidorUsuario::LoginStatusAtualizar(QString Status, qint32 Usuario_Id)
{
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    // The status goes through StatusPresenca before the branch, so neither UPDATE stores the
    // caller's raw text.
    QVariantMap parametros{{QStringLiteral("status"), RegrasUsuarios::StatusPresenca(Status)},
                           {QStringLiteral("id"), Usuario_Id}};
    if (conexao.kind() == DatabaseKind::MySQL) {
        // The id is a row id here, so its owner has to be looked up through the connection;
        // comparing it with the session's user id would mix two kinds of id.
        RegrasUsuarios::ExigirPresencaPropria(conexao, Usuario_Id);
        conexao.execute(QStringLiteral("UPDATE usuario_logados SET status = :status WHERE id = :id AND aplicacao = 'Desktop'"),
                        parametros);
        return;
    }
    SessaoServidor::ExigirProprioUsuario(Usuario_Id);
    // Only the newest desktop row changes: if the user has desktop rows 4 and 9 and a row 12 of
    // another application, row 9 is updated. With no desktop row the subquery gives null and
    // nothing is written.
    conexao.execute(QStringLiteral("UPDATE usuario_logados SET status = :status WHERE id = (SELECT MAX(id) FROM usuario_logados "
                                   "WHERE usuario_id = :id AND aplicacao = 'Desktop')"),
                    parametros);
}

void TServidorUsuario::updateLoginDataHoraAtualizar(qint32 UsuarioId)
{
    Connection &conexao = SessaoServidor::ConexaoRest();
    QVariantMap parametros{{QStringLiteral("agora"), Clock::now()}, {QStringLiteral("id"), UsuarioId}};
    if (conexao.kind() == DatabaseKind::MySQL) {
        RegrasUsuarios::ExigirPresencaPropria(conexao, UsuarioId);
        // No filter on aplicacao here, unlike the status update: the beat is written to whichever
        // row the id names.
        conexao.execute(QStringLiteral("UPDATE usuario_logados SET fila_datahora = :agora WHERE id = :id"), parametros);
        return;
    }
    SessaoServidor::ExigirProprioUsuario(UsuarioId);
    // Merged in only on this path, since the MySQL statement has no :inicio or :fim to bind.
    parametros.insert(RegrasUsuarios::Hoje());
    // The day filter sits inside the subquery, so a user whose last row is from yesterday matches
    // nothing and the old row gets no new beat.
    conexao.execute(QStringLiteral("UPDATE usuario_logados SET fila_datahora = :agora WHERE id = (SELECT MAX(id) FROM usuario_logados "
                                   "WHERE usuario_id = :id AND datahora BETWEEN :inicio AND :fim)"),
                    parametros);
}

// Works on the rows of all users, not just the caller's, which is why a login is enough to call it
// and why the minimum is enforced here on the server.
void TServidorUsuario::updateSemRepostaStatusAtualizar(QString Status, qint32 MinutosSemResposta)
{
    SessaoServidor::ExigirLogin();
    // 2 is refused and 3 accepted. Zero and negative values fail too; a negative one would put the
    // limit in the future and match every online row with a beat.
    if (MinutosSemResposta < MinutosSemRespostaMinimo)
        throw AppError(QStringLiteral("O tempo sem resposta deve ser de pelo menos %1 minutos.").arg(MinutosSemRespostaMinimo));
    // At 10:00 with 5 minutes, -5 * 60 = -300 seconds gives a limit of 09:55. Widening to qint64
    // before multiplying keeps a large minute count from overflowing 32 bits.
    const QVariantMap parametros{{QStringLiteral("status"), RegrasUsuarios::StatusPresenca(Status)},
                                 {QStringLiteral("limite"), Clock::now().addSecs(-qint64(MinutosSemResposta) * 60)}};
    Connection &conexao = SessaoServidor::ConexaoRest();
    // A beat exactly at the limit counts as late. Rows that are not ONLINE keep their status, and
    // a row with a null fila_datahora is never matched, because a comparison with null is not
    // true.
    conexao.execute(QStringLiteral("UPDATE usuario_logados SET status = :status WHERE fila_datahora <= :limite AND status = 'ONLINE'") +
                        (conexao.kind() == DatabaseKind::MySQL ? QStringLiteral(" AND aplicacao = 'Desktop'") : QString()),
                    parametros);
}

QString TServidorUsuario::updateOffline(qint32 UsuarioId)
{
    Connection &conexao = SessaoServidor::ConexaoRest();
    // No branch on the engine here: the id is used as a presence row id in both, in this check and
    // in the query below.
    RegrasUsuarios::ExigirPresencaPropria(conexao, UsuarioId);
    Reader linha = conexao.query(QStringLiteral("SELECT status FROM usuario_logados WHERE id = :usuario_logado_id "
                                                "AND (aplicacao = 'Desktop' OR aplicacao = 'Virtual')"),
                                 {{QStringLiteral("usuario_logado_id"), UsuarioId}});
    // A missing row, or one of another application, answers "Não", so only a row found with
    // exactly OFFLINE tells the poller that it was logged out.
    return linha.next() && linha.value(0).toString() == QLatin1String("OFFLINE") ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// DATAHORA takes MAX before the cast to TIME; casting first would let yesterday's 18:00 beat
// today's 09:00. DISTINCT folds rows equal in all selected columns, so a user online in two
// applications still appears twice. ORDER BY 2, 4 refers to positions in the select list
// (fila_ordem and datahora), so reordering the columns changes the sort.
DataPacket TServidorUsuario::updateUsuarioLogados(qint32 UsuarioId)
{
    // Kept outside the try, so a refusal reaches the caller with its own message instead of the
    // general one below.
    SessaoServidor::ExigirProprioUsuario(UsuarioId);
    QVariantMap parametros = RegrasUsuarios::Hoje();
    parametros.insert(QStringLiteral("usuario_id"), UsuarioId);
    try {
        // One row per user, queue place and application; ordered here, at the outermost level,
        // where both engines keep the order.
        return ConsultaServidor::Leitor(
            SessaoServidor::ConexaoRest(),
            QStringLiteral("SELECT DISTINCT ul.usuario_id AS usuario_id, ul.fila_ordem AS fila_ordem, "
                           "(SELECT nome FROM usuarios WHERE id = ul.usuario_id) AS nome, "
                           "(SELECT CAST(MAX(datahora) AS TIME) FROM usuario_logados WHERE usuario_id = ul.usuario_id) AS datahora, "
                           "ul.aplicacao AS aplicacao FROM usuario_logados ul "
                           "WHERE ul.datahora BETWEEN :inicio AND :fim AND ul.status = 'ONLINE' AND ul.usuario_id <> :usuario_id "
                           "ORDER BY 2, 4"),
            parametros);
    } catch (const std::exception &) {
        // Whatever went wrong in the query, the caller gets this one text; the original error is
        // not passed on.
        throw AppError(QStringLiteral("Erro ao buscar usuários logados."));
    }
}

bool TServidorUsuario::Logado(qint32 UsuarioId)
{
    SessaoServidor::ExigirLogin();
    // Outside a transaction each statement sees what other sessions committed; inside one (whose
    // snapshot may be older), a connection of its own does.
    Connection &principal = SessaoServidor::ConexaoPrincipal();
    // Stays null when no transaction is open, and then the main connection serves. A copied
    // connection is owned here until the method returns, and the reader, declared later, is
    // destroyed before it.
    const std::unique_ptr<Connection> propria = principal.inTransaction() ? SessaoConexoes::ConexaoCopiar(principal) : nullptr;
    Connection &conexao = propria ? *propria : principal;
    QVariantMap parametros = RegrasUsuarios::Hoje();
    parametros.insert(QStringLiteral("usuario_id"), UsuarioId);
    Reader linha = conexao.query(QStringLiteral("SELECT DISTINCT usuario_id FROM usuario_logados WHERE datahora BETWEEN :inicio AND :fim "
                                                 "AND status = 'ONLINE' AND usuario_id = :usuario_id"),
                                  parametros);
    return linha.next();
}

// The conditions on anotacao_enviados drop notes that were sent to nobody, so the LEFT JOIN acts
// as an inner join here.
bool TServidorUsuario::AnotacaoPendente(qint32 UsuarioId)
{
    SessaoServidor::ExigirProprioUsuario(UsuarioId);
    // The day's limits are taken out by key and bound again below under the names this query uses.
    const QVariantMap hoje = RegrasUsuarios::Hoje();
    Reader linha = SessaoServidor::ConexaoPrincipal().query(
        QStringLiteral("SELECT COUNT(anotacaos.id) as TOTAL FROM anotacaos LEFT JOIN anotacao_enviados "
                       "ON anotacaos.id = anotacao_enviados.anotacao_id WHERE anotacao_enviados.usuario_id = :usuariopara_id "
                       "AND dataemitiraviso BETWEEN :dataemitiravisoinicial AND :dataemitiravisofinal "
                       "AND anotacao_enviados.lido = 'Não'"),
        {{QStringLiteral("usuariopara_id"), UsuarioId},
         {QStringLiteral("dataemitiravisoinicial"), hoje.value(QStringLiteral("inicio"))},
         {QStringLiteral("dataemitiravisofinal"), hoje.value(QStringLiteral("fim"))}});
    // COUNT gives a row even when nothing matches, so the number decides, not the presence of a
    // row.
    return linha.next() && linha.value(0).toLongLong() > 0;
}

QString TServidorUsuario::Redes(QString Conta)
{
    SessaoServidor::ExigirLogin();
    // An empty Conta gets past this only when the session's own account is empty too, which is the
    // local case handled next.
    if (Conta != DestinoBanco::Conta(SessaoServidor::Destino()))
        throw AppError(QStringLiteral("A conta desta sessão não pode consultar as redes de outra conta."));
    if (Conta.isEmpty())
        return {}; // a local profile belongs to no account
    // Opened after the checks, so a refused call or a local profile never reaches the central
    // database.
    const auto central = ConexaoCentralConfigurar();
    // Grouped by id and name: the name alone fails where the server demands full grouping.
    Reader linhas = central->query(QStringLiteral("SELECT redes.id AS id, redes.nome AS nome FROM redes INNER JOIN rede_parceiros "
                                                  "ON redes.id = rede_parceiros.rede_id WHERE rede_parceiros.conta = :conta "
                                                  "AND ((redes.status <> 'Inativo') AND (rede_parceiros.status <> 'Inativo')) "
                                                  "GROUP BY redes.id, redes.nome ORDER BY redes.nome"),
                                   {{QStringLiteral("conta"), Conta}});
    // Networks 3 "Norte" and 7 "Sul" come out as "3|Norte;7|Sul". No active network gives an empty
    // text, the same answer a local profile gets.
    QStringList redes;
    while (linhas.next())
        redes.append(linhas.value(0).toString() + QLatin1Char('|') + linhas.value(1).toString());
    return redes.join(QLatin1Char(';'));
}

// The namespace qualifier is needed in this and the next two methods: the bare name would find the
// member itself, not the function that takes a connection.
qint32 TServidorUsuario::UsuarioIdServidor(QString Login)
{
    SessaoServidor::ExigirLogin();
    return UsuarioServidor::UsuarioIdServidor(SessaoServidor::ConexaoPrincipal(), Login);
}

bool TServidorUsuario::UsuarioExisteServidor(QString Login)
{
    SessaoServidor::ExigirLogin();
    return UsuarioServidor::UsuarioExisteServidor(SessaoServidor::ConexaoPrincipal(), Login);
}

bool TServidorUsuario::VerificarSairServidor()
{
    SessaoServidor::ExigirLogin();
    return UsuarioServidor::VerificarSairServidor(SessaoServidor::ConexaoPrincipal());
}

// A read, change and write of the whole settings document, in which JsonConfiguracao is only
// parsed and its content never stored.
void TServidorUsuario::AtualizacaoExibir(bool Exibir, qint32 UsuarioId, QString JsonConfiguracao)
{
    SessaoServidor::ExigirProprioUsuario(UsuarioId);
    Json::parseObject(JsonConfiguracao); // the caller's copy is still checked as a document
    // Only the flag is the caller's to change: the rest is taken from the stored row, so a settings
    // text sent here cannot carry settings the users' screen keeps for administrators.
    Connection &banco = SessaoServidor::ConexaoPrincipal();
    Reader guardada = banco.query(QStringLiteral("SELECT configuracoes FROM usuarios WHERE id = :id"), {{QStringLiteral("id"), UsuarioId}});
    // A missing row, a null column and blank text all end as an empty string, which the next line
    // turns into an empty object so the flag can be set on a user without settings.
    const QString texto = guardada.next() ? guardada.value(0).toString().trimmed() : QString();
    Json::Value configuracao = Json::parseObject(texto.isEmpty() ? QStringLiteral("{}") : texto);
    // For Exibir true the document holds
    // {"Aplicacao":{"Windows":{"Atualizacao":{"Exibir":"Sim"}}}} beside the settings already
    // stored.
    JsonValorDefinir(configuracao, {QStringLiteral("Aplicacao"), QStringLiteral("Windows"), QStringLiteral("Atualizacao")},
                     QStringLiteral("Exibir"), Exibir ? QStringLiteral("Sim") : QStringLiteral("Não"));
    banco.execute(QStringLiteral("UPDATE usuarios SET configuracoes = :configuracoes WHERE id = :id"),
                                               {{QStringLiteral("configuracoes"), Json::dump(configuracao)},
                                                {QStringLiteral("id"), UsuarioId}});
}

// Also binds the chat methods, which are defined in TServidorUsuarioBatePapo.cpp. The name strings
// are separate from the C++ names, so renaming a method does not rename what is registered. The
// three methods under Direito::Livre still call ExigirLogin themselves; keep that call when
// changing them.
void TServidorUsuario::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    registro.registerClass<TServidorUsuario>(nome)
        .method(QStringLiteral("LoginStatusAtualizar"), &TServidorUsuario::LoginStatusAtualizar, Direito::ProprioUsuario())
        .method(QStringLiteral("updateLoginDataHoraAtualizar"), &TServidorUsuario::updateLoginDataHoraAtualizar, Direito::ProprioUsuario())
        .method(QStringLiteral("updateSemRepostaStatusAtualizar"), &TServidorUsuario::updateSemRepostaStatusAtualizar, Direito::Livre())
        .method(QStringLiteral("updateOffline"), &TServidorUsuario::updateOffline, Direito::ProprioUsuario())
        .method(QStringLiteral("updateUsuarioLogados"), &TServidorUsuario::updateUsuarioLogados, Direito::ProprioUsuario())
        .method(QStringLiteral("Logado"), &TServidorUsuario::Logado, Direito::Livre())
        .method(QStringLiteral("AnotacaoPendente"), &TServidorUsuario::AnotacaoPendente, Direito::ProprioUsuario())
        .method(QStringLiteral("Redes"), &TServidorUsuario::Redes, Direito::Livre())
        .method(QStringLiteral("BatePapoSalaIncluir"), &TServidorUsuario::BatePapoSalaIncluir, Direito::ProprioUsuario())
        .method(QStringLiteral("updateBatePapoNovoObter"), &TServidorUsuario::updateBatePapoNovoObter, Direito::ProprioUsuario())
        .method(QStringLiteral("updateBatePapoSalaAtivar"), &TServidorUsuario::updateBatePapoSalaAtivar, Direito::ProprioUsuario())
        .method(QStringLiteral("BatePapoMensagemEnviar"), &TServidorUsuario::BatePapoMensagemEnviar, Direito::ProprioUsuario())
        .method(QStringLiteral("BatePapoUltimaMensagem"), &TServidorUsuario::BatePapoUltimaMensagem, Direito::ProprioUsuario())
        .method(QStringLiteral("BatePapoSalaStatus"), &TServidorUsuario::BatePapoSalaStatus, Direito::ProprioUsuario())
        .method(QStringLiteral("BatePapoDestinatarioNome"), &TServidorUsuario::BatePapoDestinatarioNome, Direito::ProprioUsuario())
        .method(QStringLiteral("BatePapoSalaFinalizar"), &TServidorUsuario::BatePapoSalaFinalizar, Direito::ProprioUsuario())
        .method(QStringLiteral("UsuarioIdServidor"), &TServidorUsuario::UsuarioIdServidor, Direito::Administrador())
        .method(QStringLiteral("UsuarioExisteServidor"), &TServidorUsuario::UsuarioExisteServidor, Direito::Administrador())
        .method(QStringLiteral("VerificarSairServidor"), &TServidorUsuario::VerificarSairServidor, Direito::Administrador())
        .method(QStringLiteral("AtualizacaoExibir"), &TServidorUsuario::AtualizacaoExibir, Direito::ProprioUsuario());
}
