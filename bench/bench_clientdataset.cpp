// Client data sets: 100 000 rows of a receivables-like table fetched through a provider over TCP
// into a ClientDataSet, beside the same SELECT read directly on the server's side in the same run;
// 10 000 changed rows applied; the data set's memory per row after a fetch; a grid over the data
// set, first screen and scroll to the last row, with packets of 100 rows beside all rows at once,
// with the memory each holds at its first screen. Firebird embedded
// in a temporary folder, and MariaDB when the run has one (scripts/test-services; make bench runs
// under it). TAVREL_BENCH_ROWS changes the row count.

#include "platform/core/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseCreation.h"
#include "platform/data/ProviderDeclaration.h"
#include "platform/dataset/ProviderConnection.h"
#include "platform/packet/ProviderHost.h"
#include "platform/rpc/client/RemoteConnection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "platform/ui/DataSetModel.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/TestServer.h"

#include "bench/support/SummaryReporter.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <map>

namespace {

const QString Select = QStringLiteral(
    "SELECT id, documento, vencimento, valor, historico, status, pessoa_id FROM contas ORDER BY id");

int rowCount()
{
    const int rows = qEnvironmentVariableIntValue("TAVREL_BENCH_ROWS");
    return rows > 0 ? rows : 100000;
}

std::map<DatabaseKind, ConnectionSettings> &databases()
{
    static std::map<DatabaseKind, ConnectionSettings> all;
    return all;
}

Provider::Definition contas()
{
    return ProviderDeclaration::named("dspContas")
        .select(Select)
        .fields({ProviderField::key("id", FieldType::Integer), ProviderField::column("documento", FieldType::String, 30),
                 ProviderField::column("vencimento", FieldType::Date), ProviderField::column("valor", FieldType::Currency, 0, 15, 2),
                 ProviderField::column("historico", FieldType::String, 200), ProviderField::column("status", FieldType::String, 20),
                 ProviderField::column("pessoa_id", FieldType::Integer)})
        .writes("contas")
        .keyOnly()
        .definition;
}

// The server's data module: its own connection, opened on the session's thread.
template <DatabaseKind Kind>
class TDMBench : public ProviderHost {
public:
    QCborValue providerRequest(const QString &provider, const QString &operation, const QCborMap &request) override
    {
        return QCborValue::fromCbor(providerRequestEncoded(provider, operation, request));
    }
    QByteArray providerRequestEncoded(const QString &, const QString &operation, const QCborMap &request) override
    {
        if (!m_connection) {
            m_connection = std::make_unique<Connection>(databases().at(Kind));
            m_connection->open();
            m_provider.bind(m_connection.get());
        }
        return m_provider.handleEncoded(operation, request);
    }

private:
    std::unique_ptr<Connection> m_connection;
    Provider m_provider{contas()};
};

QString moduleOf(DatabaseKind kind)
{
    return kind == DatabaseKind::Firebird ? QStringLiteral("TDMBenchFirebird") : QStringLiteral("TDMBenchMySQL");
}

const ServerClassRegistry &registry()
{
    static const ServerClassRegistry r = [] {
        ServerClassRegistry reg;
        reg.registerClass<TDMBench<DatabaseKind::Firebird>>(moduleOf(DatabaseKind::Firebird));
        reg.registerClass<TDMBench<DatabaseKind::MySQL>>(moduleOf(DatabaseKind::MySQL));
        return reg;
    }();
    return r;
}

RemoteConnection &client()
{
    static TestServer server(registry());
    static RemoteConnection connection;
    if (!connection.isOpen())
        connection.open(clientOptions(server.tcpPort(), QStringLiteral("acme|bench|PRINCIPAL"), TestAccess::Password));
    return connection;
}

void createDatabase(DatabaseKind kind, const QString &folder)
{
    ConnectionSettings settings = TestDatabases::unusedLocation(kind, folder);
    DatabaseCreation::createEmpty(settings);
    databases()[kind] = settings;
    Connection db(settings);
    db.open();
    db.execute("CREATE TABLE contas (id INTEGER NOT NULL PRIMARY KEY, documento VARCHAR(30), vencimento DATE,"
               " valor DECIMAL(15,2), historico VARCHAR(200), status VARCHAR(20), pessoa_id INTEGER)");
    if (kind == DatabaseKind::Firebird) {
        db.execute(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN"
            " INSERT INTO contas VALUES (:i, 'DOC-' || :i || '/12', DATEADD(MOD(:i, 365) DAY TO DATE '2024-01-01'),"
            " (MOD(:i, 100000) * 1.37), 'Aluguel referente ao mês, parcela ' || MOD(:i, 12) || ' do contrato ' || (:i / 12),"
            " 'Pendente', MOD(:i, 500) + 1); i = i + 1; END END").arg(rowCount()));
        return;
    }
    db.execute("SET SESSION max_recursive_iterations = 10000000");
    db.execute(QStringLiteral(
        "INSERT INTO contas WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
        " SELECT i, CONCAT('DOC-', i, '/12'), DATE_ADD(DATE '2024-01-01', INTERVAL MOD(i, 365) DAY),"
        " MOD(i, 100000) * 1.37, CONCAT('Aluguel referente ao mês, parcela ', MOD(i, 12), ' do contrato ', i DIV 12),"
        " 'Pendente', MOD(i, 500) + 1 FROM n").arg(rowCount()));
}

