/*
 * Holds two fixed lists of column names and returns the one the flag selects.
 */
#include "server/shared/QuitacaoColunas.h"

const QStringList &QuitacaoColunas(bool pagar)
{
    // Both lists are built on the first call, whichever is asked for, and live until the program
    // ends, so callers may keep the reference.
    static const QStringList receber{QStringLiteral("contacorrente_id"), QStringLiteral("datarecto"), QStringLiteral("documentoparcela"),
                                     QStringLiteral("operacao"), QStringLiteral("ok"), QStringLiteral("diferenca"),
                                     QStringLiteral("diferencadescricao"), QStringLiteral("multa"), QStringLiteral("juros"),
                                     QStringLiteral("atualizacaomonetaria"), QStringLiteral("tarifabancaria"), QStringLiteral("despesaoutra"),
                                     QStringLiteral("datarectoefetivo")};
    // The lists are not parallel: diferencadescricao is seventh above but twelfth here, so an
    // index into one does not fit the other. Only this one has cpmf, repasseliberado and
    // retencaohonorario.
    static const QStringList pagarColunas{QStringLiteral("contacorrente_id"), QStringLiteral("datapagto"), QStringLiteral("documentoparcela"),
                                          QStringLiteral("operacao"), QStringLiteral("ok"), QStringLiteral("diferenca"), QStringLiteral("multa"),
                                          QStringLiteral("juros"), QStringLiteral("atualizacaomonetaria"), QStringLiteral("cpmf"),
                                          QStringLiteral("repasseliberado"), QStringLiteral("diferencadescricao"),
                                          QStringLiteral("retencaohonorario"), QStringLiteral("despesaoutra")};
    return pagar ? pagarColunas : receber;
}
