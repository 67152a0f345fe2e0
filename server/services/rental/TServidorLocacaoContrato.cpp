// TServidorLocacao: fire insurance, commissions, the contract's statuses, payout releases, and the
// readers and totals of the rental forms.
#include "server/services/rental/TServidorLocacao.h"

#include "platform/core/Clock.h"
#include "platform/data/Connection.h"
#include "server/core/ConsultaServidor.h"
#include "server/core/TransacaoExecutar.h"
#include "server/services/finance/ConsultasFinanceiro.h"
#include "server/services/rental/ComandosLocacao.h"
#include "server/shared/ModuloFinanceiroJson.h"

namespace {

// Binding map for the statements whose only placeholder is :locacao_id. It is returned by value,
// so totalDe and TaxaAdmParcelasProprietario can add further placeholders to their own copy.
QVariantMap locacao(qint32 LocacaoId)
{
    return {{QStringLiteral("locacao_id"), LocacaoId}};
}

// Binds by name, so the order in which the placeholders stand in the SQL is free. The arguments
// here are rental first and instalment number second, both plain qint32, and a swapped pair would
// still compile.
QVariantMap locacaoParcela(qint32 LocacaoId, qint32 Parcela)
{
    return {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("parcela"), Parcela}};
}

// Runs on the session's connection, so the readers below see the rows the client has inserted or
// changed in the transaction it still holds open.
DataPacket leitor(const QString &sql, const QVariantMap &parametros)
{
    return ConsultaServidor::Leitor(ConexaoLocacao(), sql, parametros);
}

// For single-amount queries. The ones that may match several lines without summing them carry an
// ORDER BY on the instalment id, so that the line picked does not depend on the database.
QString valor(const QString &sql, const QVariantMap &parametros)
{
    return ValorConsultarTexto(ConexaoLocacao(), sql, parametros);
}

// The rental's receivable instalments summed; the condition picks which, the column what.
const QString Totais = QStringLiteral(
    "SELECT SUM(valorparcela) AS valorparcela, SUM(diferenca) AS diferenca, SUM(juros) AS juros, SUM(multa) AS multa , "
    "SUM(atualizacaomonetaria) AS atualizacaomonetaria, COUNT(*) AS total FROM contarecebers INNER JOIN contareceber_parcelas ON "
    "contarecebers.id = contareceber_parcelas.contareceber_id WHERE locacao_id = :locacao_id");
// Begins with a space and AND because it is appended to a statement that already ends in a WHERE
// condition, both in Totais and in QuantidadeParcelasEmAberto.
const QString EmAberto = QStringLiteral(" AND ok = 'Não'");

// One query serves all the rental totals: condicao is appended to Totais and must be empty or
// start with " AND", and coluna must be one of the aliases selected there.
QString totalDe(qint32 LocacaoId, const QString &condicao, const QString &coluna)
{
    QVariantMap parametros = locacao(LocacaoId);
    // The date is bound only when the condition names :dataatual, so the parameters match the
    // placeholders of the final statement. TotalAReceber and TotalVencido are the two that use it.
    if (condicao.contains(QLatin1String(":dataatual")))
        parametros.insert(QStringLiteral("dataatual"), Clock::today());
    // An aggregate without GROUP BY yields one row even when no instalment matches; its sums are
    // then NULL and its count 0.
    Reader linha = ConexaoLocacao().query(Totais + condicao, parametros);
    return ValorTexto(linha.next() ? linha.currency(coluna) : Currency());
}

// A payable's instalments summed under the condition.
QString repasseTotal(qint32 ContaPagarId, const QString &condicao)
{
    // The condition follows "AND " directly, so it must not begin with AND itself. An OR inside it
    // needs its own parentheses: AND binds tighter, and without them the second half would match
    // instalments of other payables.
    return valor(QStringLiteral("SELECT SUM(valorparcela) AS valorparcela FROM contapagar_parcelas WHERE contapagar_id = :contapagar_id AND ") +
                     condicao,
                 {{QStringLiteral("contapagar_id"), ContaPagarId}});
}

