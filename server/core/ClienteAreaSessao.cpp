/*
 * Keeps the customer-area binding as a session object and finds it again through the call the
 * thread is running.
 */
#include "server/core/ClienteAreaSessao.h"

#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/server/Session.h"

namespace ClienteAreaSessao {

void Vincular(Session &sessao, const ClienteAreaVinculo &vinculo)
{
    // The session gets its own copy of the binding.
    sessao.setObject(Chave, std::make_shared<ClienteAreaVinculo>(vinculo));
}

const ClienteAreaVinculo *Atual()
{
    const Session *sessao = CallContext::current();
    return sessao ? sessao->object<ClienteAreaVinculo>(Chave) : nullptr;
}

} // namespace ClienteAreaSessao
