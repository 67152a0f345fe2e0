/*
 * Drives the notes provider MdspAnotacao of module TDMC through logged-in sessions and checks what
 * the server keeps, hides or refuses. A test logs in, opens the notes of property 10 to get the
 * packet's fields, builds a Delta on those fields and posts it. The outcome is then read back by
 * SQL from anotacaos and anotacao_enviados, or by opening the notes again as another user. The
 * helpers lean on the users and the property that SetUp creates, and they report a refusal as text
 * so that a test can compare it.
 */
#include "platform/rpc/client/RemoteError.h"
#include "tests/server/services/users/DireitosTeste.h"

namespace {

// Notes of property 10 between JOSE (2) and LUIS (4); ANA (3) is an administrator.
class AnotacoesServidorTest : public DireitosTeste {
protected:
    void SetUp() override
    {
        DireitosTeste::SetUp();
        // A skip raised in the base's SetUp leaves only that function, so without this return the
        // inserts below would still run on a fixture that was not prepared.
        if (IsSkipped())
            return;
        usuarioCriar(2, QStringLiteral("JOSE"), false);
        usuarioCriar(3, QStringLiteral("ANA"), true);
        usuarioCriar(4, QStringLiteral("LUIS"), false);
        imovelCriar(10);
    }

    static QVariantMap doImovel()
    {
        // Twelve of the links are sent as null and imovel_id alone has a value, so the open asks
        // for the notes of property 10.
        QVariantMap p;
        for (const char *chave : {"corretor_id", "fiadoravalista_id", "inquilinocomprador_id", "outro_id", "precadastro_id",
                                  "proprietario_id", "contapagar_id", "contareceber_id", "locacao_id", "venda_id",
                                  "contacorrente_lancamento_id", "contacorrente_id"})
            p.insert(QString::fromLatin1(chave), QVariant());
        p.insert(QStringLiteral("imovel_id"), 10);
        return p;
    }
    static OpenAnswer notas(RemoteConnection &c) { return abrir(c, "TDMC", "MdspAnotacao", doImovel()); }

