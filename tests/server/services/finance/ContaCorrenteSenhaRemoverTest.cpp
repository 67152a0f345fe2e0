// Removing an account's password: only with the password itself and the right to change accounts;
// anything refused leaves the stored hash as it was.
#include "tests/server/services/users/DireitosTeste.h"
#include "tests/support/LinhasFinanceiras.h"

#include "server/core/SenhaHash.h"

namespace {

const QString SenhaRemover = QStringLiteral("TServidorContaCorrente.SenhaRemover");
const QString SenhaConferir = QStringLiteral("TServidorContaCorrente.SenhaConferir");

class ContaCorrenteSenhaRemoverTest : public DireitosTeste {
protected:
    // Read straight from the table, not through the server, so the test sees what a refused call
    // really left stored.
    QVariant senhaArmazenada() { return valor("SELECT senha FROM contacorrentes WHERE id = 1"); }
};

TEST_P(ContaCorrenteSenhaRemoverTest, OnlyThePasswordAndTheRightToChangeAccountsRemoveIt)
{
    usuarioCriar(2, "JOSE", false);
    usuarioCriar(3, "LUIS", false);
    telasCompletar();
    // The two users are set up alike except for this right, so JOSE's refusal with the correct
    // password can only come from it.
    usuarioDireitos(2, "Contas", "ALTERACAO", "Não");
    usuarioDireitos(3, "Contas", "ALTERACAO", "Sim");
    const QString hash = SenhaHash::Gerar(QStringLiteral("cofre-42"));
    contaCorrenteCriar(banco(), 1, {{"senha", hash}});

    struct Caso {
        const char *login;
        const char *senha;
        const char *recusa; // empty: removed
    };
    // The accepted removal has to come last: the refusals before it need the hash still in place,
    // both to be refused for their own reason and to be compared with it.
    const Caso casos[] = {
        {"JOSE", "cofre-42", "Não há permissão para 'alteração' de registros!"},
        {"LUIS", "cofre-43", "Senha inválida!\r\nA senha desta conta corrente não foi removida."},
        {"LUIS", "", "Senha inválida!\r\nA senha desta conta corrente não foi removida."},
        {"LUIS", "cofre-42", ""},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.login) + " " + caso.senha);
        auto c = logar(QString::fromLatin1(caso.login));
        EXPECT_EQ(erro(*c, SenhaRemover, 1, QString::fromUtf8(caso.senha)), QString::fromUtf8(caso.recusa));
        if (*caso.recusa) {
            EXPECT_EQ(senhaArmazenada().toString(), hash);
        }
    }
    // Null and an empty text both count as having no password.
    EXPECT_TRUE(senhaArmazenada().isNull() || senhaArmazenada().toString().isEmpty());
    auto c = clienteNovo();
    // An empty password is accepted only because the removal above succeeded.
    EXPECT_TRUE(chamar(*c, SenhaConferir, 1, QString()).toBool()) << "the account opens without a password";
    // No account 99 was created, so the answer is about the account and not about the password.
    EXPECT_EQ(erro(*c, SenhaRemover, 99, QString()), QStringLiteral("Conta corrente não encontrada."));
}

TAVREL_ON_BOTH_DATABASES(ContaCorrenteSenhaRemoverTest);

} // namespace
