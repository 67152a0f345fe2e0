/*
 * Keeps bank and cash accounts through single statements on the session's main connection:
 * recomputes a balance, opens an account for a payment means, and takes an account out of the cash
 * flow. The balance is a stored copy of the entries' sum, so code that posts or changes entries
 * must ask for it again afterwards. Registrar ties each method to the right it demands, including
 * the two password methods, whose bodies are in TServidorContaCorrenteSenha.cpp.
 */
#include "server/services/finance/TServidorContaCorrente.h"

#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "server/services/finance/DireitosFinanceiro.h"
#include "server/core/ProximoIdObter.h"
#include "server/core/SessaoServidor.h"

namespace {

// The width of contacorrentes.conta, which holds the payment means' name.
constexpr int ContaLargura = 15;

} // namespace

void TServidorContaCorrente::AtualizarSaldoServidor(qint32 ContaCorrenteId)
{
    // Summed from the entries rather than adjusted by a difference, so a repeated call gives the
    // same result: entries of 100 and -30 leave 70, whatever saldo held before.
    SessaoServidor::ConexaoPrincipal().execute(
        QStringLiteral("UPDATE contacorrentes SET saldo = (SELECT COALESCE(SUM(valor), 0) FROM contacorrente_lancamentos "
                       "WHERE contacorrente_id = :id) WHERE id = :id"),
        {{QStringLiteral("id"), ContaCorrenteId}});
}

qint32 TServidorContaCorrente::CriarContaCorrente(QString MeioPagamento)
{
    // Only the blank test trims. The length is measured on the text as it will be stored, so 14
    // letters followed by two spaces count as 16 and are refused.
    if (MeioPagamento.trimmed().isEmpty() || MeioPagamento.size() > ContaLargura)
        throw AppError(QStringLiteral("O nome do meio de pagamento deve ter de 1 a %1 caracteres: \"%2\".").arg(ContaLargura).arg(MeioPagamento));
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    // Taken before the insert because it is both the new row's key and the answer to the caller.
    const qint32 id = qint32(ProximoIdObter(conexao, QStringLiteral("contacorrentes")));
    conexao.execute(QStringLiteral("INSERT INTO contacorrentes(id, banco_id, moeda_id, conta, agencia, dataabertura, saldoinicial, "
                                   "saldo, senha, inativo, fluxocaixa) VALUES (:id, 10, 1, :meiopagamento, 0, :dataabertura, 0, 0, "
                                   "NULL, 'Não', 'Sim')"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("meiopagamento"), MeioPagamento},
                     {QStringLiteral("dataabertura"), Clock::today()}});
    return id;
}

void TServidorContaCorrente::AtualizarStatusFluxoCaixa(qint32 ContaCorrenteId)
{
    // One way only: no method here sets the flag back to 'Sim'.
    SessaoServidor::ConexaoPrincipal().execute(QStringLiteral("UPDATE contacorrentes SET fluxocaixa = 'Não' WHERE id = :id"),
                                               {{QStringLiteral("id"), ContaCorrenteId}});
}

void TServidorContaCorrente::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorContaCorrente;
    using namespace DireitosFinanceiro;
    using A = Direito::Acao;
    registro.registerClass<T>(nome)
        .method(QStringLiteral("AtualizarSaldoServidor"), &T::AtualizarSaldoServidor, Documentos(A::Consulta))
        .method(QStringLiteral("CriarContaCorrente"), &T::CriarContaCorrente, Direito::Administrador())
        .method(QStringLiteral("AtualizarStatusFluxoCaixa"), &T::AtualizarStatusFluxoCaixa, Direito(TelasSistema::Contas, A::Alteracao))
        .method(QStringLiteral("SenhaConferir"), &T::SenhaConferir, Direito(TelasSistema::Contas, A::Consulta))
        .method(QStringLiteral("SenhaRemover"), &T::SenhaRemover, Direito(TelasSistema::Contas, A::Alteracao));
}
