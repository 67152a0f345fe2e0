// The users screen on a real server over TCP, on both databases: what the administrator does on the
// window reaches the tables, refusals write nothing, and the usage-log page filters and stores.
#include "client/users/ModuloUsuario.h"
#include "client/users/Usuario.h"
#include "common/Mensagens.h"
#include "common/Senhas.h"
#include "platform/ui/DataGrid.h"
#include "server/core/SenhaHash.h"
#include "tests/client/users/ClienteUsuariosTeste.h"
#include "ui_Usuario.h"
#include "tests/support/JanelasTeste.h"

#include <QPointer>
#include <QTest>

namespace {

TEST(RegraSenha, EightCharactersWithALetterAndADigit)
{
    // The texts are decoded from UTF-8, so "ççççç123" has eight characters, though thirteen bytes.
    // It is refused for want of a letter and not for its length.
    const struct {
        const char *senha;
        bool aceita;
    } casos[] = {
        {"abc1234", false},  // seven characters with letters and digits
        {"abcd1234", true},  // eight with both
        {"12345678", false}, // eight digits
        {"abcdefgh", false}, // eight letters
        {"1234567A", true},
        {"#$%&*()1x", true}, // other characters are allowed
        {"ççççç123", false}, // letters outside a-z do not count
        {"", false},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(TUsuario::ValidarSenha(QString::fromUtf8(caso.senha)), caso.aceita) << caso.senha;
}

// Opens the users window on the session of the base class and works it through its widgets, while
// the checks read the tables or the datasets the window shares with the test. Restarts are counted
// instead of carried out.
class UsuariosTest : public ClienteUsuariosTeste {
protected:
    TfrmUsuario &abrir()
    {
        janela = new TfrmUsuario(*sm, *modulos);
        // A real restart would end the test program. The counter lets a test say whether the
        // window asked for one.
        janela->Usuario.Reiniciar = [this] { ++reinicios; };
        janela->resize(980, 640);
        janela->show();
        // Focus moves as with a user at the keyboard: leaving a field writes it into the record.
        QApplication::setActiveWindow(janela);
        return *janela;
    }
    // Valid while the window lives; after a close that succeeds, janela is null.
    Ui::TfrmUsuario &ui() { return janela->ui(); }
    ClientDataSet &usuarios() { return modulos->DM().dataSet("cdsUsuario"); }
    ClientDataSet &permissoes() { return modulos->DM().dataSet("cdsUsuarioPermissao"); }
    // Types key by key, so the field's own handling of input applies: "ana2" typed in the login is
    // stored as "ANA2". Losing the focus at the end hands the text to the record, so the helper
    // must finish with clearFocus.
    static void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        campo->clear();
        QTest::keyClicks(campo, texto);
        campo->clearFocus();
    }
    // Asks for exactly one item, so a duplicate in the list fails as well as a missing one. The
    // assertion leaves this helper and not the calling test.
    void selecionar(QListWidget *lista, const QString &texto)
    {
        const QList<QListWidgetItem *> itens = lista->findItems(texto, Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1) << texto.toStdString();
        lista->setCurrentItem(itens.first());
    }
    // A new user typed on the panel and saved with "Gravar".
    void usuarioNovo(const QString &login, const QString &senha, const QString &nome, bool administrador = false)
    {
        QTest::mouseClick(ui().btnNovo, Qt::LeftButton);
        digitar(ui().edtLogin, login);
        digitar(ui().edtSenha, senha);
        digitar(ui().edtNome, nome);
        // The click is aimed at the box near the left edge. The centre of a wide check box can lie
        // beyond its label, where a click changes nothing.
        if (administrador)
            QTest::mouseClick(ui().chkAdministrador, Qt::LeftButton, {}, QPoint(8, ui().chkAdministrador->height() / 2));
        // Queued before the click, which asks its question and saves before it returns.
        prompts->enqueue(PromptButton::Yes);
        QTest::mouseClick(ui().btnGravar, Qt::LeftButton);
    }
    // One table holds the rights of users and of groups, so the column name chooses whose rows are
    // counted.
    int linhasDe(const char *coluna, const QVariant &id)
    {
        return contagem(QStringLiteral("SELECT COUNT(*) FROM usuario_permissaos WHERE %1 = :id").arg(QLatin1String(coluna)),
                        {{QStringLiteral("id"), id}});
    }
    // Looks for the login as it is stored, so callers pass it in capitals.
    QVariant idDe(const QString &login)
    {
        return valor(QStringLiteral("SELECT id FROM usuarios WHERE login = :l"), {{QStringLiteral("l"), login}});
    }

    QPointer<TfrmUsuario> janela;
    // Counts over the window's life; a test that checks several saves sets it back to zero between
    // them.
    int reinicios = 0;
};

// Creates a user, an administrator and a group in turn, then ties the first user to the group. The
// later parts use the rows made by the earlier ones.
TEST_P(UsuariosTest, NewUsersAndGroupsGetOneRowPerScreenAndTheDefaultSettings)
{
    abrir();
    // Read from the table because a database may bring its own screens; the built-in set has 16.
    const int porTela = telas();
    ASSERT_GT(porTela, 0);
    usuarioNovo("ana2", "senha2024", "Ana Paula Rocha");
    const QVariant ana = idDe("ANA2");
    ASSERT_TRUE(ana.isValid()) << "the login is typed in capitals " << prompts->texts().join("|").toStdString();
    EXPECT_EQ(linhasDe("usuario_id", ana), porTela);
    // Together with the count above this rules out duplicates: with 16 screens, 16 rows of which
    // two were for the same screen would give 15 here.
    EXPECT_EQ(contagem("SELECT COUNT(DISTINCT usuario_tela_id) FROM usuario_permissaos WHERE usuario_id = :id", {{"id", ana}}), porTela);
    // DISTINCT folds equal values together, so a single "Não" means that no row differs.
    EXPECT_EQ(valores("SELECT DISTINCT consulta FROM usuario_permissaos WHERE usuario_id = :id", {{"id", ana}}), QStringList{"Não"});
    EXPECT_EQ(valores("SELECT DISTINCT exclusao FROM usuario_permissaos WHERE usuario_id = :id", {{"id", ana}}), QStringList{"Não"});
    // The settings document byte for byte, and a password only the server can read.
    EXPECT_EQ(valor("SELECT configuracoes FROM usuarios WHERE id = :id", {{"id", ana}}).toString(), TUsuario::ConfiguracoesPadrao);
    EXPECT_TRUE(SenhaHash::EhHash(valor("SELECT senha FROM usuarios WHERE id = :id", {{"id", ana}}).toString()));
    // The hash check above shows the form of the stored password; this login shows that it belongs
    // to the password typed.
    EXPECT_TRUE(loginAceito("ANA2", "senha2024"));
    EXPECT_TRUE(ui().edtSenha->text().isEmpty()) << "the typed password does not stay on the screen";
    EXPECT_EQ(reinicios, 0);

    // An administrator's rows grant every right.
    usuarioNovo("BETO", "admin2024x", "Roberto Alves", true);
    const QVariant beto = idDe("BETO");
    EXPECT_EQ(valores("SELECT administrador FROM usuarios WHERE id = :id", {{"id", beto}}), QStringList{"Sim"}) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(linhasDe("usuario_id", beto), porTela);
    // The five columns are checked one at a time, and a single "Sim" from DISTINCT means that
    // right is granted on all the screens.
    for (const char *direito : {"consulta", "inclusao", "alteracao", "exclusao", "relatorio"})
        EXPECT_EQ(valores(QStringLiteral("SELECT DISTINCT %1 FROM usuario_permissaos WHERE usuario_id = :id").arg(QLatin1String(direito)),
                          {{"id", beto}}),
                  QStringList{"Sim"})
            << direito;

    // Saved again without retyping the password: no row added, the password kept.
    const QString hash = valor("SELECT senha FROM usuarios WHERE id = :id", {{"id", ana}}).toString();
    selecionar(ui().lstUsuario, "ANA2");
    QTest::mouseClick(ui().btnModificarUsuario, Qt::LeftButton);
    ASSERT_TRUE(ui().pnlUsuario->isVisible());
    EXPECT_TRUE(ui().edtSenha->text().isEmpty());
    // One field is changed, so the save has something to write while the password box stays empty.
    digitar(ui().edtTelefone, "(41) 99999-1234");
    prompts->enqueue(PromptButton::Yes);
    QTest::mouseClick(ui().btnGravar, Qt::LeftButton);
    EXPECT_EQ(valores("SELECT telefone FROM usuarios WHERE id = :id", {{"id", ana}}), QStringList{"(41) 99999-1234"});
    EXPECT_EQ(valor("SELECT senha FROM usuarios WHERE id = :id", {{"id", ana}}).toString(), hash);
    // The rights are created with the user. A second save that created them again would double
    // this count.
    EXPECT_EQ(linhasDe("usuario_id", ana), porTela);
    EXPECT_TRUE(loginAceito("ANA2", "senha2024"));

    // A new group, and a user bound to it sees the cover over his own rows.
    ui().pgcUsuario->setCurrentIndex(1);
    // The same button serves both pages: with the groups page in front it opens the group panel
    // instead of the user panel.
    QTest::mouseClick(ui().btnNovo, Qt::LeftButton);
    ASSERT_TRUE(ui().pnlGrupo->isVisible());
    digitar(ui().edtGrupo, "Vendas");
    prompts->enqueue(PromptButton::Yes);
    // Leaving the panel with its back button also saves: the queued Yes answers its question, and
    // the group is in the table afterwards.
    QTest::mouseClick(ui().btnVoltarGrupo, Qt::LeftButton);
    const QVariant vendas = valor("SELECT id FROM usuario_grupos WHERE nome = 'Vendas'");
    ASSERT_TRUE(vendas.isValid());
    EXPECT_EQ(linhasDe("usuario_grupo_id", vendas), porTela);
    EXPECT_EQ(valores("SELECT DISTINCT consulta FROM usuario_permissaos WHERE usuario_grupo_id = :id", {{"id", vendas}}), QStringList{"Não"});
    EXPECT_EQ(ui().lstGrupo->count(), 1);
    EXPECT_EQ(permissoes().recordCount(), porTela) << "the new group's rows are on the grid";

    // Written straight to the table, without the window knowing. The cover below therefore depends
    // on the window reading the user again, not on what it held in memory.
    banco().execute("UPDATE usuarios SET usuario_grupo_id = :g WHERE id = :id", {{"g", vendas}, {"id", ana}});
    ui().pgcUsuario->setCurrentIndex(0);
    selecionar(ui().lstUsuario, "ANA2");
    EXPECT_TRUE(ui().pnlBloquearDadosUsuario->isVisible());
    // The space after the full stop is part of the label's text.
    EXPECT_EQ(ui().lblNomeGrupo->text(), "Este usuário está ligado ao grupo Vendas. ");
    // MARIA has no group, so the cover must also go away when the selection moves on.
    selecionar(ui().lstUsuario, "MARIA");
    EXPECT_FALSE(ui().pnlBloquearDadosUsuario->isVisible());
    EXPECT_EQ(prompts->answersLeft(), 0);
}

// Each refused save must leave both tables as they were, so the users and their rights are counted
// before and after. The last part changes an existing user's password, where the same rule for
// weak ones applies.
TEST_P(UsuariosTest, WeakPasswordsAndTakenLoginsWriteNothing)
{
    abrir();
    const int usuariosAntes = contagem("SELECT COUNT(*) FROM usuarios");
    const int direitosAntes = contagem("SELECT COUNT(*) FROM usuario_permissaos");
    // The first three are refused for the password: seven characters, digits alone, and none at
    // all. The last has a good password and a login that is taken, so it reaches the other
    // message.
    const struct {
        const char *login;
        const char *senha;
        QString mensagem;
    } casos[] = {
        {"CAIO", "abc1234", SenhaFracaMensagem()},
        {"CAIO", "12345678", SenhaFracaMensagem()},
        {"CAIO", "", SenhaFracaMensagem()}, // a new user needs a password
        {"ANA", "outra2024", QStringLiteral("O login escolhido já existe.\n\rVerifique para continuar...")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.senha);
        QTest::mouseClick(ui().btnNovo, Qt::LeftButton);
        digitar(ui().edtLogin, caso.login);
        digitar(ui().edtSenha, caso.senha);
        prompts->enqueue(PromptButton::Yes);
        // Counted after the answer is queued and before the click, so the list below holds what
        // this one save said.
        const qsizetype antes = prompts->texts().size();
        QTest::mouseClick(ui().btnGravar, Qt::LeftButton);
        const QStringList ditos = textosDesde(antes);
        // Two texts are expected: the question, answered Yes, and then the refusal at index 1.
        ASSERT_EQ(ditos.size(), 2) << ditos.join('|').toStdString();
        EXPECT_EQ(ditos.at(1), caso.mensagem);
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM usuarios"), usuariosAntes);
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM usuario_permissaos"), direitosAntes);
        // "Não" drops the typing: the list's user is current again.
        prompts->enqueue(PromptButton::No);
        // Also clears the way for the next case, which starts again with btnNovo on a record that
        // is not being edited.
        QTest::mouseClick(ui().btnGravar, Qt::LeftButton);
        // The dataset and the list must agree again; a new record left half typed would still be
        // the current one.
        EXPECT_EQ(usuarios().value("LOGIN").toString(), ui().lstUsuario->currentItem()->text());
    }
    EXPECT_EQ(reinicios, 0);

    // An existing user: an empty edit keeps the password, a typed weak one is refused.
    selecionar(ui().lstUsuario, "ANA");
    QTest::mouseClick(ui().btnModificarUsuario, Qt::LeftButton);
    // Five letters and no digit: too short, and of one kind.
    digitar(ui().edtSenha, "fraca");
    prompts->enqueue(PromptButton::Yes);
    QTest::mouseClick(ui().btnGravar, Qt::LeftButton);
    EXPECT_EQ(prompts->texts().last(), SenhaFracaMensagem());
    // The refused password must not have reached the server, so the old one still opens a
    // connection.
    EXPECT_TRUE(loginAceito("ANA", "colega2024"));
    // The panel is still open after the refusal, so the new password is typed without pressing the
    // modify button again.
    digitar(ui().edtSenha, "nova2024sen");
    prompts->enqueue(PromptButton::Yes);
    QTest::mouseClick(ui().btnGravar, Qt::LeftButton);
    EXPECT_TRUE(loginAceito("ANA", "nova2024sen"));
    // With the check above this shows a replacement: the new password works and the old one does
    // not.
    EXPECT_FALSE(loginAceito("ANA", "colega2024"));
}

TEST_P(UsuariosTest, SpaceBarAndCellClickSetRights)
{
    // ANA's rows as an older installation left them: some rights already granted.
    banco().execute("DELETE FROM usuario_permissaos WHERE usuario_id = 2");
    Reader r = banco().query("SELECT id FROM usuario_telas ORDER BY id");
    QList<int> ids;
    while (r.next())
        ids.append(r.value(0).toInt());
    // The test works on rows 0, 1 and 2 of the grid, one for each starting state or way of
    // changing it.
    ASSERT_GE(ids.size(), 3);
    int linha = 0;
    // linha is raised inside the list of values. Braced lists are evaluated from left to right, so
    // "consulta" and "exclusao" both see the old value. The second screen gets consulta "Não" and
    // exclusao "Sim", and the others the reverse.
    for (int tela : ids)
        inserir("usuario_permissaos", {{"id", 9000 + tela}, {"usuario_id", 2}, {"usuario_tela_id", tela},
                                       {"consulta", linha == 1 ? "Não" : "Sim"}, {"inclusao", "Não"}, {"alteracao", "Não"},
                                       {"exclusao", linha++ == 1 ? "Sim" : "Não"}, {"relatorio", "Não"}});
    abrir();
    selecionar(ui().lstUsuario, "ANA");
    DataGrid &grade = *ui().grdPermissaoUsuario;
    ClientDataSet &p = permissoes();
    // The grid shows one row for each screen, in step with ids, so that row n of the grid is the
    // record 9000 + ids[n] checked at the end.
    ASSERT_EQ(p.recordCount(), ids.size());
    // Joins the rights of the dataset's current row in the order of TUsuario::Direitos, which
    // starts with consulta and inclusao.
    const auto direitos = [&p] {
        QStringList v;
        for (const QString &d : TUsuario::Direitos)
            v << p.value(d).toString();
        return v.join(',');
    };
    grade.setFocus();
    // Selecting a cell moves the dataset too, so direitos reads the row that the key acts on.
    grade.setCurrentIndex(grade.model()->index(0, grade.colunaDoCampo("NOME")));
    // The row starts as Sim,Não,Não,Não,Não. Consulta is already granted and still the row is
    // filled, so Exclusão alone decides the direction.
    QTest::keyClick(&grade, Qt::Key_Space); // "Exclusão" not granted: every right granted
    EXPECT_EQ(direitos(), "Sim,Sim,Sim,Sim,Sim");
    QTest::keyClick(&grade, Qt::Key_Space);
    EXPECT_EQ(direitos(), "Não,Não,Não,Não,Não");
    grade.setCurrentIndex(grade.model()->index(1, grade.colunaDoCampo("NOME")));
    // The row starts as Não,Não,Não,Sim,Não, the opposite of the first in both deciding columns,
    // and goes the opposite way.
    QTest::keyClick(&grade, Qt::Key_Space); // "Exclusão" granted, "Consulta" not: every right cleared
    EXPECT_EQ(direitos(), "Não,Não,Não,Não,Não");
    QTest::keyClick(&grade, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(p.recordCount(), ids.size()) << "no row is ever deleted from the grid";

    // A click on a right toggles that right only; on the name, nothing.
    grade.setCurrentIndex(grade.model()->index(2, 0));
    // Clicks the middle of a cell in row 2. visualRect is given in the viewport's coordinates, so
    // the click goes to the viewport and not to the grid. The column is found by its field name,
    // so the order of the columns does not matter.
    const auto clicar = [&](const char *campo) {
        const QModelIndex celula = grade.model()->index(2, grade.colunaDoCampo(campo));
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(celula).center());
    };
    clicar("INCLUSAO");
    EXPECT_EQ(direitos(), "Sim,Sim,Não,Não,Não");
    // Consulta is withdrawn while Inclusão stays: the rights do not depend on each other when
    // clicked one at a time.
    clicar("CONSULTA");
    EXPECT_EQ(direitos(), "Não,Sim,Não,Não,Não");
    clicar("NOME");
    EXPECT_EQ(direitos(), "Não,Sim,Não,Não,Não");
    capturaSalvar(*janela, "usuarios-direitos");

    // One save sends the changes of all three rows, which are then read back from the table by id.
    prompts->enqueue(PromptButton::Yes);
    QTest::mouseClick(ui().btnGravar, Qt::LeftButton);
    // Filled and then cleared by the space bar, so consulta ends as "Não" although it began as
    // "Sim".
    EXPECT_EQ(valores("SELECT consulta FROM usuario_permissaos WHERE id = :id", {{"id", 9000 + ids[0]}}), QStringList{"Não"});
    EXPECT_EQ(valores("SELECT exclusao FROM usuario_permissaos WHERE id = :id", {{"id", 9000 + ids[1]}}), QStringList{"Não"});
    // Inclusão and Consulta of the third row changed in opposite directions, so the pair shows
    // that each value went to its own column.
    EXPECT_EQ(valores("SELECT inclusao FROM usuario_permissaos WHERE id = :id", {{"id", 9000 + ids[2]}}), QStringList{"Sim"});
    EXPECT_EQ(valores("SELECT consulta FROM usuario_permissaos WHERE id = :id", {{"id", 9000 + ids[2]}}), QStringList{"Não"});
    EXPECT_EQ(reinicios, 0) << "ANA is not the logged-in user";
}

// A restart is due when the saved user is the one logged in, or the saved group is his. The other
// user and the other group are the cases that must stay quiet.
TEST_P(UsuariosTest, SavingOneselfOrOnesGroupRestarts)
{
    inserir("usuario_grupos", {{"id", 7}, {"nome", "Gerência"}});
    inserir("usuario_grupos", {{"id", 8}, {"nome", "Plantão"}});
    banco().execute("UPDATE usuarios SET usuario_grupo_id = 7 WHERE id = 1");
    // The session opened in SetUp knew MARIA without a group, so she logs in again after the
    // change.
    conectar();
    abrir();
    const QString reinicio = QStringLiteral("O ") + MensagemTitulo() + QStringLiteral(" será reiniciado para que as alterações sejam visualizadas.");

    // pagina 0 is the list of users and 1 the list of groups. MARIA belongs to "Gerência", and ANA
    // and "Plantão" have no tie to the session.
    const struct {
        int pagina;
        const char *item;
        bool reinicia;
    } casos[] = {{0, "ANA", false}, {0, "MARIA", true}, {1, "Plantão", false}, {1, "Gerência", true}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.item);
        ui().pgcUsuario->setCurrentIndex(caso.pagina);
        selecionar(caso.pagina == 0 ? ui().lstUsuario : ui().lstGrupo, QString::fromUtf8(caso.item));
        ClientDataSet &p = permissoes();
        ASSERT_TRUE(p.isActive());
        // The window stays open through the four cases, so the count of an earlier one must not
        // reach the next.
        reinicios = 0;
        prompts->enqueue(PromptButton::Yes);
        const qsizetype antes = prompts->texts().size();
        // The save is called on the window directly, the same way for both pages.
        janela->Gravar();
        EXPECT_EQ(reinicios, caso.reinicia ? 1 : 0);
        // The message and the restart go together: both appear or neither does.
        EXPECT_EQ(textosDesde(antes).contains(reinicio), caso.reinicia) << textosDesde(antes).join('|').toStdString();
    }
}

