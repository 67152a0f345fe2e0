/*
 * Answers from a fixed list whether a method may run before login; a method added elsewhere stays
 * refused until its full "class.method" alias is entered here.
 */
#include "server/core/MetodosAntesLogin.h"

#include <QSet>

bool MetodoAntesLoginPermitido(const QString &alias)
{
    // Built once, at the first call, and only read afterwards, so sessions calling at the same
    // time need no lock.
    static const QSet<QString> permitidos = {
        QStringLiteral("TServidorConfiguracao.ConectarBancoDados"),
        QStringLiteral("TServidorConfiguracao.ParametrosFirebird"),
        QStringLiteral("TServidorConfiguracao.UsuarioAutenticar"),
        QStringLiteral("TServidorConfiguracao.UsuarioReconectar"),
        QStringLiteral("TServidorConfiguracao.ServidorClienteCompativel"),
        QStringLiteral("TServidorConfiguracao.VerificarAtualizacao"),
        QStringLiteral("TServidorUtils.ServidorVersao"),
        QStringLiteral("TServidorUtils.BancoDadosVersao"),
        QStringLiteral("TServidorUtils.ServidorBancoDados"),
        QStringLiteral("TServidorUtils.ServidorConectado"),
        QStringLiteral("TServidorUtils.ServidorDesconectar"), // the login form, after a wrong password
        QStringLiteral("TServidorUtils.ServidorHora"),
        QStringLiteral("TServidorUtils.SessaoNome"),
        QStringLiteral("TServidorUtils.SessaoId"),
    };
    return permitidos.contains(alias); // exact, case-sensitive
}
