#pragma once

#include "platform/core/Currency.h"
#include "server/shared/EventoLocacaoVocabulario.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class Connection;

// What the rental area's server methods share: the session's main connection (where the client's
// TTransacao runs), values bound as statements take them, and texts read as numbers.

Connection &ConexaoLocacao();
// The work all or nothing on that connection: joining the client's transaction when one is open.
void TransacaoLocacao(const std::function<void()> &trabalho);

QVariant Dinheiro(Currency valor);
// NULL of integer type for 0.
QVariant IdOuNulo(qint32 id);
// NULL of date type for no date or the zero date (30/12/1899 and before).
QVariant DataOuNula(const QDate &data);

// A whole number arriving as text ("15", " 3 "); AppError naming what it is otherwise.
qint32 InteiroTextoLer(const QString &texto, const QString &oQue);

// The row's money column summed or read as "0" when null or absent, as an amount text.
QString ValorConsultarTexto(Connection &conexao, const QString &sql, const QVariantMap &parametros);

// An event document's amount is the sum of its lines, whatever rule priced each line: set from them.
void EventoDocumentoTotalizar(Connection &conexao, TFinanceiroTipo tipo, qint32 documento);

// The kind of the document table named ("contarecebers" or "contapagars"); AppError otherwise.
TFinanceiroTipo FinanceiroTipoDeTabela(const QString &tabela);
