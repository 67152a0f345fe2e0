/*
 * Builds the SQL text and the bound values that pick the rows of a payout statement; nothing is
 * run here. A filter's texts are first turned into an index and a column name by the two small
 * functions, and RepasseSelecaoMontar then adds one condition after another to a query builder,
 * filling the Firebird and the MySQL clauses side by side before one dialect is generated. A
 * placeholder written into a condition needs its entry in Parametros, so the two are changed
 * together. The grouped statement adds a second query, whose columns must match the first by
 * position. RepasseContaReceberSql is a separate lookup for a single receivable.
 */
#include "server/services/documents/RepasseSelecao.h"

#include "common/MelroSqlConstrutor.h"
#include "platform/core/Errors.h"
#include "server/core/CatalogoSql.h"

namespace {

// The position is the meaning: RepasseTipoIndice returns it and the switch in RepasseSelecaoMontar
// tests it as a bare number. A new kind belongs at the end, since inserting one in the middle
// would shift the later kinds onto other filters.
const QStringList RepasseTipos = {QStringLiteral("(Todos)"),
                                  QStringLiteral("Não liberados"),
                                  QStringLiteral("Liberados (em aberto)"),
                                  QStringLiteral("Liberados (quitado)"),
                                  QStringLiteral("Somente aluguel garantido (em aberto)"),
                                  QStringLiteral("Somente aluguel garantido (quitado)"),
                                  QStringLiteral("Com base no recebimento (em aberto)")};

// The payables; a receivable of the union carries its instalment, document, kind and receipt date
// in these columns. The owner's receivables keep no tax of their own.
QStringList ColunasPagar(DatabaseKind tipo)
{
    // The order is fixed by two users: the union pairs these columns with those of ColunasReceber
    // by position, and ORDER BY 3, 7, 1 counts them, giving proprietario_id, vencimento and the
    // instalment id. A column added before vencimento changes the sort without an error. 'CP' in
    // tabela tells which table the ids of the row belong to.
    return {QStringLiteral("SELECT contapagar_parcelas.id AS contapagar_parcela_id, contapagar_parcelas.contapagar_id"),
            QStringLiteral(", contapagars.proprietario_id, contapagars.inquilinocomprador_id"),
            QStringLiteral(", contapagars.locacao_id, documento, vencimento, valorparcela, diferenca"),
            QStringLiteral(", documentoparcela, parcela, despesaoutra, contapagar_parcelas.multa"),
            QStringLiteral(", contapagar_parcelas.juros, operacao, atualizacaomonetaria, cpmf, ok, tipodespesa"),
            QStringLiteral(", diferencadescricao, datapagto, locacao_evento_id"),
            QStringLiteral(", %1 AS tabela, venda_id, retencaohonorario, locacaos.imovel_id AS locacao_imovel_id, contapagars.imovel_id AS imovel_id")
                .arg(CatalogoSql::Texto(tipo, QStringLiteral("CP"), 2)),
            QStringLiteral(", %1 AS repasseopcao").arg(CatalogoSql::TextoNulo(tipo, 20))};
}

QStringList ColunasReceber(DatabaseKind tipo)
{
    // The result takes its column names from the first query, so for a 'CR' row the id under
    // contapagar_parcela_id is one of contareceber_parcelas. The casts give the NULL columns a
    // type to match the payables. The second valorparcela stands in the position of
    // retencaohonorario.
    return {QStringLiteral("SELECT contareceber_parcelas.id AS contareceber_parcela_id"),
            QStringLiteral(", contareceber_parcelas.contareceber_id, contarecebers.proprietario_id"),
            QStringLiteral(", contarecebers.inquilinocomprador_id, contarecebers.locacao_id, documento"),
            QStringLiteral(", vencimento, valorparcela, diferenca, documentoparcela, parcela"),
            QStringLiteral(", despesaoutra, contareceber_parcelas.multa"),
            QStringLiteral(", contareceber_parcelas.juros, operacao, atualizacaomonetaria"),
            QStringLiteral(", CAST(NULL AS DECIMAL(18,2)) AS cpmf, ok, contarecebers.tiporeceita"),
            QStringLiteral(", diferencadescricao, datarecto AS datapagto"),
            QStringLiteral(", locacao_evento_id, %1 AS tabela, venda_id, valorparcela, locacaos.imovel_id AS locacao_imovel_id, CAST(NULL AS INTEGER) AS imovel_id")
                .arg(CatalogoSql::Texto(tipo, QStringLiteral("CR"), 2)),
            QStringLiteral(", %1 AS repasseopcao").arg(CatalogoSql::TextoDe(tipo, QStringLiteral("repasseopcao"), 20))};
}

// An OR chain without outer parentheses. It has to be wrapped before it is joined to an AND, which
// binds tighter and would otherwise apply to the last alternative only.
const QString Tipos = QStringLiteral("(contapagars.tipodespesa = 'REPASSE') OR (contapagars.tipodespesa = 'DEPOSITO' AND contapagars.locacao_evento_id IS NULL) "
                                     "OR (contapagars.tipodespesa = 'BENEFICIARIO') OR (contapagars.tipodespesa = 'ENTRADA')");
const QString TiposAgrupado = Tipos + QStringLiteral(" OR (contapagars.tipodespesa IS NULL)");
// A null flag passes as released here, and it also passes the test of kind 1. The parentheses let
// the text follow an AND.
const QString Liberado = QStringLiteral("(repasseliberado = 'Sim' OR repasseliberado IS NULL)");
// Tests the rental, not the payout, so a payable without a rental never matches.
const QString Garantido = QStringLiteral("contapagars.locacao_id IN (SELECT id FROM locacaos WHERE garantiameses > 0)");

// The rent instalment of the payout's rental and number received within the period.
const QString RecebidoNoPeriodo = QStringLiteral(
    "(contapagars.tipodespesa = 'REPASSE' OR contapagars.tipodespesa = 'BENEFICIARIO') AND contapagars.locacao_id IN "
    "(SELECT cr.locacao_id FROM contarecebers cr INNER JOIN contareceber_parcelas crdet ON cr.id = crdet.contareceber_id "
    "WHERE cr.tiporeceita = 'LOCACAO' AND cr.locacao_id = contapagars.locacao_id AND crdet.ok = 'Sim' "
    "AND (crdet.datarecto BETWEEN :datainicial AND :datafinal)) AND contapagar_parcelas.parcela IN "
    "(SELECT crdet.parcela FROM contarecebers cr INNER JOIN contareceber_parcelas crdet ON cr.id = crdet.contareceber_id "
    "WHERE cr.tiporeceita = 'LOCACAO' AND cr.locacao_id = contapagars.locacao_id AND crdet.ok = 'Sim' "
    "AND (crdet.datarecto BETWEEN :datainicial AND :datafinal))");

// `documentos` is a table name given by the code, so the same condition serves both halves of the
// union with one :modopagamento. A row whose locacao_id is null, such as one that belongs to a
// sale alone, drops out as soon as a mode is chosen.
QString ModoPagamento(const QString &documentos)
{
    return documentos + QStringLiteral(".locacao_id IN (SELECT locacaos.id FROM imovel_partilhas INNER JOIN locacaos "
                                       "ON imovel_partilhas.imovel_id = locacaos.imovel_id WHERE modopagamento = :modopagamento)");
}

// Keeps both dialects in step by adding the same text to each, so the text must be valid in
// Firebird and in MySQL. Conditions are joined with AND; a text with OR at its top level is
// wrapped by the caller.
void Condicao(TQuery &q, const QString &texto)
{
    q.Where_Firebird().Add(texto, QStringLiteral("AND"));
    q.Where_MySQL().Add(texto, QStringLiteral("AND"));
}

} // namespace

