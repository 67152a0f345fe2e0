#include "server/services/finance/TServidorContaCorrente.h"

#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/SessaoServidor.h"

void TServidorContaCorrente::AtualizarSaldoServidor(qint32 ContaCorrenteId)
{
    SessaoServidor::ConexaoPrincipal().execute(
        QStringLiteral("UPDATE contacorrentes SET saldo = (SELECT COALESCE(SUM(valor), 0) FROM contacorrente_lancamentos "
                       "WHERE contacorrente_id = :id) WHERE id = :id"),
        {{QStringLiteral("id"), ContaCorrenteId}});
}

void TServidorContaCorrente::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    registro.registerClass<TServidorContaCorrente>(nome).method(QStringLiteral("AtualizarSaldoServidor"),
                                                                &TServidorContaCorrente::AtualizarSaldoServidor);
}
