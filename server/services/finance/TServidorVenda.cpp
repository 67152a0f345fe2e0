/*
 * Creates, reads, totals, changes and deletes the receivable and payable documents of a sale and
 * their instalments, and closes a sale that is transferred. A document is a row of contarecebers
 * or contapagars; its instalments point to it by contareceber_id or contapagar_id, so its id has
 * to be known before they are inserted. The total kept in a document is not derived here: the
 * caller sends it after changing instalments. The column ok ('Sim' settled, 'Não' open) decides
 * what is summed and what may be changed or deleted. Only ParcelasValoresAtualizar opens a
 * transaction itself, so a save made of several calls needs one around them.
 */
#include "server/services/finance/TServidorVenda.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/ConsultaServidor.h"
#include "server/services/finance/DireitosFinanceiro.h"
#include "server/core/SessaoServidor.h"
#include "server/services/finance/ConsultasFinanceiro.h"
#include "server/shared/FinanceiroIdentificadores.h"
#include "server/shared/ModuloFinanceiroJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

namespace {

// Asked of the session at each call and never stored, so no connection is shared through this code
// between sessions.
Connection &conexao()
{
    return SessaoServidor::ConexaoPrincipal();
}

// The parameter map for statements whose single placeholder is :id, whichever table's key or
// foreign key it is compared with.
QVariantMap id(qint32 valor)
{
    return {{QStringLiteral("id"), valor}};
}

// Keeps the amount a Currency inside the variant instead of passing it through a double or a text.
QVariant dinheiro(Currency valor)
{
    return QVariant::fromValue(valor);
}

// The columns and values both document tables take from a record; the person key is one of the six.
QVariantMap documentoValores(const TFinanceiroTabela &d, const QString &chave)
{
    // The id comes with the record and is not generated by the insert, which lets the caller fill
    // the instalments' foreign key from the same number. Columns that only one of the two tables
    // has are added by GerarContaReceber and GerarContaPagar.
    return {{QStringLiteral("id"), d.FId},
            {chave, d.FCadastroId},
            {QStringLiteral("venda_id"), d.FVendaId},
            {QStringLiteral("parcelamento_id"), d.FParcelamentoId},
            {QStringLiteral("departamento_id"), d.FDepartamentoId},
            {QStringLiteral("documento"), d.FDocumento},
            {QStringLiteral("dataemissao"), d.FDataEmissao},
            {QStringLiteral("datacompetencia"), d.FDataCompetencia},
            {QStringLiteral("valor"), dinheiro(d.FValor)}};
}

// Builds the statement from the map's keys, so columns and placeholders cannot get out of step:
// keys a and b give INSERT INTO t (a, b) VALUES (:a, :b). Table and column names go into the SQL
// as they are and must be identifiers chosen by the code; only values travel as parameters. The
// map must not be empty.
QString insercao(const QString &tabela, const QVariantMap &valores)
{
    const QStringList colunas = valores.keys();
    // The first colon stands in the pattern and the others come from the separator ", :", which is
    // why the two joins differ.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)").arg(tabela, colunas.join(QStringLiteral(", ")), colunas.join(QStringLiteral(", :")));
}

void inserir(const QString &tabela, const QVariantMap &valores)
{
    conexao().execute(insercao(tabela, valores), valores);
}

// The receivable's instalments summed by one aggregate; the condition picks which.
const QString Agregado = QStringLiteral(
    "SELECT SUM(valorparcela) AS valorparcela, SUM(diferenca) AS diferenca, SUM(juros) AS juros , SUM(multa) AS multa, "
    "SUM(despesaoutra) AS despesaoutra , SUM(atualizacaomonetaria) AS atualizacaomonetaria, COUNT(*) AS total "
    "FROM contareceber_parcelas WHERE contareceber_id = :contareceber_id ");
// These conditions are appended straight to Agregado, whose trailing space keeps
// ":contareceber_id" apart from the "AND".
const QString Quitadas = QStringLiteral("AND ok = 'Sim'");
// Adds no condition, so settled and open instalments are summed together.
const QString Todas;
const QString EmAberto = QStringLiteral("AND ok = 'Não' ");
// An instalment due today is not yet overdue: >= here and < in Vencidas split the open ones with a
// due date without overlap or gap.
const QString AVencer = QStringLiteral("AND ok = 'Não' AND vencimento >= :data");
const QString Vencidas = QStringLiteral("AND ok = 'Não' AND vencimento < :data");

// Runs the whole aggregate and returns one of its columns as text. The column must be one of the
// six summed aliases, such as "juros". Without GROUP BY the query gives one row even when no
// instalment matches.
QString totalDe(qint32 ContaReceberId, const QString &condicao, const QString &coluna)
{
    QVariantMap parametros{{QStringLiteral("contareceber_id"), ContaReceberId}};
    // The date is bound only for the conditions that name it, AVencer and Vencidas. It is the
    // application's clock, not the database's, that says what today is.
    if (condicao.contains(QLatin1String(":data")))
        parametros.insert(QStringLiteral("data"), Clock::today());
    Reader linha = conexao().query(Agregado + condicao, parametros);
    return ValorTexto(linha.next() ? linha.currency(coluna) : Currency());
}

// The statement must use the placeholder :contareceber_id and return the count as its value.
qint32 quantidade(const QString &sql, qint32 ContaReceberId)
{
    return qint32(ConsultaServidor::Inteiro(conexao(), sql, {{QStringLiteral("contareceber_id"), ContaReceberId}}));
}

// Overwrites the document's total with the amount sent. The optional status is a piece of SQL
// placed after the value: QuitadoStatus gives SET valor = :valor, status = 'Quitado' WHERE id =
// :id. It must therefore be a constant of the code, starting with a comma. The number of rows
// updated is not looked at, so an unknown id changes nothing and raises no error here.
void totalAtualizar(const QString &tabela, qint32 documento, const QString &Valor, const QString &status = {})
{
    conexao().execute(QStringLiteral("UPDATE %1 SET valor = :valor%2 WHERE id = :id").arg(tabela, status),
                      {{QStringLiteral("valor"), dinheiro(ValorTextoLer(Valor))}, {QStringLiteral("id"), documento}});
}

// Whether a settled instalment may change is decided by the WHERE of the statement passed in,
// which must use :valor and :id. The row count is dropped: an instalment that does not match stays
// as it was and the caller is not told.
void parcelaAtualizar(const QString &sql, const QString &Valor, qint32 parcela)
{
    conexao().execute(sql, {{QStringLiteral("valor"), dinheiro(ValorTextoLer(Valor))}, {QStringLiteral("id"), parcela}});
}

const QString QuitadoStatus = QStringLiteral(", status = 'Quitado'");

} // namespace

