/*
 * Small helpers turn literal lines into string lists and put them into a TMelroSqlConstrutor.
 * item() adds a query with its two dialect texts, ordem() sets the order for the whole
 * constructor, and the one-text overloads pass the same text twice.
 */
#include "client/shell/ConstrutoresSqlItens.h"

namespace ConstrutorSql {

QStringList linhas(std::initializer_list<const char *> texto)
{
    QStringList resultado;
    for (const char *linha : texto)
        resultado.append(QString::fromUtf8(linha));
    return resultado;
}

// For example, SELECT Nome FROM T WHERE Tipo = 'Ab' becomes select nome from t where tipo = 'Ab'.
// The quote state starts afresh on every line, so a quoted literal must begin and end on the same
// line.
QStringList minusculas(const QStringList &linhas)
{
    QStringList resultado;
    for (QString linha : linhas) {
        bool literal = false;
        for (QChar &c : linha) {
            if (c == QLatin1Char('\''))
                literal = !literal; // a doubled quote inside a literal toggles twice
            else if (!literal)
                c = c.toLower();
        }
        resultado.append(linha);
    }
    return resultado;
}

Parte minusculas(const Parte &parte)
{
    return {minusculas(parte.select), minusculas(parte.from), minusculas(parte.condicoes)};
}

// The new query is filled through the reference that Add() gives, and without conditions its WHERE
// parts are left untouched.
void item(TMelroSqlConstrutor &c, const Parte &firebird, const Parte &mysql)
{
    TQuery &q = c.Querys().Add();
    q.Select_Firebird() = firebird.select;
    q.From_Firebird() = firebird.from;
    for (const QString &condicao : firebird.condicoes)
        q.Where_Firebird().Add(condicao, QStringLiteral("AND"));
    q.Select_MySQL() = mysql.select;
    q.From_MySQL() = mysql.from;
    for (const QString &condicao : mysql.condicoes)
        q.Where_MySQL().Add(condicao, QStringLiteral("AND"));
}

void item(TMelroSqlConstrutor &c, const Parte &ambos)
{
    item(c, ambos, ambos);
}

// The lists are assigned, not appended, so a second call replaces the order set by the first.
void ordem(TMelroSqlConstrutor &c, const QStringList &firebird, const QStringList &mysql)
{
    c.OrderBy_Firebird() = firebird;
    c.OrderBy_MySQL() = mysql;
}

void ordem(TMelroSqlConstrutor &c, const QStringList &ambos)
{
    ordem(c, ambos, ambos);
}

} // namespace ConstrutorSql
