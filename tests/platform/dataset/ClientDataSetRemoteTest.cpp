// Client data sets against real providers: over a TCP server on loopback and in the same process,
// on Firebird and MariaDB.
#include "platform/core/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/data/ProviderDeclaration.h"
#include "platform/dataset/ProviderConnection.h"
#include "platform/packet/ProviderHost.h"
#include "platform/ui/DataSetModel.h"
#include "platform/rpc/client/RemoteError.h"
#include "tests/support/TestDatabases.h"

#include "tests/support/TestServer.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QThread>

namespace {

// A data module of the test: the providers of table contas on a connection of its own, opened on
// the thread that serves the session (as the server's modules do).
class TDMContas : public ProviderHost {
public:
    static inline QMutex settingsLock;
    static inline ConnectionSettings settings;

    QCborValue providerRequest(const QString &provider, const QString &operation, const QCborMap &request) override
    {
        if (!m_connection) {
            QMutexLocker lock(&settingsLock);
            m_connection = std::make_unique<Connection>(settings);
            lock.unlock();
            m_connection->open();
            m_providers.push_back(contas("dspContas", UpdateMode::KeyOnly));
            m_providers.push_back(contas("dspContasTodosCampos", UpdateMode::AllFields));
            // Whatever the client's text reads.
            m_providers.push_back(ProviderDeclaration::named("dspLivre").options(AllowCommandText).create());
            for (auto &p : m_providers)
                p->bind(m_connection.get());
        }
        for (auto &p : m_providers)
            if (p->name() == provider)
                return p->handle(operation, request);
        throw AppError(QStringLiteral("Provedor não encontrado: %1").arg(provider));
    }

private:
    static std::unique_ptr<Provider> contas(const QString &name, UpdateMode mode)
    {
        ProviderDeclaration contas =
            ProviderDeclaration::named(name)
                .select("SELECT id, nome, valor, foto FROM contas WHERE id >= :desde ORDER BY id")
                .fields({ProviderField::key("id", FieldType::Integer), ProviderField::column("nome", FieldType::String, 50),
                         ProviderField::column("valor", FieldType::Currency, 0, 15, 2),
                         ProviderField::column("foto", FieldType::Blob)})
                .writes("contas")
                .options(AllowCommandText | FetchBlobsOnDemand);
        contas.definition.updateMode = mode;
        return contas.create();
    }

    std::unique_ptr<Connection> m_connection;
    std::vector<std::unique_ptr<Provider>> m_providers;
};

const ServerClassRegistry &registry()
{
    static const ServerClassRegistry r = [] {
        ServerClassRegistry reg;
        reg.registerClass<TDMContas>("TDMContas");
        return reg;
    }();
    return r;
}

Currency valorDe(int id) { return Currency::fromCents(id * 10001); } // 100,01 per id: cents matter

class ClientDataSetRemote : public DatabaseTest {
protected:
    void prepare() override
    {
        createTable("CREATE TABLE contas (id INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(50) NOT NULL,"
                    " valor DECIMAL(15,2), foto {blob})");
        for (int id = 1; id <= 30; ++id)
            db().execute("INSERT INTO contas (id, nome, valor) VALUES (:id, :nome, :valor)",
                         {{"id", id}, {"nome", QString("Conta %1").arg(id)}, {"valor", QVariant::fromValue(valorDe(id))}});
        {
            QMutexLocker lock(&TDMContas::settingsLock);
            TDMContas::settings = database().settings();
        }
        m_server = std::make_unique<TestServer>(registry());
        m_client.open(clientOptions(m_server->tcpPort(), "acme|maria|PRINCIPAL", TestAccess::Password));
        m_module = std::make_unique<RemoteProviderConnection>(m_client, "TDMContas");
        cds.setObjectName("cdsContas");
        cds.setProvider(m_module.get(), "dspContas");
        cds.setParam("desde", 1);
    }

    void TearDown() override
    {
        m_client.close();
        m_server.reset();
        DatabaseTest::TearDown();
    }

