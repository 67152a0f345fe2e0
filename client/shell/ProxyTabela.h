#pragma once

#include "platform/packet/MethodSignature.h"

#include <QList>
#include <QString>

// A server method as the client's proxies call it.
struct ProxyMetodo {
    QString nome;
    MethodSignature assinatura;
};

// A server class the client calls: the proxy "<class>Client" that TSM offers as its property.
struct ProxyClasse {
    QString servidor;    // "TServidorUtils"
    QString propriedade; // "Utils"
    QList<ProxyMetodo> metodos;

    const ProxyMetodo *metodo(const QString &nome) const; // nullptr when not in the table
};

// Every server class and method the client calls, in one table that drives the typed proxies
// (ServidorProxy.h) and that a test compares with the server's registry. A class whose server side
// comes with a later issue lists the methods the client already calls; that issue adds the rest.
const QList<ProxyClasse> &ProxyTabela();
// AppError for a class the table does not have.
const ProxyClasse &ProxyClasseObter(const QString &servidor);
