/*
 * Reads and writes a table whose columns carry the different protections and compares what the
 * client receives with what the table really holds. The first fixture attaches one shared set of
 * safeguards to its providers; a flag in the fixture decides whether the caller may see restricted
 * values, and it can be switched between two opens. The second fixture ties a provider to a
 * session, whose rows are then the ones a remote caller can read or change. Writes go in as
 * deltas, and direct queries past the provider check the outcome.
 */
#include "tests/support/ProviderAnswers.h"
#include "platform/core/Errors.h"
#include "platform/data/ProviderDeclaration.h"
#include "platform/data/ProviderSafeguards.h"
#include "tests/support/TestDatabases.h"

namespace {

using F = ProviderField;

// A table with one column of each protection, read and written as a client would.
class ProviderSafeguardsTest : public DatabaseTest {
protected:
    // Row 1 has each secret set and row 2 has none, so the tests can tell a masked value from a
    // null one.
    void prepare() override
    {
        createTable("CREATE TABLE contas (id INTEGER NOT NULL PRIMARY KEY, login VARCHAR(15), senha VARCHAR(255),"
                    " segredo VARCHAR(30), token VARCHAR(50), cofre VARCHAR(40))");
        db().execute("INSERT INTO contas (id, login, senha, segredo, token, cofre)"
                     " VALUES (1, 'ana', 'hash:antiga', 'smtp', 'abcdefgh1234', 'cifrado')");
        db().execute("INSERT INTO contas (id, login) VALUES (2, 'bia')");
        auto s = std::make_shared<ProviderSafeguards>();
        s->columns = {{"contas", "senha", Protection::Hidden},
                      {"contas", "segredo", Protection::Marker},
                      {"contas", "token", Protection::Masked},
                      {"contas", "cofre", Protection::Restricted}};
        // A readable prefix in place of a real hash lets the tests compare the stored text
        // exactly, and shows whether the conversion ran once, twice or not at all.
        s->storeHidden = [](const QString &senha) { return "hash:" + senha; };
        // The flag is read at each call through the captured fixture, so a test may flip m_podeVer
        // after the provider was made.
        s->callerMaySeeRestricted = [this](const QString &) { return m_podeVer; };
        m_salvaguardas = s;
    }

    // The declaration is left at its default for AllFields and altered just for KeyOnly. The order
    // of the SELECT (id 0, login 1, senha 2, segredo 3, token 4, cofre 5) gives the indexes used
    // in the deltas and rows below.
    std::unique_ptr<Provider> provider(UpdateMode mode = UpdateMode::AllFields, QList<ProviderField> fields = {F::named("id").inKey()})
    {
        ProviderDeclaration d = ProviderDeclaration::named("dspContas")
                                    .select("SELECT id, login, senha, segredo, token, cofre FROM contas")
                                    .fields(std::move(fields))
                                    .writes("contas")
                                    .orderBy("id");
        if (mode == UpdateMode::KeyOnly)
            d = std::move(d).keyOnly();
        auto p = d.create();
        p->bind(&db());
        p->setSafeguards(m_salvaguardas);
        return p;
    }
    // Reads the table directly, past the safeguards. A null comes back as an empty string, while a
    // missing row gives its own text, so the two cannot be confused.
    QString stored(int id, const QString &column)
    {
        Reader r = db().query(QString("SELECT %1 FROM contas WHERE id = :id").arg(column), {{"id", id}});
        return r.next() ? r.value(0).toString() : QString("(nenhuma linha)");
    }
    // Builds the "unchanged" flags of a delta record from the indexes that did change: changed(3,
    // {1}) gives true, false, true.
    static QList<bool> changed(int count, std::initializer_list<int> fields)
    {
        QList<bool> unchanged(count, true);
        for (int i : fields)
            unchanged[i] = false;
        return unchanged;
    }

