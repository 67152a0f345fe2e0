/*
 * Turns the page's choices into the follow-up list's SELECT and the values bound to it. Sql takes
 * its WHERE terms from Condicoes, which asks CorretorCondicao for the broker term, while
 * Parametros separately computes the period limits that those terms name as placeholders. Sql and
 * Parametros must therefore be called on the same filter state, or a placeholder is left without
 * its value. Choices are compared by their label text, so the item lists, the header's defaults
 * and the comparisons here have to change together.
 */
#include "client/people/GerenciamentoFiltro.h"

#include "platform/packet/SqlTexto.h"

namespace {

const QString Todos = QStringLiteral("(Todos)");
const QString Definir = QStringLiteral("Definir período");

bool corretorSimples(const PreCadastroRegras::Usuario &u)
{
    // All three tests must hold. An empty or non-numeric id becomes 0 in toLongLong and so fails
    // the first.
    return u.corretor_id.toLongLong() > 0 && u.administrador == QStringLiteral("Não") && u.administradorliberarfuncao == QStringLiteral("Não");
}

QDateTime inicio(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// BETWEEN includes both its ends, so ending on the day's last millisecond keeps that whole day in
// the period.
QDateTime fim(const QDate &d)
{
    return QDateTime(d, QTime(23, 59, 59, 999));
}

} // namespace

const QStringList &GerenciamentoFiltro::CadastradosItens()
{
    static const QStringList itens{"(Todos)", "A 7 dias", "A 15 dias", "A 30 dias", "A 60 dias", "Definir período"};
    return itens;
}

const QStringList &GerenciamentoFiltro::SemRetornoItens()
{
    static const QStringList itens{"(Todos)", "Entre 7 e 60 dias", "Entre 15 e 60 dias", "Entre 30 e 60 dias", "Definir período"};
    return itens;
}

QStringList GerenciamentoFiltro::CorretorItens(const PreCadastroRegras::Usuario &u, const QString &usuarioNome,
                                               const QStringList &corretoresAtivos)
{
    if (u.administrador != QLatin1String("Sim") && u.administradorliberarfuncao != QLatin1String("Sim"))
        return {usuarioNome, QStringLiteral("(Sem corretor)")};
    // The two fixed items come first, which is why CorretorCondicao subtracts 2 to reach
    // ArrayCorretor. The names in corretoresAtivos must stand in the same order as the ids in that
    // list.
    return QStringList{Todos, QStringLiteral("(Sem corretor)")} + corretoresAtivos;
}

QString GerenciamentoFiltro::CorretorCondicao(const PreCadastroRegras::Usuario &u, int item, const QList<int> &ArrayCorretor)
{
    if (corretorSimples(u)) {
        if (item == 0)
            return QStringLiteral("(corretor_id = %1)").arg(u.corretor_id.toLongLong());
        if (item == 1)
            return QStringLiteral("corretor_id IS NULL");
        return {};
    }
    if (item == 1)
        return QStringLiteral("corretor_id IS NULL");
    // With ArrayCorretor {4, 9}, item 3 reads index 1 and gives "(corretor_id = 9)"; item 4 is
    // past the end and, like item 0, adds no condition.
    if (item >= 2 && item - 2 < ArrayCorretor.size())
        return QStringLiteral("(corretor_id = %1)").arg(ArrayCorretor[item - 2]);
    return {};
}

// Each term stands on its own and contains no open OR, so Sql can join them with AND without
// further brackets.
QStringList GerenciamentoFiltro::Condicoes(const PreCadastroRegras::Usuario &u, DatabaseKind kind) const
{
    QStringList c;
    if (!ExibirInativos)
        c << QStringLiteral("inativo = 'Não'");
    if (Interesse != Todos)
        c << QStringLiteral("precadastro_perfils.interessado = %1 ").arg(SqlTexto(Interesse, kind));
    const QString corretor = CorretorCondicao(u, CorretorItem, ArrayCorretor);
    if (!corretor.isEmpty())
        c << corretor;
    if (Cadastrados != Todos)
        c << QStringLiteral("((precadastros.datagravacao) BETWEEN :datainicial AND :datafinal)");
    if (SemRetorno != Todos)
        c << QStringLiteral("((precadastros.dataatualizacao) BETWEEN :dataatualizacaoinicial AND :dataatualizacaofinal)");
    return c;
}

QString GerenciamentoFiltro::Sql(const PreCadastroRegras::Usuario &usuario, DatabaseKind kind) const
{
    static const QStringList leads{"veiculocomunicacao_id", "cpfcnpj", "rgie", "inscmunicipal", "datanascimento", "codigo", "telefone1",
                                   "telefone2", "recado", "endereco", "numero", "complemento", "bairro", "cep", "cidade", "uf", "inativo",
                                   "tfj", "sexo", "nomerazao", "apelidofantasia", "email1", "datagravacao", "corretor_id", "tipotelefone1",
                                   "tipotelefone2", "tipotelefone3", "telefone3", "email2", "dataatualizacao",
                                   // what the provider's rows carry beside the list's columns
                                   "origem", "status", "rede_parceiro_id", "rede_parceiro_registro_codigo", "rede_parceiro_registro_id"};
    static const QStringList perfis{"interessado", "tipoimovel", "valorinicial", "valorfinal", "suite", "dormitorio", "vaga",
                                    "areautilinicial", "areautilfinal", "areainicial", "areafinal", "areaterinicial", "areaterfinal"};
    QString sql = QStringLiteral("SELECT precadastros.id");
    // Each column brings its own leading comma, which works because precadastros.id already opens
    // the select list.
    for (const QString &coluna : leads)
        sql += QStringLiteral("\r\n,precadastros.") + coluna;
    for (const QString &coluna : perfis)
        sql += QStringLiteral("\r\n,precadastro_perfils.") + coluna;
    sql += QStringLiteral("\r\nfrom precadastros\r\ninner join precadastro_perfils\r\non precadastros.id = precadastro_perfils.precadastro_id ");
    const QStringList condicoes = Condicoes(usuario, kind);
    // With inactive leads shown and no other choice restricting, there are no terms, and a bare
    // WHERE would be invalid SQL.
    if (!condicoes.isEmpty())
        sql += QStringLiteral("\r\nWHERE ") + condicoes.join(QStringLiteral(" AND "));
    return sql + QStringLiteral("\r\nORDER BY interessado ASC, datagravacao ASC");
}

QVariantMap GerenciamentoFiltro::Parametros(const QDate &hoje) const
{
    QVariantMap p;
    if (Cadastrados == Definir) {
        p.insert(QStringLiteral("datainicial"), inicio(CadastradoInicial));
        p.insert(QStringLiteral("datafinal"), fim(CadastradoFinal));
    } else if (Cadastrados != Todos) {
        // The position of the label picks the number of days at the same position below. On 30
        // September "A 15 dias" is index 1, so the period runs from 15 September 00:00 to the end
        // of 30 September. A label not in the list gives index -1, for which value() returns 0
        // days.
        const int dias = QStringList{"A 7 dias", "A 15 dias", "A 30 dias", "A 60 dias"}.indexOf(Cadastrados);
        p.insert(QStringLiteral("datainicial"), inicio(hoje.addDays(-QList<int>{7, 15, 30, 60}.value(dias))));
        p.insert(QStringLiteral("datafinal"), fim(hoje));
    }
    if (SemRetorno == Definir) {
        p.insert(QStringLiteral("dataatualizacaoinicial"), inicio(RetornoInicial));
        p.insert(QStringLiteral("dataatualizacaofinal"), fim(RetornoFinal));
    } else if (SemRetorno != Todos) {
        // Here the label moves the end, while the start stays 60 days back. On 30 September "Entre
        // 15 e 60 dias" runs from 1 August to the end of 15 September, so leads updated in the
        // last days are left out.
        const int dias = QStringList{"Entre 7 e 60 dias", "Entre 15 e 60 dias", "Entre 30 e 60 dias"}.indexOf(SemRetorno);
        p.insert(QStringLiteral("dataatualizacaoinicial"), inicio(hoje.addDays(-60)));
        p.insert(QStringLiteral("dataatualizacaofinal"), fim(hoje.addDays(-QList<int>{7, 15, 30}.value(dias))));
    }
    return p;
}
