#include "common/MeiosPagamento.h"

#include <gtest/gtest.h>

namespace {

using namespace MeiosPagamento;

// The document a database starts with holds every method, disabled, its values blank.
TEST(MeiosPagamentoTest, TheInitialDocumentHoldsEveryMethodDisabled)
{
    const QString inicial = DocumentoInicial();
    for (const QString &metodo : {PagSeguro, MercadoPago, BoletoTorvanell})
        EXPECT_EQ(Valor(inicial, metodo, QStringLiteral("habilitar")), QStringLiteral("Não")) << metodo.toStdString();
    EXPECT_EQ(Valor(inicial, PagSeguro, QStringLiteral("token")), QString()) << "a blank reads as empty";
    Json::Value doc = Json::parseObject(inicial);
    EXPECT_EQ(Json::dump(doc), inicial);
}

// Values set where their method is; a backslash survives as typed (standard escaping), an empty
// value is stored as a blank, and a method the document lacks is left alone.
TEST(MeiosPagamentoTest, ValuesAreSetOnlyWhereTheirMethodIs)
{
    Json::Value doc = Json::parseObject(DocumentoInicial());
    EXPECT_TRUE(ValorDefinir(doc, PagSeguro, QStringLiteral("token"), QStringLiteral("a\\b\"c")));
    EXPECT_TRUE(ValorDefinir(doc, MercadoPago, QStringLiteral("client_id"), QString()));
    EXPECT_FALSE(ValorDefinir(doc, QStringLiteral("outro"), QStringLiteral("token"), QStringLiteral("x")));
    const QString texto = Json::dump(doc);
    EXPECT_EQ(Valor(texto, PagSeguro, QStringLiteral("token")), QStringLiteral("a\\b\"c"));
    EXPECT_TRUE(texto.contains(QStringLiteral("\"client_id\":\" \"")));
    EXPECT_FALSE(texto.contains(QStringLiteral("outro")));
    EXPECT_EQ(Valor(QStringLiteral("não é JSON"), PagSeguro, QStringLiteral("token")), QString());
    EXPECT_EQ(Valor(QString(), PagSeguro, QStringLiteral("token")), QString());
}

// Hidden only when set; the marker written back takes what is stored, a new value stays.
TEST(MeiosPagamentoTest, SecretsAreHiddenAndKept)
{
    Json::Value doc = Json::parseObject(DocumentoInicial());
    ValorDefinir(doc, PagSeguro, QStringLiteral("token"), QStringLiteral("tok-123"));
    const QString armazenado = Json::dump(doc);
    const QString oculto = SegredosOcultar(armazenado);
    EXPECT_EQ(Valor(oculto, PagSeguro, QStringLiteral("token")), QStringLiteral("*****"));
    EXPECT_EQ(Valor(oculto, MercadoPago, QStringLiteral("client_secret")), QString()) << "a blank one is not marked";
    EXPECT_EQ(SegredosManter(oculto, armazenado), armazenado);

    Json::Value novo = Json::parseObject(oculto);
    ValorDefinir(novo, MercadoPago, QStringLiteral("client_secret"), QStringLiteral("sec-9"));
    const QString mantido = SegredosManter(Json::dump(novo), armazenado);
    EXPECT_EQ(Valor(mantido, PagSeguro, QStringLiteral("token")), QStringLiteral("tok-123"));
    EXPECT_EQ(Valor(mantido, MercadoPago, QStringLiteral("client_secret")), QStringLiteral("sec-9"));
    EXPECT_EQ(SegredosOcultar(QStringLiteral("texto livre")), QStringLiteral("texto livre"));
}

} // namespace
