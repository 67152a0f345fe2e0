/*
 * Translates what a client names as its database into a prefixed destination text, and that text
 * into connection settings. The prefix alone decides the route: an account goes to the central
 * directory, anything else to a local profile. Configuracao adds the wait for the database
 * upgrade, which Parametros leaves out.
 */
#include "server/core/DestinoBanco.h"

#include "platform/core/Errors.h"
#include "server/core/AtualizacaoBanco.h"
#include "server/core/BancoPerfil.h"
#include "server/core/ContaDiretorio.h"

#include <QRegularExpression>

namespace {
const QString PrefixoPerfil = QStringLiteral("perfil:");
const QString PrefixoConta = QStringLiteral("conta:");
} // namespace

namespace DestinoBanco {

QString DeTexto(const QString &bancoDados)
{
    // One to three digits mean a profile, with leading zeros dropped: "007" gives "perfil:7",
    // while "1234" is taken as an account name.
    static const QRegularExpression numero(QStringLiteral("^\\d{1,3}$"));
    if (numero.match(bancoDados).hasMatch())
        return PrefixoPerfil + QString::number(bancoDados.toInt());
    if (bancoDados.trimmed().isEmpty())
        throw AppError(QStringLiteral("Informe a conta para continuar."));
    return PrefixoConta + bancoDados;
}

bool EhPerfil(const QString &destino)
{
    return destino.isEmpty() || destino.startsWith(PrefixoPerfil);
}

QString Conta(const QString &destino)
{
    return destino.startsWith(PrefixoConta) ? destino.mid(PrefixoConta.size()) : QString();
}

ConnectionSettings Parametros(const QString &destino)
{
    if (destino.startsWith(PrefixoConta))
        return ConexaoMySqlObterDados(Conta(destino)).Configuracao();
    return BancoPerfilPreparar(destino.isEmpty() ? 1 : destino.mid(PrefixoPerfil.size()).toInt());
}

ConnectionSettings Configuracao(const QString &destino)
{
    const ConnectionSettings banco = Parametros(destino);
    // Must come before the settings are returned, or the caller could open a database that is
    // still being upgraded.
    AtualizacaoBanco::Aguardar(banco);
    return banco;
}

ConnectionSettings ContaConfiguracao(const QString &conta)
{
    return Configuracao(PrefixoConta + conta);
}

} // namespace DestinoBanco
