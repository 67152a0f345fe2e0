#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// A title of a bank's return as the tests write it; amounts in cents.
struct TituloRetorno {
    QString numero, ocorrencia;
    QDate pagamento; // the occurrence date; the money is credited the next day
    qint64 valor = 0, desconto = 0, encargos = 0, pago = 0, tarifa = 0;
};

// A bank 237 CNAB 400 return as the bank writes it: header, one detail per title, trailer. The
// assignor is agency 01234, account 0098765-4.
QByteArray RetornoCnab400Bradesco(const QString &cedente, const QDate &gravacao, const QList<TituloRetorno> &titulos);

// A bank 001 CNAB 240 return: file header, batch header, a segment T and a segment U per title,
// batch and file trailers. The assignor is agency 01234-5, account 000000098765-4, agreement 1234567;
// the slip's number is the agreement followed by the title's number in ten digits.
QByteArray RetornoCnab240BancoBrasil(const QString &cedente, const QDate &gravacao, const QList<TituloRetorno> &titulos);
