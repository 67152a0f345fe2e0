/*
 * Decides in which order server classes enter the registry. An area hands over a list of names
 * paired with registration functions; registrarClassesServidor checks that list against
 * OrdemContainer, sorts it and calls each function in turn. ClassesNucleo is the core's own list
 * of this kind: data modules go through the registrarModulo template, the other classes through
 * their own Registrar.
 */
#include "server/core/ClassesServidor.h"

#include "platform/core/Errors.h"
#include "server/core/DMD.h"
#include "server/core/DMDA.h"
#include "server/core/DMDC.h"
#include "server/core/DMDF.h"
#include "server/core/DMDO.h"
#include "server/core/DMDR.h"
#include "server/core/TServidorConfiguracao.h"
#include "server/core/TServidorUtils.h"
#include "server/core/TTransacao.h"

#include <algorithm>

const QStringList &OrdemContainer()
{
    // A name's position here is its sort key, so moving a name changes when its class is
    // registered. The lookup is case-sensitive: a name must match ClasseServidor::nome exactly.
    static const QStringList ordem{
        QStringLiteral("TDMC"), QStringLiteral("TDMA"), QStringLiteral("TDM"), QStringLiteral("TDMF"),
        QStringLiteral("TDMO"), QStringLiteral("TDMR"), QStringLiteral("TServidorUtils"),
        QStringLiteral("TServidorConfiguracao"), QStringLiteral("TTransacao"), QStringLiteral("TServidorVenda"),
        QStringLiteral("TServidorIR"), QStringLiteral("TServidorEventoLocacao"), QStringLiteral("TServidorUsuario"),
        QStringLiteral("TServidorLocacao"), QStringLiteral("TServidorReajusteLocacao"), QStringLiteral("TServidorRelatorioRepasse"),
        QStringLiteral("TServidorRelatorioRecibo"), QStringLiteral("TServidorRelatorioBoleto"),
        QStringLiteral("TServidorRelatorioDimob"), QStringLiteral("TServidorCadastro"),
        QStringLiteral("TServidorCorretor"), QStringLiteral("TServidorImovel"), QStringLiteral("TServidorPreCadastro"),
        QStringLiteral("TServidorContaReceberPagar"), QStringLiteral("TServidorContaReceber"),
        QStringLiteral("TServidorContaPagar"), QStringLiteral("TServidorContaCorrente"),
        QStringLiteral("TServidorContaCorrenteLancamento"), QStringLiteral("TServidorFluxoCaixa"),
        QStringLiteral("TServidorAtualizarRecebimento"), QStringLiteral("TServidorClienteArea"),
        QStringLiteral("TServidorBairro"), QStringLiteral("TServidorNotificacoes"),
        QStringLiteral("TServidorVeiculoComunicacao"), QStringLiteral("TServidorRedes"),
        QStringLiteral("TServidorProprietario"), QStringLiteral("TDMRedes"), QStringLiteral("TServidorEmail")};
    return ordem;
}

void registrarClassesServidor(ServerClassRegistry &registro, QList<ClasseServidor> classes)
{
    const QStringList &ordem = OrdemContainer();
    // This must run before the sort: indexOf gives -1 for a name that is not in the list, which
    // would place it ahead of TDMC.
    for (const ClasseServidor &classe : classes)
        if (!ordem.contains(classe.nome))
            throw AppError(QStringLiteral("Classe fora da ordem do container: %1").arg(classe.nome));
    // Sorts the function's own copy, so the caller's list keeps its order. TTransacao (8), TDMC
    // (0), TDM (2) come out as TDMC, TDM, TTransacao; entries with the same name stay in the order
    // given.
    std::stable_sort(classes.begin(), classes.end(), [&](const ClasseServidor &a, const ClasseServidor &b) {
        return ordem.indexOf(a.nome) < ordem.indexOf(b.nome);
    });
    for (const ClasseServidor &classe : classes)
        classe.registrar(registro, classe.nome);
}

QList<ClasseServidor> ClassesNucleo()
{
    return {{QStringLiteral("TDMC"), &registrarModulo<TDMC>},
            {QStringLiteral("TDMA"), &registrarModulo<TDMA>},
            {QStringLiteral("TDM"), &registrarModulo<TDM>},
            {QStringLiteral("TDMF"), &registrarModulo<TDMF>},
            {QStringLiteral("TDMO"), &registrarModulo<TDMO>},
            {QStringLiteral("TDMR"), &registrarModulo<TDMR>},
            {QStringLiteral("TServidorUtils"), &TServidorUtils::Registrar},
            {QStringLiteral("TServidorConfiguracao"), &TServidorConfiguracao::Registrar},
            {QStringLiteral("TTransacao"), &TTransacao::Registrar}};
}
