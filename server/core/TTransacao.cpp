#include "server/core/TTransacao.h"

#include "platform/data/Connection.h"
#include "server/core/SessaoServidor.h"

void TTransacao::Iniciar()
{
    SessaoServidor::ExigirLogin();
    SessaoServidor::ConexaoPrincipal().begin();
}

void TTransacao::Finalizar()
{
    SessaoServidor::ExigirLogin();
    SessaoServidor::ConexaoPrincipal().commit();
}

void TTransacao::Cancelar()
{
    SessaoServidor::ExigirLogin();
    if (Connection *conexao = SessaoServidor::ConexaoPrincipalSeHouver())
        conexao->rollback();
}
