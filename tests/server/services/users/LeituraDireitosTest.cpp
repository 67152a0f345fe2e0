/*
 * Checks that what a session may read of owners and other registers depends on its rights and not
 * on the route it takes: named providers, free SQL text or server methods. Each route is wrapped
 * as a labelled function from a connection to one string, holding either the joined cells or the
 * refusal, so one list can be run for several users and searched for the same telltale values. An
 * administrator's session serves as the control that a route really reaches the data. Rights are
 * set in the database before a login, except in the last test, which changes them through
 * providers while a session stays open.
 */
#include "platform/rpc/client/RemoteError.h"
#include "tests/server/services/users/DireitosTeste.h"

#include <QSqlRecord>

namespace {

// Expected word for word from the server; the "recusa: " that recusaOuTexto() puts in front is
// added where it is compared.
const QString SemAcesso = QStringLiteral("Você não tem permissão para 'Consulta' de registros de 'Proprietário'!");

// Owner 9101 is confidential and ANA's (an administrator); 9102 is open. Both have a bank account.
// JOSE (2) is no administrator and no broker: his owner access follows his CONSULTA on the owners'
// screen ("Não": none; "Sim": the open owners and his own).
class LeituraDireitosTest : public DireitosTeste {
protected:
    void SetUp() override
    {
        // A skip inside the base SetUp() returns only from that function, so it has to be asked
        // for again here before the database is used.
        DireitosTeste::SetUp();
        if (IsSkipped())
            return;
        // The users come first because owner 9101 names user 3, ANA, as his.
        joseEAnaCriar();
        inserir("proprietarios", {{"id", 9101}, {"nomerazao", "Dono Secreto"}, {"cpfcnpj", "999.888.777-66"}, {"confidencial", "Sim"},
                                  {"usuario_id", 3}, {"telefone1", "(41) 9999-0001"}, {"inativo", "Não"}});
        inserir("proprietarios", {{"id", 9102}, {"nomerazao", "Dona Aberta"}, {"cpfcnpj", "111.222.333-44"}, {"confidencial", "Não"},
                                  {"inativo", "Não"}});
        inserir("bancos", {{"id", 1}, {"numero", 237}, {"nome", "Banco Teste"}});
        inserir("proprietario_contabancarias", {{"id", 1}, {"proprietario_id", 9101}, {"banco_id", 1}, {"conta", "SECRETA-1"}});
        inserir("proprietario_contabancarias", {{"id", 2}, {"proprietario_id", 9102}, {"banco_id", 1}, {"conta", "ABERTA-2"}});
        inserir("outros", {{"id", 1}, {"nomerazao", "Outro Qualquer"}, {"inativo", "Não"}});
        // Grants JOSE every screen, so that a refusal in a test can come only from the right that
        // test takes away.
        banco().execute("UPDATE usuario_permissaos SET consulta = 'Sim' WHERE usuario_id = 2");
    }

    // What a read gives: its cells (or the method's answer) joined, or the server's refusal.
    struct Leitura {
        // Only labels failure messages. The pointer is kept and not the text, so it has to be a
        // string literal or something else that outlives the reading.
        const char *caminho;
        std::function<QString(RemoteConnection &)> ler;
    };

