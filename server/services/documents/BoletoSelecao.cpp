/*
 * Builds the one SELECT that finds the instalments to turn into slips, from three queries over the
 * same columns: through rental contracts, through sale contracts, and over the receivables with no
 * contract joined. Each query first gets its columns and joins for both dialects; the filter's
 * fields then add conditions to some or all of them by index, and a bound value other than the
 * period enters the parameters under the same test as its condition. The dialect is picked only at
 * the end, so a condition's text must be valid in both databases.
 */
#include "server/services/documents/BoletoSelecao.h"

#include "common/MelroSqlConstrutor.h"

namespace {

// The id of the newest note "Exibir no Recibo/Boleto" of the receivable and instalment number. Its
// texts are read per slip: long texts would make the union's duplicate removal sort whole notes.
QString Nota(DatabaseKind tipo)
{
    if (tipo == DatabaseKind::MySQL)
        return QStringLiteral("(SELECT anotacaos.id FROM anotacaos WHERE anotacaos.contareceber_id = contarecebers.id"
                              " AND anotacaos.parcela = contareceber_parcelas.parcela"
                              " AND anotacaos.ocorrencia = 'Exibir no Recibo/Boleto' ORDER BY anotacaos.id DESC LIMIT 1) AS anotacao_id");
    // Firebird gets the instalment number cast to text for the comparison; one longer than ten
    // characters would make the cast fail. Without a matching note the column is NULL and the row
    // stays.
    return QStringLiteral("(SELECT FIRST 1 anotacaos.id FROM anotacaos WHERE anotacaos.contareceber_id = contarecebers.id"
                          " AND anotacaos.parcela = CAST(contareceber_parcelas.parcela AS VARCHAR(10))"
                          " AND anotacaos.ocorrencia = 'Exibir no Recibo/Boleto' ORDER BY anotacaos.id DESC) AS anotacao_id");
}

// A UNION matches columns by position, so the three queries share this list and differ only in the
// configuration's expression. Keep columns of imovel_partilhas out: rows that differ by share
// would no longer count as duplicates.
QStringList Colunas(DatabaseKind tipo, const QString &configuracao)
{
    return {QStringLiteral("SELECT contareceber_parcelas.id AS contareceber_parcela_id, contareceber_parcelas.contareceber_id,"),
            QStringLiteral("contarecebers.locacao_id, contarecebers.venda_id, contareceber_parcelas.vencimento,"),
            QStringLiteral("contareceber_parcelas.valorparcela, contareceber_parcelas.diferenca, contareceber_parcelas.diferencadescricao,"),
            QStringLiteral("contareceber_parcelas.documentoparcela, contareceber_parcelas.parcela, contareceber_parcelas.periodoinicio,"),
            QStringLiteral("contareceber_parcelas.periodofim, contareceber_parcelas.despesaoutra, contareceber_parcelas.despesaoutradescricao,"),
            QStringLiteral("contareceber_parcelas.tarifabancaria, contareceber_parcelas.multa, contareceber_parcelas.juros,"),
            QStringLiteral("contareceber_parcelas.atualizacaomonetaria, contarecebers.tiporeceita, contarecebers.corretor_id,"),
            QStringLiteral("contarecebers.fiadoravalista_id, contarecebers.precadastro_id, contarecebers.outro_id,"),
            QStringLiteral("contarecebers.proprietario_id, contarecebers.inquilinocomprador_id,"),
            configuracao + QStringLiteral(" AS boleto_configuracao_id,"), Nota(tipo)};
}

const QString Parcelas = QStringLiteral(
    "FROM contareceber_parcelas INNER JOIN contarecebers ON contareceber_parcelas.contareceber_id = contarecebers.id");

// Adds the condition to the queries named (0 rental, 1 sale, 2 other) in both dialects.
void Condicao(TMelroSqlConstrutor &msc, std::initializer_list<int> consultas, const QString &texto,
              const QString &conectivo = QStringLiteral("AND"))
{
    // The index must name a query already added, so the conditions come after the loop that adds
    // the three.
    for (int q : consultas) {
        msc.Querys().Items(q).Where_Firebird().Add(texto, conectivo);
        msc.Querys().Items(q).Where_MySQL().Add(texto, conectivo);
    }
}

} // namespace