// The record arrives as JSON. Its identifiers are checked before the insert, and that check also
// yields the name of the person column, which becomes a key of the map.
void TServidorVenda::GerarContaReceber(QString ContaReceberParametro)
{
    const auto conta = FinanceiroDeJson<TContaReceber>(ContaReceberParametro);
    QVariantMap valores = documentoValores(conta, *IdentificadoresFinanceirosVerificar(conta).chaveCadastro);
    valores.insert(QStringLiteral("planoconta_id"), conta.FPlanoContaId);
    valores.insert(QStringLiteral("financiamentosaldodevedor"), dinheiro(conta.FFinanciamentoSaldoDevedor));
    valores.insert(QStringLiteral("tiporeceita"), conta.FTipoReceita);
    inserir(QStringLiteral("contarecebers"), valores);
}

// Works like GerarContaReceber, with a different pair of extra columns and an optional chart
// account.
void TServidorVenda::GerarContaPagar(QString ContaPagarParametro)
{
    const auto conta = FinanceiroDeJson<TContaPagar>(ContaPagarParametro);
    QVariantMap valores = documentoValores(conta, *IdentificadoresFinanceirosVerificar(conta).chaveCadastro);
    // An account of 0 means none and is stored as NULL, through a null variant that still carries
    // the integer type; the number 0 itself would be written as if it were an account's id.
    valores.insert(QStringLiteral("planoconta_id"),
                   conta.FPlanoContaId == 0 ? QVariant(QMetaType::fromType<qint32>()) : QVariant(conta.FPlanoContaId));
    valores.insert(QStringLiteral("tipodespesa"), conta.FTipoDespesa);
    inserir(QStringLiteral("contapagars"), valores);
}

// Neither id nor ok is among the columns, so the new row's key and its initial state come from the
// table's definition. The document named by FContaReceberId has to be inserted first.
void TServidorVenda::GerarContaReceberParcela(QString ContaReceberParcelasParametro)
{
    const auto p = FinanceiroDeJson<TContaReceberParcela>(ContaReceberParcelasParametro);
    inserir(QStringLiteral("contareceber_parcelas"),
            {{QStringLiteral("contareceber_id"), p.FContaReceberId},
             {QStringLiteral("vencimento"), p.FVencimento},
             {QStringLiteral("valorparcela"), dinheiro(p.FValorParcela)},
             {QStringLiteral("diferenca"), dinheiro(p.FDiferenca)},
             {QStringLiteral("financiamentoamortizacao"), dinheiro(p.FFinanciamentoAmortizacao)},
             {QStringLiteral("financiamentojuros"), dinheiro(p.FFinanciamentoJuros)},
             {QStringLiteral("parcela"), p.FParcela},
             {QStringLiteral("tarifabancaria"), dinheiro(p.FTarifaBancaria)},
             {QStringLiteral("eventodescricao"), p.FEventoDescricao}});
}

