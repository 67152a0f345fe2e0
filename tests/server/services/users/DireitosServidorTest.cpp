/*
 * Logs test users in to a server and checks which opens and writes of its providers are accepted,
 * and with what text the others are refused. A typical test stores rights directly in the
 * database, logs in, and runs the request inside recusa, which yields either "(aceita)" or the
 * refusal message. Writes follow one path: abrir reads the rows, a Delta takes over their field
 * list and gains records, and gravar sends it. Direct queries afterwards show whether a refused
 * write left anything behind. Rights changed directly in the database are followed by a fresh
 * logar before they are tested.
 */
#include "platform/rpc/client/RemoteError.h"
#include "tests/server/services/users/DireitosTeste.h"

namespace {

// Used both as the screen name that rights are stored under and as the text looked for in the
// "nome" field of permission rows, so the two must stay identical, capital included.
const QString Departamentos = QStringLiteral("Departamentos");

// JOSE (2) works; ANA (3) is an administrator; LUIS (4) belongs to the group Caixa (7).
class DireitosServidorTest : public DireitosTeste {
protected:
    // Builds the users, groups and departments that the tests refer to by fixed id. Department 1
    // is the row that gets altered and department 2 the one that gets deleted, so the expected
    // texts depend on these ids and descriptions.
    void SetUp() override
    {
        DireitosTeste::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // inserts below would still run on a fixture that was not prepared.
        if (IsSkipped())
            return;
        // Group 7 is created before LUIS, whose row names it.
        grupoCriar(7, QStringLiteral("Caixa"));
        usuarioCriar(2, QStringLiteral("JOSE"), false);
        usuarioCriar(3, QStringLiteral("ANA"), true);
        usuarioCriar(4, QStringLiteral("LUIS"), false, 7);
        inserir(QStringLiteral("departamentos"), {{"id", 1}, {"descricao", "Locação"}});
        inserir(QStringLiteral("departamentos"), {{"id", 2}, {"descricao", "Vendas"}});
        telasCompletar();
    }

