#include "server/core/BancoPerfil.h"

#include "schema/AgencySchema.h"
#include "server/shared/ConexaoParametros.h"
#include "server/shared/TLogin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ConnectionSettings BancoPerfilPreparar(int perfil)
{
    TLogin login;
    login.LocalizaConfiguracoes();
    const ConnectionSettings configuracao = TConexaoParametros::LerJson(login.ConexaoFirebirdObterDados(perfil)).Configuracao();
    if (configuracao.kind == DatabaseKind::Firebird) {
        const FirebirdLocation local = FirebirdLocation::parse(configuracao.database);
        if (local.isEmbedded() && !local.path.isEmpty() && !QFile::exists(local.path)) {
            QDir().mkpath(QFileInfo(local.path).absolutePath());
            AgencySchema::create(configuracao);
        }
    }
    return configuracao;
}