// Shared part of the insurance and commission payables. The caller supplies the SQL and, in
// extras, the columns that differ between them, such as the one holding the payee.
void pagarInserir(const QString &sql, const TContaPagar &conta, const QVariantMap &extras)
{
    // The id comes from the client's record and is not generated here, which lets the client's
    // instalment records name the payable they belong to.
    QVariantMap valores{{QStringLiteral("id"), conta.FId},
                        {QStringLiteral("locacao_id"), conta.FLocacaoId},
                        {QStringLiteral("parcelamento_id"), conta.FParcelamentoId},
                        {QStringLiteral("departamento_id"), conta.FDepartamentoId},
                        {QStringLiteral("documento"), conta.FDocumento},
                        {QStringLiteral("dataemissao"), conta.FDataEmissao},
                        {QStringLiteral("datacompetencia"), conta.FDataCompetencia},
                        {QStringLiteral("valor"), Dinheiro(conta.FValor)},
                        {QStringLiteral("tipodespesa"), conta.FTipoDespesa}};
    // Merging overwrites a key that is already present, so an entry in extras wins over the common
    // value of the same name.
    valores.insert(extras);
    ConexaoLocacao().execute(sql, valores);
}

// The four columns of a plain payable instalment. The settled and released flags and the period
// are not among them, so an insert using this map leaves those columns to the table's defaults.
QVariantMap parcelaValores(const TContaPagarParcela &p)
{
    return {{QStringLiteral("contapagar_id"), p.FContaPagarId},
            {QStringLiteral("vencimento"), p.FVencimento},
            {QStringLiteral("valorparcela"), Dinheiro(p.FValorParcela)},
            {QStringLiteral("parcela"), p.FParcela}};
}

} // namespace

// The payee's id, FCadastroId in the record, goes to outro_id here and to corretor_id in
// ComissaoGerarContaPagar; that column is what tells the two kinds of payee apart. The event and
// account ids are bound as they stand in the record.
void TServidorLocacao::SeguroIncendioGerarContaPagar(QString ContaPagarParametros)
{
    const auto conta = FinanceiroDeJson<TContaPagar>(ContaPagarParametros);
    pagarInserir(QStringLiteral("INSERT INTO contapagars (id, outro_id, locacao_id, locacao_evento_id, parcelamento_id, planoconta_id, "
                                "departamento_id, documento, dataemissao, datacompetencia, valor, tipodespesa) VALUES (:id, :outro_id, "
                                ":locacao_id, :locacao_evento_id, :parcelamento_id, :planoconta_id, :departamento_id, :documento, "
                                ":dataemissao, :datacompetencia, :valor, :tipodespesa)"),
                 conta,
                 {{QStringLiteral("outro_id"), conta.FCadastroId},
                  {QStringLiteral("locacao_evento_id"), conta.FLocacaoEventoId},
                  {QStringLiteral("planoconta_id"), conta.FPlanoContaId}});
}

// Insurance instalments share the beneficiary's insert, so a change to BeneficiarioGerarParcela
// changes what is stored for insurance too.
void TServidorLocacao::SeguroIncendioGerarParcela(QString ContaPagarParcelaParametros)
{
    BeneficiarioGerarParcela(ContaPagarParcelaParametros);
}