    // One operation of a user on the departments' register: "abrir", "incluir", "alterar", "excluir".
    QString operar(RemoteConnection &c, const QString &operacao)
    {
        // The open is inside recusa together with the write, so the result is the first refusal
        // met: a missing "Consulta" right stops even "alterar" before any delta is built. The
        // field list comes from the opened packet, which keeps the records aligned with the
        // provider's own columns.
        return recusa([&] {
            const OpenAnswer lidos = abrir(c, "TDMC", "dspDepartamento");
            Delta d;
            d.fields = lidos.packet.fields;
            if (operacao == QLatin1String("incluir"))
                d.records.append(inclusao(d, {{"id", 9}, {"descricao", "Novo"}}));
            else if (operacao == QLatin1String("alterar"))
                d.records.append(alteracao(d, linhaDe(lidos.packet, 1), {{"descricao", "Aluguéis"}}));
            else if (operacao == QLatin1String("excluir"))
                d.addDelete(linhaDe(lidos.packet, 2));
            // For "abrir" no record was added, so nothing is sent and only the read is judged. A
            // write can fail in two ways: a refusal is thrown and becomes the returned text, while
            // errors on single records come back in the answer and are caught by the expectation.
            if (!d.records.isEmpty()) {
                EXPECT_TRUE(gravar(c, "TDMC", "dspDepartamento", d).errors.isEmpty());
            }
        });
    }
    // Condenses the table into "total, description of row 1, presence of row 2", so that one
    // comparison shows an insert, a change or a delete. The starting data gives "2 Locação 1";
    // inserting id 9 gives "3 Locação 1", and deleting row 2 gives "1 Locação 0".
    QString estado() { return QStringLiteral("%1 %2 %3").arg(valor("SELECT COUNT(*) FROM departamentos").toString(),
                                                               valor("SELECT descricao FROM departamentos WHERE id = 1").toString(),
                                                               valor("SELECT COUNT(*) FROM departamentos WHERE id = 2").toString()); }
};

// Runs each operation with its own right denied and then granted, while the other rights stay at
// "Sim", so a refusal can come only from the column under test.
TEST_P(DireitosServidorTest, EachRightGuardsItsOperationOnAMappedProvider)
{
    const QString Aceita = QStringLiteral("(aceita)");
    const QString Inicial = QStringLiteral("2 Locação 1");
    // The expected table state is listed beside the expected answer because a correct refusal text
    // alone would not prove that nothing was written.
    struct Caso {
        const char *coluna;
        const char *valor;
        const char *operacao;
        QString esperado;
        QString estadoDepois;
    } casos[] = {
        {"CONSULTA", "Não", "abrir", "Você não tem permissão para 'Consulta' de registros de 'Departamentos'!", Inicial},
        {"CONSULTA", "Sim", "abrir", Aceita, Inicial},
        {"INCLUSAO", "Não", "incluir", "Não há permissão para 'inclusão' de registros!", Inicial},
        {"INCLUSAO", "Sim", "incluir", Aceita, "3 Locação 1"},
        {"ALTERACAO", "Não", "alterar", "Não há permissão para 'alteração' de registros!", Inicial},
        {"ALTERACAO", "Sim", "alterar", Aceita, "2 Aluguéis 1"},
        {"EXCLUSAO", "Não", "excluir", "Não há permissão para 'exclusão' de registros!", Inicial},
        {"EXCLUSAO", "Sim", "excluir", Aceita, "1 Locação 0"},
        // Only "Não" refuses.
        {"CONSULTA", "", "abrir", Aceita, Inicial},
        {"INCLUSAO", "xx", "incluir", Aceita, "3 Locação 1"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.coluna) + " " + caso.valor + " " + caso.operacao);
        // Undoes what the previous case may have done: the inserted id 9, the renamed row 1 and
        // the deleted row 2. Without this, the case after "EXCLUSAO" with "Sim" would start from
        // "1 Locação 0" instead of the initial state.
        banco().execute("DELETE FROM departamentos WHERE id > 2");
        banco().execute("UPDATE departamentos SET descricao = 'Locação' WHERE id = 1");
        if (valor("SELECT COUNT(*) FROM departamentos WHERE id = 2").toInt() == 0)
            inserir(QStringLiteral("departamentos"), {{"id", 2}, {"descricao", "Vendas"}});
        // The order matters: "*" sets every right to "Sim" first, then the single column is
        // overridden. Reversed, the wildcard would overwrite the value under test. The value is
        // read as UTF-8 because "Não" has a non-ASCII letter; the column names are plain ASCII.
        usuarioDireitos(2, Departamentos, "*", "Sim");
        usuarioDireitos(2, Departamentos, QString::fromLatin1(caso.coluna), QString::fromUtf8(caso.valor));
        auto jose = logar("JOSE");
        EXPECT_EQ(operar(*jose, QString::fromLatin1(caso.operacao)), caso.esperado);
        EXPECT_EQ(estado(), caso.estadoDepois);
    }
}

// The sale administration's and the promissory notes' providers answer to their own screen: without
// its "Consulta" right none of them opens, and the refusal names that screen.
TEST_P(DireitosServidorTest, SaleAdministrationAndPromissoryNoteProvidersFollowTheirScreens)
{
    const QString Venda = QStringLiteral("Administração de Venda");
    const QString Nota = QStringLiteral("Nota Promissória");
    // All rights are granted except "CONSULTA", so the refusals below cannot be blamed on a screen
    // that has no rights at all.
    for (const QString &tela : {Venda, Nota}) {
        usuarioDireitos(2, tela, "*", "Sim");
        usuarioDireitos(2, tela, "CONSULTA", "Não");
    }
    // The tela member is a reference to one of the two strings above, so those must outlive the
    // table. It supplies the screen name expected in the message, which ties each provider to its
    // screen.
    const struct {
        const char *modulo, *provider;
        const QString &tela;
    } casos[] = {
        {"TDMA", "MdspAdmVenda", Venda},          {"TDMA", "MdspAdmVendaReceber", Venda},
        {"TDMA", "dspAdmVendaProprietario", Venda}, {"TDMA", "dspAdmVendaComprador", Venda},
        {"TDMA", "dspAdmVendaAnexo", Venda},      {"TDMA", "dspVendaCorretor", Venda},
        {"TDMR", "dspGerarNotaPromissoria", Nota}, {"TDMR", "dspNotaPromissoriaComprador", Nota},
        {"TDMR", "dspNotaPromissoriaAvalista", Nota},
    };
    // One session serves the whole table, since no right changes between the cases.
    auto jose = logar("JOSE");
    for (const auto &c : casos)
        EXPECT_EQ(recusa([&] { abrir(*jose, c.modulo, c.provider); }),
                  QStringLiteral("Você não tem permissão para 'Consulta' de registros de '%1'!").arg(c.tela))
            << c.provider;
}

