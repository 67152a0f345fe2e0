/*
 * Answers the questions behind the income-tax withholding of a rental instalment and removes the
 * tax once posted, all in SQL on the session's main connection. Rental and instalment number
 * together pick the rows. The event id on the document tells them apart: 12 is the administration
 * fee, 18 the tax itself and 2 the bonus. No method keeps state between calls or computes the tax;
 * the caller combines the answers. ExisteIR and EventoExcluir both go by event 18, so what the
 * first finds on the receivable side the second removes.
 */
#include "server/services/finance/TServidorIR.h"

#include "platform/core/BrFormat.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/services/finance/DireitosFinanceiro.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TransacaoExecutar.h"
#include "server/services/finance/ConsultasFinanceiro.h"

namespace {

Connection &conexao()
{
    return SessaoServidor::ConexaoPrincipal();
}

// The keys must match the placeholders :locacao_id and :parcela in the statements below. A
// statement with one more placeholder adds its key to the returned map.
QVariantMap parcelaDaLocacao(qint32 LocacaoId, qint32 Parcela)
{
    return {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("parcela"), Parcela}};
}

} // namespace

// Sums the payable side, where the fee is a document of event 12 under the owner. The owner is
// part of the filter so that, with several owners on one rental, each gets only their own fee.
QString TServidorIR::TaxaAdmValor(qint32 ProprietarioId, qint32 LocacaoId, qint32 Parcela)
{
    QVariantMap parametros = parcelaDaLocacao(LocacaoId, Parcela);
    parametros.insert(QStringLiteral("proprietario_id"), ProprietarioId);
    return ValorTexto(SomaConsultar(conexao(),
                                    QStringLiteral("SELECT SUM(valorparcela) AS TOTAL FROM contapagars INNER JOIN contapagar_parcelas "
                                                   "ON contapagars.id = contapagar_parcelas.contapagar_id WHERE locacao_id = :locacao_id "
                                                   "AND parcela = :parcela AND locacao_evento_id = 12 "
                                                   "AND proprietario_id = :proprietario_id"),
                                    parametros));
}

// Clears the tax from both sides, receivable and payable, but only for the given instalment
// number; the event's other instalments keep their rows.
void TServidorIR::EventoExcluir(qint32 LocacaoId, qint32 Parcela)
{
    Connection &c = conexao();
    const QVariantMap parametros = parcelaDaLocacao(LocacaoId, Parcela);
    TransacaoExecutarPropagar(c, [&] {
        // Each name fills every %1, so "contareceber" gives DELETE FROM contareceber_parcelas
        // WHERE contareceber_id IN (SELECT id FROM contarecebers ...).
        for (const QString &t : {QStringLiteral("contareceber"), QStringLiteral("contapagar")})
            c.execute(QStringLiteral("DELETE FROM %1_parcelas WHERE %1_id IN (SELECT id FROM %1s WHERE locacao_id = :locacao_id "
                                     "AND locacao_evento_id = 18) AND parcela = :parcela")
                          .arg(t),
                      parametros);
    });
}

// With several tenants the lowest id stands for the rental. InquilinoTipoPessoa picks by the same
// MIN, so both answers are about the same person; change them together.
qint32 TServidorIR::InquilinoId(qint32 LocacaoId)
{
    return ValorConsultar(conexao(),
                          QStringLiteral("SELECT MIN(inquilinocomprador_id) AS inquilinocomprador_id FROM locacao_inquilinos "
                                         "WHERE locacao_id = :locacao_id"),
                          {{QStringLiteral("locacao_id"), LocacaoId}})
        .toInt();
}

QString TServidorIR::InquilinoTipoPessoa(qint32 LocacaoId)
{
    return ValorConsultar(conexao(),
                          QStringLiteral("SELECT tfj FROM inquilinocompradors WHERE id = (SELECT MIN(inquilinocomprador_id) "
                                         "FROM locacao_inquilinos WHERE locacao_id = :locacao_id)"),
                          {{QStringLiteral("locacao_id"), LocacaoId}})
        .toString();
}

