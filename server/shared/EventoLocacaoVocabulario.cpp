/*
 * Translates between the enums of rental events and the texts, signs, table names and column names
 * that stand for them. Reading a mode reuses the function that writes it, so each text is spelled
 * in one place.
 */
#include "server/shared/EventoLocacaoVocabulario.h"

QString ModoEventoTexto(TModoEvento modo)
{
    switch (modo) {
    case TModoEvento::meNenhum:
        return QStringLiteral("(Nenhum)");
    case TModoEvento::meCobrarInquilino:
        return QStringLiteral("Cobrar do inquilino");
    case TModoEvento::meCreditarInquilino:
        return QStringLiteral("Creditar o inquilino");
    case TModoEvento::meDescontarProprietario:
        return QStringLiteral("Descontar do proprietário");
    case TModoEvento::meRepassarProprietario:
        return QStringLiteral("Repassar para o proprietário");
    }
    // Reached only by a value outside the enum, which gives an empty text.
    return {};
}

// The comparison is exact, including case and accents. A text valid for the other side is not
// found: "Cobrar do inquilino" read for Proprietario gives nullopt.
std::optional<TModoEvento> ModoEventoDeTexto(LadoEvento lado, const QString &texto)
{
    // The row is the side, tenant first; the index in the loop below depends on that order.
    const TModoEvento doLado[2][3] = {
        {TModoEvento::meNenhum, TModoEvento::meCreditarInquilino, TModoEvento::meCobrarInquilino},
        {TModoEvento::meNenhum, TModoEvento::meDescontarProprietario, TModoEvento::meRepassarProprietario}};
    for (TModoEvento modo : doLado[lado == LadoEvento::Inquilino ? 0 : 1])
        if (ModoEventoTexto(modo) == texto)
            return modo;
    return std::nullopt;
}

bool ModoEventoNegativo(TModoEvento modo)
{
    return modo == TModoEvento::meCreditarInquilino || modo == TModoEvento::meDescontarProprietario;
}

const FinanceiroTipoTabelas &FinanceiroTipoTabelasDe(TFinanceiroTipo tipo)
{
    // Both sets are static, so the returned reference stays valid after the call.
    static const FinanceiroTipoTabelas receber{QStringLiteral("contarecebers"), QStringLiteral("contareceber_parcelas"),
                                               QStringLiteral("contareceber_id"), QStringLiteral("inquilinocompradors"),
                                               QStringLiteral("inquilinocomprador_id"),
                                               QStringLiteral("tiporeceita")};
    static const FinanceiroTipoTabelas pagar{QStringLiteral("contapagars"), QStringLiteral("contapagar_parcelas"),
                                             QStringLiteral("contapagar_id"), QStringLiteral("proprietarios"),
                                             QStringLiteral("proprietario_id"),
                                             QStringLiteral("tipodespesa")};
    return tipo == TFinanceiroTipo::ftContaReceber ? receber : pagar;
}
