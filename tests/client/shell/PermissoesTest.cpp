// The menu gating and the owner access over the real server and database: the user's row, rights and
// settings as the client reads them, on Firebird and MariaDB.
#include "tests/server/services/finance/ServidorFinanceiroTeste.h"

#include "client/shell/Globais.h"
#include "client/shell/MenusPermissao.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/Permissoes.h"
#include "server/core/DireitosSessao.h"
#include "tests/server/core/UsuarioTeste.h"

#include <QAction>
#include <QApplication>
#include <set>

namespace {

// The names are the columns of usuario_permissaos. direitos() pairs its values with them by
// position, so a change of order here changes the meaning of the lists in the tests.
const QStringList Direitos{QStringLiteral("consulta"), QStringLiteral("inclusao"), QStringLiteral("alteracao"),
                           QStringLiteral("exclusao"), QStringLiteral("relatorio")};

// Each test gets a client connection to the real server, the client modules on top of it and the
// PermissoesUsuario under test. The helpers change user 1, the rights and the settings directly in
// the database; entrar() then makes the client read them.
class PermissoesTest : public ServidorFinanceiroTeste {
protected:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv as long as it lives, so they are static.
        // The object is made once and shared by the tests that follow in the process.
        static int argc = 1;
        static char nome[] = "test_client_permissions";
        static char *argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QApplication(argc, argv);
        ServidorFinanceiroTeste::SetUp();
        // A skip in the base SetUp returns just from that function. Without this check the code
        // below would go on and connect to a server that was not set up.
        if (IsSkipped())
            return;
        GlobaisLimpar();
        // The same id that usuarioDefinir changes and entrar() looks for.
        Globais().UsuarioId = 1;
        m_cliente = clienteNovo();
        m_modulos = std::make_unique<ModulosCliente>(*m_cliente);
        m_permissoes = std::make_unique<PermissoesUsuario>(*m_modulos, [this] { return dialeto(); });
    }
    void TearDown() override
    {
        // Taken down against the order of creation, as the permissions refer to the modules and
        // the modules to the connection, and before the base takes down the server. After a
        // skipped SetUp the pointers are empty and reset does nothing.
        m_permissoes.reset();
        m_modulos.reset();
        m_cliente.reset();
        ServidorFinanceiroTeste::TearDown();
    }

public: // the cases' set-up calls these
    QString dialeto() const { return GetParam() == DatabaseKind::MySQL ? QStringLiteral("MySQL") : QStringLiteral("Firebird"); }

