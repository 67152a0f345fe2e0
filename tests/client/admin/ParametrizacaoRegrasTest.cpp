// The set-up wizard's rules without a screen: card rates, lead days, state lists, the payment
// methods' document and the collection account each method needs.
#include "client/admin/ParametrizacaoRegras.h"
#include "common/MeiosPagamento.h"
#include "platform/core/Json.h"

#include <gtest/gtest.h>

namespace {

using namespace ParametrizacaoRegras;

// A fee typed, kept as its inside rate in the document's text and read back shows the fee typed.
TEST(ParametrizacaoRegrasTest, ACardFeeComesBackFromItsStoredInsideRate)
{
    // `cartao` is the fee as a percentage of what the customer pays, `dentro` the same fee as a
    // percentage of what is left after it.
    struct Caso {
        double cartao, dentro;
    };
    // The inside rate is fee / (100 - fee) * 100: 3.99 / 96.01 gives 4.1558, and 50 / 50 gives
    // 100. Zero has to survive as a real rate and not turn into "no value".
    for (const Caso &c : {Caso{3.99, 4.1558}, Caso{0, 0}, Caso{50, 100}}) {
        const std::optional<double> dentro = TaxaPorDentro(c.cartao);
        ASSERT_TRUE(dentro) << c.cartao;
        EXPECT_NEAR(*dentro, c.dentro, 0.00005) << c.cartao;
        // The trip goes through text because that is how the document keeps the rate. The
        // tolerance of 1e-9 means the text must carry many more decimals than the four compared
        // above, or 3.99 would not come back.
        const std::optional<double> lido = TaxaLer(TaxaTexto(*dentro));
        ASSERT_TRUE(lido) << TaxaTexto(*dentro).toStdString();
        EXPECT_NEAR(TaxaCartao(*lido), c.cartao, 1e-9) << c.cartao;
    }
    EXPECT_TRUE(TaxaTexto(*TaxaPorDentro(3.99)).startsWith(QStringLiteral("4,1558"))) << "the client's locale";
    // A fee of 100 would divide by 100 - 100 = 0, so the result is empty instead of infinite.
    EXPECT_FALSE(TaxaPorDentro(100)) << "nothing is left to charge the fee on";
    EXPECT_FALSE(TaxaLer(QStringLiteral("abc")));
}

TEST(ParametrizacaoRegrasTest, ABrokerIsWarnedBeforeALeadIsReleased)
{
    struct Caso {
        int notificar, disponibilizar, esperado;
    };
    // When the release days do not exceed the notice days, they become notice + 1: 10 and 7 give
    // 11, and the tie 7 and 7 gives 8. With 5 and 7 the order is already right and 7 stays. Zero
    // release days stay zero whatever the notice is.
    for (const Caso &c : {Caso{10, 7, 11}, Caso{7, 7, 8}, Caso{5, 7, 7}, Caso{0, 7, 7}, Caso{10, 0, 0}})
        EXPECT_EQ(PreCadastroDisponibilizarDias(c.notificar, c.disponibilizar), c.esperado) << c.notificar << " " << c.disponibilizar;
}

TEST(ParametrizacaoRegrasTest, TheStatesFollowTheCountry)
{
    // The result is tested before use elsewhere: a country without a list, like Portugal below,
    // gives no list at all, which differs from an empty one.
    EXPECT_EQ(Estados(QStringLiteral("Angola"))->size(), 18);
    EXPECT_EQ(Estados(QStringLiteral("Angola"))->first(), QStringLiteral("BGO"));
    EXPECT_EQ(Estados(QStringLiteral("Brasil"))->size(), 27);
    EXPECT_TRUE(Estados(QStringLiteral("Brasil"))->contains(QStringLiteral("PR")));
    EXPECT_FALSE(Estados(QStringLiteral("Portugal")));
}

// The document is filled where its objects are; a missing object is left missing, empty values
// become blanks, a backslash is kept (escaped as JSON escapes it) and the hidden "*****" travels
// back as it came, for the server to keep the stored secret.
TEST(ParametrizacaoRegrasTest, ThePaymentMethodsGoBackIntoTheDocumentWhereItHasThem)
{
    MeiosPagamentoTela m;
    m.pagSeguroHabilitar = true;
    m.pagSeguroEmail = QStringLiteral("caixa@horizonte.com.br");
    m.pagSeguroToken = QStringLiteral("tok\\123");
    m.pagSeguroTaxa = *TaxaPorDentro(3.99);
    m.pagSeguroContaCorrenteId = QStringLiteral("7");
    m.mercadoPagoClienteId = QStringLiteral("app-9");
    m.mercadoPagoClienteSecret = QStringLiteral("*****");
    // Mercado Pago is left disabled and without an account on purpose, so the checks below also
    // cover "Não" and the blank.
    m.torvanellHabilitar = true;

    const Json::Value completo = Json::parseObject(MeiosGravar(MeiosPagamento::DocumentoInicial(), m));
    const Json::Value &meios = completo["tavrel"]["meio_pagamentos"];
    EXPECT_EQ(meios["pagseguro"]["habilitar"], "Sim");
    EXPECT_EQ(meios["pagseguro"]["token"], "tok\\123");
    EXPECT_TRUE(Json::toQString(meios["pagseguro"]["taxa_juros"]).startsWith(QStringLiteral("4,1558")));
    EXPECT_EQ(meios["pagseguro"]["contacorrente_id"], "7");
    EXPECT_EQ(meios["mercado_pago"]["habilitar"], "Não");
    EXPECT_EQ(meios["mercado_pago"]["client_secret"], "*****");
    EXPECT_EQ(meios["mercado_pago"]["contacorrente_id"], " ") << "an empty value is a blank";
    EXPECT_EQ(meios["boleto_torvanell"]["habilitar"], "Sim");
    // Reading back with MeiosLer must undo the JSON escape exactly once; one backslash goes in and
    // one comes out.
    EXPECT_EQ(MeiosLer(MeiosGravar(MeiosPagamento::DocumentoInicial(), m)).pagSeguroToken, QStringLiteral("tok\\123"));

    // This document has no mercado_pago object, and its pagseguro object holds only `habilitar`,
    // so a missing object and a missing key are told apart.
    const QString semMercadoPago = QStringLiteral(
        "{\"outro\":1,\"tavrel\":{\"meio_pagamentos\":{\"pagseguro\":{\"habilitar\":\"Não\"},\"boleto_torvanell\":{\"habilitar\":\"Não\"}}}}");
    const Json::Value parcial = Json::parseObject(MeiosGravar(semMercadoPago, m));
    EXPECT_FALSE(parcial["tavrel"]["meio_pagamentos"].contains("mercado_pago")) << "no object is created";
    EXPECT_EQ(parcial["tavrel"]["meio_pagamentos"]["pagseguro"]["email"], "caixa@horizonte.com.br") << "a missing key is added";
    EXPECT_EQ(parcial["outro"], 1) << "the rest of the document stays";
    // Text that does not parse is returned untouched, so a damaged document is not replaced by a
    // fresh one.
    EXPECT_EQ(MeiosGravar(QStringLiteral("não é JSON"), m), QStringLiteral("não é JSON"));
}

TEST(ParametrizacaoRegrasTest, AnEnabledMethodWithoutCredentialsIsAskedAbout)
{
    MeiosPagamentoTela m;
    EXPECT_TRUE(MeiosIncompletos(m).isEmpty()) << "disabled methods need nothing";
    m.pagSeguroHabilitar = m.mercadoPagoHabilitar = true;
    m.pagSeguroEmail = QStringLiteral("caixa@horizonte.com.br");
    m.mercadoPagoClienteId = QStringLiteral("app-9");
    // The lists are compared in order, so Mercado Pago must be named before PagSeguro. Each method
    // still lacks its second credential here: the token for one, the secret for the other.
    EXPECT_EQ(MeiosIncompletos(m), (QStringList{QStringLiteral("Mercado Pago"), QStringLiteral("PagSeguro")}));
    m.pagSeguroToken = QStringLiteral("tok");
    m.mercadoPagoClienteSecret = QStringLiteral("*****");
    EXPECT_TRUE(MeiosIncompletos(m).isEmpty()) << "a hidden secret is a secret set";
}

TEST(ParametrizacaoRegrasTest, ACollectionAccountIsCreatedOrReactivatedOnlyForAnEnabledMethod)
{
    struct Caso {
        bool habilitado;
        const char *id;
        ContaSituacao conta;
        ContaAcao esperada;
    };
    // The pair is {existe, inativa}. The id " " counts as no id because MeiosGravar writes an
    // empty value as a blank. An unchecked method gives Manter even when its account is inactive.
    const Caso casos[] = {
        {true, "", {}, ContaAcao::Criar},
        {true, " ", {}, ContaAcao::Criar},
        {true, "9", {false, false}, ContaAcao::Criar},   // deleted
        {true, "9", {true, true}, ContaAcao::Reativar},  // inactive
        {true, "9", {true, false}, ContaAcao::Manter},
        {false, "", {}, ContaAcao::Manter},               // box unchecked
        {false, "9", {true, true}, ContaAcao::Manter},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ContaCobrancaAcao(c.habilitado, QString::fromLatin1(c.id), c.conta), c.esperada)
            << c.habilitado << " '" << c.id << "' " << c.conta.existe << c.conta.inativa;
}

} // namespace
