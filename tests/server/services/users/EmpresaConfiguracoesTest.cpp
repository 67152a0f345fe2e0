// The settings row of the set-up wizard on a real server, both databases: the payment methods'
// credentials never reach a client, come back as the marker and keep what is stored; every change
// through the wizard's provider, and a change of the company's identity through any provider, is an
// administrator's or an authorised session's.
#include "tests/server/services/users/DireitosTeste.h"

#include "common/MeiosPagamento.h"

#include <gtest/gtest.h>

namespace {

const QString Documento = QStringLiteral(
    "{\"tavrel\":{\"meio_pagamentos\":{\"pagseguro\":{\"habilitar\":\"Sim\",\"email\":\"caixa@horizonte.com.br\",\"token\":\"tok-123\","
    "\"taxa_juros\":\"4,1558\",\"contacorrente_id\":\"1\"},\"mercado_pago\":{\"habilitar\":\"Não\",\"client_id\":\"app-9\","
    "\"client_secret\":\"sec\\\\456\",\"taxa_juros\":\" \",\"contacorrente_id\":\" \"},\"boleto_torvanell\":{\"habilitar\":\"Não\"}}}}");

class EmpresaConfiguracoesTest : public DireitosTeste {
protected:
    void SetUp() override
    {
        DireitosTeste::SetUp();
        if (IsSkipped())
            return;
        joseEAnaCriar();
        banco().execute(QStringLiteral("UPDATE parametrizacaos SET configuracoes = :c WHERE id = 1"), {{QStringLiteral("c"), Documento}});
    }
    // The row's CONFIGURACOES as a client gets it: with the rows or, deferred, on its own request.
    QString lida(RemoteConnection &c, const QString &modulo, const QString &provider)
    {
        const OpenAnswer lidos = abrir(c, modulo, provider);
        const int campo = lidos.packet.fieldIndex(QStringLiteral("configuracoes"));
        const QString nome = lidos.packet.fields[campo].name;
        if (!lidos.deferredBlobs.contains(nome, Qt::CaseInsensitive))
            return lidos.packet.rows.value(0).value(campo).toString();
        const QString chave = lidos.packet.fields[lidos.packet.fieldIndex(QStringLiteral("id"))].name;
        return BlobsAnswer::fromCbor(c.providerRequest(modulo, provider, ProviderOp::Blobs, BlobsRequest{{{chave, 1}}, {nome}}.toCbor()))
            .values.value(nome)
            .toString();
    }
    QString armazenada() { return valor("SELECT configuracoes FROM parametrizacaos WHERE id = 1").toString(); }
    // A change of the row through the wizard's provider.
    QString alterar(RemoteConnection &c, const QVariantMap &valores)
    {
        return recusa([&] {
            const OpenAnswer lidos = abrir(c, "TDM", "dspEmpresa");
            Delta d;
            d.fields = lidos.packet.fields;
            d.records.append(alteracao(d, lidos.packet.rows.value(0), valores));
            const ApplyAnswer r = gravar(c, "TDM", "dspEmpresa", d);
            EXPECT_TRUE(r.errors.isEmpty()) << (r.errors.isEmpty() ? std::string() : r.errors.first().message.toStdString());
        });
    }
};

TEST_P(EmpresaConfiguracoesTest, PaymentCredentialsTravelMaskedAndTheMarkerKeepsThem)
{
    auto ana = logar(QStringLiteral("ANA"));
    for (const auto &[modulo, provider] : {std::pair{"TDM", "dspEmpresa"}, std::pair{"TDMO", "dspConfiguracoes"}}) {
        const QString vista = lida(*ana, QString::fromLatin1(modulo), QString::fromLatin1(provider));
        EXPECT_FALSE(vista.contains(QStringLiteral("tok-123"))) << provider;
        EXPECT_FALSE(vista.contains(QStringLiteral("456"))) << provider;
        EXPECT_EQ(MeiosPagamento::Valor(vista, MeiosPagamento::PagSeguro, QStringLiteral("token")), QStringLiteral("*****")) << provider;
        EXPECT_EQ(MeiosPagamento::Valor(vista, MeiosPagamento::PagSeguro, QStringLiteral("email")), QStringLiteral("caixa@horizonte.com.br"));
    }

    // The wizard writes back what it showed with one value changed: the credentials stay as stored.
    QString escrita = lida(*ana, QStringLiteral("TDM"), QStringLiteral("dspEmpresa"));
    Json::Value doc = Json::parseObject(escrita);
    MeiosPagamento::ValorDefinir(doc, MeiosPagamento::PagSeguro, QStringLiteral("email"), QStringLiteral("financeiro@horizonte.com.br"));
    EXPECT_EQ(alterar(*ana, {{"configuracoes", Json::dump(doc)}}), QStringLiteral("(aceita)"));
    EXPECT_EQ(MeiosPagamento::Valor(armazenada(), MeiosPagamento::PagSeguro, QStringLiteral("token")), QStringLiteral("tok-123"));
    EXPECT_EQ(MeiosPagamento::Valor(armazenada(), MeiosPagamento::MercadoPago, QStringLiteral("client_secret")), QStringLiteral("sec\\456"));
    EXPECT_EQ(MeiosPagamento::Valor(armazenada(), MeiosPagamento::PagSeguro, QStringLiteral("email")), QStringLiteral("financeiro@horizonte.com.br"));

    // A new credential typed in its place is stored as typed, a backslash included.
    MeiosPagamento::ValorDefinir(doc, MeiosPagamento::PagSeguro, QStringLiteral("token"), QStringLiteral("novo\\tok"));
    EXPECT_EQ(alterar(*ana, {{"configuracoes", Json::dump(doc)}}), QStringLiteral("(aceita)"));
    EXPECT_EQ(MeiosPagamento::Valor(armazenada(), MeiosPagamento::PagSeguro, QStringLiteral("token")), QStringLiteral("novo\\tok"));
}

TEST_P(EmpresaConfiguracoesTest, TheCompanysSettingsAreAnAdministratorsToChange)
{
    const QString SoAdministradores = QStringLiteral("Somente 'Usuários Administradores' podem alterar as configurações da empresa.");
    auto jose = logar(QStringLiteral("JOSE"));
    EXPECT_EQ(alterar(*jose, {{"empresanomerazao", "Outra Imobiliária"}}), SoAdministradores);
    EXPECT_EQ(alterar(*jose, {{"locacaodiasconcedido", 5}}), SoAdministradores) << "any change through the wizard's provider";
    EXPECT_NE(valor("SELECT empresanomerazao FROM parametrizacaos WHERE id = 1").toString(), QStringLiteral("Outra Imobiliária"));
    jose->callWith(QStringLiteral("TServidorConfiguracao.UsuarioAutorizar"), QStringLiteral("ANA"), Senha, QStringLiteral("Administrador"));
    EXPECT_EQ(alterar(*jose, {{"empresanomerazao", "Outra Imobiliária"}}), QStringLiteral("(aceita)"));
    EXPECT_EQ(valor("SELECT empresanomerazao FROM parametrizacaos WHERE id = 1").toString(), QStringLiteral("Outra Imobiliária"));
}

TAVREL_ON_BOTH_DATABASES(EmpresaConfiguracoesTest);

} // namespace
