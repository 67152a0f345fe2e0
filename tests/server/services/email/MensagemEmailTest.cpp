// The message the server builds from the desktop's: address lists, header texts, the mail server's
// address; the sending itself is tested with the composer against a mail server of the test's own.
#include "platform/core/Errors.h"
#include "server/services/email/MensagemEmail.h"
#include "server/services/email/SmtpEnvio.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Joins the decoded payloads of the encoded words and drops whatever stands between them, such as
// folds or a plain address, so a header without encoded words gives an empty text. Each word is
// turned from UTF-8 on its own: a character cut in two by a word's end would come out as
// replacement characters and fail the comparison.
QString decodificar(const QByteArray &cabecalho)
{
    QString saida;
    static const QRegularExpression palavra(QStringLiteral(R"(=\?UTF-8\?B\?([^?]*)\?=)"));
    QRegularExpressionMatchIterator it = palavra.globalMatch(QString::fromLatin1(cabecalho));
    while (it.hasNext())
        saida += QString::fromUtf8(QByteArray::fromBase64(it.next().captured(1).toLatin1()));
    return saida;
}

TEST(EnderecosLer, ListsSeparatedBySemicolonsWithNamesAndEmptyItems)
{
    // Empty items leave no entry, wherever they stand in the list. A comma within a quoted name
    // belongs to the name, and the quotes themselves are dropped.
    struct {
        const char *lista;
        QList<EnderecoEmail> enderecos;
    } casos[] = {
        {"", {}},
        {" ; ;", {}},
        {"ana@x.com.br", {{"", "ana@x.com.br"}}},
        {"ana@x.com.br;;bruno@y.com", {{"", "ana@x.com.br"}, {"", "bruno@y.com"}}},
        {" Ana Souza <ana@x.com.br> ; \"Lima, Bruno\" <bruno@y.com>", {{"Ana Souza", "ana@x.com.br"}, {"Lima, Bruno", "bruno@y.com"}}},
        {"José Ávila <jose@x.com>;carla@z.org;", {{"José Ávila", "jose@x.com"}, {"", "carla@z.org"}}},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(EnderecosLer(QString::fromUtf8(caso.lista)), caso.enderecos) << caso.lista;
}

TEST(EnderecosLer, WhatIsNoAddressIsRefusedNamingIt)
{
    // A line break inside an address or a name would start a header of its own, here a hidden
    // copy. The comma does not separate addresses, so two joined by one are refused as a single
    // bad item.
    for (const char *invalido : {"ana", "ana@", "@x.com", "ana @x.com", "a@b@c.com", "ana@x.com\r\nBcc: todos@x.com", "ana@x.com, bruno@x.com",
                                 "Nome\r\nBcc: x <ana@x.com>", "<>"}) {
        try {
            EnderecosLer(QString::fromLatin1(invalido));
            // Reached only when nothing was thrown; it records the failure without ending the
            // test, so the remaining texts are still tried.
            ADD_FAILURE() << "accepted: " << invalido;
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Endereço de e-mail inválido: "))) << e.message().toStdString();
        }
    }
}

TEST(CabecalhoTexto, PlainAsciiAsItIsOtherTextAsShortEncodedWords)
{
    EXPECT_EQ(CabecalhoTexto(QStringLiteral("Recibo de maio")), "Recibo de maio");
    EXPECT_EQ(CabecalhoTexto(QString()), "");
    // The house emoji takes two QString units and four UTF-8 bytes, a character that splitting
    // into words could cut. The last text is plain ASCII, but its line break has to be encoded
    // too.
    const QString textos[] = {QStringLiteral("Locação"), QStringLiteral("Proposta de locação — apartamento nº 12, 3º andar ✓ 🏠 com vista"),
                              QStringLiteral("Linha um\r\nBcc: intruso@x.com")};
    for (const QString &texto : textos) {
        const QByteArray cabecalho = CabecalhoTexto(texto);
        for (const QByteArray &linha : cabecalho.split('\n')) {
            // An encoded word may have at most 75 characters; trimming first takes off the blank
            // that marks a folded line.
            EXPECT_LE(linha.trimmed().size(), 75) << linha.toStdString();
            EXPECT_TRUE(linha.trimmed().startsWith("=?UTF-8?B?")) << "every line goes on as a folded header";
        }
        // CR and LF each become one space, so "um\r\nBcc" is expected back as "um", two spaces and
        // "Bcc", all on one line.
        QString esperado = texto;
        esperado.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        EXPECT_EQ(decodificar(cabecalho), esperado);
    }
}

TEST(CabecalhoEndereco, NamesQuotedOrEncoded)
{
    EXPECT_EQ(CabecalhoEndereco({"", "a@x.com"}), "a@x.com");
    // Quotes inside the name are escaped with a backslash, so they don't end the quoted name
    // early.
    EXPECT_EQ(CabecalhoEndereco({"Ana \"Souza\"", "a@x.com"}), "\"Ana \\\"Souza\\\"\" <a@x.com>");
    const QByteArray acentuado = CabecalhoEndereco({"Imobiliária Acme", "c@x.com"});
    // Only the name is encoded; the address follows it as plain text, which decodificar leaves out
    // below.
    EXPECT_TRUE(acentuado.endsWith(" <c@x.com>"));
    EXPECT_EQ(decodificar(acentuado), QStringLiteral("Imobiliária Acme"));
}

TEST(SmtpEndereco, PortTwentyFiveUnlessTheRowSaysOtherwiseAndTlsFromTheStartOn465)
{
    // Port texts that are empty, zero, negative, not a number or above 65535 fall back to 25.
    // Blanks around host and port are dropped, and an IPv6 host goes in brackets to keep its
    // colons apart from the one before the port.
    struct {
        const char *host, *porta, *url;
    } casos[] = {{"smtp.x.com", "", "smtp://smtp.x.com:25"},    {"smtp.x.com", "0", "smtp://smtp.x.com:25"},
                 {"smtp.x.com", "-5", "smtp://smtp.x.com:25"},  {"smtp.x.com", "abc", "smtp://smtp.x.com:25"},
                 {"smtp.x.com", "587", "smtp://smtp.x.com:587"}, {" smtp.x.com ", " 465 ", "smtps://smtp.x.com:465"},
                 {"::1", "2525", "smtp://[::1]:2525"},           {"smtp.x.com", "70000", "smtp://smtp.x.com:25"}};
    for (const auto &caso : casos)
        EXPECT_EQ(SmtpEndereco(QString::fromLatin1(caso.host), QString::fromLatin1(caso.porta)), caso.url) << caso.host << caso.porta;
}

TEST(MensagemEmail, TheDesktopsMessageAndAttachmentsAreReadOrRefused)
{
    DataPacket anexos;
    anexos.fields = {{"NOME", FieldType::String, 255}, {"TIPO", FieldType::String, 100}, {"CONTEUDO", FieldType::Blob}};
    // The first byte is not valid UTF-8 by itself, so the comparison of the content below would
    // fail if it were passed through text.
    anexos.rows = {{QStringLiteral("planta.png"), QStringLiteral("image/png"), QByteArray("\x89PNG")}};
    const MensagemEmail m = MensagemEmail::ler(
        QStringLiteral(R"({"to":"a@x.com; ;b@x.com","cc":"","bcc":"c@x.com","reply-to":"r@x.com","subject":"Olá","html":"<p>oi</p>"})"),
        anexos);
    EXPECT_EQ(m.para.size(), 2);
    EXPECT_EQ(m.comCopiaOculta.first().endereco, "c@x.com");
    EXPECT_EQ(m.assunto, QStringLiteral("Olá"));
    // An ASSERT, because first() on the next line needs a list that is not empty.
    ASSERT_EQ(m.anexos.size(), 1);
    EXPECT_EQ(m.anexos.first().conteudo, QByteArray("\x89PNG"));

    // Gives the refusal's message, or an empty text when the message was accepted; without a
    // second argument there are no attachments.
    const auto recusa = [](const QString &json, const DataPacket &pacote = {}) {
        try {
            MensagemEmail::ler(json, pacote);
        } catch (const AppError &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(recusa(QStringLiteral(R"({"to":" ; ","subject":"x"})")), "Informe ao menos um destinatário para o e-mail.");
    EXPECT_EQ(recusa(QStringLiteral("não é json")), "A mensagem de e-mail não está no formato esperado.");
    EXPECT_EQ(recusa(QStringLiteral(R"({"to":["a@x.com"]})")), "A mensagem de e-mail traz \"to\" em formato inválido.");
    // The fields set above still describe this row. The line break in its type would add a header
    // to the attachment's part, and the refusal names the attachment.
    anexos.rows = {{QStringLiteral("a.txt"), QStringLiteral("text/plain\r\nX-Intruso: 1"), QByteArray("x")}};
    EXPECT_TRUE(recusa(QStringLiteral(R"({"to":"a@x.com"})"), anexos).startsWith("Tipo inválido para o anexo a.txt"));
}

} // namespace
