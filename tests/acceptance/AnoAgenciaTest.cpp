// A new agency's first year through the desktop client's windows, on the real programs: in local
// mode the client starts its own server (the TavrelServidor binary, embedded Firebird, a database
// made for the run); in cloud mode two accounts of one TavrelServidor over TLS (MariaDB, a database
// per account) each live their own year. Every area's forms are registered as the Tavrel program
// registers them, and a staff member's actions are replayed on the windows (menus, buttons, typing,
// grids), prompts answered by script. Nothing is written to the database behind the client's back.
// The programs follow one clock file, so the year is the same on every day the run is made.
#include "tests/acceptance/Agencias.h"
#include "tests/support/ConsultasTexto.h"
#include "tests/support/TestDatabases.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(AnoAgenciaTest, AYearAtANewAgency)
{
    AgenciaLocal agencia;
    Calendario calendario(agencia.pasta());
    AnoAgencia(agencia, calendario).ano();
}

// Two agencies on one cloud server, one after the other: the second lives the same year with the
// first one's rows already on the server, and each stage's checks (one person found by name, one
// lead matching the flat, the accounts' balances) hold only if neither sees the other's rows.
TEST(AnoAgenciaTest, TwoCloudAccountsEachLiveTheirOwnYear)
{
    TAVREL_REQUIRE_MYSQL();
    ClienteAplicacao();
    QTemporaryDir relogio;
    Calendario calendario(relogio.path()); // before the server starts: it follows the same clock
    InstalacaoNuvem nuvem({QStringLiteral("horizonte"), QStringLiteral("litoral")});
    ASSERT_TRUE(nuvem.iniciado());
    for (const QString &conta : {QStringLiteral("horizonte"), QStringLiteral("litoral")}) {
        SCOPED_TRACE(conta.toStdString());
        AgenciaNuvem agencia(nuvem, conta);
        AnoAgencia(agencia, calendario).ano();
    }
    for (const QString &conta : {QStringLiteral("horizonte"), QStringLiteral("litoral")})
        EXPECT_EQ(linhas(*nuvem.agencia(conta).connect(), QStringLiteral("SELECT COUNT(*) FROM locacaos")), QStringLiteral("1")) << conta.toStdString();
}

} // namespace