// The payable counterpart, which also carries the fee withheld from the payout
// (retencaohonorario). As with the receivable, id and ok are left to the table.
void TServidorVenda::GerarContaPagarParcela(QString ContaPagarParcelasParametro)
{
    const auto p = FinanceiroDeJson<TContaPagarParcela>(ContaPagarParcelasParametro);
    inserir(QStringLiteral("contapagar_parcelas"),
            {{QStringLiteral("contapagar_id"), p.FContaPagarId},
             {QStringLiteral("vencimento"), p.FVencimento},
             {QStringLiteral("valorparcela"), dinheiro(p.FValorParcela)},
             {QStringLiteral("parcela"), p.FParcela},
             {QStringLiteral("diferenca"), dinheiro(p.FDiferenca)},
             {QStringLiteral("retencaohonorario"), dinheiro(p.FRetencaoHonorario)}});
}

// The sale number comes as text and is turned into an integer before it reaches the query: " 42 "
// is read as 42, while "42a" or a blank text ends in the error instead of an empty result.
DataPacket TServidorVenda::ContaReceber(QString VendaId)
{
    bool numero = false;
    const qint32 venda = VendaId.trimmed().toInt(&numero);
    if (!numero)
        throw AppError(QStringLiteral("\"%1\" não é um número de venda válido.").arg(VendaId));
    return ConsultaServidor::Leitor(conexao(), QStringLiteral("SELECT id, status, documento, tiporeceita FROM contarecebers WHERE venda_id = :id"),
                                    id(venda));
}

// Sorted by instalment number, not by due date, so the caller can walk the plan in sequence.
// Settled and open ones both come, told apart by ok.
DataPacket TServidorVenda::ContaReceberParcelas(qint32 ContaReceberId)
{
    return ConsultaServidor::Leitor(conexao(),
                                    QStringLiteral("SELECT id, valorparcela, parcela , ok, vencimento FROM contareceber_parcelas "
                                                   "WHERE contareceber_id = :id ORDER BY parcela"),
                                    id(ContaReceberId));
}

// Only the payouts ('REPASSE') are listed; a payable of another kind on the same sale does not
// appear. Each row carries its owner, as a sale may have several payouts.
DataPacket TServidorVenda::ContaPagar(qint32 VendaId)
{
    return ConsultaServidor::Leitor(conexao(),
                                    QStringLiteral("SELECT id, tipodespesa, proprietario_id FROM contapagars "
                                                   "WHERE venda_id = :id AND tipodespesa = 'REPASSE'"),
                                    id(VendaId));
}

// Brings both marks of an instalment, ok and repasseliberado, because a payout can be released and
// still be unpaid.
DataPacket TServidorVenda::ContaPagarParcelas(qint32 ContaPagarId)
{
    return ConsultaServidor::Leitor(conexao(),
                                    QStringLiteral("SELECT id, parcela, valorparcela, ok, repasseliberado, retencaohonorario "
                                                   "FROM contapagar_parcelas WHERE contapagar_id = :id ORDER BY parcela"),
                                    id(ContaPagarId));
}

DataPacket TServidorVenda::GetFinanciamentoPersonalizado(qint32 VendaId)
{
    return ConsultaServidor::Leitor(conexao(),
                                    QStringLiteral("SELECT nometabela, basecalculotaxa, valorfinanciado, taxajuros, quantidadeparcela, "
                                                   "indicereajuste_id, vencto1parcela, intervaloparcela, valorparcela "
                                                   "FROM venda_parcelamentos WHERE venda_id = :id"),
                                    id(VendaId));
}

// Finds only plans whose calculation base is exactly 'Price (à aplicar)'; for a sale with another
// base the result has no rows. GetFinanciamentoPersonalizado reads the same table without that
// filter.
DataPacket TServidorVenda::Parcelamento(qint32 VendaId)
{
    return ConsultaServidor::Leitor(conexao(),
                                    QStringLiteral("SELECT id, vencto1parcela, reajusteproximo FROM venda_parcelamentos "
                                                   "WHERE venda_id = :id AND basecalculotaxa = 'Price (à aplicar)'"),
                                    id(VendaId));
}