DataPacket TServidorLocacao::ComissaoDados(qint32 ImovelId, QString ColaboradorTipo)
{
    // String concatenation is written differently by each database, so the expression is built for
    // the connection's kind and put in the place of %1 in the column list, under the name
    // endereco.
    const QString endereco =
        ConcatenacaoSql(ConexaoLocacao().kind(), {QStringLiteral("tipoendereco"), QStringLiteral("' '"), QStringLiteral("endereco")},
                        QStringLiteral("endereco"));
    // The broker is looked up through the lowest property id bearing the code. If properties 7 and
    // 12 both have code 50, both rows come back and both show the broker of property 7. Without a
    // broker of the requested kind the property row is still returned, with corretor_id NULL.
    return leitor(QStringLiteral("SELECT id, id AS imovel_id, imovel_subtipo_id, codigo , numero, complemento, valorlocacao, status, inativo, "
                                 "locacao , %1 , (SELECT MIN(corretor_id) FROM imovel_comissaos WHERE imovel_id = (SELECT MIN(id) FROM "
                                 "imovels WHERE codigo = :codigo) AND colaboradortipo = :colaboradortipo) AS corretor_id FROM imovels "
                                 "WHERE codigo = :codigo")
                      .arg(endereco),
                  {{QStringLiteral("codigo"), ImovelId}, {QStringLiteral("colaboradortipo"), ColaboradorTipo}});
}

// The column list has no locacao_evento_id, so an event carried by the record is not stored for a
// commission. The account id passes through IdOuNulo, because a commission may come without one.
void TServidorLocacao::ComissaoGerarContaPagar(QString ContaPagarParametro)
{
    const auto conta = FinanceiroDeJson<TContaPagar>(ContaPagarParametro);
    pagarInserir(QStringLiteral("INSERT INTO contapagars (id, corretor_id, locacao_id, parcelamento_id, planoconta_id, departamento_id, "
                                "documento, dataemissao, datacompetencia, valor, tipodespesa) VALUES (:id, :corretor_id, :locacao_id, "
                                ":parcelamento_id, :planoconta_id, :departamento_id, :documento, :dataemissao, :datacompetencia, :valor, "
                                ":tipodespesa)"),
                 conta, {{QStringLiteral("corretor_id"), conta.FCadastroId}, {QStringLiteral("planoconta_id"), IdOuNulo(conta.FPlanoContaId)}});
}

// The instalment refers to its payable through the contapagar_id in the record, the id that was
// given to ComissaoGerarContaPagar.
void TServidorLocacao::ComissaoGerarContaPagarParcelas(QString ContaPagarParcelaParametro)
{
    ConexaoLocacao().execute(QStringLiteral("INSERT INTO contapagar_parcelas  (contapagar_id, vencimento, valorparcela, parcela) VALUES "
                                            "(:contapagar_id, :vencimento, :valorparcela, :parcela)"),
                             parcelaValores(FinanceiroDeJson<TContaPagarParcela>(ContaPagarParcelaParametro)));
}

void TServidorLocacao::TrocaProprietarioImovelAlterar(qint32 ImovelId)
{
    // MySQL reads || as a logical OR by default, hence CONCAT there. COALESCE is needed because
    // joining NULL with text gives NULL, which would lose the suffix. The suffix has 17
    // characters, so 33 kept characters plus 17 make at most 50.
    const QString complemento = ConexaoLocacao().kind() == DatabaseKind::MySQL
                                    ? QStringLiteral("CONCAT(COALESCE(SUBSTRING(complemento, 1, 33), ''), ' - Troca de Prop.')")
                                    : QStringLiteral("COALESCE(SUBSTRING(complemento FROM 1 FOR 33), '')||' - Troca de Prop.'");
    ConexaoLocacao().execute(QStringLiteral("UPDATE imovels SET complemento = %1, inativo = 'Sim' WHERE id = :id").arg(complemento),
                             {{QStringLiteral("id"), ImovelId}});
}

// The text is stored as given. The value 'Ativo' has an effect beyond this table:
// AlterarStatusImovel counts rentals in that status before it touches the property.
void TServidorLocacao::AlterarStatus(QString Status, qint32 LocacaoId)
{
    ConexaoLocacao().execute(QStringLiteral("UPDATE locacaos SET status = :status WHERE id = :id"),
                             {{QStringLiteral("status"), Status}, {QStringLiteral("id"), LocacaoId}});
}