    // Sets user 1 anew with each call: an empty QVariant is written as NULL, so leaving out the
    // group also takes the user out of the group of an earlier case.
    void usuarioDefinir(const QString &administrador, const QVariant &corretor, const QVariant &grupo = QVariant())
    {
        banco().execute(QStringLiteral("UPDATE usuarios SET administrador = :adm, administradorliberarfuncao = 'Não',"
                                       " corretor_id = :corretor, usuario_grupo_id = :grupo WHERE id = 1"),
                        {{"adm", administrador}, {"corretor", corretor}, {"grupo", grupo}});
    }
    // One screen's row for the user (or the group): the rights in the order of Direitos.
    void direitos(const QString &tela, const QStringList &valores, const QVariant &usuario = 1, const QVariant &grupo = QVariant())
    {
        // The screen's row is looked up by name and made if it is missing. New ids count up from
        // m_telas, so the first one made here is 101.
        QVariant tela_id = valor(QStringLiteral("SELECT id FROM usuario_telas WHERE nome = :n"), {{"n", tela}});
        if (!tela_id.isValid()) {
            tela_id = ++m_telas;
            inserir(QStringLiteral("usuario_telas"), {{"id", tela_id}, {"nome", tela}});
        }
        // In place of the row the server gave the user or group when the session connected.
        const QString dono = usuario.isValid() && !usuario.isNull() ? QStringLiteral("usuario_id") : QStringLiteral("usuario_grupo_id");
        // The old row goes before the new one is inserted, so the owner has one row for this
        // screen. The column name is one of two fixed words; the values are bound as parameters.
        banco().execute(QStringLiteral("DELETE FROM usuario_permissaos WHERE usuario_tela_id = :tela AND %1 = :dono").arg(dono),
                        {{"tela", tela_id}, {"dono", dono == QLatin1String("usuario_id") ? usuario : grupo}});
        // COALESCE gives the id 1 when the table is empty, as it is after a test has deleted all
        // rows.
        const QVariant id = valor(QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM usuario_permissaos"));
        QVariantMap linha{{"id", id}, {"usuario_tela_id", tela_id}, {"usuario_id", usuario}, {"usuario_grupo_id", grupo}};
        for (int i = 0; i < Direitos.size(); ++i)
            linha.insert(Direitos[i], valores.value(i));
        inserir(QStringLiteral("usuario_permissaos"), linha);
    }
    // The report right is separate because the menu tests need it both ways: with "Sim" the
    // screen's report entry stays while its other four rights are refused.
    void todosNao(const QString &tela, const QString &relatorio = QStringLiteral("Não"))
    {
        direitos(tela, {"Não", "Não", "Não", "Não", relatorio});
    }
    // There is no WHERE, so the setting holds for whichever row the client reads.
    void somenteCaptados(bool ligado)
    {
        banco().execute(QStringLiteral("UPDATE parametrizacaos SET imovelconsultasomentecaptados = :v"),
                        {{"v", ligado ? QStringLiteral("Sim") : QStringLiteral("Não")}});
    }
    // The login's reading: the user's row, then the rights of the group or the user.
    void entrar()
    {
        ClientDataSet &usuario = m_modulos->DMO().dataSet(QStringLiteral("cdsUsuario"));
        // Closing first makes open() fetch the row again, with what the test has just written.
        usuario.close();
        usuario.open();
        // The dataset has to stand on the user before DireitosRecarregar, which reads the rights
        // of the current row. If the assertion fails, just entrar() is left and the calling test
        // goes on.
        ASSERT_TRUE(usuario.locate(QStringLiteral("ID"), {1}));
        m_permissoes->DireitosRecarregar();
    }

protected:
    std::unique_ptr<RemoteConnection> m_cliente;
    std::unique_ptr<ModulosCliente> m_modulos;
    std::unique_ptr<PermissoesUsuario> m_permissoes;
    int m_telas = 100;
};

// The main window's actions, tool-bar entries and menus, as plain actions; what the gating hid.
struct Janela {
    // Parent of all the actions, which are deleted with it.
    QObject dono;
    QHash<QString, QAction *> acoes;
    QStringList barraRemovida;

