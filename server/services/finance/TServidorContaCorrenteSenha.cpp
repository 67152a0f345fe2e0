#include "server/services/finance/TServidorContaCorrente.h"

#include "common/SimNao.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "server/core/DireitosSessao.h"
#include "server/core/SenhaArmazenada.h"
#include "server/core/SessaoServidor.h"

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
    return SenhaArmazenadaConfere(conexao, QStringLiteral("contacorrentes"), ContaCorrenteId, armazenada, Senha);
}

void TServidorContaCorrente::SenhaRemover(qint32 ContaCorrenteId, const QString &Senha)
{
    if (DireitosSessao::Atuais().Direito(QStringLiteral("Contas"), QStringLiteral("ALTERACAO")) == Nao)
        throw AppError(QStringLiteral("Não há permissão para 'alteração' de registros!"));
    if (!SenhaConferir(ContaCorrenteId, Senha))
        throw AppError(QStringLiteral("Senha inválida!\r\nA senha desta conta corrente não foi removida."));
    SessaoServidor::ConexaoPrincipal().execute(QStringLiteral("UPDATE contacorrentes SET senha = NULL WHERE id = :id"),
                                               {{QStringLiteral("id"), ContaCorrenteId}});
}
