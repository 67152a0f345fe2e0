/*
 * Decides whether the program may start on the dates it is given. ServidorData turns the server's
 * text into a date, and Verificar compares that date with the computer's and the last access,
 * giving back either nothing or the full text to show. Neither keeps any state.
 */
#include "client/shell/GuardaData.h"

#include "platform/core/Errors.h"

#include <QDateTime>

namespace GuardaData {

QDate ServidorData(const QString &servidorHora)
{
    // The format is explicit, so day and month cannot swap under another locale. The time must
    // parse too, though only the date is returned.
    const QDateTime momento = QDateTime::fromString(servidorHora, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (!momento.isValid())
        throw AppError(QStringLiteral("O servidor informou uma data em formato inesperado: \"%1\".").arg(servidorHora));
    return momento.date();
}

std::optional<QString> Verificar(const QDate &servidor, const QDate &hoje, const QDate &ultimoAcesso)
{
    // Both conditions must hold. With server and computer on day 10, a last access on day 10 or
    // none at all passes, while one on day 11 gives the message; a computer on day 9 or 11 gives
    // it whatever the last access.
    if (hoje == servidor && (!ultimoAcesso.isValid() || servidor >= ultimoAcesso))
        return std::nullopt;
    const QString formato = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("O último acesso ao sistema ocorreu em: '") + servidor.toString(formato) + QStringLiteral("'.")
           + QStringLiteral("\r\nA data atual '") + hoje.toString(formato) + QStringLiteral("' é menor ou maior que a ")
           + QStringLiteral("data do último acesso.") + QStringLiteral("\r\nAlgumas medidas podem solucionar o problema:")
           + QStringLiteral("\r\n") + QStringLiteral("\r\n")
           + QStringLiteral("1º - Acesse o painel de controle e em 'Data/Hora' altere para ")
           + QStringLiteral("uma data superior a data do último acesso ao sistema.") + QStringLiteral("\r\n")
           + QStringLiteral("2º - Contate o administrador de sistema, para alterar no módulo de ")
           + QStringLiteral("administrador, a data do último acesso.") + QStringLiteral("\r\n") + QStringLiteral("\r\n")
           + QStringLiteral("Para sua segurança a inicialização será abortada.");
}

} // namespace GuardaData
