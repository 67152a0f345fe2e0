#pragma once

// The agency's bank 237 as the run needs it: the remittance read as the bank reads it, and the
// return the bank would send for it, written from the bank's own 400-column layout.
#include <QDate>
#include <QList>
#include <QString>
#include <tuple>

// A title of the remittance as the bank reads it (bank 237's 400-column layout): our number with its
// digit, the slip's document number, due date, face value, who prints the slip and the interest a day.
struct TituloRemessa {
    QString nossoNumero, documento;
    QDate vencimento;
    qint64 valor = 0; // cents
    QString emissao;        // 1 the bank, 2 the agency
    qint64 jurosPorDia = 0; // cents
};

QList<TituloRemessa> remessaLer(const QString &caminho);

// What the bank sends back for the remittance's titles: each paid on its date with the charges
// given (fine and interest, in cents), or left out when not paid. The assignor's fields are the
// agency's account at the bank (agency 1234, account 12345-6, wallet 09).
QString retornoDoBanco(const QString &pasta, const QString &nome, const QDate &gravacao,
                       const QList<std::tuple<TituloRemessa, QDate, qint64>> &pagos);
