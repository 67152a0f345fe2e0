#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class Connection;

// What the finance methods share: amounts and dates as they travel as text (pt_BR whatever the
// machine's locale), and one-value reads.

// "1234,5", "0", "-50": the general form with a decimal comma, written from the exact value.
QString ValorTexto(Currency valor);
// An amount "850,00", "1.234,5" or "-50"; AppError naming the text otherwise.
Currency ValorTextoLer(const QString &texto);
// A date "dd/mm/yyyy", alone or followed by a time; AppError naming the text otherwise.
QDate DataTextoLer(const QString &texto);
// A number "50" or "33,5"; AppError naming the text otherwise.
double NumeroTextoLer(const QString &texto);
// Ids sent as "12,15,20" (blanks ignored, empty gives none); AppError naming a part that is no id.
QList<qint32> IdsTextoLer(const QString &texto);
// The ids back as "12,15,20".
QString IdsTexto(const QList<qint32> &ids);
// A number that arrives as a Real: read through its shortest decimal text, so 97.5 is exactly 97,50.
Currency ValorReal(double valor);
// "Sim" for true, "Não" for false: the yes/no columns' words.
QString SimNao(bool valor);

// The first row's first column; an invalid QVariant when there is no row.
QVariant ValorConsultar(Connection &conexao, const QString &sql, const QVariantMap &parametros = {});
// The first row's first column as money; no row or null gives 0.
Currency SomaConsultar(Connection &conexao, const QString &sql, const QVariantMap &parametros = {});
bool LinhaExiste(Connection &conexao, const QString &sql, const QVariantMap &parametros = {});

// Condition on an event instalment `p` of rental :locacao_id, number :parcela, on `radical`'s tables
// ("contareceber", "contapagar"): it rides on that number's main documents (those with no event,
// narrowed by `principal`, on alias c) unless it was settled on a bank entry of its own, one that is
// not a main document's of that number: such a line was paid apart and is not theirs to count again.
QString EventoNaoPagoAParteSql(const QString &radical, const QString &principal = {});

// The receivable event lines of a rental that ride on its instalment number Parcela, of any kind but
// TipoDiferente ("DEPOSITO" for a rent's, "EVENTO" for a deposit's), rounded to the cent: all but a
// line received apart (EventoNaoPagoAParteSql).
Currency EventosParcelaSomar(Connection &conexao, qint32 LocacaoId, qint32 Parcela, const QString &TipoDiferente);
