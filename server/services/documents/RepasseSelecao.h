#pragma once

#include "platform/packet/DatabaseKind.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

// What a payout statement selects: the owners' payable instalments of a period under one of seven
// filter kinds (in the grouped statement with the owners' own receivables), or one instalment.
struct RepasseFiltro {
    QDate DataInicial, DataFinal;
    QString DataTipo = QStringLiteral("vencimento"); // "vencimento" or "datapagto"
    int RepasseTipo = 0;                             // index of RepasseTipos
    QString ModoPagamento;                           // "(Todos)": every payment mode
    bool Agrupado = false;
    qint64 ProprietarioId = 0;
    bool UnicaParcela = false;
    QString AdministracaoTipo; // "Locacao", "Venda" or empty (by ParcelaId)
    qint64 AdministracaoId = 0;
    qint64 Parcela = 0;
    qint64 ParcelaId = 0;
    QString TipoReceita; // "DEPOSITO" (rental) or "ENTRADA" (sale) select those payouts
};

// The filter kinds, by position; any other text is the first.
int RepasseTipoIndice(const QString &texto);
// The column the period applies to: "vencimento" (also for an empty text) or "datapagto";
// anything else raises the parameter reading error.
QString RepasseDataTipo(const QString &texto);

struct RepasseSelecao {
    QString Sql;
    QVariantMap Parametros;
};

// The payables (and in the grouped statement the owners' receivables, by UNION) in the dialect,
// ordered by owner, then due date: each owner's rows follow each other, so he gets one previous
// balance. Every value is bound.
RepasseSelecao RepasseSelecaoMontar(DatabaseKind tipo, const RepasseFiltro &filtro);

// The rent receivable (rental) or the financing receivable (sale) of an instalment number, with
// the contract's next adjustment date; parameters "locacao_id" or "venda_id", and "parcela".
QString RepasseContaReceberSql(bool venda);
