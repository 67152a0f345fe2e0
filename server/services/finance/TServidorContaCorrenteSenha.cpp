#include "server/services/finance/TServidorContaCorrente.h"

#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/core/SenhaArmazenada.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TscServerContainer.h"

bool TServidorContaCorrente::SenhaConferir(qint32 ContaCorrenteId, const QString &Senha)
{
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    Reader conta = conexao.query(QStringLiteral("SELECT senha FROM contacorrentes WHERE id = :id"),
                                 {{QStringLiteral("id"), ContaCorrenteId}});
    if (!conta.next())
        throw AppError(QStringLiteral("Conta corrente não encontrada."));
    const QString armazenada = conta.isNull(QStringLiteral("senha")) ? QString() : conta.value(0).toString();
    if (armazenada.isEmpty())
        return true;
    // No password asks only whether the account has one (its screen asks at every account it
    // shows): nothing is guessed, nothing counts.
    if (Senha.isEmpty())
        return false;
    // Guesses wait and lock as a login's do: per account, and the waits per session too.
    TentativasLogin::Tentativa tentativa(
        TscServerContainer::instancia().tentativasSenhaConta(), SessaoServidor::Destino() + QLatin1Char('/') + QString::number(ContaCorrenteId),
        TscServerContainer::SessaoNome(),
        QStringLiteral("Senha inválida!\r\nMuitas tentativas sem sucesso: aguarde alguns minutos para tentar novamente."));
    if (!SenhaArmazenadaConfere(conexao, QStringLiteral("contacorrentes"), ContaCorrenteId, armazenada, Senha)) {
        tentativa.Falhou();
        return false;
    }
    tentativa.Acertou();
    return true;
}

void TServidorContaCorrente::SenhaRemover(qint32 ContaCorrenteId, const QString &Senha)
{
    if (!SenhaConferir(ContaCorrenteId, Senha))
        throw AppError(QStringLiteral("Senha inválida!\r\nA senha desta conta corrente não foi removida."));
    SessaoServidor::ConexaoPrincipal().execute(QStringLiteral("UPDATE contacorrentes SET senha = NULL WHERE id = :id"),
                                               {{QStringLiteral("id"), ContaCorrenteId}});
}
