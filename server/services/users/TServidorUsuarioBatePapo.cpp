// The chat methods of TServidorUsuario: rooms of two users, their participants' status and messages.

#include "server/services/users/TServidorUsuario.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/core/BatePapoRegras.h"
#include "server/core/ConsultaServidor.h"
#include "server/core/ProximoIdObter.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TransacaoExecutar.h"

#include <QStringList>

namespace {

// Changes one participant's row and leaves the other's alone, so the two sides of a room can
// differ in status. It checks no rights: callers run ExigirParticipante first.
void statusDefinir(Connection &conexao, qint32 salaId, qint32 usuarioId, const QString &status)
{
    conexao.execute(QStringLiteral("UPDATE batepapo_sala_usuarios SET status = :status WHERE batepapo_sala_id = :sala "
                                   "AND usuario_id = :usuario"),
                    {{QStringLiteral("status"), status}, {QStringLiteral("sala"), salaId}, {QStringLiteral("usuario"), usuarioId}});
}

// The rows of the room's other participants.
Reader outrosParticipantes(Connection &conexao, const QString &colunas, qint32 salaId, qint32 usuarioId)
{
    // A column list cannot be a bound parameter, so it is pasted into the text; pass only literals
    // from the code, never caller input. Ordering by id keeps the first row the same between
    // calls.
    return conexao.query(QStringLiteral("SELECT %1 FROM batepapo_sala_usuarios WHERE batepapo_sala_id = :batepapo_sala_id "
                                        "AND usuario_id <> :usuario_id ORDER BY id")
                             .arg(colunas),
                         {{QStringLiteral("batepapo_sala_id"), salaId}, {QStringLiteral("usuario_id"), usuarioId}});
}

} // namespace

// Starts a room's life: each participant's row begins as "Novo", becomes "Ativa" through
// updateBatePapoSalaAtivar and "Finalizada" through BatePapoSalaFinalizar.
void TServidorUsuario::BatePapoSalaIncluir(qint32 UsuarioIdRemetente, qint32 UsuarioIdDestinatario)
{
    SessaoServidor::ExigirProprioUsuario(UsuarioIdRemetente);
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    Reader destinatario = conexao.query(QStringLiteral("SELECT COUNT(*) FROM usuarios WHERE id = :id"),
                                        {{QStringLiteral("id"), UsuarioIdDestinatario}});
    // Talking to oneself is refused because both rows would carry the same user, and
    // outrosParticipantes would then find nobody on the other side.
    if (!destinatario.next() || destinatario.value(0).toLongLong() == 0 || UsuarioIdDestinatario == UsuarioIdRemetente)
        throw AppError(QStringLiteral("Escolha outro usuário do sistema para conversar."));
    // The room and its two participants are written in one transaction, so a failure on the second
    // participant does not leave a room with only one.
    TransacaoExecutar(conexao, [&] {
        // The id is fetched first because the participant rows refer to it: room 41 between users
        // 5 and 8 gives the rows (41, 5, 'Novo') and (41, 8, 'Novo').
        const qint64 salaId = ProximoIdObter(conexao, QStringLiteral("batepapo_salas"));
        conexao.execute(QStringLiteral("INSERT INTO batepapo_salas (id) VALUES (:id)"), {{QStringLiteral("id"), salaId}});
        for (const qint32 usuario : {UsuarioIdRemetente, UsuarioIdDestinatario})
            conexao.execute(QStringLiteral("INSERT INTO batepapo_sala_usuarios (batepapo_sala_id, usuario_id, status) "
                                           "VALUES (:sala, :usuario, 'Novo')"),
                            {{QStringLiteral("sala"), salaId}, {QStringLiteral("usuario"), usuario}});
    });
}

// Reading changes nothing, so each poll returns the same rooms until they are activated. The user
// who opened the room gets it as well, since both rows start as "Novo".
DataPacket TServidorUsuario::updateBatePapoNovoObter(qint32 UsuarioId)
{
    SessaoServidor::ExigirProprioUsuario(UsuarioId);
    return ConsultaServidor::Leitor(SessaoServidor::ConexaoRest(),
                       QStringLiteral("SELECT id, batepapo_sala_id, usuario_id, status FROM batepapo_sala_usuarios "
                                      "WHERE status = 'Novo' AND usuario_id = :usuario_id ORDER BY batepapo_sala_id"),
                       {{QStringLiteral("usuario_id"), UsuarioId}});
}

