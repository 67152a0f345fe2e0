#include "server/services/documents/DimobSelecao.h"

#include "common/MelroSqlConstrutor.h"
#include "server/core/CatalogoSql.h"

#include <array>

namespace {

// A text of the given width, in one collation on both sides of the union.
QString Texto(DatabaseKind tipo, const QString &expressao, int tamanho)
{
    return CatalogoSql::TextoDe(tipo, expressao, tamanho);
}

const QString Locacao = QStringLiteral("'LOCACAO'");

// Charges of an instalment: a charge never set counts 0 instead of voiding the others.
QString Encargos(const QString &tabela, const QString &alias)
{
    return QStringLiteral("COALESCE(%1.multa, 0) + COALESCE(%1.juros, 0) + COALESCE(%1.diferenca, 0)"
                          " + COALESCE(%1.atualizacaomonetaria, 0) AS %2")
        .arg(tabela, alias);
}

const QString VendaAdministrada = QStringLiteral("'Venda administrada pela imobiliária'");

void Condicoes(TQuery &q, const QStringList &condicoes)
{
    for (const QString &c : condicoes) {
        q.Where_Firebird().Add(c, QStringLiteral("AND"));
        q.Where_MySQL().Add(c, QStringLiteral("AND"));
    }
}

// Rentals, from the rent instalments received in the period on rentals without guaranteed rent
// (part 0) or, `garantido`, from the rent payouts paid in the period on rentals with guaranteed rent
// (part 3), each with the rent receivable that holds the same instalment (not every receivable of
// the rental: after a renewal that would repeat the payout). An owner's job keeps the rentals of
// properties the owner has a share of, tested apart so that a rental's rows are never repeated.
void Locacoes(TQuery &q, bool garantido, bool doProprietario)
{
    const QString parcelas = garantido ? QStringLiteral("contapagar_parcelas") : QStringLiteral("contareceber_parcelas");
    const QString conta = garantido ? QStringLiteral("contapagars") : QStringLiteral("contarecebers");
    const QString chave = garantido ? QStringLiteral("contapagar_id") : QStringLiteral("contareceber_id");
    const QString data = parcelas + (garantido ? QStringLiteral(".datapagto") : QStringLiteral(".datarecto"));
    const auto colunas = [&](DatabaseKind tipo) {
        return QStringList{QStringLiteral("SELECT %1.id AS chave").arg(parcelas),
                           QStringLiteral(", contarecebers.inquilinocomprador_id, %1.locacao_id").arg(conta),
                           QStringLiteral(", locacaos.imovel_id, contarecebers.documento, locacaos.datacontrato"),
                           QStringLiteral(", %1 AS tiponegocio").arg(Texto(tipo, Locacao, 10)),
                           QStringLiteral(", CAST(%1.valorparcela AS DECIMAL(18, 2)) AS valor").arg(parcelas),
                           QStringLiteral(", CAST(0 AS DECIMAL(18, 2)) AS valorcomissaovenda"),
                           QStringLiteral(", ") + Encargos(parcelas, QStringLiteral("mjad")),
                           QStringLiteral(", %1, %2.parcela, %3").arg(data, parcelas,
                                                                               garantido ? QStringLiteral("contapagars.tipodespesa")
                                                                                         : QStringLiteral("contarecebers.tiporeceita")),
                           QStringLiteral(", %1 AS modorepassevenda").arg(Texto(tipo, Locacao, 50))};
    };
    q.Select_Firebird() = colunas(DatabaseKind::Firebird);
    q.Select_MySQL() = colunas(DatabaseKind::MySQL);
    QStringList de{QStringLiteral("FROM %1 INNER JOIN %2").arg(parcelas, conta),
                   QStringLiteral("ON %1.id = %2.%3").arg(conta, parcelas, chave),
                   QStringLiteral("INNER JOIN locacaos"),
                   QStringLiteral("ON locacaos.id = %1.locacao_id").arg(conta),
                   QStringLiteral("INNER JOIN imovels i"),
                   QStringLiteral("ON i.id = locacaos.imovel_id")};
    if (garantido)
        de << QStringLiteral("INNER JOIN contarecebers") << QStringLiteral("ON locacaos.id = contarecebers.locacao_id");
    de << QStringLiteral("INNER JOIN inquilinocompradors") << QStringLiteral("ON contarecebers.inquilinocomprador_id = inquilinocompradors.id");
    q.From_Firebird() = de;
    q.From_MySQL() = de;
    if (doProprietario)
        Condicoes(q, {QStringLiteral("EXISTS (SELECT 1 FROM imovel_partilhas WHERE imovel_partilhas.imovel_id = locacaos.imovel_id"
                                     " AND imovel_partilhas.proprietario_id = :PROPRIETARIO_ID)")});
    if (garantido)
        Condicoes(q, {QStringLiteral("contapagars.tipodespesa = 'REPASSE'"), QStringLiteral("contarecebers.tiporeceita = 'LOCACAO'"),
                      QStringLiteral("contarecebers.id = (SELECT MIN(r.id) FROM contarecebers r INNER JOIN contareceber_parcelas rp"
                                     " ON r.id = rp.contareceber_id WHERE r.locacao_id = locacaos.id AND r.tiporeceita = 'LOCACAO'"
                                     " AND rp.parcela = contapagar_parcelas.parcela)"),
                      QStringLiteral("contapagar_parcelas.ok = 'Sim'"), data + QStringLiteral(" BETWEEN :DATAINICIAL AND :DATAFINAL"),
                      QStringLiteral("locacaos.garantiameses > 0")});
    else
        Condicoes(q, {QStringLiteral("contarecebers.tiporeceita = 'LOCACAO'"), QStringLiteral("contareceber_parcelas.ok = 'Sim'"),
                      data + QStringLiteral(" BETWEEN :DATAINICIAL AND :DATAFINAL"),
                      // A rental whose guarantee months were never set has none.
                      QStringLiteral("COALESCE(locacaos.garantiameses, 0) = 0")});
}

// Sales, one row per owner share (an owner with two shares of a property: one row); `administrada`
// the instalments received on the sales the agency administers, otherwise the sales signed in the
// period that it does not.
void Vendas(TQuery &q, bool administrada, bool doProprietario)
{
    const auto colunas = [administrada](DatabaseKind tipo) {
        QStringList l{(administrada ? QStringLiteral("SELECT DISTINCT contareceber_parcelas.id AS chave")
                                    : QStringLiteral("SELECT DISTINCT 0 AS chave"))
                          + QStringLiteral(", imovel_partilhas.proprietario_id, vendas.id AS venda_id"),
                      QStringLiteral(", i.id AS imovel_id, %1 AS documento").arg(Texto(tipo, QStringLiteral("vendas.contratonumero"), 40)),
                      QStringLiteral(", vendas.datacontrato"),
                      QStringLiteral(", %1 AS tiponegocio").arg(Texto(tipo, QStringLiteral("'VENDA'"), 10))};
        if (administrada)
            l << QStringLiteral(", CAST(contareceber_parcelas.valorparcela AS DECIMAL(18, 2)) AS valor")
              << QStringLiteral(", CAST(vendas.valorcomissaovenda AS DECIMAL(18, 2)) AS valorcomissaovenda")
              << QStringLiteral(", ") + Encargos(QStringLiteral("contareceber_parcelas"), QStringLiteral("mjad"))
              << QStringLiteral(", contareceber_parcelas.datarecto, contareceber_parcelas.parcela, contarecebers.tiporeceita");
        else
            l << QStringLiteral(", CAST((vendas.valorvenda * (imovel_partilhas.porcentagem / 100)) AS DECIMAL(18, 2)) AS valor")
              << QStringLiteral(", CAST((vendas.valorcomissaovenda * (imovel_partilhas.porcentagem / 100)) AS DECIMAL(18, 2)) AS valorcomissaovenda")
              << QStringLiteral(", CAST(0 AS DECIMAL(18, 2)) AS mjad, CURRENT_DATE AS datarecto, 0 AS parcela, %1 AS tiporeceita")
                     .arg(Texto(tipo, QStringLiteral("''"), 15));
        l << QStringLiteral(", vendas.modorepassevenda");
        return l;
    };
    q.Select_Firebird() = colunas(DatabaseKind::Firebird);
    q.Select_MySQL() = colunas(DatabaseKind::MySQL);
    QStringList de{QStringLiteral("FROM proprietarios INNER JOIN imovel_partilhas"),
                   QStringLiteral("ON proprietarios.id = imovel_partilhas.proprietario_id"),
                   QStringLiteral("INNER JOIN imovels i"),
                   QStringLiteral("ON imovel_partilhas.imovel_id = i.id"),
                   QStringLiteral("INNER JOIN vendas"),
                   QStringLiteral("ON i.id = vendas.imovel_id")};
    if (administrada)
        de << QStringLiteral("INNER JOIN contarecebers") << QStringLiteral("ON vendas.id = contarecebers.venda_id")
           << QStringLiteral("INNER JOIN contareceber_parcelas") << QStringLiteral("ON contarecebers.id = contareceber_parcelas.contareceber_id");
    q.From_Firebird() = de;
    q.From_MySQL() = de;
    if (doProprietario)
        Condicoes(q, {QStringLiteral("imovel_partilhas.proprietario_id = :PROPRIETARIO_ID")});
    if (administrada)
        Condicoes(q, {QStringLiteral("vendas.modorepassevenda = ") + VendaAdministrada,
                      QStringLiteral("contareceber_parcelas.datarecto BETWEEN :DATAINICIAL AND :DATAFINAL")});
    else
        Condicoes(q, {QStringLiteral("vendas.datacontrato BETWEEN :DATAINICIAL AND :DATAFINAL"),
                      QStringLiteral("vendas.modorepassevenda <> ") + VendaAdministrada});
}

} // namespace

QString DimobSelecaoMontar(DatabaseKind tipo, qint64 proprietarioId)
{
    const bool doProprietario = proprietarioId > 0;
    std::array<TQuery, 4> partes;
    Locacoes(partes[0], false, doProprietario);
    Vendas(partes[1], false, doProprietario);
    Vendas(partes[2], true, doProprietario);
    Locacoes(partes[3], true, doProprietario);
    QStringList textos;
    for (const TQuery &q : partes)
        textos << q.Texto(tipo == DatabaseKind::MySQL ? TDatabaseServer::dsMySQL : TDatabaseServer::dsFirebird);
    // No part repeats a row of its own or of another (a rental's by its instalment, a sale's by
    // DISTINCT), so the union keeps them all: removing duplicates sorted every wide row once more.
    // Rows of one contract come by instalment, then owner, on both databases.
    return textos.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 5 DESC, 1, 2");
}
