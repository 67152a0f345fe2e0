/*
 * Builds the person search's SQL. Montar empties the WHERE lists of the builder's six queries,
 * adds the conditions they share, then limits owners (query 0) and leads (query 5) to what the
 * user may see, and joins the query texts the mode needs into one statement. Typed values travel
 * in the parameter map under the names the conditions use. The conditions stay in the builder
 * afterwards, and FiltroProprietarios reads them from there, so it must run after the Montar whose
 * search it is to repeat.
 */
#include "client/search/PesquisaPadraoConsulta.h"

#include "client/shell/Permissoes.h"
#include "common/MelroSqlConstrutor.h"

#include <QStringList>

namespace PesquisaPadraoConsulta {

namespace {

constexpr int Tabelas = 6;
constexpr int Aniversario = 11;
constexpr int PreCadastros = 5;
// One past the last query index, so it must be handled before cadastro is used as an index into
// the builder's queries.
constexpr int Todos = 6;

// Indexed by the criterion number, so the order is fixed by PesquisaPadraoCriterios::procurar.
// Montar also derives the result column from that number, so a new criterion has to fit both.
const char *const Colunas[] = {"nomerazao", "apelidofantasia", "endereco", "cidade", "bairro", "cep", "email1",
                               "telefone1", "cpfcnpj", "rgie", "codigo", "datanascimento", "recado"};

// The name after the colon must equal the key Montar inserts into the parameters.
const QString Busca = QStringLiteral(":pesquisabusca");

// The criterion's condition: one column, or the e-mail's and telephone's alternatives as one group.
// Firebird takes a parameter compared with a column as of the column's size and refuses a longer
// text: there the pattern is given a size of its own.
QString condicaoTexto(int procurar, bool mysql)
{
    const QString padrao = mysql ? Busca : QStringLiteral("CAST(") + Busca + QStringLiteral(" AS VARCHAR(255))");
    const auto como = [&padrao](const char *coluna) { return QLatin1String(coluna) + QStringLiteral(" LIKE (") + padrao + QLatin1Char(')'); };
    // The parentheses keep the OR inside the AND chain. Without them "inativo = 'Não' AND email1
    // ... OR email2 ..." would also return inactive persons whose second address matches.
    if (procurar == 6)
        return QLatin1Char('(') + como("email1") + QStringLiteral(" OR ") + como("email2") + QLatin1Char(')');
    if (procurar == 7)
        return QLatin1Char('(') + como("telefone1") + QStringLiteral(" OR ") + como("telefone2") + QStringLiteral(" OR ")
               + como("telefone3") + QLatin1Char(')');
    // No range check here: procurar must be 0 to 12, and Montar sends 11 to the birthday condition
    // instead.
    return como(Colunas[procurar]);
}

// Day and month as one number (March 31 is 331), so a window may run over the turn of the year.
QString condicaoAniversario(const QDate &inicio, const QDate &termino)
{
    const QString diaDoAno = QStringLiteral("(EXTRACT(MONTH FROM datanascimento) * 100 + EXTRACT(DAY FROM datanascimento))");
    // March 1 to March 31 gives 301 <= 331 and one BETWEEN. December 20 to January 10 gives 1220 >
    // 110, so a birthday matches from 1220 on or up to 110. The years of both dates are ignored.
    if (inicio.month() * 100 + inicio.day() <= termino.month() * 100 + termino.day())
        return QLatin1Char('(') + diaDoAno + QStringLiteral(" BETWEEN :pesquisainicio AND :pesquisatermino)");
    return QLatin1Char('(') + diaDoAno + QStringLiteral(" >= :pesquisainicio OR ") + diaDoAno + QStringLiteral(" <= :pesquisatermino)");
}

// Both dialects' lists are filled together, so each query can be rendered for either database.
void adicionar(TQuery &consulta, const QString &firebird, const QString &mysql)
{
    consulta.Where_Firebird().Add(firebird, QStringLiteral("AND"));
    consulta.Where_MySQL().Add(mysql, QStringLiteral("AND"));
}

void adicionar(TQuery &consulta, const QString &condicao)
{
    adicionar(consulta, condicao, condicao);
}

// An empty result means no restriction. paUsuario and paSemAcesso share one rule: owners not
// marked confidential, plus those carrying the user's own id. A broker gets the owners with a
// share in a property on which he has a commission, plus those carrying his own user id.
QString acessoProprietarios(TProprietarioAcesso acesso)
{
    if (acesso == TProprietarioAcesso::paUsuario || acesso == TProprietarioAcesso::paSemAcesso)
        return QStringLiteral("(confidencial = 'Não' OR proprietarios.usuario_id = :pesquisausuario)");
    if (acesso == TProprietarioAcesso::paCorretor)
        return QStringLiteral("(id IN (SELECT imovel_partilhas.proprietario_id FROM imovel_comissaos INNER JOIN imovel_partilhas"
                              " ON imovel_comissaos.imovel_id = imovel_partilhas.imovel_id"
                              " WHERE imovel_comissaos.corretor_id = :pesquisacorretor)"
                              " OR proprietarios.usuario_id = :pesquisausuario)");
    return {};
}

// An administrator sees all leads, a broker his own and the unassigned ones, and any other user
// the unassigned ones alone.
QString acessoPreCadastros(const PesquisaPadraoUsuario &usuario)
{
    if (usuario.administrador)
        return {};
    return usuario.corretorId > 0 ? QStringLiteral("(corretor_id = :pesquisacorretor OR corretor_id IS NULL)")
                                  : QStringLiteral("corretor_id IS NULL");
}

TDatabaseServer dialeto(bool mysql)
{
    return mysql ? TDatabaseServer::dsMySQL : TDatabaseServer::dsFirebird;
}

} // namespace

QString Padrao(const QString &texto, int pesquisar, bool mysql)
{
    QString t = texto;
    if (mysql)
        t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // Even the exact match is compared with LIKE, so a "%" typed by the user still acts as a
    // wildcard here.
    if (pesquisar == 0)
        return t;
    if (pesquisar == 1)
        return t + QLatin1Char('%');
    return QLatin1Char('%') + t + QLatin1Char('%');
}

QString Ordem(int procurar)
{
    if (procurar == Aniversario)
        return QStringLiteral("ORDER BY EXTRACT(DAY FROM datanascimento) ASC");
    // For e-mail and telephone, which search several columns, the sort uses the first one, email1
    // or telefone1.
    return QStringLiteral("ORDER BY ") + QLatin1String(Colunas[procurar]);
}

PesquisaPadraoInstrucao Montar(TMelroSqlConstrutor &construtor, const PesquisaPadraoCriterios &criterios,
                              const PesquisaPadraoUsuario &usuario, bool mysql)
{
    PesquisaPadraoInstrucao instrucao;
    QVariantMap &parametros = instrucao.parametros;
    // The builder outlives one search, so conditions left from the previous one would be ANDed
    // with the new ones.
    for (int i = 0; i < Tabelas; ++i) {
        construtor.Querys().Items(i).Where_Firebird().Clear();
        construtor.Querys().Items(i).Where_MySQL().Clear();
    }
    construtor.OrderBy_Firebird().clear();
    construtor.OrderBy_MySQL().clear();

    QList<std::pair<QString, QString>> comuns; // Firebird, MySQL
    const auto ambos = [&comuns](const QString &c) { comuns.append({c, c}); };
    if (!criterios.mostrarInativos)
        ambos(QStringLiteral("(inativo) = ('Não')"));
    if (criterios.procurar == Aniversario) {
        ambos(condicaoAniversario(criterios.inicio, criterios.termino));
        parametros.insert(QStringLiteral("pesquisainicio"), criterios.inicio.month() * 100 + criterios.inicio.day());
        parametros.insert(QStringLiteral("pesquisatermino"), criterios.termino.month() * 100 + criterios.termino.day());
    } else {
        // The condition is written for both dialects, but the single bound pattern is prepared for
        // the database in use.
        comuns.append({condicaoTexto(criterios.procurar, false), condicaoTexto(criterios.procurar, true)});
        parametros.insert(QStringLiteral("pesquisabusca"), Padrao(criterios.texto, criterios.pesquisar, mysql));
    }
    for (int i = 0; i < Tabelas; ++i)
        for (const auto &[firebird, mysqlTexto] : std::as_const(comuns))
            adicionar(construtor.Querys().Items(i), firebird, mysqlTexto);

    // The user's access: the owners and the leads of others he may not see (the server applies the
    // same rule to whatever reaches it).
    const bool todos = criterios.cadastro == Todos;
    // This mode ignores the chosen table: it searches queries 4 and 5, so the owners' rule is
    // skipped and the leads' rule applies.
    const bool proponente = criterios.tela == QLatin1String("ReservaProponente");
    if (!proponente && (todos || criterios.cadastro == 0)) {
        const QString acesso = acessoProprietarios(usuario.proprietarios);
        if (!acesso.isEmpty())
            adicionar(construtor.Querys().Items(0), acesso);
    }
    if (proponente || todos || criterios.cadastro == PreCadastros) {
        const QString acesso = acessoPreCadastros(usuario);
        if (!acesso.isEmpty())
            adicionar(construtor.Querys().Items(PreCadastros), acesso);
    }
    // Both ids are put in the map whether or not a condition added above names them.
    parametros.insert(QStringLiteral("pesquisausuario"), usuario.usuarioId);
    parametros.insert(QStringLiteral("pesquisacorretor"), usuario.corretorId);

    const TDatabaseServer servidor = dialeto(mysql);
    // A UNION is sorted by result column number: criterion 0 (the name) is column 2, criterion 3
    // (the city) column 5. Reordering the queries' select lists would therefore change the sort.
    const QString posicao = QString::number(criterios.procurar + 2);
    if (proponente) {
        instrucao.sql = construtor.Querys().Items(4).Texto(servidor) + QStringLiteral(" UNION ")
                        + construtor.Querys().Items(PreCadastros).Texto(servidor) + QStringLiteral(" ORDER BY ") + posicao;
    } else if (todos) {
        QStringList consultas;
        for (int i = 0; i < Tabelas; ++i)
            consultas << construtor.Querys().Items(i).Texto(servidor);
        instrucao.sql = consultas.join(QStringLiteral(" union ")) + QStringLiteral(" ORDER BY 14, ") + posicao;
    } else {
        // A single table can be sorted by column name or expression, so it takes Ordem instead of
        // a position.
        instrucao.sql = construtor.Querys().Items(criterios.cadastro).Texto(servidor) + QLatin1Char(' ') + Ordem(criterios.procurar);
    }
    return instrucao;
}

QString FiltroProprietarios(TMelroSqlConstrutor &construtor, bool mysql)
{
    QString filtro = construtor.GerarSQLWhere(0, dialeto(mysql));
    // The six characters removed are "WHERE " with its space. The remaining text still names the
    // search's parameters, so whoever uses it must bind the same values.
    if (filtro.startsWith(QLatin1String("WHERE ")))
        filtro.remove(0, 6);
    return filtro;
}

} // namespace PesquisaPadraoConsulta
