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
    // A new account named after the payment means (at most 15 characters, the width of its
    // number): bank 10, currency 1, branch 0, no balance nor password, active, in the cash flow.
    // Answers its id.
    qint32 CriarContaCorrente(QString MeioPagamento);
    // Takes the account out of the cash flow.
    void AtualizarStatusFluxoCaixa(qint32 ContaCorrenteId);

    // Whether the password opens the account: true when it matches, or when the account has none
    // (the form asks with an empty password to learn whether the account is locked). The stored
    // value never leaves the server.
    bool SenhaConferir(qint32 ContaCorrenteId, const QString &Senha);
    // Clears the account's password. The server does not know the form was opened with it, so the
    // password is asked again here; the screen "Contas" must allow changes.
    void SenhaRemover(qint32 ContaCorrenteId, const QString &Senha);
};
