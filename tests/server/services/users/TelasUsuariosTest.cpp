/*
 * Checks how a database gets its list of screens and one permission row per screen for each user
 * and group, and how the users provider treats passwords, logins and deletions. Logging in is what
 * completes the database: missing screens and rows are added then, so a test logs in before
 * counting, and logs in again after taking rows away. Changes are sent as the application would
 * send them, by opening a provider, building a Delta on its fields and applying it, and the
 * outcome is then read straight from the tables.
 */
#include "common/TelasSistema.h"
#include "platform/rpc/client/RemoteError.h"
#include "server/core/SenhaHash.h"
#include "tests/server/services/users/DireitosTeste.h"

namespace {

// MARIA (1) administers; JOSE (2) works; ANA (3) is an administrator too; group Caixa (7).
class TelasUsuariosTest : public DireitosTeste {
protected:
    void SetUp() override
    {
        DireitosTeste::SetUp();
        // The base SetUp may skip the test, but a skip leaves only the function it happens in.
        // Without this check the lines below would go on to use a database that may not be there.
        if (IsSkipped())
            return;
        grupoCriar(7, QStringLiteral("Caixa"));
        usuarioCriar(2, QStringLiteral("JOSE"), false);
        usuarioCriar(3, QStringLiteral("ANA"), true);
    }

    int telas() { return valor("SELECT COUNT(*) FROM usuario_telas").toInt(); }
    // Rows of the user (or group), and of those how many grant every right.
    QString linhas(const QString &dono, qint32 id)
    {
        // dono is a column name placed directly in the SQL, usuario_id or usuario_grupo_id, while
        // the id is bound. The answer reads "total/full": with 50 screens, "50/50" is an owner
        // with every right everywhere and "50/0" one with no complete row. A row lacking even one
        // of the five rights counts only in the total.
        const QVariantMap p{{"id", id}};
        return QStringLiteral("%1/%2").arg(
            valor(QStringLiteral("SELECT COUNT(*) FROM usuario_permissaos WHERE %1 = :id").arg(dono), p).toString(),
            valor(QStringLiteral("SELECT COUNT(*) FROM usuario_permissaos WHERE %1 = :id AND consulta = 'Sim' AND inclusao = 'Sim'"
                                 " AND alteracao = 'Sim' AND exclusao = 'Sim' AND relatorio = 'Sim'").arg(dono), p).toString());
    }

