#pragma once

#include "platform/core/Currency.h"
#include "server/services/documents/LinhasConsulta.h"

#include <QStringList>
#include <optional>

// The lines of one payout statement row: descriptions, their amounts ("1.234,56") and balances,
// printed side by side; the fee retained, the row's total and the part subject to the
// financial-transaction tax.
struct RepasseLinhas {
    QStringList Descricao, Valor, Saldo;
    std::optional<Currency> Comissao;
    Currency Total, SaldoCorrente, BaseCpmf;

    // Each text's lines joined by a single CR, none after the last.
    static QString Juntar(const QStringList &linhas) { return linhas.join(QLatin1Char('\r')); }
};

// What the rental lines read besides the selected row.
struct RepasseLocacao {
    const LinhaConsulta &Locacao; // VIGENCIA, CONTRATOINDETERMINADO, ISENTOCPMF
    QString UltimaParcela;        // the payable's last instalment number
    QString Referencia;           // the rent period, shown with EXIBEREFERENCIAREPASSE "Sim"
    bool ExibirReferencia = false;
};

// A rental month: the owner's payout and deposit lines and his rental-event lines of the month
// (`eventos`, in their order), then the selected row's charges.
void RepasseLinhasLocacao(RepasseLinhas &l, const LinhaConsulta &row, const LinhasConsulta &eventos, bool agrupado, const RepasseLocacao &locacao);
// A sale instalment or down payment, the fee retained and the charges.
void RepasseLinhasVenda(RepasseLinhas &l, const LinhaConsulta &row, bool agrupado, const QString &ultimaParcela);
// An expense of a property, paid out of the owner's money.
void RepasseLinhaImovel(RepasseLinhas &l, const LinhaConsulta &row, const QString &ultimaParcela);
// An entry of the owner's own account: a receivable (TABELA "CR"; negative when "Debitar") or a
// payable (always negative).
void RepasseLinhaProprietario(RepasseLinhas &l, const LinhaConsulta &row, const QString &ultimaParcela);
