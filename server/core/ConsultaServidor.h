#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

class Connection;

// The small reads of the server methods on one connection, with bound parameters.
namespace ConsultaServidor {

// Every row of the statement, as a reader travels to the client.
DataPacket Leitor(Connection &conexao, const QString &sql, const QVariantMap &parametros = {});
// The first column of the first row, as a packet holds it; invalid when there is no row.
QVariant Valor(Connection &conexao, const QString &sql, const QVariantMap &parametros = {});
// Valor as text (TextoServidor); empty when there is no row or the value is null.
QString Texto(Connection &conexao, const QString &sql, const QVariantMap &parametros = {});
// Valor as a whole number; 0 when there is no row or the value is null.
qint64 Inteiro(Connection &conexao, const QString &sql, const QVariantMap &parametros = {});
// True when the statement returns a row.
bool Existe(Connection &conexao, const QString &sql, const QVariantMap &parametros = {});
// The first column of every row as text, in the order read.
QStringList Textos(Connection &conexao, const QString &sql, const QVariantMap &parametros = {});

// A value as the server writes it into texts: dates "dd/mm/yyyy", moments "dd/mm/yyyy hh:mm:ss",
// numbers with a decimal comma, no thousands points and no trailing zeros ("8,5"); null is empty.
QString TextoServidor(const QVariant &valor);

} // namespace ConsultaServidor