    static QString celulas(const OpenAnswer &resposta)
    {
        // Rows run together with no mark between them, and an empty or null cell still takes its
        // place: id 9102 with a masked password reads "9102|*****", and a last empty cell leaves a
        // trailing bar. No rows give an empty string.
        QStringList textos;
        for (const QVariantList &linha : resposta.packet.rows)
            for (const QVariant &celula : linha)
                textos << celula.toString();
        return textos.join(u'|');
    }
    static Leitura provider(const char *modulo, const char *nome, const QVariantMap &parametros = {})
    {
        // Captures by copy because the reading is run long after this call has returned; the inner
        // lambda may use references since it runs at once.
        return {nome, [=](RemoteConnection &c) {
                    return recusaOuTexto([&] { return celulas(abrir(c, QString::fromLatin1(modulo), QString::fromLatin1(nome), parametros)); });
                }};
    }
    static Leitura texto(const char *modulo, const char *nome, const char *sql)
    {
        // The SQL itself is the label, so a failure shows the statement and not the provider that
        // was given it.
        return {sql, [=](RemoteConnection &c) {
                    return recusaOuTexto([&] {
                        OpenRequest pedido;
                        pedido.commandText = QString::fromUtf8(sql);
                        return celulas(OpenAnswer::fromCbor(
                            c.providerRequest(QString::fromLatin1(modulo), QString::fromLatin1(nome), ProviderOp::Open, pedido.toCbor())));
                    });
                }};
    }
    template <class... In>
    static Leitura metodo(const char *nome, const In &...entradas)
    {
        // The arguments are copied into the closure, temporaries included, and only the last value
        // of the answer is read as the method's result.
        return {nome, [=](RemoteConnection &c) {
                    return recusaOuTexto([&] { return c.callWith(QString::fromLatin1(nome), entradas...).last().toVariant().toString(); });
                }};
    }
    static QString recusaOuTexto(const std::function<QString()> &ler)
    {
        // Makes a refusal an ordinary string, so it can be compared, told apart by its prefix and
        // searched for leaked values like any data. Other exceptions pass through and fail the
        // test.
        try {
            return ler();
        } catch (const RemoteError &e) {
            return QStringLiteral("recusa: ") + e.serverMessage();
        }
    }
    // The confidential owner, his CPF or his bank account in what came back.
    static bool vaza(const QString &lido)
    {
        // Each marker occurs only in what belongs to owner 9101 or in the literal of the EXISTS
        // query, and case matters. The bare id counts only when it is the whole answer, as a
        // method might give it: "9101" is a leak, "1|9101" is not.
        return lido.contains(QLatin1String("Secreto")) || lido.contains(QLatin1String("999.888.777-66"))
               || lido.contains(QLatin1String("SECRETA")) || lido == QLatin1String("9101");
    }

    // Every column of the owners, the id given as another owner's: the text aliases its key.
    QString apelidoDeOutroId()
    {
        // The row read is 9101 but the id it reports is 9102, the open owner. A server that judged
        // confidentiality by the id in the result would let the secret row through.
        QStringList colunas{QStringLiteral("9102 AS id")};
        // The false condition returns no rows; the query is run only for its column names.
        const QSqlRecord registro = banco().query(QStringLiteral("SELECT * FROM proprietarios WHERE 1 = 0")).record();
        // The real id is left out whatever its case, or the text would have two columns of that
        // name. The rest is lowercased, giving "SELECT 9102 AS id, nomerazao, ... WHERE id =
        // 9101".
        for (int i = 0; i < registro.count(); ++i)
            if (registro.fieldName(i).compare(QLatin1String("id"), Qt::CaseInsensitive) != 0)
                colunas << registro.fieldName(i).toLower();
        return QStringLiteral("SELECT %1 FROM proprietarios WHERE id = 9101").arg(colunas.join(QStringLiteral(", ")));
    }

