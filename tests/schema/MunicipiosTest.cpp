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

TEST(MunicipiosLista, HoldsEveryStateWithBothCodes)
{
    const QList<Municipios::Municipio> lista = Municipios::lista();
    ASSERT_GT(lista.size(), 5500);
    QSet<QString> ufs, codigos, codigosNovos;
    for (const Municipios::Municipio &m : lista) {
        ufs.insert(m.uf);
        codigos.insert(m.codigo);
        codigosNovos.insert(m.codigoNovo);
        EXPECT_EQ(m.codigo.size(), 4) << m.nome.toStdString();
        EXPECT_EQ(m.codigoNovo.size(), 7) << m.nome.toStdString();
        EXPECT_LE(m.nome.size(), 40) << m.nome.toStdString();
    }
    EXPECT_EQ(ufs.size(), 27);
    EXPECT_EQ(codigos.size(), lista.size()) << "a declaration code twice";
    EXPECT_EQ(codigosNovos.size(), lista.size()) << "a national code twice";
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
                  (QStringList{"São Paulo|SP|7107|3550308", "Curitiba|PR|7535|4106902", "Brasília|DF|9701|5300108"}));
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
    // As the register saved them: its own spelling, a code or none, a code of its own, a town typed
    // twice, and a made-up town holding the four-digit code the list gives Cascavel.
    const QList<Digitado> digitados{{"SAO PAULO", "SP", "7107", nullptr},
                                    {"Curitiba", "PR", nullptr, "4106902"},
                                    {"Campinas", "SP", nullptr, nullptr},
                                    {"campinas ", "SP", "6291", nullptr},
                                    {"Londrina", "PR", "0001", "4199999"},
                                    {"Vila Inventada", "PR", "7493", nullptr},
                                    {"Maringá", "PR", "", ""},
                                    {"Cascavel", "PR", nullptr, nullptr}};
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

    // Only a blank code of a town on one row alone is filled, and only with a code no other row holds;
    // a code the agency typed stays, right or wrong.
    QStringList esperadas = antes;
    esperadas[0].replace(QStringLiteral("|7107|(null)"), QStringLiteral("|7107|3550308"));
    esperadas[1].replace(QStringLiteral("|(null)|4106902"), QStringLiteral("|7535|4106902"));
    esperadas[6].replace(QStringLiteral("||"), QStringLiteral("|7691|4115200"));
    esperadas[7].replace(QStringLiteral("|(null)|(null)"), QStringLiteral("|(null)|4104808"));
    const QStringList depois = linhas(*db, agencia);
    EXPECT_EQ(depois.mid(0, antes.size()), esperadas);
    // The list less the six towns the agency had (Campinas counted once), plus its eight rows.
    const int lista = int(Municipios::lista().size());
    EXPECT_EQ(depois.size(), lista - 6 + digitados.size());
    EXPECT_EQ(contar(*db, QStringLiteral("SELECT COUNT(*) FROM municipios WHERE uf = 'SP' AND nome IN ('São Paulo', 'SAO PAULO', 'Campinas', 'campinas ')")), 3);
    EXPECT_EQ(contar(*db, QStringLiteral("SELECT COUNT(*) FROM municipios WHERE codigonovo = '4113700'")), 0)
        << "the agency's Londrina is the town, whatever code it typed";
    EXPECT_EQ(linhas(*db, QStringLiteral("SELECT nome, uf, codigo, codigonovo FROM municipios WHERE codigonovo = '4314902'")),
              QStringList{"Porto Alegre|RS|8801|4314902"});
    EXPECT_GT(IdSource::next(*db, QStringLiteral("municipios")), contar(*db, QStringLiteral("SELECT MAX(id) FROM municipios")));

    // A step run again after a cut adds nothing and changes nothing.
    db->begin();
    Municipios::carregar(*db);
    db->commit();
    EXPECT_EQ(linhas(*db, agencia), depois);
}

TAVREL_ON_BOTH_DATABASES(MunicipiosTest);

} // namespace
