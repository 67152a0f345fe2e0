/*
 * Finds the screen for a person table by comparing the trimmed, lower-cased name with each known
 * table, so " Corretors " gives "Corretor", and a name that matches none falls through to the
 * empty string.
 */
#include "server/core/PessoasTelas.h"

#include "common/TelasSistema.h"

QString PessoaTela(const QString &tabela)
{
    const QString t = tabela.trimmed().toLower();
    if (t == QLatin1String("proprietarios"))
        return TelasSistema::Proprietario;
    if (t == QLatin1String("inquilinocompradors"))
        return QStringLiteral("Inquilino e Comprador");
    if (t == QLatin1String("fiadoravalistas"))
        return QStringLiteral("Fiador e Avalista");
    if (t == QLatin1String("corretors"))
        return QStringLiteral("Corretor");
    if (t == QLatin1String("outros"))
        return QStringLiteral("Outros");
    if (t == QLatin1String("precadastros"))
        return QStringLiteral("Pré-Cadastro");
    return {};
}
