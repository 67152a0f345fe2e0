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
