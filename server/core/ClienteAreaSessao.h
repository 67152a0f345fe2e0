#pragma once

#include "server/core/ClienteAreaVerificador.h"

#include <QByteArray>
#include <QString>

class Session;

// What a customer-area session was opened with: the account of its user name, the account's
// database, the token's person and the token's digest, or, for the web backend's own credential,
// no person (Backend). Bound once, when the session opens; the session's credentials never change
// after (the REST bridge refuses other ones).
struct ClienteAreaVinculo {
    QString Conta;
    ClienteAreaAcesso Acesso;
    QByteArray TokenResumo;
    bool Backend = false;
};

namespace ClienteAreaSessao {

inline const QString Chave = QStringLiteral("clientearea"); // the session object
inline const QString Tipo = QStringLiteral("clientearea");  // the kind of client in its user name

void Vincular(Session &sessao, const ClienteAreaVinculo &vinculo);
// The binding of the session whose call the thread runs; none outside a customer-area session
// (or for one whose token no longer named a valid person when it opened).
const ClienteAreaVinculo *Atual();

} // namespace ClienteAreaSessao