// When a rental is being ended, AlterarStatus has to run first; otherwise that rental still counts
// as active and the property keeps its status.
void TServidorLocacao::AlterarStatusImovel(QString Status, qint32 ImovelId)
{
    // The check sits in the WHERE clause, so check and change are one statement. With an active
    // rental it updates no row, and nothing is reported back to the caller.
    ConexaoLocacao().execute(QStringLiteral("UPDATE imovels SET status = :status WHERE (SELECT COUNT(imovel_id) FROM locacaos WHERE imovel_id = "
                                            ":id AND status = 'Ativo') = 0 AND id = :id"),
                             {{QStringLiteral("status"), Status}, {QStringLiteral("id"), ImovelId}});
}

// The amount arrives as pt_BR text and is parsed by ValorTextoLer before it is bound, so "1234,5"
// reaches the column as a number.
void TServidorLocacao::ImovelValorAtualizar(QString Valor, qint32 ImovelId)
{
    ConexaoLocacao().execute(QStringLiteral("UPDATE imovels SET valorlocacao = :valorlocacao where id = :imovel_id"),
                             {{QStringLiteral("valorlocacao"), Dinheiro(ValorTextoLer(Valor))}, {QStringLiteral("imovel_id"), ImovelId}});
}

// Removes the attachment's row by its own id; no other table is changed here.
void TServidorLocacao::AnexoExcluir(qint32 LocacaoAnexoId)
{
    ConexaoLocacao().execute(QStringLiteral("DELETE FROM locacao_anexos WHERE id = :id"), {{QStringLiteral("id"), LocacaoAnexoId}});
}

// Takes the highest id whatever the rental's status, so the answer may be a contract that has
// already ended. MAX over no rows is NULL, which comes out as 0.
qint32 TServidorLocacao::UltimoContratoId(qint32 ImovelId)
{
    return qint32(ConsultaServidor::Inteiro(ConexaoLocacao(), QStringLiteral("SELECT MAX(id) FROM locacaos WHERE imovel_id = :imovel_id"),
                                            {{QStringLiteral("imovel_id"), ImovelId}}));
}

// BETWEEN includes both ends: with a lowest number of 3 and ParcelaQuantidade 2, instalments 3, 4
// and 5 are released, and 0 releases only the first. Settled instalments are marked too, and none
// is ever set back to "Não". The inner SELECT is wrapped as a derived table because MySQL refuses
// an UPDATE whose subquery reads the updated table directly.
void TServidorLocacao::RepasseLiberarParcelas(qint32 LocacaoId, qint32 ParcelaQuantidade)
{
    // Each payout counts from its own lowest instalment number (the correlated minimum).
    ConexaoLocacao().execute(
        QStringLiteral("UPDATE contapagar_parcelas SET repasseliberado = 'Sim' WHERE id IN (SELECT id FROM (SELECT cpp.id FROM contapagars "
                       "INNER JOIN contapagar_parcelas cpp ON contapagars.id = cpp.contapagar_id WHERE contapagars.locacao_id = :locacao_id "
                       "AND cpp.parcela - (SELECT MIN(m.parcela) FROM contapagar_parcelas m WHERE m.contapagar_id = cpp.contapagar_id) "
                       "BETWEEN 0 AND :quantidade "
                       "AND contapagars.tipodespesa = 'REPASSE') AS repasse)"),
        {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("quantidade"), ParcelaQuantidade}});
}

void TServidorLocacao::AluguelGarantidoLiberarParcelas(qint32 LocacaoId)
{
    Connection &conexao = ConexaoLocacao();
    // The procedure has a different name and call syntax in each database, but both take the
    // rental and then the flag, so the same bindings serve either.
    const QString chamada = conexao.kind() == DatabaseKind::MySQL ? QStringLiteral("CALL repasse_garantidoliberar(:locacao_id, :liberar)")
                                                                  : QStringLiteral("EXECUTE PROCEDURE REPASSELIBERARGARANTIDO(:locacao_id, :liberar)");
    // Both calls go in one unit, so a failure in the second does not leave the rental with only
    // the "Não" call applied.
    TransacaoExecutarPropagar(conexao, [&] {
        // The order matters: "Sim" has to be the last request the procedure receives, since with
        // the pair reversed the final call would be "Não".
        for (const QString &liberar : {QStringLiteral("Não"), QStringLiteral("Sim")})
            conexao.execute(chamada, {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("liberar"), liberar}});
    });
}

