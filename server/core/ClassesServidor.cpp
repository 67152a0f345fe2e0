#include "server/core/ClassesServidor.h"

#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/DMD.h"
#include "server/core/DMDA.h"
#include "server/core/DMDC.h"
#include "server/core/DMDF.h"
#include "server/core/DMDO.h"
#include "server/core/DMDR.h"
#include "server/core/DMRedes.h"
#include "server/core/TServidorConfiguracao.h"
#include "server/core/TServidorUtils.h"
#include "server/core/TTransacao.h"

void registrarClassesServidor(ServerClassRegistry &registro)
{
    // Registrations come here in the container's order.
    registro.registerClass<TDMC>(QStringLiteral("TDMC"));
    registro.registerClass<TDMA>(QStringLiteral("TDMA"));
    registro.registerClass<TDM>(QStringLiteral("TDM"));
    registro.registerClass<TDMF>(QStringLiteral("TDMF"));
    registro.registerClass<TDMO>(QStringLiteral("TDMO"));
    registro.registerClass<TDMR>(QStringLiteral("TDMR"));
    registro.registerClass<TServidorUtils>(QStringLiteral("TServidorUtils"))
        .method(QStringLiteral("ServidorVersao"), &TServidorUtils::ServidorVersao)
        .method(QStringLiteral("BancoDadosVersao"), &TServidorUtils::BancoDadosVersao)
        .method(QStringLiteral("ObterId"), &TServidorUtils::ObterId)
        .method(QStringLiteral("ExecutarQuery"), &TServidorUtils::ExecutarQuery)
        .method(QStringLiteral("ScriptExecutar"), &TServidorUtils::ScriptExecutar)
        .method(QStringLiteral("ServidorBancoDados"), &TServidorUtils::ServidorBancoDados)
        .method(QStringLiteral("ServidorConectado"), &TServidorUtils::ServidorConectado)
        .method(QStringLiteral("ServidorDesconectar"), &TServidorUtils::ServidorDesconectar)
        .method(QStringLiteral("ServidorHora"), &TServidorUtils::ServidorHora)
        .method(QStringLiteral("ServidorParametros"), &TServidorUtils::ServidorParametros)
        .method(QStringLiteral("SessaoNome"), &TServidorUtils::SessaoNome)
        .method(QStringLiteral("SessaoId"), &TServidorUtils::SessaoId);
    registro.registerClass<TServidorConfiguracao>(QStringLiteral("TServidorConfiguracao"))
        .method(QStringLiteral("ConectarBancoDados"), &TServidorConfiguracao::ConectarBancoDados)
        .method(QStringLiteral("UsuarioAutenticar"), &TServidorConfiguracao::UsuarioAutenticar)
        .method(QStringLiteral("UsuarioReconectar"), &TServidorConfiguracao::UsuarioReconectar)
        .method(QStringLiteral("ParametrosMySQL"), &TServidorConfiguracao::ParametrosMySQL)
        .method(QStringLiteral("ParametrosFirebird"), &TServidorConfiguracao::ParametrosFirebird)
        .method(QStringLiteral("UsuarioLogar"), &TServidorConfiguracao::UsuarioLogar)
        .method(QStringLiteral("AlterarStatusDemaisUsuarios"), &TServidorConfiguracao::AlterarStatusDemaisUsuarios)
        .method(QStringLiteral("UsuarioComputadorLogado"), &TServidorConfiguracao::UsuarioComputadorLogado)
        .method(QStringLiteral("SenhaValidar"), &TServidorConfiguracao::SenhaValidar)
        .method(QStringLiteral("SenhaAlterar"), &TServidorConfiguracao::SenhaAlterar)
        .method(QStringLiteral("ServidorClienteCompativel"), &TServidorConfiguracao::ServidorClienteCompativel)
        .method(QStringLiteral("VerificarAtualizacao"), &TServidorConfiguracao::VerificarAtualizacao)
        .method(QStringLiteral("CriptografarTexto"), &TServidorConfiguracao::CriptografarTexto);
    registro.registerClass<TTransacao>(QStringLiteral("TTransacao"))
        .method(QStringLiteral("Iniciar"), &TTransacao::Iniciar)
        .method(QStringLiteral("Finalizar"), &TTransacao::Finalizar)
        .method(QStringLiteral("Cancelar"), &TTransacao::Cancelar);
    registro.registerClass<TDMRedes>(QStringLiteral("TDMRedes"));
}
