/*
 * Builds the variables a template receives: first the fixed ones, from the screen name and the
 * user, then those added by functions registered at run time. The registry is shared by the whole
 * program, and the number given on registering is needed to remove a function.
 */
#include "client/reports/RelatorioVariaveis.h"

#include "common/SimNao.h"

#include <QMap>

namespace {

QMap<int, RelatorioVariaveisTela> &registrados()
{
    static QMap<int, RelatorioVariaveisTela> telas;
    return telas;
}

} // namespace

QVariantMap RelatorioVariaveis(const QString &tela, const RelatorioUsuario &usuario, const std::function<QString()> &sessaoNome)
{
    QVariantMap v;
    static const QMap<QString, QString> tipos{{QStringLiteral("Proprietário"), QStringLiteral("1")},
                                              {QStringLiteral("Pré-Cadastro"), QStringLiteral("2")},
                                              {QStringLiteral("Outros"), QStringLiteral("3")},
                                              {QStringLiteral("Inquilino e Comprador"), QStringLiteral("4")},
                                              {QStringLiteral("Corretor"), QStringLiteral("5")},
                                              {QStringLiteral("Fiador e Avalista"), QStringLiteral("6")}};
    if (tipos.contains(tela))
        v.insert(QStringLiteral("TipoCadastro"), tipos.value(tela));
    v.insert(QStringLiteral("ChaveUsuario"), usuario.id);
    v.insert(QStringLiteral("UsuarioId"), usuario.id);
    // A broker who is no administrator sees his own records only.
    const qint64 corretor =
        usuario.corretorId > 0 && usuario.administrador == Nao && usuario.administradorLiberarFuncao == Nao ? usuario.corretorId : 0;
    v.insert(QStringLiteral("ChvPrincipalCorretor"), QString::number(corretor));
    v.insert(QStringLiteral("CorretorId"), QString::number(corretor));
    static const QStringList porSessao{QStringLiteral("Dimob"), QStringLiteral("Demonstrativo de Repasse"),
                                       QStringLiteral("Boletos bancários")};
    if (porSessao.contains(tela) && sessaoNome)
        v.insert(QStringLiteral("SessaoNome"), sessaoNome());
    // Answered by the contract printer while it is open; empty text anywhere else.
    v.insert(QStringLiteral("DESCRICAO"), QString());
    // Runs last, so a registered function sees the values above and can replace them.
    RelatorioVariaveisTelasAplicar(tela, v);
    return v;
}

int RelatorioVariaveisRegistrar(RelatorioVariaveisTela variaveis)
{
    static int proximo = 0;
    // Numbers start at 1 and are not reused, so an old number cannot remove a newer function.
    registrados().insert(++proximo, std::move(variaveis));
    return proximo;
}

void RelatorioVariaveisRemover(int registro)
{
    registrados().remove(registro);
}

void RelatorioVariaveisTelasAplicar(const QString &tela, QVariantMap &variaveis)
{
    // The map is ordered by number, so functions run in order of registration and a later one
    // wins.
    for (const RelatorioVariaveisTela &f : std::as_const(registrados()))
        f(tela, variaveis);
}