    // A note of property 10 by that session; the values given replace the usual ones.
    QString notaNova(RemoteConnection &c, qint32 id, qint32 de, qint32 para, const QVariantMap &valores = {})
    {
        // The outcome comes back as a string: "(aceita)" when the block runs through, otherwise
        // the message of the refusal.
        return recusa([&] {
            Delta d;
            // The fields come from a real open, so the new record is laid out by the server's own
            // columns.
            d.fields = notas(c).packet.fields;
            QVariantMap v{{"id", id},           {"imovel_id", 10},        {"usuariode_id", de},
                          {"usuariopara_id", para}, {"descricao", "Ligar"}, {"status", "(Nenhum)"},
                          {"ocorrencia", "Anotação"}, {"privado", "Não"},   {"data", QDateTime(QDate(2026, 3, 2), QTime(9, 0))}};
            // Inserting a map overwrites the keys already there and adds the others, so a caller
            // can replace usuariode_id with null or add lido, which has no usual value here.
            v.insert(valores);
            d.records.append(inclusao(d, v));
            // An error reported for a record fails the test at this point; a refusal that a caller
            // wants to compare must arrive as an exception instead.
            EXPECT_TRUE(gravar(c, "TDMC", "MdspAnotacao", d).errors.isEmpty());
        });
    }
    QString lido(qint32 nota)
    {
        // Expects a single addressee row for the note, which holds here because each note is sent
        // to one user.
        return valor("SELECT lido FROM anotacao_enviados WHERE anotacao_id = :id", {{"id", nota}}).toString();
    }
    static QString ids(const OpenAnswer &lidas)
    {
        QStringList lista;
        for (const QVariantList &linha : lidas.packet.rows)
            lista.append(linha[lidas.packet.fieldIndex("id")].toString());
        // The ids are sorted as text, which matches numeric order while they have one digit: "10"
        // would come before "2".
        lista.sort();
        return lista.join(QLatin1Char(' '));
    }
};

TEST_P(AnotacoesServidorTest, ANoteToOneselfStartsReadAndAnothersIsUnreadAgainAfterAnEdit)
{
    auto jose = logar("JOSE");
    // Both notes are sent with the opposite of the expected mark, so the values read back can only
    // have been set by the server.
    ASSERT_EQ(notaNova(*jose, 1, 2, 2, {{"lido", "Não"}}), "(aceita)");
    ASSERT_EQ(notaNova(*jose, 2, 2, 4, {{"lido", "Sim"}}), "(aceita)");
    EXPECT_EQ(lido(1), "Sim");
    EXPECT_EQ(lido(2), "Não");

    banco().execute("UPDATE anotacao_enviados SET lido = 'Sim' WHERE anotacao_id = 2"); // LUIS read it
    // Opened after the direct update, so the edits start from the rows as they now stand.
    const OpenAnswer lidas = notas(*jose);
    Delta d;
    d.fields = lidas.packet.fields;
    // Both edits travel in one post and name only the text. Note 2 must still go from Sim back to
    // Não, while note 1, from JOSE to himself, stays at Sim.
    d.records.append(alteracao(d, linhaDe(lidas.packet, 2), {{"descricao", "Ligar amanhã"}}));
    d.records.append(alteracao(d, linhaDe(lidas.packet, 1), {{"descricao", "Para mim"}}));
    ASSERT_TRUE(gravar(*jose, "TDMC", "MdspAnotacao", d).errors.isEmpty());
    EXPECT_EQ(lido(2), "Não");
    EXPECT_EQ(lido(1), "Sim");
}

TEST_P(AnotacoesServidorTest, PrivateNotesReachTheirAuthorTheirAddresseeAndAdministratorsOnly)
{
    auto jose = logar("JOSE");
    // Note 1 is private and to himself, note 2 private and to LUIS, note 3 open and to himself.
    // LUIS therefore gets 2 as its addressee and 3 because it is not private.
    ASSERT_EQ(notaNova(*jose, 1, 2, 2, {{"privado", "Sim"}}), "(aceita)");
    ASSERT_EQ(notaNova(*jose, 2, 2, 4, {{"privado", "Sim"}}), "(aceita)");
    ASSERT_EQ(notaNova(*jose, 3, 2, 2), "(aceita)");
    EXPECT_EQ(ids(notas(*jose)), "1 2 3");
    EXPECT_EQ(ids(notas(*logar("LUIS"))), "2 3");
    EXPECT_EQ(ids(notas(*logar("ANA"))), "1 2 3");
    // LUIS logs in again after the change, and note 1 joins his list although he neither wrote nor
    // received it.
    banco().execute("UPDATE usuarios SET administrador = 'Sim' WHERE id = 4");
    EXPECT_EQ(ids(notas(*logar("LUIS"))), "1 2 3");
}

TEST_P(AnotacoesServidorTest, AnotherAuthorNeedsAnAdministratorsAuthorisation)
{
    auto jose = logar("JOSE");
    const QString Recusa = QStringLiteral("O autor da anotação só pode ser alterado com a autorização de um administrador.");
    EXPECT_EQ(notaNova(*jose, 1, 4, 2), Recusa);
    // The refusal must come before anything is stored, so the table is still empty and id 1 is
    // free for the next note.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM anotacaos").toInt(), 0);
    // The author argument is 0 here, but the map replaces it with null, and null is what reaches
    // the server.
    ASSERT_EQ(notaNova(*jose, 1, QVariant().toInt(), 2, {{"usuariode_id", QVariant()}}), "(aceita)");
    EXPECT_EQ(valor("SELECT usuario_id FROM anotacaos WHERE id = 1").toInt(), 2) << "the session's user when none is given";

    const auto autorAlterar = [&] {
        return recusa([&] {
            // Read anew on each call, so the second attempt does not post a row left over from the
            // refused one.
            const OpenAnswer lidas = notas(*jose);
            Delta d;
            d.fields = lidas.packet.fields;
            d.records.append(alteracao(d, linhaDe(lidas.packet, 1), {{"usuariode_id", 4}}));
            EXPECT_TRUE(gravar(*jose, "TDMC", "MdspAnotacao", d).errors.isEmpty());
        });
    };
    EXPECT_EQ(autorAlterar(), Recusa);
    // ANA authorises by name and password on JOSE's own connection. The edit below and the new
    // note after it both pass on this one call.
    jose->callWith(QStringLiteral("TServidorConfiguracao.UsuarioAutorizar"), QStringLiteral("ANA"), Senha, QStringLiteral("Anotacao"));
    EXPECT_EQ(autorAlterar(), "(aceita)");
    EXPECT_EQ(valor("SELECT usuario_id FROM anotacaos WHERE id = 1").toInt(), 4);
    EXPECT_EQ(notaNova(*jose, 2, 4, 2), "(aceita)");
}

TEST_P(AnotacoesServidorTest, DeletingANoteDeletesItsAddresseeRows)
{
    auto jose = logar("JOSE");
    ASSERT_EQ(notaNova(*jose, 1, 2, 4), "(aceita)");
    // The second note is the control: its row must survive, which shows that the delete is limited
    // to the addressees of note 1.
    ASSERT_EQ(notaNova(*jose, 2, 2, 4), "(aceita)");
    const OpenAnswer lidas = notas(*jose);
    Delta d;
    d.fields = lidas.packet.fields;
    d.addDelete(linhaDe(lidas.packet, 1));
    ASSERT_TRUE(gravar(*jose, "TDMC", "MdspAnotacao", d).errors.isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM anotacaos").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM anotacao_enviados WHERE anotacao_id = 1").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM anotacao_enviados WHERE anotacao_id = 2").toInt(), 1);
}

TEST_P(AnotacoesServidorTest, TheTextIsKeptAsStoredAndSubjectsComeThroughAProvider)
{
    // Rich text in the local database, plain text in the cloud's.
    const QString texto = tipo() == DatabaseKind::Firebird
                              ? QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Ligar para o "
                                               "propriet\\'e1rio\\par\\b Urgente\\b0\\par}")
                              : QStringLiteral("Ligar para o proprietário\nUrgente");
    auto jose = logar("JOSE");
    ASSERT_EQ(notaNova(*jose, 1, 2, 4, {{"descricao", texto}}), "(aceita)");
    // Checked in the table and again through the provider, so a conversion on the way in or on the
    // way out would show.
    EXPECT_EQ(valor("SELECT descricao FROM anotacaos WHERE id = 1").toString(), texto);
    const OpenAnswer lidas = notas(*jose);
    EXPECT_EQ(linhaDe(lidas.packet, 1)[lidas.packet.fieldIndex("descricao")].toString(), texto);

    // Visita has the lower id but is expected last, so a list in order of id would fail here.
    inserir("anotacao_assuntos", {{"id", 1}, {"descricao", "Visita"}});
    inserir("anotacao_assuntos", {{"id", 2}, {"descricao", "Cobrança"}});
    const OpenAnswer assuntos = abrir(*jose, "TDMC", "dspAnotacaoAssunto");
    EXPECT_EQ(coluna(assuntos.packet, "descricao"), (QStringList{"Cobrança", "Visita"}));
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(AnotacoesServidorTest);

} // namespace
