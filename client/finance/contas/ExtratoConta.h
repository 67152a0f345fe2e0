#pragma once

#include "client/finance/contas/LancamentoRegras.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>

class ClientDataSet;
class TSM;

// One account's statement over the entries' data set (cdsCtaCorrenteDet): the entries dated from a
// day on, newest or oldest first, each with the balance before it. The balances are worked out
// from the server's balance before that day and the entries as read and kept here by entry, never
// written (the stored SALDOANTERIOR column is not trusted): loading a statement changes nothing. New entries and transfers are written in one server transaction with
// the balances of both accounts.
class ExtratoConta {
public:
    enum class Ordem { Decrescente, Ascendente };

    struct Lancamento {
        qint32 conta = 0;
        QDate data;
        QString operacao, documento, historico;
        Currency valor; // signed
        // A transfer's destination: its id and number; the source's number for the history.
        QVariant destinoId;
        QString destinoConta, origemConta;
        QVariant saldoAnterior; // stored with the entry when given (an account's opening entry: 0)
    };

    ExtratoConta(TSM &sm, ClientDataSet &lancamentos);

    // Loads and returns the balance after the newest entry loaded.
    Currency Carregar(qint32 conta, const QDate &dataInicial, Ordem ordem);
    // The balance before the entry of that id, as the last load worked it out.
    Currency SaldoAnterior(qint64 id) const { return m_saldos.value(id); }
    // Writes the entry (and a transfer's counter-entry) and recomputes the balances, all or nothing;
    // the new entry's id.
    qint64 Gravar(const Lancamento &l);

    // Runs the work in one server transaction; what refused it is told before the transaction is
    // undone and the action ends.
    static void EmTransacao(TSM &sm, const std::function<void()> &trabalho);

private:
    TSM &m_sm;
    ClientDataSet &m_lancamentos;
    QHash<qint64, Currency> m_saldos;
};