// The user's own rights and the group's are set to opposite values in both directions. If the two
// sets were merged, or the user's own won, one of the two halves would fail.
TEST_P(DireitosServidorTest, AGroupedUserHasTheGroupsRightsAndLookupsStayUnchecked)
{
    usuarioDireitos(4, Departamentos, "*", "Sim");
    direitoDefinir("usuario_grupo_id", 7, Departamentos, "CONSULTA", "Não");
    auto luis = logar("LUIS");
    EXPECT_EQ(operar(*luis, "abrir"), "Você não tem permissão para 'Consulta' de registros de 'Departamentos'!");
    // The same session that was just refused the register can still read the department lookup. It
    // sees both departments created in SetUp.
    EXPECT_EQ(abrir(*luis, "TDM", "dspLookupDepartamento").packet.rows.size(), 2) << "a shared lookup";

    // The mirror case: everything is denied to LUIS himself and granted to group 7, and even a
    // change is accepted. The new login replaces the earlier session.
    usuarioDireitos(4, Departamentos, "*", "Não");
    direitoDefinir("usuario_grupo_id", 7, Departamentos, "*", "Sim");
    luis = logar("LUIS");
    EXPECT_EQ(operar(*luis, "alterar"), "(aceita)");
}

// Banks, currencies, the chart of accounts and the municipalities are chosen from on many screens:
// reading them needs no right, changing them needs their own screen's (the neighbourhoods' for the
// municipalities).
TEST_P(DireitosServidorTest, ReferenceListsOpenWithoutRightsAndChangeOnlyWithTheirScreens)
{
    // The rows use id 90 so that each can be found by id among whatever else the lists contain.
    inserir(QStringLiteral("bancos"), {{"id", 90}, {"numero", 999}, {"nome", "Banco Teste"}});
    inserir(QStringLiteral("moedas"), {{"id", 90}, {"sigla", "XX"}, {"descricao", "Moeda Teste"}});
    inserir(QStringLiteral("planocontas"), {{"id", 90}, {"codigo", "9"}, {"descricao", "Conta Teste"}});
    inserir(QStringLiteral("municipios"), {{"id", 90}, {"nome", "Curitiba"}, {"uf", "PR"}});
    // Each entry pairs the screen whose right guards changes with the provider and the column to
    // change. The municipalities' entry names "Bairros", as they have no screen of their own here.
    const struct {
        const char *tela, *provider, *coluna;
    } listas[] = {{"Bancos", "dspBanco", "nome"}, {"Moeda", "dspMoeda", "descricao"}, {"Plano de Contas", "dspPlanoConta", "descricao"},
                   {"Bairros", "dspMunicipio", "codigo"}};
    for (const auto &lista : listas) {
        SCOPED_TRACE(lista.provider);
        usuarioDireitos(2, QString::fromUtf8(lista.tela), "*", "Não");
        auto jose = logar("JOSE");
        OpenAnswer lidos;
        // The packet is captured from inside the lambda because recusa returns only text. With
        // every right at "Não", the read must still succeed.
        EXPECT_EQ(recusa([&] { lidos = abrir(*jose, "TDMC", lista.provider); }), "(aceita)");
        // Stops the test if row 90 is absent, since the delta below is built from that row.
        ASSERT_FALSE(linhaDe(lidos.packet, 90).isEmpty());
        Delta d;
        d.fields = lidos.packet.fields;
        d.records.append(alteracao(d, linhaDe(lidos.packet, 90), {{QString::fromLatin1(lista.coluna), "Mudado"}}));
        // The delta is prepared once and sent twice. That works because this first attempt is
        // refused, leaving the row with the old values the delta was built from.
        EXPECT_EQ(recusa([&] { gravar(*jose, "TDMC", lista.provider, d); }), "Não há permissão para 'alteração' de registros!");

        // Only "ALTERACAO" is granted; "CONSULTA" stays at "Não", which shows that the write does
        // not depend on the right to read.
        usuarioDireitos(2, QString::fromUtf8(lista.tela), "ALTERACAO", "Sim");
        jose = logar("JOSE");
        EXPECT_EQ(recusa([&] { EXPECT_TRUE(gravar(*jose, "TDMC", lista.provider, d).errors.isEmpty()); }), "(aceita)");
    }
    // Read straight from the tables, to confirm that the accepted writes reached the database.
    EXPECT_EQ(valor("SELECT nome FROM bancos WHERE id = 90").toString(), "Mudado");
    EXPECT_EQ(valor("SELECT descricao FROM planocontas WHERE id = 90").toString(), "Mudado");
    EXPECT_EQ(valor("SELECT codigo FROM municipios WHERE id = 90").toString(), "Mudado");
}