    qlonglong contar(const QString &where = "1 = 1")
    {
        Reader r = db().query("SELECT COUNT(*) FROM contas WHERE " + where);
        r.next();
        return r.value(0).toLongLong();
    }
    QVariant coluna(int id, const QString &column)
    {
        Reader r = db().query("SELECT " + column + " FROM contas WHERE id = :id", {{"id", id}});
        return r.next() ? r.value(0) : QVariant();
    }
    Currency valorGravado(int id)
    {
        Reader r = db().query("SELECT valor FROM contas WHERE id = :id", {{"id", id}});
        r.next();
        return r.currency("valor");
    }

    std::unique_ptr<TestServer> m_server;
    RemoteConnection m_client;
    std::unique_ptr<RemoteProviderConnection> m_module;
    ClientDataSet cds;
};

TEST_P(ClientDataSetRemote, PacketsOfThirteenArriveAsTheCursorNeedsThem)
{
    cds.setPacketRecords(13);
    cds.open();
    EXPECT_EQ(cds.recordCount(), 13);
    int visitados = 0;
    for (cds.first(); !cds.eof(); cds.next())
        ++visitados;
    EXPECT_EQ(visitados, 30);
    EXPECT_EQ(cds.recordCount(), 30);
    EXPECT_EQ(cds.value("id"), 30);
    EXPECT_EQ(cds.value("valor").value<Currency>(), valorDe(30));
}

// A grid over a data set read in packets holds the rows read so far and asks for the next packet
// as it scrolls; rows the cursor fetched reach it as insertions; an ordered data set starts over.
TEST_P(ClientDataSetRemote, AGridReadsPacketsAsItScrolls)
{
    cds.setPacketRecords(13);
    cds.open();
    DataSetModel model(&cds);
    QList<std::pair<int, int>> inseridas;
    int reinicios = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                     [&](const QModelIndex &, int first, int last) { inseridas.append({first, last}); });
    QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [&] { ++reinicios; });

    EXPECT_EQ(model.rowCount(), 13);
    ASSERT_TRUE(model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    EXPECT_EQ(model.rowCount(), 26);
    EXPECT_EQ(model.data(model.index(25, 1)).toString(), "Conta 26");
    cds.setRecNo(27); // the cursor reads the last packet itself
    EXPECT_EQ(model.rowCount(), 30);
    EXPECT_FALSE(model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex()); // nothing more: no request, no signal
    EXPECT_EQ(inseridas, (QList<std::pair<int, int>>{{13, 25}, {26, 29}}));
    EXPECT_EQ(reinicios, 0);

    cds.close();
    cds.setIndexFieldNames("nome"); // "Conta 1", "Conta 10" ...: a packet lands among the rows
    cds.open();
    inseridas.clear();
    reinicios = 0;
    model.fetchMore(QModelIndex());
    EXPECT_TRUE(inseridas.isEmpty());
    EXPECT_EQ(reinicios, 1);
    EXPECT_EQ(model.rowCount(), 26);
}

// Rows 31 to 10 000 beside the fixture's, written by the database itself.
void dezMilContas(Connection &db)
{
    if (db.kind() == DatabaseKind::Firebird) {
        db.execute("EXECUTE BLOCK AS DECLARE i INTEGER = 31; BEGIN WHILE (i <= 10000) DO BEGIN"
                   " INSERT INTO contas (id, nome, valor) VALUES (:i, 'Conta ' || :i, :i * 100.01); i = i + 1; END END");
        return;
    }
    db.execute("SET SESSION max_recursive_iterations = 100000");
    db.execute("INSERT INTO contas (id, nome, valor) WITH RECURSIVE n (i) AS (SELECT 31 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)"
               " SELECT i, CONCAT('Conta ', i), i * 100.01 FROM n");
}

QStringList linhasDe(ClientDataSet &ds)
{
    QStringList linhas;
    for (int row = 0; row < ds.recordCount(); ++row)
        linhas.append(QString("%1 %2 %3").arg(ds.valueAt(row, 0).toInt()).arg(ds.valueAt(row, 1).toString())
                          .arg(ds.valueAt(row, 2).value<Currency>().toInvariantText(2)));
    return linhas;
}

