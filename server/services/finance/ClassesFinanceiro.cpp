#include "server/services/finance/ClassesFinanceiro.h"

#include "server/services/finance/TServidorContaCorrente.h"
#include "server/services/finance/TServidorContaReceberPagar.h"
#include "server/services/finance/TServidorFluxoCaixa.h"
#include "server/services/finance/TServidorIR.h"

QList<ClasseServidor> ClassesFinanceiro()
{
    return {{QStringLiteral("TServidorIR"), &TServidorIR::Registrar},
            {QStringLiteral("TServidorContaReceberPagar"), &TServidorContaReceberPagar::Registrar},
            {QStringLiteral("TServidorContaCorrente"), &TServidorContaCorrente::Registrar},
            {QStringLiteral("TServidorFluxoCaixa"), &TServidorFluxoCaixa::Registrar}};
}
