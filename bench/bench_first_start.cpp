// First start of a local installation: a new embedded agency database made as the server makes it
// before it answers (the schema and the first user of the INI file), and TavrelServidor itself
// started on an installation without a database until it answers; beside isql-fb running the same
// scripts on a new database with the engine's defaults (forced writes on), in the same run.

#include "bench/support/BenchFirebirdLocks.h"
#include "platform/data/FirebirdEnvironment.h"
#include "schema/AgencySchema.h"
#include "server/core/BancoPerfil.h"
#include "server/shared/TLogin.h"
#include "tests/support/FreePort.h"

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

void BM_FirstStart(benchmark::State &state)
{
    QTemporaryDir folder;
    TLogin login = TLogin::ComArquivo(folder.filePath(QStringLiteral("Tavrel.ini")));
    login.LocalizaConfiguracoes(); // none: the first user the system ships with
    for (auto _ : state)
        BancoPerfilCriar({DatabaseKind::Firebird, newLocation(folder)}, login);
}

// The program on an installation whose INI names a database not made yet: from its start until it
// says it answers (it creates the database first), as a desktop's first start waits for it.
void BM_FirstStartServidor(benchmark::State &state)
{
    QTemporaryDir program, work;
    const QString server = program.filePath(QStringLiteral("TavrelServidor"));
    if (!QFile::copy(QStringLiteral(TAVREL_SERVIDOR_BIN), server)) {
        state.SkipWithError("TavrelServidor could not be copied");
        return;
    }
    QTemporaryDir runtime; // its single-instance guard's own
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.remove(QStringLiteral("DISPLAY"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile ini(program.filePath(QStringLiteral("Tavrel.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[Banco de Dados]\r\nCaminho=%1\r\n[Servidor]\r\nPortaHttp=%2\r\n")
                      .arg(newLocation(work))
                      .arg(freeLocalPort())
                      .toUtf8());
        ini.close();
        QProcess process;
        process.setReadChannel(QProcess::StandardError); // where it says it answers
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(work.path());
        const QStringList arguments{QStringLiteral("-multi"), QStringLiteral("-min"), QStringLiteral("-%1").arg(freeLocalPort())};
        state.ResumeTiming();
        process.start(server, arguments);
        QByteArray said;
        while (!said.contains("em execu") && process.state() != QProcess::NotRunning && process.waitForReadyRead(600000))
            said += process.readAllStandardError();
        state.PauseTiming();
        const bool answered = said.contains("em execu");
        // Asked again until it ends: it takes SIGTERM for its end only a moment after it answers.
        for (int ask = 0; ask < 120 && process.state() != QProcess::NotRunning; ++ask) {
            process.terminate();
            process.waitForFinished(500);
        }
        if (!answered) {
            state.SkipWithError((said + process.readAllStandardError()).constData());
            break;
        }
        state.ResumeTiming();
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
BENCHMARK(BM_FirstStartServidor)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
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
        const double isql = best("BM_IsqlSameScripts");
        const auto ratio = [isql](double ours) { return isql > 0 ? ours / isql : 0.0; };
        const double ours = best("BM_FirstStart"), server = best("BM_FirstStartServidor");
        std::printf("\nnew embedded agency database (best of 3 each), beside isql-fb with the same scripts %.0f ms:\n"
                    "  as the server makes it %.0f ms, ratio %.2fx\n"
                    "  TavrelServidor started until it answers %.0f ms, ratio %.2fx\n",
                    isql, ours, ratio(ours), server, ratio(server));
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
    QTemporaryDir scratch;
    benchOwnFirebirdLocks(scratch.path());
    FirebirdEnvironment::prepare();
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