// Sums the nominal value of the settled instalments; interest and penalty are columns of their own
// and are not added.
QString TServidorVenda::TotalRecebido(qint32 ContaReceberId) { return totalDe(ContaReceberId, Quitadas, QStringLiteral("valorparcela")); }
// When each instalment has a due date and an ok of 'Sim' or 'Não', this equals TotalRecebido +
// TotalAVencer + TotalVencido: 300 settled, 100 due tomorrow and 50 due yesterday give 450.
QString TServidorVenda::TotalParcelado(qint32 ContaReceberId) { return totalDe(ContaReceberId, Todas, QStringLiteral("valorparcela")); }
QString TServidorVenda::TotalAVencer(qint32 ContaReceberId) { return totalDe(ContaReceberId, AVencer, QStringLiteral("valorparcela")); }
QString TServidorVenda::TotalVencido(qint32 ContaReceberId) { return totalDe(ContaReceberId, Vencidas, QStringLiteral("valorparcela")); }
QString TServidorVenda::TotalDiferencaEmAberto(qint32 ContaReceberId) { return totalDe(ContaReceberId, EmAberto, QStringLiteral("diferenca")); }
QString TServidorVenda::TotalJurosEmAberto(qint32 ContaReceberId) { return totalDe(ContaReceberId, EmAberto, QStringLiteral("juros")); }
QString TServidorVenda::TotalMultaEmAberto(qint32 ContaReceberId) { return totalDe(ContaReceberId, EmAberto, QStringLiteral("multa")); }
// Despite the plain name, it covers the open instalments only, like the totals of difference,
// interest and penalty above.
QString TServidorVenda::TotalDespesas(qint32 ContaReceberId) { return totalDe(ContaReceberId, EmAberto, QStringLiteral("despesaoutra")); }

QString TServidorVenda::TotalAtualizacaoMonetariaEmAberto(qint32 ContaReceberId)
{
    return totalDe(ContaReceberId, EmAberto, QStringLiteral("atualizacaomonetaria"));
}

// EmAberto is the same condition the open totals use, so count and sums speak of the same
// instalments.
qint32 TServidorVenda::QuantidadeParcelasEmAberto(qint32 ContaReceberId)
{
    return quantidade(QStringLiteral("SELECT COUNT(*) AS total FROM contareceber_parcelas WHERE contareceber_id = :contareceber_id ") + EmAberto,
                      ContaReceberId);
}

qint32 TServidorVenda::QuantidadeParcelasQuitada(qint32 ContaReceberId)
{
    return quantidade(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM contareceber_parcelas WHERE contareceber_id = :contareceber_id AND ok = 'Sim'"),
                      ContaReceberId);
}

QString TServidorVenda::ContaReceberStatus(qint32 ContaReceberId)
{
    return ConsultaServidor::Texto(conexao(), QStringLiteral("SELECT status FROM contarecebers WHERE id = :id"), id(ContaReceberId));
}

// Gives the highest settled number, which need not mean that all before it are settled: with 1 and
// 3 settled and 2 open the answer is 3.
qint32 TServidorVenda::ContaReceberParcelaUltimaQuitada(qint32 ContaReceberId)
{
    return qint32(ConsultaServidor::Inteiro(conexao(),
                                            QStringLiteral("SELECT max(parcela) as parcela FROM contareceber_parcelas "
                                                           "WHERE contareceber_id = :contareceberid and ok = 'Sim'"),
                                            {{QStringLiteral("contareceberid"), ContaReceberId}}));
}

// Looks through all receivable documents of the sale, so one settled instalment in any of them is
// enough.
bool TServidorVenda::ExisteParcelaQuitada(qint32 VendaId)
{
    return LinhaExiste(conexao(),
                       QStringLiteral("SELECT ok FROM contareceber_parcelas WHERE contareceber_id IN "
                                      "(SELECT id FROM contarecebers WHERE venda_id = :venda_id) AND ok = 'Sim'"),
                       {{QStringLiteral("venda_id"), VendaId}});
}

// The latest contract is the one with the highest id, whatever its status; a rescinded sale counts
// too.
qint32 TServidorVenda::UltimoContratoId(qint32 ImovelId)
{
    return qint32(ConsultaServidor::Inteiro(conexao(), QStringLiteral("SELECT MAX(id) FROM vendas WHERE imovel_id = :imovel_id"),
                                            {{QStringLiteral("imovel_id"), ImovelId}}));
}

// The OR tests one row at a time, so an instalment both released and settled is added once: 500
// settled and released plus 200 only released give 700.
QString TServidorVenda::RepasseTotalLiberadoOuQuitado(qint32 ContaPagarId)
{
    return ValorTexto(SomaConsultar(conexao(),
                                    QStringLiteral("SELECT SUM(valorparcela) AS valorparcela FROM contapagar_parcelas "
                                                   "WHERE contapagar_id = :id AND (ok = 'Sim' OR repasseliberado = 'Sim')"),
                                    id(ContaPagarId)));
}

void TServidorVenda::ContaReceberTotalAtualizar(qint32 ContaReceberId, QString Valor)
{
    totalAtualizar(QStringLiteral("contarecebers"), ContaReceberId, Valor);
}

void TServidorVenda::ContaPagarTotalAtualizar(qint32 ContaPagarId, QString Valor)
{
    totalAtualizar(QStringLiteral("contapagars"), ContaPagarId, Valor);
}