void TServidorUsuario::updateBatePapoSalaAtivar(qint32 UsuarioId, qint32 SalaId)
{
    Connection &conexao = SessaoServidor::ConexaoRest();
    BatePapoRegras::ExigirParticipante(conexao, UsuarioId, SalaId);
    // Only the caller's row leaves "Novo", so the room stays in the other user's list of new rooms
    // until that user activates it too.
    statusDefinir(conexao, SalaId, UsuarioId, QStringLiteral("Ativa"));
}

void TServidorUsuario::BatePapoMensagemEnviar(QString MensagemTexto, qint32 UsuarioId, qint32 SalaId)
{
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    BatePapoRegras::ExigirParticipante(conexao, UsuarioId, SalaId);
    // The text is bound as a parameter, so quotes in a message need no escaping.
    // BatePapoUltimaMensagem compares these ids to find news, so later messages must get higher
    // ids.
    conexao.execute(QStringLiteral("INSERT INTO batepapos (id, usuario_id, batepapo_sala_id, mensagem, datahora) "
                                   "VALUES (:id, :usuario_id, :batepapo_sala_id, :mensagem, :datahora)"),
                    {{QStringLiteral("id"), ProximoIdObter(conexao, QStringLiteral("batepapos"))},
                     {QStringLiteral("usuario_id"), UsuarioId},
                     {QStringLiteral("batepapo_sala_id"), SalaId},
                     {QStringLiteral("mensagem"), MensagemTexto},
                     {QStringLiteral("datahora"), Clock::now()}});
}

DataPacket TServidorUsuario::BatePapoUltimaMensagem(qint32 UltimaMensagemId, qint32 SalaId)
{
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    // No user id comes as a parameter, so the session's own user is checked as participant; the
    // login check has to come before UsuarioId() is relied on.
    SessaoServidor::ExigirLogin();
    BatePapoRegras::ExigirParticipante(conexao, SessaoServidor::UsuarioId(), SalaId);
    // With messages 10, 12 and 15 in the room, 12 gives 15, while 15 gives a row holding null,
    // because MAX over no rows still returns one.
    return ConsultaServidor::Leitor(conexao,
                       QStringLiteral("SELECT MAX(id) AS MAXID FROM batepapos WHERE batepapo_sala_id = :sala AND id > :ultima"),
                       {{QStringLiteral("sala"), SalaId}, {QStringLiteral("ultima"), UltimaMensagemId}});
}

QString TServidorUsuario::BatePapoSalaStatus(qint32 UsuarioId, qint32 SalaId)
{
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    BatePapoRegras::ExigirParticipante(conexao, UsuarioId, SalaId);
    Reader outro = outrosParticipantes(conexao, QStringLiteral("status"), SalaId, UsuarioId);
    // Only the first of the other participants counts, which is enough for rooms created with two
    // users.
    return outro.next() ? outro.value(0).toString() : QString();
}

// The name comes from a subquery on each participant row, so a participant whose user no longer
// exists still adds an entry, an empty one.
QString TServidorUsuario::BatePapoDestinatarioNome(qint32 SalaId, qint32 UsuarioRemetenteId)
{
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    BatePapoRegras::ExigirParticipante(conexao, UsuarioRemetenteId, SalaId);
    Reader outros = outrosParticipantes(
        conexao, QStringLiteral("(SELECT nome FROM usuarios WHERE id = batepapo_sala_usuarios.usuario_id) AS NOME"), SalaId,
        UsuarioRemetenteId);
    QStringList nomes;
    while (outros.next())
        nomes.append(outros.value(0).toString());
    return nomes.join(QStringLiteral(", "));
}

void TServidorUsuario::BatePapoSalaFinalizar(qint32 SalaId, qint32 UsuarioId)
{
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    BatePapoRegras::ExigirParticipante(conexao, UsuarioId, SalaId);
    // Ends the room for the caller only, and its messages stay. The other side can notice by
    // polling BatePapoSalaStatus, which then returns "Finalizada".
    statusDefinir(conexao, SalaId, UsuarioId, QStringLiteral("Finalizada"));
}
