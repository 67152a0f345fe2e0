#include "tests/server/services/ServicoTeste.h"

#include "platform/rpc/client/TransportPassword.h"

#include <QFile>
#include <QTcpSocket>

namespace {

// The process's resident memory, in kB.
qint64 memoriaResidente()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : status.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// One request with the transport password alone, from a loopback address of its own choosing.
int pedidoSemLogin(quint16 porta, const QHostAddress &origem, const QByteArray &metodo)
{
    QTcpSocket s;
    if (!s.bind(origem))
        return -1;
    s.connectToHost(QHostAddress::LocalHost, porta);
    if (!s.waitForConnected(5000))
        return -1;
    const QByteArray credenciais = ("acme|intruso|PRINCIPAL:" + QByteArray(TransportPassword::Default)).toBase64();
    s.write("GET /datasnap/rest/TServidorUtils/" + metodo + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nAuthorization: Basic "
            + credenciais + "\r\n\r\n");
    QByteArray resposta;
    while (s.waitForReadyRead(5000))
        resposta += s.readAll();
    return resposta.split(' ').value(1).toInt();
}

class InundacaoRestTest : public ServicoTeste {};

// A thousand sessions opened with the transport password alone, from 20 loopback addresses: they
// hold no database connection between their calls, the oldest give way to the newest past their
// own cap, and the logged-in users (a desktop, its pollers, a new poller) never lose theirs.
TEST_P(InundacaoRestTest, AFloodOfSessionsWithoutLoginCostsLoggedInUsersNothing)
{
    HttpTestClient poller = rest();
    const qint64 antes = memoriaResidente();
    int respondidos = 0;
    for (int i = 0; i < 1000; ++i) {
        const QHostAddress origem(QStringLiteral("127.0.1.%1").arg(1 + i % 20));
        // One in ten reaches the database (the server's time), as a login's first calls do.
        respondidos += pedidoSemLogin(portaHttp(), origem, i % 10 == 0 ? "ServidorHora" : "SessaoNome") == 200;
        if (i % 100 == 99) {
            EXPECT_EQ(poller.get("/datasnap/rest/TServidorUsuario/UsuarioIdServidor/MARIA").status, 200) << i;
            EXPECT_FALSE(resultado<QString>(QStringLiteral("TServidorUtils.ServidorHora")).isEmpty()) << i;
        }
    }
    EXPECT_EQ(respondidos, 1000) << "each waiting session gives way to a newer one";
    EXPECT_LE(conexoesPrincipais(), 4) << "only the logged-in sessions hold a database connection";
    EXPECT_LE(sessoesAbertas(), 100 + 4);
    HttpTestClient novo = rest();
    EXPECT_EQ(novo.get("/datasnap/rest/TServidorUtils/SessaoNome").status, 200) << "a new login still gets a place";
    EXPECT_LT(memoriaResidente() - antes, 150 * 1024) << "kB";
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(InundacaoRestTest);

} // namespace