    QAction *obter(const QString &nome)
    {
        // A reference into the hash, so the assignment below stores the new action under its name
        // and a second request for the name gets the same one.
        QAction *&a = acoes[nome];
        if (!a) {
            a = new QAction(nome, &dono);
            a->setObjectName(nome);
        }
        return a;
    }
    AlvosMenu alvos()
    {
        // The three kinds of target share one set of names, so an action, a tool-bar entry or a
        // menu that was hidden all show up in ocultos(). The tool-bar captions to remove go into
        // barraRemovida instead.
        return {[this](const QString &n) { return obter(n); }, [this](const QString &n) { return obter(n); },
                [this](const QString &n) { return obter(n); }, [this](const QString &c) { barraRemovida.append(c); }, [] {}};
    }
    std::set<QString> ocultos() const
    {
        // A sorted set, because the order of a QHash is not fixed and the cases compare the whole
        // content.
        std::set<QString> o;
        for (const QAction *a : acoes)
            if (!a->isVisible())
                o.insert(a->objectName());
        return o;
    }
};

// Each case writes the user and the rights, reads them as the login does, applies the gating to a
// fresh Janela and compares everything it hid. A name hidden without being expected therefore
// fails as well as one that is missing.
TEST_P(PermissoesTest, MenuGatingFollowsTheRightsOfEachScreen)
{
    struct Caso {
        const char *nome;
        // Runs on the fixture from outside the class, hence its public helpers.
        std::function<void(PermissoesTest &)> preparar;
        // Handed to MenusPermissao as text, apart from the database the test runs on, so the local
        // and the cloud rules are both checked on either one.
        QString bancoDadosTipo;
        std::set<QString> ocultos;
        QStringList barraRemovida;
    };
    // What a user who is not an administrator loses whatever his rights are. The other cases for
    // such users add to it.
    const std::set<QString> adm{"alParametrizacao", "alConfigurarBoleto", "alUsuariosGrupos", "alFerramentas",
                                "menuAdministrador", "alNotificacoes", "tb21", "tb22"};
    // base is taken by value, so adding names for one case leaves adm as it is for the next.
    const auto mais = [&](std::set<QString> base, std::initializer_list<QString> outros) {
        base.insert(outros);
        return base;
    };
    const QStringList semAdm{QStringLiteral("A&dministrador")};
    const std::vector<Caso> casos = {
        {"no rows: everything but the administrator's", [](PermissoesTest &t) { t.usuarioDefinir("Não", QVariant()); },
         "Firebird", adm, semAdm},
        {"bank slips all five 'Não'",
         [](PermissoesTest &t) {
             t.usuarioDefinir("Não", QVariant());
             t.todosNao("Boletos bancários");
         },
         "Firebird", mais(adm, {"alRelBoletoBancario"}), semAdm},
        {"bank slips with the report right only",
         [](PermissoesTest &t) {
             t.usuarioDefinir("Não", QVariant());
             // The report right alone keeps alRelBoletoBancario, which the case above loses.
             t.todosNao("Boletos bancários", "Sim");
         },
         "Firebird", adm, semAdm},
        {"property: action, search and separator",
         [](PermissoesTest &t) {
             t.usuarioDefinir("Não", QVariant());
             t.todosNao("Imóvel");
         },
         "Firebird", mais(adm, {"alImovel", "alPesquisaImovel", "tb2", "alRelImovel"}), semAdm},
        {"owners: a broker keeps his owners",
         [](PermissoesTest &t) {
             // The same rights as in the next case, but with broker 7 set: alProprietario stays,
             // since a broker may still see owners of his own.
             t.usuarioDefinir("Não", 7);
             t.todosNao("Proprietário", "Sim");
         },
         "Firebird", adm, semAdm},
        {"owners: no broker, no owners",
         [](PermissoesTest &t) {
             t.usuarioDefinir("Não", QVariant());
             t.todosNao("Proprietário", "Sim");
         },
         "Firebird", mais(adm, {"alProprietario"}), semAdm},
        {"receivables: sub-menu and the receipt update go",
         [](PermissoesTest &t) {
             t.usuarioDefinir("Não", QVariant());
             t.todosNao("Contas a Receber");
             // Both receivables screens are refused here, which takes away the sub-menu and
             // alAtualizarRecebimento besides the entries of the two screens.
             t.todosNao("Contas a Receber em aberto");
         },
         "Firebird",
         mais(adm, {"alContasReceberLancamentos", "alContasReceberLancamentosAberto", "alRelContasReceberLancamentos",
                    "alRelContasReceberLancamentosAberto", "menuContasReceberSubMenu", "alAtualizarRecebimento"}),
         semAdm},
        {"administration: its bar button goes",
         [](PermissoesTest &t) {
             t.usuarioDefinir("Não", QVariant());
             // The five actions go, and with them the tool-bar button of their menu. The report
             // right stays "Sim", so no report entry is expected among the hidden ones.
             for (const char *tela : {"Central de Relacionamento", "Administração de Locação", "Administração de Venda",
                                      "Reserva de Imóvel", "Fila de Corretores"})
                 t.todosNao(QString::fromUtf8(tela), "Sim");
         },
         "Firebird",
         mais(adm, {"alCentralRelacionamento", "alLocacao", "alVenda", "alReservaImovel", "alGerenciamentoFilaCorretor"}),
         {QStringLiteral("A&dministrador"), QStringLiteral("&Administração")}},
        {"administrator, local: all of his", [](PermissoesTest &t) { t.usuarioDefinir("Sim", QVariant()); }, "Firebird",
         {"alNotificacoes", "tb21", "tb22"}, {}},
        {"administrator, cloud: no tools, notifications shown",
         [](PermissoesTest &t) { t.usuarioDefinir("Sim", QVariant()); }, "MySQL", {"alFerramentas"}, {}},
    };
    for (const Caso &c : casos) {
        // Each case starts without any rights, so the rows of the one before have no effect.
        banco().execute(QStringLiteral("DELETE FROM usuario_permissaos"));
        c.preparar(*this);
        // The rows changed straight in the database: the server reads them again, as after a save
        // of the users screen.
        DireitosSessao::DireitosAlterados();
        entrar();
        Janela janela;
        MenusPermissao(*m_permissoes, janela.alvos(), c.bancoDadosTipo).MenusPermissaoAplicar();
        EXPECT_EQ(janela.ocultos(), c.ocultos) << c.nome;
        EXPECT_EQ(janela.barraRemovida, c.barraRemovida) << c.nome;
    }
}

// Each case sets the user, the right to the owners' screen and the switch, then checks the kind of
// access and which of the four owners the reopened dataset shows.
TEST_P(PermissoesTest, OwnerAccessByRightsSwitchAndBrokerReopensTheOwnersItMayShow)
{
    // 1 public, 2 the user's own confidential one, 3 someone's confidential one, 4 confidential
    // but a share of a property broker 7 has a commission on.
    for (const auto &[id, confidencial, usuario] :
         std::vector<std::tuple<int, const char *, int>>{{1, "Não", 99}, {2, "Sim", 1}, {3, "Sim", 99}, {4, "Sim", 99}})
        inserir(QStringLiteral("proprietarios"),
                {{"id", id}, {"nomerazao", QStringLiteral("Dono %1").arg(id)}, {"confidencial", QString::fromUtf8(confidencial)},
                 {"usuario_id", usuario}});
    inserir(QStringLiteral("imovels"), {{"id", 50}, {"imovel_subtipo_id", 1}, {"tipoendereco", "Rua"}, {"endereco", "das Flores"},
                                        {"numero", "10"}, {"bairro", "Centro"}, {"cidade", "Cidade"}, {"uf", "SP"}, {"tipo", "Casa"},
                                        {"terrenoladoesquerdo", 0}, {"terrenoladodireito", 0}, {"terrenototalm2", 0}, {"codigo", 50}});
    // This share and the commission below connect owner 4 with broker 7 through property 50.
    // Without either row, owner 4 would be an ordinary confidential owner to him.
    inserir(QStringLiteral("imovel_partilhas"), {{"id", 1}, {"imovel_id", 50}, {"proprietario_id", 4}, {"porcentagem", 100}});
    inserir(QStringLiteral("imovel_comissaos"), {{"id", 1}, {"imovel_id", 50}, {"corretor_id", 7}});

    struct Caso {
        const char *adm;
        QVariant corretor;
        const char *consulta; // nullptr: no row for the owners' screen
        bool somenteCaptados;
        TProprietarioAcesso acesso;
        QList<int> donos; // reopened, in name order
    };
    using A = TProprietarioAcesso;
    // An administrator sees all four even with "Não". The plain right shows the public owner and
    // the user's own, and leaves out owner 4 even for broker 7. Broker access shows 2 and 4 and
    // leaves out the public owner 1. With the switch on, a broker gets that access even with "Sim"
    // or with no row, while a user who is no broker gets nothing.
    const Caso casos[] = {
        {"Sim", QVariant(), "Não", false, A::paAdministrador, {1, 2, 3, 4}},
        {"Não", QVariant(), "Sim", false, A::paUsuario, {1, 2}},
        {"Não", 7, "Sim", false, A::paUsuario, {1, 2}},
        {"Não", 7, "Não", false, A::paCorretor, {2, 4}},
        {"Não", 7, "Sim", true, A::paCorretor, {2, 4}},
        {"Não", QVariant(), "Não", false, A::paSemAcesso, {}},
        {"Não", QVariant(), "Sim", true, A::paSemAcesso, {}},
        {"Não", 7, nullptr, false, A::paSemAcesso, {}},
        {"Não", 7, nullptr, true, A::paCorretor, {2, 4}},
    };
    ClientDataSet &proprietarios = m_modulos->DMC().dataSet(QStringLiteral("cdsProprietario"));
    for (const Caso &c : casos) {
        const QString rotulo = QStringLiteral("%1 %2 %3 %4")
                                   .arg(QString::fromUtf8(c.adm), c.corretor.toString(),
                                        c.consulta ? QString::fromUtf8(c.consulta) : QStringLiteral("-"))
                                   .arg(c.somenteCaptados);
        banco().execute(QStringLiteral("DELETE FROM usuario_permissaos"));
        usuarioDefinir(QString::fromUtf8(c.adm), c.corretor);
        if (c.consulta)
            direitos(QStringLiteral("Proprietário"), {QString::fromUtf8(c.consulta), "Não", "Não", "Não", "Não"});
        somenteCaptados(c.somenteCaptados);
        // Closed so that the switch just written is read from the database and not taken from the
        // rows of the case before.
        m_modulos->DMO().dataSet(QStringLiteral("cdsConfiguracoes")).close();
        entrar();
        // Closed before the call, so that finding it inactive below means the refused access did
        // not open it.
        proprietarios.close();
        EXPECT_EQ(m_permissoes->ProprietarioAcesso(true, QString()), c.acesso) << rotulo.toStdString();
        if (c.acesso == A::paSemAcesso) {
            EXPECT_FALSE(proprietarios.isActive()) << rotulo.toStdString();
            continue;
        }
        QList<int> lidos;
        // The names end in the ids, Dono 1 to Dono 4, so the order by name is also the order of
        // the numbers in the table.
        for (proprietarios.first(); !proprietarios.eof(); proprietarios.next())
            lidos.append(proprietarios.value(QStringLiteral("ID")).toInt());
        EXPECT_EQ(lidos, c.donos) << rotulo.toStdString();
        // A further condition narrows the access condition as a whole (its OR stays inside).
        EXPECT_EQ(m_permissoes->ProprietarioAcesso(true, QStringLiteral("id = 0")), c.acesso);
        // No owner has the id 0, so the list must be open and empty. If the added condition bound
        // to just one side of the OR, owners from the other side would still appear.
        EXPECT_TRUE(proprietarios.isActive() && proprietarios.isEmpty()) << rotulo.toStdString();
    }
}

// Group and users have different rights on the same screen, so the value of INCLUSAO tells whose
// rights are loaded: "Sim" for group 5, "Não" for either user's own.
TEST_P(PermissoesTest, AGroupedUserGetsTheGroupsRightsBackAfterAnotherUsersWereRead)
{
    UsuarioTesteCriar(banco(), 2, QStringLiteral("JOAO"), QStringLiteral("x"));
    usuarioDefinir("Não", QVariant(), 5);
    direitos(QStringLiteral("Imóvel"), {"Sim", "Sim", "Sim", "Sim", "Sim"}, QVariant(), 5); // the group's
    direitos(QStringLiteral("Imóvel"), {"Não", "Não", "Não", "Não", "Não"}, 1);            // the user's own: not used
    direitos(QStringLiteral("Imóvel"), {"Sim", "Não", "Não", "Não", "Não"}, 2);            // the supervisor's
    entrar();
    ASSERT_TRUE(m_permissoes->TelaLocalizar(QStringLiteral("Imóvel")));
    // User 1 has "Não" in a row of his own, so "Sim" can just come from the group.
    EXPECT_EQ(m_permissoes->Direito(QStringLiteral("INCLUSAO")), "Sim");

    // An authorisation prompt moves the user's row and reads the supervisor's rights ...
    ClientDataSet &usuario = m_permissoes->usuario();
    // Moving this dataset to another row decides whose rights the next DireitosRecarregar reads.
    // User 2 has no group here, so his own row counts.
    ASSERT_TRUE(usuario.locate(QStringLiteral("ID"), {2}));
    m_permissoes->DireitosRecarregar();
    ASSERT_TRUE(m_permissoes->TelaLocalizar(QStringLiteral("Imóvel")));
    EXPECT_EQ(m_permissoes->Direito(QStringLiteral("INCLUSAO")), "Não");
    // ... and afterwards the user's row and the group's rights are back.
    ASSERT_TRUE(usuario.locate(QStringLiteral("ID"), {1}));
    m_permissoes->DireitosRecarregar();
    // The screen is located again after each reload, before Direito reads a right from its row.
    ASSERT_TRUE(m_permissoes->TelaLocalizar(QStringLiteral("Imóvel")));
    EXPECT_EQ(m_permissoes->Direito(QStringLiteral("INCLUSAO")), "Sim");
    // The group's full rights make him neither administrator nor broker: those come from his own
    // row, which usuarioDefinir set to "Não" and NULL.
    EXPECT_TRUE(m_permissoes->UsuarioAdmOuAdmFuncao() == false && m_permissoes->UsuarioCorretor() == false);
}

// Tests written with TEST_P run just when they are instantiated. The parameter given here is what
// GetParam() returns in dialeto().
TAVREL_ON_BOTH_DATABASES(PermissoesTest);

} // namespace