BoletoSelecao BoletoSelecaoMontar(DatabaseKind tipo, const BoletoFiltro &f)
{
    TMelroSqlConstrutor msc;
    // The third query joins no contract and looks the configuration up by the receivable's ids:
    // the rental's first, then the sale's, and 0 when it has neither.
    const QString configuracoes[] = {
        QStringLiteral("locacaos.boleto_configuracao_id"), QStringLiteral("vendas.boleto_configuracao_id"),
        QStringLiteral("CASE WHEN contarecebers.locacao_id IS NOT NULL THEN"
                       " (SELECT boleto_configuracao_id FROM locacaos WHERE locacaos.id = contarecebers.locacao_id)"
                       " WHEN contarecebers.venda_id IS NOT NULL THEN"
                       " (SELECT boleto_configuracao_id FROM vendas WHERE vendas.id = contarecebers.venda_id) ELSE 0 END")};
    // The join to the shares repeats an instalment once per share: a property with three owners
    // gives three equal rows, which the UNION reduces to one. A contract whose property has no
    // share gives no row in the first two queries.
    const QStringList juncoes[] = {
        {Parcelas, QStringLiteral("INNER JOIN locacaos ON contarecebers.locacao_id = locacaos.id"),
         QStringLiteral("INNER JOIN imovel_partilhas ON locacaos.imovel_id = imovel_partilhas.imovel_id")},
        {Parcelas, QStringLiteral("INNER JOIN vendas ON contarecebers.venda_id = vendas.id"),
         QStringLiteral("INNER JOIN imovel_partilhas ON vendas.imovel_id = imovel_partilhas.imovel_id")},
        {Parcelas}};
    for (int q = 0; q < 3; ++q) {
        TQuery &consulta = msc.Querys().Add();
        consulta.Select_Firebird() = Colunas(DatabaseKind::Firebird, configuracoes[q]);
        consulta.Select_MySQL() = Colunas(DatabaseKind::MySQL, configuracoes[q]);
        consulta.From_Firebird() = juncoes[q];
        consulta.From_MySQL() = juncoes[q];
    }

    BoletoSelecao s;
    // By period, contracts must be active. The third query is held to receivables without a
    // tiporeceita; otherwise it would bring back instalments of inactive contracts that the first
    // two leave out.
    if (f.TabelaId < 1) {
        Condicao(msc, {0}, QStringLiteral("(locacaos.status = 'Ativo') AND (vencimento BETWEEN :datainicial AND :datafinal)"));
        Condicao(msc, {1}, QStringLiteral("(vendas.status = 'Ativo') AND (vencimento BETWEEN :datainicial AND :datafinal)"));
        Condicao(msc, {2}, QStringLiteral("(vencimento BETWEEN :datainicial AND :datafinal)"));
        Condicao(msc, {2}, QStringLiteral("tiporeceita IS NULL"));
    } else if (!f.Carne) {
        // A single instalment is sought in all three queries whatever its contract's status, and
        // this text names no period. Found by two of them, it gives equal rows and comes out once.
        Condicao(msc, {0, 1, 2}, QStringLiteral("(contareceber_parcelas.id = :contareceber_parcela_id)"));
        s.Parametros.insert(QStringLiteral("contareceber_parcela_id"), f.TabelaId);
    } else {
        // A booklet is still limited to the period, so the caller sets datainicial and datafinal
        // here too.
        Condicao(msc, {0, 1, 2},
                 QStringLiteral("(vencimento BETWEEN :datainicial AND :datafinal) AND "
                                "(contareceber_parcelas.contareceber_id = :contareceber_id) AND ok = 'Não'"));
        s.Parametros.insert(QStringLiteral("contareceber_id"), f.TabelaId);
    }
    // Applies in every mode: an instalment named by its id is also left out when its ok is not
    // 'Não' or its receivable belongs to a rental event.
    Condicao(msc, {0, 1, 2}, QStringLiteral("(contarecebers.locacao_evento_id IS NULL) AND ok = 'Não'"));
    // Contracts are matched through any share of the property, the third query through the
    // receivable's own owner. Zero or less means no owner filter.
    if (f.ProprietarioId > 0) {
        Condicao(msc, {0, 1}, QStringLiteral("(imovel_partilhas.proprietario_id = :proprietario_id)"));
        Condicao(msc, {2}, QStringLiteral("(proprietario_id = :proprietario_id)"));
        s.Parametros.insert(QStringLiteral("proprietario_id"), f.ProprietarioId);
    }
    // The delivery mode is a value: bound, never written into the text.
    const QString modo = QStringLiteral("locacaos.modorecebimento = :modorecebimento");
    const bool comModo = !f.ModoRecebimento.isEmpty();
    const QString semLocacao = QStringLiteral("(contarecebers.locacao_id IS NULL)");
    if (f.TipoAdministracao.isEmpty() && comModo)
        Condicao(msc, {0}, modo);
    // The connective carries the negation: "AND NOT (locacao_id IS NULL)" keeps a receivable with
    // locacao_id 7 and drops one without a rental.
    if (f.TipoAdministracao == QLatin1String("Locacao")) {
        if (comModo)
            Condicao(msc, {0}, modo);
        else
            Condicao(msc, {0}, semLocacao, QStringLiteral("AND NOT"));
        Condicao(msc, {1, 2}, semLocacao, QStringLiteral("AND NOT"));
    } else if (f.TipoAdministracao == QLatin1String("Venda")) {
        Condicao(msc, {0, 1, 2}, QStringLiteral("(contarecebers.venda_id IS NULL)"), QStringLiteral("AND NOT"));
    }
    // Repeats the cases above that wrote :modorecebimento into the text, so the parameter is given
    // only when the statement names it; for "Venda" the mode is ignored. Change both together.
    if (comModo && (f.TipoAdministracao.isEmpty() || f.TipoAdministracao == QLatin1String("Locacao")))
        s.Parametros.insert(QStringLiteral("modorecebimento"), f.ModoRecebimento);
    // The configuration narrows only the two contract queries, and only when TabelaId is exactly
    // 0; an instalment or a booklet is taken whatever its configuration.
    if (f.TabelaId == 0) {
        // The configuration is a value: bound, so one prepared statement serves every configuration.
        if (f.BoletoNullIncluir) {
            // The parentheses keep the OR inside this condition; without them it would undo the
            // conditions joined by AND before it.
            Condicao(msc, {0}, QStringLiteral("(locacaos.boleto_configuracao_id = :boleto_configuracao_id OR  locacaos.boleto_configuracao_id IS NULL)"));
            Condicao(msc, {1}, QStringLiteral("(vendas.boleto_configuracao_id = :boleto_configuracao_id OR  vendas.boleto_configuracao_id IS NULL)"));
        } else {
            Condicao(msc, {0}, QStringLiteral("(locacaos.boleto_configuracao_id = :boleto_configuracao_id)"));
            Condicao(msc, {1}, QStringLiteral("(vendas.boleto_configuracao_id = :boleto_configuracao_id)"));
        }
        s.Parametros.insert(QStringLiteral("boleto_configuracao_id"), f.BoletoConfiguracaoId);
    }
    s.Sql = msc.GerarSQL(tipo == DatabaseKind::MySQL ? TDatabaseServer::dsMySQL : TDatabaseServer::dsFirebird);
    return s;
}
