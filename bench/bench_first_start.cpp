// First start of a local installation: a new embedded agency database made from the schema, with
// its first user, as the server does before it answers; beside isql-fb running the same scripts on
// a new database with the engine's defaults (forced writes on), in the same run.

#include "platform/data/Connection.h"
#include "platform/data/DatabaseCreation.h"
#include "platform/data/FirebirdEnvironment.h"
#include "schema/AgencySchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <vector>

namespace {

int g_next = 0;

QString newLocation(const QTemporaryDir &folder)
{
    return folder.filePath(QStringLiteral("primeiro%1.fdb").arg(++g_next));
}

void addFirstUser(Connection &connection)
{
    connection.execute(QStringLiteral("INSERT INTO usuarios (id, login, senha, nome, administrador, inativo)"
                                      " VALUES (1, 'ADMIN', 'x', 'ADMIN', 'Sim', 'Não')"));
}

void BM_FirstStart(benchmark::State &state)
{
    QTemporaryDir folder;
    for (auto _ : state) {
        const ConnectionSettings settings{DatabaseKind::Firebird, newLocation(folder)};
        AgencySchema::create(settings, addFirstUser);
    }
}

// isql-fb with the same scripts, one after the other, on a database it creates.
void BM_IsqlSameScripts(benchmark::State &state)
{
    QTemporaryDir folder;
    const QStringList scripts = AgencySchema::scripts(DatabaseKind::Firebird);
    for (auto _ : state) {
        state.PauseTiming();
        const QString input = folder.filePath(QStringLiteral("criar%1.sql").arg(g_next + 1));
        QFile file(input);
        file.open(QIODevice::WriteOnly);
        file.write(QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' DEFAULT CHARACTER SET UTF8;\n")
                       .arg(newLocation(folder)).toUtf8());
        for (const QString &script : scripts)
            file.write(script.toUtf8() + "\nCOMMIT;\n");
        file.write("INSERT INTO usuarios (id, login, senha, nome, administrador, inativo)"
                   " VALUES (1, 'ADMIN', 'x', 'ADMIN', 'Sim', 'N\xc3\xa3o');\nCOMMIT;\n");
        file.close();
        QProcess isql;
        isql.setProcessEnvironment(FirebirdEnvironment::toolEnvironment());
        state.ResumeTiming();
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), input});
        if (!isql.waitForFinished(600000) || isql.exitCode() != 0)
            state.SkipWithError(isql.readAllStandardError().constData());
    }
}

BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_IsqlSameScripts)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration)
                m_ms[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double ours = best("BM_FirstStart");
        const double isql = best("BM_IsqlSameScripts");
        std::printf("\nnew embedded agency database: first start %.0f ms, isql-fb with the same scripts %.0f ms,"
                    " ratio %.2fx (best of 3 each)\n", ours, isql, isql > 0 ? ours / isql : 0.0);
    }

private:
    double best(const std::string &name)
    {
        const std::vector<double> &times = m_ms[name];
        return times.empty() ? 0 : *std::min_element(times.begin(), times.end());
    }
    std::map<std::string, std::vector<double>> m_ms;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FirebirdEnvironment::prepare();
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
