#include "server/core/CatalogoSql.h"

#include <QStringList>

namespace CatalogoSql {

QString PessoaDoDocumento(const QString &documento, const QString &coluna)
{
    static const char *const chaves[][2] = {{"corretor_id", "corretors"},     {"inquilinocomprador_id", "inquilinocompradors"},
                                            {"proprietario_id", "proprietarios"}, {"precadastro_id", "precadastros"},
                                            {"outro_id", "outros"},             {"fiadoravalista_id", "fiadoravalistas"}};
    QString sql = QStringLiteral("CASE");
    for (const auto &[chave, tabela] : chaves)
        sql += QStringLiteral(" WHEN %1.%2 IS NOT NULL THEN (SELECT %3 FROM %4 WHERE id = %1.%2)")
                   .arg(documento, QLatin1String(chave), coluna, QLatin1String(tabela));
    return sql + QStringLiteral(" END");
}

QString Texto(DatabaseKind tipo, const QString &texto, int tamanho)
{
    return QStringLiteral("CAST('%1' AS %2(%3))")
        .arg(texto, tipo == DatabaseKind::MySQL ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR"))
        .arg(tamanho);
}

} // namespace CatalogoSql
