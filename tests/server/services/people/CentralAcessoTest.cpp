// The relationship centre's inbox is the centre's screen: each user reads his own inbox, and marking a
// note read asks for "Alteração" on the centre, whatever the client sends.
#include "tests/server/services/users/DireitosTeste.h"

#include "platform/packet/Delta.h"
#include "tests/support/DeltaRegistros.h"

namespace {

// Checks that a user reads his relationship centre inbox whatever his rights there, while marking
// a note read needs ALTERACAO. SetUp stores a note and its delivery to user 2, both numbered 70;
// the test then walks four combinations of the two rights, opening the inbox in a new session,
// sending the row back changed, and reading the table to see whether the change was stored.
class CentralAcessoTest : public DireitosTeste {
protected:
    void SetUp() override
    {
        DireitosTeste::SetUp();
        usuarioCriar(2, "JOSE", false);
        telasCompletar();
        banco().execute("INSERT INTO anotacaos (id, assunto, descricao, usuario_id, privado, status) "
                        "VALUES (70, 'Retornar ligação', 'Cliente pediu retorno', 1, 'Não', 'Aberta')");
        banco().execute("INSERT INTO anotacao_enviados (id, anotacao_id, usuario_id, lido) VALUES (70, 70, 2, 'Não')");
    }
};

TEST_P(CentralAcessoTest, TheInboxFollowsTheCentresRights)
{
    struct Caso {
        const char *consulta, *alteracao;
        const char *leitura; // "(aceita)" or the refusal
        const char *marcar;  // the same for marking the note read; null when the read was refused
    };
    const Caso casos[] = {
        {"Não", "Não", "(aceita)", "Não há permissão para 'alteração' de registros!"},
        {"Sim", "Não", "(aceita)", "Não há permissão para 'alteração' de registros!"},
        {"Não", "Sim", "(aceita)", "(aceita)"},
        {"Sim", "Sim", "(aceita)", "(aceita)"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.consulta) + "/" + caso.alteracao);
        // The cases share this row and an accepted one leaves it 'Sim'. Without the reset the
        // fourth case would start from the third's 'Sim' and pass even if its own write did
        // nothing.
        banco().execute("UPDATE anotacao_enviados SET lido = 'Não' WHERE id = 70");
        usuarioDireitos(2, "Central de Relacionamento", "CONSULTA", QString::fromUtf8(caso.consulta));
        usuarioDireitos(2, "Central de Relacionamento", "ALTERACAO", QString::fromUtf8(caso.alteracao));
        // The login follows the two grants, so this session cannot carry over rights from the
        // previous case.
        auto jose = logar("JOSE");
        DataPacket notas;
        EXPECT_EQ(recusa([&] { notas = abrir(*jose, "TDMA", "MdspCentralRelacionamento").packet; }), QString::fromUtf8(caso.leitura));
        if (!caso.marcar)
            continue;
        // Gives an empty list when delivery 70 is missing, so the assertion below stops the test
        // before a delta is built from no row.
        const QVariantList linha = [&] {
            for (const QVariantList &l : notas.rows)
                if (l.value(notas.fieldIndex("ANOTACAO_ENVIADO_ID")).toInt() == 70)
                    return l;
            return QVariantList();
        }();
        ASSERT_FALSE(linha.isEmpty()) << "the note addressed to him is in his inbox";
        Delta delta;
        delta.fields = notas.fields;
        delta.records = {alteracao(delta, linha, {{"LIDO", "Sim"}})};
        EXPECT_EQ(recusa([&] { gravar(*jose, "TDMA", "MdspCentralRelacionamento", delta); }), QString::fromUtf8(caso.marcar));
        // The stored value must agree with the answer: 'Sim' after an acceptance, 'Não' after a
        // refusal. A server that refused but still wrote would fail here.
        EXPECT_EQ(valores("SELECT lido FROM anotacao_enviados WHERE id = 70"),
                  QStringList{QString::fromUtf8(caso.marcar) == QLatin1String("(aceita)") ? "Sim" : "Não"});
    }
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(CentralAcessoTest);

} // namespace
