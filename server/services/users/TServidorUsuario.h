#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>

class ServerClassRegistry;

// User presence, the chat between the agency's users and a few user lookups. The methods named
// "update..." answer the desktop's pollers over REST and work on the REST session's connection;
// the others work on the session's main connection. Every method acts for the session's user: a
// user id must be the logged-in user's, a presence row id (cloud mode) one of that user's rows, a
// chat room one the user takes part in. Presence status is "ONLINE" or "OFFLINE" only, and
// presence times come from the server's clock.
class TServidorUsuario {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // Presence. In Firebird the id is the user's (the latest desktop row is meant), in MySQL the
    // presence row's, as the desktop sends them.
    void LoginStatusAtualizar(QString Status, qint32 Usuario_Id);
    // The heartbeat: the presence row's last beat becomes now (Firebird: today's latest row of the user).
    void updateLoginDataHoraAtualizar(qint32 UsuarioId);
    // Rows online whose last beat is older than the minutes get the status; at least 3 minutes.
    // Firebird marks rows of every application, MySQL desktop rows only.
    void updateSemRepostaStatusAtualizar(QString Status, qint32 MinutosSemResposta);
    // "Sim" when the desktop presence row is OFFLINE (its user logged in elsewhere), else "Não".
    QString updateOffline(qint32 UsuarioId);
    // The other users online today: USUARIO_ID, FILA_ORDEM, NOME, DATAHORA (time of the latest
    // login), APLICACAO, in queue order and then by that time.
    DataPacket updateUsuarioLogados(qint32 UsuarioId);
    // Whether any user is online today (the online list shows presence to all).
    bool Logado(qint32 UsuarioId);
    // Whether a note sent to the user warns today and is still unread.
    bool AnotacaoPendente(qint32 UsuarioId);
    // The active partner networks of the session's own account: "id|nome" joined by ";".
    QString Redes(QString Conta);

    // Chat.
    // A room with both users "Novo"; a failure writes nothing and ends in a silent abort.
    void BatePapoSalaIncluir(qint32 UsuarioIdRemetente, qint32 UsuarioIdDestinatario);
    // The user's rooms not opened yet (batepapo_sala_usuarios rows in "Novo").
    DataPacket updateBatePapoNovoObter(qint32 UsuarioId);
    void updateBatePapoSalaAtivar(qint32 UsuarioId, qint32 SalaId);
    // Stored as written (Unicode) with the server's time.
    void BatePapoMensagemEnviar(QString MensagemTexto, qint32 UsuarioId, qint32 SalaId);
    // One row: MAXID, the room's highest message id above the one given, null when none is newer.
    DataPacket BatePapoUltimaMensagem(qint32 UltimaMensagemId, qint32 SalaId);
    // The other participant's status, empty when there is none.
    QString BatePapoSalaStatus(qint32 UsuarioId, qint32 SalaId);
    // The names of the room's other participants joined by ", ".
    QString BatePapoDestinatarioNome(qint32 SalaId, qint32 UsuarioRemetenteId);
    void BatePapoSalaFinalizar(qint32 SalaId, qint32 UsuarioId);

    // Lookups of the users screen (see UsuarioServidor.h) and the release-notes switch.
    qint32 UsuarioIdServidor(QString Login);
    bool UsuarioExisteServidor(QString Login);
    bool VerificarSairServidor();
    // Sets Aplicacao/Windows/Atualizacao/Exibir of the settings document to "Sim" or "Não" and
    // stores the document as the user's settings.
    void AtualizacaoExibir(bool Exibir, qint32 UsuarioId, QString JsonConfiguracao);
};
