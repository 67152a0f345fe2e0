/*
 * Checks the helpers that run commands, end processes, test ports, download a URL and wait, using
 * real processes and local sockets. Each test first makes sure the Qt application object exists,
 * because processes and sockets depend on it. Copied programs with unique names stand in for the
 * processes to end, and servers on the loopback address stand in for the network.
 */
#include "common/Processos.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Processes and sockets wait in this thread's event loop.
void Aplicacao()
{
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    // Being static, the application is built on the first call and later calls do nothing.
    static int argc = 1;
    static char nome[] = "test_common";
    static char *argv[] = {nome, nullptr};
    static QCoreApplication aplicacao(argc, argv);
}

// A copy of a program under a name no other process of this user has, so ending processes by
// its name or path touches nothing else.
QString CopiaUnica(const QTemporaryDir &pasta, const QString &original, const QString &nome)
{
    const QString copia = pasta.filePath(nome + QString::number(QCoreApplication::applicationPid()));
    QFile::copy(original, copia);
    // Adds the owner's execute right to the original permissions, so that the copy can be started.
    QFile::setPermissions(copia, QFile::permissions(original) | QFileDevice::ExeOwner);
    return copia;
}

} // namespace

TEST(ComandoExecutar, ArgumentsReachTheProgramUntouchedByAnyShell)
{
    Aplicacao();
    QStringList linhas;
    QString saida = QStringLiteral("antes;");
    // A shell would split the first argument at the semicolon and replace $(id) with a command's
    // output. Echo printing both literally shows they were passed as separate arguments.
    const Processes::RunResult r =
        ComandoExecutar(QStringLiteral("/bin/echo"), {QStringLiteral("a b; rm -rf x"), QStringLiteral("$(id) ação")},
                        QString(), [&](const QString &l) { linhas << l; }, saida);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0);
    // Output is appended to what the string already held, while the callback receives only the new
    // text.
    EXPECT_EQ(saida, QStringLiteral("antes;a b; rm -rf x $(id) ação\n"));
    EXPECT_EQ(linhas.join(QString()), QStringLiteral("a b; rm -rf x $(id) ação\n"));
}

TEST(ComandoExecutar, RunsInTheFolderAndReportsTheExitCode)
{
    Aplicacao();
    QTemporaryDir pasta;
    QString saida;
    const Processes::RunResult r = ComandoExecutar(QStringLiteral("/bin/pwd"), {}, pasta.path(), {}, saida);
    // pwd may print the path with links resolved, so the temporary folder is made canonical before
    // comparing.
    EXPECT_EQ(saida.trimmed(), QFileInfo(pasta.path()).canonicalFilePath());
    QString nada;
    EXPECT_EQ(ComandoExecutar(QStringLiteral("/bin/false"), {}, QString(), {}, nada).exitCode, 1);
}

TEST(ComandoExecutar, AFailedStartIsToldInFourLines)
{
    Aplicacao();
    QStringList linhas;
    QString saida;
    const Processes::RunResult r = ComandoExecutar(QStringLiteral("/nao/existe/gbak"), {QStringLiteral("-r")},
                                                   QStringLiteral("/tmp"), [&](const QString &l) { linhas << l; }, saida);
    EXPECT_FALSE(r.started);
    // The message goes to the callback only; the output string stays empty because the program
    // never ran.
    EXPECT_EQ(linhas, QStringList({QStringLiteral("Error:"), QStringLiteral("Ocorreu um erro ao executar o comando abaixo."),
                                   QStringLiteral("/nao/existe/gbak -r"), QStringLiteral("No diretório: /tmp")}));
    EXPECT_TRUE(saida.isEmpty());
}

TEST(ProcessoFinalizar, EndsTheMatchingProcessesByPathAndByName)
{
    Aplicacao();
    QTemporaryDir pasta;
    const QString dorme = CopiaUnica(pasta, QStringLiteral("/bin/sleep"), QStringLiteral("tavrel-dorme-"));
    const QString nome = QFileInfo(dorme).fileName();

    QProcess porCaminho;
    porCaminho.start(dorme, {QStringLiteral("30")});
    ASSERT_TRUE(porCaminho.waitForStarted());
    EXPECT_FALSE(ProcessoFinalizarPorArquivo(pasta.filePath(QStringLiteral("outro"))));
    // Only the folder part is in upper case; the file name gets its own case back. The match must
    // therefore not depend on the case of the folders.
    EXPECT_TRUE(ProcessoFinalizarPorArquivo(dorme.toUpper().replace(nome.toUpper(), nome)));
    // The program sleeps for 30 seconds, so finishing within five proves it was ended.
    EXPECT_TRUE(porCaminho.waitForFinished(5000));

    QProcess porNome;
    porNome.start(dorme, {QStringLiteral("30")});
    ASSERT_TRUE(porNome.waitForStarted());
    EXPECT_TRUE(ProcessoFinalizarPorNome(nome.toUpper()));
    EXPECT_TRUE(porNome.waitForFinished(5000));
    // The process is already gone, and with nothing to end the result is false.
    EXPECT_FALSE(ProcessoFinalizarPorNome(nome));
}

