#pragma once

#include <QString>

class ServerClassRegistry;

// Bank and cash accounts, on the session's main connection.
class TServidorContaCorrente {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // The account's balance becomes the sum of its entries, 0 without any: the opening balance is
    // an entry of its own.
    void AtualizarSaldoServidor(qint32 ContaCorrenteId);
};
