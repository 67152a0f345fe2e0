/*
 * Builds one statement that joins each selected instalment to the lines of the same rental and
 * instalment number, and reads it for a list of ids into a hash by selected id.
 * EventosReceberMontar leaves the selection open; EventosReceberLer adds it as an IN list that
 * LinhasPorChaves fills block by block.
 */
#include "server/services/documents/EventosReceber.h"

#include "common/MelroSqlConstrutor.h"
#include "platform/data/Connection.h"

TQuery &EventosReceberMontar(TMelroSqlConstrutor &construtor)
{
    TQuery &l = construtor.Querys().Add();
    l.Select_Firebird() = l.Select_MySQL() =
        QStringList{QStringLiteral("SELECT contareceber_parcelas.id AS selecionada_id, p2.id AS contareceber_parcela_id, c2.id AS contareceber_id"),
                    QStringLiteral(", c2.locacao_evento_id, c2.tiporeceita, p2.parcela, p2.valorparcela, p2.eventodescricao, locacao_eventos.brevedescricao")};
    // The plain table names are the selected instalment; c2 and p2 are the lines found for it. The
    // event is a left join, so that lines without one stay.
    l.From_Firebird() = l.From_MySQL() =
        QStringList{QStringLiteral("FROM contareceber_parcelas INNER JOIN contarecebers ON contareceber_parcelas.contareceber_id = contarecebers.id"),
                    QStringLiteral("INNER JOIN contarecebers c2 ON c2.locacao_id = contarecebers.locacao_id"),
                    QStringLiteral("INNER JOIN contareceber_parcelas p2 ON p2.contareceber_id = c2.id AND p2.parcela = contareceber_parcelas.parcela"),
                    QStringLiteral("LEFT JOIN locacao_eventos ON locacao_eventos.id = c2.locacao_evento_id")};
    // A selected 'DEPOSITO' takes event lines of kinds other than 'EVENTO'; a selected line of
    // another kind takes those other than 'DEPOSITO'. The outer parentheses keep the OR whole when
    // further conditions are joined with AND.
    const QString tipo = QStringLiteral("((c2.tiporeceita = contarecebers.tiporeceita) OR (c2.locacao_evento_id IS NOT NULL AND c2.tiporeceita <> "
                                        "CASE WHEN contarecebers.tiporeceita = 'DEPOSITO' THEN 'EVENTO' ELSE 'DEPOSITO' END))");
    l.Where_Firebird().Add(tipo, QStringLiteral("AND"));
    l.Where_MySQL().Add(tipo, QStringLiteral("AND"));
    construtor.OrderBy_Firebird() = construtor.OrderBy_MySQL() = QStringList{QStringLiteral("ORDER BY p2.id")};
    return l;
}

QHash<qint64, LinhasConsulta> EventosReceberLer(Connection &conexao, const QList<qint64> &parcelas)
{
    TMelroSqlConstrutor construtor;
    TQuery &l = EventosReceberMontar(construtor);
    // The "%1" has to come through GerarSQL unchanged, since LinhasPorChaves puts its placeholders
    // there.
    const QString selecionadas = QStringLiteral("contareceber_parcelas.id IN (%1)");
    l.Where_Firebird().Add(selecionadas, QStringLiteral("AND"));
    l.Where_MySQL().Add(selecionadas, QStringLiteral("AND"));
    const QString sql =
        construtor.GerarSQL(conexao.kind() == DatabaseKind::MySQL ? TDatabaseServer::dsMySQL : TDatabaseServer::dsFirebird);
    // A block of instalments per statement, its lines in id order: each instalment's stay in that order.
    QHash<qint64, LinhasConsulta> porParcela;
    // An id for which the statement gives no row has no entry in the hash.
    for (LinhaConsulta &linha : LinhasPorChaves(conexao, sql, parcelas))
        porParcela[linha.Inteiro(QStringLiteral("SELECIONADA_ID"))].push_back(std::move(linha));
    return porParcela;
}
