/*
 * The constructor makes the certificate, listens and installs handlers, which run from the event
 * loop, so a test must keep one running while its client waits. Each connection gathers bytes
 * until completo() sees a whole request, which is then recorded, shown to aoReceber and answered
 * from respostas before the connection closes.
 */
#include "tests/support/ServicoHttpsTeste.h"

#include "tests/support/TestCertificate.h"

#include <QDir>
#include <QSslSocket>

namespace {

// The whole request once its head and the body its Content-Length announces are in.
bool completo(const QByteArray &dados, QByteArray &corpo)
{
    const qsizetype fim = dados.indexOf("\r\n\r\n");
    if (fim < 0)
        return false;
    qsizetype tamanho = 0;
    for (const QByteArray &linha : dados.left(fim).split('\n'))
        if (linha.toLower().startsWith("content-length:"))
            tamanho = linha.mid(15).trimmed().toLongLong();
    // With the blank line at 50 and a length of 10, 64 bytes are needed. A request without
    // Content-Length is complete with its head.
    if (dados.size() < fim + 4 + tamanho)
        return false;
    corpo = dados.mid(fim + 4, tamanho);
    return true;
}

} // namespace

ServicoHttpsTeste::ServicoHttpsTeste()
{
    m_tls = makeTestCertificate(m_pasta.path(), QStringLiteral("servico"));
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setLocalCertificate(m_tls.certificate);
    c.setPrivateKey(m_tls.privateKey);
    m_servidor.setSslConfiguration(c);
    // Port 0 lets the system pick a free one, which host() reads back.
    m_servidor.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_servidor, &QSslServer::pendingConnectionAvailable, [this] {
        while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
            // One buffer per connection, since a request may arrive in several reads; the lambda's
            // copy of the pointer keeps it alive.
            auto recebido = std::make_shared<QByteArray>();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, recebido] {
                recebido->append(s->readAll());
                QByteArray corpoPedido;
                if (!completo(*recebido, corpoPedido))
                    return;
                const QList<QByteArray> linha = recebido->left(recebido->indexOf("\r\n")).split(' ');
                const Pedido pedido{linha.value(0), QString::fromUtf8(linha.value(1)), corpoPedido};
                pedidos.append(pedido);
                if (aoReceber)
                    aoReceber(pedido);
                // Looked up after aoReceber, so the callback can still set this request's answer.
                // A path that isn't registered gives a null array, while an empty but non-null
                // body is answered with 200.
                const QByteArray corpo = respostas.value(pedido.caminho);
                if (corpo.isNull()) {
                    s->disconnectFromHost();
                    return;
                }
                s->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo);
                s->disconnectFromHost();
            });
        }
    });
}

QString ServicoHttpsTeste::host() const
{
    return QStringLiteral("localhost:%1").arg(m_servidor.serverPort());
}

QString ServicoHttpsTeste::certificadoArquivo() const
{
    // The file name must match the name passed to makeTestCertificate() in the constructor.
    return QDir(m_pasta.path()).filePath(QStringLiteral("servico.pem"));
}
