/*
 * Answers the notification polls: counts and highest ids of properties and pre-registrations, the
 * notes due for a user within a time window, and the text of one note. The four numeric methods
 * end in numero, which requires a login and turns the first column of the first row into an
 * integer. The two note methods do their own checks against the session's user, since their
 * arguments come from the client. All queries run on the session's ConexaoRest connection.
 */
#include "server/services/users/TServidorNotificacoes.h"

#include "common/TelasSistema.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/core/ConsultaServidor.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/Direito.h"
#include "server/core/SessaoServidor.h"

#include <QDateTime>

namespace {

// Gives 0 both when the query has no row and when its value is null, so an empty table needs no
// special case in the callers.
qint32 numero(const QString &sql, const QVariantMap &parametros = {})
{
    SessaoServidor::ExigirLogin();
    Reader linha = SessaoServidor::ConexaoRest().query(sql, parametros);
    return linha.next() ? linha.value(0).toInt() : 0;
}

// The highest id of the table's rows that meet the condition (none: 0).
qint32 ultimoId(const QString &tabela, const QString &condicao, const QVariantMap &parametros = {})
{
    const QString onde = condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao;
    // The row limit is written differently: MySQL takes LIMIT 1 at the end, while the other branch
    // uses Firebird's FIRST 1 right after SELECT.
    const bool mysql = SessaoServidor::ConexaoRest().kind() == DatabaseKind::MySQL;
    return numero(mysql ? QStringLiteral("SELECT id FROM %1%2 ORDER BY id DESC LIMIT 1").arg(tabela, onde)
                        : QStringLiteral("SELECT FIRST 1 id FROM %1%2 ORDER BY id DESC").arg(tabela, onde),
                  parametros);
}

// The key must match the :corretor_id placeholder in the conditions of both pre-registration
// methods.
QVariantMap corretor(qint32 corretoId)
{
    return {{QStringLiteral("corretor_id"), corretoId}};
}

// Accepts just this 24-hour pattern, seconds included. An impossible date such as 30 February is
// refused as well as a wrong layout.
QDateTime dataLida(const QString &texto)
{
    const QDateTime data = QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!data.isValid())
        throw AppError(QStringLiteral("Data inválida: \"%1\". Use o formato aaaa-mm-dd hh:mm:ss.").arg(texto));
    return data;
}

} // namespace

qint32 TServidorNotificacoes::updateImoveisPendenteQtd()
{
    return numero(QStringLiteral("SELECT COUNT(id) AS total FROM imovels WHERE STATUS = 'Pendente'"));
}

qint32 TServidorNotificacoes::updateImoveisPendenteUltimoId()
{
    // With no condition the WHERE is left out, so the id comes from the whole table, whatever the
    // STATUS of its rows.
    return ultimoId(QStringLiteral("imovels"), QString());
}

qint32 TServidorNotificacoes::updatePreCadastroPendenteQtd(qint32 CorretoId)
{
    const QString sql = QStringLiteral("SELECT COUNT(id) AS total FROM precadastros WHERE STATUS = 'Pendente'");
    // Zero or a negative CorretoId means no filter: the pending rows of every corretor_id are
    // counted.
    return CorretoId > 0 ? numero(sql + QStringLiteral(" AND corretor_id = :corretor_id"), corretor(CorretoId)) : numero(sql);
}

qint32 TServidorNotificacoes::updatePreCadastroPendenteUltimoId(qint32 CorretoId)
{
    // Uses the same zero-or-less convention as the count, but does not look at STATUS.
    return CorretoId > 0 ? ultimoId(QStringLiteral("precadastros"), QStringLiteral("corretor_id = :corretor_id"), corretor(CorretoId))
                         : ultimoId(QStringLiteral("precadastros"), QString());
}

