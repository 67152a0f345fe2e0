#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

class Connection;

// The open-items windows' settlement of many instalments, done here in one call instead of a dozen
// requests a row. Every row the window changed comes with the instalment columns the window writes;
// a ticked one is settled as well: its bank entry, the account's balance, the instalment, the
// rental-event lines that ride on it and, for a rent or a sale instalment, the owners' payouts it
// releases (their share of the difference and charges, dated from the receipt, the fee line, the
// beneficiary, insurance, commissions and deposit). Then the documents left without an open
// instalment become "Quitado".
//
// All of it runs in one transaction of the connection (joining the caller's when one is open): a
// refused row, with its message naming the instalment, leaves nothing written.
class QuitacaoLote {
public:
    struct Linha {
        qint32 id = 0;         // the instalment
        bool quitar = false;   // ticked and without a bank entry
        QVariantMap colunas;   // the window's columns of the instalment, as it holds them now
        QString historico;     // the entry's description
        Currency valor;        // the instalment's columns summed (positive), the events' lines left for here
    };

    // Tabela: "contarecebers" or "contapagars". The session's main connection: the payout releases
    // are the payable methods' own.
    QuitacaoLote(Connection &conexao, const QString &tabela);

    // Returns the documents that became "Quitado".
    QList<qint32> Gravar(const QList<Linha> &linhas);

    // The rows as the client sends them: [{"id":..,"quitar":true,"historico":"..","valor":"1500,00",
    // "colunas":{"datarecto":"2026-03-10","multa":"20,00",...}}]; money in pt_BR text, dates ISO, null
    // for empty. Columns outside the window's own are refused.
    QList<Linha> Ler(const QString &json) const;

private:
    struct Parcela;
    // A rental-event line of an instalment number being settled.
    struct EventoLinha {
        qint32 id = 0, documento = 0, evento = 0, numero = 0;
        qint32 proprietario = -1; // -1: none
        bool aberta = false;       // ok = 'Não'
        bool pagaAParte = false;   // settled on a bank entry of its own
        bool tipoNulo = true;
        QString tipo;              // the document's tiporeceita / tipodespesa
        Currency valor;            // null as 0
        bool administrado = false; // its event kind's payment is administered
        bool noRepasse = false;    // counts in the owner's payout total
        bool doProprietario = false; // the owner's to settle with his payout
    };
    struct Conta {
        bool ativa = false;
        QDate abertura;
    };
    // The rows' instalments, read together; their events' lines and open counts, read together for
    // the rentals settled (the rest of the run keeps them as it changes them).
    QHash<qint32, Parcela> parcelasLer(const QList<Linha> &linhas);
    void eventosLer(const QList<Parcela> &parcelas, const QList<Linha> &linhas);
    void contaVerificar(const Parcela &p);
    void colunasGravar(const Parcela &p);
    Currency eventosValor(const Parcela &p);
    // The lines take the bank entry unless it is of 0,00 (a payment's entry is negative).
    void eventosQuitar(const Parcela &p, qint32 lancamento, bool entradaComValor);
    void repasseLocacao(const Parcela &p);
    void repasseVenda(const Parcela &p);
    bool garantida(qint32 contaPagar, qint32 parcela, int meses);
    [[noreturn]] void recusar(const Parcela &p, const QString &motivo) const;

    Connection &m_conexao;
    QHash<qint32, QList<EventoLinha>> m_eventos; // by rental, in instalment-id order
    QHash<QPair<qint32, qint32>, int> m_abertas; // open lines by rental and event
    QHash<qint32, Conta> m_contas;               // the accounts already asked about
    const bool m_pagar;
    const QString m_radical; // "contareceber" or "contapagar"
    const QString m_data;    // "datarecto" or "datapagto"
};
