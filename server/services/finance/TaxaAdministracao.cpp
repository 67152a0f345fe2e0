/*
 * Works out the administration fee of an owner's payout instalment and stores it as a negative
 * payable amount. The calculation reads the instalment's lines with one query, takes the payout
 * line as the base, adds the event lines that count and applies the rate; the write then goes to
 * the event-12 instalment. All steps run on the caller's connection and keep nothing between
 * calls, so a recalculation depends only on the rows it finds.
 */
#include "server/services/finance/TaxaAdministracao.h"

#include "platform/data/Connection.h"

#include <algorithm>

namespace {

struct Linha {
    QString tipodespesa;
    Currency valorparcela;
    Currency acrescimos; // fine + interest + correction
    QString cobraradministracaomensal;
    qint32 evento = 0;
    QString taxalocacaomulta;
};

Currency valorAbsoluto(Currency v)
{
    return v.isNegative() ? -v : v;
}

} // namespace

QString TaxaAdministracaoLinhasSql()
{
    // The RIGHT JOIN keeps payables that have no event. For those the tests on 12 and 11 yield
    // NULL, so only the REPASSE alternative lets them through. Event 12 carries the fee itself:
    // counting it would feed each result into the next. The order by id decides which line is
    // first when there is no payout line.
    return QStringLiteral(
        "SELECT tipodespesa, repasseliberado, valorparcela, multa, juros, atualizacaomonetaria, "
        "coalesce(cobraradministracaomensal, '') AS cobraradministracaomensal, locacao_evento_id, "
        "(SELECT taxalocacaomulta FROM locacaos WHERE id = contapagars.locacao_id) as taxalocacaomulta "
        "FROM locacao_eventos RIGHT JOIN (contapagars INNER JOIN contapagar_parcelas ON contapagars.id = contapagar_parcelas.contapagar_id) "
        "ON locacao_eventos.id = contapagars.locacao_evento_id WHERE contapagars.locacao_id = :locacaoid AND parcela = :parcela "
        "AND proprietario_id = :proprietarioid AND contapagars.tipodespesa <> 'DEPOSITO' "
        "AND NOT (pagamentoadministrado = 'Sim' AND valorparcela < 0) "
        "AND (contapagars.locacao_evento_id <> 12 AND contapagars.locacao_evento_id <> 11 OR (tipodespesa = 'REPASSE')) "
        "ORDER BY contapagar_parcelas.id");
}

Currency TaxaAdministracaoCalcular(Connection &conexao, Currency taxa, qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela)
{
    QList<Linha> linhas;
    Reader r = conexao.query(TaxaAdministracaoLinhasSql(), {{QStringLiteral("locacaoid"), LocacaoId},
                                                             {QStringLiteral("parcela"), Parcela},
                                                             {QStringLiteral("proprietarioid"), ProprietarioId}});
    while (r.next())
        linhas.append({r.value(QStringLiteral("tipodespesa")).toString(), r.currency(QStringLiteral("valorparcela")),
                       r.currency(QStringLiteral("multa")) + r.currency(QStringLiteral("juros")) +
                           r.currency(QStringLiteral("atualizacaomonetaria")),
                       r.value(QStringLiteral("cobraradministracaomensal")).toString(),
                       r.value(QStringLiteral("locacao_evento_id")).toInt(), r.value(QStringLiteral("taxalocacaomulta")).toString()});
    if (linhas.isEmpty())
        return {};

    auto repasse = std::find_if(linhas.cbegin(), linhas.cend(), [](const Linha &l) { return l.tipodespesa == QLatin1String("REPASSE"); });
    const Linha &principal = repasse != linhas.cend() ? *repasse : linhas.first();
    Currency base = principal.valorparcela;
    // An empty or NULL mark also adds the surcharges; only the exact text "Não" leaves them out.
    if (principal.taxalocacaomulta != QStringLiteral("Não"))
        base += principal.acrescimos;
    Currency eventos;
    for (const Linha &l : linhas) {
        if (l.tipodespesa != QLatin1String("EVENTO"))
            continue;
        if (l.cobraradministracaomensal == QLatin1String("Sim"))
            eventos += valorAbsoluto(l.valorparcela);
        if (l.evento == 1 || l.evento == 2)
            base += l.valorparcela;
    }
    // With a payout of 1000 plus 50 of surcharges, an event-5 line of -200 charged monthly, an
    // event-1 line of -100 not charged monthly and a rate of 10, base is 950 and eventos 200, so
    // the fee is 115.
    return (eventos + base) * taxa / qint64(100);
}

// When the owner has no event-12 instalment of that number, MIN gives NULL, the id matches no row
// and nothing is written. The test on ok stands outside the sub-select, so a settled lowest
// instalment is not replaced by the next one.
void TaxaAdministracaoGravar(Connection &conexao, Currency taxaValor, qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela)
{
    // The derived table lets MySQL update the table its sub-select reads.
    conexao.execute(QStringLiteral("UPDATE contapagar_parcelas SET valorparcela = :valortaxaadm WHERE id = (SELECT minid FROM "
                                   "(SELECT MIN(contapagar_parcelas.id) AS minid FROM contapagars INNER JOIN contapagar_parcelas "
                                   "ON contapagars.id = contapagar_parcelas.contapagar_id WHERE contapagars.locacao_id = :locacao_id "
                                   "AND locacao_evento_id = 12 AND proprietario_id = :proprietario_id AND parcela = :parcela "
                                   "AND contapagars.tipodespesa <> 'DEPOSITO') AS minimoid) AND ok = 'Não' "),
                    {{QStringLiteral("valortaxaadm"), QVariant::fromValue((-taxaValor).roundedToCents())},
                     {QStringLiteral("locacao_id"), LocacaoId},
                     {QStringLiteral("proprietario_id"), ProprietarioId},
                     {QStringLiteral("parcela"), Parcela}});
}

// An instalment without lines has a zero fee, and that zero is written too, replacing an earlier
// fee while the row is open.
void TaxaAdministracaoRecalcular(Connection &conexao, Currency taxa, qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela)
{
    TaxaAdministracaoGravar(conexao, TaxaAdministracaoCalcular(conexao, taxa, LocacaoId, ProprietarioId, Parcela), LocacaoId,
                            ProprietarioId, Parcela);
}
