/*
 * Feeds hostile JSON texts to server methods and checks that the server survives. The documents
 * come from one list and the readers from another, and the test crosses them: 8 readers by 7
 * documents, 56 calls for each database kind. After each call an ordinary request proves that the
 * process still answers, so a crash is pinned to the reader and document that caused it. A last
 * pass fixes the exact error message that the report jobs give for the deepest document.
 */
#include "tests/server/services/ServicoTeste.h"

#include "platform/core/Json.h"

#include <functional>

namespace {

// The JSON texts a logged-in user or the web backend can hand the server: nested far past any
// limit, very wide, cut short, not UTF-8, with a member twice.
QList<std::pair<const char *, QByteArray>> documentos()
{
    // Valid JSON that is large without being deep: 200,000 times "1," and a closing "1]" make
    // 200,001 elements in 400,003 bytes. The last element is added apart so that no comma stands
    // before the bracket.
    QByteArray largo = "[";
    for (int i = 0; i < 200000; ++i)
        largo += "1,";
    largo += "1]";
    return {
        {"100000 nested lists", QByteArray(100000, '[') + QByteArray(100000, ']')},
        {"70000 nested objects", QByteArray("{\"a\":").repeated(70000) + "1" + QByteArray(70000, '}')},
        {"a wide list", largo},
        {"cut short", "{\"Conta\": \"acme\", \"DataInicial\": [1, {\"x\""},
        {"not UTF-8", "{\"Conta\": \"\xff\xfe\xfd\"}"},
        {"a member twice", "{\"Conta\": \"acme\", \"Conta\": {\"a\": [1]}}"},
        {"empty", ""},
    };
}

class LeitoresJsonTest : public ServicoTeste {
protected:
    // The server still answers, on a new session as on the old one.
    void vivo(const char *leitor, const char *documento)
    {
        EXPECT_FALSE(resultado<QString>(QStringLiteral("TServidorUtils.ServidorHora")).isEmpty()) << leitor << " / " << documento;
    }
};

// Every JSON reader the server exposes, fed each document: an error or an answer, never a crash.
TEST_P(LeitoresJsonTest, DeepWideAndMalformedDocumentsCrashNoReader)
{
    // Each entry hides its reader's signature behind one function taking the text. `erro` turns a
    // RemoteError into a returned message, ignored here because refusing and accepting are both
    // fine; another kind of exception still ends the test.
    const QList<std::pair<const char *, std::function<void(const QString &)>>> leitores = {
        {"slip job", [&](const QString &t) { erro(QStringLiteral("TServidorRelatorioBoleto.ProcessamentoPreparar"), t); }},
        {"receipt job", [&](const QString &t) { erro(QStringLiteral("TServidorRelatorioRecibo.ProcessamentoPreparar"), t); }},
        {"payout job", [&](const QString &t) { erro(QStringLiteral("TServidorRelatorioRepasse.ProcessamentoPreparar"), t); }},
        {"declaration job", [&](const QString &t) { erro(QStringLiteral("TServidorRelatorioDimob.ProcessamentoPreparar"), t); }},
        {"e-mail", [&](const QString &t) { erro(QStringLiteral("TServidorEmail.Enviar"), t, DataPacket()); }},
        {"user settings", [&](const QString &t) { erro(QStringLiteral("TServidorUsuario.AtualizacaoExibir"), true, qint32(1), t); }},
        {"finance record", [&](const QString &t) { erro(QStringLiteral("TServidorEventoLocacao.GerarContaReceberPagar"), t); }},
        {"customer area", [&](const QString &t) {
             // This reader is reached over HTTP with the backend's credential instead of MARIA's
             // session, so it needs a client of its own. An HTTP error status passes too; only
             // status 0 fails.
             HttpTestClient web(QStringLiteral("127.0.0.1"), portaHttp());
             web.setBasicAuth(QStringLiteral("acme|backend|clientearea"), CredencialBackend);
             EXPECT_NE(web.post("/datasnap/rest/TServidorClienteArea/ParcelaBaixar", t.toUtf8()).status, 0) << "answered";
         }},
    };
    for (const auto &[leitor, ler] : leitores)
        for (const auto &[documento, texto] : documentos()) {
            ler(QString::fromUtf8(texto));
            vivo(leitor, documento);
        }
    // Index 0 is the 100,000 nested lists, so that entry must stay first in `documentos`.
    for (const char *classe : {"TServidorRelatorioBoleto", "TServidorRelatorioRecibo", "TServidorRelatorioRepasse", "TServidorRelatorioDimob"})
        EXPECT_EQ(erro(QStringLiteral("%1.ProcessamentoPreparar").arg(QLatin1String(classe)), QString::fromUtf8(documentos()[0].second)),
                  QStringLiteral("Erro ao ler os parâmetros"))
            << classe << ": as deep as the REST bridge reads";
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(LeitoresJsonTest);

} // namespace
