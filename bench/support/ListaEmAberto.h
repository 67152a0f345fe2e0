#pragma once

#include "platform/core/BrFormat.h"
#include "platform/data/Connection.h"
#include "platform/dataset/ClientDataSet.h"
#include "bench/support/RequisicoesContadas.h"
#include "server/core/DMDF.h"

#include <QDate>
#include <QStringList>
#include <benchmark/benchmark.h>

// What an open-items window reads, done raw on a server connection: the list's SELECT (the finance
// module's provider, Firebird text) over the period, every column of every row, and the window's
// two totals (overdue: up to yesterday; open: the whole period) with the same SELECTs the server
// runs for it. Returns the number of rows.
inline int ListaEmAbertoDiretaLer(Connection &banco, const QString &provider, const QStringList &totais, const QDate &de, const QDate &ate,
                                  const QDate &hoje)
{
    TDMF modulo;
    const Provider::Definition &d = modulo.provider(provider).definition();
    const QString sql = d.sqlFirebird + (d.order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + d.order);
    Reader linhas = banco.query(sql, {{QStringLiteral("DATAINICIAL"), de}, {QStringLiteral("DATAFINAL"), ate}});
    int n = 0;
    const int colunas = linhas.record().count();
    while (linhas.next()) {
        for (int c = 0; c < colunas; ++c)
            benchmark::DoNotOptimize(linhas.value(c));
        ++n;
    }
    QString total = totais.join(QLatin1Char(' ')).simplified();
    if (total.endsWith(QLatin1Char(';')))
        total.chop(1);
    for (const QDate &fim : {std::min(ate, hoje.addDays(-1)), ate}) {
        Reader soma = banco.query(total, {{QStringLiteral("datainicial"), de}, {QStringLiteral("datafinal"), fim}});
        if (soma.next())
            benchmark::DoNotOptimize(soma.value(0));
    }
    return n;
}

// Every row of the window's list, as a user scrolling to its end gets them (it comes in packets).
inline void ListaEmAbertoInteira(ClientDataSet &lista)
{
    while (lista.fetchPacket(64)) {
    }
}

// Every row of the window's list ticked, settled on `dia` (its date column `campoData`) into
// account 1 in cash, against a "Recibo".
inline void ListaEmAbertoMarcar(ClientDataSet &lista, const QString &campoData, const QDate &dia)
{
    for (lista.first(); !lista.eof(); lista.next()) {
        lista.edit();
        lista.setValue(QStringLiteral("OK"), QStringLiteral("Sim"));
        lista.setValue(QStringLiteral("CONTACORRENTE_ID"), 1);
        lista.setValue(campoData, dia);
        lista.setValue(QStringLiteral("DOCUMENTOPARCELA"), QStringLiteral("Recibo"));
        lista.setValue(QStringLiteral("OPERACAO"), QStringLiteral("Dinheiro"));
        lista.post();
    }
}

// The period typed into an open-items window (receivables or payables), as a user types it.
template <class Janela>
void ListaEmAbertoPeriodo(Janela &tela, const QDate &de, const QDate &ate)
{
    tela.ui().txtDataInicial->setText(BrFormat::date(de));
    tela.ui().txtDataFinal->setText(BrFormat::date(ate));
}

// A settlement's set-up as a user does it: the window filtered on one due date, its list read whole
// when asked (a list longer than a packet), every row ticked for `dia` (see ListaEmAbertoMarcar).
template <class Janela>
void ListaEmAbertoPreparar(Janela &tela, ClientDataSet &lista, const QDate &vencimento, const QString &campoData, const QDate &dia,
                           bool inteira = false)
{
    ListaEmAbertoPeriodo(tela, vencimento, vencimento);
    tela.Filtrar();
    if (inteira)
        ListaEmAbertoInteira(lista);
    ListaEmAbertoMarcar(lista, campoData, dia);
}

// The window's save of the ticked rows, the requests it sent kept as the benchmark's counter.
template <class Janela>
void ListaEmAbertoGravarContando(benchmark::State &state, Janela &tela, RemoteConnection &conexao)
{
    const RequisicoesContadas contadas(conexao);
    tela.Gravar();
    state.counters["requisicoes"] = contadas.requisicoes();
}
