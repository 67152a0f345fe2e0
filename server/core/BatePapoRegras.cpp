/*
 * Limits chat data to the rooms a user takes part in, in two ways. CondicoesVisiveis gives SQL
 * conditions that filter rows, while ExigirParticipante asks the database about one room and
 * throws. AntesAbrir takes the room from a provider's parameters and the user from the session,
 * then leaves the decision to ExigirParticipante.
 */
#include "server/core/BatePapoRegras.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/core/SessaoServidor.h"

namespace BatePapoRegras {

QHash<QString, QString> CondicoesVisiveis(qint32 usuarioId)
{
    // The id is an integer, so it can stand in the text unquoted, and the conditions need no
    // parameter from the query they join.
    const QString salas = QStringLiteral("SELECT batepapo_sala_id FROM batepapo_sala_usuarios WHERE usuario_id = %1").arg(usuarioId);
    return {{QStringLiteral("batepapos"), QStringLiteral("batepapo_sala_id IN (%1)").arg(salas)},
            {QStringLiteral("batepapo_sala_usuarios"), QStringLiteral("batepapo_sala_id IN (%1)").arg(salas)},
            {QStringLiteral("batepapo_salas"), QStringLiteral("id IN (%1)").arg(salas)}};
}

void ExigirParticipante(Connection &conexao, qint32 usuarioId, qint32 salaId)
{
    // The identity is settled before the query, so nobody learns of another user's rooms through
    // this check.
    SessaoServidor::ExigirProprioUsuario(usuarioId);
    Reader linha = conexao.query(QStringLiteral("SELECT COUNT(*) FROM batepapo_sala_usuarios "
                                                "WHERE batepapo_sala_id = :sala AND usuario_id = :usuario"),
                                 {{QStringLiteral("sala"), salaId}, {QStringLiteral("usuario"), usuarioId}});
    if (!linha.next() || linha.value(0).toLongLong() == 0)
        throw AppError(QStringLiteral("Esta sessão não participa desta sala de bate-papo."));
}

bool Regido(const QString &provider)
{
    return provider.compare(QLatin1String("dspBatePapoConversa"), Qt::CaseInsensitive) == 0;
}

void AntesAbrir(Connection &conexao, const QVariantMap &parametros)
{
    SessaoServidor::ExigirLogin();
    QVariant sala;
    // The map's own lookup is case sensitive, so the keys are walked to accept "SALA_ID" as well
    // as "sala_id".
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        if (it.key().compare(QLatin1String("sala_id"), Qt::CaseInsensitive) == 0)
            sala = it.value();
    bool numero = false;
    // A missing parameter becomes an empty text and fails the conversion like "abc" does, while "
    // 12 " gives room 12.
    const qint32 salaId = sala.toString().trimmed().toInt(&numero);
    if (!numero)
        throw AppError(QStringLiteral("Esta sessão não participa desta sala de bate-papo."));
    ExigirParticipante(conexao, SessaoServidor::UsuarioId(), salaId);
}

} // namespace BatePapoRegras