int RepasseTipoIndice(const QString &texto)
{
    // indexOf gives -1 for an unknown text and qMax lifts it to 0. The comparison is exact:
    // "Liberados (quitado)" gives 3, the same words in lower case give 0.
    return qMax(0, int(RepasseTipos.indexOf(texto)));
}

// The result is written into the SQL as a column name, which cannot be bound. RepasseSelecaoMontar
// does not check DataTipo again, so a text from outside has to pass through here first.
QString RepasseDataTipo(const QString &texto)
{
    if (texto.isEmpty() || texto == QLatin1String("vencimento"))
        return QStringLiteral("vencimento");
    if (texto == QLatin1String("datapagto"))
        return texto;
    throw AppError(QStringLiteral("Erro ao ler os parâmetros"));
}

RepasseSelecao RepasseSelecaoMontar(DatabaseKind tipo, const RepasseFiltro &f)
{
    RepasseSelecao s;
    // The dates are bound in each case, since both forms of the period condition below name them.
    s.Parametros = {{QStringLiteral("datainicial"), f.DataInicial}, {QStringLiteral("datafinal"), f.DataFinal}};
    TMelroSqlConstrutor msc;
    TQuery &pagar = msc.Querys().Add();
    pagar.Select_Firebird() = ColunasPagar(DatabaseKind::Firebird);
    pagar.Select_MySQL() = ColunasPagar(DatabaseKind::MySQL);
    pagar.From_Firebird() = pagar.From_MySQL() = QStringList{
        QStringLiteral("FROM contapagar_parcelas INNER JOIN contapagars"), QStringLiteral("ON contapagars.id = contapagar_parcelas.contapagar_id"),
        QStringLiteral("LEFT JOIN locacaos"), QStringLiteral("ON contapagars.locacao_id = locacaos.id")};
    // Owner, then due date, then instalment: each owner's rows together, in a fixed order.
    msc.OrderBy_Firebird() = msc.OrderBy_MySQL() = QStringList{QStringLiteral("ORDER BY 3, 7, 1")};

    const int k = f.RepasseTipo;
    // Kind 6 tests the receipt date of the rent and ignores DataTipo; the other kinds test the
    // chosen column of the payable itself. It is added before the single instalment branch, so an
    // instalment outside the period is not selected there either.
    Condicao(pagar, k == 6 ? RecebidoNoPeriodo : QStringLiteral("(contapagar_parcelas.%1 BETWEEN :datainicial AND :datafinal)").arg(f.DataTipo));

    // One instalment is found by its own id, or by contract and instalment number when
    // AdministracaoTipo is given. This branch returns early: release kind, payment mode, owner and
    // grouping have no effect on it, except that kind 6 has already changed the period condition.
    if (f.UnicaParcela) {
        if (f.AdministracaoTipo.isEmpty()) {
            Condicao(pagar, QStringLiteral("contapagar_parcelas.id = :contapagar_parcela_id"));
            s.Parametros.insert(QStringLiteral("contapagar_parcela_id"), f.ParcelaId);
        } else {
            // Any text but "Venda" counts as a rental here.
            const bool venda = f.AdministracaoTipo == QLatin1String("Venda");
            const QString proprio = venda ? QStringLiteral("ENTRADA") : QStringLiteral("DEPOSITO");
            // Only the contract's own kind is taken over, the rest falls back to the payout. A
            // sale with "ENTRADA" selects 'ENTRADA', but a sale with "DEPOSITO" selects 'REPASSE'.
            // The text of TipoReceita is compared and never reaches the SQL.
            Condicao(pagar, QStringLiteral("contapagars.tipodespesa = '%1'").arg(f.TipoReceita == proprio ? proprio : QStringLiteral("REPASSE")));
            const QString chave = venda ? QStringLiteral("venda_id") : QStringLiteral("locacao_id");
            // Both %1 take the same name, so a sale gives "contapagars.venda_id = :venda_id" and
            // the parameter is stored under that key below.
            Condicao(pagar, QStringLiteral("contapagars.%1 = :%1").arg(chave));
            Condicao(pagar, QStringLiteral("contapagar_parcelas.parcela = :parcela"));
            s.Parametros.insert(chave, f.AdministracaoId);
            s.Parametros.insert(QStringLiteral("parcela"), f.Parcela);
        }
        s.Sql = msc.GerarSQL(tipo == DatabaseKind::MySQL ? TDatabaseServer::dsMySQL : TDatabaseServer::dsFirebird);
        return s;
    }

    const QString tipos = QLatin1Char('(') + (f.Agrupado ? TiposAgrupado : Tipos) + QLatin1Char(')');
    // Kinds 2 and 3 bring the expense kinds inside their own condition, 3 in an altered form.
    // Kinds 0 and 6 add nothing more in the switch.
    if (k != 2 && k != 3)
        Condicao(pagar, tipos);
    switch (k) {
    case 1:
        Condicao(pagar, QStringLiteral("((repasseliberado = 'Não') OR repasseliberado IS NULL)"));
        break;
    case 2:
        Condicao(pagar, tipos + QStringLiteral(" AND ok = 'Não' AND ") + Liberado);
        break;
    case 3: {
        QString pagos = (f.Agrupado ? TiposAgrupado : Tipos);
        // For paid payouts the release is asked of 'REPASSE' alone; deposits and the other kinds
        // need only ok = 'Sim'. The replacement looks for the exact text at the start of Tipos: if
        // that is reworded and this is not, nothing is replaced and unreleased payouts are
        // selected too.
        pagos.replace(QStringLiteral("(contapagars.tipodespesa = 'REPASSE')"), QStringLiteral("(contapagars.tipodespesa = 'REPASSE' AND repasseliberado = 'Sim')"));
        Condicao(pagar, QLatin1Char('(') + pagos + QStringLiteral(") AND ok = 'Sim'"));
        break;
    }
    case 4:
        Condicao(pagar, Garantido + QStringLiteral(" AND ok = 'Não' AND ") + Liberado);
        break;
    case 5:
        Condicao(pagar, Garantido + QStringLiteral(" AND ok = 'Sim' AND ") + Liberado);
        break;
    default:
        break;
    }
    // The payment mode is a value: bound, never written into the text.
    const bool porModo = f.ModoPagamento != QLatin1String("(Todos)");
    if (porModo) {
        Condicao(pagar, ModoPagamento(QStringLiteral("contapagars")));
        s.Parametros.insert(QStringLiteral("modopagamento"), f.ModoPagamento);
    }
    // ProprietarioId has three ranges: negative leaves out the receivables and the owner
    // condition, 0 takes all registered owners, and a positive id takes that owner. With -1 a
    // grouped statement therefore holds payables only.
    if (f.Agrupado && f.ProprietarioId >= 0) {
        TQuery &receber = msc.Querys().Add();
        receber.Select_Firebird() = ColunasReceber(DatabaseKind::Firebird);
        receber.Select_MySQL() = ColunasReceber(DatabaseKind::MySQL);
        receber.From_Firebird() = receber.From_MySQL() = QStringList{
            QStringLiteral("FROM contareceber_parcelas INNER JOIN contarecebers"),
            QStringLiteral("ON contareceber_parcelas.contareceber_id = contarecebers.id"), QStringLiteral("LEFT JOIN locacaos"),
            QStringLiteral("ON contarecebers.locacao_id = locacaos.id")};
        if (porModo)
            Condicao(receber, ModoPagamento(QStringLiteral("contarecebers")));
        const QString dono = f.ProprietarioId > 0 ? QStringLiteral(" = :proprietario_id") : QStringLiteral(" IN (SELECT id FROM proprietarios)");
        // The owner condition goes on both halves, so the receivables listed belong to the same
        // choice of owners as the payouts. With 0 it also removes payables without an owner.
        Condicao(pagar, QStringLiteral("contapagars.proprietario_id") + dono);
        // A null repasseopcao fails this comparison as well, so the receivable needs an option
        // that is set and differs from 'Não exibir'.
        Condicao(receber, QStringLiteral("contarecebers.repasseopcao <> 'Não exibir'"));
        Condicao(receber, QStringLiteral("contarecebers.tiporeceita IS NULL"));
        Condicao(receber, QStringLiteral("contarecebers.proprietario_id") + dono);
        // Receivables go by due date even when the payables go by payment date, and the release
        // kind is not applied to them: a statement of paid payouts can still hold open
        // receivables.
        Condicao(receber, QStringLiteral("contareceber_parcelas.vencimento BETWEEN :datainicial AND :datafinal"));
        // Bound only when the placeholder was written, which is the case for a positive id.
        if (f.ProprietarioId > 0)
            s.Parametros.insert(QStringLiteral("proprietario_id"), f.ProprietarioId);
    }
    s.Sql = msc.GerarSQL(tipo == DatabaseKind::MySQL ? TDatabaseServer::dsMySQL : TDatabaseServer::dsFirebird);
    return s;
}

