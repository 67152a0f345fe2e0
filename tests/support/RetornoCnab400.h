#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

// A title of a bank's return as the tests write it; amounts in cents.
struct TituloRetorno {
    QString numero, ocorrencia;
    QDate pagamento; // the occurrence date; the money is credited the next day
    // The amount paid, when not given, is written as the bank writes it for a payment ("06", "17"):
    // the face value less the discount plus the charges.
    qint64 valor = 0, desconto = 0, encargos = 0, pago = 0, tarifa = 0;
    QString seuNumero{}; // the agency's own number, where the bank returns it
};

// A CNAB 400 return as the banks write it: the header "02RETORNO01" with the service ("COBRANCA", or
// a wallet's name after it) and the bank's code and name ("341BANCO ITAU SA"), one detail per title with the amounts where the banks share them (face value 153,
// charges 176, discount 241, paid 254, interest 267; the occurrence 109 and its date 111) and the
// bank's own fields, and the trailer.
using CamposDoBanco = std::function<QList<std::pair<int, QString>>(const TituloRetorno &)>;
QByteArray RetornoCnab400(const QString &banco, const QString &cedente, const QDate &gravacao, const QList<TituloRetorno> &titulos,
                          const CamposDoBanco &campos, const QString &servico = QStringLiteral("COBRANCA"));

// A bank 237 CNAB 400 return as the bank writes it: header, one detail per title, trailer. The
// assignor is agency 01234, account 0098765-4.
QByteArray RetornoCnab400Bradesco(const QString &cedente, const QDate &gravacao, const QList<TituloRetorno> &titulos);

// A bank 001 CNAB 240 return: file header, batch header, a segment T and a segment U per title,
// batch and file trailers. The assignor is agency 01234-5, account 000000098765-4, agreement 1234567;
// the slip's number is the agreement followed by the title's number in ten digits.
QByteArray RetornoCnab240BancoBrasil(const QString &cedente, const QDate &gravacao, const QList<TituloRetorno> &titulos);

// A bank 104 CNAB 240 return (the registered wallet's): the same records with the bank's own
// fields. The assignor is agency 01234-0, assignor code 123456 (no account in the file); the
// title's number fills the slip's fifteen digits after the modality "14".
QByteArray RetornoCnab240Caixa(const QString &cedente, const QDate &gravacao, const QList<TituloRetorno> &titulos);
