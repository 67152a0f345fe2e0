#pragma once

#include "bench/support/SummaryReporter.h"
#include "platform/rpc/client/RemoteConnection.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <cstdio>
#include <string>

// How long the benchmarks' wait lets pass between two looks at a job. The desktop waits three times
// its last look, from 20 to 250 ms (DocumentoTrabalho::IntervaloProximo): timed that way, a job's
// end was seen up to one such interval late, more under load, when looks take longer. A short
// fixed wait times the job itself, at the cost of a few more looks.
constexpr int DocumentoJobOlharMs = 5;

// The wait for a started document job with the desktop's looks (DocumentoTrabalho): its counter and
// status, again every DocumentoJobOlharMs, until the status is given; that status.
inline QString DocumentoJobAguardar(RemoteConnection &c, const QString &classe)
{
    for (;;) {
        c.callWith(classe + QStringLiteral(".ProcessamentoRegistroAtual"));
        const QString status = c.callWith(classe + QStringLiteral(".ProcessamentoStatus")).last().toString();
        if (!status.isEmpty())
            return status;
        QThread::msleep(DocumentoJobOlharMs);
    }
}

// A document job as the desktop runs it: prepared with the JSON parameters, started with the
// arguments of the class's Processar, waited for; the final status.
template <class... Argumentos>
QString DocumentoJobExecutar(RemoteConnection &c, const QString &classe, const QJsonObject &parametros, const Argumentos &...processar)
{
    c.callWith(classe + QStringLiteral(".ProcessamentoPreparar"),
               QString::fromUtf8(QJsonDocument(parametros).toJson(QJsonDocument::Compact)));
    c.callWith(classe + QStringLiteral(".Processar"), processar...);
    return DocumentoJobAguardar(c, classe);
}

// The summary of a job benchmark: the medians of the job over TCP and of the raw INSERTs of its
// rows, their ratio and the ratio aimed at.
inline void DocumentoJobResumir(const SummaryReporter &r, const char *job, const char *direto, const std::string &titulo, double alvo)
{
    const double j = r.median(job), d = r.median(direto);
    std::printf("%s, median:\n", titulo.c_str());
    std::printf("  job over TCP %.0f ms, raw INSERTs of its rows %.0f ms, job / raw %.2f (aim within %g)\n", j, d, d > 0 ? j / d : 0.0, alvo);
}