// A list of 10 000 rows read in packets of 100 is the list read at once, row for row, though
// another session writes through the same provider (and a connection of its own) between two
// packets: every packet reads the rows as they were at the open.
TEST_P(ClientDataSetRemote, TenThousandRowsInPacketsAreTheRowsReadAtOnce)
{
    dezMilContas(db());
    ClientDataSet todas;
    todas.setProvider(m_module.get(), "dspContasTodosCampos");
    todas.setParam("desde", 1);
    todas.open();
    ASSERT_EQ(todas.recordCount(), 10000);

    cds.setPacketRecords(100);
    cds.open();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(cds.fetchPacket());
    ASSERT_EQ(cds.recordCount(), 400);

    RemoteConnection outro;
    outro.open(clientOptions(m_server->tcpPort(), "acme|jose|PRINCIPAL", TestAccess::Password));
    RemoteProviderConnection modulo(outro, "TDMContas");
    ClientDataSet escrita;
    escrita.setProvider(&modulo, "dspContas");
    escrita.setParam("desde", 5000);
    escrita.open();
    escrita.edit();
    escrita.setValue("nome", "Mudou no meio");
    escrita.post();
    escrita.last();
    escrita.deleteRecord();
    escrita.append();
    escrita.setValue("id", 10001);
    escrita.setValue("nome", "Nova no meio");
    escrita.post();
    ASSERT_EQ(escrita.applyUpdates(0), 0);
    db().execute("UPDATE contas SET valor = 0 WHERE id BETWEEN 401 AND 500");
    escrita.close();
    outro.close();

    while (cds.hasMorePackets())
        ASSERT_TRUE(cds.fetchPacket());
    EXPECT_EQ(cds.recordCount(), 10000);
    EXPECT_EQ(linhasDe(cds), linhasDe(todas));
    EXPECT_EQ(contar("nome = 'Mudou no meio' OR nome = 'Nova no meio'"), 2) << "the writes went in";
}

// A grid scrolled on to the end asks for twice the packets of its last batch each time, in one
// request (up to 64 packets), and starts again from one packet after a pause; the rows are the
// list's, in order.
TEST_P(ClientDataSetRemote, AGridScrolledOnAsksForGrowingBatches)
{
    dezMilContas(db());
    cds.setPacketRecords(100);
    cds.open();
    DataSetModel model(&cds);
    QList<int> lotes;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                     [&](const QModelIndex &, int first, int last) { lotes.append(last - first + 1); });
    model.fetchMore(QModelIndex());
    model.fetchMore(QModelIndex());
    QThread::msleep(300);
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    EXPECT_EQ(lotes, (QList<int>{100, 200, 100, 200, 400, 800, 1600, 3200, 3300}));
    ASSERT_EQ(model.rowCount(), 10000);
    for (const int row : {0, 99, 100, 4999, 9999})
        EXPECT_EQ(model.data(model.index(row, 0)).toInt(), row + 1);
}

// What the server keeps for a list read in packets: a Firebird transaction of the session's
// connection (the rows' snapshot). Counted on a connection of the test's own.
int transacoesDoServidor(Connection &db)
{
    Reader r = db.query("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$STATE = 1");
    return r.next() ? r.value(0).toInt() : -1;
}

// Closing the data set before its last packet lets the server's rows go at once, and so does the
// session's end; a cursor of another session reads nothing there, and leaves the owner's alone.
TEST_P(ClientDataSetRemote, KeptRowsGoWithTheDataSetOrTheSessionAndStayInTheirSession)
{
    const bool firebird = kind() == DatabaseKind::Firebird;
    const auto pacote = [&](RemoteProviderConnection &modulo, std::optional<qint64> cursor) {
        OpenRequest pedido;
        pedido.packetRows = 5;
        pedido.cursor = cursor;
        pedido.params = {{"desde", 1}};
        return OpenAnswer::decode(modulo.request("dspContas", ProviderOp::Open, pedido.toCbor()));
    };
    const OpenAnswer primeiro = pacote(*m_module, std::nullopt);
    ASSERT_TRUE(primeiro.cursor);
    if (firebird) {
        EXPECT_EQ(transacoesDoServidor(db()), 1);
    }

    RemoteConnection outro;
    outro.open(clientOptions(m_server->tcpPort(), "acme|jose|PRINCIPAL", TestAccess::Password));
    RemoteProviderConnection alheio(outro, "TDMContas");
    EXPECT_THROW(pacote(alheio, primeiro.cursor), RemoteError);
    const OpenAnswer segundo = pacote(*m_module, primeiro.cursor);
    ASSERT_EQ(segundo.packet.rows.size(), 5);
    EXPECT_EQ(segundo.packet.rows[0][0].toInt(), 6) << "the owner's packets go on where they ended";
    outro.close();

    cds.setPacketRecords(5);
    cds.open();
    EXPECT_THROW(pacote(*m_module, primeiro.cursor), RemoteError) << "the data set's open replaced the first";
    cds.close();
    if (firebird) {
        EXPECT_EQ(transacoesDoServidor(db()), 0);
    }

    cds.open();
    ASSERT_TRUE(cds.hasMorePackets());
    if (firebird) {
        EXPECT_EQ(transacoesDoServidor(db()), 1);
    }
    m_client.close();
    QElapsedTimer esperou;
    esperou.start();
    while (firebird && transacoesDoServidor(db()) != 0 && esperou.elapsed() < 10000)
        QThread::msleep(20);
    if (firebird) {
        EXPECT_EQ(transacoesDoServidor(db()), 0);
    }
}

