#include "client/people/PesquisaPreCadastroSql.h"

#include "common/MelroSqlConstrutor.h"
#include "common/RedeConsultas.h"
#include "platform/packet/SqlTexto.h"

namespace {

constexpr int ConsultaPreCadastros = 6;

using C = PesquisaPreCadastroCriterios;

// Adds the condition with its connector to both dialects; the text is made per dialect because a
// quoted literal differs between them.
template <class Texto>
void adicionar(TQuery &q, const QString &conector, Texto texto)
{
    q.Where_Firebird().Add(texto(DatabaseKind::Firebird), conector);
    q.Where_MySQL().Add(texto(DatabaseKind::MySQL), conector);
}

// The text sought in one column, or in any of several: those are one condition in parentheses, so
// that the inactive and pending conditions hold for each of them (AND binds before OR).
void busca(TQuery &q, const C &c, const QStringList &colunas)
{
    QString padrao = c.Busca;
    if (c.Pesquisar == C::Comecado)
        padrao += QLatin1Char('%');
    else if (c.Pesquisar == C::QualquerParte)
        padrao = QLatin1Char('%') + padrao + QLatin1Char('%');
    adicionar(q, QStringLiteral("AND"), [&](DatabaseKind k) {
        QStringList partes;
        for (const QString &coluna : colunas)
            partes << QStringLiteral("%1 LIKE (%2)").arg(coluna, SqlTexto(padrao, k));
        return partes.size() == 1 ? partes.first() : QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    });
}

} // namespace

const QStringList &PesquisaPreCadastroCriterios::ProcurarItens()
{
    static const QStringList itens{"Nome",   "Fantasia/Apelido", "Código",   "Endereço", "Bairro",   "Cidade",
                                   "CEP",    "E-mail",           "Telefone", "CPF/CNPJ", "Pesquisar por Perfil",
                                   "Origem do Contato"};
    return itens;
}

void PesquisaPreCadastroSql::CondicoesMontar(TMelroSqlConstrutor &construtor, const PesquisaPreCadastroCriterios &c)
{
    TQuery &q = construtor.Querys().Items(ConsultaPreCadastros);
    q.Where_Firebird().Clear();
    q.Where_MySQL().Clear();
    construtor.OrderBy_MySQL().clear();
    const QString E = QStringLiteral("AND");
    const auto fixo = [&](const QString &texto) { adicionar(q, E, [&](DatabaseKind) { return texto; }); };
    if (!c.MostrarInativos)
        fixo(QStringLiteral("(inativo = 'Não')"));
    static const char *const colunas[] = {"nomerazao", "apelidofantasia", "codigo", "endereco", "bairro", "cidade", "cep"};
    if (c.ProcurarPor >= C::Nome && c.ProcurarPor <= C::Cep) {
        busca(q, c, {QString::fromLatin1(colunas[c.ProcurarPor])});
    } else if (c.ProcurarPor == C::Email) {
        busca(q, c, {QStringLiteral("email1"), QStringLiteral("email2")});
    } else if (c.ProcurarPor == C::Telefone) {
        busca(q, c, {QStringLiteral("telefone1"), QStringLiteral("telefone2"), QStringLiteral("telefone3")});
    } else if (c.ProcurarPor == C::CpfCnpj) {
        busca(q, c, {QStringLiteral("cpfcnpj")});
    } else if (c.ProcurarPor == C::Origem) {
        adicionar(q, E, [&](DatabaseKind k) { return QStringLiteral("origem = (%1)").arg(SqlTexto(c.OrigemContato, k)); });
        if (!c.UsuarioCorretorId.isNull())
            fixo(QStringLiteral("corretor_id = %1").arg(c.UsuarioCorretorId.toLongLong()));
    }
    // Leads the site brought in wait for the agency before a broker finds them; a lead without
    // status (the agency's own) is no pending one.
    if (c.ProcurarPor != C::Origem && !c.UsuarioCorretorId.isNull())
        fixo(QStringLiteral("(status IS NULL OR status <> 'Pendente')"));
    if (c.ProcurarPor == C::Perfil)
        PerfilCorrespondencia::CondicoesMontar(construtor, ConsultaPreCadastros, c.ImovelPerfil);
}

QString PesquisaPreCadastroSql::Instrucao(TMelroSqlConstrutor &construtor, const PesquisaPreCadastroCriterios &c, DatabaseKind kind)
{
    CondicoesMontar(construtor, c);
    const TDatabaseServer servidor = kind == DatabaseKind::MySQL ? TDatabaseServer::dsMySQL : TDatabaseServer::dsFirebird;
    QString texto = construtor.Querys().Items(ConsultaPreCadastros).Texto(servidor);
    if (c.ProcurarPor == C::Origem)
        texto += QStringLiteral(" ORDER BY origem, status");
    return texto;
}

QString PesquisaPreCadastroSql::RedeSql(TMelroSqlConstrutor &construtor, const PesquisaPreCadastroCriterios &criterios, bool ContarTotal)
{
    PesquisaPreCadastroCriterios c = criterios;
    c.ImovelPerfil.Bairros.clear();
    CondicoesMontar(construtor, c);
    const QString selecao = ContarTotal ? RedeConsultas::PesquisaPreCadastroContagem() : RedeConsultas::PesquisaPreCadastro();
    const QString onde = construtor.Querys().Items(ConsultaPreCadastros).GerarSQLWhere(TDatabaseServer::dsMySQL);
    // A network takes a text only with a condition.
    return selecao + QLatin1Char(' ') + (onde.trimmed().isEmpty() ? QStringLiteral("WHERE precadastros.id > 0") : onde);
}
