// A bank account's password is guessed no faster than a login's: wrong guesses wait longer and then
// lock the account's password for a while, whatever the session; the waits are per session too, and
// asking whether an account has a password (an empty one) is no guess.
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/LinhasFinanceiras.h"

#include "platform/rpc/client/RemoteError.h"
#include "server/core/LogsServidor.h"
#include "server/core/SenhaHash.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString Senha = QStringLiteral("senha-1234");
const QString SenhaConferir = QStringLiteral("TServidorContaCorrente.SenhaConferir");
const QString Bloqueada = QStringLiteral("Senha inválida!\r\nMuitas tentativas sem sucesso: aguarde alguns minutos para tentar novamente.");

class ContaCorrenteSenhaTentativasTest : public testing::TestWithParam<DatabaseKind> {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_MYSQL(GetParam());
        ConfiguracaoServidor configuracao;
        // Waits from the third failure on, a lock at the fifth, for two seconds.
        configuracao.login = {2, std::chrono::milliseconds(200), std::chrono::milliseconds(400), 5, std::chrono::milliseconds(2000)};
        servidor = std::make_unique<ServidorAgenciaTeste>(GetParam(), configuracao);
        UsuarioTesteCriar(servidor->banco(), 2, QStringLiteral("JOSE"), Senha);
        // The accounts' screen's rights are his (an administrator's rows say "Sim").
        servidor->banco().execute(QStringLiteral("UPDATE usuarios SET administrador = 'Sim' WHERE id = 2"));
        contaCorrenteCriar(servidor->banco(), 1, {{"senha", SenhaHash::Gerar(QStringLiteral("cofre-42"))}});
        contaCorrenteCriar(servidor->banco(), 2, {{"senha", SenhaHash::Gerar(QStringLiteral("caixa-77"))}});
    }
    std::unique_ptr<RemoteConnection> logar() { return std::move(servidor->logar(QStringLiteral("JOSE"), Senha).conexao); }
    // The answer ("Sim"/"Não") or the server's refusal, and how long it took.
    static QString conferir(RemoteConnection &c, qint32 conta, const QString &senha, qint64 *ms = nullptr)
    {
        QElapsedTimer relogio;
        relogio.start();
        QString r;
        try {
            r = c.callWith(SenhaConferir, conta, senha).last().toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
        } catch (const RemoteError &e) {
            r = e.serverMessage();
        }
        if (ms)
            *ms = relogio.elapsed();
        return r;
    }

    std::unique_ptr<ServidorAgenciaTeste> servidor;
};

TEST_P(ContaCorrenteSenhaTentativasTest, WrongGuessesWaitThenLockTheAccountInEverySession)
{
    auto primeira = logar();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(conferir(*primeira, 1, QString()), QStringLiteral("Não")) << "only whether it has a password: not counted";
    qint64 ms[4] = {};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(conferir(*primeira, 1, QStringLiteral("errada-%1").arg(i), &ms[i]), QStringLiteral("Não")) << i;
    EXPECT_GE(ms[2], 200) << "the third guess waits";
    EXPECT_GE(ms[3], 400) << "and the next one longer";
    auto outra = logar();
    EXPECT_EQ(conferir(*outra, 1, QStringLiteral("errada-4")), QStringLiteral("Não")) << "another session goes on counting";
    EXPECT_EQ(conferir(*outra, 1, QStringLiteral("cofre-42")), Bloqueada) << "locked: not even the right password";
    EXPECT_EQ(conferir(*primeira, 2, QStringLiteral("caixa-77")), QStringLiteral("Sim")) << "another account is not locked";

    QThread::msleep(2100);
    EXPECT_EQ(conferir(*outra, 1, QStringLiteral("cofre-42")), QStringLiteral("Sim")) << "the lock ends";
    QFile log(QDir(servidor->pastaLogs()).filePath(QString::fromLatin1(LogsServidor::ArquivoSeguranca)));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString linhas = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(linhas.contains(QStringLiteral("Senha da conta corrente ")) && linhas.contains(QStringLiteral("/1 bloqueada por 2 s")))
        << linhas.toStdString();
}

TAVREL_ON_BOTH_DATABASES(ContaCorrenteSenhaTentativasTest);

} // namespace
