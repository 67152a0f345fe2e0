// The postal-code lookup against a small HTTPS service on loopback.
#include "client/forms/Cep.h"
#include "tests/support/ServicoHttpsTeste.h"
#include "tests/support/JanelasTeste.h"

#include <QApplication>
#include <gtest/gtest.h>


namespace {

// Runs TCep against a local HTTPS service whose answers are stored by request path. This helper
// builds the JSON body; GetCep fetches it and leaves the parts in the object's public fields,
// returning false when there is no usable answer. The second test reads the service's request log
// to see what really went out.
QByteArray endereco(const char *logradouro, const char *cidade)
{
    // Both values go into one arg call, so a "%2" inside the street would not be replaced by the
    // city.
    return QStringLiteral(R"({"cep": "80010-000", "logradouro": "%1", "bairro": "Centro", "localidade": "%2", "uf": "PR"})")
        .arg(QString::fromUtf8(logradouro), QString::fromUtf8(cidade))
        .toUtf8();
}

TEST(Cep, StreetTypesCityAndState)
{
    aplicacaoJanelas();
    ServicoHttpsTeste servico;
    servico.respostas.insert("/ws/80010000/json/", endereco("Avenida Rua Nova", "Curitiba"));
    servico.respostas.insert("/ws/80020000/json/", endereco("Marechal Deodoro", "São José (Distrito)"));
    servico.respostas.insert("/ws/80030000/json/", endereco("Ruanda Avenida das Torres", "Curitiba"));
    // The service's own certificate is handed over as trusted; without it the connection is
    // refused, as the last case below shows.
    TCep cep(servico.host(), {servico.tls().certificate});

    struct Caso {
        const char *cep;
        const char *tipo, *endereco, *cidade;
    };
    // In the first row "Rua" is taken out of the middle, leaving "Avenida Nova". The second loses
    // the "(Distrito)" after the city.
    const Caso casos[] = {
        {"80010-000", "Rua", "Avenida Nova", "Curitiba"},            // Rua comes first in the list
        {"80020000", "", "Marechal Deodoro", "São José"},             // no type: the whole street
        {"80030000", "Avenida", "Ruanda das Torres", "Curitiba"},     // whole words only
    };
    // One object serves all rows, so the empty type in the second also proves that "Rua" from the
    // first was cleared.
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
    ServicoHttpsTeste servico;
    TCep cep(servico.host(), {servico.tls().certificate});
    EXPECT_FALSE(cep.GetCep(QStringLiteral("8001A000")));
    EXPECT_FALSE(cep.GetCep(QStringLiteral("800100001")));
    EXPECT_FALSE(cep.GetCep(QStringLiteral("../../x/")));
    // Wrong characters or a wrong length stop the lookup before any request is made.
    EXPECT_TRUE(servico.pedidos.isEmpty());

    EXPECT_FALSE(cep.GetCep(QStringLiteral("99999999"))); // the service closes without answering
    QStringList caminhos;
    for (const ServicoHttpsTeste::Pedido &pedido : servico.pedidos)
        caminhos.append(pedido.caminho);
    caminhos.removeDuplicates(); // the network layer may ask again after a closed connection
    EXPECT_EQ(caminhos, QStringList{"/ws/99999999/json/"});
    EXPECT_TRUE(cep.Endereco.isEmpty());

    TCep semConfianca(servico.host()); // a certificate nobody vouches for is refused
    // A good answer is ready under this path, so the failure can't come from a missing reply.
    servico.respostas.insert("/ws/80010000/json/", endereco("Rua XV", "Curitiba"));
    EXPECT_FALSE(semConfianca.GetCep(QStringLiteral("80010000")));
}

} // namespace
