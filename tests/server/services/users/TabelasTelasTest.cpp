// Every table of the schema belongs to screens or is declared open, and every screen's providers
// read only tables that screen opens: a table added without a place, or a screen's own list that its
// right would refuse, fails here.
#include "common/TelasSistema.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/DMD.h"
#include "server/core/DMDA.h"
#include "server/core/DMDC.h"
#include "server/core/DMDF.h"
#include "server/core/DMDO.h"
#include "server/core/DMDR.h"
#include "server/core/DireitosLeitura.h"
#include "server/core/RegrasProvider.h"
#include "server/core/TelasProviders.h"
#include "server/services/AreasServidor.h"
#include "tests/schema/AgencyTestDatabase.h"
#include "tests/schema/SchemaCatalog.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

namespace {

QSet<QString> telasDoSistema()
{
    QSet<QString> nomes;
    for (const TelasSistema::Tela &t : TelasSistema::Todas())
        nomes.insert(t.nome);
    return nomes;
}

QSet<QString> tabelasDoEsquema(DatabaseKind tipo)
{
    AgencyTestDatabase agencia(tipo);
    const std::unique_ptr<Connection> conexao = agencia.connect();
    return SchemaCatalog::tables(*conexao);
}

QStringList telasDe(const TelaProvider &t)
{
    return QStringList{t.tela} + t.alternativas;
}

class TabelasTelasTest : public testing::TestWithParam<DatabaseKind> {};

TEST_P(TabelasTelasTest, EveryTableBelongsToScreensOrIsDeclaredOpen)
{
    SKIP_WITHOUT_MYSQL(GetParam());
    const QSet<QString> telas = telasDoSistema();
    QStringList faltas;
    for (const QString &tabela : tabelasDoEsquema(GetParam())) {
        const std::optional<TelaProvider> tela = TelaDaTabela(tabela);
        if (!tela && !TabelaAberta(tabela))
            faltas << tabela + QStringLiteral(": nem tela nem aberta");
        if (tela && TabelaAberta(tabela))
            faltas << tabela + QStringLiteral(": tela e aberta");
        if (tela)
            for (const QString &nome : telasDe(*tela))
                if (!telas.contains(nome))
                    faltas << tabela + QStringLiteral(": tela desconhecida ") + nome;
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
}

// A register of people keeps its records to its own screen whoever lists them (the rental's
// tenants need the tenants' screen): only the other tables must open to the screens reading them.
bool registroDePessoas(const TelaProvider &t)
{
    static const QSet<QString> registros{TelasSistema::Proprietario, TelasSistema::InquilinoComprador, TelasSistema::FiadorAvalista,
                                         TelasSistema::Outros, TelasSistema::PreCadastro};
    return t.tipo != TelaProvider::Tipo::Comum || registros.contains(t.tela);
}

TEST_P(TabelasTelasTest, EachScreensProvidersReadOnlyTablesTheScreenOpens)
{
    SKIP_WITHOUT_MYSQL(GetParam());
    ServerClassRegistry registro;
    registrarClassesServidor(registro); // the areas' own reading rules
    const QSet<QString> esquema = tabelasDoEsquema(GetParam());
    const struct {
        const char *modulo;
        const CatalogoProviders &catalogo;
    } modulos[] = {{"TDM", CatalogoTDM()}, {"TDMA", CatalogoTDMA()}, {"TDMC", CatalogoTDMC()},
                   {"TDMF", CatalogoTDMF()}, {"TDMO", CatalogoTDMO()}, {"TDMR", CatalogoTDMR()}};
    QStringList faltas;
    for (const auto &m : modulos)
        for (const ProviderDeclaration &d : m.catalogo) {
            const std::optional<TelaProvider> tela = TelaDoProvider(QString::fromLatin1(m.modulo), d.definition.name);
            // A list gathered from many screens' tables reads those its user may not consult as
            // empty; a provider of no screen reads under the rights of the tables alone.
            if (!tela || RegrasProvider::TelasSemDireitoVazias(d.definition.name))
                continue;
            const QString sql = GetParam() == DatabaseKind::MySQL && !d.definition.sqlMySql.isEmpty() ? d.definition.sqlMySql
                                                                                                      : d.definition.sqlFirebird;
            for (const QString &tabela : DireitosLeitura::Tabelas(sql, GetParam())) {
                if (!esquema.contains(tabela))
                    continue;
                const std::optional<TelaProvider> daTabela = TelaDaTabela(tabela);
                if (!daTabela || registroDePessoas(*daTabela))
                    continue;
                const QStringList abrem = telasDe(*daTabela);
                const QStringList doProvider = telasDe(*tela);
                if (std::none_of(doProvider.cbegin(), doProvider.cend(), [&](const QString &t) { return abrem.contains(t); }))
                    faltas << QStringLiteral("%1.%2 (%3) lê %4 (%5)")
                                  .arg(QString::fromLatin1(m.modulo), d.definition.name, doProvider.join(u'/'), tabela, abrem.join(u'/'));
            }
        }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
}

TAVREL_ON_BOTH_DATABASES(TabelasTelasTest);

} // namespace
