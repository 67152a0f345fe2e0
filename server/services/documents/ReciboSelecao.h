#pragma once

#include "platform/packet/DatabaseKind.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

// What a receipt batch selects: one instalment, or a period on the due date or the date received,
// narrowed by tenant or buyer and by kind of administration.
struct ReciboFiltro {
    qint64 ContaReceberParcelaId = 0;
    qint64 InquilinoCompradorId = 0;
    QString TipoData;                // "vencimento" or "datarecto"
    QString TipoAdministracaoNomeId; // "locacao_id", "venda_id" or empty
    QDate DataInicial, DataFinal;
};

// The selection, and the receivable lines of the selected rental instalments' months (column
// SELECIONADA_ID names the instalment a line belongs to), with the same parameters.
struct ReciboSelecao {
    QString Sql;
    QString LinhasSql;
    QVariantMap Parametros;
};

// The texts the filter may put into the statement; anything else is refused with a message naming
// the parameter, before any statement is built.
void ReciboFiltroValidar(const ReciboFiltro &filtro);

// The receivable instalments (without rental event) of the filter, in due-date order, with the
// newest note of each shown on receipts and the number of its receivable's instalment due last;
// every value bound, dates as dates.
ReciboSelecao ReciboSelecaoMontar(DatabaseKind tipo, const ReciboFiltro &filtro);