// JOSE's session is opened before ANA changes his rights and is not renewed afterwards, so the
// final refusal proves that an already open session picks up the change.
TEST_P(DireitosServidorTest, RightsChangedThroughTheUsersScreenCountAtTheNextRequest)
{
    usuarioDireitos(2, Departamentos, "*", "Sim");
    auto jose = logar("JOSE");
    auto ana = logar("ANA");
    ASSERT_EQ(operar(*jose, "abrir"), "(aceita)");
    // The null group id asks for the rows of user 2 himself rather than those of a group.
    const OpenAnswer linhas = abrir(*ana, "TDM", "MdspUsuarioPermissao", {{"usuario_id", 2}, {"usuario_grupo_id", QVariant()}});
    Delta d;
    d.fields = linhas.packet.fields;
    for (const QVariantList &linha : linhas.packet.rows)
        if (linha[linhas.packet.fieldIndex("nome")].toString() == Departamentos)
            d.records.append(alteracao(d, linha, {{"consulta", "Não"}}));
    // Exactly one permission row must match the screen name. With none, an empty delta would be
    // sent and the last check would fail for a misleading reason.
    ASSERT_EQ(d.records.size(), 1);
    ASSERT_TRUE(gravar(*ana, "TDM", "MdspUsuarioPermissao", d).errors.isEmpty());
    EXPECT_EQ(operar(*jose, "abrir"), "Você não tem permissão para 'Consulta' de registros de 'Departamentos'!");
}

