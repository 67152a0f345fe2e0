/*
 * Turns the proxy table into data that can be searched, built once from the same declarations as
 * the typed proxies.
 */
#include "client/shell/ProxyTabela.h"

#include "client/shell/ProxyBase.h"

namespace {

QList<ProxyClasse> montar()
{
// The three macros open and close nested braces, so each class in the table must end with
// PROXY_FIM; the variadic part lets parameter lists contain commas.
#define PROXY_CLASSE(Servidor, Propriedade) {QStringLiteral(#Servidor), QStringLiteral(#Propriedade), {
#define PROXY_METODO(Resultado, Nome, ...) {QStringLiteral(#Nome), MetodoRemoto<Resultado(__VA_ARGS__)>::assinatura()},
#define PROXY_FIM }},
    return {
#include "client/shell/ProxyTabela.inc"
    };
#undef PROXY_CLASSE
#undef PROXY_METODO
#undef PROXY_FIM
}

} // namespace

const ProxyMetodo *ProxyClasse::metodo(const QString &nome) const
{
    for (const ProxyMetodo &metodo : metodos)
        if (metodo.nome == nome)
            return &metodo;
    return nullptr;
}

const QList<ProxyClasse> &ProxyTabela()
{
    static const QList<ProxyClasse> tabela = montar();
    return tabela;
}

const QStringList &ClassesSemProxy()
{
    static const QStringList classes{QStringLiteral("TServidorNotificacoes"), QStringLiteral("TServidorClienteArea")};
    return classes;
}
