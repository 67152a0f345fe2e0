#include "server/services/documents/LinhasPorFaixas.h"

#include "platform/data/Connection.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Two rows for each key from 1 to 60 and one for each from 100 to 140: runs of consecutive keys,
// with keys beside them that are not asked for.
class LinhasPorFaixasTeste : public DatabaseTest {
protected:
    void prepare() override
    {
        createTable(QStringLiteral("CREATE TABLE t (id INTEGER, chave INTEGER)"));
        db().begin();
        int id = 0;
        for (int chave = 1; chave <= 140; ++chave)
            for (int vez = 0; vez < (chave <= 60 ? 2 : chave >= 100 ? 1 : 0); ++vez)
                db().execute(QStringLiteral("INSERT INTO t (id, chave) VALUES (:id, :chave)"), {{"id", ++id}, {"chave", chave}});
        db().commit();
    }

    // The keys of the rows read, sorted, one per row.
    QList<qint64> lidas(const QList<qint64> &chaves)
    {
        QList<qint64> l;
        for (const LinhaConsulta &linha : LinhasPorFaixas(db(), QStringLiteral("SELECT id, chave FROM t WHERE %1"), QStringLiteral("chave"), chaves))
            l << linha.Inteiro(QStringLiteral("CHAVE"));
        std::sort(l.begin(), l.end());
        return l;
    }

    // What the table holds for the keys: each key's rows once, however often it is asked for.
    static QList<qint64> esperadas(const QList<qint64> &chaves)
    {
        QList<qint64> l;
        for (const qint64 chave : std::set<qint64>(chaves.cbegin(), chaves.cend()))
            for (int vez = 0; vez < (chave >= 1 && chave <= 60 ? 2 : chave >= 100 && chave <= 140 ? 1 : 0); ++vez)
                l << chave;
        return l;
    }
};

QList<qint64> De(qint64 primeira, qint64 ultima)
{
    QList<qint64> l;
    for (qint64 k = primeira; k <= ultima; ++k)
        l << k;
    return l;
}

// Runs read as ranges (long enough) and keys read apart give every asked key's rows once and no
// other key's: a run's ends are its own, the keys beside it stay out.
TEST_P(LinhasPorFaixasTeste, EveryAskedKeyGivesItsRowsOnceAndNoOtherKeyDoes)
{
    const struct {
        const char *caso;
        QList<qint64> chaves;
    } casos[] = {
        {"none", {}},
        {"one key", {7}},
        {"a key without rows", {80}},
        {"a run one short of a range", De(20, 34)},
        {"a run just long enough", De(20, 35)},
        {"a run between keys not asked for", De(10, 50)},
        {"runs, keys apart, repeated and out of order", De(100, 140) + QList<qint64>{59, 3, 3, 61, 57} + De(1, 16) + QList<qint64>{1, 200}},
        {"more keys apart than one block takes", [] {
             QList<qint64> l;
             for (qint64 k = 1; k <= 60; k += 2)
                 l << k;
             for (qint64 k = 100; k <= 140; k += 3)
                 l << k;
             for (qint64 k = 300; k < 400; ++k)
                 l << 2 * k;
             return l;
         }()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(lidas(c.chaves), esperadas(c.chaves)) << c.caso;
}

TAVREL_ON_BOTH_DATABASES(LinhasPorFaixasTeste);

} // namespace