// Returns only the open rent instalments, so a rental whose rent is fully settled gives an empty
// packet. Event and deposit receivables are left out by tiporeceita.
DataPacket TServidorLocacao::AluguelParcelas(qint32 LocacaoId)
{
    return leitor(QStringLiteral("SELECT contareceber_parcelas.id, parcela, vencimento,periodoinicio, periodofim, valorparcela, ok, "
                                 "contareceber_id FROM contareceber_parcelas INNER JOIN contarecebers ON contarecebers.id = "
                                 "contareceber_parcelas.contareceber_id WHERE locacao_id = :locacao_id AND tiporeceita = 'LOCACAO' AND "
                                 "ok = 'Não' ORDER BY parcela"),
                  locacao(LocacaoId));
}

// The instalment number comes first here, the reverse of AluguelPago and of the locacaoParcela
// helper.
QString TServidorLocacao::AluguelVencimento(qint32 Parcela, qint32 LocacaoId)
{
    // Several rent receivables of one rental may hold the same number; ordering by instalment id
    // puts the oldest line first and keeps the answer stable.
    return ConsultaServidor::Texto(ConexaoLocacao(),
                                   QStringLiteral("SELECT vencimento FROM contarecebers INNER JOIN contareceber_parcelas ON contarecebers.id = "
                                                  "contareceber_parcelas.contareceber_id WHERE parcela = :parcela AND locacao_id = "
                                                  ":locacao_id AND tiporeceita = 'LOCACAO' ORDER BY contareceber_parcelas.id"),
                                   locacaoParcela(LocacaoId, Parcela));
}

bool TServidorLocacao::AluguelPago(qint32 LocacaoId, qint32 Parcela)
{
    Reader linhas = ConexaoLocacao().query(QStringLiteral("SELECT ok FROM contarecebers INNER JOIN contareceber_parcelas ON contarecebers.ID = "
                                                          "contareceber_parcelas.contareceber_id WHERE locacao_id = :locacao_id AND parcela = "
                                                          ":parcela AND tiporeceita = 'LOCACAO' ORDER BY contareceber_parcelas.id"),
                                           locacaoParcela(LocacaoId, Parcela));
    // Stays false when the rental has no rent line of that number, so a missing instalment counts
    // as unpaid.
    bool pago = false;
    while (linhas.next())
        pago = linhas.value(0).toString() != QStringLiteral("Não");
    // Each row overwrites the previous answer, so the line with the highest instalment id decides:
    // "Não" followed by "Sim" gives true, "Sim" followed by "Não" gives false. Any value other
    // than "Não" counts as paid.
    return pago;
}

// Reads the status stored on the receivable itself; it is not worked out from the instalments.
QString TServidorLocacao::ContaReceberStatus(qint32 ContaReceberId)
{
    return ConsultaServidor::Texto(ConexaoLocacao(), QStringLiteral("SELECT status FROM contarecebers WHERE id = :id"),
                                   {{QStringLiteral("id"), ContaReceberId}});
}

// Gives the highest settled number, not a count: with 1, 2 and 4 settled and 3 still open the
// answer is 4. It is 0 when nothing is settled.
qint32 TServidorLocacao::MaxParcelaQuitada(qint32 ContareceberId)
{
    return qint32(ConsultaServidor::Inteiro(ConexaoLocacao(),
                                            QStringLiteral("SELECT MAX(parcela) AS maxparcela FROM contareceber_parcelas WHERE ok = 'Sim' AND "
                                                           "contareceber_id = :contareceber_id"),
                                            {{QStringLiteral("contareceber_id"), ContareceberId}}));
}

