/*
 * Registers the payout statement processor with one right, used both for the shared processing
 * methods and for its own DeletarTodos, which clears a session's rows of the statement table.
 */
#include "server/services/documents/TServidorRelatorioRepasse.h"

#include "platform/rpc/server/ServerClassRegistry.h"
#include "common/TelasSistema.h"
#include "server/core/Direito.h"
#include "server/services/documents/RepasseProcessador.h"
#include "server/services/documents/TServidorRelatorio.h"

void TServidorRelatorioRepasse::DeletarTodos(QString SessaoNome, QString)
{
    // The table name is fixed here, so a caller passes only the session name and cannot point the
    // deletion at another table.
    TServidorRelatorio::DeletarDaSessao(QStringLiteral("repasses"), SessaoNome);
}

void TServidorRelatorioRepasse::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorRelatorioRepasse;
    // The payout statements' screen, or the payables' and the rental administration, which print them too.
    const Direito Repasses = Direito::Qualquer(TelasSistema::DemonstrativoRepasse)
                                 .Ou({TelasSistema::ContasPagar, TelasSistema::ContasPagarAberto, TelasSistema::AdministracaoLocacao},
                                     Direito::Acao::Consulta);
    // The shared registration returns an object that takes further methods, so DeletarTodos is
    // chained onto it with the same right.
    RegistrarProcessamento<T>(registro, nome, Repasses)
        .method(QStringLiteral("DeletarTodos"), &T::DeletarTodos, Repasses);
}