DataPacket TServidorNotificacoes::updateMensagensAgendadas(QString UsuarioId, QString DataInicial, QString DataFinal)
{
    // toInt gives 0 for bad text, so this flag is what tells "abc" from a real "0".
    bool numerico = false;
    const qint32 usuario = UsuarioId.trimmed().toInt(&numerico);
    if (!numerico)
        throw AppError(QStringLiteral("Usuário inválido: \"%1\".").arg(UsuarioId));
    // Being a number is not enough: the id sent must be that of the session's user, or the notes
    // of others could be listed.
    SessaoServidor::ExigirProprioUsuario(usuario);
    // The dates are parsed outside the try block, so a bad one keeps its own message instead of
    // the general one below. BETWEEN includes both ends of the window.
    const QVariantMap parametros{{QStringLiteral("usuario_id"), usuario},
                                 {QStringLiteral("inicio"), dataLida(DataInicial)},
                                 {QStringLiteral("fim"), dataLida(DataFinal)}};
    try {
        return ConsultaServidor::Leitor(SessaoServidor::ConexaoRest(),
                           QStringLiteral("SELECT anotacaos.id, assunto FROM anotacaos LEFT JOIN anotacao_enviados "
                                          "ON anotacaos.id = anotacao_enviados.anotacao_id "
                                          "WHERE anotacao_enviados.usuario_id = :usuario_id AND dataemitiraviso BETWEEN :inicio AND :fim "
                                          "ORDER BY dataemitiraviso, anotacaos.id"),
                           parametros);
    } catch (const std::exception &) {
        // Replaces whatever the query threw, so the client sees this text and no database detail.
        throw AppError(QStringLiteral("Erro ao buscar mensagens!"));
    }
}

QString TServidorNotificacoes::updateMensagemAgendadaDescricao(qint32 AnotacaoId)
{
    SessaoServidor::ExigirLogin();
    // enviada counts how often the note was sent to the session's user, which lets one query fetch
    // both the text and what the access check needs.
    Reader nota = SessaoServidor::ConexaoRest().query(
        QStringLiteral("SELECT descricao, usuario_id, (SELECT COUNT(*) FROM anotacao_enviados WHERE anotacao_id = anotacaos.id "
                       "AND usuario_id = :usuario_id) AS enviada FROM anotacaos WHERE id = :id"),
        {{QStringLiteral("id"), AnotacaoId}, {QStringLiteral("usuario_id"), SessaoServidor::UsuarioId()}});
    // An unknown id gives an empty string, not an error.
    if (!nota.next())
        return {};
    // Being the author or a recipient is enough. For a note written by user 7 and read by user 9,
    // enviada 1 returns the text and enviada 0 throws.
    if (nota.value(1).toInt() != SessaoServidor::UsuarioId() && nota.value(2).toLongLong() == 0)
        throw AppError(QStringLiteral("Esta anotação não foi escrita nem enviada para o usuário desta sessão."));
    return nota.value(0).toString();
}

void TServidorNotificacoes::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    // The web site's new properties and leads, counted for the screens that take them in.
    const Direito Imoveis(TelasSistema::Imovel, Direito::Acao::Consulta);
    const Direito PreCadastros(TelasSistema::PreCadastro, Direito::Acao::Consulta);
    // The quoted names are what callers use. The counters need the consult right on their screen,
    // while the note methods are registered for the user's own data and check ownership in their
    // bodies.
    registro.registerClass<TServidorNotificacoes>(nome)
        .method(QStringLiteral("updateImoveisPendenteQtd"), &TServidorNotificacoes::updateImoveisPendenteQtd, Imoveis)
        .method(QStringLiteral("updateImoveisPendenteUltimoId"), &TServidorNotificacoes::updateImoveisPendenteUltimoId, Imoveis)
        .method(QStringLiteral("updatePreCadastroPendenteQtd"), &TServidorNotificacoes::updatePreCadastroPendenteQtd, PreCadastros)
        .method(QStringLiteral("updatePreCadastroPendenteUltimoId"), &TServidorNotificacoes::updatePreCadastroPendenteUltimoId, PreCadastros)
        .method(QStringLiteral("updateMensagensAgendadas"), &TServidorNotificacoes::updateMensagensAgendadas, Direito::ProprioUsuario())
        .method(QStringLiteral("updateMensagemAgendadaDescricao"), &TServidorNotificacoes::updateMensagemAgendadaDescricao, Direito::ProprioUsuario());
}
