/*
 * Small checks and parameters shared by user server methods; the checks refuse by throwing.
 */
#include "server/services/users/RegrasUsuarios.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/core/SessaoServidor.h"

namespace RegrasUsuarios {

QString StatusPresenca(const QString &status)
{
    // The comparison is exact, so "online" or a padded "ONLINE " is refused.
    if (status != QLatin1String("ONLINE") && status != QLatin1String("OFFLINE"))
        throw AppError(QStringLiteral("Situação de presença inválida: \"%1\". Use ONLINE ou OFFLINE.").arg(status));
    return status;
}

void ExigirPresencaPropria(Connection &conexao, qint32 presencaId)
{
    // Comes first, so that even an unknown id requires a login.
    SessaoServidor::ExigirLogin();
    Reader linha = conexao.query(QStringLiteral("SELECT usuario_id FROM usuario_logados WHERE id = :id"),
                                 {{QStringLiteral("id"), presencaId}});
    if (linha.next())
        SessaoServidor::ExigirProprioUsuario(linha.value(0).toInt());
}

QVariantMap Hoje()
{
    // Read once, so both bounds belong to the same day even around midnight.
    const QDate hoje = Clock::today();
    return {{QStringLiteral("inicio"), hoje.startOfDay()}, {QStringLiteral("fim"), hoje.endOfDay()}};
}

} // namespace RegrasUsuarios
