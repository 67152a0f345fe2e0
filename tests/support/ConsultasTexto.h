#pragma once

// What a test reads back from a database to check it (the acceptance run's year, a return file's
// settlements), in words both databases understand: plain SELECTs whose rows are put into text here
// rather than by each dialect's own aggregates and concatenation.
#include "platform/data/Connection.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The first column of the first row, as text ("" when there is none).
QString texto(Connection &banco, const QString &sql);

// Every row as its columns separated by a space, the rows by ";". Dates read as yyyy-mm-dd, whole
// cents as amounts with two decimals, other numbers in their shortest form.
QString linhas(Connection &banco, const QString &sql);

// Every row of the tables, in key order, reduced to one digest: what the year's money must leave as it was.
QByteArray tabelasAssinatura(Connection &banco, const QStringList &tabelas);
