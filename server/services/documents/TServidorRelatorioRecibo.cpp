/*
 * Registers the receipt processor under the given name, with one right that covers the receipts'
 * screen and the other screens that print receipts.
 */
#include "server/services/documents/TServidorRelatorioRecibo.h"

#include "platform/rpc/server/ServerClassRegistry.h"
#include "common/TelasSistema.h"
#include "server/core/Direito.h"
#include "server/services/documents/ReciboProcessador.h"

void TServidorRelatorioRecibo::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorRelatorioRecibo;
    // The receipts' screen, or the finance screens and the rental administration, which print them too.
    const Direito Recibos = Direito::Qualquer(TelasSistema::Recibos)
                                .Ou({TelasSistema::ContasReceber, TelasSistema::ContasReceberAberto, TelasSistema::ContasPagar,
                                     TelasSistema::ContasPagarAberto, TelasSistema::AdministracaoLocacao},
                                    Direito::Acao::Consulta);
    // Nothing is chained after this call: the class offers over the wire just what the shared
    // registration gives it.
    RegistrarProcessamento<T>(registro, nome, Recibos);
}