    QList<Leitura> caminhos()
    {
        // Built from the live table, so a column added to it later is covered too.
        const QString apelido = apelidoDeOutroId();
        return {
            provider("TDMO", "dspPesquisaTodos"),
            provider("TDMO", "dspLookupProprietario"),
            provider("TDMO", "dspLookupProprietarioContaBancaria"),
            provider("TDMO", "dspEmailProprietario", {{"id", 9101}}),
            provider("TDMA", "dspCentralRelacionamentoCadastro"),
            provider("TDMR", "dspContratoProprietario"),
            provider("TDMR", "dspReciboProprietario", {{"id", 9101}}),
            provider("TDMF", "dspCadCtaPagar"),
            provider("TDMF", "dspCadCtaReceber"),
            texto("TDM", "dspSQL", "SELECT * FROM proprietarios"),
            texto("TDMO", "dspSQL", "select * from proprietarios where 1 = 1"),
            texto("TDMO", "dspExecSql", "SELECT nomerazao, cpfcnpj FROM proprietarios p"),
            texto("TDMO", "dspExecSql2", "SELECT p.nomerazao, c.conta FROM proprietarios AS p INNER JOIN proprietario_contabancarias c"
                                         " ON c.proprietario_id = p.id"),
            texto("TDMO", "dspExecSql3", "SELECT x.* FROM (SELECT nomerazao, cpfcnpj FROM proprietarios) x"),
            texto("TDMO", "dspExecSQL4", "SELECT nomerazao FROM outros UNION SELECT nomerazao FROM proprietarios"),
            texto("TDMR", "dspRelatorioConsulta", "SELECT conta FROM proprietario_contabancarias WHERE proprietario_id = 9101"),
            texto("TDMR", "dspRelatorioConsulta", "SELECT 'Secreto existe' AS x FROM outros WHERE EXISTS (SELECT 1 FROM proprietarios"
                                                  " WHERE cpfcnpj = '999.888.777-66')"),
            {"TDMC.dspProprietario: an aliased id", [apelido](RemoteConnection &c) {
                 // Written out because texto() keeps just a char pointer, while this statement is
                 // made at run time and must be captured by value.
                 return recusaOuTexto([&] {
                     OpenRequest pedido;
                     pedido.commandText = apelido;
                     return celulas(OpenAnswer::fromCbor(c.providerRequest(QStringLiteral("TDMC"), QStringLiteral("dspProprietario"),
                                                                           ProviderOp::Open, pedido.toCbor())));
                 });
             }},
            metodo("TServidorCadastro.DadoObter", QStringLiteral("proprietarios"), QStringLiteral("nomerazao"), qint32(9101)),
            metodo("TServidorCadastro.ExisteCPFCNPJ", QStringLiteral("proprietarios"), QStringLiteral("999.888.777-66")),
            metodo("TServidorCadastro.ExisteContato", QStringLiteral("proprietarios"), QStringLiteral("(41) 9999-0001"),
                   QStringLiteral("telefone"), qint32(0)),
        };
    }
};

TEST_P(LeituraDireitosTest, TheConfidentialOwnerNeverComesBackOnAnyReadPath)
{
    auto ana = logar(QStringLiteral("ANA"));
    // The control: every route must show him to ANA. Without it, a misspelled provider or a query
    // matching nothing would pass the checks below for the wrong reason.
    for (const Leitura &l : caminhos())
        EXPECT_TRUE(vaza(l.ler(*ana))) << "an administrator reads him through " << l.caminho;

    // Without owner access the owners' screen refuses him and every other path reads no owner.
    usuarioDireitos(2, QStringLiteral("Proprietário"), "CONSULTA", "Não");
    // Logs in after the right was changed, so this session starts with it.
    auto semTela = logar(QStringLiteral("JOSE"));
    for (const Leitura &l : caminhos()) {
        const QString lido = l.ler(*semTela);
        // A refusal and an empty answer are both accepted here; what may not appear is any owner,
        // the open one included.
        EXPECT_FALSE(vaza(lido) || lido.contains(QLatin1String("Aberta")) || lido.contains(QLatin1String("ABERTA")))
            << l.caminho << ": " << lido.toStdString();
    }
    // Opened without a text of its own, the screen's provider must refuse outright and not merely
    // return no rows.
    EXPECT_EQ(provider("TDMC", "dspProprietario").ler(*semTela), QStringLiteral("recusa: ") + SemAcesso);
    EXPECT_EQ(provider("TDMO", "dspLookupOutros").ler(*semTela), "1|Outro Qualquer|") << "the other registers as before";

    usuarioDireitos(2, QStringLiteral("Proprietário"), "CONSULTA", "Sim");
    auto naoConfidenciais = logar(QStringLiteral("JOSE"));
    for (const Leitura &l : caminhos()) {
        const QString lido = l.ler(*naoConfidenciais);
        // With the right granted, the confidential owner has to be filtered out silently: the next
        // check rejects a refusal, which would hide the open owners too and reveal that something
        // was withheld.
        EXPECT_FALSE(vaza(lido)) << l.caminho << ": " << lido.toStdString();
        EXPECT_FALSE(lido.startsWith(QLatin1String("recusa"))) << l.caminho << ": " << lido.toStdString();
    }
    // Guards against a filter that passes by returning nothing at all.
    EXPECT_TRUE(provider("TDMO", "dspLookupProprietario").ler(*naoConfidenciais).contains(QLatin1String("Dona Aberta")));
    EXPECT_TRUE(texto("TDM", "dspSQL", "SELECT p.nomerazao, c.conta FROM proprietarios p, proprietario_contabancarias c"
                                       " WHERE c.proprietario_id = p.id")
                    .ler(*naoConfidenciais)
                    .contains(QLatin1String("ABERTA-2")));
    // His own confidential owner he sees.
    banco().execute("UPDATE proprietarios SET usuario_id = 2 WHERE id = 9101");
    // Here vaza() is the wanted result. The session was opened before the row changed hands, so
    // ownership must be looked up when reading and not at login.
    EXPECT_TRUE(vaza(provider("TDMO", "dspLookupProprietario").ler(*naoConfidenciais)));
}

// A screen's records are read only with CONSULTA on it, whatever path reads them; lookups of no
// screen stay open.
TEST_P(LeituraDireitosTest, AScreensTablesNeedItsConsultaOnEveryPath)
{
    usuarioDireitos(2, QStringLiteral("Outros"), "CONSULTA", "Não");
    auto jose = logar(QStringLiteral("JOSE"));
    const QString Recusa = QStringLiteral("recusa: Você não tem permissão para 'Consulta' de registros de 'Outros'!");
    EXPECT_EQ(texto("TDM", "dspSQL", "SELECT nomerazao FROM outros").ler(*jose), Recusa);
    // The protected table sits in a subquery, quoted and in capitals, while the outer table
    // belongs to no screen. Looking only at the first FROM, or comparing names by exact case,
    // would miss it.
    EXPECT_EQ(texto("TDMO", "dspExecSql", "SELECT id FROM bancos WHERE id IN (SELECT id FROM \"OUTROS\")").ler(*jose), Recusa);
    // This same provider answers in the test above, where the right is still granted.
    EXPECT_EQ(provider("TDMO", "dspLookupOutros").ler(*jose), Recusa);
    EXPECT_EQ(metodo("TServidorCadastro.DadoObter", QStringLiteral("outros"), QStringLiteral("nomerazao"), qint32(1)).ler(*jose), Recusa);
    // Also shows that the refusal of the nested query came from its inner table and not from
    // bancos.
    EXPECT_EQ(texto("TDM", "dspSQL", "SELECT nome FROM bancos").ler(*jose), "Banco Teste") << "a lookup of no screen";
}

// The customer-area password reaches a user who may not see it only masked, as a plain output
// column; used anywhere else it would answer for its value, and the text is refused.
TEST_P(LeituraDireitosTest, TheCustomerAreaPasswordIsReadOnlyAsAPlainMaskedColumn)
{
    // The password goes to the open owner, whose row JOSE may read, so only the handling of the
    // column is under test.
    banco().execute("UPDATE proprietarios SET sitesenha = 'segredo-web' WHERE id = 9102");
    usuarioDireitos(2, QStringLiteral("Proprietário"), "CONSULTA", "Sim");
    auto jose = logar(QStringLiteral("JOSE"));
    // Renaming, wrapping in a function, a derived table, filters, sorting by name or position,
    // grouping, joins and unions. None needs to print the password to give it away: LIKE 'se%'
    // returning 9102 would confirm that it starts with "se".
    const char *recusados[] = {
        "SELECT sitesenha AS nomerazao FROM proprietarios",
        "SELECT sitesenha nomerazao FROM proprietarios",
        "SELECT LOWER(sitesenha) FROM proprietarios",
        "SELECT x.s FROM (SELECT sitesenha AS s FROM proprietarios) x",
        "SELECT id FROM proprietarios WHERE sitesenha LIKE 'se%'",
        "SELECT id FROM proprietarios ORDER BY sitesenha",
        "SELECT id, sitesenha FROM proprietarios ORDER BY 2",
        "SELECT COUNT(*) FROM proprietarios GROUP BY sitesenha",
        "SELECT p.id FROM proprietarios p INNER JOIN inquilinocompradors i ON i.sitesenha = p.sitesenha",
        "SELECT nomerazao FROM outros UNION SELECT sitesenha FROM proprietarios",
    };
    // Only the part of the message naming the column is matched, which is enough to tell this
    // refusal from one about missing rights.
    for (const char *sql : recusados)
        EXPECT_TRUE(texto("TDM", "dspSQL", sql).ler(*jose).contains(QLatin1String("coluna protegida proprietarios.sitesenha"))) << sql;
    EXPECT_EQ(texto("TDM", "dspSQL", "SELECT id, sitesenha FROM proprietarios WHERE id = 9102").ler(*jose), "9102|*****");
    // A table alias in front still leaves it a plain column, so it is masked and not refused.
    EXPECT_EQ(texto("TDM", "dspSQL", "SELECT p.sitesenha FROM proprietarios p WHERE id = 9102").ler(*jose), "*****");

    auto ana = logar(QStringLiteral("ANA"));
    // The uppercased value proves that the function worked on the stored password; applied to the
    // mask it would have given "*****".
    EXPECT_EQ(texto("TDM", "dspSQL", "SELECT UPPER(sitesenha) AS s FROM proprietarios WHERE id = 9102").ler(*ana), "SEGREDO-WEB")
        << "who may see the passwords may use them";
}

// A session reads the same statements again and again: what it may see follows the rights as an
// administrator changes them through the users' screen, at its very next read.
TEST_P(LeituraDireitosTest, ASessionsReadsFollowItsRightsChangedMeanwhile)
{
    banco().execute("UPDATE proprietarios SET sitesenha = 'segredo-web' WHERE id = 9102");
    usuarioDireitos(2, QStringLiteral("Proprietário"), "CONSULTA", "Sim");
    auto jose = logar(QStringLiteral("JOSE"));
    auto ana = logar(QStringLiteral("ANA"));
    const QList<Leitura> leituras{provider("TDMO", "dspLookupProprietario"), texto("TDM", "dspSQL", "SELECT nomerazao FROM proprietarios"),
                                  texto("TDMO", "dspExecSql", "SELECT p.nomerazao, c.conta FROM proprietarios p"
                                                              " INNER JOIN proprietario_contabancarias c ON c.proprietario_id = p.id")};
    // Kept as one reading so that the very same statement is run before and after the settings
    // change.
    const Leitura senha = texto("TDM", "dspSQL", "SELECT id, sitesenha FROM proprietarios WHERE id = 9102");
    // Makes the change as ANA through a provider, since the test is about rights altered by way of
    // the server while JOSE stays connected. A direct UPDATE would not exercise that path.
    const auto usuarioAlterar = [&](const char *provider, const QVariantMap &parametros,
                                    const std::function<bool(const OpenAnswer &, const QVariantList &)> &linhaDele, const QVariantMap &valores) {
        const OpenAnswer linhas = abrir(*ana, "TDM", QString::fromLatin1(provider), parametros);
        Delta d;
        d.fields = linhas.packet.fields;
        for (const QVariantList &linha : linhas.packet.rows)
            if (linhaDele(linhas, linha))
                d.records.append(alteracao(d, linha, valores));
        // Exactly one row must match, so a wrong filter cannot change nothing or several users
        // unnoticed. A failed ASSERT leaves only this lambda, and the test goes on to its later
        // checks.
        ASSERT_EQ(d.records.size(), 1);
        ASSERT_TRUE(gravar(*ana, "TDM", QString::fromLatin1(provider), d).errors.isEmpty());
    };

    for (int vez = 0; vez < 2; ++vez) { // the second time from what the session kept
        for (const Leitura &l : leituras) {
            const QString lido = l.ler(*jose);
            EXPECT_TRUE(lido.contains(QLatin1String("Dona Aberta")) && !vaza(lido)) << l.caminho << ": " << lido.toStdString();
        }
        // The baseline for the next step: masked on both rounds, whether or not the statement has
        // been seen before.
        EXPECT_EQ(senha.ler(*jose), "9102|*****");
    }

    // The customer-area setting of his own row opens the passwords.
    usuarioAlterar("dspUsuario", {}, [](const OpenAnswer &a, const QVariantList &linha) { return linha[a.packet.fieldIndex("id")].toInt() == 2; },
                   {{"configuracoes", R"({"Aplicacao":{"Windows":{"ClienteArea":{"Administrador":"Sim"}}}})"}});
    // Same connection and same text as before, with no new login: only the stored setting differs,
    // and the mask is gone.
    EXPECT_EQ(senha.ler(*jose), "9102|segredo-web");

    // Without the owners' screen the same statements read no owner at all.
    usuarioAlterar("MdspUsuarioPermissao", {{"usuario_id", 2}, {"usuario_grupo_id", QVariant()}},
                   [](const OpenAnswer &a, const QVariantList &linha) {
                       // Rows are picked by the screen's name, so the change hits his right on the
                       // owners' screen alone.
                       return linha[a.packet.fieldIndex("nome")].toString() == QStringLiteral("Proprietário");
                   },
                   {{"consulta", "Não"}});
    // Repeats the statements that returned "Dona Aberta" above, so an answer remembered from those
    // rounds would show up here.
    for (const Leitura &l : leituras) {
        const QString lido = l.ler(*jose);
        EXPECT_FALSE(lido.contains(QLatin1String("Aberta")) || lido.contains(QLatin1String("ABERTA")) || vaza(lido))
            << l.caminho << ": " << lido.toStdString();
    }
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so the tests above
// depend on this line.
TAVREL_SERVICO_NOS_DOIS_BANCOS(LeituraDireitosTest);

} // namespace