TEST_P(ClientDataSetRemote, ParametersAndCommandText)
{
    cds.setParam("desde", 26);
    cds.open();
    EXPECT_EQ(cds.recordCount(), 5);
    cds.close();
    cds.setCommandText("SELECT id, nome, valor, foto FROM contas WHERE nome = :nome");
    cds.params().clear();
    cds.setParam("nome", "Conta 7");
    cds.open();
    ASSERT_EQ(cds.recordCount(), 1);
    EXPECT_EQ(cds.value("id"), 7);
}

// A record's lists opened in one exchange: each with its own parameters, command text and packets,
// and each writes through its provider afterwards; one that fails leaves all of them closed.
TEST_P(ClientDataSetRemote, DataSetsOpenedTogetherAreEachAsIfOpenedAlone)
{
    ClientDataSet todos, umaConta;
    todos.setProvider(m_module.get(), "dspContasTodosCampos");
    todos.setParam("desde", 1);
    todos.setPacketRecords(13);
    umaConta.setProvider(m_module.get(), "dspContas");
    umaConta.setCommandText("SELECT id, nome, valor, foto FROM contas WHERE nome = :nome");
    umaConta.setParam("nome", "Conta 7");
    cds.setParam("desde", 26);
    ClientDataSet::openTogether({&cds, &todos, &umaConta});
    EXPECT_EQ(cds.recordCount(), 5);
    EXPECT_EQ(todos.recordCount(), 13);
    EXPECT_TRUE(todos.hasMorePackets());
    ASSERT_EQ(umaConta.recordCount(), 1);
    EXPECT_EQ(umaConta.value("valor").value<Currency>(), valorDe(7));
    todos.last();
    EXPECT_EQ(todos.value("id"), 30);
    umaConta.edit();
    umaConta.setValue("nome", "Sétima");
    umaConta.post();
    EXPECT_EQ(umaConta.applyUpdates(0), 0);
    EXPECT_EQ(coluna(7, "nome").toString(), "Sétima");

    for (ClientDataSet *ds : {&cds, &todos, &umaConta})
        ds->close();
    umaConta.setCommandText("SELECT id, nome FROM contas");
    EXPECT_THROW(ClientDataSet::openTogether({&cds, &todos, &umaConta}), RemoteError);
    for (ClientDataSet *ds : {&cds, &todos, &umaConta})
        EXPECT_FALSE(ds->isActive());
    // The same in process, one open after the other.
    TDMContas modulo;
    LocalProviderConnection local(modulo);
    ClientDataSet a, b;
    a.setProvider(&local, "dspContas");
    a.setParam("desde", 29);
    b.setProvider(&local, "dspContasTodosCampos");
    b.setParam("desde", 30);
    ClientDataSet::openTogether({&a, &b});
    EXPECT_EQ(a.recordCount(), 2);
    EXPECT_EQ(b.recordCount(), 1);
}

// What a view heard of its model.
struct AvisosDaVista {
    int reinicios = 0, removidas = 0, inseridas = 0, alteradas = 0;
    QList<int> linhasAtuais;

    explicit AvisosDaVista(DataSetModel &modelo)
    {
        QObject::connect(&modelo, &QAbstractItemModel::modelReset, [this] { ++reinicios; });
        QObject::connect(&modelo, &QAbstractItemModel::rowsRemoved, [this] { ++removidas; });
        QObject::connect(&modelo, &QAbstractItemModel::rowsInserted, [this] { ++inseridas; });
        QObject::connect(&modelo, &QAbstractItemModel::dataChanged, [this] { ++alteradas; });
        QObject::connect(&modelo, &DataSetModel::currentRowChanged, [this](int linha) { linhasAtuais.append(linha); });
    }
};