// One row per share of the rental's property, so an owner with two shares appears twice. Shares
// are read as they stand now, not as they were when the contract was made. The owner's data comes
// from subqueries, so a share is listed even if its owner is not found.
DataPacket TServidorLocacao::Proprietarios(qint32 LocacaoId)
{
    return leitor(QStringLiteral("SELECT proprietario_id, porcentagem, taxaadministracao , (SELECT cpfcnpj FROM proprietarios where id = "
                                 "imovel_partilhas.proprietario_id) AS proprietariocpfcnpj , (SELECT nomerazao FROM proprietarios where id = "
                                 "imovel_partilhas.proprietario_id) AS proprietarionomerazao FROM imovel_partilhas INNER JOIN locacaos ON "
                                 "imovel_partilhas.imovel_id = locacaos.imovel_id WHERE locacaos.id = :locacao_id ORDER BY imovel_partilhas.id"),
                  locacao(LocacaoId));
}

// The share is summed in a subquery so that an owner with several shares does not multiply the
// payable: shares of 30 and 20 give one row with 50. The LEFT JOIN keeps a payout without an
// owner, and porcentagem is NULL when the owner has no share in the property.
DataPacket TServidorLocacao::Repasse(qint32 LocacaoId)
{
    return leitor(QStringLiteral("SELECT contapagars.id, contapagars.proprietario_id, tipodespesa, proprietarios.cpfcnpj, proprietarios.nomerazao, "
                                 "(SELECT SUM(porcentagem) FROM imovel_partilhas WHERE imovel_partilhas.proprietario_id = "
                                 "contapagars.proprietario_id AND imovel_partilhas.imovel_id = locacaos.imovel_id) AS porcentagem FROM "
                                 "contapagars INNER JOIN locacaos ON locacaos.id = contapagars.locacao_id LEFT JOIN proprietarios ON "
                                 "proprietarios.id = contapagars.proprietario_id WHERE contapagars.locacao_id = :locacao_id AND tipodespesa = "
                                 "'REPASSE' ORDER BY contapagars.id"),
                  locacao(LocacaoId));
}

// Same payouts in the same order as Repasse, for callers that need just the ids to go on to
// RepasseParcelas.
DataPacket TServidorLocacao::RepasseChavePrimaria(qint32 LocacaoId)
{
    return leitor(QStringLiteral("SELECT id FROM contapagars WHERE locacao_id = :locacao_id AND tipodespesa = 'REPASSE' ORDER BY id"),
                  locacao(LocacaoId));
}

// Lists settled and open instalments alike; ok and repasseliberado tell the caller which state
// each is in.
DataPacket TServidorLocacao::RepasseParcelas(qint32 ContaPagarId)
{
    return leitor(QStringLiteral("SELECT id, parcela, vencimento, valorparcela, ok, repasseliberado FROM contapagar_parcelas WHERE "
                                 "contapagar_id = :contapagar_id ORDER BY parcela"),
                  {{QStringLiteral("contapagar_id"), ContaPagarId}});
}

// If the owner has more than one payout in the rental, their instalments come merged by number, so
// a number can appear more than once.
DataPacket TServidorLocacao::RepasseProprietario(qint32 ProprietarioId, qint32 LocacaoId)
{
    return leitor(QStringLiteral("SELECT vencimento, parcela FROM contapagars INNER JOIN contapagar_parcelas ON contapagars.id = "
                                 "contapagar_parcelas.contapagar_id WHERE locacao_id = :locacao_id AND proprietario_id = :proprietario_id "
                                 "AND tipodespesa = 'REPASSE' ORDER BY parcela"),
                  {{QStringLiteral("locacao_id"), LocacaoId}, {QStringLiteral("proprietario_id"), ProprietarioId}});
}

