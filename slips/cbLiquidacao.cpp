/*
 * Decides whether a return title reports a payment, by one of two routes chosen by its bank. Banks
 * in the table are judged by the original occurrence code alone; the others, including a title
 * with no bank, by the kind in TipoOcorrencia.
 */
#include "slips/cbLiquidacao.h"

#include "slips/cbTitulo.h"

#include <QHash>
#include <QStringList>

namespace {

// Readers that store the bank's code without a kind: the codes that report a payment.
const QHash<QString, QStringList> &CodigosDeLiquidacao()
{
    // Built once on first use and constant afterwards, so threads may read it together. Keys have
    // three digits, the form TcbBanco::Codigo returns.
    static const QHash<QString, QStringList> tabela{
        {QStringLiteral("021"), {QStringLiteral("06")}},
        {QStringLiteral("033"), {QStringLiteral("06")}},
        {QStringLiteral("041"), {QStringLiteral("06")}},
        {QStringLiteral("085"), {QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("15")}},
        {QStringLiteral("097"), {QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("06")}},
        {QStringLiteral("389"), {QStringLiteral("06")}},
        {QStringLiteral("748"), {QStringLiteral("06")}},
    };
    return tabela;
}

bool TipoLiquidacao(TTipoOcorrencia tipo)
{
    switch (tipo) {
    case TTipoOcorrencia::toRetornoLiquidado:
    case TTipoOcorrencia::toRetornoLiquidadoEmCartorio:
    case TTipoOcorrencia::toRetornoLiquidadoParcialmente:
    case TTipoOcorrencia::toRetornoLiquidadoSaldoRestante:
    case TTipoOcorrencia::toRetornoLiquidadoSemRegistro:
    case TTipoOcorrencia::toRetornoLiquidadoPorConta:
        return true;
    // A kind added to the enum is no payment until it is listed above.
    default:
        return false;
    }
}

} // namespace

bool OcorrenciaLiquidacao(const TcbTitulo &titulo)
{
    const auto codigos = CodigosDeLiquidacao().constFind(titulo.Cedente.ContaBancaria.Banco.Codigo());
    // A listed bank never falls back to the kind: for 085 the code "15" is a payment, for 748 it
    // is not, whatever TipoOcorrencia says. Codes are compared as text, so "6" does not match
    // "06".
    if (codigos != CodigosDeLiquidacao().constEnd())
        return codigos->contains(titulo.OcorrenciaOriginal.trimmed());
    return TipoLiquidacao(titulo.TipoOcorrencia);
}
