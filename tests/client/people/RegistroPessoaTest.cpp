// The five person registers on their common shape, on a real server over TCP, on both databases:
// the definitions are the data the cases run over.
#include "tests/client/people/PessoasTeste.h"

#include "ui_PesquisaPadrao.h"
#include "ui_PessoaCabecalho.h"
#include "ui_PessoaDadosGerais.h"
#include "ui_PessoaEndereco.h"
#include "ui_TipoCadastro.h"
#include "client/forms/DBEditNumero.h"
#include "client/search/PesquisaPadrao.h"
#include "client/people/Corretor.h"
#include "client/people/Fiador.h"
#include "client/people/FormulariosPessoas.h"
#include "client/people/InquilinoComprador.h"
#include "client/people/Outros.h"
#include "client/people/PessoaCabecalho.h"
#include "client/people/PessoaDadosGerais.h"
#include "client/people/PessoaDefinicao.h"
#include "client/people/PessoaEndereco.h"
#include "client/people/Proprietario.h"
#include "client/people/TipoCadastro.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/ServicoHttpsTeste.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>

namespace {

// Puts the person registers through the same scenarios, taking the table, the class name and the
// finance key from each PessoaDefinicao, so most cases are loops over the definitions. One round
// inserts its people, opens the window, queues prompt answers, acts on the widgets and then
// compares the dataset, the controls and the table. Rounds share the session, the modules and the
// prompt queue, which is why a looping test closes its window and flushes the deferred deletes
// before the next one. Texts are checked from a mark taken just before the action, since the
// prompt list keeps growing.
class RegistroPessoaTest : public PessoasTeste {
protected:
    // The definition is recognised by its address, so callers must pass the very object
    // PessoasDefinicoes returns; a copy would fall through to TfrmOutros. So would a new
    // definition until it gets a branch here.
    RegistroPessoa *abrir(const PessoaDefinicao &d)
    {
        RegistroPessoa *f = nullptr;
        if (&d == &PessoasDefinicoes::Proprietario())
            f = new TfrmProprietario(*sm, *modulos);
        else if (&d == &PessoasDefinicoes::InquilinoComprador())
            f = new TfrmInquilinoComprador(*sm, *modulos);
        else if (&d == &PessoasDefinicoes::Fiador())
            f = new TfrmFiador(*sm, *modulos);
        else if (&d == &PessoasDefinicoes::Corretor())
            f = new TfrmCorretor(*sm, *modulos);
        else
            f = new TfrmOutros(*sm, *modulos);
        f->resize(820, 620);
        f->show();
        QApplication::processEvents();
        return f;
    }
    void pessoaInserir(const PessoaDefinicao &d, int id, const QString &nome, const QVariantMap &valores = {})
    {
        QVariantMap linha{{"id", id}, {"codigo", id}, {"nomerazao", nome}, {"inativo", "Não"}};
        // Only the owners' rows are given this column; the other tables are filled without it.
        if (d.tabela == QLatin1String("proprietarios"))
            linha.insert("confidencial", "Não");
        linha.insert(valores);
        inserir(d.tabela, linha);
    }
    static Ui::PessoaCabecalho &cab(RegistroPessoa &f) { return f.cabecalho().ui(); }
    static Ui::PessoaDadosGerais &gerais(RegistroPessoa &f) { return f.findChild<PessoaDadosGerais *>()->ui(); }
    // What leaving a control does (the binder's writing, the control's own handling, what runs after).
    static void sair(QWidget *controle)
    {
        // clearFocus produces a real focus-out, but does nothing on a control that lacks the
        // focus, as happens when its window is not the active one. In that case the event is sent
        // by hand, so both paths run the same leaving code.
        if (controle->hasFocus()) {
            controle->clearFocus();
        } else {
            QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(controle, &saida);
        }
        // Lets work that was queued by the leaving run before the caller checks anything.
        QApplication::processEvents();
    }
    static void clicar(QAbstractButton *botao) { QTest::mouseClick(botao, Qt::LeftButton); }
};

// One pass through the life of a window: the defaults of a new person, the first save, a seek by
// name, the return to the window with an edit open, and the save on closing. The order matters,
// because the seek needs the saved Ana on screen and the last steps edit the Bruno it finds.
TEST_P(RegistroPessoaTest, EachRegisterStartsSavesWithItsCodeSeeksATypedNameAndSavesOnClosing)
{
    banco().execute("UPDATE parametrizacaos SET empresauf = 'PR', empresacidade = 'Curitiba'");
    inserir("municipios", {{"id", 1}, {"nome", "Curitiba"}, {"uf", "PR"}});
    conectarMaria(); // the settings row is read at the login
    for (const PessoaDefinicao *d : PessoasDefinicoes::Todas()) {
        SCOPED_TRACE(d->classe.toStdString());
        // The target of the later seek; the explicit id 500 lets the SQL below address him
        // directly.
        pessoaInserir(*d, 500, "Bruno Lima");
        RegistroPessoa &f = *abrir(*d);
        ClientDataSet &dados = f.dados();
        EXPECT_EQ(dados.state(), ClientDataSet::State::Insert) << "the window opens on a new person";
        EXPECT_EQ(dados.value("UF").toString(), "PR");
        EXPECT_EQ(dados.value("CIDADE").toString(), "Curitiba");
        if (d == &PessoasDefinicoes::Proprietario()) {
            EXPECT_EQ(dados.value("USUARIO_ID").toInt(), 1) << "managed by the user who registers the owner";
        }
        if (d == &PessoasDefinicoes::Corretor()) {
            EXPECT_EQ(dados.value("FILAACESSO").toString(), "Vendas e Locação");
            EXPECT_EQ(dados.value("IMOVELACESSO").toString(), "Vendas e Locação");
        }
        EXPECT_EQ(f.findChild<PessoaEndereco *>()->ui().cbxUF->currentText(), "PR") << "the new person shows what it holds";

        // Typed key by key because the capital is made during typing. Only the first letter
        // changes: "ana souza" becomes "Ana souza", with the surname left as it was.
        QTest::keyClicks(cab(f).txtNome, "ana souza");
        EXPECT_EQ(cab(f).txtNome->text(), "Ana souza") << "the first letter becomes a capital as it is typed";
        // The text is set without leaving the field, so the save itself has to collect what the
        // controls still hold.
        gerais(f).edtEmail1->setText("ana@exemplo.com.br");
        prompts->enqueue(PromptButton::Yes);
        clicar(cab(f).btnGravar);
        const QStringList salvo = valores(QStringLiteral("SELECT codigo FROM %1 WHERE nomerazao = 'Ana souza' AND email1 = 'ana@exemplo.com.br'")
                                              .arg(d->tabela));
        ASSERT_EQ(salvo.size(), 1);
        EXPECT_FALSE(salvo[0].isEmpty()) << "the server numbers a new person";
        EXPECT_EQ(dados.value("CODIGO").toString(), salvo[0]) << "the code is read back after the first save";
        EXPECT_EQ(dados.value("INATIVO").toString(), "Não");

        // A name typed and an arrow: the name is sought instead of a move.
        cab(f).txtNome->setText("bru");
        clicar(cab(f).btnAnterior);
        EXPECT_EQ(dados.value("NOMERAZAO").toString(), "Bruno Lima");
        EXPECT_EQ(cab(f).txtNome->text(), "Bruno Lima");

        // Coming back to the window keeps an edit in progress; without one the data is read again.
        gerais(f).edtEmail1->setText("bruno@exemplo.com.br");
        // Writes the controls' text to the dataset, which no focus change has done yet; this is
        // what puts the record into the edit that Ativar must respect.
        f.binder()->enviar();
        // run gives false here because the open edit stops the reading, whereas a return without
        // an edit, tested further down, gives true.
        EXPECT_FALSE(ActionGuard::run([&] { f.Ativar(); }));
        EXPECT_EQ(dados.state(), ClientDataSet::State::Edit);
        EXPECT_EQ(dados.value("EMAIL1").toString(), "bruno@exemplo.com.br");
        // Changes the row behind the open edit, in a column the edit does not touch; the save on
        // closing must still go through.
        banco().execute(QStringLiteral("UPDATE %1 SET recado = 'lido de novo' WHERE id = 500").arg(d->tabela));

        prompts->enqueue(PromptButton::Yes); // closing with changes offers to save them
        f.close();
        EXPECT_EQ(valores(QStringLiteral("SELECT email1 FROM %1 WHERE id = 500").arg(d->tabela)), QStringList{"bruno@exemplo.com.br"});
        // Proves that closing did ask: had it saved silently, the queued Yes would still be there.
        EXPECT_EQ(prompts->answersLeft(), 0);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A new person nobody typed into (what the register puts in itself: the city, the managing user,
// the broker's access, the photo) has nothing to save: "Novo" and closing ask nothing. A name typed
// is input and is offered for saving.
TEST_P(RegistroPessoaTest, AnUntouchedNewPersonAsksNothingOnLeaving)
{
    banco().execute("UPDATE parametrizacaos SET empresauf = 'PR', empresacidade = 'Curitiba'");
    inserir("municipios", {{"id", 1}, {"nome", "Curitiba"}, {"uf", "PR"}});
    conectarMaria();
    for (const PessoaDefinicao *d : PessoasDefinicoes::Todas()) {
        SCOPED_TRACE(d->classe.toStdString());
        RegistroPessoa &f = *abrir(*d);
        // A single mark serves the whole round: no text after the first "Novo", one after the
        // second, and still one after closing.
        const qsizetype antes = prompts->texts().size();
        clicar(cab(f).btnNovo);
        EXPECT_EQ(prompts->texts().mid(antes), QStringList{}) << "nothing typed, nothing asked";
        EXPECT_EQ(f.dados().state(), ClientDataSet::State::Insert);

        QTest::keyClicks(cab(f).txtNome, "carla");
        // Leaving the field hands the typed name to the dataset, so that "Novo" finds something to
        // offer for saving.
        sair(cab(f).txtNome);
        prompts->enqueue(PromptButton::No);
        clicar(cab(f).btnNovo);
        EXPECT_EQ(prompts->texts().mid(antes), QStringList{QStringLiteral("Dados Incluídos ou Alterados. Deseja Gravar?")});
        f.close();
        EXPECT_EQ(prompts->texts().size(), antes + 1) << "closing the untouched new person asks nothing";
        // No person is inserted beforehand, so 0 shows that neither the untouched person nor the
        // refused Carla reached the table.
        EXPECT_EQ(valores(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d->tabela)), QStringList{"0"});
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// "Pesquisar": the person search over the register; its pick shows the person in the register.
TEST_P(RegistroPessoaTest, APickOfThePersonSearchShowsThePersonInEachRegister)
{
    for (const PessoaDefinicao *d : PessoasDefinicoes::Todas()) {
        SCOPED_TRACE(d->classe.toStdString());
        pessoaInserir(*d, 600, "Renata Bastos", {{"email1", "renata@exemplo.com.br"}});
        pessoaInserir(*d, 601, "Sandro Vaz");
        RegistroPessoa &f = *abrir(*d);
        // Set only inside the dialog's handler, it separates a search that never found the row
        // from a pick that failed to reach the register.
        bool escolheu = false;
        // Prepared before the click because the search runs inside it: by the time clicar returns,
        // the dialog has been answered.
        dialogoAtender<TfrmPesquisaPadrao>([&](TfrmPesquisaPadrao &pesquisa) {
            pesquisa.ui().txtBusca->setText("Renata");
            QTest::mouseClick(pesquisa.ui().btnPesquisar, Qt::LeftButton);
            DataGrid &grade = *pesquisa.ui().DbGridResultado;
            ClientDataSet &resultado = *grade.dataSet();
            for (int linha = 0; linha < resultado.recordCount(); ++linha)
                if (resultado.valueAt(linha, resultado.fieldIndex("ID")).toInt() == 600) {
                    // The column is looked up by field name, so the case does not depend on the
                    // order of the grid's columns.
                    const QModelIndex celula = grade.model()->index(linha, grade.colunaDoCampo("NOMERAZAO"));
                    grade.setCurrentIndex(celula);
                    // Emitting the signal picks the row without working out where its cell lies on
                    // the screen.
                    emit grade.doubleClicked(celula);
                    escolheu = true;
                }
        });
        clicar(cab(f).btnPesquisar);
        EXPECT_TRUE(escolheu) << "the search found the person";
        EXPECT_EQ(f.dados().value("ID").toInt(), 600);
        EXPECT_EQ(f.dados().state(), ClientDataSet::State::Browse);
        EXPECT_EQ(cab(f).txtNome->text(), "Renata Bastos");
        EXPECT_EQ(gerais(f).edtEmail1->text(), "renata@exemplo.com.br");
        f.close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The counterpart of the edit kept in the first test: with nothing being edited, Ativar fetches
// the row again, so a note written to the table meanwhile appears, and the same person stays on
// screen.
TEST_P(RegistroPessoaTest, ComingBackWithoutAnEditReadsThePersonAgain)
{
    const PessoaDefinicao &d = PessoasDefinicoes::Outros();
    pessoaInserir(d, 7, "Carla Dias");
    RegistroPessoa &f = *abrir(d);
    ASSERT_TRUE(ActionGuard::run([&] { f.CadastroExibir(7); }));
    banco().execute("UPDATE outros SET recado = 'ligar depois' WHERE id = 7");
    ASSERT_TRUE(ActionGuard::run([&] { f.Ativar(); }));
    EXPECT_EQ(f.dados().value("ID").toInt(), 7);
    EXPECT_EQ(f.dados().value("RECADO").toString(), "ligar depois");
    EXPECT_EQ(cab(f).txtNome->text(), "Carla Dias");
}

// "Imprimir Contratos & Cartas": the printer merges the register's person under its own kind.
TEST_P(RegistroPessoaTest, PrintingContractsTellsThePrinterWhichPersonItMerges)
{
    struct Impressora : QDialog {
        QVariantMap vistos;
        // Returns at once instead of opening a modal loop, and copies the properties as they stand
        // at this moment. The register therefore has to set them before it calls exec.
        int exec() override
        {
            vistos = {{"Tela", property("ImprimirContratoTela")}, {"Titulo", property("Titulo")}};
            return Rejected;
        }
    } impressora;
    // The factory hands out the address of a local object, used again in both cases, so it must be
    // removed before the test returns.
    Formularios::RegistrarDialogo(QStringLiteral("TfrmImprimirContrato"), [&impressora] { return &impressora; });
    const struct {
        // A reference, not a copy, because abrir tells the definitions apart by address.
        const PessoaDefinicao &definicao;
        const char *tela, *titulo;
    } casos[] = {{PessoasDefinicoes::Proprietario(), "Proprietario", "Proprietários"},
                 {PessoasDefinicoes::InquilinoComprador(), "Inquilino ou Comprador", "Inquilino e Comprador"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.definicao.classe.toStdString());
        pessoaInserir(caso.definicao, 8, "Carla Dias");
        RegistroPessoa &f = *abrir(caso.definicao);
        ASSERT_TRUE(ActionGuard::run([&] { f.CadastroExibir(8); }));
        // Without this, the second case could pass on the values left by the first.
        impressora.vistos.clear();
        ASSERT_TRUE(ActionGuard::run([&] { f.ContratosImprimir(); }));
        EXPECT_EQ(impressora.vistos.value("Tela").toString(), QString::fromUtf8(caso.tela));
        EXPECT_EQ(impressora.vistos.value("Titulo").toString(), QString::fromUtf8(caso.titulo));
        f.close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Formularios::Remover(QStringLiteral("TfrmImprimirContrato"));
}

// Person 900 is referenced and person 901 is free. Deleting 901 in the same window shows that the
// refusal came from the reference and not from a missing right to delete.
TEST_P(RegistroPessoaTest, ADeletionRefusedByAReferenceNamesItsScreenAndKeepsThePerson)
{
    struct Caso {
        const PessoaDefinicao &d;
        // Kept as a function so that the row is inserted inside the loop, after person 900 exists,
        // and not while the table of cases is being built.
        std::function<void()> referencia;
        const char *tela;
    };
    // The owner and tenant cases point at this property, so it is created once, ahead of them.
    imovelCriar(40);
    const Caso casos[] = {
        {PessoasDefinicoes::Proprietario(), [&] { inserir("imovel_partilhas", {{"id", 1}, {"imovel_id", 40}, {"proprietario_id", 900}, {"porcentagem", 100}}); },
         "Cadastro de Imóvel"},
        {PessoasDefinicoes::InquilinoComprador(),
         [&] { inserir("reservas", {{"id", 1}, {"imovel_id", 40}, {"inquilinocomprador_id", 900}, {"interesse", "Locação"}}); },
         "Reserva de Imóvel"},
        {PessoasDefinicoes::Fiador(), [&] { inserir("locacao_fiadors", {{"id", 1}, {"locacao_id", 1}, {"fiadoravalista_id", 900}}); },
         "Locação de Imóvel"},
        {PessoasDefinicoes::Corretor(), [&] { usuarioCriar(5, "LUCAS", false, 0, 900); }, "Usuários"},
        {PessoasDefinicoes::Outros(), [&] { imovelCriar(41, {{"outro_id", 900}}); }, "Imóvel"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.d.classe.toStdString());
        pessoaInserir(c.d, 900, "Pessoa Usada");
        pessoaInserir(c.d, 901, "Pessoa Livre");
        c.referencia();
        RegistroPessoa &f = *abrir(c.d);
        ASSERT_TRUE(ActionGuard::run([&] { f.CadastroExibir(900); }));
        prompts->enqueue(PromptButton::Yes); // "Confirma exclusão?"
        const qsizetype marca = prompts->texts().size();
        clicar(cab(f).btnExcluir);
        // The first text after the mark is the confirmation answered with Yes; the refusal is the
        // second.
        EXPECT_EQ(mensagensDesde(marca).value(1), QStringLiteral("Não é possível apagar este registro!\r\nEste registro está sendo usado pela tela '%1'.\r\n"
                                                                  "Por favor, verifique para continuar...")
                                                       .arg(QString::fromUtf8(c.tela)));
        EXPECT_EQ(valores(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = 900").arg(c.d.tabela)), QStringList{"1"});
        EXPECT_EQ(f.dados().value("ID").toInt(), 900) << "the refused person stays on screen";

        ASSERT_TRUE(ActionGuard::run([&] { f.CadastroExibir(901); }));
        prompts->enqueue(PromptButton::Yes);
        clicar(cab(f).btnExcluir);
        EXPECT_EQ(valores(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = 901").arg(c.d.tabela)), QStringList{"0"});
        EXPECT_EQ(f.dados().state(), ClientDataSet::State::Insert) << "a new person after a deletion";
        f.close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A stand-in for the payable and receivable forms' screen part of the return.
struct FinancasFalsas {
    // Identifies the two registrations below. Their handlers capture this, so the struct must stay
    // where it was built and not be copied.
    QObject formulario;
    QVariantList pagar, receber;
    FinancasFalsas()
    {
        FormulariosAbertos::Registrar(&formulario, QStringLiteral("TfrmContaPagar.CadastroRetornar"), [this](const QVariantList &a) {
            pagar = a;
            return QVariant();
        });
        FormulariosAbertos::Registrar(&formulario, QStringLiteral("TfrmContaReceber.CadastroRetornar"), [this](const QVariantList &a) {
            receber = a;
            return QVariant();
        });
    }
};

// The payable form is the one that asked, so the receivable handler must stay silent for each
// register. What the payable side receives depends on whether the definition has a finance key.
TEST_P(RegistroPessoaTest, ClosingHandsThePersonToTheFinanceFormThatOpenedItButAGuarantorNever)
{
    for (const PessoaDefinicao *d : PessoasDefinicoes::Todas()) {
        SCOPED_TRACE(d->classe.toStdString());
        // An empty key marks a register that hands nothing back, so the expectations follow the
        // definition and no class is named here.
        const bool retorna = !d->chaveFinanceiro.isEmpty();
        pessoaInserir(*d, 77, "Diego Alves");
        FinancasFalsas financas;
        ClientDataSet &documento = modulos->DMF().dataSet("cdsCtaPagar");
        // The dataset belongs to the shared modules; closing it makes each round start inactive,
        // which the check on a register that returns nothing depends on.
        documento.close();
        // A static value shared by all windows, so it has to be set before this one opens. Closing
        // puts it back to a single space, not to an empty string.
        TfrmTipoCadastro::TipoCadastroOrigem = QStringLiteral("ContasPagar");
        RegistroPessoa &f = *abrir(*d);
        ASSERT_TRUE(ActionGuard::run([&] { f.CadastroExibir(77); }));
        f.close();
        EXPECT_EQ(TfrmTipoCadastro::TipoCadastroOrigem, " ");
        EXPECT_TRUE(financas.receber.isEmpty());
        if (!retorna) {
            EXPECT_TRUE(financas.pagar.isEmpty());
            EXPECT_FALSE(documento.isActive()) << "the payable form is left alone";
        } else {
            EXPECT_EQ(financas.pagar, (QVariantList{77, QStringLiteral("Diego Alves")}));
            ClientDataSet &pessoas = modulos->DMF().dataSet("cdsCadCtaPagar");
            // Each returning register names its own column, and the id must land in that one: 77
            // under chaveFinanceiro.
            EXPECT_EQ(pessoas.value(d->chaveFinanceiro).toInt(), 77);
            EXPECT_EQ(documento.state(), ClientDataSet::State::Insert) << "a new payable for the person";
            // Drops the unsaved payable so that it is not carried into the next round.
            documento.cancel();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The same field is left twice. First a new person carries a number that belongs to Elisa, then
// Elisa herself is on screen with her own number, and only the first may trigger the message and
// the switch.
TEST_P(RegistroPessoaTest, ADocumentOfAnotherPersonShowsThatPersonTheOwnOneChangesNothing)
{
    const PessoaDefinicao &d = PessoasDefinicoes::InquilinoComprador();
    pessoaInserir(d, 20, "Elisa Prado", {{"cpfcnpj", "111.444.777-35"}, {"tfj", "F"}});
    RegistroPessoa &f = *abrir(d);
    TDBEditNum &documento = *gerais(f).edtCPFCNPJ;
    const QString mensagem = QStringLiteral("Existe um cadastro com este documento!");

    // A new person typed with Elisa's CPF: Elisa is shown, the new one given up.
    cab(f).txtNome->setText("Outra Pessoa");
    documento.setFocus();
    // Typed as bare digits, while the table holds 111.444.777-35: the search has to match the two
    // forms.
    documento.setText("11144477735");
    qsizetype marca = prompts->texts().size();
    sair(&documento);
    // The whole list is compared, so the new person is given up without a question about saving.
    EXPECT_EQ(mensagensDesde(marca), QStringList{mensagem});
    EXPECT_EQ(f.dados().value("ID").toInt(), 20);
    EXPECT_EQ(cab(f).txtNome->text(), "Elisa Prado");
    EXPECT_EQ(f.dados().state(), ClientDataSet::State::Browse);

    // Elisa's own CPF, visited again: nothing happens and her edit stays.
    gerais(f).edtRecado->setText("recado novo");
    // Starts the edit in the dataset; if leaving the document loaded Elisa again, this note would
    // be lost and the state would be Browse.
    f.binder()->enviar();
    marca = prompts->texts().size();
    sair(&documento);
    EXPECT_TRUE(mensagensDesde(marca).isEmpty());
    EXPECT_EQ(f.dados().state(), ClientDataSet::State::Edit);
    EXPECT_EQ(f.dados().value("RECADO").toString(), "recado novo");
    EXPECT_EQ(f.dados().value("CPFCNPJ").toString(), "111.444.777-35") << "the number stays laid out";
}

TEST_P(RegistroPessoaTest, AnOwnerOutsideTheUsersAccessIsNotFoundByHisDocument)
{
    usuarioCriar(2, "JOSE", false);
    telasCompletar();
    // JOSE may use the owner screen, so what hides owner 30 is that he is confidential and managed
    // by user 1, while JOSE is user 2.
    usuarioDireitos(2, "Proprietário", "*", "Sim");
    const PessoaDefinicao &d = PessoasDefinicoes::Proprietario();
    pessoaInserir(d, 30, "Fábio Secreto", {{"cpfcnpj", "111.444.777-35"}, {"confidencial", "Sim"}, {"usuario_id", 1}});
    conectar("JOSE", Senha);
    RegistroPessoa &f = *abrir(d);
    cab(f).txtNome->setText("Gustavo Novo");
    TDBEditNum &documento = *gerais(f).edtCPFCNPJ;
    documento.setFocus();
    documento.setText("11144477735");
    const qsizetype marca = prompts->texts().size();
    sair(&documento);
    // In the previous test the same number brought up a message. Here even that text would reveal
    // that the document is registered.
    EXPECT_TRUE(mensagensDesde(marca).isEmpty()) << "nothing of the confidential owner, not even that he exists";
    EXPECT_EQ(f.dados().state(), ClientDataSet::State::Insert) << "the new owner stays";
    EXPECT_EQ(cab(f).txtNome->text(), "Gustavo Novo");
    EXPECT_NE(f.dados().value("ID").toInt(), 30);
}

// Both ways of looking up a postal code run on one person whose street is already filled in, so
// the street shows the difference: kept on leaving, replaced by the click.
TEST_P(RegistroPessoaTest, LeavingThePostalCodeFillsEmptyFieldsAClickOnItsLabelOverwrites)
{
    ServicoHttpsTeste servico;
    // The reply is stored under the path with the bare digits, 80010000, although the field ends
    // up laid out as 80010-000.
    servico.respostas.insert("/ws/80010000/json/",
                             R"({"logradouro": "Rua XV de Novembro", "bairro": "Centro", "localidade": "Curitiba", "uf": "PR"})");
    // Host and certificate both come from the settings file, so they are written before the window
    // opens and its lookup goes to the local server.
    iniGravar("Cep", "Servico", servico.host());
    iniGravar("Cep", "Certificado", servico.certificadoArquivo());
    RegistroPessoa &f = *abrir(PessoasDefinicoes::Outros());
    Ui::PessoaEndereco &e = f.findChild<PessoaEndereco *>()->ui();
    e.edtEndereco->setText("Avenida Sete");
    // The street must already be in the dataset when the lookup decides which fields are empty.
    f.binder()->enviar();
    e.edtCep->setFocus();
    e.edtCep->setText("80010000");
    sair(e.edtCep);
    EXPECT_EQ(f.dados().value("ENDERECO").toString(), "Avenida Sete") << "leaving fills only what is empty";
    EXPECT_EQ(f.dados().value("BAIRRO").toString(), "Centro");
    EXPECT_EQ(f.dados().value("CEP").toString(), "80010-000");
    EXPECT_EQ(e.edtBairro->text(), "Centro") << "the new person's fields show what the lookup wrote";

    QTest::mouseClick(e.lblCep, Qt::LeftButton);
    EXPECT_EQ(f.dados().value("ENDERECO").toString(), "Rua XV de Novembro") << "the click overwrites";
    EXPECT_EQ(e.edtEndereco->text(), "Rua XV de Novembro");
}

TEST_P(RegistroPessoaTest, TheTypeDialogOpensTheChosenRegisterWhenTheUserMayConsultIt)
{
    // The lambdas fetch the session and the modules at each call instead of binding them now, so
    // they follow the later login as JOSE.
    FormulariosPessoasRegistrar([this]() -> TSM & { return *sm; }, [this]() -> ModulosCliente & { return *modulos; });
    QStringList abertos;
    // Records the class asked for and opens no window. The list is captured by reference and keeps
    // its entry from MARIA's half, so a size of 1 at the end means JOSE's attempt added nothing.
    Formularios::AbridorDefinir([&](const QString &classe) -> QWidget * {
        abertos.append(classe);
        return nullptr;
    });
    {
        // Scoped so that this dialog, built on the current session, is gone before JOSE connects.
        TfrmTipoCadastro dialogo(*sm, *modulos);
        dialogo.show();
        capturar(dialogo, "tipo-cadastro", dialogo.size());
        clicar(dialogo.ui().btnOk);
        EXPECT_EQ(abertos, QStringList{"TfrmInquilinoComprador"}) << "tenants and buyers by default";
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    }
    usuarioCriar(2, "JOSE", false);
    telasCompletar();
    // JOSE is given no rights in this test, so the refusal is expected whichever register he
    // picks.
    conectar("JOSE", Senha);
    TfrmTipoCadastro dialogo(*sm, *modulos);
    dialogo.show();
    dialogo.ui().rbOutros->setChecked(true);
    const qsizetype marca = prompts->texts().size();
    clicar(dialogo.ui().btnOk);
    EXPECT_EQ(mensagensDesde(marca), QStringList{"Você não tem permissão para 'Consulta' de registros de 'Outros'!"});
    EXPECT_EQ(abertos.size(), 1) << "the register does not open";
    // A refusal leaves the dialog open, so the user can still choose another type.
    EXPECT_TRUE(dialogo.isVisible());
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(RegistroPessoaTest);

} // namespace
