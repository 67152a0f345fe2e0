#pragma once

#include "common/MelroSqlConstrutor.h"

#include <QStringList>
#include <initializer_list>

// How the builders (ConstrutoresSql*.cpp) write their statements: lines as UTF-8 literals, one
// query item per call.
namespace ConstrutorSql {

QStringList linhas(std::initializer_list<const char *> texto);

// One dialect's part of a query item.
struct Parte {
    QStringList select, from, condicoes; // conditions joined by AND
};

// The lines with every letter outside quoted literals in lower case, for the MySQL texts that differ
// from Firebird's by letter case only: MariaDB on Linux tells table names by their case, and the
// schema names them in lower case.
QStringList minusculas(const QStringList &linhas);
Parte minusculas(const Parte &parte);

// A query item in both dialects; with one part, the same text in both.
void item(TMelroSqlConstrutor &c, const Parte &firebird, const Parte &mysql);
void item(TMelroSqlConstrutor &c, const Parte &ambos);
// The ORDER BY of every item; with one text, the same in both dialects.
void ordem(TMelroSqlConstrutor &c, const QStringList &firebird, const QStringList &mysql);
void ordem(TMelroSqlConstrutor &c, const QStringList &ambos);

} // namespace ConstrutorSql