// A form walking records reopens its lists in place: the new rows, the views told once and without
// a reset (the rows beyond the new count removed, the new ones inserted, the others changed, the
// current row given again); a reopen that fails leaves them closed and their views empty.
TEST_P(ClientDataSetRemote, ListsReopenedTogetherTellTheirViewsOnce)
{
    ClientDataSet umaConta;
    umaConta.setProvider(m_module.get(), "dspContasTodosCampos");
    umaConta.setParam("desde", 30);
    cds.setParam("desde", 26);
    ClientDataSet::openTogether({&cds, &umaConta});
    DataSetModel lista(&cds), conta(&umaConta);
    cds.last();
    AvisosDaVista listaAvisos(lista), contaAvisos(conta);
    cds.setParam("desde", 28);
    umaConta.setParam("desde", 29);
    ClientDataSet::reopenTogether({&cds, &umaConta});
    EXPECT_EQ(lista.rowCount(), 3);
    EXPECT_EQ(conta.rowCount(), 2);
    EXPECT_EQ(cds.value("id"), 28);
    EXPECT_EQ(lista.data(lista.index(2, 0)), "30");
    EXPECT_EQ(conta.data(conta.index(1, 0)), "30");
    for (const auto &[avisos, removidas, inseridas] : {std::tuple{&listaAvisos, 1, 0}, std::tuple{&contaAvisos, 0, 1}}) {
        EXPECT_EQ(avisos->reinicios, 0);
        EXPECT_EQ(avisos->removidas, removidas);
        EXPECT_EQ(avisos->inseridas, inseridas);
        EXPECT_EQ(avisos->alteradas, 1);
        EXPECT_EQ(avisos->linhasAtuais, QList<int>{0});
    }

    umaConta.setCommandText("SELECT id, nome FROM contas");
    EXPECT_THROW(ClientDataSet::reopenTogether({&cds, &umaConta}), RemoteError);
    EXPECT_FALSE(cds.isActive());
    EXPECT_FALSE(umaConta.isActive());
    EXPECT_EQ(lista.rowCount(), 0);
    EXPECT_EQ(conta.rowCount(), 0);
}

// Lists reopened ahead: they show their rows until the answers are read into them, other requests
// going meanwhile get their own answers, and the views are told once as by reopenTogether. One
// dropped unread leaves them as they were and the next request its own answer; one that fails
// leaves them closed and their views empty.
TEST_P(ClientDataSetRemote, ListsReopenedAheadReadTheirOwnAnswersWhenFinished)
{
    ClientDataSet umaConta, outra;
    for (ClientDataSet *ds : {&umaConta, &outra})
        ds->setProvider(m_module.get(), "dspContasTodosCampos");
    umaConta.setParam("desde", 30);
    cds.setParam("desde", 26);
    ClientDataSet::openTogether({&cds, &umaConta});
    DataSetModel lista(&cds), conta(&umaConta);
    AvisosDaVista listaAvisos(lista), contaAvisos(conta);
    const auto ler = [&](int listaDesde, int contaDesde) {
        cds.setParam("desde", listaDesde);
        umaConta.setParam("desde", contaDesde);
        auto leitura = ClientDataSet::reopenAhead({&cds, &umaConta});
        EXPECT_TRUE(leitura);
        return leitura;
    };

    auto leitura = ler(28, 29);
    EXPECT_EQ(cds.recordCount(), 5);
    EXPECT_EQ(umaConta.recordCount(), 1);
    outra.setParam("desde", 27);
    outra.open(); // a request of its own in between
    EXPECT_EQ(outra.recordCount(), 4);
    leitura->finish();
    EXPECT_EQ(cds.recordCount(), 3);
    EXPECT_EQ(cds.value("id"), 28);
    EXPECT_EQ(umaConta.recordCount(), 2);
    EXPECT_EQ(lista.data(lista.index(2, 0)), "30");
    for (const AvisosDaVista *avisos : {&listaAvisos, &contaAvisos})
        EXPECT_EQ(avisos->reinicios, 0);

    ler(30, 26).reset(); // dropped: its answer goes unread
    EXPECT_EQ(cds.recordCount(), 3);
    outra.close();
    outra.setParam("desde", 25);
    outra.open();
    EXPECT_EQ(outra.recordCount(), 6);
    ler(29, 30)->finish();
    EXPECT_EQ(cds.recordCount(), 2);
    EXPECT_EQ(umaConta.recordCount(), 1);

    umaConta.setCommandText("SELECT id, nome FROM contas");
    EXPECT_THROW(ler(26, 26)->finish(), RemoteError);
    EXPECT_FALSE(cds.isActive());
    EXPECT_FALSE(umaConta.isActive());
    EXPECT_EQ(lista.rowCount(), 0);
    EXPECT_EQ(conta.rowCount(), 0);
}

