#pragma once

#include "bench/support/SummaryReporter.h"
#include "platform/rpc/client/RemoteConnection.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <cstdio>
#include <string>

// A document job as the desktop runs it: prepared with the JSON parameters, started with the
// arguments of the class's Processar, polled every 20 ms; the final status.
template <class... Argumentos>
QString DocumentoJobExecutar(RemoteConnection &c, const QString &classe, const QJsonObject &parametros, const Argumentos &...processar)
{
    c.callWith(classe + QStringLiteral(".ProcessamentoPreparar"),
               QString::fromUtf8(QJsonDocument(parametros).toJson(QJsonDocument::Compact)));
    c.callWith(classe + QStringLiteral(".Processar"), processar...);
    QString status;
    while ((status = c.callWith(classe + QStringLiteral(".ProcessamentoStatus")).last().toString()).isEmpty())
        QThread::msleep(20);
    return status;
}

// The summary of a job benchmark: the medians of the job over TCP and of the raw INSERTs of its
// rows, their ratio and the ratio aimed at.
inline void DocumentoJobResumir(const SummaryReporter &r, const char *job, const char *direto, const std::string &titulo, double alvo)
{
    const double j = r.median(job), d = r.median(direto);
    std::printf("%s, median:\n", titulo.c_str());
    std::printf("  job over TCP %.0f ms, raw INSERTs of its rows %.0f ms, job / raw %.2f (aim within %g)\n", j, d, d > 0 ? j / d : 0.0, alvo);
}
