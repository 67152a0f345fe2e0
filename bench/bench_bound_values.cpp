// The data layer's own cost per statement, per bound value and per value read: 10 000 rows of 42
// columns (texts with accents, short memos, numbers, dates, some nulls) written through RowsInsert
// with every value bound, beside the same rows as INSERTs binding 9 values and writing the rest as
// literals (what a document job's raw baseline does); the rows read back by name; 10 000 one-row
// lookups by id. Firebird embedded, then MariaDB when scripts/test-services runs one. All in one
// thread, so the CPU time is the layer's and the engine's own, whatever else the machine runs. Each
// run writes new rows (no DELETE whose old versions the engine would collect meanwhile).

#include "bench/support/ServerBenchMain.h"
#include "platform/data/RowsInsert.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Linhas = 10000;
constexpr int Textos = 24;
constexpr int Memos = 4;

QStringList colunas()
{
    QStringList nomes{"id", "parcela", "codigo", "vencimento", "documento", "valor", "desconto", "gravado"};
    for (int t = 0; t < Textos; ++t)
        nomes << QStringLiteral("texto%1").arg(t);
    for (int m = 0; m < Memos; ++m)
        nomes << QStringLiteral("memo%1").arg(m);
    nomes << "nulo1" << "nulo2" << "nulo3" << "nulo4" << "nulo5" << "nulo6";
    return nomes; // 42
}

TestDatabase &banco()
{
    static TestDatabase database(benchDatabase());
    return database;
}

Connection &conexao()
{
    static const std::unique_ptr<Connection> c = [] {
        std::unique_ptr<Connection> aberta = banco().connect();
        const bool firebird = aberta->kind() == DatabaseKind::Firebird;
        const QString memo = firebird ? QStringLiteral("BLOB SUB_TYPE TEXT") : QStringLiteral("LONGTEXT");
        const QString momento = firebird ? QStringLiteral("TIMESTAMP") : QStringLiteral("DATETIME(3)");
        QString sql = QStringLiteral("CREATE TABLE linhas (id INTEGER NOT NULL PRIMARY KEY, parcela INTEGER, codigo INTEGER, "
                                     "vencimento DATE, documento DATE, valor NUMERIC(15,2), desconto NUMERIC(15,2), gravado %1")
                          .arg(momento);
        for (int t = 0; t < Textos; ++t)
            sql += QStringLiteral(", texto%1 VARCHAR(150)").arg(t);
        for (int m = 0; m < Memos; ++m)
            sql += QStringLiteral(", memo%1 %2").arg(m).arg(memo);
        sql += QStringLiteral(", nulo1 VARCHAR(50), nulo2 VARCHAR(50), nulo3 INTEGER, nulo4 DATE, nulo5 %1, nulo6 VARCHAR(50))").arg(memo);
        aberta->execute(sql);
        return aberta;
    }();
    return *c;
}

// The first id of the rows the next run writes, and of those the last run wrote.
int proximoId = 1;
int ultimosDe = 1;

QVariantList linha(int i)
{
    QVariantList valores{i, i % 12 + 1, 501, QDate(2026, 3, 10), QDate(2026, 1, 5), QStringLiteral("1500.00"), QStringLiteral("0.00"),
                         QDateTime(QDate(2026, 3, 1), QTime(10, 0))};
    for (int t = 0; t < Textos; ++t)
        valores << QStringLiteral("Texto %1 da linha %2 – São Paulo, imóvel à venda").arg(t).arg(i).left(12 + (t * 7 + i) % 40);
    for (int m = 0; m < Memos; ++m)
        valores << QStringLiteral("Após 11/03/2026 Multa de: 2,00%\r\nApós 11/03/2026 Juros de: 0,033% ao dia\r\nLinha %1\r\n").arg(i + m);
    for (int n = 0; n < 6; ++n)
        valores << QVariant();
    return valores;
}

void BM_RowsInsertTudoLigado(benchmark::State &state)
{
    const QStringList nomes = colunas();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QVariantList> linhas;
        for (int i = proximoId; i < proximoId + Linhas; ++i)
            linhas.push_back(linha(i));
        ultimosDe = proximoId;
        proximoId += Linhas;
        state.ResumeTiming();
        conexao().begin();
        RowsInsert::insert(conexao(), QStringLiteral("linhas"), nomes, linhas);
        conexao().commit();
    }
}
BENCHMARK(BM_RowsInsertTudoLigado)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// 9 values bound, the other 33 written in the text, as a job's raw baseline does.
void BM_InsertsNoveLigados(benchmark::State &state)
{
    const QStringList nomes = colunas();
    const QVariantList modelo = linha(1);
    QStringList valores;
    for (int c = 0; c < nomes.size(); ++c) {
        if (c < 9) {
            valores << QLatin1Char(':') + nomes[c];
            continue;
        }
        const QVariant &v = modelo[c];
        valores << (v.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + v.toString() + QLatin1Char('\''));
    }
    const QString sql = QStringLiteral("INSERT INTO linhas (%1) VALUES (%2)").arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    for (auto _ : state) {
        // The rows' values are made before the clock runs, as for the other write.
        state.PauseTiming();
        std::vector<QVariantMap> linhas;
        for (int i = proximoId; i < proximoId + Linhas; ++i) {
            const QVariantList v = linha(i);
            QVariantMap ligados;
            for (int c = 0; c < 9; ++c)
                ligados.insert(nomes[c], v[c]);
            linhas.push_back(std::move(ligados));
        }
        ultimosDe = proximoId;
        proximoId += Linhas;
        state.ResumeTiming();
        conexao().begin();
        for (const QVariantMap &ligados : linhas)
            conexao().execute(sql, ligados);
        conexao().commit();
    }
}
BENCHMARK(BM_InsertsNoveLigados)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_LerTudoPorNome(benchmark::State &state)
{
    const QStringList nomes = colunas();
    qint64 lidos = 0;
    for (auto _ : state) {
        Reader r = conexao().query(QStringLiteral("SELECT * FROM linhas WHERE id >= :desde AND id < :ate ORDER BY id"),
                                   {{"desde", ultimosDe}, {"ate", ultimosDe + Linhas}});
        while (r.next())
            for (const QString &nome : nomes)
                lidos += r.value(nome).isNull() ? 0 : 1;
    }
    if (lidos == 0)
        state.SkipWithError("no rows: run with BM_RowsInsertTudoLigado first");
}
BENCHMARK(BM_LerTudoPorNome)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_BuscasPorId(benchmark::State &state)
{
    for (auto _ : state) {
        conexao().begin();
        for (int i = ultimosDe; i < ultimosDe + Linhas; ++i) {
            Reader r = conexao().query(QStringLiteral("SELECT texto0, valor, vencimento FROM linhas WHERE id = :id"), {{"id", i}});
            if (!r.next() || r.value(0).isNull())
                state.SkipWithError("a row is missing");
        }
        conexao().commit();
    }
}
BENCHMARK(BM_BuscasPorId)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void resumo(const SummaryReporter &r)
{
    const double ligado = r.median("BM_RowsInsertTudoLigado/iterations:1");
    const double base = r.median("BM_InsertsNoveLigados/iterations:1");
    std::printf("%d rows of 42 columns, median real time: all bound through RowsInsert %.0f ms, 9 bound and the rest "
                "literal %.0f ms, ratio %.2f\n",
                Linhas, ligado, base, base > 0 ? ligado / base : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    runWithServerOnEachDatabase(argc, argv, [] { conexao(); }, resumo);
}