// The provider keeps the encoding of the fields it answered last: answers of other fields in
// between each carry their own.
TEST_P(ClientDataSetRemote, EachOpenCarriesTheFieldsOfItsOwnStatement)
{
    const struct {
        const char *sql;
        QStringList campos;
        QVariant primeiro;
    } casos[] = {
        {"SELECT id, nome FROM contas WHERE id = 3", {"ID", "NOME"}, 3},
        {"SELECT nome, id FROM contas WHERE id = 4", {"NOME", "ID"}, "Conta 4"},
        {"SELECT nome, id FROM contas WHERE id = 5", {"NOME", "ID"}, "Conta 5"},
        {"SELECT id, nome FROM contas WHERE id = 6", {"ID", "NOME"}, 6},
        {"SELECT valor FROM contas WHERE id = 7", {"VALOR"}, QVariant::fromValue(valorDe(7))},
    };
    for (const auto &caso : casos) {
        ClientDataSet livre;
        livre.setProvider(m_module.get(), "dspLivre");
        livre.setCommandText(caso.sql);
        livre.open();
        QStringList campos;
        for (int i = 0; i < livre.fieldCount(); ++i)
            campos.append(livre.field(i).name().toUpper());
        EXPECT_EQ(campos, caso.campos) << caso.sql;
        ASSERT_EQ(livre.recordCount(), 1) << caso.sql;
        if (caso.primeiro.metaType() == QMetaType::fromType<Currency>())
            EXPECT_EQ(livre.value(0).value<Currency>(), caso.primeiro.value<Currency>()) << caso.sql;
        else
            EXPECT_EQ(livre.value(0).toString(), caso.primeiro.toString()) << caso.sql;
    }
}

// One data set of its own fields reopened over statements naming them in other orders, and over a
// field it redefined in between with the statement unchanged: each packet's columns go to the fields
// of their names.
TEST_P(ClientDataSetRemote, AReopenedDataSetTakesEachPacketsColumnsByName)
{
    ClientDataSet conta;
    conta.setProvider(m_module.get(), "dspLivre");
    conta.addField(ClientField::data("ID", FieldType::Integer));
    conta.addField(ClientField::data("NOME", FieldType::String, 50));
    const auto abrir = [&](const char *sql) {
        conta.close();
        conta.setCommandText(sql);
        conta.open();
        EXPECT_EQ(conta.recordCount(), 1) << sql;
    };
    for (const auto &[sql, id] : {std::pair{"SELECT id, nome, valor FROM contas WHERE id = 3", 3},
                                  std::pair{"SELECT nome, id FROM contas WHERE id = 4", 4},
                                  std::pair{"SELECT nome, id FROM contas WHERE id = 5", 5},
                                  std::pair{"SELECT id, nome, valor FROM contas WHERE id = 6", 6}}) {
        abrir(sql);
        EXPECT_EQ(conta.value("ID").toInt(), id) << sql;
        EXPECT_EQ(conta.value("NOME").toString(), QString("Conta %1").arg(id)) << sql;
    }
    conta.close();
    conta.replaceField("NOME", ClientField::data("VALOR", FieldType::Currency));
    abrir("SELECT id, nome, valor FROM contas WHERE id = 7");
    EXPECT_EQ(conta.value("ID").toInt(), 7);
    EXPECT_EQ(conta.value("VALOR").value<Currency>(), valorDe(7));
}