TEST_P(UsuariosTest, SairWithoutAnAdministratorKeepsTheScreen)
{
    abrir();
    // Takes the right from all users in the table, MARIA included, while the window is open. The
    // refusal below therefore comes from asking the database and not from the session's own data.
    banco().execute("UPDATE usuarios SET administrador = 'Não'");
    QTest::mouseClick(ui().btnSair, Qt::LeftButton);
    EXPECT_EQ(prompts->texts().last(), QString::fromUtf8("ATENÇÃO: nenhum usuário cadastrado, possui a opção de acesso ao administrador.\r\n"
                                                         "Por favor, cadastre um usuário com acesso ao administrador para sair desta tela."));
    // If the window had accepted the close, this would destroy it and the next check would fail.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(janela.isNull());
    EXPECT_TRUE(janela->isVisible());

    // ANA becomes the administrator and MARIA, who is logged in, stays without the right: it is
    // enough that one exists.
    banco().execute("UPDATE usuarios SET administrador = 'Sim' WHERE id = 2");
    QTest::mouseClick(ui().btnSair, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
}

TEST_P(UsuariosTest, DeletingAUserOrAGroupAsksFirst)
{
    // The only group, so deleting it later leaves the list empty.
    inserir("usuario_grupos", {{"id", 7}, {"nome", "Plantão"}});
    abrir();
    selecionar(ui().lstUsuario, "ANA");
    // Refuses first, with the same selection that is deleted right after, so the difference comes
    // from the answer alone.
    prompts->enqueue(PromptButton::No);
    QTest::mouseClick(ui().btnExcluir, Qt::LeftButton);
    EXPECT_EQ(prompts->texts().last(), "Confirma exclusão?");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM usuarios WHERE login = 'ANA'"), 1);
    prompts->enqueue(PromptButton::Yes);
    QTest::mouseClick(ui().btnExcluir, Qt::LeftButton);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM usuarios WHERE login = 'ANA'"), 0);
    ASSERT_EQ(ui().lstUsuario->count(), 1);
    // With ANA gone the selection passes to the remaining user, and the dataset must move with it.
    // Otherwise the next action would work on a row the list does not show.
    EXPECT_EQ(ui().lstUsuario->currentItem()->text(), "MARIA");
    EXPECT_EQ(usuarios().value("LOGIN").toString(), "MARIA");

    ui().pgcUsuario->setCurrentIndex(1);
    selecionar(ui().lstGrupo, "Plantão");
    prompts->enqueue(PromptButton::Yes);
    // The delete button also follows the page in front: here it removes the group and not the
    // current user.
    QTest::mouseClick(ui().btnExcluir, Qt::LeftButton);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM usuario_grupos"), 0);
    EXPECT_EQ(ui().lstGrupo->count(), 0);
    EXPECT_FALSE(permissoes().isActive()) << "no group, no rows on the grid";
    EXPECT_EQ(prompts->answersLeft(), 0);
}

TEST_P(UsuariosTest, InactiveUsersAreListedOnRequest)
{
    // The inactive flag is what sets this user apart from the two of the fixture.
    inserir("usuarios", {{"id", 3}, {"login", "ZECA"}, {"senha", SenhaHash::Gerar("antigo2020")}, {"nome", "José Carlos"}, {"inativo", "Sim"}});
    abrir();
    const auto lista = [this] {
        QStringList l;
        for (int i = 0; i < ui().lstUsuario->count(); ++i)
            l << ui().lstUsuario->item(i)->text();
        return l;
    };
    EXPECT_EQ(lista(), (QStringList{"ANA", "MARIA"}));
    // The dataset itself must lack the row: hiding it in the list alone would still let other code
    // reach an inactive user.
    EXPECT_FALSE(usuarios().locate("LOGIN", {"ZECA"}));
    ui().chkExibirInativo->setChecked(true);
    EXPECT_EQ(lista(), (QStringList{"ANA", "MARIA", "ZECA"}));
    ui().chkExibirInativo->setChecked(false);
    EXPECT_EQ(lista(), (QStringList{"ANA", "MARIA"}));
    // Switching the box off has to filter the dataset again and not just take the item out of the
    // list.
    EXPECT_FALSE(usuarios().locate("LOGIN", {"ZECA"}));
}

// Six log rows cover two users, four kinds of event and three screens, so each filter has
// something to leave out. The page's filters, count, sorting and stored switches are checked in
// that order.
TEST_P(UsuariosTest, UsageLogFiltersCountsSortsAndStoresItsSwitches)
{
    const struct {
        int usuario;
        const char *ocorrencia, *registro, *tela;
    } linhas[] = {
        {1, "Alteração", "12-ABC", "Imóvel"},  {1, "Alteração", "A12", "Imóvel"},   {2, "Alteração", "123", "Proprietário"},
        {2, "Consulta", "129", "Imóvel"},      {1, "Inclusão", "55", "Outros"},     {2, "Exclusão", "ab-77", "Outros"},
    };
    int id = 1;
    // The id is raised in the first pair, and the date further right already sees the new value:
    // row 1 is dated 2 March and row 6 is dated 7 March. The dates still rise with the ids, which
    // is all the time order needs.
    for (const auto &l : linhas)
        inserir("usuario_logs", {{"id", id++}, {"usuario_id", l.usuario}, {"ocorrencia", QString::fromUtf8(l.ocorrencia)},
                                 {"registro", l.registro}, {"tela", QString::fromUtf8(l.tela)},
                                 {"datahora", QDateTime(QDate(2026, 3, id), QTime(9, 30))}});
    abrir();
    ClientDataSet &log = modulos->DM().dataSet("cdsUsuarioLog");
    // Reads the registers in the dataset's order, unsorted, because the order is part of what is
    // checked.
    const auto registros = [&log] {
        QStringList r;
        for (log.first(); !log.eof(); log.next())
            r << log.value("REGISTRO").toString();
        return r;
    };
    // Turning to the log page runs the first query by itself, with the page's starting filters.
    ui().pgcUsuario->setCurrentIndex(2);
    EXPECT_EQ(ui().cbxOcorrencia->currentText(), "Alteração");
    EXPECT_FALSE(ui().btnNovo->isVisible());
    EXPECT_TRUE(ui().lblDicaLog->isVisible());
    // ANA comes before MARIA, so "123" leads although it was written third.
    EXPECT_EQ(registros(), (QStringList{"123", "12-ABC", "A12"})) << "every user's changes, by login and time";
    EXPECT_EQ(ui().lblContagem->text(), "3");

    // An empty registro sets no condition. The expected lists keep the order by login and time:
    // ANA's 123, 129 and ab-77 come before MARIA's 12-ABC, A12 and 55.
    const struct {
        const char *usuario, *ocorrencia, *tela, *registro;
        QStringList esperados;
    } casos[] = {
        {"(Todos)", "(Todas)", "(Todas)", "12", {"123", "129", "12-ABC"}}, // from the start only, not "A12"
        {"(Todos)", "(Todas)", "(Todas)", "ab", {"ab-77"}},                 // without regard to case
        {"(Todos)", "(Todas)", "(Todas)", "", {"123", "129", "ab-77", "12-ABC", "A12", "55"}},
        {"ANA, Ana Lima", "(Todas)", "(Todas)", "", {"123", "129", "ab-77"}},
        {"MARIA, Maria Souza", "(Todas)", "Imóvel", "", {"12-ABC", "A12"}},
        {"(Todos)", "Consulta", "Imóvel", "", {"129"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.usuario) + " " + caso.ocorrencia + " " + caso.tela + " " + caso.registro);
        ui().cbxUsuario->setCurrentText(QString::fromUtf8(caso.usuario));
        // setCurrentText does nothing when a fixed list lacks the text, so without this check a
        // wrong entry would silently run the case with the previous user.
        ASSERT_EQ(ui().cbxUsuario->currentText(), QString::fromUtf8(caso.usuario));
        ui().cbxOcorrencia->setCurrentText(QString::fromUtf8(caso.ocorrencia));
        ui().cbxTela->setCurrentText(QString::fromUtf8(caso.tela));
        // Typing in this field has signals of its own. They are held back while the text is set,
        // so the call to LogFiltrar below is what applies the filters. The blocker ends with each
        // turn of the loop.
        const QSignalBlocker quieto(ui().edtRegistro);
        ui().edtRegistro->setText(QString::fromUtf8(caso.registro));
        janela->LogFiltrar();
        EXPECT_EQ(registros(), caso.esperados);
        EXPECT_EQ(ui().lblContagem->text(), QString::number(caso.esperados.size()));
    }
    // A title click sorts what was read.
    ui().cbxUsuario->setCurrentText("ANA, Ana Lima");
    ui().cbxOcorrencia->setCurrentText("(Todas)");
    ui().cbxTela->setCurrentText("(Todas)");
    // The register field is still empty from the last case, so ANA's three rows come back.
    janela->LogFiltrar();
    EXPECT_EQ(registros(), (QStringList{"123", "129", "ab-77"}));
    // The signal is emitted in place of a click on the header, with the field name as its
    // argument.
    emit ui().grdLog->tituloClicado("TELA");
    // By screen the order is Imóvel (129), Outros (ab-77), Proprietário (123), where by time 123
    // came first.
    EXPECT_EQ(registros(), (QStringList{"129", "ab-77", "123"}));
    capturaSalvar(*janela, "usuarios-log");

    // The switches are stored when the page is left.
    QTest::mouseClick(ui().chkLogConsulta, Qt::LeftButton, {}, QPoint(8, ui().chkLogConsulta->height() / 2));
    QTest::mouseClick(ui().chkLogExclusao, Qt::LeftButton, {}, QPoint(8, ui().chkLogExclusao->height() / 2));
    // No save button is pressed: leaving the page is what writes the two switches, so the tables
    // are read after this line.
    ui().pgcUsuario->setCurrentIndex(0);
    EXPECT_EQ(valores("SELECT usuariologconsulta FROM parametrizacaos WHERE id = 1"), QStringList{"Sim"});
    EXPECT_EQ(valores("SELECT usuariologexclusao FROM parametrizacaos WHERE id = 1"), QStringList{"Sim"});
    // The button was hidden on the log page and returns with the users page.
    EXPECT_TRUE(ui().btnNovo->isVisible());
}

// The page locks its controls while a query runs, so a query that fails must still end with the
// progress panel hidden and the tabs and filters usable.
TEST_P(UsuariosTest, AFailingLogQueryGivesThePageBack)
{
    abrir();
    // The window is already open, so the loss of the table meets the log page's first query and
    // not the opening.
    banco().execute("DROP TABLE usuario_logs");
    const qsizetype antes = prompts->texts().size();
    ui().pgcUsuario->setCurrentIndex(2);
    EXPECT_FALSE(textosDesde(antes).isEmpty()) << "the failure is told";
    EXPECT_FALSE(ui().pnlProgresso->isVisible());
    EXPECT_TRUE(ui().pgcUsuario->isTabEnabled(0));
    EXPECT_TRUE(ui().pgcUsuario->isTabEnabled(1));
    for (QComboBox *c : {ui().cbxTela, ui().cbxOcorrencia, ui().cbxUsuario})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
}

TEST_P(UsuariosTest, ScreenWithAUserOfAGroup)
{
    inserir("usuario_grupos", {{"id", 7}, {"nome", "Atendimento"}});
    inserir("corretors", {{"id", 4}, {"nomerazao", "Carlos Mendes"}});
    // The group and the broker are set before the window opens, so the panel shows them on its
    // first reading.
    banco().execute("UPDATE usuarios SET usuario_grupo_id = 7, corretor_id = 4, email = 'ana@imobiliaria.com.br',"
                    " telefone = '(41) 98888-7777' WHERE id = 2");
    abrir();
    selecionar(ui().lstUsuario, "ANA");
    QTest::mouseClick(ui().btnModificarUsuario, Qt::LeftButton);
    EXPECT_EQ(ui().cbxGrupo->currentText(), "Atendimento");
    EXPECT_EQ(ui().cbxCorretor->currentText(), "Carlos Mendes");
    // ANA was created with ConfiguracoesPadrao, so the theme and the two boxes below show what
    // that document holds.
    EXPECT_EQ(ui().cbxTema->currentText(), "Whidbey");
    EXPECT_TRUE(ui().chkCalcularMultaJuros->isChecked());
    EXPECT_FALSE(ui().chkBloquearAcessoExterno->isChecked());
    capturaSalvar(*janela, "usuarios-painel");

    // The settings boxes write the user's document; the theme too.
    QTest::mouseClick(ui().chkBloquearAcessoExterno, Qt::LeftButton, {}, QPoint(8, ui().chkBloquearAcessoExterno->height() / 2));
    ui().cbxTema->setCurrentText("Luna 2007");
    // Setting the text does not count as a user's choice in Qt, so activated is emitted for the
    // window to take the new theme.
    emit ui().cbxTema->activated(ui().cbxTema->currentIndex());
    prompts->enqueue(PromptButton::Yes);
    // Saves and closes the panel in one step, with the queued Yes as the answer.
    QTest::mouseClick(ui().btnVoltarUsuario, Qt::LeftButton);
    EXPECT_FALSE(ui().pnlUsuario->isVisible());
    const QString json = valor("SELECT configuracoes FROM usuarios WHERE id = 2").toString();
    // Searched as text, so the spelling counts: no blanks, and the names nested as shown. The rest
    // of the document is left out of the comparison.
    EXPECT_TRUE(json.contains("\"AcessoExterno\":{\"Bloquear\":\"Sim\"}")) << json.toStdString();
    EXPECT_TRUE(json.contains("\"Tema\":{\"Nome\":\"Luna 2007\"}")) << json.toStdString();
    selecionar(ui().lstUsuario, "ANA");
    // The panel covered the list while it was open. Back on the list, a user of a group shows the
    // cover over his rights.
    EXPECT_TRUE(ui().pnlBloquearDadosUsuario->isVisible());
    capturaSalvar(*janela, "usuarios-grupo");
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(UsuariosTest);

} // namespace