TEST(ProcessoFinalizar, ByItsOwnFileTheProgramEndsToo)
{
    Aplicacao();
    QTemporaryDir pasta;
    const QString ajudante = CopiaUnica(pasta, QStringLiteral(PROCESSO_AJUDANTE), QStringLiteral("tavrel-ajudante-"));
    QProcess processo;
    // The helper receives its own path, so it asks for its own end. If it survived the call it
    // would print a line and return 3, so an exit code of 0 with no such output shows it ended
    // inside the call.
    processo.start(ajudante, {ajudante});
    ASSERT_TRUE(processo.waitForFinished(10000));
    EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(processo.exitCode(), 0);
    EXPECT_FALSE(processo.readAllStandardOutput().contains("continua"));
}

TEST(PortaTcpTestar, OpenAndClosedPortsWithoutRaising)
{
    Aplicacao();
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    // Listening without a port number lets the system choose a free one. It is read now because a
    // closed server no longer reports it.
    const QString porta = QString::number(servidor.serverPort());
    EXPECT_TRUE(PortaTcpTestar(QStringLiteral("127.0.0.1"), porta));
    servidor.close();
    EXPECT_FALSE(PortaTcpTestar(QStringLiteral("127.0.0.1"), porta));
    EXPECT_FALSE(PortaTcpTestar(QStringLiteral("127.0.0.1"), QStringLiteral("porta")));
    // Text that is not a number and a port above 65535 give false, not an error.
    EXPECT_FALSE(PortaTcpTestar(QStringLiteral("127.0.0.1"), QStringLiteral("70000")));
}

TEST(UrlBaixar, TrueOnlyWhenSomethingWholeArrived)
{
    Aplicacao();
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    // The server lives in the same thread as the download, so it can answer only while UrlBaixar
    // runs the event loop.
    QObject::connect(&servidor, &QTcpServer::newConnection, [&] {
        QTcpSocket *cliente = servidor.nextPendingConnection();
        QObject::connect(cliente, &QTcpSocket::readyRead, cliente, [cliente] {
            const QByteArray pedido = cliente->readAll();
            QByteArray corpo;
            QByteArray status = "200 OK";
            // Any path not named here gets a 200 with an empty body, which is what /vazio relies
            // on.
            if (pedido.startsWith("GET /logotipo.jpg")) {
                corpo = "JPEG";
            } else if (pedido.startsWith("GET /falta")) {
                status = "404 Not Found";
                corpo = "nao encontrado";
            }
            cliente->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(corpo.size())
                           + "\r\nConnection: close\r\n\r\n" + corpo);
            // Closes only after the pending bytes are written, so the reply is not cut short.
            cliente->disconnectFromHost();
        });
    });
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(servidor.serverPort());
    struct Caso { const char *caminho; bool esperado; QByteArray corpo; };
    // A success status with no content counts as a failure, and so does a 404 even though it
    // carries a body.
    const Caso casos[] = {{"/logotipo.jpg", true, "JPEG"}, {"/vazio", false, {}}, {"/falta", false, {}}};
    for (const Caso &c : casos) {
        QBuffer destino;
        destino.open(QIODevice::WriteOnly);
        EXPECT_EQ(UrlBaixar(base + QLatin1String(c.caminho), destino), c.esperado) << c.caminho;
        if (c.esperado) {
            EXPECT_EQ(destino.data(), c.corpo);
        }
    }
    servidor.close();
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    EXPECT_FALSE(UrlBaixar(base + QStringLiteral("/logotipo.jpg"), destino));
}

TEST(Aguardar, EventsGoOnWhileWaiting)
{
    Aplicacao();
    bool disparou = false;
    QTimer::singleShot(10, [&] { disparou = true; });
    QElapsedTimer relogio;
    relogio.start();
    // The timer can fire only if the wait processes events; a plain sleep would last long enough
    // but leave the flag false.
    Aguardar(60);
    EXPECT_GE(relogio.elapsed(), 60);
    EXPECT_TRUE(disparou);
}