// No condition and no filter on tiporeceita: events and deposits are summed along with the rent,
// settled or not.
QString TServidorLocacao::Total(qint32 LocacaoId) { return totalDe(LocacaoId, {}, QStringLiteral("valorparcela")); }
QString TServidorLocacao::TotalRecebido(qint32 LocacaoId) { return totalDe(LocacaoId, QStringLiteral(" AND ok = 'Sim'"), QStringLiteral("valorparcela")); }

QString TServidorLocacao::TotalAReceber(qint32 LocacaoId)
{
    // An instalment due today still counts as receivable. With open ones of 100 due yesterday, 200
    // today and 300 tomorrow, this gives 500 and TotalVencido gives 100.
    return totalDe(LocacaoId, EmAberto + QStringLiteral(" AND vencimento >= :dataatual"), QStringLiteral("valorparcela"));
}

// Exact complement of TotalAReceber among open instalments with a due date, so the two never count
// the same one. Change both comparisons together.
QString TServidorLocacao::TotalVencido(qint32 LocacaoId)
{
    return totalDe(LocacaoId, EmAberto + QStringLiteral(" AND vencimento < :dataatual"), QStringLiteral("valorparcela"));
}

// Sums the difference recorded on each open instalment; nothing is derived from the dates or the
// paid amount here.
QString TServidorLocacao::TotalDiferencaEmAberto(qint32 LocacaoId) { return totalDe(LocacaoId, EmAberto, QStringLiteral("diferenca")); }
// Interest as stored on the instalments. It is not recalculated up to today, so it is only as
// current as the last write to those rows.
QString TServidorLocacao::TotalJurosEmAberto(qint32 LocacaoId) { return totalDe(LocacaoId, EmAberto, QStringLiteral("juros")); }

// Like the interest and the fine, a sum of stored values over the open instalments of every
// receivable of the rental.
QString TServidorLocacao::TotalAtualizacaoMonetariaEmAberto(qint32 LocacaoId)
{
    return totalDe(LocacaoId, EmAberto, QStringLiteral("atualizacaomonetaria"));
}

QString TServidorLocacao::TotalMultaEmAberto(qint32 LocacaoId) { return totalDe(LocacaoId, EmAberto, QStringLiteral("multa")); }

// Counts instalments of every receivable, not just rent, over the same rows as the open totals
// above.
qint32 TServidorLocacao::QuantidadeParcelasEmAberto(qint32 LocacaoId)
{
    return qint32(ConsultaServidor::Inteiro(ConexaoLocacao(),
                                            QStringLiteral("SELECT COUNT(*) AS total FROM contarecebers INNER JOIN contareceber_parcelas ON "
                                                           "contarecebers.id = contareceber_parcelas.contareceber_id WHERE locacao_id = "
                                                           ":locacao_id") + EmAberto,
                                            locacao(LocacaoId)));
}

QString TServidorLocacao::TotalDespesas(qint32 LocacaoId)
{
    // A charge qualifies in two ways: its type is EVENTO, with or without an event id, or it has
    // an event id and any type but DEPOSITO. The outer parentheses keep the rental and the open
    // condition applied to both. A LOCACAO receivable tied to an event therefore counts, a deposit
    // tied to one does not.
    return valor(QStringLiteral("SELECT SUM(valorparcela) AS somaevento FROM contarecebers INNER JOIN contareceber_parcelas ON contarecebers.id = "
                                "contareceber_parcelas.contareceber_id WHERE contarecebers.locacao_id = :locacao_id AND "
                                "((contarecebers.tiporeceita = 'EVENTO') OR (contarecebers.locacao_evento_id IS NOT NULL AND "
                                "contarecebers.tiporeceita <> 'DEPOSITO')) AND ok = 'Não'"),
                 locacao(LocacaoId));
}

