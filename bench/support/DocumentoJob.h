#pragma once

#include "bench/support/SummaryReporter.h"
#include "client/finance/DocumentoTrabalho.h"
#include "platform/rpc/client/RemoteConnection.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <cstdio>
#include <string>

// The wait for a started document job as the desktop's (DocumentoTrabalho): its counter and status
// looked at, again after the interval the desktop would let pass, until the status is given; that status.
inline QString DocumentoJobAguardar(RemoteConnection &c, const QString &classe)
{
    for (;;) {
        QElapsedTimer olhar;
        olhar.start();
        c.callWith(classe + QStringLiteral(".ProcessamentoRegistroAtual"));
        const QString status = c.callWith(classe + QStringLiteral(".ProcessamentoStatus")).last().toString();
        if (!status.isEmpty())
            return status;
        QThread::msleep(DocumentoTrabalho::IntervaloProximo(olhar.elapsed()));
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
