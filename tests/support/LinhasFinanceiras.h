#pragma once

#include <QString>
#include <QVariantMap>

class Connection;

// Rows straight into an agency database, for the tests and benchmarks of the server and the client.

// One row into the table: the map's keys are its columns.
void linhaInserir(Connection &banco, const QString &tabela, const QVariantMap &valores);

// Finance rows, each with the columns its table requires filled in; campos add or replace.
void contaCorrenteCriar(Connection &banco, qint32 id, const QVariantMap &campos = {});
void documentoCriar(Connection &banco, const QString &tabela, qint32 id, const QVariantMap &campos = {});
void parcelaCriar(Connection &banco, const QString &tabelaDetalhe, qint32 id, qint32 documento, const QVariantMap &campos = {});
void lancamentoCriar(Connection &banco, qint32 id, qint32 conta, const QVariantMap &campos = {});
