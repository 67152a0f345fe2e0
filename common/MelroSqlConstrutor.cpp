/*
 * Assembles SQL text for either dialect from parts kept separately for Firebird and MySQL. Callers
 * fill the lists of each query, then ask for the text or have it written into the data set; the
 * text is built anew on each request, so later changes to the parts show up only in the next one.
 * Each TQuery writes its own SELECT, FROM and WHERE, while the builder adds the unions and the
 * ORDER BY. Indexes out of range raise AppError.
 */
#include "common/MelroSqlConstrutor.h"

#include "platform/core/Errors.h"
#include "platform/dataset/CommandTextTarget.h"

namespace {

const QString Crlf = QStringLiteral("\r\n");

QString listText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + Crlf;
    return text;
}

// A text as the lines of a string list: split at CR LF, no empty line for the final break.
QStringList linhas(const QString &texto)
{
    QStringList lista = texto.split(Crlf);
    if (!lista.isEmpty() && lista.last().isEmpty())
        lista.removeLast();
    return lista;
}

[[noreturn]] void foraDosLimites(const char *lista, int index)
{
    throw AppError(QStringLiteral("Índice %1 fora dos limites de %2.").arg(index).arg(QLatin1String(lista)));
}

} // namespace

TCondition &TConditions::Add(const QString &Condition, const QString &LogicOperator)
{
    m_items.append(TCondition{Condition, LogicOperator});
    // The reference points into the list's storage; use it before the list is changed again.
    return m_items.last();
}

TCondition &TConditions::Insert(int Index)
{
    // An index equal to the count is allowed and appends.
    if (Index < 0 || Index > m_items.size())
        foraDosLimites("TConditions", Index);
    m_items.insert(Index, TCondition{});
    return m_items[Index];
}

TCondition &TConditions::Items(int Index)
{
    if (Index < 0 || Index >= m_items.size())
        foraDosLimites("TConditions", Index);
    return m_items[Index];
}

const TCondition &TConditions::Items(int Index) const
{
    // Borrows the bounds check of the other overload, which does not alter the items.
    return const_cast<TConditions *>(this)->Items(Index);
}

void TConditions::Delete(int Index)
{
    // Called only for its bounds check, which throws before removeAt is reached.
    Items(Index);
    m_items.removeAt(Index);
}

QString TConditions::WhereClause() const
{
    if (m_items.isEmpty())
        return {};
    // The operator comes from the later item: {"A = :a", "AND"} and {"B = :b", "OR"} give "WHERE A
    // = :a OR B = :b". No parentheses are added, so a mix of AND and OR follows SQL precedence
    // unless a predicate brings its own.
    QString clause = QStringLiteral("WHERE");
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (i > 0)
            clause += QLatin1Char(' ') + m_items[i].LogicOperator;
        clause += QLatin1Char(' ') + m_items[i].Condition;
    }
    return clause;
}

QString TQuery::GerarSQLWhere(TDatabaseServer servidor) const
{
    return (servidor == TDatabaseServer::dsMySQL ? m_whereMySql : m_whereFirebird).WhereClause();
}

QString TQuery::Texto(TDatabaseServer servidor) const
{
    const bool mysql = servidor == TDatabaseServer::dsMySQL;
    return listText(mysql ? m_selectMySql : m_selectFirebird) + QLatin1Char(' ')
           + listText(mysql ? m_fromMySql : m_fromFirebird) + QLatin1Char(' ') + GerarSQLWhere(servidor);
}

TQuery &TQuerys::Add()
{
    // Each query lives in its own allocation, so references handed out earlier stay valid when the
    // vector grows.
    m_items.push_back(std::make_unique<TQuery>());
    return *m_items.back();
}

TQuery &TQuerys::Insert(int Index)
{
    if (Index < 0 || Index > Count())
        foraDosLimites("TQuerys", Index);
    // insert returns an iterator to the new pointer: the first * yields the pointer, the second
    // the query.
    return **m_items.insert(m_items.begin() + Index, std::make_unique<TQuery>());
}

TQuery &TQuerys::Items(int Index)
{
    if (Index < 0 || Index >= Count())
        foraDosLimites("TQuerys", Index);
    return *m_items[Index];
}

const TQuery &TQuerys::Items(int Index) const
{
    return const_cast<TQuerys *>(this)->Items(Index);
}

const QStringList &TMelroSqlConstrutor::orderBy(TDatabaseServer servidor) const
{
    return servidor == TDatabaseServer::dsMySQL ? m_orderByMySql : m_orderByFirebird;
}

QString TMelroSqlConstrutor::GerarSQL(TDatabaseServer ServidorBancoDados) const
{
    QStringList consultas;
    for (int i = 0; i < m_querys.Count(); ++i)
        consultas << m_querys.Items(i).Texto(ServidorBancoDados);
    // The ORDER BY comes once, after the last query, because it sorts the result of the whole
    // union. With a single query no " union " is written.
    return consultas.join(Crlf + QStringLiteral(" union ") + Crlf) + QLatin1Char(' ')
           + listText(orderBy(ServidorBancoDados));
}

QStringList TMelroSqlConstrutor::SQLPreview_Firebird() const
{
    return linhas(GerarSQL(TDatabaseServer::dsFirebird));
}

QStringList TMelroSqlConstrutor::SQLPreview_MySQL() const
{
    return linhas(GerarSQL(TDatabaseServer::dsMySQL));
}

QString TMelroSqlConstrutor::GerarSQLWhere(int QueryNumero, TDatabaseServer ServidorBancoDados) const
{
    return m_querys.Items(QueryNumero).GerarSQLWhere(ServidorBancoDados);
}

QString TMelroSqlConstrutor::textoConsulta(int QueryNumero, TDatabaseServer servidor) const
{
    // Any negative number selects the whole statement; one past the last query raises the error
    // from Items.
    if (QueryNumero < 0)
        return GerarSQL(servidor);
    return m_querys.Items(QueryNumero).Texto(servidor) + QLatin1Char(' ') + listText(orderBy(servidor));
}

void TMelroSqlConstrutor::atribuir(int QueryNumero, TDatabaseServer servidor)
{
    // Built before the data set is looked at, so a wrong query number raises an error even when
    // none is set.
    const QString texto = textoConsulta(QueryNumero, servidor);
    // The builder does not own the data set, which must still exist when this runs.
    if (m_dataSet)
        m_dataSet->setCommandText(texto);
}

void TMelroSqlConstrutor::SQLAtribuir_Firebird(int QueryNumero)
{
    atribuir(QueryNumero, TDatabaseServer::dsFirebird);
}

void TMelroSqlConstrutor::SQLAtribuir_MySQL(int QueryNumero)
{
    atribuir(QueryNumero, TDatabaseServer::dsMySQL);
}
