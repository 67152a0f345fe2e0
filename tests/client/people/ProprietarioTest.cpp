// The owner register on a real server over TCP, on both databases: its save, its bank accounts and
// the customer-area password.
#include "tests/client/people/PessoasTeste.h"

#include "ui_PessoaCabecalho.h"
#include "ui_PessoaDadosGerais.h"
#include "ui_Proprietario.h"
#include "ui_SiteSenha.h"
#include "client/people/PessoaCabecalho.h"
#include "client/people/PessoaDadosGerais.h"
#include "client/people/Proprietario.h"
#include "client/people/ProprietarioContas.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/TextoCriptografar.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"

#include <QApplication>
#include <QTest>

namespace {

// Drives the owner register through its own widgets and checks the outcome in the database, in the
// form's dataset and in the prompts shown. A test inserts its rows, opens the window with abrir,
// queues the answers the next click will ask for, and only then clicks, because the click runs the
// whole action before it returns. The session, the modules, the prompt queue and the SQL helpers
// come from the base class, so a change of login affects the windows opened after it.
class ProprietarioTest : public PessoasTeste {
protected:
    // The form lives on the heap and comes back as a plain reference, so a caller that closes it
    // and flushes the deferred deletes must not touch the reference again.
    TfrmProprietario &abrir()
    {
        auto *f = new TfrmProprietario(*sm, *modulos);
        f->resize(860, 640);
        f->show();
        QApplication::processEvents();
        return *f;
    }
    // Owners written straight to the database take ids above 100: the forms' new ones come from the
    // table's generator, from 1.
    void dono(int id, const QString &nome, const QVariantMap &valores = {})
    {
        QVariantMap linha{{"id", id}, {"codigo", id}, {"nomerazao", nome}, {"inativo", "Não"}, {"confidencial", "Não"}, {"usuario_id", 1}};
        // Merged last so that a test can override a default: when both maps hold a key, the
        // inserted map's value replaces the earlier one.
        linha.insert(valores);
        inserir("proprietarios", linha);
    }
    static void clicar(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    static Ui::PessoaCabecalho &cab(TfrmProprietario &f) { return f.cabecalho().ui(); }
    static QComboBox &nacionalidade(TfrmProprietario &f) { return *f.findChild<PessoaDadosGerais *>()->ui().cbxNacionalidade; }
};

// One owner is saved twice, first as an insert with a nationality and then as an update with the
// box emptied, before the arrows leave her. Alice has a nationality and Bento has none, which lets
// the box be checked both filled and empty.
TEST_P(ProprietarioTest, ASaveFillsTheFeesTakesTheNationalityFromItsBoxAndAnArrowWidensTheList)
{
    dono(101, "Alice Martins", {{"nacionalidade", "Italiano"}});
    dono(102, "Bento Rocha");
    TfrmProprietario &f = abrir();
    EXPECT_TRUE(cab(f).edtCodigo->isHidden()) << "the code is typed only where the settings allow it";
    // Index 0 also shows that Bento's null nationality puts no blank entry ahead of the real one;
    // a missing text would give -1.
    EXPECT_EQ(nacionalidade(f).findText("Italiano"), 0) << "the nationalities already used on owners";

    cab(f).txtNome->setText("Carmen Lopes");
    nacionalidade(f).setEditText("Húngaro");
    prompts->enqueue(PromptButton::Yes);
    clicar(cab(f).btnGravar);
    EXPECT_EQ(valores("SELECT nacionalidade FROM proprietarios WHERE nomerazao = 'Carmen Lopes'"), QStringList{"Húngaro"});
    // A fee stored as NULL would fail its comparison with 0, drop the row from the count and give
    // 0 instead of 1.
    EXPECT_EQ(valores("SELECT COUNT(*) FROM proprietarios WHERE nomerazao = 'Carmen Lopes' AND taxalocacao = 0 AND taxavenda = 0 "
                      "AND taxa1aluguel = 0 AND repasse = 0 AND confidencial = 'Não'"),
              QStringList{"1"})
        << "fees left empty are stored as 0";
    EXPECT_EQ(f.dados().recordCount(), 1) << "after a new owner's save the register holds that owner";

    // The emptied box has to reach the table as NULL; an empty string would not satisfy the IS
    // NULL below.
    nacionalidade(f).setEditText(QString());
    prompts->enqueue(PromptButton::Yes);
    clicar(cab(f).btnGravar);
    EXPECT_EQ(valores("SELECT COUNT(*) FROM proprietarios WHERE nomerazao = 'Carmen Lopes' AND nacionalidade IS NULL"), QStringList{"1"});

    // The steps expected here follow the names: back from Carmen to Bento, then to Alice. The
    // dataset held one record after the save, so the arrow has to fetch the others first.
    clicar(cab(f).btnAnterior);
    EXPECT_EQ(f.dados().recordCount(), 3) << "an arrow reads every owner the user sees again";
    EXPECT_EQ(f.dados().value("NOMERAZAO").toString(), "Bento Rocha");
    EXPECT_EQ(nacionalidade(f).currentText(), QString());
    clicar(cab(f).btnAnterior);
    EXPECT_EQ(nacionalidade(f).currentText(), "Italiano") << "the box follows the owner on screen";
}

// Three attempts on the same unsaved owner: a code already taken, an empty one and a free one.
// Neither refusal discards the typed name, since the last save stores Davi Neves without typing
// him again.
TEST_P(ProprietarioTest, WhereTheSettingsAllowTheCodeIsTypedAndChecked)
{
    banco().execute("UPDATE parametrizacaos SET proprietariocodigoalterar = 'Sim'");
    dono(101, "Alice Martins");
    TfrmProprietario &f = abrir();
    EXPECT_FALSE(cab(f).edtCodigo->isHidden());
    cab(f).txtNome->setText("Davi Neves");
    cab(f).edtCodigo->setText("101");
    prompts->enqueue(PromptButton::Yes);
    // Remembers how many prompts were shown so far. The refusal is the second text after this
    // mark, value(1), because the save question comes first; value gives an empty string when
    // there are too few texts, so the check fails without reading past the end.
    qsizetype marca = prompts->texts().size();
    clicar(cab(f).btnGravar);
    EXPECT_EQ(mensagensDesde(marca).value(1), "O código inserido já existe.\rVerifique para continuar...");
    EXPECT_EQ(valores("SELECT COUNT(*) FROM proprietarios WHERE nomerazao = 'Davi Neves'"), QStringList{"0"});

    cab(f).edtCodigo->setText(QString());
    prompts->enqueue(PromptButton::Yes);
    marca = prompts->texts().size();
    clicar(cab(f).btnGravar);
    EXPECT_EQ(mensagensDesde(marca).value(1),
              "O valor inserido no campo 'Código' não é válido.\rValor nulo, em branco ou inválido.\rVerifique para continuar...");

    cab(f).edtCodigo->setText("77");
    prompts->enqueue(PromptButton::Yes);
    clicar(cab(f).btnGravar);
    EXPECT_EQ(valores("SELECT codigo FROM proprietarios WHERE nomerazao = 'Davi Neves'"), QStringList{"77"});
}

// Follows one account from the refusal on an unsaved owner through adding, a cancelled edit and
// deletion. After the owner's first save the header's save button is not clicked again, so the
// rows found in the table were written by the account buttons alone.
TEST_P(ProprietarioTest, BankAccountsNeedASavedOwnerAndAreWrittenAtOnce)
{
    inserir("bancos", {{"id", 1}, {"numero", "001"}, {"nome", "Banco do Brasil"}});
    TfrmProprietario &f = abrir();
    Ui::TfrmProprietario &ui = f.ui();
    ui.paginas->setCurrentWidget(ui.pgContas);
    qsizetype marca = prompts->texts().size();
    clicar(ui.btnContaAdicionar);
    EXPECT_EQ(mensagensDesde(marca), QStringList{"Para incluir uma conta bancária, é necessário gravar o proprietário primeiramente.\r\n"
                                                 "Verifique para continuar..."});
    EXPECT_TRUE(ui.pnConta->isHidden());
    marca = prompts->texts().size();
    clicar(ui.btnContaEditar);
    EXPECT_EQ(mensagensDesde(marca), QStringList{"Não existe conta para ser editada."});

    ui.paginas->setCurrentIndex(0);
    cab(f).txtNome->setText("Elza Moura");
    prompts->enqueue(PromptButton::Yes);
    clicar(cab(f).btnGravar);
    // The id exists only after the save; it ties the account row to this owner in the query below.
    const int id = f.dados().value("ID").toInt();
    ui.paginas->setCurrentWidget(ui.pgContas);

    clicar(ui.btnContaAdicionar);
    EXPECT_FALSE(ui.pnConta->isHidden());
    // With the grid disabled, a click cannot move to another account while the panel is open.
    EXPECT_FALSE(ui.grdContas->isEnabled());
    ui.edtContaAgencia->setText("1234-5");
    ui.edtContaNumero->setText("98765-0");
    ui.edtContaFavorecido->setText("Elza Moura");
    prompts->enqueue(PromptButton::Yes); // "Dados incluídos ou alterados, deseja gravar?"
    clicar(ui.btnContaOk);
    // The type was never entered here, so the condition on tipo also checks the value the form
    // fills in by itself.
    EXPECT_EQ(valores("SELECT conta FROM proprietario_contabancarias WHERE proprietario_id = :id AND tipo = 'Conta Corrente'", {{"id", id}}),
              QStringList{"98765-0"});
    EXPECT_TRUE(ui.pnConta->isHidden());

    clicar(ui.btnContaEditar);
    ui.edtContaNumero->setText("11111-1");
    clicar(ui.btnContaCancelar);
    EXPECT_EQ(f.contas().contas().value("CONTA").toString(), "98765-0") << "a cancelled edit writes nothing";

    prompts->enqueue(PromptButton::Yes); // "Deseja realmente apagar esta conta?"
    clicar(ui.btnContaExcluir);
    EXPECT_EQ(valores("SELECT COUNT(*) FROM proprietario_contabancarias"), QStringList{"0"});
}

// Owner 5 and tenant 5 share id and name but hold different passwords, so a mix-up between the two
// tables would show.
TEST_P(ProprietarioTest, ThePasswordShowsToWhoAdministersItAndToOthersAfterAnAuthorisation)
{
    usuarioCriar(2, "JOSE", false);
    telasCompletar();
    usuarioDireitos(2, "Proprietário", "*", "Sim");
    // JOSE may consult tenants too, so the masked answer at the end cannot be put down to a
    // missing right on that screen.
    usuarioDireitos(2, "Inquilino e Comprador", "CONSULTA", "Sim");
    dono(5, "Fausto Lima", {{"sitesenha", TextoCriptografar("ab12cd34", true)}});
    inserir("inquilinocompradors", {{"id", 5}, {"codigo", 5}, {"nomerazao", "Fausto Lima"}, {"inativo", "Não"},
                                    {"sitesenha", TextoCriptografar("ef56gh78", true)}});

    // MARIA administers passwords: the box shows it (behind "*"), she may type and generate one.
    {
        // The inner scope finishes with MARIA's window before the login changes to JOSE.
        TfrmProprietario &f = abrir();
        ASSERT_TRUE(ActionGuard::run([&] { f.CadastroExibir(5); }));
        f.ui().paginas->setCurrentWidget(f.ui().pgContas);
        Ui::SiteSenha &s = f.ui().siteSenha->ui();
        EXPECT_EQ(s.edtSiteSenha->text(), "ab12cd34");
        EXPECT_EQ(s.edtSiteSenha->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(s.edtSiteSenha->isReadOnly());
        EXPECT_FALSE(s.btnGerarSenha->isHidden());
        clicar(s.btnGerarSenha);
        EXPECT_EQ(s.edtSiteSenha->text().size(), 8);
        EXPECT_NE(s.edtSiteSenha->text(), "ab12cd34");
        EXPECT_EQ(f.dados().changeCount(), 1) << "the generated password waits for the save";
        prompts->enqueue(PromptButton::No); // closing offers to save it; not now
        f.close();
        // Deferred deletes wait for an event loop, and none is running here, so they are sent
        // explicitly. The comparison after it enciphers the old password again and relies on equal
        // input giving equal output.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(valores("SELECT sitesenha FROM proprietarios WHERE id = 5"), QStringList{TextoCriptografar("ab12cd34", true)});
    }

    // JOSE does not: no typing, no generating, "*****" from the server until an administrator authorises.
    conectar("JOSE", Senha);
    TfrmProprietario &f = abrir();
    ASSERT_TRUE(ActionGuard::run([&] { f.CadastroExibir(5); }));
    f.ui().paginas->setCurrentWidget(f.ui().pgContas);
    Ui::SiteSenha &s = f.ui().siteSenha->ui();
    EXPECT_TRUE(s.edtSiteSenha->isReadOnly());
    EXPECT_TRUE(s.btnGerarSenha->isHidden());
    // The dataset holds the mask the server sent, while the box stays empty instead of showing it.
    EXPECT_EQ(s.edtSiteSenha->text(), "");
    EXPECT_EQ(f.dados().value("SITESENHA").toString(), "*****");

    QStringList finalidades;
    // Answers the form's request for authorisation without a dialog, yet still asks the real
    // server with MARIA's credentials. The flag starts false, so the request is refused unless the
    // server sets it. The list is captured by reference and must outlive the hook.
    f.Autorizar = [&](ClientDataSet &, const QString &finalidade) {
        finalidades.append(finalidade);
        bool administrador = false;
        sm->Configuracao().UsuarioAutorizar("MARIA", senhaUsuario(), finalidade, administrador);
        return administrador;
    };
    clicar(s.btnExibirSenha);
    EXPECT_EQ(finalidades, QStringList{"Proprietario"});
    EXPECT_EQ(s.edtSiteSenha->text(), "ab12cd34");
    EXPECT_EQ(s.edtSiteSenha->echoMode(), QLineEdit::Normal);
    // The id is 5 in both tables, so it is the purpose "Proprietario", not the id, that limits
    // what was opened.
    EXPECT_EQ(sm->Cadastro().ClienteAreaSenha("inquilinocompradors", 5), "*****") << "the authorisation opens the owners' only";
    capturar(f, "proprietario-contas", {860, 640});
}

// TEST_P bodies run only once they are instantiated, so a new fixture needs its own line like
// this.
TAVREL_SERVICO_NOS_DOIS_BANCOS(ProprietarioTest);

} // namespace