// Writes total and status in one statement, so a document is never seen as 'Quitado' with its old
// total. Its instalments are not touched. The amount comes first here, whereas
// ContaReceberTotalAtualizar takes the id first.
void TServidorVenda::QuitarContaReceberAtualizarTotal(QString Valor, qint32 ContaReceberId)
{
    totalAtualizar(QStringLiteral("contarecebers"), ContaReceberId, Valor, QuitadoStatus);
}

void TServidorVenda::QuitarContaPagarAtualizarTotal(QString Valor, qint32 ContaPagarId)
{
    totalAtualizar(QStringLiteral("contapagars"), ContaPagarId, Valor, QuitadoStatus);
}

// The condition on ok protects a settled instalment: its value stays and the call ends without an
// error. ParcelasValoresAtualizar is the variant that refuses instead.
void TServidorVenda::ContaReceberParcelaValorAtualizar(QString Valor, qint32 ContaReceberParcelaId)
{
    parcelaAtualizar(QStringLiteral("UPDATE contareceber_parcelas SET valorparcela = :valor WHERE id = :id AND ok = 'Não'"), Valor,
                     ContaReceberParcelaId);
}

// The instalment is picked by id alone, so choosing which payouts may change is up to the caller.
void TServidorVenda::ContaPagarParcelaValorAtualizar(QString Valor, qint32 ContaPagarParcelaId)
{
    parcelaAtualizar(QStringLiteral("UPDATE contapagar_parcelas SET valorparcela = :valor WHERE id = :id"), Valor, ContaPagarParcelaId);
}

// Changes only the fee withheld, not valorparcela; ParcelasValoresAtualizar writes the two
// together.
void TServidorVenda::ContaPagarParcelaHonorarioAtualizar(QString Valor, qint32 ContaPagarParcelaId)
{
    parcelaAtualizar(QStringLiteral("UPDATE contapagar_parcelas SET retencaohonorario = :valor WHERE id = :id"), Valor,
                     ContaPagarParcelaId);
}

// Deletes the document's row alone; no statement here removes its instalments, which
// ContaReceberParcelasEmAbertoDeletar does for the open ones.
void TServidorVenda::ContaReceberDeletar(qint32 ContaReceberId)
{
    conexao().execute(QStringLiteral("DELETE FROM contarecebers WHERE id = :id"), id(ContaReceberId));
}

void TServidorVenda::ContaPagarDeletar(qint32 ContaPagarId)
{
    conexao().execute(QStringLiteral("DELETE FROM contapagars WHERE id = :id"), id(ContaPagarId));
}

// Settled instalments stay, so the record of what was received survives a renegotiation that
// replaces the rest of the plan.
void TServidorVenda::ContaReceberParcelasEmAbertoDeletar(qint32 ContaReceberId)
{
    conexao().execute(QStringLiteral("DELETE FROM contareceber_parcelas WHERE contareceber_id = :id AND ok = 'Não'"), id(ContaReceberId));
}

// The same deletion under a second registered name; it delegates so that the two cannot drift
// apart.
void TServidorVenda::ContaReceberParcelaDeletarEmAberto(qint32 ContaReceberId)
{
    ContaReceberParcelasEmAbertoDeletar(ContaReceberId);
}

// Deletes the open payout instalments. RepasseLiberado narrows them: "Sim" takes only the released
// ones, "Não" only those not released, and an empty text takes both.
void TServidorVenda::ContaPagarParcelaDeletarEmAberto(qint32 ContaPagarId, QString RepasseLiberado)
{
    QVariantMap parametros = id(ContaPagarId);
    QString sql = QStringLiteral("DELETE FROM contapagar_parcelas WHERE contapagar_id = :id AND ok = 'Não'");
    if (!RepasseLiberado.isEmpty()) {
        // Any other mark is refused before the statement runs, so a mistyped value is reported
        // rather than quietly compared with the column.
        if (RepasseLiberado != QLatin1String("Sim") && RepasseLiberado != QStringLiteral("Não"))
            throw AppError(QStringLiteral("Marca de repasse liberado inválida: \"%1\".").arg(RepasseLiberado));
        // The leading space separates the added condition from the text it follows, and the
        // parameter is added together with its placeholder.
        sql += QStringLiteral(" AND repasseliberado = :repasseliberado");
        parametros.insert(QStringLiteral("repasseliberado"), RepasseLiberado);
    }
    conexao().execute(sql, parametros);
}

// The date arrives as text and is bound as the value DataTextoLer reads from it, not as the text
// itself.
void TServidorVenda::ParcelamentoReajusteProximoAtualizar(qint32 VendaParcelamentoId, QString ReajusteProximo)
{
    conexao().execute(QStringLiteral("UPDATE venda_parcelamentos SET reajusteproximo = :reajusteproximo WHERE id = :id"),
                      {{QStringLiteral("reajusteproximo"), DataTextoLer(ReajusteProximo)}, {QStringLiteral("id"), VendaParcelamentoId}});
}

