#pragma once

#include "platform/core/Json.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The payment methods of the agency's web customer area, in the settings row's CONFIGURACOES at
// "tavrel" / "meio_pagamentos" / <method>: every value a text, an empty one stored as a single blank.
//   "pagseguro":        habilitar, email, token, taxa_juros, contacorrente_id
//   "mercado_pago":     habilitar, client_id, client_secret, taxa_juros, contacorrente_id
//   "boleto_torvanell": habilitar
// The methods' objects come with the database (DocumentoInicial); nothing here creates them.
namespace MeiosPagamento {

inline const QStringList Caminho{QStringLiteral("tavrel"), QStringLiteral("meio_pagamentos")};
inline const QString PagSeguro = QStringLiteral("pagseguro");
inline const QString MercadoPago = QStringLiteral("mercado_pago");
inline const QString BoletoTorvanell = QStringLiteral("boleto_torvanell");

// The document a new database starts with: every method disabled ("Não"), every other value blank.
QString DocumentoInicial();

// A value as the forms show it: "" for a missing method or key, a document that is no JSON object,
// a blank or a text of two double quotes.
QString Valor(const QString &documento, const QString &metodo, const QString &chave);
// Sets the text (an empty one as a blank) where the method's object exists; false, changing nothing,
// where it does not.
bool ValorDefinir(Json::Value &documento, const QString &metodo, const QString &chave, const QString &valor);

// The credentials (method, key) a client never sees: "*****" in their place when they are set, and
// "*****" written back keeps what is stored.
const QList<QPair<QString, QString>> &Segredos();
QString SegredosOcultar(const QString &armazenado);
QString SegredosManter(const QString &escrito, const QString &armazenado);

} // namespace MeiosPagamento
