/*
 * Tells whether a column is protected by looking up "table.column" in a fixed set; a pair that is
 * not listed counts as unprotected.
 */
#include "server/services/people/ColunasProtegidas.h"

#include <QSet>

bool ColunaProtegida(const QString &tabela, const QString &coluna)
{
    // Entries must be in lower case, since the lookup lowers its key: "Usuarios" and " SENHA "
    // become "usuarios.senha".
    static const QSet<QString> protegidas{
        QStringLiteral("usuarios.senha"),
        QStringLiteral("contacorrentes.senha"),
        QStringLiteral("parametrizacaos.empresaunidadesenha"),
        QStringLiteral("parametrizacaos.emailservidorsenha"),
        QStringLiteral("parametrizacaos.siteftpsenha"),
        QStringLiteral("parametrizacaos.siteemailsenha"),
        QStringLiteral("cliente_area_acessos.sessao"),
        QStringLiteral("proprietarios.sitesenha"),
        QStringLiteral("inquilinocompradors.sitesenha"),
    };
    return protegidas.contains(tabela.trimmed().toLower() + QLatin1Char('.') + coluna.trimmed().toLower());
}
