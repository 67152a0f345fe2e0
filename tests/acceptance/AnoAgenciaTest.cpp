// A new agency's first year through the desktop client's windows, on the real programs: in local
// mode the client starts its own server (the TavrelServidor binary, embedded Firebird, a database
// made for the run); in cloud mode two accounts of one TavrelServidor over TLS (MariaDB, a database
// per account) each live their own year. Every area's forms are registered as the Tavrel program
// registers them, and a staff member's actions are replayed on the windows (menus, buttons, typing,
// grids), prompts answered by script. Nothing is written to the database behind the client's back.
// The programs follow one clock file, so the year is the same on every day the run is made.
#include "tests/acceptance/AnoAgencia.h"
#include "tests/acceptance/Consultas.h"
#include "tests/client/shell/ClienteTeste.h"
#include "tests/client/shell/InstalacaoNuvem.h"
#include "tests/support/TestDatabases.h"

#include "server/core/PrimeiroUsuario.h"
#include "server/shared/ArquivoIni.h"
#include "server/shared/TLogin.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The agency of a local installation, as "make run" makes one.
class AgenciaLocal : public Agencia {
public:
    QString pasta() const override { return m_instalacao.pasta(); }
    Connection &banco() override { return m_instalacao.banco(); }
    ProgramaCliente::Opcoes opcoes() const override { return m_instalacao.opcoes(); }
    ScriptedPrompts &prompts() override { return m_instalacao.prompts(); }

private:
    InstalacaoLocal m_instalacao{false}; // each client run has its own watch
};

// An account of the cloud server, its first user made as the account's provisioning makes it.
class AgenciaNuvem : public Agencia {
public:
    AgenciaNuvem(InstalacaoNuvem &nuvem, const QString &conta)
        : m_nuvem(nuvem), m_conta(conta), m_banco(nuvem.agencia(conta).connect())
    {
        TLogin login = TLogin::ComArquivo(QDir(nuvem.servidorPasta()).filePath(QStringLiteral("Tavrel.ini")));
        login.LocalizaConfiguracoes();
        PrimeiroUsuarioCriar(*m_banco, login);
        ArquivoIniPastaDefinir(nuvem.clientePasta(conta));
    }
    ~AgenciaNuvem() override { ArquivoIniPastaDefinir(QString()); }
    QString pasta() const override { return m_nuvem.clientePasta(m_conta); }
    Connection &banco() override { return *m_banco; }
    ProgramaCliente::Opcoes opcoes() const override { return m_nuvem.opcoes(m_conta, {QStringLiteral("-multi")}); }
    ScriptedPrompts &prompts() override { return *m_prompts; }

private:
    InstalacaoNuvem &m_nuvem;
    QString m_conta;
    std::unique_ptr<Connection> m_banco;
    std::shared_ptr<ScriptedPrompts> m_prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts m_escopo{m_prompts};
};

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
