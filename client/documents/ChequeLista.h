#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class TMelroSqlConstrutor;

// One open payable instalment paid by cheque, as the cheque query reads it.
struct ChequeParcela {
    QString NomeRazao;
    Currency ValorParcela; // with difference, fine, interest, correction, CPMF, retained fee and other expenses
    QVariant LocacaoId;    // null outside rentals
    qint32 Parcela = 0;
    QVariant ProprietarioId;
    QString DocumentoParcela; // the cheque number
    QDate Vencimento;
    QString Documento;
    QString FavorecidoCorrente, BancoCorrente, AgenciaCorrente, ContaCorrente;     // the owner's first account
    QString FavorecidoPoupanca, BancoPoupanca, AgenciaPoupanca, ContaPoupanca;     // and second (savings) account
    QString Nome; // the bank of the agency's account that pays
};

// One cheque of the list: the instalments that carry one cheque number, added up.
struct Cheque {
    QString Nominal;
    Currency Valor;
    QDate Data;
    QString Numero;
    QString Documento;
    QString Banco, Agencia, Conta;
    QString Ok = QStringLiteral("Não");
};

// The cheques of the open payables paid by cheque (owner payouts, brokerage, referral and listing
// commissions, payables of no kind): the query in both dialects and the grouping of its rows into
// one cheque per number.
namespace ChequeLista {

// Query 0 of the builder, without conditions and with its order, in both dialects.
void ConsultaDefinir(TMelroSqlConstrutor &construtor);
// The conditions of one processing: the cheque number as the bound parameter DOCUMENTOPARCELA
// (empty: every instalment with a number), and the period of due dates (or payment dates) as
// DATAINICIAL and DATAFINAL when both dates are given.
void CondicoesDefinir(TMelroSqlConstrutor &construtor, const QString &numero, bool comPeriodo, bool porPagamento);

// The rows in query order, each cheque found by its number: values added (a rental row also adds
// the owner's rental-event payables of that instalment, `eventoValor`), the payee's account (first,
// else savings), the payee (the account holder, else the person; a number used for different
// payees is made out to the paying account's bank and loses the account data), the date (the due
// date; different due dates give `hoje`), the document of the first instalment only. Sorted by
// number.
QList<Cheque> Agrupar(const QList<ChequeParcela> &parcelas, const std::function<Currency(const ChequeParcela &)> &eventoValor,
                      const QDate &hoje);

} // namespace ChequeLista
