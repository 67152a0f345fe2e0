#include "platform/data/DatabaseCreation.h"
#include "schema/AgencySchema.h"
#include "schema/IdSource.h"
#include "schema/Municipios.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList linhas(Connection &db, const QString &sql)
{
    QStringList result;
    Reader r = db.query(sql);
    while (r.next()) {
        QStringList campos;
        for (int i = 0; i < r.fieldCount(); ++i)
            campos << (r.value(i).isNull() ? QStringLiteral("(null)") : r.value(i).toString());
        result << campos.join(QLatin1Char('|'));
    }
    return result;
}

int contar(Connection &db, const QString &sql)
{
    Reader r = db.query(sql);
    return r.next() ? r.value(0).toInt() : -1;
}

class MunicipiosTest : public testing::TestWithParam<DatabaseKind> {
protected:
    void SetUp() override { SKIP_WITHOUT_MYSQL(GetParam()); }
};

TEST(MunicipiosLista, HoldsEveryStateWithItsNationalCodes)
{
    const QList<Municipios::Municipio> lista = Municipios::lista();
    ASSERT_GT(lista.size(), 5500);
    QSet<QString> ufs, codigos;
    for (const Municipios::Municipio &m : lista) {
        ufs.insert(m.uf);
        codigos.insert(m.codigoNovo);
        EXPECT_EQ(m.codigoNovo.size(), 7) << m.nome.toStdString();
        EXPECT_LE(m.nome.size(), 40) << m.nome.toStdString();
    }
    EXPECT_EQ(ufs.size(), 27);
    EXPECT_EQ(codigos.size(), lista.size()) << "a national code twice";
}

// A new database, built as the server builds one, comes with the whole list.
TEST_P(MunicipiosTest, ANewDatabaseStartsWithTheList)
{
    QTemporaryDir pasta;
    const ConnectionSettings settings = TestDatabases::unusedLocation(GetParam(), pasta.path());
    AgencySchema::create(settings);
    {
        Connection db(settings);
        db.open();
        EXPECT_EQ(contar(db, QStringLiteral("SELECT COUNT(*) FROM municipios")), Municipios::lista().size());
        EXPECT_EQ(linhas(db, QStringLiteral("SELECT nome, uf, codigo, codigonovo FROM municipios WHERE codigonovo IN ('3550308', '5300108', '4106902') ORDER BY codigonovo")),
                  (QStringList{"São Paulo|SP|(null)|3550308", "Curitiba|PR|(null)|4106902", "Brasília|DF|(null)|5300108"}));
        // The towns the agency adds later draw ids after the list's.
        EXPECT_GT(IdSource::next(db, QStringLiteral("municipios")), contar(db, QStringLiteral("SELECT MAX(id) FROM municipios")));
    }
    if (settings.kind == DatabaseKind::MySQL)
        DatabaseCreation::drop(settings);
}

// An agency at version 15 that typed some towns in: the upgrade adds the list around them.
TEST_P(MunicipiosTest, TheUpgradeAddsTheListAndKeepsTheAgencysRows)
{
    AgencyTestDatabase antigo(GetParam(), 15, QStringLiteral("6/agencia.sql"));
    const auto db = antigo.connect();
    struct Digitado {
        const char *nome, *uf, *codigo, *codigoNovo;
    };
    // As the register saved them: its own spelling, a code or none, and a town typed twice.
    const QList<Digitado> digitados{{"SAO PAULO", "SP", "7107", nullptr},
                                    {"Curitiba", "PR", nullptr, "4106902"},
                                    {"Campinas", "SP", nullptr, nullptr},
                                    {"campinas ", "SP", "6291", nullptr},
                                    {"Londrina", "PR", nullptr, "4199999"},
                                    {"Vila Inventada", "PR", "1234", nullptr},
                                    {"Maringá", "PR", nullptr, ""}};
    for (const Digitado &d : digitados) {
        const qint64 id = IdSource::next(*db, QStringLiteral("municipios"));
        const auto valor = [](const char *texto) { return texto ? QVariant(QString::fromUtf8(texto)) : QVariant(); };
        db->execute(QStringLiteral("INSERT INTO municipios (id, nome, uf, codigo, codigonovo) VALUES (:id, :nome, :uf, :codigo, :codigonovo)"),
                    {{"id", id}, {"nome", valor(d.nome)}, {"uf", valor(d.uf)}, {"codigo", valor(d.codigo)}, {"codigonovo", valor(d.codigoNovo)}});
    }
    const QString agencia = QStringLiteral("SELECT id, nome, uf, codigo, codigonovo FROM municipios ORDER BY id");
    const QStringList antes = linhas(*db, agencia);
    ASSERT_EQ(antes.size(), digitados.size());

    AgencySchema::upgrade(*db);

    QStringList esperadas = antes;
    // Only a blank code of a town on one row alone is filled; a wrong one the agency typed stays.
    esperadas[0].replace(QStringLiteral("|7107|(null)"), QStringLiteral("|7107|3550308"));
    esperadas[6].replace(QStringLiteral("|(null)|"), QStringLiteral("|(null)|4115200"));
    const QStringList depois = linhas(*db, agencia);
    EXPECT_EQ(depois.mid(0, antes.size()), esperadas);
    // The list less the five towns the agency had (Campinas counted once), plus its seven rows.
    const int lista = int(Municipios::lista().size());
    EXPECT_EQ(depois.size(), lista - 5 + digitados.size());
    EXPECT_EQ(contar(*db, QStringLiteral("SELECT COUNT(*) FROM municipios WHERE uf = 'SP' AND nome IN ('São Paulo', 'SAO PAULO', 'Campinas', 'campinas ')")), 3);
    EXPECT_EQ(contar(*db, QStringLiteral("SELECT COUNT(*) FROM municipios WHERE codigonovo = '4113700'")), 0)
        << "the agency's Londrina is the town, whatever code it typed";
    EXPECT_EQ(linhas(*db, QStringLiteral("SELECT nome, uf, codigo, codigonovo FROM municipios WHERE codigonovo = '4314902'")),
              QStringList{"Porto Alegre|RS|(null)|4314902"});
    EXPECT_GT(IdSource::next(*db, QStringLiteral("municipios")), contar(*db, QStringLiteral("SELECT MAX(id) FROM municipios")));

    // A step run again after a cut adds nothing and changes nothing.
    db->begin();
    Municipios::carregar(*db);
    db->commit();
    EXPECT_EQ(linhas(*db, agencia), depois);
}

TAVREL_ON_BOTH_DATABASES(MunicipiosTest);

} // namespace
