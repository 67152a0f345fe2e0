/*
 * Reads the neighbourhood and city lists, and one neighbourhood's city and state, from the bairros
 * and municipios tables. Each function runs one SELECT on the connection its caller passes and
 * keeps no state between calls. Values reach the SQL as bound parameters, while the text itself is
 * built from fixed pieces.
 */
#include "server/services/property/BairrosConsultas.h"

#include "platform/data/Connection.h"
#include "server/core/ConsultaServidor.h"

#include <QStringList>

DataPacket BairrosConsultar(Connection &conexao, const QString &Cidades)
{
    // The inner join leaves out a neighbourhood whose municipio_id matches no city.
    QString sql = QStringLiteral(
        "SELECT municipios.nome AS cidade, municipio_id as cidade_id, municipios.uf AS uf, COALESCE(zona, 'Indefinido') AS zona , "
        "bairros.nome AS bairro, bairros.id as bairro_id FROM bairros INNER JOIN municipios ON bairros.municipio_id = municipios.id ");
    QVariantMap parametros;
    if (!Cidades.isEmpty()) {
        const QStringList nomes = Cidades.split(QLatin1Char(';'));
        for (qsizetype i = 0; i < nomes.size(); ++i) {
            const QString parametro = QStringLiteral("cidade%1").arg(i);
            // The first name opens the WHERE and the others extend it: "Santos;Campinas" gives
            // municipios.nome = :cidade0 OR (municipios.nome = :cidade1), with one parameter
            // inserted per name.
            sql += i == 0 ? QStringLiteral("WHERE municipios.nome = :%1 ").arg(parametro)
                          : QStringLiteral("OR (municipios.nome = :%1) ").arg(parametro);
            parametros.insert(parametro, nomes[i]);
        }
        sql += QLatin1Char(' ');
    }
    sql += QStringLiteral("ORDER BY bairros.nome");
    return ConsultaServidor::Leitor(conexao, sql, parametros);
}

DataPacket CidadesConsultar(Connection &conexao)
{
    // DISTINCT covers the pair of name and id, so two cities of the same name in different states
    // both stay.
    return ConsultaServidor::Leitor(
        conexao, QStringLiteral("SELECT distinct(municipios.nome) AS cidade , municipios.id AS cidade_id FROM bairros "
                                "INNER JOIN municipios ON bairros.municipio_id = municipios.id ORDER BY municipios.nome"));
}

QString CidadeUfConsultar(Connection &conexao, qint32 BairroId)
{
    Reader linha = conexao.query(QStringLiteral("SELECT municipios.nome AS cidade , municipios.uf AS uf FROM bairros "
                                                "INNER JOIN municipios ON bairros.municipio_id = municipios.id "
                                                "WHERE bairros.id = :bairro_id"),
                                 {{QStringLiteral("bairro_id"), BairroId}});
    if (!linha.next())
        return QStringLiteral(";");
    return linha.value(QStringLiteral("cidade")).toString() + QLatin1Char(';') + linha.value(QStringLiteral("uf")).toString();
}
