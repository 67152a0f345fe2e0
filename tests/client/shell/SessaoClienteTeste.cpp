/*
 * Builds a logged-in client session in a fixed order: connection, optional change of database,
 * password check, data modules, the user's row, then the rights. The password check yields the
 * user id that the later steps look up and publish in the globals. An exception in a late step
 * leaves the new connection in the caller's pointer.
 */
#include "tests/client/shell/SessaoClienteTeste.h"

#include "client/shell/Globais.h"
#include "client/shell/LoginPassos.h"
#include "client/shell/ServidorProxy.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/TransportPassword.h"
#include "server/shared/TLogin.h"
#include "tests/support/TestServer.h"

#include <stdexcept>

void SessaoClienteEntrar(std::unique_ptr<TSM> &sm, std::unique_ptr<ModulosCliente> &modulos, quint16 porta, const QString &conta,
                         const QString &login, const QString &senha, const QString &destino)
{
    // The modules go before the connection because they were built on the one sm holds.
    modulos.reset();
    sm.reset();
    TSM::Parametros p;
    p.conexao = clientOptions(porta, conta + QLatin1Char('|') + login.toLower() + QStringLiteral("|PRINCIPAL"),
                              QString::fromLatin1(TransportPassword::Default));
    sm = std::make_unique<TSM>(p);
    sm->Conectar();
    if (!destino.isEmpty())
        sm->Configuracao().ConectarBancoDados(destino);
    const TLogin::Acesso acesso = TLogin::VerificarSenha(sm->Conexao(), login, senha, 0);
    modulos = std::make_unique<ModulosCliente>(sm->Conexao());
    ClientDataSet &usuario = modulos->DMO().dataSet(QStringLiteral("cdsUsuario"));
    usuario.open();
    // locate also makes the row current, and the group id handed to DireitosCarregar below is read
    // from it.
    if (!usuario.locate(QStringLiteral("ID"), {acesso.UsuarioId}))
        throw std::runtime_error("the logged-in user's row is not in cdsUsuario");
    Globais().UsuarioId = acesso.UsuarioId;
    LoginPassos::DireitosCarregar(*modulos, acesso.UsuarioId, usuario.value(QStringLiteral("USUARIO_GRUPO_ID")));
}