    // A new user through the users provider, by that session.
    QString usuarioNovo(RemoteConnection &c, qint32 id, const QString &login, const QVariant &senha, bool administrador = false)
    {
        // An apply can fail by throwing or by listing errors in its answer. The listed ones are
        // thrown here too, so recusa() gives the message either way, or "(aceita)" when the user
        // was written.
        return recusa([&] {
            Delta d;
            d.fields = abrir(c, "TDM", "dspUsuario").packet.fields;
            d.records.append(inclusao(d, {{"id", id}, {"login", login}, {"senha", senha}, {"nome", login},
                                          {"inativo", "Não"}, {"administrador", administrador ? "Sim" : "Não"}}));
            const ApplyAnswer r = gravar(c, "TDM", "dspUsuario", d);
            if (!r.errors.isEmpty())
                throw RemoteError(r.errors.first().message);
        });
    }
};

TEST_P(TelasUsuariosTest, ANewDatabaseGetsEveryScreenAndEveryoneARowPerScreen)
{
    logar("JOSE"); // the session's connection completes the database
    ASSERT_EQ(telas(), TelasSistema::Todas().size());
    // The id is checked together with the name because permission rows refer to a screen by its
    // id.
    for (const TelasSistema::Tela &tela : TelasSistema::Todas())
        EXPECT_EQ(valor("SELECT nome FROM usuario_telas WHERE id = :id", {{"id", tela.id}}).toString(), tela.nome) << tela.id;
    const QString n = QString::number(telas());
    EXPECT_EQ(linhas("usuario_id", 1), n + "/" + n);
    EXPECT_EQ(linhas("usuario_id", 2), n + "/0");
    EXPECT_EQ(linhas("usuario_id", 3), n + "/" + n) << "an administrator's rows grant";
    EXPECT_EQ(linhas("usuario_grupo_id", 7), n + "/0");
    // A row with neither a user nor a group would escape the counts above, so it is looked for
    // separately.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM usuario_permissaos WHERE usuario_id IS NULL AND usuario_grupo_id IS NULL").toInt(), 0);
    EXPECT_EQ(valor("SELECT id FROM usuario_telas WHERE nome = 'Boletos bancários'").toInt(), 28) << "the slips' templates";
    EXPECT_EQ(valor("SELECT id FROM usuario_telas WHERE nome = 'Recibos'").toInt(), 30) << "the receipts' templates";

    // A second connection adds nothing.
    logar("ANA");
    EXPECT_EQ(telas(), TelasSistema::Todas().size());
    EXPECT_EQ(linhas("usuario_id", 3), n + "/" + n);
}

TEST_P(TelasUsuariosTest, AnExistingDatabaseLackingAScreenAndSomeRowsComesOutComplete)
{
    logar("JOSE");
    const int todas = telas();
    // An older database: "Cheque" missing and its id taken by a screen of its own; JOSE lacks rows,
    // one of his remaining rows was granted by hand; a user nobody completed yet.
    banco().execute("DELETE FROM usuario_permissaos WHERE usuario_tela_id = 37");
    banco().execute("DELETE FROM usuario_telas WHERE id = 37");
    banco().execute("INSERT INTO usuario_telas (id, nome) VALUES (37, 'Tela Própria')");
    banco().execute("DELETE FROM usuario_permissaos WHERE usuario_id = 2 AND usuario_tela_id IN (1, 2, 3)");
    usuarioDireitos(2, QStringLiteral("Bancos"), "*", "Sim");
    usuarioCriar(4, QStringLiteral("LUIS"), false);

    logar("JOSE");
    // Replacing "Cheque" by another screen leaves the total unchanged, and the login then adds
    // "Cheque" again, hence one more. It gets a new id because 37 stays with the screen that holds
    // it.
    EXPECT_EQ(telas(), todas + 1);
    EXPECT_EQ(valor("SELECT nome FROM usuario_telas WHERE id = 37").toString(), "Tela Própria");
    EXPECT_GT(valor("SELECT id FROM usuario_telas WHERE nome = 'Cheque'").toInt(), 52);
    const QString n = QString::number(todas + 1);
    // JOSE lost four rows, those of screens 1, 2, 3 and 37. All come back without rights, so the
    // row granted by hand is the only full one.
    EXPECT_EQ(linhas("usuario_id", 2), n + "/1") << "the granted row stays";
    EXPECT_EQ(linhas("usuario_id", 4), n + "/0");
    EXPECT_EQ(linhas("usuario_id", 3), n + "/" + n);
    EXPECT_EQ(linhas("usuario_grupo_id", 7), n + "/0");
}

TEST_P(TelasUsuariosTest, PasswordRuleForATypedPassword)
{
    auto ana = logar("ANA");
    const QString Fraca = QStringLiteral("Atenção, sua senha foi caracterizada como uma senha fraca.\n\r"
                                         "A senha deve ter no mínimo 8 caracteres, e conter letras e números.");
    // Each refused case breaks the rule in its own way: "abc1234" has 7 characters, "12345678" no
    // letter, "abcdefgh" no digit. The empty one is refused because the user is new; for an
    // existing user it means no change, as tested below.
    struct Caso {
        const char *senha;
        bool aceita;
    } casos[] = {{"abc1234", false}, {"abcd1234", true}, {"12345678", false}, {"abcdefgh", false}, {"", false}};
    qint32 id = 10;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.senha);
        // The id is raised before use, so the cases get 11, 12 and so on. The accepted password is
        // the second case, which is why the rest of the test looks for USUARIO12 and id 12;
        // reordering the cases would break it.
        const QString login = QStringLiteral("USUARIO%1").arg(++id);
        EXPECT_EQ(usuarioNovo(*ana, id, login, QString::fromLatin1(caso.senha)), caso.aceita ? "(aceita)" : Fraca);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM usuarios WHERE id = :id", {{"id", id}}).toInt(), caso.aceita ? 1 : 0);
    }
    const QString guardada = valor("SELECT senha FROM usuarios WHERE login = 'USUARIO12'").toString();
    EXPECT_TRUE(SenhaHash::EhHash(guardada));

    // Saved without retyping (the password edit empty): the stored password stays and logs in.
    const OpenAnswer usuarios = abrir(*ana, "TDM", "dspUsuario");
    Delta d;
    d.fields = usuarios.packet.fields;
    d.records.append(alteracao(d, linhaDe(usuarios.packet, 12), {{"nome", "Novo Nome"}, {"senha", ""}}));
    ASSERT_TRUE(gravar(*ana, "TDM", "dspUsuario", d).errors.isEmpty());
    EXPECT_EQ(valor("SELECT senha FROM usuarios WHERE id = 12").toString(), guardada);
    Delta fraca;
    fraca.fields = usuarios.packet.fields;
    // The rule also holds when an existing user's password is changed: "curta1" has only 6
    // characters, and the stored hash must stay as it was.
    fraca.records.append(alteracao(fraca, linhaDe(usuarios.packet, 12), {{"senha", "curta1"}}));
    EXPECT_EQ(recusa([&] { gravar(*ana, "TDM", "dspUsuario", fraca); }), Fraca);
    EXPECT_EQ(valor("SELECT senha FROM usuarios WHERE id = 12").toString(), guardada);
}

