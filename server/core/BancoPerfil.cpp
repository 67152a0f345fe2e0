/*
 * Finds the connection settings of a local profile and creates its database on a first start.
 * BancoPerfilPreparar loads the INI settings, reads the profile's connection and calls
 * BancoPerfilCriar when an embedded Firebird file is missing. The loaded login goes along because
 * the first user is made from it.
 */
#include "server/core/BancoPerfil.h"

#include "platform/data/Connection.h"
#include "schema/AgencySchema.h"
#include "server/core/PrimeiroUsuario.h"
#include "server/shared/ConexaoParametros.h"
#include "server/shared/TLogin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void BancoPerfilCriar(const ConnectionSettings &configuracao, const TLogin &login)
{
    // The schema and the first user, or no database at all.
    QDir().mkpath(QFileInfo(FirebirdLocation::parse(configuracao.database).path).absolutePath());
    AgencySchema::create(configuracao, [&login](Connection &conexao) { PrimeiroUsuarioCriar(conexao, login); });
}

ConnectionSettings BancoPerfilPreparar(int perfil)
{
    TLogin login;
    login.LocalizaConfiguracoes();
    const ConnectionSettings configuracao = TConexaoParametros::LerJson(login.ConexaoFirebirdObterDados(perfil)).Configuracao();
    if (configuracao.kind == DatabaseKind::Firebird) {
        const FirebirdLocation local = FirebirdLocation::parse(configuracao.database);
        // In other cases, such as a server's database or an empty path, the settings are returned
        // without creating anything.
        if (local.isEmbedded() && !local.path.isEmpty() && !QFile::exists(local.path))
            BancoPerfilCriar(configuracao, login);
    }
    return configuracao;
}