TEST_P(DireitosServidorTest, UsersGroupsAndRightsAreWrittenByAdministratorsOnly)
{
    const QString SoAdministradores = QStringLiteral("Somente 'Usuários Administradores' podem alterar usuários, grupos e permissões.");
    auto jose = logar("JOSE");
    // Takes the connection as an argument so that the same insert can be tried by a plain user, an
    // authorised session and an administrator.
    const auto grupoNovo = [&](RemoteConnection &c, qint32 id) {
        return recusa([&] {
            Delta d;
            d.fields = abrir(c, "TDM", "dspUsuarioGrupo").packet.fields;
            d.records.append(inclusao(d, {{"id", id}, {"nome", "Vendas"}}));
            EXPECT_TRUE(gravar(c, "TDM", "dspUsuarioGrupo", d).errors.isEmpty());
        });
    };
    // Tries to give user 2 the "consulta" right on the first of his own permission rows; which
    // screen that row belongs to does not matter to the checks.
    const auto direitoProprio = [&](RemoteConnection &c) {
        return recusa([&] {
            const OpenAnswer linhas = abrir(c, "TDM", "MdspUsuarioPermissao", {{"usuario_id", 2}, {"usuario_grupo_id", QVariant()}});
            Delta d;
            d.fields = linhas.packet.fields;
            d.records.append(alteracao(d, linhas.packet.rows.first(), {{"consulta", "Sim"}}));
            EXPECT_TRUE(gravar(c, "TDM", "MdspUsuarioPermissao", d).errors.isEmpty());
        });
    };
    EXPECT_EQ(grupoNovo(*jose, 8), SoAdministradores);
    EXPECT_EQ(direitoProprio(*jose), SoAdministradores);
    // After both refusals only the group from SetUp exists, and no permission row of JOSE has
    // "consulta" at "Sim".
    EXPECT_EQ(valor("SELECT COUNT(*) FROM usuario_grupos").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM usuario_permissaos WHERE usuario_id = 2 AND consulta = 'Sim'").toInt(), 0);

    // The same session after an administrator authorised it.
    jose->callWith(QStringLiteral("TServidorConfiguracao.UsuarioAutorizar"), QStringLiteral("ANA"), Senha,
                   QStringLiteral("Administrador"));
    // Id 8 can be used again because the refused attempt stored nothing. The accepted insert then
    // brings the groups from 1 to 2.
    EXPECT_EQ(grupoNovo(*jose, 8), "(aceita)");
    EXPECT_EQ(direitoProprio(*jose), "(aceita)");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM usuario_grupos").toInt(), 2);

    // A non-administrator's authorisation grants nothing; an administrator needs none.
    auto luis = logar("LUIS");
    // This call is outside recusa, so it is expected to return without throwing even though JOSE
    // is no administrator. That it granted nothing shows only in the refused write that follows.
    luis->callWith(QStringLiteral("TServidorConfiguracao.UsuarioAutorizar"), QStringLiteral("JOSE"), Senha,
                   QStringLiteral("Administrador"));
    EXPECT_EQ(grupoNovo(*luis, 9), SoAdministradores);
    auto ana = logar("ANA");
    EXPECT_EQ(grupoNovo(*ana, 9), "(aceita)");
}

// Two modules name a provider "dspBoleto": the slip accounts every slip run reads but only
// administrators set up, and a session's prepared slips under the slips' screen.
TEST_P(DireitosServidorTest, SlipAccountsAreSetUpByAdministratorsAndSlipsFollowTheirScreen)
{
    // JOSE holds every right on the accounts' screen, yet his insert below is refused: for this
    // provider, screen rights do not replace being an administrator or having an authorised
    // session.
    usuarioDireitos(2, QStringLiteral("Configurar Boleto"), "*", "Sim");
    // The open runs inside recusa too, but it needs no right here, so the text returned for JOSE
    // comes from the write.
    const auto contaNova = [&](RemoteConnection &c, qint32 id) {
        return recusa([&] {
            Delta d;
            d.fields = abrir(c, "TDM", "dspBoleto").packet.fields;
            d.records.append(inclusao(d, {{"id", id}, {"apelido", "Conta " + QString::number(id)}, {"numerobanco", "237"}}));
            EXPECT_TRUE(gravar(c, "TDM", "dspBoleto", d).errors.isEmpty());
        });
    };
    auto jose = logar("JOSE");
    EXPECT_EQ(contaNova(*jose, 1), "Somente 'Usuários Administradores' podem alterar 'Configurar Boleto'.");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boleto_configuracaos").toInt(), 0);
    jose->callWith(QStringLiteral("TServidorConfiguracao.UsuarioAutorizar"), QStringLiteral("ANA"), Senha,
                   QStringLiteral("Administrador"));
    EXPECT_EQ(contaNova(*jose, 1), "(aceita)");
    auto ana = logar("ANA");
    EXPECT_EQ(contaNova(*ana, 2), "(aceita)");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM boleto_configuracaos").toInt(), 2);

    // The slip accounts open without a right on their screen; the prepared slips need "Boletos bancários".
    usuarioDireitos(2, QStringLiteral("Configurar Boleto"), "*", "Não");
    usuarioDireitos(2, QStringLiteral("Boletos bancários"), "CONSULTA", "Não");
    // A new login gives a session that ANA has not authorised, so the results below rest on the
    // stored rights alone.
    jose = logar("JOSE");
    // The inner expectation counts the accounts 1 and 2 created above; the outer one checks that
    // the open itself was not refused.
    EXPECT_EQ(recusa([&] { EXPECT_EQ(abrir(*jose, "TDM", "dspBoleto").packet.rows.size(), 2); }), "(aceita)");
    EXPECT_EQ(recusa([&] { abrir(*jose, "TDMR", "dspBoleto", {{"sessao", "s1"}}); }),
              "Você não tem permissão para 'Consulta' de registros de 'Boletos bancários'!");
    usuarioDireitos(2, QStringLiteral("Boletos bancários"), "CONSULTA", "Sim");
    jose = logar("JOSE");
    EXPECT_EQ(recusa([&] { abrir(*jose, "TDMR", "dspBoleto", {{"sessao", "s1"}}); }), "(aceita)");
}

TEST_P(DireitosServidorTest, AUserChangesHisOwnSettingsButNotHisAccess)
{
    auto jose = logar("JOSE");
    // Works on JOSE's session throughout; the id decides whether he edits his own row (2) or
    // another user's (3), and the two cases are refused with different messages.
    const auto alterar = [&](qint64 id, const QVariantMap &valores) {
        return recusa([&] {
            const OpenAnswer usuarios = abrir(*jose, "TDMO", "dspUsuario");
            Delta d;
            d.fields = usuarios.packet.fields;
            d.records.append(alteracao(d, linhaDe(usuarios.packet, id), valores));
            EXPECT_TRUE(gravar(*jose, "TDMO", "dspUsuario", d).errors.isEmpty());
        });
    };
    const QString Acesso = QStringLiteral("Somente 'Usuários Administradores' podem alterar o login, a senha, o grupo, o corretor, "
                                          "o acesso de administrador ou a situação de um usuário.");
    // Each access column is tried alone, so each must trigger the refusal by itself and not
    // through a neighbour in the same delta.
    EXPECT_EQ(alterar(2, {{"administrador", "Sim"}}), Acesso);
    EXPECT_EQ(alterar(2, {{"usuario_grupo_id", 7}}), Acesso);
    EXPECT_EQ(alterar(2, {{"inativo", "Sim"}}), Acesso);
    EXPECT_EQ(alterar(2, {{"login", "JOSEF"}}), Acesso);
    // The name is not an access column, but the row is ANA's, so the general refusal applies
    // instead of the one about access.
    EXPECT_EQ(alterar(3, {{"nome", "Outra"}}), "Somente 'Usuários Administradores' podem alterar usuários, grupos e permissões.");
    EXPECT_EQ(valor("SELECT administrador FROM usuarios WHERE id = 2").toString(), "Não");

    // The length is given explicitly and covers all ten bytes: 0x89, "PNG-" and "fundo". The first
    // byte is not valid UTF-8 on its own, so the comparison below would fail if the picture were
    // converted as text on its way to the database.
    EXPECT_EQ(alterar(2, {{"papelparede", QByteArray("\x89PNG-fundo", 10)}, {"configuracoes", R"({"Aplicacao":{}})"}}), "(aceita)");
    EXPECT_EQ(valor("SELECT papelparede FROM usuarios WHERE id = 2").toByteArray(), QByteArray("\x89PNG-fundo", 10));
    EXPECT_EQ(valor("SELECT configuracoes FROM usuarios WHERE id = 2").toString(), R"({"Aplicacao":{}})");

    // The usage-log switches, the company's identity, mail server, payout accounts and payment methods
    // are an administrator's; the rest of the settings row is not.
    const auto configuracao = [&](RemoteConnection &c, const QVariantMap &valores) {
        return recusa([&] {
            const OpenAnswer linha = abrir(c, "TDMO", "dspConfiguracoes");
            Delta d;
            d.fields = linha.packet.fields;
            d.records.append(alteracao(d, linha.packet.rows.first(), valores));
            EXPECT_TRUE(gravar(c, "TDMO", "dspConfiguracoes", d).errors.isEmpty());
        });
    };
    EXPECT_EQ(configuracao(*jose, {{"usuariologconsulta", "Sim"}}),
              "Somente 'Usuários Administradores' podem alterar a gravação do log dos usuários.");
    EXPECT_EQ(configuracao(*jose, {{"empresanomerazao", "Imobiliária Sol"}}),
              "Somente 'Usuários Administradores' podem alterar as configurações da empresa.");
    EXPECT_EQ(configuracao(*jose, {{"locacaodiasconcedido", 5}}), "(aceita)");
    // The same switch that was refused to JOSE is accepted from ANA, and the stored value confirms
    // it.
    auto ana = logar("ANA");
    EXPECT_EQ(configuracao(*ana, {{"usuariologconsulta", "Sim"}}), "(aceita)");
    EXPECT_EQ(valor("SELECT usuariologconsulta FROM parametrizacaos WHERE id = 1").toString(), "Sim");
}

// A delta naming a field twice, in another case, once unchanged and once changed: the rules and the
// write must read the same cell, so such a delta (or one naming a field the provider lacks) is
// refused whole.
TEST_P(DireitosServidorTest, AFieldNamedTwiceOrUnknownRefusesTheWholeDelta)
{
    auto jose = logar("JOSE");
    // The checks are repeated for both modules that offer a user provider, so neither can serve as
    // a way round the rule.
    for (const char *modulo : {"TDMO", "TDM"}) {
        const OpenAnswer usuarios = abrir(*jose, modulo, "dspUsuario");
        const FieldDef id = usuarios.packet.fields[usuarios.packet.fieldIndex("id")];
        const FieldDef administrador = usuarios.packet.fields[usuarios.packet.fieldIndex("administrador")];
        // Takes the field by value, so only the copy is renamed and the definition from the packet
        // keeps its original spelling.
        const auto renomeado = [](FieldDef f, const char *nome) {
            f.name = QString::fromLatin1(nome);
            return f;
        };
        const struct {
            const char *caso;
            QList<FieldDef> campos;
            QString recusa;
        } casos[] = {
            {"ADMINISTRADOR beside administrador", {id, administrador, renomeado(administrador, "ADMINISTRADOR")}, "mais de uma vez"},
            {"a third spelling", {id, renomeado(administrador, "Administrador"), renomeado(administrador, "ADMINISTRADOR")},
             "mais de uma vez"},
            {"a field the provider lacks", {id, administrador, renomeado(administrador, "superusuario")},
             "não tem o campo superusuario"},
        };
        // The record holds id 2, an unchanged "Não" and a change from "Não" to "Sim". Code that
        // looked only at the first spelling would see no change, while code that wrote the second
        // would make JOSE an administrator.
        for (const auto &caso : casos) {
            Delta d;
            d.fields = caso.campos;
            d.addModify({2, "Não", "Não"}, {2, "Não", "Sim"}, {true, false, false});
            // The call is qualified because the local variable has the same name and already hides
            // the method inside its own initializer. Only part of the message is compared, through
            // contains.
            const QString recusa = DireitosServidorTest::recusa([&] { gravar(*jose, modulo, "dspUsuario", d); });
            EXPECT_TRUE(recusa.contains(caso.recusa)) << modulo << " " << caso.caso << ": " << recusa.toStdString();
            EXPECT_EQ(valor("SELECT administrador FROM usuarios WHERE id = 2").toString(), "Não") << modulo << " " << caso.caso;
        }
    }
    // Running SQL directly is refused to JOSE as well. The temporary session lives until the end
    // of the full expression, long enough for the call.
    EXPECT_EQ(erro(*logar("JOSE"), QStringLiteral("TServidorUtils.ExecutarQuery"), QStringLiteral("DELETE FROM outros")),
              "Somente 'Usuários Administradores' podem executar comandos SQL diretamente.");
}

// Owners: 1 and 2 belong to property 10, brokered by broker 5; 3 is confidential; 4 is JOSE's own.
TEST_P(DireitosServidorTest, OwnerAccessLevelsDecideWhichOwnersAUserSees)
{
    imovelCriar(10);
    // A null usuario leaves the owner without a user. Owner 5 is neither confidential nor linked
    // to a property, which separates "may consult" from "is the broker" in the results.
    const auto dono = [&](qint32 id, const char *confidencial, QVariant usuario) {
        inserir("proprietarios", {{"id", id}, {"nomerazao", QStringLiteral("Dono %1").arg(id)}, {"confidencial", confidencial},
                                  {"usuario_id", usuario}});
    };
    dono(1, "Não", QVariant());
    dono(2, "Sim", QVariant());
    dono(3, "Sim", 3);
    dono(4, "Sim", 2);
    dono(5, "Não", QVariant());
    inserir("imovel_partilhas", {{"id", 1}, {"imovel_id", 10}, {"proprietario_id", 1}, {"porcentagem", 50.0}});
    inserir("imovel_partilhas", {{"id", 2}, {"imovel_id", 10}, {"proprietario_id", 2}, {"porcentagem", 50.0}});
    inserir("imovel_comissaos", {{"id", 1}, {"imovel_id", 10}, {"corretor_id", 5}});
    // Joins the sorted ids into one string, so "124" means owners 1, 2 and 4; this is unambiguous
    // because every id has one digit. A refusal returns the server's message instead, letting one
    // comparison cover both outcomes.
    const auto ids = [&](RemoteConnection &c) {
        QString texto;
        try {
            const OpenAnswer donos = abrir(c, "TDMC", "dspProprietario");
            QList<int> lista;
            for (const QVariantList &linha : donos.packet.rows)
                lista.append(linha[donos.packet.fieldIndex("id")].toInt());
            std::sort(lista.begin(), lista.end());
            for (int id : lista)
                texto += QString::number(id);
        } catch (const RemoteError &e) {
            texto = e.serverMessage();
        }
        return texto;
    };
    const QString SemAcesso = QStringLiteral("Você não tem permissão para 'Consulta' de registros de 'Proprietário'!");
    // A user who may consult sees the non-confidential owners 1 and 5 plus his own 4. Broker 5
    // without that right sees 1 and 2 through property 10 plus his own 4, including the
    // confidential 2 but not the public 5. An empty right differs from "Não": the broker is then
    // refused.
    struct Caso {
        const char *nome;
        bool administrador;
        qint32 corretor;
        const char *consulta;
        QString esperado;
    } casos[] = {
        {"administrador", true, 0, "Não", "12345"},
        {"consulta", false, 0, "Sim", "145"},
        {"corretor sem consulta", false, 5, "Não", "124"},
        {"sem corretor nem consulta", false, 0, "Não", SemAcesso},
        {"corretor sem linha", false, 5, "", SemAcesso},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Both columns are rewritten for each case so that nothing carries over from the one
        // before. A corretor of 0 in the table is stored as null, meaning no broker.
        banco().execute("UPDATE usuarios SET administrador = :a, corretor_id = :c WHERE id = 2",
                        {{"a", caso.administrador ? "Sim" : "Não"}, {"c", caso.corretor ? QVariant(caso.corretor) : QVariant()}});
        usuarioDireitos(2, QStringLiteral("Proprietário"), "CONSULTA", QString::fromUtf8(caso.consulta));
        auto jose = logar("JOSE");
        EXPECT_EQ(ids(*jose), caso.esperado);
    }
    // The agency's switch limits brokers to their own owners even with CONSULTA.
    banco().execute("UPDATE parametrizacaos SET imovelconsultasomentecaptados = 'Sim'");
    // JOSE is still broker 5 and not an administrator, as the last case left him. Owner 5 is
    // missing from the result although he may consult and it is not confidential.
    usuarioDireitos(2, QStringLiteral("Proprietário"), "CONSULTA", "Sim");
    auto jose = logar("JOSE");
    EXPECT_EQ(ids(*jose), "124");
}

// TEST_P only defines the test bodies; they run for the parameters that an instantiation of the
// fixture supplies.
TAVREL_SERVICO_NOS_DOIS_BANCOS(DireitosServidorTest);

} // namespace
