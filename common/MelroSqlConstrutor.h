#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CommandTextTarget;

// The SELECT of one search in both dialects, split into SELECT, FROM, WHERE conditions and ORDER BY,
// with conditions added at run time and the text of the dialect in use written into a data set.
// Several queries are joined with UNION. A list's text is its lines, each followed by CR LF.
//
// Conditions are SQL text: callers put parameters (":nome") in them, never a typed value; a value
// that must be written into the text goes through SqlTexto first.
enum class TDatabaseServer { dsFirebird, dsMySQL };

// One predicate and the operator (AND, OR) that joins it to the previous one; ignored on the first.
struct TCondition {
    QString Condition;
    QString LogicOperator;
};

class TConditions {
public:
    TCondition &Add(const QString &Condition, const QString &LogicOperator);
    TCondition &Insert(int Index);
    TCondition &Items(int Index);
    const TCondition &Items(int Index) const;
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }
    void Delete(int Index);

    // "" without items; else "WHERE", then per item " OPERATOR" (not on the first) and " predicate".
    QString WhereClause() const;

private:
    QList<TCondition> m_items;
};

class TQuery {
public:
    QStringList &Select_Firebird() { return m_selectFirebird; }
    QStringList &Select_MySQL() { return m_selectMySql; }
    QStringList &From_Firebird() { return m_fromFirebird; }
    QStringList &From_MySQL() { return m_fromMySql; }
    TConditions &Where_Firebird() { return m_whereFirebird; }
    TConditions &Where_MySQL() { return m_whereMySql; }

    // SELECT text, a blank, FROM text, a blank, the WHERE clause.
    QString Texto(TDatabaseServer servidor) const;
    QString GerarSQLWhere(TDatabaseServer servidor) const;

private:
    QStringList m_selectFirebird, m_selectMySql, m_fromFirebird, m_fromMySql;
    TConditions m_whereFirebird, m_whereMySql;
};

class TQuerys {
public:
    TQuery &Add();
    TQuery &Insert(int Index);
    TQuery &Items(int Index);
    const TQuery &Items(int Index) const;
    int Count() const { return int(m_items.size()); }

private:
    std::vector<std::unique_ptr<TQuery>> m_items;
};

class TMelroSqlConstrutor {
public:
    TQuerys &Querys() { return m_querys; }
    CommandTextTarget *DataSet() const { return m_dataSet; }
    void setDataSet(CommandTextTarget *dataSet) { m_dataSet = dataSet; }
    QStringList &OrderBy_Firebird() { return m_orderByFirebird; }
    QStringList &OrderBy_MySQL() { return m_orderByMySql; }

    // The whole statement of the dialect as lines, for display.
    QStringList SQLPreview_Firebird() const;
    QStringList SQLPreview_MySQL() const;

    // Every query without ORDER BY, joined by CR LF " union " CR LF, then a blank and the ORDER BY.
    QString GerarSQL(TDatabaseServer ServidorBancoDados) const;
    QString GerarSQLWhere(int QueryNumero, TDatabaseServer ServidorBancoDados) const;

    // Writes the text into DataSet: QueryNumero negative, the whole statement; 0 and up, that query
    // alone followed by a blank and the ORDER BY. Without a data set nothing is written.
    void SQLAtribuir_Firebird(int QueryNumero);
    void SQLAtribuir_MySQL(int QueryNumero);

private:
    QString textoConsulta(int QueryNumero, TDatabaseServer servidor) const;
    void atribuir(int QueryNumero, TDatabaseServer servidor);
    const QStringList &orderBy(TDatabaseServer servidor) const;

    TQuerys m_querys;
    CommandTextTarget *m_dataSet = nullptr;
    QStringList m_orderByFirebird, m_orderByMySql;
};