TEST_P(TelasUsuariosTest, ATakenLoginIsRefusedBeforeAnythingIsWritten)
{
    auto ana = logar("ANA");
    const QString Existe = QStringLiteral("O login escolhido já existe.\n\rVerifique para continuar...");
    EXPECT_EQ(usuarioNovo(*ana, 20, "JOSE", "abcd1234"), Existe);
    EXPECT_EQ(usuarioNovo(*ana, 20, "jose", "abcd1234"), Existe) << "logins compare without regard to case";
    // Still MARIA, JOSE and ANA.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM usuarios").toInt(), 3);

    // Two new users of one login in one apply: neither is written.
    Delta d;
    d.fields = abrir(*ana, "TDM", "dspUsuario").packet.fields;
    // PEDRO is not in the table yet, so a search there finds nothing for either record. The clash
    // exists only between the two records of the delta, and it must be found without leaving the
    // first one written.
    d.records.append(inclusao(d, {{"id", 21}, {"login", "PEDRO"}, {"senha", "abcd1234"}}));
    d.records.append(inclusao(d, {{"id", 22}, {"login", "PEDRO"}, {"senha", "abcd1234"}}));
    EXPECT_EQ(recusa([&] { gravar(*ana, "TDM", "dspUsuario", d); }), Existe);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM usuarios").toInt(), 3);
}

TEST_P(TelasUsuariosTest, NewRowsFollowTheUserAndDeletingAUserOrGroupDeletesItsRows)
{
    auto ana = logar("ANA");
    ASSERT_EQ(usuarioNovo(*ana, 30, "CHEFE", "abcd1234", true), "(aceita)");
    ASSERT_EQ(usuarioNovo(*ana, 31, "CAIXA", "abcd1234", false), "(aceita)");
    // The users screen adds one row per screen for a new user, with no rights given.
    for (qint32 usuario : {30, 31}) {
        const OpenAnswer linhas = abrir(*ana, "TDM", "MdspUsuarioPermissao", {{"usuario_id", usuario}, {"usuario_grupo_id", 0}});
        // Writing a user through dspUsuario creates no permission rows by itself; they arrive in a
        // separate apply, as below.
        ASSERT_TRUE(linhas.packet.rows.isEmpty());
        Delta d;
        d.fields = linhas.packet.fields;
        // The records name only the user and the screen. The rights are filled in on the server
        // from the kind of user: all granted for 30, an administrator, and "Não" for 31.
        for (const TelasSistema::Tela &tela : TelasSistema::Todas())
            d.records.append(inclusao(d, {{"usuario_id", usuario}, {"usuario_tela_id", tela.id}}));
        ASSERT_TRUE(gravar(*ana, "TDM", "MdspUsuarioPermissao", d).errors.isEmpty());
    }
    const QString n = QString::number(telas());
    EXPECT_EQ(linhas("usuario_id", 30), n + "/" + n);
    EXPECT_EQ(linhas("usuario_id", 31), n + "/0");
    // linhas() would also give "n/0" for rights left null, so this makes sure that "Não" was
    // really stored.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM usuario_permissaos WHERE usuario_id = 31 AND consulta = 'Não'").toString(), n);

    logar("JOSE"); // rows for the group
    const auto excluir = [&](const QString &provider, qint64 id) {
        const OpenAnswer lidos = abrir(*ana, "TDM", provider);
        Delta d;
        d.fields = lidos.packet.fields;
        // The delete is built from the record as it was just read, found by its id.
        d.addDelete(linhaDe(lidos.packet, id));
        EXPECT_TRUE(gravar(*ana, "TDM", provider, d).errors.isEmpty());
    };
    excluir("dspUsuario", 31);
    excluir("dspUsuarioGrupo", 7);
    // No separate delete was sent for the permission rows, so they went along with their owner.
    // User 30's rows are counted last to show that nobody else's were touched.
    EXPECT_EQ(linhas("usuario_id", 31), "0/0");
    EXPECT_EQ(linhas("usuario_grupo_id", 7), "0/0");
    EXPECT_EQ(linhas("usuario_id", 30), n + "/" + n);
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(TelasUsuariosTest);

} // namespace