// Writes the given status without looking at the current one; the test of which contracts may be
// closed for a transfer is in TransferenciaEncerrar.
void TServidorVenda::AlterarStatus(QString Status, qint32 VendaId)
{
    conexao().execute(QStringLiteral("UPDATE vendas SET status = :status WHERE id = :id"),
                      {{QStringLiteral("status"), Status}, {QStringLiteral("id"), VendaId}});
}

void TServidorVenda::ImovelAlterarStatus(QString Status, qint32 ImovelId)
{
    conexao().execute(QStringLiteral("UPDATE imovels SET status = :status WHERE id = :id"),
                      {{QStringLiteral("status"), Status}, {QStringLiteral("id"), ImovelId}});
}

// Rewrites many instalments and document totals in one call. The JSON object holds up to four
// lists, for example {"receber": [[7, "150,00"]], "pagar": [[9, "120,00", "12,00"]],
// "totaisReceber": [[3, "1800,00"]]}; in "pagar" the third item is the fee withheld. An absent
// list counts as empty and changes nothing.
void TServidorVenda::ParcelasValoresAtualizar(QString Parcelas)
{
    QJsonParseError erro{};
    // On a syntax error the object is merely empty, so the error has to be tested before the lists
    // are read, or bad text would pass for a call with nothing to do.
    const QJsonObject lista = QJsonDocument::fromJson(Parcelas.toUtf8(), &erro).object();
    if (erro.error != QJsonParseError::NoError)
        throw AppError(QStringLiteral("Lista de parcelas inválida."));
    // Each row [id, value, ...]: the id a whole number above 0, the amounts pt_BR texts.
    const auto linhas = [&lista](const char *chave, qsizetype colunas) {
        QList<std::pair<qint32, QStringList>> saida;
        for (const QJsonValue &v : lista.value(QLatin1String(chave)).toArray()) {
            const QJsonArray linha = v.toArray();
            // toInt gives 0 for a text, a fraction or an absent item, so the test for id <= 0
            // below also rejects those.
            const qint32 id = linha.at(0).toInt();
            if (linha.size() != colunas || id <= 0)
                throw AppError(QStringLiteral("Lista de parcelas inválida."));
            QStringList valores;
            // Starts at 1 to skip the id. Amounts must be JSON strings: toString turns a JSON
            // number into an empty text.
            for (qsizetype c = 1; c < colunas; ++c)
                valores << linha.at(c).toString();
            saida.append({id, valores});
        }
        return saida;
    };
    // All four lists are parsed before the transaction begins, so a malformed row ends the call
    // with nothing written. The second argument counts the id too: 3 for "pagar" means id, value
    // and fee.
    const auto receber = linhas("receber", 2), pagar = linhas("pagar", 3), totaisReceber = linhas("totaisReceber", 2),
               totaisPagar = linhas("totaisPagar", 2);
    // All or nothing, in the caller's transaction or, without one, in a transaction of its own.
    Connection &banco = conexao();
    // Remembers whether the transaction was started here, because only then may this method commit
    // it or roll it back.
    const bool propria = banco.begin();
    // Runs on any exception from the updates below. Inside a caller's transaction it does nothing,
    // and the exception that goes on tells the caller to undo the whole.
    auto desfazer = qScopeGuard([&] {
        if (propria)
            banco.rollback();
    });
    // Settled (and, for payouts, released) instalments never change: one of them ends the call.
    for (const auto &[parcela, valores] : receber)
        if (conexao().execute(QStringLiteral("UPDATE contareceber_parcelas SET valorparcela = :valor WHERE id = :id AND ok = 'Não'"),
                              {{QStringLiteral("valor"), dinheiro(ValorTextoLer(valores.at(0)))}, {QStringLiteral("id"), parcela}})
            != 1)
            throw AppError(QStringLiteral("A parcela %1 do contas a receber não está em aberto.").arg(parcela));
    // Payouts must be both open and not released, a stricter test than for receivables. Exactly
    // one row has to be updated; anything else, an unknown id included, throws and undoes the
    // earlier updates as well.
    for (const auto &[parcela, valores] : pagar)
        if (conexao().execute(QStringLiteral("UPDATE contapagar_parcelas SET valorparcela = :valor, retencaohonorario = :retencao "
                                             "WHERE id = :id AND ok = 'Não' AND repasseliberado = 'Não'"),
                              {{QStringLiteral("valor"), dinheiro(ValorTextoLer(valores.at(0)))},
                               {QStringLiteral("retencao"), dinheiro(ValorTextoLer(valores.at(1)))},
                               {QStringLiteral("id"), parcela}})
            != 1)
            throw AppError(QStringLiteral("A parcela %1 do repasse não está em aberto.").arg(parcela));
    // The totals are written as sent, not recomputed from the instalments just changed, so the
    // caller has to send a total for each document it altered.
    for (const auto &[documento, valores] : totaisReceber)
        totalAtualizar(QStringLiteral("contarecebers"), documento, valores.at(0));
    for (const auto &[documento, valores] : totaisPagar)
        totalAtualizar(QStringLiteral("contapagars"), documento, valores.at(0));
    // Without this the guard would also run on the normal return, and try to roll back what had
    // just been committed.
    desfazer.dismiss();
    if (propria)
        banco.commit();
}

