/*
 * Builds the contract list's SQL for Firebird and MySQL from one column list and one set of
 * conditions. The row number of the status box is the key throughout: StatusItens gives its text,
 * Separador marks the rows that choose nothing, and StatusFiltro turns it into conditions with
 * named parameters. Montar joins that filter with the optional development, writes both dialects
 * into the builder's first query and hands back the values to bind. A change to the order of the
 * items therefore has to be made in all three functions at once.
 */
#include "client/rentals/administracao/ContratosLista.h"

#include "common/MelroSqlConstrutor.h"

namespace ContratosLista {

namespace {

// The contract columns, the same in both dialects.
const char *const Colunas =
    "locacaos.id AS locacao_id, locacaos.imovel_id, imovels.imovel_subtipo_id, locacaos.outro_id,"
    " locacaos.indicereajuste_id, datacontrato, locacaos.valorlocacao, multa, juros, desconto, descontovalor,"
    " tarifabancaria, valorlocacaoreajustado, reajusteproximo, rescisaomultavalor, reajusteapos,"
    " reajusteaposproximo, reajustecancelar, reajustebonificacao, %1 AS reajusteimovel,"
    " datacontratofinal, imovels.codigo, imovels.tipo, contratonumero, tipogarantia, descricaogarantia,"
    " numeromoradores, finalidadelocacao, vigencia, multaapos, jurosapos, honorario, honorarioapos,"
    " descontovalidade, vencto1aluguel, ipturepassar, despesaoutrarepassar, taxalixorepassar,"
    " condominiorepassar, locacaos.status, motivorescisao, tiporescisao, totalparcelado, totalrecebido,"
    " totalavencer, totalvencido, totaldiferenca, totaldespesaoutra, totaljuros, totalmulta,"
    " totalatualizacaomonetaria, saldoareceber, novadatavencto, parceladoem,"
    " %1 AS alterardatavencimento, renegociado, correspondenciainquilino,"
    " imovels.status AS statusimovel, isentocpmf, modorepasselocacao, destinodeposito, valordeposito,"
    " parcelamentodeposito, seguradoraapolice, seguradoraprazo, seguradorameses, seguradorapremio,"
    " seguradoracapital, tipobens, valorbens, taxa1aluguel, taxalocacao, repasse, taxa1aluguelparcelada,"
    " diasconcedido, tipolocacao, contratoindeterminado, %2 AS endereco,"
    " (SELECT nomerazao FROM inquilinocompradors WHERE id = (SELECT inquilinocomprador_id FROM locacao_inquilinos"
    " WHERE id = (SELECT MIN(id) FROM locacao_inquilinos WHERE locacao_id = locacaos.id))) AS nomerazao,"
    " modorecebimento, imovels.ocupado, imovels.sitedivulgar, taxalocacaomulta, indiceaplicado, datavigorar, datarescisao,"
    " repassarmultajuros, irrfcalcularmanual,"
    " (SELECT nomerazao FROM corretors WHERE id = (SELECT corretor_id FROM locacao_comissaos WHERE id = (SELECT MIN(id)"
    " FROM locacao_comissaos WHERE locacao_id = locacaos.id AND colaboradortipo = 'Corretor'))) AS corretornomerazao,"
    " empreendimentos.nome AS empreendimento, rescisaoparcelasmodo,"
    " irrfcalcularadm, repassarbonificacao, garantiameses, locacaos.boleto_configuracao_id, repassepersonalizado";

// The inner join leaves out a contract whose property row does not exist; the left join keeps
// contracts whose property belongs to no development.
const char *const De = "FROM locacaos INNER JOIN imovels ON locacaos.imovel_id = imovels.id"
                       " LEFT JOIN empreendimentos ON empreendimentos.id = imovels.empreendimento_id";

// Fills the two places in Colunas that differ by dialect: %1, used twice, is a typed null, so
// REAJUSTEIMOVEL and ALTERARDATAVENCIMENTO exist as text columns but come back null from the
// server; %2 is the address expression.
QString select(bool mysql)
{
    const QString nulo = mysql ? QStringLiteral("CAST(NULL AS CHAR(3) CHARACTER SET utf8mb4) COLLATE utf8mb4_unicode_ci")
                               : QStringLiteral("CAST(NULL AS VARCHAR(3))");
    // In both dialects one null operand makes the whole concatenation null, so number and
    // complement are replaced by an empty text to keep the rest of the address.
    const QString endereco =
        mysql ? QStringLiteral("CONCAT(imovels.tipoendereco, ' ', imovels.endereco, ', ', COALESCE(imovels.numero, ''), ' ',"
                               " COALESCE(imovels.complemento, ''))")
              : QStringLiteral("imovels.tipoendereco || ' ' || imovels.endereco || ', ' || COALESCE(imovels.numero, '') || ' ' ||"
                               " COALESCE(imovels.complemento, '')");
    return QStringLiteral("SELECT ") + QString::fromLatin1(Colunas).arg(nulo, endereco);
}

const QString Ativo = QStringLiteral("locacaos.status = 'Ativo'");

// Filters on a date column between today + de and today + ate days.
Filtro entre(const QString &status, const QString &coluna, const QDate &hoje, int de, int ate)
{
    // BETWEEN includes both ends. With today 10 March, 0 and 15 give 10 to 25 March; -30 and 0
    // give the thirty days before today and today itself.
    return {{status, QStringLiteral("%1 BETWEEN :DATAINICIAL AND :DATAFINAL").arg(coluna)},
            {{QStringLiteral("DATAINICIAL"), hoje.addDays(de)}, {QStringLiteral("DATAFINAL"), hoje.addDays(ate)}}};
}

// Refers to the outer query's locacaos.id, so it works only inside a statement that selects from
// locacaos. It ends in an open WHERE clause: callers add further conditions with AND before they
// close the EXISTS.
const QString ParcelasEmAberto = QStringLiteral(
    "SELECT contarecebers.locacao_id FROM contarecebers INNER JOIN contareceber_parcelas"
    " ON contarecebers.id = contareceber_parcelas.contareceber_id"
    " WHERE contarecebers.locacao_id = locacaos.id AND contareceber_parcelas.ok = 'Não'");

} // namespace

// The position of each text is its meaning, since the index is what StatusFiltro and Separador
// receive. An item put in the middle shifts every case after it.
const QStringList &StatusItens()
{
    static const QStringList itens{
        QStringLiteral("(Todos Contratos)"),
        QStringLiteral("Ativos"),
        QStringLiteral("Ativos (Temporada)"),
        QStringLiteral("Ativos (Precisando incluir parcelas)"),
        QStringLiteral("Ativos (Precisando incluir parcelas em 30 dias)"),
        QStringLiteral("--------------------- Liquidados ----------------------"),
        QStringLiteral("A Liquidar (Próximos 15 Dias)"),
        QStringLiteral("A Liquidar (Próximos 30 Dias)"),
        QStringLiteral("A Liquidar (Próximos 60 Dias)"),
        QStringLiteral("Liquidados (30 Dias Anteriores)"),
        QStringLiteral("Liquidados"),
        QStringLiteral("--------------------- Reajuste ------------------------"),
        QStringLiteral("A Reajustar (Próximos 15 Dias)"),
        QStringLiteral("A Reajustar (Próximos 30 Dias)"),
        QStringLiteral("A Reajustar (Próximos 60 Dias)"),
        QStringLiteral("Não Reajustados (Todos)"),
        QStringLiteral("Não Reajustados (60 Dias Anteriores)"),
        QStringLiteral("--------------------- Seguro --------------------------"),
        QStringLiteral("Seguro Vencido"),
        QStringLiteral("Seguro a Vencer (30 dias)"),
        QStringLiteral("--------------------- Outros --------------------------"),
        QStringLiteral("Rescindidos"),
        QStringLiteral("Vencidos, porém ativos"),
        QStringLiteral("Enviado p/ cobrança (parcelas em aberto)"),
    };
    return itens;
}

// These are the positions of the dashed titles in StatusItens, and the same numbers have no case
// in StatusFiltro.
bool Separador(int indice)
{
    return indice == 5 || indice == 11 || indice == 17 || indice == 20;
}

std::optional<Filtro> StatusFiltro(int indice, const QDate &hoje)
{
    const QString temporada = QStringLiteral("locacaos.tipolocacao IN ('Temporada (cobrar por dia)', 'Temporada (cobrar por mês)')");
    const QVariantMap hojeParametro{{QStringLiteral("DATAATUAL"), hoje}};
    switch (indice) {
    // An empty filter means every contract and differs from nullopt, which means that nothing was
    // chosen.
    case 0:
        return Filtro{};
    case 1:
        return Filtro{{Ativo, QStringLiteral("NOT (%1)").arg(temporada)}, {}};
    case 2:
        return Filtro{{Ativo, temporada}, {}};
    case 3:
        // Active contracts without an open rent instalment.
        return Filtro{{Ativo, QStringLiteral("NOT EXISTS (%1 AND contarecebers.tiporeceita = 'LOCACAO')").arg(ParcelasEmAberto)}, {}};
    case 4:
        // Active contracts whose last rent falls before today + 30 days.
        return Filtro{{Ativo, QStringLiteral("(SELECT MAX(contareceber_parcelas.vencimento) FROM contarecebers INNER JOIN contareceber_parcelas"
                                             " ON contarecebers.id = contareceber_parcelas.contareceber_id"
                                             " WHERE contarecebers.locacao_id = locacaos.id AND contarecebers.tiporeceita = 'LOCACAO')"
                                             " < :DATALIMITE")},
                      {{QStringLiteral("DATALIMITE"), hoje.addDays(30)}}};
    case 6:
        return entre(Ativo, QStringLiteral("datacontratofinal"), hoje, 0, 15);
    case 7:
        return entre(Ativo, QStringLiteral("datacontratofinal"), hoje, 0, 30);
    case 8:
        return entre(Ativo, QStringLiteral("datacontratofinal"), hoje, 0, 60);
    case 9:
        return entre(QStringLiteral("locacaos.status = 'Liquidado'"), QStringLiteral("datacontratofinal"), hoje, -30, 0);
    case 10:
        return Filtro{{QStringLiteral("locacaos.status = 'Liquidado'")}, {}};
    case 12:
        return entre(Ativo, QStringLiteral("reajusteproximo"), hoje, 0, 15);
    case 13:
        return entre(Ativo, QStringLiteral("reajusteproximo"), hoje, 0, 30);
    case 14:
        return entre(Ativo, QStringLiteral("reajusteproximo"), hoje, 0, 60);
    case 15:
        // 9999 days, a little over 27 years, stand for an open start, so the same helper serves
        // the item that lists all overdue adjustments.
        return entre(Ativo, QStringLiteral("reajusteproximo"), hoje, -9999, 0);
    case 16:
        return entre(Ativo, QStringLiteral("reajusteproximo"), hoje, -60, 0);
    case 18:
        // Every policy of the contract expired (a contract with policies, once).
        return Filtro{{Ativo,
                       QStringLiteral("EXISTS (SELECT id FROM locacao_seguros WHERE locacao_id = locacaos.id)"),
                       QStringLiteral("NOT EXISTS (SELECT id FROM locacao_seguros WHERE locacao_id = locacaos.id AND vigenciaate > :DATAATUAL)")},
                      hojeParametro};
    case 19:
        // One policy ending within the period is enough, even if another runs longer. EXISTS
        // rather than a join keeps a contract with several such policies on one row.
        return Filtro{{Ativo, QStringLiteral("EXISTS (SELECT id FROM locacao_seguros WHERE locacao_id = locacaos.id"
                                             " AND vigenciaate BETWEEN :DATAINICIAL AND :DATAFINAL)")},
                      {{QStringLiteral("DATAINICIAL"), hoje}, {QStringLiteral("DATAFINAL"), hoje.addDays(30)}}};
    case 21:
        return Filtro{{QStringLiteral("locacaos.status = 'Rescindido'")}, {}};
    case 22:
        // A contract ending today is not yet overdue here; it still falls under the items for the
        // next 15, 30 and 60 days.
        return Filtro{{Ativo, QStringLiteral("datacontratofinal < :DATAATUAL")}, hojeParametro};
    case 23:
        // No status condition: a contract of any status is listed if it has an open instalment on
        // a receivable marked for collection, whatever the kind of revenue.
        return Filtro{{QStringLiteral("EXISTS (%1 AND contarecebers.cobranca = 'Sim')").arg(ParcelasEmAberto)}, {}};
    // Reached by the separators and by any number outside the list, such as -1.
    default:
        return std::nullopt;
    }
}

std::optional<QVariantMap> Montar(TMelroSqlConstrutor &construtor, int status, std::optional<qint32> empreendimento, const QDate &hoje)
{
    // Worked out before the builder is touched, so that a separator can return without leaving a
    // half-changed statement.
    const std::optional<Filtro> filtro = StatusFiltro(status, hoje);
    if (!filtro)
        return std::nullopt;
    // Items(0) needs a query to exist. A builder that already has one keeps it, and its lines are
    // replaced below.
    if (construtor.Querys().Count() == 0)
        construtor.Querys().Add();
    TQuery &q = construtor.Querys().Items(0);
    q.Select_Firebird() = QStringList{select(false)};
    q.Select_MySQL() = QStringList{select(true)};
    q.From_Firebird() = q.From_MySQL() = QStringList{QString::fromLatin1(De)};
    QVariantMap parametros = filtro->parametros;
    QStringList condicoes = filtro->condicoes;
    if (empreendimento) {
        // Added to the status conditions, never instead of them: item 1 with development 7 asks
        // for active contracts, not seasonal, of development 7. The parameter name differs from
        // those of the filters, so the insert overwrites none of them.
        condicoes.prepend(QStringLiteral("empreendimentos.id = :EMPREENDIMENTO_ID"));
        parametros.insert(QStringLiteral("EMPREENDIMENTO_ID"), *empreendimento);
    }
    for (TConditions *onde : {&q.Where_Firebird(), &q.Where_MySQL()}) {
        // Without clearing, the conditions of the previous choice would stay and narrow the new
        // list. Both dialects get the same texts, which is why one parameter map serves either.
        onde->Clear();
        for (const QString &c : std::as_const(condicoes))
            onde->Add(c, QStringLiteral("AND"));
    }
    construtor.OrderBy_Firebird() = construtor.OrderBy_MySQL() = QStringList{QStringLiteral("ORDER BY contratonumero")};
    return parametros;
}

} // namespace ContratosLista
