/*
 * Reads all contracts of one table in a single statement that yields a row per property share,
 * then reduces them in memory to one row per contract.
 */
#include "server/services/documents/ReciboContratos.h"

QHash<qint64, LinhaConsulta> ReciboContratosLer(Connection &c, const QString &tabela, const QStringList &colunas)
{
    // Both ids need aliases because the loop below finds them by name.
    QStringList campos{tabela + QStringLiteral(".id AS contrato_id"), QStringLiteral("imovel_partilhas.id AS partilha_id"),
                       QStringLiteral("imovel_partilhas.proprietario_id")};
    for (const QString &coluna : colunas)
        campos << tabela + QLatin1Char('.') + coluna;
    for (const char *coluna : {"tipoendereco", "endereco", "numero", "complemento", "bairro", "cep", "cidade", "uf"})
        campos << QStringLiteral("imovels.") + QLatin1String(coluna);
    // The inner join drops contracts without a property, while the left join keeps those without
    // shares.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 INNER JOIN imovels ON imovels.id = %2.imovel_id"
                                       " LEFT JOIN imovel_partilhas ON imovel_partilhas.imovel_id = %2.imovel_id")
                            .arg(campos.join(QStringLiteral(", ")), tabela);
    const LinhaConsulta::Coluna contrato(QStringLiteral("contrato_id")), partilha(QStringLiteral("partilha_id"));
    QHash<qint64, LinhaConsulta> contratos;
    for (LinhaConsulta &linha : LinhasLer(c, sql)) {
        // Rows come in no set order: with shares 7, 3, 5, row 7 is stored, 3 replaces it and 5 is
        // passed over.
        auto achado = contratos.find(linha.Inteiro(contrato));
        // A contract without shares has one row, its share null; else the share of the lowest id.
        if (achado == contratos.end())
            contratos.insert(linha.Inteiro(contrato), std::move(linha));
        else if (linha.Inteiro(partilha) < achado->Inteiro(partilha))
            *achado = std::move(linha);
    }
    return contratos;
}
