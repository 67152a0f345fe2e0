/*
 * Posts the receiving side of a transfer between accounts and answers questions about bank
 * entries: the balance before a moment, and the account and day of one entry. Posting goes from
 * JSON to a record, then through the checks on the destination account, and only then to the
 * insert. The stored balance is not touched here, so the caller must have the account's balance
 * recomputed after posting.
 */
#include "server/services/finance/TServidorContaCorrenteLancamento.h"

#include "platform/core/BrFormat.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/ConsultaServidor.h"
#include "server/services/finance/DireitosFinanceiro.h"
#include "server/core/ProximoIdObter.h"
#include "server/core/SessaoServidor.h"
#include "server/services/finance/ConsultasFinanceiro.h"
#include "server/shared/ModuloFinanceiroJson.h"

void TServidorContaCorrenteLancamento::TransferenciaGerarParcela(QString ContaParametro)
{
    // Read before anything touches the database, so a record that cannot be read stops the call
    // with nothing written.
    const auto lancamento = FinanceiroDeJson<TContaCorrenteLancamento>(ContaParametro);
    Connection &conexao = SessaoServidor::ConexaoPrincipal();
    // The money must land in an account that takes it: the database keeps no link to check it.
    Reader destino = conexao.query(QStringLiteral("SELECT inativo FROM contacorrentes WHERE id = :id"),
                                   {{QStringLiteral("id"), lancamento.FContaCorrenteId}});
    // Without this check an unknown account id would leave an entry that belongs to no account.
    if (!destino.next())
        throw AppError(QStringLiteral("A conta de destino da transferência não foi localizada."));
    // Only an exact "Sim" blocks the transfer; a null or other value counts as active.
    if (destino.value(0).toString() == QLatin1String("Sim"))
        throw AppError(QStringLiteral("A conta de destino da transferência está inativa."));
    // The id comes from ProximoIdObter at the moment of the insert; one carried in the JSON is not
    // used. The amount is stored with the sign it arrives with.
    conexao.execute(QStringLiteral("INSERT INTO contacorrente_lancamentos ( id, contacorrente_id, data, operacao, documento, valor, "
                                   "historico) VALUES (:id, :contacorrente_id, :data, :operacao, :documento, :valor, :historico)"),
                    {{QStringLiteral("id"), ProximoIdObter(conexao, QStringLiteral("contacorrente_lancamentos"))},
                     {QStringLiteral("contacorrente_id"), lancamento.FContaCorrenteId},
                     {QStringLiteral("data"), lancamento.FData},
                     {QStringLiteral("operacao"), lancamento.FOperacao},
                     {QStringLiteral("documento"), lancamento.FDocumento},
                     {QStringLiteral("valor"), QVariant::fromValue(lancamento.FValor)},
                     {QStringLiteral("historico"), lancamento.FHistorico}});
}

QString TServidorContaCorrenteLancamento::SaldoAnterior(qint32 ContaCorrenteId, QString DataInicial)
{
    // The time part only decides whether the day itself counts. "10/03/2024" gives the limit
    // 10/03, which leaves out the entries of the 10th; "10/03/2024 08:00:00" gives 11/03, which
    // takes them in.
    const std::optional<QDateTime> momento = BrFormat::parseDateTime(DataInicial);
    if (!momento)
        throw AppError(QStringLiteral("\"%1\" não é uma data válida.").arg(DataInicial));
    // Entries are dated by day: one of the moment's own day is before it once the day has begun.
    const QDate limite = momento->time() == QTime(0, 0) ? momento->date() : momento->date().addDays(1);
    // The comparison is strict, so the limit must be the first day left out, as computed above.
    return ValorTexto(SomaConsultar(SessaoServidor::ConexaoPrincipal(),
                                    QStringLiteral("SELECT SUM(valor) as saldoanterior FROM contacorrente_lancamentos "
                                                   "WHERE contacorrente_id = :id AND data < :datainicial"),
                                    {{QStringLiteral("id"), ContaCorrenteId}, {QStringLiteral("datainicial"), limite}}));
}

DataPacket TServidorContaCorrenteLancamento::InformacaoContaCorrente(qint32 ContaCorrenteLancamentoId)
{
    // An id without an entry selects no row; that is not raised as an error here.
    return ConsultaServidor::Leitor(SessaoServidor::ConexaoPrincipal(),
                                    QStringLiteral("SELECT contacorrente_id, data FROM contacorrente_lancamentos WHERE id = :id"),
                                    {{QStringLiteral("id"), ContaCorrenteLancamentoId}});
}

void TServidorContaCorrenteLancamento::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorContaCorrenteLancamento;
    using namespace DireitosFinanceiro;
    using A = Direito::Acao;
    // An entry's account and day can be read with the consultation right on either of two screens,
    // while posting a transfer asks for the inclusion right on the accounts screen.
    registro.registerClass<T>(nome)
        .method(QStringLiteral("TransferenciaGerarParcela"), &T::TransferenciaGerarParcela, Direito(TelasSistema::Contas, A::Inclusao))
        .method(QStringLiteral("SaldoAnterior"), &T::SaldoAnterior, Direito(TelasSistema::Contas, A::Consulta))
        .method(QStringLiteral("InformacaoContaCorrente"), &T::InformacaoContaCorrente, Direito(TelasSistema::Contas, A::Consulta).Ou(TelasSistema::CentralRelacionamento, A::Consulta));
}