// Bytes the main arena hands out. The loopback server runs in this process and its rows land in
// the same arena: a grid read in packets shows the rows the server keeps for its cursor.
qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}

double g_bytesPerRow = 0;
double g_rawBytesPerRow = 0;
DataPacket g_packet; // the table as it arrives, for the client-side figures

// The data itself: 4 bytes an integer or date, 8 an amount, the UTF-8 bytes of a text.
double rawBytesPerRow(const ClientDataSet &cds)
{
    double total = 0;
    for (int r = 0; r < cds.recordCount(); ++r)
        for (int f = 0; f < cds.fieldCount(); ++f) {
            const QVariant cell = cds.valueAt(r, f);
            switch (cds.field(f).def.type) {
            case FieldType::Currency:
                total += 8;
                break;
            case FieldType::String:
                total += cell.toString().toUtf8().size();
                break;
            default:
                total += 4;
                break;
            }
        }
    return total / cds.recordCount();
}

// Heap held by a data set after a fetch, the packet already freed, as a form holds it.
void measureMemoryPerRow()
{
    RemoteProviderConnection module(client(), moduleOf(DatabaseKind::Firebird));
    {
        ClientDataSet warmUp; // the server's session and statement are in place before measuring
        warmUp.setProvider(&module, QStringLiteral("dspContas"));
        warmUp.open();
    }
    malloc_trim(0);
    const qint64 before = heapInUse();
    ClientDataSet cds;
    cds.setProvider(&module, QStringLiteral("dspContas"));
    cds.open();
    QThread::msleep(200); // the server's thread frees its answer
    g_bytesPerRow = double(heapInUse() - before) / cds.recordCount();
    g_rawBytesPerRow = rawBytesPerRow(cds);
    g_packet.fields = cds.dataFieldDefs();
    for (int r = 0; r < cds.recordCount(); ++r) {
        QVariantList row;
        for (int f = 0; f < cds.fieldCount(); ++f)
            row.append(cds.valueAt(r, f));
        g_packet.rows.append(row);
    }
}