QString TServidorIR::ProprietarioTipoPessoa(qint32 ProprietarioId)
{
    return ValorConsultar(conexao(), QStringLiteral("SELECT tfj FROM proprietarios WHERE id = :id"),
                          {{QStringLiteral("id"), ProprietarioId}})
        .toString();
}

QString TServidorIR::ParcelaTotalEventos(qint32 LocacaoId, qint32 Parcela, QString FParticipacao)
{
    const double participacao = NumeroTextoLer(FParticipacao);
    // An event-less receivable (the rent itself) cannot pass the inner join with locacao_eventos.
    const Currency soma = SomaConsultar(
        conexao(),
        QStringLiteral("SELECT SUM(valorparcela) AS soma FROM contarecebers INNER JOIN contareceber_parcelas "
                       "ON contarecebers.id = contareceber_parcelas.contareceber_id INNER JOIN locacaos "
                       "ON locacaos.id = contarecebers.locacao_id INNER JOIN locacao_eventos "
                       "ON contarecebers.locacao_evento_id = locacao_eventos.id "
                       "WHERE parcela = :parcela AND locacao_id = :locacao_id AND contarecebers.locacao_evento_id <> 18 "
                       "AND locacao_eventos.eventosomardimob = 'Sim' "
                       // Only a contract that says 'Não' keeps the bonus: an unset choice passes it on, as the
                       // declaration reads it.
                       "AND NOT (COALESCE(locacaos.repassarbonificacao, '') = 'Não' "
                       "AND contarecebers.locacao_evento_id = 2)"),
        parcelaDaLocacao(LocacaoId, Parcela));
    // The share is taken from the sum, not from each event, so no rounding of single events adds
    // up.
    return BrFormat::generalNumber(soma.toDouble() * (participacao / 100));
}

// Both ends of the validity count, so a date equal to validode or validoate still finds its table.
// Where periods overlap, the order puts the lowest id first.
qint32 TServidorIR::IRTabelaId(QString Data)
{
    return ValorConsultar(conexao(),
                          QStringLiteral("SELECT id FROM impostorendatabelas WHERE :data >= validode AND :data <= validoate "
                                         "ORDER BY id"),
                          {{QStringLiteral("data"), DataTextoLer(Data)}})
        .toInt();
}

// The join asks for an instalment of that number, so a document left without one by EventoExcluir
// does not count as posted tax. Only receivables are looked at.
bool TServidorIR::ExisteIR(qint32 LocacaoId, qint32 Parcela)
{
    return ValorConsultar(conexao(),
                          QStringLiteral("SELECT contarecebers.id FROM contarecebers INNER JOIN contareceber_parcelas "
                                         "ON contarecebers.id = contareceber_parcelas.contareceber_id "
                                         "WHERE locacao_id = :locacao_id AND locacao_evento_id = 18 AND parcela = :parcela "
                                         "GROUP BY contarecebers.id"),
                          parcelaDaLocacao(LocacaoId, Parcela))
               .toInt()
           > 0;
}

// EventoExcluir is the one method that writes, hence the only one asking for the right to change;
// the others need the right to consult.
void TServidorIR::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorIR;
    using namespace DireitosFinanceiro;
    using A = Direito::Acao;
    registro.registerClass<T>(nome)
        .method(QStringLiteral("TaxaAdmValor"), &T::TaxaAdmValor, Documentos(A::Consulta))
        .method(QStringLiteral("EventoExcluir"), &T::EventoExcluir, Documentos(A::Alteracao))
        .method(QStringLiteral("InquilinoId"), &T::InquilinoId, Documentos(A::Consulta))
        .method(QStringLiteral("InquilinoTipoPessoa"), &T::InquilinoTipoPessoa, Documentos(A::Consulta))
        .method(QStringLiteral("ProprietarioTipoPessoa"), &T::ProprietarioTipoPessoa, Documentos(A::Consulta))
        .method(QStringLiteral("ParcelaTotalEventos"), &T::ParcelaTotalEventos, Documentos(A::Consulta))
        .method(QStringLiteral("IRTabelaId"), &T::IRTabelaId, Documentos(A::Consulta))
        .method(QStringLiteral("ExisteIR"), &T::ExisteIR, Documentos(A::Consulta));
}
