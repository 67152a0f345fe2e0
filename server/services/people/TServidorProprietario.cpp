/*
 * Collects the distinct nationalities found in the owners' table into one "|"-separated text and
 * registers that read for remote calls.
 */
#include "server/services/people/TServidorProprietario.h"

#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/ConsultaServidor.h"
#include "server/core/Direito.h"
#include "server/core/SessaoServidor.h"

#include <QStringList>

QString TServidorProprietario::GetNacionalidades()
{
    QStringList nacionalidades = ConsultaServidor::Textos(
        SessaoServidor::ConexaoPrincipal(),
        QStringLiteral("SELECT DISTINCT(nacionalidade) FROM proprietarios WHERE (nacionalidade <> '') AND (nacionalidade IS NOT NULL)"));
    // QString() equals any empty text, so this drops blank entries that would otherwise leave two
    // separators side by side.
    nacionalidades.removeAll(QString());
    return nacionalidades.join(QLatin1Char('|'));
}

void TServidorProprietario::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    registro.registerClass<TServidorProprietario>(nome).method(QStringLiteral("GetNacionalidades"), &TServidorProprietario::GetNacionalidades, Direito::Livre());
}
