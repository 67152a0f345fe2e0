#pragma once

#include <QDate>
#include <QString>

class ClientDataSet;
class TSM;

// The rules of the account window over its data sets (cdsCtaCorrente, cdsCtaCorrenteDet): the
// password asked before an account's balance and entries are shown (checked by the server, which
// never sends it), saving an account, with a new one's opening entry in the same transaction, and
// moving to the account whose number begins with a typed text.
class ContaCorrenteCadastro {
public:
    ContaCorrenteCadastro(TSM &sm, ClientDataSet &contas, ClientDataSet &lancamentos);

    // Whether the current account has a password.
    bool Bloqueada();
    bool SenhaConfere(const QString &senha);
    // Clears the current account's password; the server asks for it again.
    void SenhaRemover(const QString &senha);

    // The refusal of an opening date after today (empty when none).
    static QString DataAberturaRecusa(const QString &digitada, const QDate &data, const QDate &hoje);

    // Saves the current record. A new account takes its id from the server, its balance from its
    // opening balance and an entry "Saldo de Abertura" of that amount on its opening date; an
    // account being closed leaves the cash flow. A non-empty senhaNova becomes its password. All of
    // it is written or none; the account is current again afterwards, found by its id.
    void Gravar(bool nova, const QString &senhaNova);
    // The first account (in number order) whose number begins with the text, ignoring case.
    bool Localizar(const QString &prefixo);

private:
    TSM &m_sm;
    ClientDataSet &m_contas;
    ClientDataSet &m_lancamentos;
};
