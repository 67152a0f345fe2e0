/*
 * Builds the statement of the finance search and its bound values. Montar refills the conditions
 * of both stored queries, receivables and payables, in both SQL dialects, then takes the text of
 * the one query and dialect asked for. Padrao prepares the typed text for the LIKE condition,
 * whose escape character must be the same "!" that condicaoTexto writes into the SQL.
 */
#include "client/finance/pesquisa/PesquisaFinanceiroConsulta.h"

#include "common/MelroSqlConstrutor.h"

namespace PesquisaFinanceiroConsulta {

namespace {

const QChar Escape = QLatin1Char('!');

struct Lado {
    const char *tabela, *parcelas;
};
// The position in this array is also the query's item number in the constructor, so the order must
// match: 0 receivables, 1 payables.
const Lado Lados[] = {{"contarecebers", "contareceber_parcelas"}, {"contapagars", "contapagar_parcelas"}};

// Firebird takes a parameter compared with a column as of the column's size and refuses a longer
// text: there the pattern has a size of its own.
QString condicaoTexto(const QString &coluna, bool mysql)
{
    const QString padrao = mysql ? QStringLiteral(":pesquisabusca") : QStringLiteral("CAST(:pesquisabusca AS VARCHAR(255))");
    return coluna + QStringLiteral(" LIKE ") + padrao + QStringLiteral(" ESCAPE '!'");
}

QString coluna(const Lado &lado, int procurar, bool mysql)
{
    // Any value but 0 searches the id, including the -1 that a button group reports when nothing
    // is checked.
    if (procurar == 0)
        return QStringLiteral("documento");
    const QString id = QLatin1String(lado.parcelas) + QStringLiteral(".id");
    // LIKE needs text, so the number is cast; 11 characters hold the longest 32-bit integer,
    // "-2147483648".
    return mysql ? QStringLiteral("CAST(%1 AS CHAR)").arg(id) : QStringLiteral("CAST(%1 AS VARCHAR(11))").arg(id);
}

} // namespace

QString Padrao(const QString &texto, int pesquisar)
{
    QString t;
    t.reserve(texto.size() + 4);
    for (const QChar c : texto) {
        // With "5%" and pesquisar 2 the loop yields "5!%" and the result is "%5!%%": the middle
        // percent sign is literal, the outer two are wildcards.
        if (c == Escape || c == QLatin1Char('%') || c == QLatin1Char('_'))
            t.append(Escape);
        t.append(c);
    }
    if (pesquisar == 0)
        return t;
    if (pesquisar == 1)
        return t + QLatin1Char('%');
    return QLatin1Char('%') + t + QLatin1Char('%');
}

PesquisaFinanceiroInstrucao Montar(TMelroSqlConstrutor &construtor, const PesquisaFinanceiroCriterios &criterios, bool mysql)
{
    PesquisaFinanceiroInstrucao instrucao;
    const QString pessoa = criterios.pessoaChave.toLower();
    for (int i = 0; i < 2; ++i) {
        const Lado &lado = Lados[i];
        TQuery &q = construtor.Querys().Items(i);
        // The queries are kept by the constructor between searches; without clearing, the
        // conditions of earlier searches would pile up.
        q.Where_Firebird().Clear();
        q.Where_MySQL().Clear();
        const auto ambos = [&q](const QString &firebird, const QString &mysqlTexto) {
            q.Where_Firebird().Add(firebird, QStringLiteral("AND"));
            q.Where_MySQL().Add(mysqlTexto, QStringLiteral("AND"));
        };
        const QString tabela = QLatin1String(lado.tabela);
        ambos(tabela + QStringLiteral(".locacao_evento_id IS NULL"), tabela + QStringLiteral(".locacao_evento_id IS NULL"));
        if (!pessoa.isEmpty()) {
            // INQUILINOCOMPRADOR_ID on the receivables side gives
            // "contarecebers.inquilinocomprador_id = :INQUILINOCOMPRADOR_ID". The upper-case name
            // must equal the key inserted into parametros below.
            const QString condicao = QStringLiteral("%1.%2 = :%3").arg(tabela, pessoa, criterios.pessoaChave.toUpper());
            ambos(condicao, condicao);
        }
        ambos(condicaoTexto(coluna(lado, criterios.procurar, false), false),
              condicaoTexto(coluna(lado, criterios.procurar, true), true));
    }
    instrucao.parametros.insert(QStringLiteral("pesquisabusca"), Padrao(criterios.texto, criterios.pesquisar));
    if (!pessoa.isEmpty())
        instrucao.parametros.insert(criterios.pessoaChave.toUpper(), criterios.pessoaId);
    const TQuery &consulta = construtor.Querys().Items(criterios.pagar ? 1 : 0);
    instrucao.sql = consulta.Texto(mysql ? TDatabaseServer::dsMySQL : TDatabaseServer::dsFirebird)
                    + QStringLiteral(" ORDER BY vencimento, documento, parcela");
    return instrucao;
}

} // namespace PesquisaFinanceiroConsulta
