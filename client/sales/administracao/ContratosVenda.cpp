/*
 * Turns the index picked in a status list into SQL conditions with named parameters and puts them
 * in a query builder. The list and the switch in StatusFiltro are tied by position alone. Montar
 * takes that filter, adds the development if there is one, writes the conditions for both dialects
 * and hands the parameters back for the caller to bind. StatusDoContrato goes the other way, from
 * a stored status to a list index.
 */
#include "client/sales/administracao/ContratosVenda.h"

#include "common/MelroSqlConstrutor.h"

namespace ContratosVenda {

namespace {

const QString Ativo = QStringLiteral("vendas.status = 'Ativo'");

// BETWEEN takes in both ends: with de 0 and ate 15, 10 March gives 10 to 25 March. The column name
// goes into the text, the dates travel as parameters.
Filtro entre(const QString &status, const QString &coluna, const QDate &hoje, int de, int ate)
{
    return {{status, QStringLiteral("%1 BETWEEN :DATAINICIAL AND :DATAFINAL").arg(coluna)},
            {{QStringLiteral("DATAINICIAL"), hoje.addDays(de)}, {QStringLiteral("DATAFINAL"), hoje.addDays(ate)}}};
}

} // namespace

const QStringList &StatusItens()
{
    // An entry's position is the number StatusFiltro switches on, and Liquidados (13) and
    // Rescindidos (15) point into this list too. Inserting or moving an entry means renumbering
    // the cases, those constants and the separators in StatusEfetivo.
    static const QStringList itens{
        QStringLiteral("(Todos Contratos)"),
        QStringLiteral("Ativos"),
        QStringLiteral("------------------- Reajuste ----------------------"),
        QStringLiteral("A Reajustar (Próximos 15 Dias)"),
        QStringLiteral("A Reajustar (Próximos 30 Dias)"),
        QStringLiteral("A Reajustar (Próximos 60 Dias)"),
        QStringLiteral("Não Reajustados (60 Dias Anteriores)"),
        QStringLiteral("Não Reajustados (Todas)"),
        QStringLiteral("------------------- Liquidados --------------------"),
        QStringLiteral("A Liquidar (Próximos 15 Dias)"),
        QStringLiteral("A Liquidar (Próximos 30 Dias)"),
        QStringLiteral("A Liquidar (Próximos 60 Dias)"),
        QStringLiteral("Liquidados (30 Dias Anteriores)"),
        QStringLiteral("Liquidados"),
        QStringLiteral("------------------- Outros ------------------------"),
        QStringLiteral("Rescindidos"),
        QStringLiteral("Vencidos, porém ativos"),
        QStringLiteral("Enviado p/ cobrança (parcelas em aberto)"),
    };
    return itens;
}

int StatusEfetivo(int indice)
{
    return indice == 2 || indice == 8 || indice == 14 ? indice + 1 : indice;
}

Filtro StatusFiltro(int indice, const QDate &hoje)
{
    const QString reajuste = QStringLiteral("reajusteproximo");
    const QString final = QStringLiteral("datacontratofinal");
    switch (StatusEfetivo(indice)) {
    case 1:
        return {{Ativo}, {}};
    case 3:
        return entre(Ativo, reajuste, hoje, 0, 15);
    case 4:
        return entre(Ativo, reajuste, hoje, 0, 30);
    case 5:
        return entre(Ativo, reajuste, hoje, 0, 60);
    case 6:
        return entre(Ativo, reajuste, hoje, -60, 0);
    case 7:
        // 9999 days is about 27 years, which serves as "no lower limit" while keeping the BETWEEN
        // form.
        return entre(Ativo, reajuste, hoje, -9999, 0);
    case 9:
        return entre(Ativo, final, hoje, 0, 15);
    case 10:
        return entre(Ativo, final, hoje, 0, 30);
    case 11:
        return entre(Ativo, final, hoje, 0, 60);
    case 12:
        return entre(QStringLiteral("vendas.status = 'Liquidado'"), final, hoje, -30, 0);
    case Liquidados:
        return {{QStringLiteral("vendas.status = 'Liquidado'")}, {}};
    case Rescindidos:
        return {{QStringLiteral("vendas.status = 'Rescindido'")}, {}};
    case 16:
        // Strictly before today: a contract that ends today is still found by the entries that
        // start at day 0.
        return {{Ativo, QStringLiteral("datacontratofinal < :DATAATUAL")}, {{QStringLiteral("DATAATUAL"), hoje}}};
    case 17:
        // A subquery instead of a join, so a sale with several matching instalments is listed
        // once. The sale's own status is not tested here.
        return {{QStringLiteral("vendas.id IN (SELECT venda_id FROM contarecebers INNER JOIN contareceber_parcelas"
                                " ON contarecebers.id = contareceber_parcelas.contareceber_id"
                                " WHERE cobranca = 'Sim' AND ok = 'Não' GROUP BY venda_id)")},
                {}};
    default:
        // Index 0 and any index outside the list add no condition.
        return {};
    }
}

QVariantMap Montar(TMelroSqlConstrutor &construtor, int status, std::optional<qint32> empreendimento, const QDate &hoje)
{
    Filtro filtro = StatusFiltro(status, hoje);
    if (empreendimento) {
        filtro.condicoes << QStringLiteral("empreendimentos.id = :EMPREENDIMENTO_ID");
        filtro.parametros.insert(QStringLiteral("EMPREENDIMENTO_ID"), *empreendimento);
    }
    TQuery &consulta = construtor.Querys().Items(0);
    // Clearing first keeps the conditions of an earlier choice from narrowing this one.
    for (TConditions *condicoes : {&consulta.Where_Firebird(), &consulta.Where_MySQL()}) {
        condicoes->Clear();
        for (const QString &condicao : filtro.condicoes)
            condicoes->Add(condicao, QStringLiteral("AND"));
    }
    return filtro.parametros;
}

int StatusDoContrato(const QString &status)
{
    if (status == QLatin1String("Liquidado"))
        return Liquidados;
    if (status == QLatin1String("Rescindido"))
        return Rescindidos;
    // An unknown status falls back to the unfiltered entry, which lists the contract whatever its
    // status.
    return status == QLatin1String("Ativo") ? Ativos : Todos;
}

} // namespace ContratosVenda
