/*
 * Gives the list of the finance area's server classes, each name paired with its registration
 * function, and first registers what the area needs besides them: an attachment rule, its models
 * and the instalment deletion. So asking for the list is not a plain read.
 */
#include "server/services/finance/ClassesFinanceiro.h"

#include "server/core/AnexosRegras.h"
#include "server/services/finance/ModelosFinanceiro.h"
#include "server/services/finance/ParcelamentoExclusao.h"
#include "server/services/finance/TServidorAtualizarRecebimento.h"
#include "server/services/finance/TServidorContaCorrente.h"
#include "server/services/finance/TServidorContaCorrenteLancamento.h"
#include "server/services/finance/TServidorContaPagar.h"
#include "server/services/finance/TServidorContaReceber.h"
#include "server/services/finance/TServidorContaReceberPagar.h"
#include "server/services/finance/TServidorFluxoCaixa.h"
#include "server/services/finance/TServidorIR.h"
#include "server/services/finance/TServidorVenda.h"

QList<ClasseServidor> ClassesFinanceiro()
{
    // This call and the next two run each time the list is asked for, before the caller has it and
    // can register any class from it.
    AnexosRegraRegistrar(QStringLiteral("dspAdmVendaAnexo"));
    ModelosFinanceiroRegistrar();
    ParcelamentoExclusaoRegistrar();
    // Only the functions' addresses are stored here; a class is registered when its function is
    // called with a registry and a name. A new finance class needs its own pair in this list.
    return {{QStringLiteral("TServidorVenda"), &TServidorVenda::Registrar},
            {QStringLiteral("TServidorIR"), &TServidorIR::Registrar},
            {QStringLiteral("TServidorContaReceberPagar"), &TServidorContaReceberPagar::Registrar},
            {QStringLiteral("TServidorContaReceber"), &TServidorContaReceber::Registrar},
            {QStringLiteral("TServidorContaPagar"), &TServidorContaPagar::Registrar},
            {QStringLiteral("TServidorContaCorrente"), &TServidorContaCorrente::Registrar},
            {QStringLiteral("TServidorContaCorrenteLancamento"), &TServidorContaCorrenteLancamento::Registrar},
            {QStringLiteral("TServidorFluxoCaixa"), &TServidorFluxoCaixa::Registrar},
            {QStringLiteral("TServidorAtualizarRecebimento"), &TServidorAtualizarRecebimento::Registrar}};
}
