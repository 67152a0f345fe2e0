// The partner card's logo against a loopback HTTP server standing for the maker's static host and
// web application: the cache is used without asking, a logo nobody has leaves the placeholder and no
// file, a logo the application makes is fetched afterwards, and big logos are stored reduced.
#include "client/network/LogotipoCache.h"
#include "client/network/RedeParceiro.h"
#include "tests/support/JanelasTeste.h"
#include "ui_RedeParceiro.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers GET requests with what the handler gives for the path (status and body) and records them.
class ServidorHttp {
public:
    using Resposta = std::pair<int, QByteArray>;
    // Listens on a free port the system picks, so several servers can run side by side. It answers
    // from the event loop of its own thread, so a request is served only while the caller lets
    // events run.
    explicit ServidorHttp(std::function<Resposta(const QByteArray &caminho)> resposta) : m_responder(std::move(resposta))
    {
        m_servidor.listen(QHostAddress::LocalHost);
        // One signal may stand for several waiting connections, hence the loop. The socket is the
        // context of its own handler, which therefore ends with it.
        QObject::connect(&m_servidor, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = m_servidor.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { this->responder(s); });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_servidor.serverPort()); }
    // Paths in order of arrival, still percent-encoded as the client sent them.
    QStringList pedidos;

private:
    // Runs for each chunk that arrives. Peeking leaves the bytes in the socket until the blank
    // line that ends the headers has come, so a split request is read whole on a later call. The
    // path is the second word: "GET /gama/logotipo.jpg HTTP/1.1" gives "/gama/logotipo.jpg".
    void responder(QTcpSocket *s)
    {
        const QByteArray pedido = s->peek(s->bytesAvailable());
        if (!pedido.contains("\r\n\r\n"))
            return;
        // Empties the socket, so that a further readyRead does not find the same headers and
        // answer twice.
        s->readAll();
        const QByteArray caminho = pedido.split(' ').value(1);
        pedidos << QString::fromLatin1(caminho);
        const auto [status, corpo] = m_responder(caminho);
        // The length tells the client where the body ends; a status other than 200 is sent with
        // the reason "Not Found".
        s->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Not Found") + "\r\nContent-Length: "
                 + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo);
        // Closes only after the pending bytes are written, so the reply is not cut short.
        s->disconnectFromHost();
    }

    // Being a QObject, it keeps the class from being copied or moved, which the handlers' captured
    // this relies on.
    QTcpServer m_servidor;
    std::function<Resposta(const QByteArray &)> m_responder;
};

// A one-colour picture encoded as JPEG; the tests tell logos apart by their size or their bytes.
QByteArray jpeg(int largura, int altura)
{
    QImage imagem(largura, altura, QImage::Format_RGB32);
    imagem.fill(QColor(0x20, 0x60, 0xa0));
    QByteArray bytes;
    QBuffer saida(&bytes);
    saida.open(QIODevice::WriteOnly);
    imagem.save(&saida, "JPEG", 90);
    return bytes;
}

// A missing file reads as empty bytes, so a comparison with a real logo fails instead of stopping
// the test.
QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RedeParceiroTest : public ::testing::Test {
protected:
    void SetUp() override { aplicacaoJanelas(); }
    // The static host goes first and the application second. A new cache is made on each call over
    // the same folder, so a second one can tell where the card's own stored its file.
    LogotipoCache cache(const ServidorHttp &estatico, const ServidorHttp &aplicacao) const
    {
        return LogotipoCache(pasta.filePath(QStringLiteral("cache")), {estatico.url(), aplicacao.url()});
    }
    QTemporaryDir pasta;
};

TEST_F(RedeParceiroTest, ACachedLogoIsShownWithoutAnyRequest)
{
    ServidorHttp estatico([](const QByteArray &) { return ServidorHttp::Resposta{200, jpeg(50, 20)}; });
    ServidorHttp aplicacao([](const QByteArray &) { return ServidorHttp::Resposta{200, {}}; });
    LogotipoCache logos = cache(estatico, aplicacao);
    // QFile does not create missing folders, so the cache's folder has to exist before the file is
    // opened.
    QDir().mkpath(pasta.filePath(QStringLiteral("cache")));
    QFile guardado(logos.Arquivo(11));
    ASSERT_TRUE(guardado.open(QIODevice::WriteOnly));
    // The stored logo is 100x50 and the server's 50x20, so the size shows which one was used.
    guardado.write(jpeg(100, 50));
    guardado.close();
    EXPECT_EQ(logos.GetLogoTipo(11, QStringLiteral("beta")).size(), QSize(100, 50)) << "the cached one, not the new one";
    EXPECT_TRUE(estatico.pedidos.isEmpty());
    EXPECT_TRUE(aplicacao.pedidos.isEmpty());
}

