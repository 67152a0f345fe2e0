/*
 * Checks that server classes end up registered in one fixed order whatever order their lists have,
 * that a name unknown to that order stops the registration, and that the core's own list gives the
 * expected names.
 */
#include "platform/core/Errors.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/ClassesServidor.h"

#include <gtest/gtest.h>

namespace {

struct Vazia {};

void registrarVazia(ServerClassRegistry &registro, const QString &nome)
{
    registro.registerClass<Vazia>(nome);
}

// Pairs the name with a function that registers an empty class, since names and their order are
// all these tests look at.
ClasseServidor classe(const char *nome)
{
    return {QString::fromLatin1(nome), &registrarVazia};
}

TEST(ClassesServidor, AreasAreRegisteredInTheContainersOrderWhateverTheirListsOrder)
{
    ServerClassRegistry registro;
    registrarClassesServidor(registro, {classe("TDMRedes"), classe("TServidorVenda"), classe("TDMC"),
                                        classe("TServidorUtils"), classe("TServidorLocacao")});
    EXPECT_EQ(registro.classNames(), (QStringList{"TDMC", "TServidorUtils", "TServidorVenda", "TServidorLocacao", "TDMRedes"}));
}

TEST(ClassesServidor, AClassOutsideTheContainersOrderRegistersNothing)
{
    ServerClassRegistry registro;
    // TDMC is a known name and stands first, yet it must not be left registered when a later name
    // fails.
    EXPECT_THROW(registrarClassesServidor(registro, {classe("TDMC"), classe("TServidorInventado")}), AppError);
    EXPECT_TRUE(registro.classNames().isEmpty());
}

TEST(ClassesServidor, TheCoreOffersItsClassesInOrder)
{
    ServerClassRegistry registro;
    registrarClassesServidor(registro, ClassesNucleo());
    EXPECT_EQ(registro.classNames(), (QStringList{"TDMC", "TDMA", "TDM", "TDMF", "TDMO", "TDMR", "TServidorUtils",
                                                  "TServidorConfiguracao", "TTransacao"}));
}

} // namespace