// Covers a single instalment number where TotalDespesas covers the whole rental. DEPOSITO is
// passed as the type to leave out, and the sum is shared with the finance queries.
QString TServidorLocacao::TotalParcela(qint32 LocacaoId, qint32 Parcela)
{
    return ValorTexto(EventosParcelaSomar(ConexaoLocacao(), LocacaoId, Parcela, QStringLiteral("DEPOSITO")));
}

// Answers one line's amount, not a sum: if several event 13 lines share the number, the one with
// the lowest instalment id is taken.
QString TServidorLocacao::TarifaBancariaValorParcela(qint32 LocacaoId, qint32 Parcela)
{
    return valor(QStringLiteral("SELECT valorparcela from contarecebers inner join contareceber_parcelas on contarecebers.id = "
                                "contareceber_parcelas.contareceber_id where locacao_id = :locacao_id and parcela = :parcela and "
                                "locacao_evento_id = 13 ORDER BY contareceber_parcelas.id"),
                 locacaoParcela(LocacaoId, Parcela));
}

// Reads the payable side, unlike the bank fee above, which is a receivable.
QString TServidorLocacao::TaxaAdmValor(qint32 LocacaoId, qint32 Parcela)
{
    return valor(QStringLiteral("SELECT valorparcela FROM contapagars INNER JOIN contapagar_parcelas ON contapagars.id = "
                                "contapagar_parcelas.contapagar_id WHERE locacao_id = :locacao_id AND parcela = :parcela AND "
                                "locacao_evento_id = 12 ORDER BY contapagar_parcelas.id"),
                 locacaoParcela(LocacaoId, Parcela));
}

// Groups by number, so two fee lines of 40 and 25 on instalment 3 come back as one row with 65.
// Settled and open lines both count, and a number without a fee line has no row.
DataPacket TServidorLocacao::TaxaAdmParcelasProprietario(qint32 LocacaoId, qint32 ProprietarioId)
{
    QVariantMap parametros = locacao(LocacaoId);
    parametros.insert(QStringLiteral("proprietario_id"), ProprietarioId);
    return leitor(QStringLiteral("SELECT contapagar_parcelas.parcela, SUM(contapagar_parcelas.valorparcela) AS valor FROM contapagars "
                                 "INNER JOIN contapagar_parcelas ON contapagars.id = contapagar_parcelas.contapagar_id WHERE "
                                 "contapagars.locacao_id = :locacao_id AND contapagars.proprietario_id = :proprietario_id AND "
                                 "contapagars.locacao_evento_id = 12 GROUP BY contapagar_parcelas.parcela ORDER BY contapagar_parcelas.parcela"),
                  parametros);
}

// Limited to one receivable, whereas TotalRecebido sums the settled instalments of all the
// rental's receivables.
QString TServidorLocacao::TotalAluguelRecebido(qint32 ContaReceberId)
{
    return valor(QStringLiteral("SELECT SUM(valorparcela) AS valorparcela FROM contareceber_parcelas WHERE contareceber_id = :contareceber_id "
                                "AND ok = 'Sim'"),
                 {{QStringLiteral("contareceber_id"), ContaReceberId}});
}

QString TServidorLocacao::RepasseTotalQuitado(qint32 ContaPagarId) { return repasseTotal(ContaPagarId, QStringLiteral("ok = 'Sim'")); }

// What may be paid out now: released to the owner but not yet settled. Open instalments still
// waiting for release are excluded.
QString TServidorLocacao::RepasseLiberadoTotalEmAberto(qint32 ContaPagarId)
{
    return repasseTotal(ContaPagarId, QStringLiteral("ok = 'Não' AND repasseliberado = 'Sim'"));
}

QString TServidorLocacao::RepasseTotalLiberadoOuQuitado(qint32 ContaPagarId)
{
    // Each instalment is one row, so one that is both settled and released is counted once. With
    // 100 settled, 250 released and open, and 400 neither, the result is 350. The parentheses are
    // required by the way repasseTotal appends the condition.
    return repasseTotal(ContaPagarId, QStringLiteral("(ok = 'Sim' OR repasseliberado = 'Sim')"));
}