TEST_F(RedeParceiroTest, ALogoNobodyHasShowsThePlaceholderAndLeavesNoFile)
{
    ServidorHttp estatico([](const QByteArray &) { return ServidorHttp::Resposta{404, "nada"}; });
    ServidorHttp aplicacao([](const QByteArray &) { return ServidorHttp::Resposta{404, "nada"}; });
    TfrmRedeParceiro cartao(cache(estatico, aplicacao));
    cartao.GetLogoTipo(12, QStringLiteral("beta imóveis"));
    EXPECT_FALSE(cartao.LogotipoEncontrado());
    EXPECT_FALSE(cartao.ui().ImgLogotipo->pixmap().isNull()) << "the placeholder";
    EXPECT_FALSE(QFile::exists(cache(estatico, aplicacao).Arquivo(12)));
    // The space becomes %20 and the "ó" its two UTF-8 bytes, %C3%B3.
    EXPECT_EQ(estatico.pedidos, QStringList{"/beta%20im%C3%B3veis/logotipo.jpg"}) << "the account is one segment of the path";
    EXPECT_EQ(aplicacao.pedidos, QStringList{"/beta%20im%C3%B3veis/logotipo.jpg"});
    // Not fetched yet: the next call tries again.
    cartao.GetLogoTipo(12, QStringLiteral("beta imóveis"));
    EXPECT_EQ(estatico.pedidos.size(), 2);
}

TEST_F(RedeParceiroTest, ALogoTheApplicationMakesIsFetchedAfterwards)
{
    // The static host answers 404 until the application has been asked. The order is therefore
    // 404, application, then the logo: two requests to the first server and one to the second.
    bool feito = false;
    ServidorHttp estatico([&](const QByteArray &) { return feito ? ServidorHttp::Resposta{200, jpeg(80, 40)} : ServidorHttp::Resposta{404, {}}; });
    ServidorHttp aplicacao([&](const QByteArray &) {
        feito = true;
        return ServidorHttp::Resposta{200, "ok"};
    });
    TfrmRedeParceiro cartao(cache(estatico, aplicacao));
    cartao.GetLogoTipo(13, QStringLiteral("gama"));
    EXPECT_TRUE(cartao.LogotipoEncontrado());
    EXPECT_EQ(estatico.pedidos.size(), 2);
    EXPECT_EQ(aplicacao.pedidos.size(), 1);
    EXPECT_TRUE(QFile::exists(cache(estatico, aplicacao).Arquivo(13)));
}

TEST_F(RedeParceiroTest, BigLogosAreStoredReducedSmallOnesAsTheyCame)
{
    // 440x112 comes back as 110x28, a quarter of each side, both in the returned picture and in
    // the file.
    const QByteArray grande = jpeg(440, 112);
    const QByteArray pequeno = jpeg(80, 40);
    ServidorHttp estatico([&](const QByteArray &caminho) {
        return ServidorHttp::Resposta{200, caminho.startsWith("/grande") ? grande : pequeno};
    });
    ServidorHttp aplicacao([](const QByteArray &) { return ServidorHttp::Resposta{404, {}}; });
    LogotipoCache logos = cache(estatico, aplicacao);
    EXPECT_EQ(logos.GetLogoTipo(1, QStringLiteral("grande")).size(), QSize(110, 28));
    EXPECT_EQ(QImage::fromData(ler(logos.Arquivo(1))).size(), QSize(110, 28));
    EXPECT_EQ(logos.GetLogoTipo(2, QStringLiteral("pequeno")).size(), QSize(80, 40));
    // Compared byte for byte, because encoding the small logo again could keep its size and still
    // change it.
    EXPECT_EQ(ler(logos.Arquivo(2)), pequeno);
}

TEST_F(RedeParceiroTest, TheCardCallsItsCallerAndHidesWhenClosed)
{
    ServidorHttp estatico([](const QByteArray &) { return ServidorHttp::Resposta{404, {}}; });
    // No logo is asked for in this test, so one server can fill both places.
    TfrmRedeParceiro cartao(cache(estatico, estatico));
    QObject *chamado = nullptr;
    cartao.OnCriarProprosta = [&](QObject *sender) { chamado = sender; };
    cartao.ui().lblTitulo->setText(QStringLiteral("Este imóvel pertence a Rede Sul"));
    cartao.ui().btnProposta->setText(QStringLiteral("Fazer negócio"));
    cartao.ui().btnProposta->setIcon(cartao.imgList(0));
    QWidget icone;
    icone.setGeometry(100, 200, 24, 24);
    icone.show();
    cartao.PosicaoDefinir(&icone);
    // The card starts one icon width, 24, to the right of the icon's left edge and 52 above its
    // top: with the icon at (100, 200) that is (124, 148). Mapping the icon's corner keeps this
    // true if the window system puts it elsewhere.
    EXPECT_EQ(cartao.pos().x(), icone.mapToGlobal(QPoint(0, 0)).x() + 24);
    EXPECT_EQ(cartao.pos().y(), icone.mapToGlobal(QPoint(0, 0)).y() - 52);
    cartao.show();
    QTest::mouseClick(cartao.ui().btnProposta, Qt::LeftButton);
    // The callback must receive the card itself as sender, not the button that was clicked.
    EXPECT_EQ(chamado, &cartao);
    QTest::mouseClick(cartao.ui().btnFechar, Qt::LeftButton);
    EXPECT_FALSE(cartao.isVisible());
}

} // namespace