// The client's own part of a fetch: a received packet into the data set.
void BM_LoadPacket(benchmark::State &state)
{
    for (auto _ : state) {
        ClientDataSet cds;
        cds.loadPacket(g_packet);
        benchmark::DoNotOptimize(cds.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * g_packet.rows.size());
}

// Decoding the packet as it comes off the wire.
void BM_DecodePacket(benchmark::State &state)
{
    const QByteArray wire = g_packet.encode();
    for (auto _ : state)
        benchmark::DoNotOptimize(DataPacket::decode(wire).rows.size());
    state.SetItemsProcessed(state.iterations() * g_packet.rows.size());
}

void fetchThroughProvider(benchmark::State &state, DatabaseKind kind)
{
    RemoteProviderConnection module(client(), moduleOf(kind));
    ClientDataSet warmUp; // the session's module and its connection are in place before timing
    warmUp.setProvider(&module, QStringLiteral("dspContas"));
    warmUp.setPacketRecords(1);
    warmUp.open();
    for (auto _ : state) {
        ClientDataSet cds;
        cds.setProvider(&module, QStringLiteral("dspContas"));
        cds.open();
        benchmark::DoNotOptimize(cds.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * rowCount());
}

// The same fetch in the same process (a server's document processor): the provider and packet
// cost without the socket.
void fetchLocalModule(benchmark::State &state, DatabaseKind kind)
{
    std::unique_ptr<ProviderHost> module;
    if (kind == DatabaseKind::Firebird)
        module = std::make_unique<TDMBench<DatabaseKind::Firebird>>();
    else
        module = std::make_unique<TDMBench<DatabaseKind::MySQL>>();
    LocalProviderConnection local(*module);
    ClientDataSet warmUp;
    warmUp.setProvider(&local, QStringLiteral("dspContas"));
    warmUp.setPacketRecords(1);
    warmUp.open();
    for (auto _ : state) {
        ClientDataSet cds;
        cds.setProvider(&local, QStringLiteral("dspContas"));
        cds.open();
        benchmark::DoNotOptimize(cds.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * rowCount());
}

void fetchDirect(benchmark::State &state, DatabaseKind kind)
{
    Connection db(databases().at(kind));
    db.open();
    for (auto _ : state) {
        Reader r = db.query(Select);
        QVariant cell;
        while (r.next())
            for (int i = 0; i < 7; ++i)
                benchmark::DoNotOptimize(cell = r.value(i));
    }
    state.SetItemsProcessed(state.iterations() * rowCount());
}

void BM_Apply10000Changes(benchmark::State &state)
{
    RemoteProviderConnection module(client(), moduleOf(DatabaseKind::Firebird));
    ClientDataSet cds;
    cds.setProvider(&module, QStringLiteral("dspContas"));
    cds.open();
    for (auto _ : state) {
        state.PauseTiming();
        cds.first();
        for (int i = 0; i < 10000 && !cds.eof(); ++i, cds.next()) {
            cds.edit();
            cds.setValue("valor", QVariant::fromValue(cds.value("valor").value<Currency>() + Currency::fromCents(1)));
        }
        cds.checkBrowseMode();
        state.ResumeTiming();
        if (cds.applyUpdates(0) != 0)
            state.SkipWithError("apply failed");
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

// A grid as a form shows it: a table view over the data set's model, 1000 x 700.
struct Grade {
    ClientDataSet cds;
    DataSetModel model{&cds};
    QTableView view;

    Grade(ProviderConnection &module, int packet)
    {
        cds.setProvider(&module, QStringLiteral("dspContas"));
        cds.setPacketRecords(packet);
        view.resize(1000, 700);
    }
    void primeiraTela()
    {
        cds.open();
        view.setModel(&model);
        view.show();
        benchmark::DoNotOptimize(view.grab()); // the first rows drawn
    }
    void rolarAteOFim()
    {
        do {
            view.scrollToBottom(); // at the bottom the view asks for the next packet
            QApplication::processEvents();
        } while (model.canFetchMore(QModelIndex()));
        benchmark::DoNotOptimize(view.grab());
    }
};

std::map<int, double> g_gridBytes; // heap held at the first screen, by packet size (server's included)

void measureGridMemory()
{
    RemoteProviderConnection module(client(), moduleOf(DatabaseKind::Firebird));
    {
        // The view's one-time costs (style, fonts) before measuring; all rows at once, so the
        // server holds no rows for a cursor afterwards.
        Grade aquecimento(module, -1);
        aquecimento.primeiraTela();
    }
    // All rows at once first: a grid read in packets leaves the server holding the rest for its
    // cursor until the next open, and the memory it frees then would be taken off the next figure.
    for (const int packet : {-1, 100}) {
        malloc_trim(0);
        const qint64 before = heapInUse();
        Grade grade(module, packet);
        grade.primeiraTela();
        QThread::msleep(200);
        g_gridBytes[packet] = double(heapInUse() - before);
    }
}

void BM_GridFirstScreen(benchmark::State &state)
{
    RemoteProviderConnection module(client(), moduleOf(DatabaseKind::Firebird));
    for (auto _ : state) {
        Grade grade(module, int(state.range(0)));
        grade.primeiraTela();
    }
}

void gridScrollToEnd(benchmark::State &state, DatabaseKind kind)
{
    RemoteProviderConnection module(client(), moduleOf(kind));
    for (auto _ : state) {
        Grade grade(module, int(state.range(0)));
        grade.primeiraTela();
        grade.rolarAteOFim();
        if (grade.model.rowCount() != rowCount())
            state.SkipWithError("the grid did not reach the last row");
    }
}

void registerBenchmarks()
{
    for (const auto &[kind, settings] : databases()) {
        const std::string name = databaseKindName(kind).toStdString();
        const DatabaseKind k = kind;
        // Each fetch beside its limit, back to back, five times each.
        benchmark::RegisterBenchmark(("BM_FetchThroughProvider/" + name).c_str(),
                                     [k](benchmark::State &s) { fetchThroughProvider(s, k); })
            ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();
        benchmark::RegisterBenchmark(("BM_FetchDirect/" + name).c_str(), [k](benchmark::State &s) { fetchDirect(s, k); })
            ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();
        benchmark::RegisterBenchmark(("BM_FetchLocalModule/" + name).c_str(),
                                     [k](benchmark::State &s) { fetchLocalModule(s, k); })
            ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
    }
    BENCHMARK(BM_LoadPacket)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
    BENCHMARK(BM_DecodePacket)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
    BENCHMARK(BM_Apply10000Changes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2)->UseRealTime();
    // Packets of 100 rows beside every row at once (-1).
    BENCHMARK(BM_GridFirstScreen)->Arg(100)->Arg(-1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
    // Scrolled to the end on each database: packets of 100 rows beside every row at once.
    for (const auto &[kind, settings] : databases()) {
        const DatabaseKind k = kind;
        benchmark::RegisterBenchmark(("BM_GridScrollToEnd/" + databaseKindName(kind).toStdString()).c_str(),
                                     [k](benchmark::State &s) { gridScrollToEnd(s, k); })
            ->Arg(100)->Arg(-1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
    }
}

// Each figure as the best and the median of its repetitions.
void printSummary(const SummaryReporter &r)
{
    for (const auto &[kind, settings] : databases()) {
        const std::string name = databaseKindName(kind).toStdString();
        const auto fetch = [&](const char *benchmark) { return std::string(benchmark) + "/" + name + "/iterations:1/real_time"; };
        const double provider = r.ms(fetch("BM_FetchThroughProvider")), providerMedian = r.median(fetch("BM_FetchThroughProvider"));
        const double direct = r.ms(fetch("BM_FetchDirect")), directMedian = r.median(fetch("BM_FetchDirect"));
        std::printf("%s, %d rows: provider over TCP into a ClientDataSet %.0f ms (median %.0f), direct read %.0f ms"
                    " (median %.0f), ratio %.2fx (medians %.2fx)\n",
                    name.c_str(), rowCount(), provider, providerMedian, direct, directMedian,
                    direct > 0 ? provider / direct : 0.0, directMedian > 0 ? providerMedian / directMedian : 0.0);
        std::printf("%s, same fetch from a module in the same process: %.0f ms\n", name.c_str(),
                    r.ms(fetch("BM_FetchLocalModule")));
    }
    std::printf("10 000 changed rows applied: %.0f ms\n", r.ms("BM_Apply10000Changes/iterations:1/real_time"));
    std::printf("ClientDataSet memory per row (7 fields): %.0f bytes for %.0f bytes of data, ratio %.2fx\n",
                g_bytesPerRow, g_rawBytesPerRow, g_bytesPerRow / g_rawBytesPerRow);
    const auto grade = [&](const std::string &benchmark, int packet) {
        return r.ms(benchmark + "/" + std::to_string(packet) + "/iterations:1/real_time");
    };
    std::printf("Grid over %d rows (Firebird), first screen: packets of 100 rows %.0f ms, %.1f MB held with the server's;"
                " all rows at once %.0f ms, %.1f MB\n",
                rowCount(), grade("BM_GridFirstScreen", 100), g_gridBytes[100] / 1e6, grade("BM_GridFirstScreen", -1),
                g_gridBytes[-1] / 1e6);
    for (const auto &[kind, settings] : databases()) {
        const std::string rolar = "BM_GridScrollToEnd/" + databaseKindName(kind).toStdString();
        const double pacotes = grade(rolar, 100), todas = grade(rolar, -1);
        std::printf("Grid over %d rows (%s) opened and scrolled to the end: packets of 100 rows %.0f ms, all rows at once"
                    " %.0f ms, ratio %.2fx (aim within 1.5)\n",
                    rowCount(), databaseKindName(kind).toStdString().c_str(), pacotes, todas, todas > 0 ? pacotes / todas : 0.0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // the grid is drawn off screen
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    createDatabase(DatabaseKind::Firebird, folder.path());
    if (TestDatabases::mysqlServer())
        createDatabase(DatabaseKind::MySQL, folder.path());
    else
        std::printf("Sem MariaDB de teste (scripts/test-services): só Firebird.\n");
    measureMemoryPerRow();
    measureGridMemory();
    registerBenchmarks();
    SummaryReporter reporter(printSummary);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto &[kind, settings] : databases())
        if (kind == DatabaseKind::MySQL)
            DatabaseCreation::drop(settings);
    std::fflush(stdout);
    std::_Exit(0); // the server's threads end with the process
}