TEST_P(ClientDataSetRemote, ACommandTextMissingAFieldFailsWithAClearMessage)
{
    cds.setCommandText("SELECT id, nome FROM contas");
    try {
        cds.open();
        FAIL() << "opened without the persistent fields";
    } catch (const RemoteError &e) {
        EXPECT_TRUE(e.serverMessage().contains("valor")) << e.serverMessage().toStdString();
    }
    EXPECT_FALSE(cds.isActive());
}

TEST_P(ClientDataSetRemote, InsertModifyAndDeleteReachTheTableExactly)
{
    cds.open();
    cds.locate("id", {1});
    cds.edit();
    cds.setValue("valor", "1234.56");
    cds.post();
    cds.locate("id", {2});
    cds.deleteRecord();
    cds.append();
    cds.setValue("id", 100);
    cds.setValue("nome", "Nova");
    cds.setValue("valor", QVariant::fromValue(Currency::fromCents(-1)));
    cds.post();

    std::vector<ReconcileError> erros;
    cds.onReconcileError = [&](ClientDataSet &, const ReconcileError &e) { erros.push_back(e); };
    EXPECT_EQ(cds.applyUpdates(0), 0);
    EXPECT_TRUE(erros.empty());
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_EQ(valorGravado(1), Currency::fromCents(123456));
    EXPECT_EQ(contar("id = 2"), 0);
    EXPECT_EQ(valorGravado(100), Currency::fromCents(-1));
    EXPECT_EQ(coluna(1, "nome").toString(), "Conta 1") << "an unchanged field is left alone";

    cds.refresh();
    EXPECT_EQ(cds.value("id"), 100) << "refresh comes back to the same record";
    EXPECT_EQ(cds.recordCount(), 30);
}

TEST_P(ClientDataSetRemote, WithNoErrorsAllowedOneFailureWritesNothing)
{
    cds.open();
    int criados = 0;
    for (int id : {101, 102, 3, 104, 105}) { // 3 exists: the third record fails
        cds.append();
        cds.setValue("id", id);
        cds.setValue("nome", QString("Nova %1").arg(++criados));
        cds.post();
    }
    std::vector<ReconcileError> erros;
    cds.onReconcileError = [&](ClientDataSet &, const ReconcileError &e) { erros.push_back(e); };
    EXPECT_EQ(cds.applyUpdates(0), 1);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].record, 2);
    EXPECT_FALSE(erros[0].message.isEmpty());
    EXPECT_EQ(contar(), 30) << "nothing written";
    EXPECT_EQ(cds.changeCount(), 5) << "every change stays to be corrected";
}

TEST_P(ClientDataSetRemote, ASnapshotBringsBackTheChangesAnApplyMerged)
{
    // A save of several steps applied this data set, then a later step failed and the server rolled
    // everything back: the data set goes back to its snapshot and the same changes are sent again.
    cds.open();
    cds.locate("id", {4});
    cds.edit();
    cds.setValue("nome", "Alterada");
    cds.post();
    cds.append();
    cds.setValue("id", 200);
    cds.setValue("nome", "Nova");
    cds.post();
    cds.setParam("desde", 1);
    const auto antes = cds.snapshot();

    ASSERT_EQ(cds.applyUpdates(0), 0);
    EXPECT_EQ(cds.changeCount(), 0);
    cds.close();
    cds.setParam("desde", 200);
    cds.open();
    EXPECT_EQ(cds.recordCount(), 1);
    db().execute("DELETE FROM contas WHERE id = 200");
    db().execute("UPDATE contas SET nome = 'Conta 4' WHERE id = 4");

    cds.restore(*antes);
    EXPECT_EQ(cds.param("desde"), 1);
    EXPECT_EQ(cds.changeCount(), 2);
    EXPECT_EQ(cds.recordCount(), 31);
    EXPECT_EQ(cds.value("id"), 200) << "the cursor where it was";
    ASSERT_EQ(cds.applyUpdates(0), 0);
    EXPECT_EQ(coluna(4, "nome").toString(), "Alterada");
    EXPECT_EQ(coluna(200, "nome").toString(), "Nova");

    // A data set closed at the snapshot is closed again.
    ClientDataSet outro;
    outro.setProvider(m_module.get(), "dspContas");
    const auto fechado = outro.snapshot();
    outro.setParam("desde", 1);
    outro.open();
    outro.restore(*fechado);
    EXPECT_FALSE(outro.isActive());
}