// Ends the old contract when its property passes to another buyer: the sale becomes 'Rescindido'
// and the property 'Disponível'. It opens no transaction, so the caller's is what keeps the two
// updates together.
void TServidorVenda::TransferenciaEncerrar(qint32 VendaId)
{
    qint32 imovel = 0;
    QString status;
    {
        // The inner block ends the reader before the updates use the same connection; the two
        // values needed are copied out first.
        Reader venda = conexao().query(QStringLiteral("SELECT imovel_id, status FROM vendas WHERE id = :id"), id(VendaId));
        if (!venda.next())
            throw AppError(QStringLiteral("Venda não encontrada."));
        imovel = venda.value(QStringLiteral("imovel_id")).toInt();
        status = venda.value(QStringLiteral("status")).toString();
    }
    // Read inside the save's transaction: a contract rescinded or transferred meanwhile stays so.
    if (status != QLatin1String("Ativo") && status != QLatin1String("Liquidado"))
        throw AppError(QStringLiteral("Somente contratos com 'Status' igual a 'Liquidado' ou 'Ativo' poderão ser transferidos."));
    // Reached only from 'Ativo' or 'Liquidado'. A second call for the same sale finds 'Rescindido'
    // and throws, so the property is not made available again after it has been sold on.
    conexao().execute(QStringLiteral("UPDATE vendas SET status = 'Rescindido', tiporescisao = :tipo, motivorescisao = :motivo WHERE id = :id"),
                      {{QStringLiteral("tipo"), QStringLiteral("Por Inadimplência (Imóvel Desocupado)")},
                       {QStringLiteral("motivo"), QStringLiteral("Este contrato foi transferido para outro comprador.")},
                       {QStringLiteral("id"), VendaId}});
    // Uses the property read from the sale itself, not one sent by the client, so the two cannot
    // disagree.
    ImovelAlterarStatus(QStringLiteral("Disponível"), imovel);
}

void TServidorVenda::AnexoExcluir(qint32 VendaAnexoId)
{
    conexao().execute(QStringLiteral("DELETE FROM venda_anexos WHERE id = :id"), id(VendaAnexoId));
}