    // Read by the callerMaySeeRestricted callback; false, the start value, means restricted values
    // arrive as a marker.
    bool m_podeVer = false;
    std::shared_ptr<const ProviderSafeguards> m_salvaguardas;
};

// The stored token has twelve characters but arrives as four asterisks and its last four, so its
// length does not show either. In row 2 the secrets are null and stay null, which lets a client
// tell a secret that is not set from one it may not see.
TEST_P(ProviderSafeguardsTest, PacketsNeverHoldTheStoredSecrets)
{
    auto p = provider();
    OpenAnswer answer = openDecoded(*p, {});
    const QVariantList ana = answer.packet.rows[0];
    EXPECT_FALSE(ana[2].isValid()) << "hidden";
    EXPECT_EQ(ana[3].toString(), "*****") << "marker when set";
    EXPECT_EQ(ana[4].toString(), "****1234") << "masked to its last four characters";
    EXPECT_EQ(ana[5].toString(), "*****") << "restricted to callers allowed to see it";
    const QVariantList bia = answer.packet.rows[1];
    EXPECT_FALSE(bia[3].isValid()) << "no marker for a secret not set";
    EXPECT_FALSE(bia[5].isValid());

    // The provider opened before the switch is used again: permission is asked at each open, not
    // fixed when the provider is made.
    m_podeVer = true;
    EXPECT_EQ(openDecoded(*p, {}).packet.rows[0][5].toString(), "cifrado");
    EXPECT_FALSE(openDecoded(*p, {{}, "SELECT * FROM contas", -1, {}}).packet.rows[0][2].isValid()) << "also for a client's text";
}

TEST_P(ProviderSafeguardsTest, ChangesWriteOnlyWhatTheClientReallyChanged)
{
    for (UpdateMode mode : {UpdateMode::AllFields, UpdateMode::KeyOnly}) {
        // The first pass leaves new secrets in row 1, so they are put back before the second mode
        // runs. The login stays "ana2", which does no harm because the old values are read anew.
        db().execute("UPDATE contas SET senha = 'hash:antiga', segredo = 'smtp', token = 'abcdefgh1234', cofre = 'cifrado' WHERE id = 1");
        auto p = provider(mode);
        const OpenAnswer answer = openDecoded(*p, {});
        Delta delta;
        delta.fields = answer.packet.fields;
        // The row as delivered (masked) is what the all-fields WHERE compares: the secrets are left out of it.
        delta.addModify(answer.packet.rows[0], {QVariant(), "ana2", "nova", "*****", "zzzz", "*****"}, changed(6, {1, 2, 3, 4, 5}));
        const ApplyAnswer applied = p->apply({delta, 0});
        ASSERT_TRUE(applied.errors.isEmpty()) << applied.errors[0].message.toStdString();
        EXPECT_EQ(stored(1, "login"), "ana2");
        EXPECT_EQ(stored(1, "senha"), "hash:nova") << "a new password is stored in the server's form";
        EXPECT_EQ(stored(1, "segredo"), "smtp") << "the marker written back keeps the secret";
        EXPECT_EQ(stored(1, "token"), "abcdefgh1234") << "never written by a client";
        EXPECT_EQ(stored(1, "cofre"), "cifrado");

        Delta other;
        other.fields = answer.packet.fields;
        // The row is read again for its old values: login is now "ana2", and in the all-fields
        // mode the earlier "ana" would no longer find it. This time segredo and cofre hold real
        // text instead of the marker and are stored, although the caller may not see cofre.
        other.addModify(openDecoded(*p, {}).packet.rows[0], {QVariant(), QVariant(), "", "outro", QVariant(), "novo cofre"}, changed(6, {2, 3, 5}));
        ASSERT_TRUE(p->apply({other, 0}).errors.isEmpty());
        EXPECT_EQ(stored(1, "senha"), "hash:nova") << "an empty password keeps the stored one";
        EXPECT_EQ(stored(1, "segredo"), "outro");
        EXPECT_EQ(stored(1, "cofre"), "novo cofre");
    }

    auto p = provider();
    Delta insert;
    insert.fields = openDecoded(*p, {}).packet.fields;
    // On an insert the password is converted as well. The client's token is left out, so the
    // column stays null and stored() reads it as an empty string.
    insert.addInsert({3, "caio", "primeira", QVariant(), "token-do-cliente", QVariant()}, changed(6, {0, 1, 2, 4}));
    ASSERT_TRUE(p->apply({insert, 0}).errors.isEmpty());
    EXPECT_EQ(stored(3, "senha"), "hash:primeira");
    EXPECT_EQ(stored(3, "token"), "");
}

TEST_P(ProviderSafeguardsTest, NoOtherWayReadsThem)
{
    auto p = provider();
    // A blob request names its fields directly and does not pass through an open, so it needs its
    // own refusal.
    EXPECT_THROW(p->blobs({{{"id", 1}}, {"senha"}}), AppError);
    // The aliases swap senha and segredo, so each would be treated by the other's rule if names
    // alone decided. The text returns all the expected fields and is refused for the swap.
    EXPECT_THROW(openDecoded(*p, {{}, "SELECT id, login, segredo AS senha, token, cofre, senha AS segredo FROM contas", -1, {}}), AppError);

    // A provider that delivers what the client selects leaves them out.
    auto livre = ProviderDeclaration::named("dspSQL").create();
    livre->bind(&db());
    livre->setSafeguards(m_salvaguardas);
    const OpenAnswer answer = openDecoded(*livre, {{}, "SELECT * FROM contas WHERE id = 1", -1, {}});
    QStringList names;
    for (const FieldDef &f : answer.packet.fields)
        names << f.name;
    // Hidden, marked and masked columns disappear from a free result. The restricted cofre stays,
    // but as a marker, since m_podeVer is false.
    EXPECT_EQ(names, QStringList({"id", "login", "cofre"}));
    EXPECT_EQ(answer.packet.rows[0][2].toString(), "*****");

    // Own statements cannot write them: the record holds no stored value to write back.
    auto melro = ProviderDeclaration::named("MdspContas")
                     .select("SELECT id, login, senha FROM contas")
                     .fields({F::named("id").inKey()})
                     .writes("contas")
                     .keyOnly()
                     .statements("UPDATE contas SET login = :login, senha = :senha WHERE id = :id", {}, {})
                     .create();
    melro->bind(&db());
    melro->setSafeguards(m_salvaguardas);
    Delta delta;
    delta.fields = openDecoded(*melro, {}).packet.fields;
    // Just the login changes, yet the UPDATE also binds :senha, for which the record holds null.
    // Running it would erase the stored hash, so the whole record is refused.
    delta.addModify({1, "ana", QVariant()}, {QVariant(), "ana3", QVariant()}, changed(3, {1}));
    const ApplyAnswer refused = melro->apply({delta, 0});
    ASSERT_EQ(refused.errors.size(), 1);
    EXPECT_EQ(stored(1, "senha"), "hash:antiga");
}

// A provider learns once what a statement's result delivers; a result that changes under the same
// text (a definition ran) is learned anew, a restricted column that appears in it included.
TEST_P(ProviderSafeguardsTest, AResultThatChangesUnderTheSameTextIsLearnedAnew)
{
    auto livre = ProviderDeclaration::named("dspSQL").create();
    livre->bind(&db());
    livre->setSafeguards(m_salvaguardas);
    // The same request is used throughout, so the text gives no hint that the result has changed.
    const OpenRequest pedido{{}, "SELECT * FROM contas WHERE id = 1", -1, {}};
    const auto nomes = [](const OpenAnswer &answer) {
        QStringList names;
        for (const FieldDef &f : answer.packet.fields)
            names << f.name.toLower();
        return names;
    };
    db().execute("ALTER TABLE contas DROP cofre");
    EXPECT_EQ(nomes(openDecoded(*livre, pedido)), QStringList({"id", "login"}));
    // The second open meets what the first one learned and must give the same answer.
    EXPECT_EQ(nomes(openDecoded(*livre, pedido)), QStringList({"id", "login"}));

    db().execute("ALTER TABLE contas ADD cofre VARCHAR(40)");
    // cofre returns and a column never seen before is added, so both a protected and an ordinary
    // new column have to be noticed.
    db().execute("ALTER TABLE contas ADD apelido VARCHAR(10)");
    db().execute("UPDATE contas SET cofre = 'cifrado', apelido = 'Aninha' WHERE id = 1");
    // The restriction must apply to the column that came back, and still follow the caller's
    // permission from one open to the next.
    for (const bool podeVer : {false, true}) {
        m_podeVer = podeVer;
        const OpenAnswer answer = openDecoded(*livre, pedido);
        ASSERT_EQ(nomes(answer), QStringList({"id", "login", "cofre", "apelido"})) << podeVer;
        EXPECT_EQ(answer.packet.rows[0][2].toString(), podeVer ? "cifrado" : "*****");
        EXPECT_EQ(answer.packet.rows[0][3].toString(), "Aninha");
    }
}

// A work table whose rows belong to the session that wrote them.
class SessionBoundProviderTest : public DatabaseTest {
protected:
    void prepare() override
    {
        createTable("CREATE TABLE trabalhos (id INTEGER NOT NULL PRIMARY KEY, sessao VARCHAR(50), texto VARCHAR(20))");
        db().execute("INSERT INTO trabalhos (id, sessao, texto) VALUES (1, 'S1', 'meu')");
        db().execute("INSERT INTO trabalhos (id, sessao, texto) VALUES (2, 'S2', 'alheio')");
    }
    // A session name stands for a remote caller and nullopt for one in the same process, which
    // supplies the :sessao parameter itself.
    std::unique_ptr<Provider> provider(std::optional<QString> sessao)
    {
        auto p = ProviderDeclaration::named("dspTrabalhos")
                     .select("SELECT id, sessao, texto FROM trabalhos WHERE sessao = :sessao")
                     .fields({F::named("id").inKey()})
                     .writes("trabalhos")
                     .keyOnly()
                     .orderBy("id")
                     .parameters({"sessao"})
                     .sessionBound("sessao", "sessao")
                     .create();
        p->bind(&db());
        p->bindSession(std::move(sessao));
        return p;
    }
};

TEST_P(SessionBoundProviderTest, ARemoteCallerWorksOnlyOnItsSessionsRows)
{
    auto p = provider(QString("S1"));
    // The parameter is sent as SESSAO to show that a different case does not get past the
    // session's own value.
    const OpenAnswer answer = openDecoded(*p, {{{"SESSAO", "S2"}}, {}, -1, {}});
    ASSERT_EQ(answer.packet.rows.size(), 1) << "the session's name, not the one the caller sent";
    EXPECT_EQ(answer.packet.rows[0][2].toString(), "meu");

    Delta delta;
    delta.fields = answer.packet.fields;
    delta.addInsert({3, "S2", "novo"}, {false, false, false});
    delta.addModify({2, "S2", "alheio"}, {QVariant(), QVariant(), "tomado"}, {true, true, false});
    delta.addDelete({2, "S2", "alheio"});
    // With -1 the errors have no limit, so the insert is kept although the modify and the delete
    // fail. Row 2 exists and its key matches; it is the session condition that keeps both from
    // finding it.
    const ApplyAnswer applied = p->apply({delta, -1});
    ASSERT_EQ(applied.errors.size(), 2) << "another session's row is not found";
    Reader r = db().query("SELECT sessao, texto FROM trabalhos WHERE id = 3");
    ASSERT_TRUE(r.next());
    // The insert asked for S2 and was stored under the provider's own session.
    EXPECT_EQ(r.value(0).toString(), "S1");
    Reader outro = db().query("SELECT texto FROM trabalhos WHERE id = 2");
    ASSERT_TRUE(outro.next());
    EXPECT_EQ(outro.value(0).toString(), "alheio");
}

TEST_P(SessionBoundProviderTest, AnInProcessCallerGivesTheSessionItself)
{
    auto p = provider(std::nullopt);
    EXPECT_EQ(openDecoded(*p, {{{"sessao", "S2"}}, {}, -1, {}}).packet.rows[0][2].toString(), "alheio");
    // Without a bound session and without the parameter, the open fails instead of returning the
    // rows of all sessions.
    EXPECT_THROW(openDecoded(*p, {}), std::exception) << "no session to fill it with";
}

TAVREL_ON_BOTH_DATABASES(ProviderSafeguardsTest);
TAVREL_ON_BOTH_DATABASES(SessionBoundProviderTest);

} // namespace
