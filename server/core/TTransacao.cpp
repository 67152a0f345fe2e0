/*
 * Gives the client begin, commit and rollback on its session's main connection as three registered
 * methods, each checking the login before it touches the connection.
 */
#include "server/core/TTransacao.h"

#include "platform/data/Connection.h"
#include "server/core/Direito.h"
#include "server/core/SessaoServidor.h"
#include "platform/rpc/server/ServerClassRegistry.h"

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
    // Asks only for a connection that already exists, so cancelling in a session without one does
    // nothing.
    if (Connection *conexao = SessaoServidor::ConexaoPrincipalSeHouver())
        conexao->rollback();
}

void TTransacao::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    registro.registerClass<TTransacao>(nome)
        .method(QStringLiteral("Iniciar"), &TTransacao::Iniciar, Direito::Livre())
        .method(QStringLiteral("Finalizar"), &TTransacao::Finalizar, Direito::Livre())
        .method(QStringLiteral("Cancelar"), &TTransacao::Cancelar, Direito::Livre());
}