// Ties each method to the right a session needs to call it. A new method has to be added here,
// with the right that fits what it does: reading, generating documents, changing or deleting.
void TServidorVenda::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    using T = TServidorVenda;
    using namespace DireitosFinanceiro;
    using A = Direito::Acao;
    // The sale wizard's save and the renegotiation generate the documents.
    const Direito Gravacao = Direito(TelasSistema::AdministracaoVenda, A::Inclusao).Ou(TelasSistema::AdministracaoVenda, A::Alteracao);
    // The administration's renegotiation, payoff and rescission change the documents.
    const Direito Alteracao(TelasSistema::AdministracaoVenda, A::Alteracao);
    // Two of the reading methods below accept further screens: Parcelamento also the adjustment
    // indexes, and TotalDespesas also the two payables screens.
    const Direito Consulta(TelasSistema::AdministracaoVenda, A::Consulta);
    // The names are the text by which methods are registered, so renaming a C++ method must leave
    // its string alone unless the callers change too. AnexoExcluir alone asks for the right to
    // delete; removing documents and instalments counts as changing the sale.
    registro.registerClass<T>(nome)
        .method(QStringLiteral("GerarContaReceber"), &T::GerarContaReceber, Gravacao)
        .method(QStringLiteral("GerarContaReceberParcela"), &T::GerarContaReceberParcela, Gravacao)
        .method(QStringLiteral("GerarContaPagar"), &T::GerarContaPagar, Gravacao)
        .method(QStringLiteral("GerarContaPagarParcela"), &T::GerarContaPagarParcela, Gravacao)
        .method(QStringLiteral("ContaReceber"), &T::ContaReceber, Consulta)
        .method(QStringLiteral("ContaReceberParcelas"), &T::ContaReceberParcelas, Consulta)
        .method(QStringLiteral("ContaPagar"), &T::ContaPagar, Consulta)
        .method(QStringLiteral("ContaPagarParcelas"), &T::ContaPagarParcelas, Consulta)
        .method(QStringLiteral("GetFinanciamentoPersonalizado"), &T::GetFinanciamentoPersonalizado, Consulta)
        .method(QStringLiteral("Parcelamento"), &T::Parcelamento, Direito(TelasSistema::AdministracaoVenda, A::Consulta).Ou(TelasSistema::IndicesReajustes, A::Consulta))
        .method(QStringLiteral("TotalRecebido"), &T::TotalRecebido, Consulta)
        .method(QStringLiteral("TotalParcelado"), &T::TotalParcelado, Consulta)
        .method(QStringLiteral("TotalAVencer"), &T::TotalAVencer, Consulta)
        .method(QStringLiteral("TotalVencido"), &T::TotalVencido, Consulta)
        .method(QStringLiteral("TotalDiferencaEmAberto"), &T::TotalDiferencaEmAberto, Consulta)
        .method(QStringLiteral("TotalJurosEmAberto"), &T::TotalJurosEmAberto, Consulta)
        .method(QStringLiteral("TotalMultaEmAberto"), &T::TotalMultaEmAberto, Consulta)
        .method(QStringLiteral("TotalDespesas"), &T::TotalDespesas, Direito(TelasSistema::AdministracaoVenda, A::Consulta).Ou({TelasSistema::ContasPagar, TelasSistema::ContasPagarAberto}, A::Consulta))
        .method(QStringLiteral("TotalAtualizacaoMonetariaEmAberto"), &T::TotalAtualizacaoMonetariaEmAberto, Consulta)
        .method(QStringLiteral("QuantidadeParcelasEmAberto"), &T::QuantidadeParcelasEmAberto, Consulta)
        .method(QStringLiteral("QuantidadeParcelasQuitada"), &T::QuantidadeParcelasQuitada, Consulta)
        .method(QStringLiteral("ContaReceberStatus"), &T::ContaReceberStatus, Consulta)
        .method(QStringLiteral("ContaReceberParcelaUltimaQuitada"), &T::ContaReceberParcelaUltimaQuitada, Consulta)
        .method(QStringLiteral("ExisteParcelaQuitada"), &T::ExisteParcelaQuitada, Consulta)
        .method(QStringLiteral("UltimoContratoId"), &T::UltimoContratoId, Consulta)
        .method(QStringLiteral("RepasseTotalLiberadoOuQuitado"), &T::RepasseTotalLiberadoOuQuitado, Consulta)
        .method(QStringLiteral("ContaReceberTotalAtualizar"), &T::ContaReceberTotalAtualizar, Alteracao)
        .method(QStringLiteral("ContaPagarTotalAtualizar"), &T::ContaPagarTotalAtualizar, Alteracao)
        .method(QStringLiteral("QuitarContaReceberAtualizarTotal"), &T::QuitarContaReceberAtualizarTotal, Alteracao)
        .method(QStringLiteral("QuitarContaPagarAtualizarTotal"), &T::QuitarContaPagarAtualizarTotal, Alteracao)
        .method(QStringLiteral("ContaReceberParcelaValorAtualizar"), &T::ContaReceberParcelaValorAtualizar, Alteracao)
        .method(QStringLiteral("ContaPagarParcelaValorAtualizar"), &T::ContaPagarParcelaValorAtualizar, Alteracao)
        .method(QStringLiteral("ContaPagarParcelaHonorarioAtualizar"), &T::ContaPagarParcelaHonorarioAtualizar, Alteracao)
        .method(QStringLiteral("ContaReceberDeletar"), &T::ContaReceberDeletar, Alteracao)
        .method(QStringLiteral("ContaPagarDeletar"), &T::ContaPagarDeletar, Alteracao)
        .method(QStringLiteral("ContaReceberParcelasEmAbertoDeletar"), &T::ContaReceberParcelasEmAbertoDeletar, Alteracao)
        .method(QStringLiteral("ContaReceberParcelaDeletarEmAberto"), &T::ContaReceberParcelaDeletarEmAberto, Alteracao)
        .method(QStringLiteral("ContaPagarParcelaDeletarEmAberto"), &T::ContaPagarParcelaDeletarEmAberto, Alteracao)
        .method(QStringLiteral("ParcelamentoReajusteProximoAtualizar"), &T::ParcelamentoReajusteProximoAtualizar, Alteracao)
        .method(QStringLiteral("AlterarStatus"), &T::AlterarStatus, Alteracao)
        .method(QStringLiteral("ImovelAlterarStatus"), &T::ImovelAlterarStatus, Alteracao)
        .method(QStringLiteral("ParcelasValoresAtualizar"), &T::ParcelasValoresAtualizar, Alteracao)
        .method(QStringLiteral("TransferenciaEncerrar"), &T::TransferenciaEncerrar, Alteracao)
        .method(QStringLiteral("AnexoExcluir"), &T::AnexoExcluir, Direito(TelasSistema::AdministracaoVenda, A::Exclusao));
}