// The contract type chooses the table, the key and the receivable kind together. The clauses are
// equal for both dialects, so the Firebird text is returned without asking for one.
QString RepasseContaReceberSql(bool venda)
{
    TMelroSqlConstrutor msc;
    TQuery &q = msc.Querys().Add();
    const QString contrato = venda ? QStringLiteral("vendas") : QStringLiteral("locacaos");
    const QString chave = venda ? QStringLiteral("venda_id") : QStringLiteral("locacao_id");
    // The key parameter occurs twice, in this subquery and in the condition below, under one name.
    // For a sale the subquery reads vendas by :venda_id.
    q.Select_Firebird() = q.Select_MySQL() = QStringList{
        QStringLiteral("SELECT contarecebers.id AS contareceber_id, locacao_id, datarecto"),
        QStringLiteral(", (SELECT reajusteproximo FROM %1 WHERE id = :%2) AS datareajuste").arg(contrato, chave),
        QStringLiteral(", vencimento, periodoinicio, periodofim")};
    q.From_Firebird() = q.From_MySQL() = QStringList{QStringLiteral("FROM contareceber_parcelas INNER JOIN contarecebers"),
                                                     QStringLiteral("ON contareceber_parcelas.contareceber_id = contarecebers.id")};
    Condicao(q, QStringLiteral("parcela = :parcela"));
    Condicao(q, QStringLiteral("%1 = :%1").arg(chave));
    Condicao(q, venda ? QStringLiteral("tiporeceita = 'FINANCIAMENTO'") : QStringLiteral("tiporeceita = 'LOCACAO'"));
    // Gives a fixed order when several instalments share the number.
    msc.OrderBy_Firebird() = msc.OrderBy_MySQL() = QStringList{QStringLiteral("ORDER BY contareceber_parcelas.id")};
    return msc.GerarSQL(TDatabaseServer::dsFirebird);
}
