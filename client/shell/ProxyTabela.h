#pragma once

#include "platform/packet/MethodSignature.h"

#include <QList>
#include <QString>
#include <QStringList>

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

// The proxy table (ProxyTabela.inc) as data, with each method's signature taken from the same
// declaration the typed proxies are built from, for comparison with the server's registry.
const QList<ProxyClasse> &ProxyTabela();

// Server classes the desktop client reaches otherwise, so they have no proxy: the pollers' REST
// class and the web customer area's.
const QStringList &ClassesSemProxy();
