#include "tests/server/services/finance/ServidorFinanceiroTeste.h"

#include "common/TextoCriptografar.h"
#include "server/core/SenhaHash.h"

namespace {

const QString SenhaConferir = QStringLiteral("TServidorContaCorrente.SenhaConferir");

class TServidorContaCorrenteSenhaTest : public ServidorFinanceiroTeste {};

// The account's password is checked on the server: the right one opens it, any other does not, an
// account without one is open.
TEST_P(TServidorContaCorrenteSenhaTest, TheRightPasswordOpensTheAccountAndNoOtherDoes)
{
    contaCorrenteCriar(1, {{"senha", SenhaHash::Gerar(QStringLiteral("cofre-42"))}});
    contaCorrenteCriar(2);
    auto c = clienteNovo();
    struct Caso {
        qint32 conta;
        const char *senha;
        bool abre;
    };
    for (const Caso &caso : {Caso{1, "cofre-42", true}, Caso{1, "cofre-43", false}, Caso{1, "", false},
                             Caso{1, "COFRE-42", false}, Caso{2, "", true}, Caso{2, "qualquer", true}}) {
        EXPECT_EQ(chamar(*c, SenhaConferir, caso.conta, QString::fromUtf8(caso.senha)).toBool(), caso.abre)
            << caso.conta << " " << caso.senha;
    }
    EXPECT_EQ(erro(*c, SenhaConferir, 99, QStringLiteral("x")), QStringLiteral("Conta corrente não encontrada."));
}

// A password stored by the old client (enciphered) opens the account once and is rewritten as a
// hash; a wrong one leaves it as it was.
TEST_P(TServidorContaCorrenteSenhaTest, AnOldEncipheredPasswordIsAcceptedOnceAndRewrittenAsAHash)
{
    const QString antiga = TextoCriptografar(QStringLiteral("cofre-42"), true);
    contaCorrenteCriar(1, {{"senha", antiga}});
    auto c = clienteNovo();
    EXPECT_FALSE(chamar(*c, SenhaConferir, 1, QStringLiteral("errada")).toBool());
    EXPECT_EQ(valor("SELECT senha FROM contacorrentes WHERE id = 1").toString(), antiga);
    EXPECT_FALSE(chamar(*c, SenhaConferir, 1, antiga).toBool()) << "the stored text itself is no password";
    EXPECT_TRUE(chamar(*c, SenhaConferir, 1, QStringLiteral("cofre-42")).toBool());
    const QString armazenada = valor("SELECT senha FROM contacorrentes WHERE id = 1").toString();
    EXPECT_TRUE(SenhaHash::EhHash(armazenada));
    EXPECT_TRUE(SenhaHash::Confere(QStringLiteral("cofre-42"), armazenada));
    EXPECT_TRUE(chamar(*c, SenhaConferir, 1, QStringLiteral("cofre-42")).toBool());
}

TAVREL_ON_BOTH_DATABASES(TServidorContaCorrenteSenhaTest);

} // namespace
