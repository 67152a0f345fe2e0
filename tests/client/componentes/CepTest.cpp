// The postal-code lookup against a small HTTPS service on loopback.
#include "client/componentes/Cep.h"
#include "tests/support/TestCertificate.h"
#include "tests/support/JanelasTeste.h"

#include <QApplication>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>


namespace {

// Answers "/ws/<cep>/json/" with the text registered for the CEP; an unknown CEP closes without answer.
class ServicoCep {
public:
    // The slots capture "this", so the object must stay where it was built. Port 0 lets the system
    // choose a free port, which host() then reports.
    ServicoCep()
    {
        tls = makeTestCertificate(pasta.path(), QStringLiteral("cep"));
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setLocalCertificate(tls.certificate);
        c.setPrivateKey(tls.privateKey);
        servidor.setSslConfiguration(c);
        servidor.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&servidor, &QSslServer::pendingConnectionAvailable, [this] {
            // One signal can stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket *s = servidor.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray pedido = s->readAll();
                    // A request line such as "GET /ws/80010000/json/ HTTP/1.1" split at the spaces
                    // has the path as its second part. It is noted before the answer is looked up,
                    // so requests that get no answer are recorded too.
                    const QByteArray caminho = pedido.split(' ').value(1);
                    caminhos.append(QString::fromUtf8(caminho));
                    const QByteArray corpo = respostas.value(QString::fromUtf8(caminho));
                    if (corpo.isEmpty()) {
                        s->disconnectFromHost();
                        return;
                    }
                    // Content-Length counts the UTF-8 bytes of the body, not its characters: "São
                    // José" has 8 characters but 10 bytes. The connection is closed after what was
                    // written has gone out.
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nConnection: close\r\nContent-Length: "
                             + QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString host() const { return QStringLiteral("localhost:%1").arg(servidor.serverPort()); }

    QTemporaryDir pasta;
    TlsConfig tls;
    QSslServer servidor;
    QHash<QString, QByteArray> respostas;
    QStringList caminhos;
};

// The texts go into the JSON unescaped, so they must hold no quotes or backslashes. The "cep"
// field is the same in each answer, whichever CEP was asked for.
QByteArray endereco(const char *logradouro, const char *cidade)
{
    return QStringLiteral(R"({"cep": "80010-000", "logradouro": "%1", "bairro": "Centro", "localidade": "%2", "uf": "PR"})")
        .arg(QString::fromUtf8(logradouro), QString::fromUtf8(cidade))
        .toUtf8();
}

TEST(Cep, StreetTypesCityAndState)
{
    aplicacaoJanelas();
    ServicoCep servico;
    servico.respostas.insert("/ws/80010000/json/", endereco("Avenida Rua Nova", "Curitiba"));
    servico.respostas.insert("/ws/80020000/json/", endereco("Marechal Deodoro", "São José (Distrito)"));
    servico.respostas.insert("/ws/80030000/json/", endereco("Ruanda Avenida das Torres", "Curitiba"));
    TCep cep(servico.host(), {servico.tls.certificate});

    struct Caso {
        const char *cep;
        const char *tipo, *endereco, *cidade;
    };
    // The type is cut out of the street wherever it stands: "Avenida Rua Nova" loses "Rua" and
    // leaves "Avenida Nova". A part in brackets is dropped from the city. One TCep serves all
    // three rows, so the empty type in the second also shows that "Rua" from the first was not
    // kept.
    const Caso casos[] = {
        {"80010-000", "Rua", "Avenida Nova", "Curitiba"},            // Rua comes first in the list
        {"80020000", "", "Marechal Deodoro", "São José"},             // no type: the whole street
        {"80030000", "Avenida", "Ruanda das Torres", "Curitiba"},     // whole words only
    };
    for (const Caso &c : casos) {
        ASSERT_TRUE(cep.GetCep(QString::fromUtf8(c.cep))) << c.cep;
        EXPECT_EQ(cep.TipoEndereco, QString::fromUtf8(c.tipo)) << c.cep;
        EXPECT_EQ(cep.Endereco, QString::fromUtf8(c.endereco)) << c.cep;
        EXPECT_EQ(cep.Cidade, QString::fromUtf8(c.cidade)) << c.cep;
        EXPECT_EQ(cep.Bairro, "Centro");
        EXPECT_EQ(cep.Uf, "PR");
    }
}

TEST(Cep, OnlyEightDigitsAreSentAndNoAnswerIsFalse)
{
    aplicacaoJanelas();
    ServicoCep servico;
    TCep cep(servico.host(), {servico.tls.certificate});
    EXPECT_FALSE(cep.GetCep(QStringLiteral("8001A000")));
    EXPECT_FALSE(cep.GetCep(QStringLiteral("800100001")));
    // Exactly eight characters long, so the length alone would let it through; it is the digits
    // that are missing.
    EXPECT_FALSE(cep.GetCep(QStringLiteral("../../x/")));
    EXPECT_TRUE(servico.caminhos.isEmpty());

    EXPECT_FALSE(cep.GetCep(QStringLiteral("99999999"))); // the service closes without answering
    servico.caminhos.removeDuplicates(); // the network layer may ask again after a closed connection
    EXPECT_EQ(servico.caminhos, QStringList{"/ws/99999999/json/"});
    EXPECT_TRUE(cep.Endereco.isEmpty());

    TCep semConfianca(servico.host()); // a certificate nobody vouches for is refused
    // The answer is registered before the lookup, so the false result comes from the certificate
    // and not from a CEP the service does not know.
    servico.respostas.insert("/ws/80010000/json/", endereco("Rua XV", "Curitiba"));
    EXPECT_FALSE(semConfianca.GetCep(QStringLiteral("80010000")));
}

} // namespace
