#include "server/services/documents/LinhasConsulta.h"

#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

namespace {

class LinhasConsultaTeste : public DatabaseTest {
protected:
    void prepare() override
    {
        createTable(QStringLiteral("CREATE TABLE a (id INTEGER, nome VARCHAR(20), valor INTEGER)"));
        createTable(QStringLiteral("CREATE TABLE b (valor INTEGER, id INTEGER)"));
        db().execute(QStringLiteral("INSERT INTO a (id, nome, valor) VALUES (1, 'um', 10)"));
        db().execute(QStringLiteral("INSERT INTO b (valor, id) VALUES (20, 2)"));
    }
};

// A column kept across statements finds its position in each one's rows, whichever it was last
// asked of, as the name does; a column a statement has not is null there.
TEST_P(LinhasConsultaTeste, AColumnAskedOfRowsOfSeveralStatementsFindsItInEach)
{
    const LinhasConsulta a = LinhasLer(db(), QStringLiteral("SELECT id, nome, valor FROM a"));
    const LinhasConsulta b = LinhasLer(db(), QStringLiteral("SELECT valor, id FROM b"));
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    const LinhaConsulta::Coluna valor(QStringLiteral("valor")), nome(QStringLiteral("NOME"));
    struct Caso {
        const LinhaConsulta &linha;
        qint64 valor;
        QString nome;
        bool nomeNulo;
    };
    for (const Caso &caso : {Caso{a.front(), 10, QStringLiteral("um"), false}, Caso{b.front(), 20, QString(), true},
                             Caso{a.front(), 10, QStringLiteral("um"), false}, Caso{b.front(), 20, QString(), true}}) {
        EXPECT_EQ(caso.linha.Inteiro(valor), caso.valor);
        EXPECT_EQ(caso.linha.Inteiro(valor), caso.linha.Inteiro(QStringLiteral("VALOR")));
        EXPECT_EQ(caso.linha.Texto(nome), caso.nome);
        EXPECT_EQ(caso.linha.Nulo(nome), caso.nomeNulo);
    }
    // The rows of a statement read again: a new statement's columns, found again.
    const LinhasConsulta b2 = LinhasLer(db(), QStringLiteral("SELECT id, valor FROM b"));
    EXPECT_EQ(b2.front().Inteiro(valor), 20);
    EXPECT_TRUE(LinhaConsulta().Nulo(valor));
}

TAVREL_ON_BOTH_DATABASES(LinhasConsultaTeste);

} // namespace