TEST_P(ClientDataSetRemote, ChangesSentKeepingTheLogAreSentAgainUntilMerged)
{
    cds.open();
    cds.append();
    cds.setValue("id", 101);
    cds.setValue("nome", "Nova");
    cds.post();
    cds.locate("id", {1});
    cds.edit();
    cds.setValue("valor", "9.99");
    cds.post();
    EXPECT_EQ(cds.applyUpdatesKeepingLog(0), 0);
    EXPECT_EQ(contar("id = 101"), 1);
    EXPECT_EQ(valorGravado(1), Currency::fromCents(999));
    EXPECT_EQ(cds.changeCount(), 2) << "the log waits for the transaction's end";

    // What a cancelled transaction leaves: the rows as they were, the changes still to send.
    db().execute("DELETE FROM contas WHERE id = 101");
    db().execute("UPDATE contas SET valor = 100.01 WHERE id = 1");
    EXPECT_EQ(cds.applyUpdatesKeepingLog(0), 0);
    EXPECT_EQ(contar("id = 101"), 1);
    EXPECT_EQ(valorGravado(1), Currency::fromCents(999));
    cds.mergeChangeLog();
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_EQ(cds.applyUpdates(0), 0);
}

TEST_P(ClientDataSetRemote, TryingEveryRecordKeepsOnlyTheFailedOneInTheLog)
{
    cds.open();
    for (int id : {101, 3, 103}) {
        cds.append();
        cds.setValue("id", id);
        cds.setValue("nome", "Nova");
        cds.post();
    }
    EXPECT_EQ(cds.applyUpdates(-1), 1);
    EXPECT_EQ(contar("id > 100"), 2);
    ASSERT_EQ(cds.changeCount(), 1);
    EXPECT_EQ(cds.changes()[0].newValues[0], 3);
}

TEST_P(ClientDataSetRemote, AConcurrentChangeStopsTheAllFieldsUpdateButNotTheKeyOnlyOne)
{
    ClientDataSet todos;
    todos.setProvider(m_module.get(), "dspContasTodosCampos");
    todos.setParam("desde", 1);
    todos.open();
    cds.open();
    db().execute("UPDATE contas SET nome = 'Mudado por outro' WHERE id = 1");

    int erros = 0;
    todos.onReconcileError = [&](ClientDataSet &, const ReconcileError &) { ++erros; };
    todos.edit();
    todos.setValue("valor", "1.00");
    todos.post();
    EXPECT_EQ(todos.applyUpdates(0), 1);
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(valorGravado(1), valorDe(1));

    cds.edit();
    cds.setValue("valor", "2.00");
    cds.post();
    EXPECT_EQ(cds.applyUpdates(0), 0);
    EXPECT_EQ(valorGravado(1), Currency::fromCents(200));
    EXPECT_EQ(coluna(1, "nome").toString(), "Mudado por outro");
}

TEST_P(ClientDataSetRemote, PhotosComeOnDemandWithTheirBytesUnchanged)
{
    QByteArray foto;
    for (int i = 0; i < 70000; ++i)
        foto.append(char(i * 7));
    db().execute("UPDATE contas SET foto = :foto WHERE id = 4", {{"foto", foto}});
    cds.open();
    cds.locate("id", {4});
    EXPECT_FALSE(cds.value("foto").isValid()) << "not sent with the rows";
    cds.fetchBlobs();
    EXPECT_EQ(cds.value("foto").toByteArray(), foto);
    EXPECT_EQ(cds.changeCount(), 0);
}

TEST_P(ClientDataSetRemote, ALocalModuleServesTheSameRequestsInProcess)
{
    TDMContas modulo;
    LocalProviderConnection local(modulo);
    ClientDataSet trabalho;
    trabalho.setProvider(&local, "dspContas");
    trabalho.setParam("desde", 29);
    trabalho.open();
    EXPECT_EQ(trabalho.recordCount(), 2);
    trabalho.first();
    trabalho.edit();
    trabalho.setValue("nome", "Processada");
    trabalho.post();
    EXPECT_EQ(trabalho.applyUpdates(0), 0);
    EXPECT_EQ(coluna(29, "nome").toString(), "Processada");
}

TAVREL_ON_BOTH_DATABASES(ClientDataSetRemote);

} // namespace
