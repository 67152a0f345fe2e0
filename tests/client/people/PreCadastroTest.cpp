// The lead form on a real server over TCP, on both databases: the lead saved with its profile in one
// transaction, a refused profile leaving everything as typed, the profile checks, and what a broker
// sees and may do with another broker's lead.
#include "tests/client/people/PessoasTeste.h"

#include "ui_PessoaCabecalho.h"
#include "ui_PessoaDadosGerais.h"
#include "ui_PreCadastro.h"
#include "client/people/PessoaCabecalho.h"
#include "client/people/PessoaDadosGerais.h"
#include "client/people/PessoaDefinicao.h"
#include "client/people/PreCadastro.h"
#include "client/people/PreCadastroRegras.h"
#include "client/people/TelefoneMascara.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "platform/data/Connection.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

// Stands in for another area's form reached by class name: answers one operation, keeping what it
// was handed.
class OutraArea : public QDialog {
public:
    OutraArea(const QString &operacao)
    {
        // The handler captures this, so the object must live as long as the operation can be
        // called. It returns an empty QVariant, so a caller gets no answer to act on.
        FormulariosAbertos::Registrar(this, operacao, [this](const QVariantList &a) {
            recebidos.append(a);
            return QVariant();
        });
    }
    // One entry per call, in call order: size() counts the calls and last() holds the arguments of
    // the newest one.
    QList<QVariantList> recebidos;
};

// The neighbourhood picker as the lead form sees it: the rows chosen in "cdsBairrosSelecionados".
class BairrosFalsos : public QDialog {
public:
    BairrosFalsos()
    {
        linhas.setObjectName("cdsBairrosSelecionados");
        // The parent makes the data set findable as a child of the dialog. Being a member as well,
        // it is destroyed before the QDialog base and leaves the child list then, so the dialog
        // does not delete it a second time.
        linhas.setParent(this);
        for (const char *campo : {"BAIRRO", "CIDADE", "UF"})
            linhas.addField(ClientField::data(campo, FieldType::String, 50));
        linhas.createDataSet();
    }
    // Runs no event loop: it records the rows the caller put in, replaces them with the test's
    // choice and accepts at once. The recording has to come first, because the next loop empties
    // the data set.
    int exec() override
    {
        // Column 0 is BAIRRO, the first field added in the constructor.
        for (int i = 0; i < linhas.recordCount(); ++i)
            recebidos << linhas.valueAt(i, 0).toString();
        // Deletes from the front until nothing is left, so no row index has to be kept right while
        // the rows shift.
        while (!linhas.isEmpty()) {
            linhas.first();
            linhas.deleteRecord();
        }
        for (const QString &nome : escolher) {
            linhas.append();
            linhas.setValue("BAIRRO", nome);
            linhas.setValue("CIDADE", "Curitiba");
            linhas.setValue("UF", "PR");
            linhas.post();
        }
        return QDialog::Accepted;
    }
    ClientDataSet linhas;
    // Static because the form under test gets its picker from a factory and the test never holds
    // the instance. The values outlast a test, so a test that uses them has to set both before the
    // picker opens.
    static inline QStringList escolher, recebidos;
};

// Each test runs once per database, starting from its own rows. The helpers put in the leads,
// brokers and users; the tests then drive the real form through its widgets and check the result
// with SQL rather than trusting what the screen shows.
class PreCadastroTest : public PessoasTeste {
protected:
    void TearDown() override
    {
        // The factories registered by outraArea hold raw pointers to forms owned by m_outras,
        // which is freed only after TearDown. Taking the names out first leaves no factory that
        // could hand out a deleted form to a later test.
        for (const char *classe : {"TfrmPesquisaImovel", "TfrmEnviarEmail", "TfrmBairroSelecao", "TfrmInquilinoComprador"})
            Formularios::Remover(classe);
        PessoasTeste::TearDown();
    }
    // Another area's form, kept for the test's length.
    OutraArea &outraArea(const QString &classe, const QString &operacao)
    {
        auto *f = new OutraArea(operacao);
        m_outras.emplace_back(f);
        // The factory returns the same object at every request, unlike one that creates a form
        // each time, so the test can read what was received through the reference. Ownership stays
        // with m_outras.
        Formularios::RegistrarDialogo(classe, [f] { return f; });
        return *f;
    }
    std::vector<std::unique_ptr<OutraArea>> m_outras;
    // Opens the form as the user of the current session, so a test that needs another user has to
    // connect before calling this. The events are processed so that whatever the form posts while
    // showing has run before the first check.
    TfrmPreCadastro &abrir()
    {
        auto *f = new TfrmPreCadastro(*sm, *modulos);
        f->resize(1000, 700);
        f->show();
        QApplication::processEvents();
        return *f;
    }
    static void clicar(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Focus is given and taken away so that the box's leave handling runs as it does for a user;
    // setText alone would only change the text.
    static void digitar(QLineEdit *caixa, const QString &texto)
    {
        caixa->setFocus();
        caixa->setText(texto);
        caixa->clearFocus();
    }
    // Ana Lima, a lead of broker 7 (Carla Nunes), with one profile.
    void leadDeOutroCorretor()
    {
        inserir("corretors", {{"id", 7}, {"codigo", 7}, {"nomerazao", "Carla Nunes"}, {"corretor", "Sim"}, {"inativo", "Não"},
                              {"email1", "carla@imob.com.br"}, {"telefone1", "(41) 99999-0000"}});
        // Broker 8 gets no lead here: he is the one the user BRUNO acts for. By name he sorts
        // before Carla Nunes although his id is higher, which the follow-up test relies on when it
        // picks a broker by position.
        inserir("corretors", {{"id", 8}, {"codigo", 8}, {"nomerazao", "Bruno Dias"}, {"corretor", "Sim"}, {"inativo", "Não"}});
        // No dataatualizacao is given, so a NULL there later proves that no save has touched the
        // lead.
        leadInserir({{"id", 40}, {"codigo", 40}, {"nomerazao", "Ana Lima"}, {"telefone1", "(41) 3333-1111"},
                                 {"email1", "ana@exemplo.com.br"}, {"corretor_id", 7}, {"inativo", "Não"}, {"tfj", "F"}});
        // The tests read these numbers back: a purchase of a house from 300000 to 450000 with 3
        // bedrooms. Id 41 is the key by which neighbourhoods are attached and the profile is
        // located.
        inserir("precadastro_perfils", {{"id", 41}, {"precadastro_id", 40}, {"interessado", "Comprar"}, {"tipoimovel", "Casa"},
                                        {"valorinicial", 300000}, {"valorfinal", 450000}, {"dormitorio", 3}, {"vaga", 2}});
    }
    // Needs broker 8 from leadDeOutroCorretor, and can run only once in a test because it inserts
    // user 20. Connecting comes last, so that the session starts with the user's rights already
    // stored.
    void conectarCorretorBruno()
    {
        usuarioCriar(20, "BRUNO", false, 0, 8);
        banco().execute("UPDATE usuarios SET administradorliberarfuncao = 'Não' WHERE id = 20");
        telasCompletar();
        // All four rights on the screen are granted, so when a change or a deletion is refused the
        // cause is whose lead it is and not a missing right.
        for (const char *direito : {"CONSULTA", "ALTERACAO", "INCLUSAO", "EXCLUSAO"})
            usuarioDireitos(20, "Pré-Cadastro", direito, "Sim");
        conectar("BRUNO", Senha);
    }
};

TEST_P(PreCadastroTest, ANewLeadIsSavedWithItsProfileAndComesBackWithItsCode)
{
    TfrmPreCadastro &f = abrir();
    Ui::TfrmPreCadastro &ui = f.ui();
    // Opening the form must not ask or warn about anything.
    EXPECT_EQ(prompts->texts(), QStringList());
    EXPECT_EQ(ui.stkPerfis->currentWidget(), ui.pgPerfilEdicao) << "a new lead starts on its first profile";
    EXPECT_EQ(f.perfis().value("INTERESSADO").toString(), "Alugar");
    EXPECT_EQ(f.dados().value("VEICULOCOMUNICACAO_ID").toInt(), 1);
    f.cabecalho().ui().txtNome->setText("Paulo Mendes");
    // Typed in Brazilian notation, with a point for thousands and a comma for decimals: "1.500,00"
    // has to reach the database as 1500.
    digitar(ui.edtValorInicial, "1.500,00");
    digitar(ui.edtValorFinal, "2.800,00");
    // A minimum of 120 above a maximum of 80 makes the range impossible, so the first OK must be
    // refused before anything is written.
    digitar(ui.edtAreaInicial, "120");
    digitar(ui.edtAreaFinal, "80");
    // The prompts pile up over the whole test. Remembering the count here lets mensagensDesde
    // return just those that the next click brings.
    const qsizetype marca = prompts->texts().size();
    clicar(ui.btnPerfilOk);
    EXPECT_EQ(mensagensDesde(marca),
              QStringList{"Atenção: A área mínima construída\r\né maior que a área máxima. Verifique para continuar..."});
    EXPECT_EQ(valores("SELECT COUNT(*) FROM precadastros"), QStringList{"0"});

    // With the maximum emptied the range is open at the top, 120 and upwards, and passes the
    // check; the missing end is stored as 0.
    digitar(ui.edtAreaFinal, "");
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is being handled.
    prompts->enqueue(PromptButton::Yes);
    clicar(ui.btnPerfilOk);
    const QStringList lead = valores("SELECT id FROM precadastros WHERE nomerazao = 'Paulo Mendes'");
    // The id read here is bound into the queries that follow, so without exactly one lead the test
    // cannot go on.
    ASSERT_EQ(lead.size(), 1);
    const QVariantMap id{{"id", lead.value(0)}};
    EXPECT_EQ(valores("SELECT COUNT(*) FROM precadastros WHERE id = :id AND codigo IS NOT NULL AND datagravacao IS NOT NULL"
                      " AND dataatualizacao IS NOT NULL",
                      id),
              QStringList{"1"});
    // Bedrooms and parking became 0, the built range's empty end stays empty.
    EXPECT_EQ(valores("SELECT interessado FROM precadastro_perfils WHERE precadastro_id = :id AND dormitorio = 0 AND vaga = 0"
                      " AND valorinicial = 1500 AND valorfinal = 2800 AND areainicial = 120 AND areafinal = 0",
                      id),
              QStringList{"Alugar"});
    EXPECT_FALSE(f.dados().isNull("CODIGO")) << "the code is read back";
    EXPECT_EQ(ui.stkPerfis->currentWidget(), ui.pgResumo);
    EXPECT_TRUE(ui.txtPerfilResumo->toPlainText().contains("Alugar"));
    capturar(f, "precadastro-resumo", {1000, 700});
}

// A company's lead names its state registration in full; the person registers keep "I.E:".
TEST_P(PreCadastroTest, ACompanysLeadShowsItsStateRegistrationCaption)
{
    TfrmPreCadastro &f = abrir();
    Ui::PessoaDadosGerais &gerais = f.findChild<PessoaDadosGerais *>()->ui();
    EXPECT_EQ(gerais.lblRG->text(), "RG:");
    // The same labels serve both kinds of person, so the test switches to a company and back
    // again: a caption that changed only one way would show up in the second check of "RG:".
    f.cabecalho().ui().ckbPessoaJuridica->setChecked(true);
    EXPECT_EQ(gerais.lblRG->text(), "Insc. Estadual:");
    EXPECT_EQ(gerais.lblDocumento->text(), "CNPJ:");
    EXPECT_EQ(f.cabecalho().ui().lblNome->text(), QString::fromUtf8("Razão Social:"));
    f.cabecalho().ui().ckbPessoaJuridica->setChecked(false);
    EXPECT_EQ(gerais.lblRG->text(), "RG:");
    EXPECT_EQ(PessoasDefinicoes::Proprietario().rotuloInscricao, "I.E:");
}

TEST_P(PreCadastroTest, TheProfileOffersThePropertyTypesAndKeepsThePick)
{
    TfrmPreCadastro &f = abrir();
    Ui::TfrmPreCadastro &ui = f.ui();
    QStringList tipos;
    for (int i = 0; i < ui.cbxTipoImovel->count(); ++i)
        tipos << ui.cbxTipoImovel->itemText(i);
    EXPECT_EQ(tipos, QStringList({"(Todos)", "Apartamento", "Casa", "Terreno", "Rural", "Flat", "Comercial", "Box", "(Nenhum)"}));
    f.cabecalho().ui().txtNome->setText("Paulo Mendes");
    const int casa = ui.cbxTipoImovel->findText("Casa");
    ui.cbxTipoImovel->setCurrentIndex(casa);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand to run what a real pick would run.
    emit ui.cbxTipoImovel->activated(casa);
    digitar(ui.edtValorInicial, "1.500,00");
    prompts->enqueue(PromptButton::Yes);
    clicar(ui.btnPerfilOk);
    EXPECT_EQ(valores("SELECT p.tipoimovel FROM precadastro_perfils p JOIN precadastros l ON l.id = p.precadastro_id"
                      " WHERE l.nomerazao = 'Paulo Mendes'"),
              QStringList{"Casa"})
        << prompts->texts().join("|").toStdString();
}

TEST_P(PreCadastroTest, ARefusedProfileLeavesNothingAndTheLeadSavesWhenItIsMended)
{
    // This row has to go in before the trigger exists, since the trigger would refuse it too. Its
    // precadastro_id matches no lead, so the count of leads still starts at 0.
    inserir("precadastro_perfils", {{"id", 90}, {"precadastro_id", 90}, {"interessado", "Permutar"}}); // a stored interest
    // Only the profile's insert fails, and only for this interest. The lead's own insert succeeds
    // first, which is what makes the rollback visible, and changing the interest is enough to let
    // the next save through.
    falhaProvocar("precadastro_perfils", "INSERT", "NEW.interessado = 'Permutar'");
    conectarMaria(); // a session that knows the trigger
    TfrmPreCadastro &f = abrir();
    Ui::TfrmPreCadastro &ui = f.ui();
    EXPECT_GE(ui.cbxInteresse->findText("Permutar"), 2) << "stored interests follow Alugar and Comprar";
    f.cabecalho().ui().txtNome->setText("Rita Prado");
    f.perfis().setValue("INTERESSADO", "Permutar");
    prompts->enqueue(PromptButton::Yes);
    clicar(ui.btnPerfilOk);
    EXPECT_EQ(valores("SELECT COUNT(*) FROM precadastros"), QStringList{"0"}) << "the lead went back with its profile";
    // After the failure the form must still regard the lead as new. Were it no longer in Insert,
    // the second save would have no lead to write the profile under.
    EXPECT_EQ(f.dados().state(), ClientDataSet::State::Insert);
    EXPECT_GT(f.perfis().changeCount(), 0) << "the profile waits to be saved again";

    f.perfis().edit();
    f.perfis().setValue("INTERESSADO", "Comprar");
    prompts->enqueue(PromptButton::Yes);
    const qsizetype marca = prompts->texts().size();
    // Registered just before the second save, since that is the one expected to get as far as the
    // property search.
    OutraArea &pesquisa = outraArea("TfrmPesquisaImovel", "TfrmPesquisaImovel.PerfilPesquisar");
    // The second attempt goes through the header's save button instead of the profile's OK, so the
    // lead's save must also carry the profile left pending.
    clicar(f.cabecalho().ui().btnGravar);
    EXPECT_EQ(mensagensDesde(marca), QStringList{"Dados Incluídos ou Alterados. Deseja Gravar?"});
    EXPECT_EQ(pesquisa.recebidos.size(), 1) << "the saved profile is crossed with the properties";
    EXPECT_EQ(valores("SELECT p.interessado FROM precadastros l JOIN precadastro_perfils p ON p.precadastro_id = l.id"
                      " WHERE l.nomerazao = 'Rita Prado'"),
              QStringList{"Comprar"});
}

TEST_P(PreCadastroTest, ADeclinedSaveIsNoWorkOnTheLead)
{
    leadDeOutroCorretor();
    TfrmPreCadastro &f = abrir();
    // Opens the lead through the operation the form registers under its name, as another area
    // would. The argument is the lead's id, and the form already open is the one that loads it.
    ASSERT_TRUE(FormulariosAbertos::Executar("TfrmPreCadastro.AbrirUnicoPreCadastro", {40}));
    EXPECT_EQ(f.cabecalho().ui().txtNome->text(), "Ana Lima");
    EXPECT_TRUE(f.ui().txtPerfilResumo->toPlainText().contains("Comprar"));
    f.cabecalho().ui().txtNome->setText("Ana Lima Souza");
    prompts->enqueue(PromptButton::No);
    clicar(f.cabecalho().ui().btnGravar);
    // Checks both halves: the name is the stored one, and the update date is still empty, so
    // answering "Não" did not even stamp the lead.
    EXPECT_EQ(valores("SELECT nomerazao FROM precadastros WHERE id = 40 AND dataatualizacao IS NULL"), QStringList{"Ana Lima"});
}

TEST_P(PreCadastroTest, ABrokerSeesWhoseLeadItIsAndCannotChangeIt)
{
    leadDeOutroCorretor();
    conectarCorretorBruno();
    TfrmPreCadastro &f = abrir();
    ASSERT_TRUE(FormulariosAbertos::Executar("TfrmPreCadastro.AbrirUnicoPreCadastro", {40}));
    EXPECT_EQ(prompts->texts(), QStringList());
    const Ui::PessoaDadosGerais &g = f.findChild<PessoaDadosGerais *>()->ui();
    EXPECT_TRUE(f.cabecalho().ui().txtNome->isHidden());
    EXPECT_TRUE(g.edtTelefone1->isHidden());
    EXPECT_TRUE(g.edtEmail1->isHidden());
    EXPECT_FALSE(f.ui().pnAviso->isHidden());
    // The rule's text separates its lines with carriage returns while the label holds line feeds,
    // so the expected text goes through the same replacement.
    EXPECT_EQ(f.ui().lblAviso->text(), QString(PreCadastroRegras::AvisoTexto("Carla Nunes", "carla@imob.com.br", "(41) 99999-0000", "40"))
                                           .replace('\r', '\n'));
    capturar(f, "precadastro-outro-corretor", {1000, 700});

    // The boxes are hidden from this broker, so the change is made straight in the data set. It
    // gives the save something to write, and so something to refuse.
    f.dados().edit();
    f.dados().setValue("RECADO", "ligar amanhã");
    qsizetype marca = prompts->texts().size();
    clicar(f.cabecalho().ui().btnGravar);
    // A single message is expected and no answer was queued: the refusal comes in place of the
    // usual question about saving, not after it.
    EXPECT_EQ(mensagensDesde(marca), QStringList{PreCadastroRegras::AlteracaoNegadaTexto("Carla Nunes")});
    EXPECT_EQ(valores("SELECT COUNT(*) FROM precadastros WHERE recado IS NULL AND dataatualizacao IS NULL"), QStringList{"1"});

    marca = prompts->texts().size();
    clicar(f.cabecalho().ui().btnExcluir);
    EXPECT_EQ(mensagensDesde(marca), QStringList{PreCadastroRegras::ExclusaoNegadaTexto("Carla Nunes", "40")});
    EXPECT_EQ(valores("SELECT COUNT(*) FROM precadastros"), QStringList{"1"});

    // A lead without broker he sees whole, and saves.
    leadInserir({{"id", 50}, {"codigo", 50}, {"nomerazao", "Davi Rocha"}, {"inativo", "Não"}, {"tfj", "F"}});
    // The same form now loads a lead without a broker, so whatever was hidden for Carla's lead has
    // to be shown again and not just left hidden.
    ASSERT_TRUE(FormulariosAbertos::Executar("TfrmPreCadastro.AbrirUnicoPreCadastro", {50}));
    EXPECT_FALSE(f.cabecalho().ui().txtNome->isHidden());
    EXPECT_TRUE(f.ui().pnAviso->isHidden());
    f.cabecalho().ui().txtNome->setText("Davi Rocha Lima");
    prompts->enqueue(PromptButton::Yes);
    clicar(f.cabecalho().ui().btnGravar);
    EXPECT_EQ(valores("SELECT nomerazao FROM precadastros WHERE id = 50 AND dataatualizacao IS NOT NULL"), QStringList{"Davi Rocha Lima"});
}

TEST_P(PreCadastroTest, TheFollowUpPageListsTheLeadsWithAProfileOfTheBrokerChosen)
{
    leadDeOutroCorretor(); // Ana, Carla's
    leadInserir({{"id", 60}, {"codigo", 60}, {"nomerazao", "Beto Reis"}, {"corretor_id", 8}, {"inativo", "Não"}});
    inserir("precadastro_perfils", {{"id", 61}, {"precadastro_id", 60}, {"interessado", "Alugar"}});
    leadInserir({{"id", 70}, {"codigo", 70}, {"nomerazao", "Caio Melo"}, {"inativo", "Não"}});
    inserir("precadastro_perfils", {{"id", 71}, {"precadastro_id", 70}, {"interessado", "Alugar"}});
    leadInserir({{"id", 80}, {"codigo", 80}, {"nomerazao", "Dani Luz"}, {"corretor_id", 8}, {"inativo", "Não"}}); // no profile
    const auto listados = [this] {
        QStringList nomes;
        ClientDataSet &lista = modulos->DMC().dataSet("cdsPreCadastroGerenciamento");
        for (int linha = 0; linha < lista.recordCount(); ++linha)
            nomes.append(lista.valueAt(linha, lista.fieldIndex("NOMERAZAO")).toString());
        // Sorted so that the comparison does not depend on the order in which either database
        // returns the rows.
        nomes.sort();
        return nomes;
    };
    struct Caso {
        const char *login;
        int item;
        QStringList nomes;
    };
    // The meaning of an index depends on the user: item 0 is everyone for MARIA but only himself
    // for BRUNO. Dani Luz belongs to broker 8 and is still absent from each list, for want of a
    // profile. MARIA's cases must come first, because the session changes to BRUNO midway and does
    // not change back.
    const Caso casos[] = {
        {"MARIA", 0, {"Ana Lima", "Beto Reis", "Caio Melo"}}, // "(Todos)"
        {"MARIA", 2, {"Beto Reis"}},                          // the first active broker by name: Bruno Dias
        {"BRUNO", 0, {"Beto Reis"}},                          // his own name
        {"BRUNO", 1, {"Caio Melo"}},                          // "(Sem corretor)"
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(caso.login).arg(caso.item).toStdString());
        // Connects on his first case only; a second call would insert user 20 again.
        if (caso.login == QLatin1String("BRUNO") && caso.item == 0)
            conectarCorretorBruno();
        TfrmPreCadastro &f = abrir();
        f.ui().paginas->setCurrentWidget(f.ui().pgGerenciamento);
        f.ui().cbxGerCorretor->setCurrentIndex(caso.item);
        const qsizetype marca = prompts->texts().size();
        // Called directly instead of through a button, so the guard is needed to turn a refused
        // action into false; the messages then explain the failure.
        ASSERT_TRUE(ActionGuard::run([&] { f.GerenciamentoFiltrar(); })) << mensagensDesde(marca).join(" | ").toStdString();
        EXPECT_EQ(listados(), caso.nomes);
        if (caso.login == QLatin1String("MARIA") && caso.item == 0)
            capturar(f, "precadastro-gerenciamento", {1000, 700});
        f.close();
        // Qt does not carry out a deferred delete in an ordinary processEvents at this level, so
        // it is sent explicitly. The next case then opens its form with the closed one gone.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// "Migrar dados para Inquilino & Comprador": the lead's person data, notes, reservations and
// receivables go to a new tenant/buyer and the lead is deleted, in one transaction: when a step
// after the tenant's insert fails, nothing has changed and the lead is still on the screen.
TEST_P(PreCadastroTest, MigrationMovesTheLeadToATenantInOneTransaction)
{
    leadInserir({{"id", 40}, {"codigo", 40}, {"nomerazao", "Ana Lima"}, {"telefone1", "(41) 3333-1111"}, {"email1", "ana@exemplo.com.br"},
                 {"cidade", "Curitiba"}, {"datanascimento", QDate(1990, 3, 5)}});
    for (int id : {1, 2})
        inserir("reservas", {{"id", id}, {"imovel_id", 9}, {"interesse", "Locação"}, {"precadastro_id", 40}});
    inserir("contarecebers", {{"id", 5}, {"documento", "FALHA"}, {"precadastro_id", 40}});
    inserir("anotacaos", {{"id", 6}, {"assunto", "Visita"}, {"descricao", "Gostou do imóvel"}, {"precadastro_id", 40}});
    // The receivable's move fails while its document says so.
    falhaProvocar("contarecebers", "UPDATE", "NEW.precadastro_id IS NULL AND NEW.documento = 'FALHA'");
    conectarMaria(); // a session that knows the trigger
    TfrmPreCadastro &f = abrir();
    ASSERT_TRUE(FormulariosAbertos::Executar("TfrmPreCadastro.AbrirUnicoPreCadastro", {40}));
    ASSERT_TRUE(f.ui().btnMigrar->isEnabled());
    // Reservations, receivables and notes of the lead, the lead, the tenants/buyers.
    const auto contagens = [&] {
        QStringList c;
        for (const char *sql : {"SELECT COUNT(*) FROM reservas WHERE precadastro_id = 40", "SELECT COUNT(*) FROM contarecebers WHERE precadastro_id = 40",
                                "SELECT COUNT(*) FROM anotacaos WHERE precadastro_id = 40", "SELECT COUNT(*) FROM precadastros WHERE id = 40",
                                "SELECT COUNT(*) FROM inquilinocompradors"})
            c << valores(sql).value(0);
        return c;
    };

    // The receivables' move fails: the tenant's insert and the notes' and reservations' moves before it go back.
    qsizetype marca = prompts->texts().size();
    prompts->enqueue(PromptButton::Yes);
    clicar(f.ui().btnMigrar);
    const QStringList ditas = mensagensDesde(marca);
    EXPECT_EQ(ditas.value(0), "Esta opção implicará na exclusão do Pré-Cadastro. Deseja continuar?");
    EXPECT_EQ(ditas.size(), 2) << "the server's reason follows: " << ditas.join(" | ").toStdString();
    EXPECT_TRUE(ditas.value(1).contains("falha provocada", Qt::CaseInsensitive)) << ditas.value(1).toStdString();
    EXPECT_EQ(contagens(), (QStringList{"2", "1", "1", "1", "0"}));
    EXPECT_EQ(f.dados().value("ID").toInt(), 40) << "the lead is still shown";
    // Removes the cause of the failure and nothing else, so the later success shows that the form
    // can try again without being reopened.
    banco().execute("UPDATE contarecebers SET documento = 'REC-5' WHERE id = 5");

    // "Não" leaves it alone; "Sim" migrates.
    prompts->enqueue(PromptButton::No);
    clicar(f.ui().btnMigrar);
    EXPECT_EQ(contagens(), (QStringList{"2", "1", "1", "1", "0"}));
    marca = prompts->texts().size();
    prompts->enqueue(PromptButton::Yes);
    // Set up only for the attempt that succeeds; neither the failed migration nor the declined one
    // should reach the tenant's form.
    OutraArea &inquilino = outraArea("TfrmInquilinoComprador", "TfrmInquilinoComprador.CadastroExibir");
    clicar(f.ui().btnMigrar);
    EXPECT_EQ(mensagensDesde(marca), QStringList{"Esta opção implicará na exclusão do Pré-Cadastro. Deseja continuar?"});
    EXPECT_EQ(contagens(), (QStringList{"0", "0", "0", "0", "1"}));
    // Exactly one call with one argument, the id of the new tenant as an integer. MAX(id) names
    // him without doubt, as the table was empty before.
    EXPECT_EQ(inquilino.recebidos, (QList<QVariantList>{{valores("SELECT MAX(id) FROM inquilinocompradors").value(0).toInt()}}))
        << "the new tenant is shown on his own form";
    for (const char *coluna : {"nomerazao", "telefone1", "email1", "cidade"})
        EXPECT_EQ(valores(QStringLiteral("SELECT %1 FROM inquilinocompradors").arg(coluna)).value(0),
                  valores(QStringLiteral("SELECT %1 FROM inquilinocompradors WHERE nomerazao = 'Ana Lima'").arg(coluna)).value(0));
    EXPECT_EQ(valores("SELECT email1 FROM inquilinocompradors"), QStringList{"ana@exemplo.com.br"});
    // Used as a subquery, so the three checks below tie the moved rows to the new tenant and not
    // merely away from the lead.
    const QString novo = "(SELECT MAX(id) FROM inquilinocompradors)";
    EXPECT_EQ(valores("SELECT COUNT(*) FROM reservas WHERE inquilinocomprador_id = " + novo), QStringList{"2"});
    EXPECT_EQ(valores("SELECT COUNT(*) FROM contarecebers WHERE inquilinocomprador_id = " + novo), QStringList{"1"});
    EXPECT_EQ(valores("SELECT COUNT(*) FROM anotacaos WHERE inquilinocomprador_id = " + novo), QStringList{"1"});
    EXPECT_EQ(f.dados().state(), ClientDataSet::State::Insert) << "a new lead on the screen";
}

// The first phone's format menu, the channel box's first key and the partnership proposal to the
// broker of a lead the user may not see.
TEST_P(PreCadastroTest, PhoneFormatChannelKeyAndPartnershipProposal)
{
    OutraArea &email = outraArea("TfrmEnviarEmail", "TfrmEnviarEmail.EmailRedigir");
    TfrmPreCadastro &f = abrir();
    const Ui::PessoaDadosGerais &g = f.findChild<PessoaDadosGerais *>()->ui();
    // In a Qt input mask a 9 demands a digit and a 0 allows one; the character after the semicolon
    // fills the places still blank.
    EXPECT_EQ(g.edtTelefone1->inputMask(), "(99) 0000-0000;_") << "a new lead's phone has eight digits";
    QMenu &menu = f.Mascara().menu();
    // Returns the first ticked entry, or an empty string when none is ticked.
    const auto marcado = [&menu] {
        for (QAction *a : menu.actions())
            if (a->isChecked())
                return a->text();
        return QString();
    };
    EXPECT_EQ(marcado(), "Telefone de 8 dígitos");
    // The mask's brackets and dash are part of text() even in an untouched box, so emptiness has
    // to be read from this property.
    EXPECT_TRUE(g.edtTelefone1->property("valor").isNull()) << "a masked box nothing was typed in is empty";
    // The enum value serves as the position in the menu, so the entries must stay in the order of
    // the enum.
    menu.actions().at(TelefoneMascara::NoveDigitos)->trigger();
    EXPECT_EQ(g.edtTelefone1->inputMask(), "(99) 00000-0000;_");
    EXPECT_EQ(marcado(), "Telefone de 9 dígitos");
    g.edtTelefone1->setFocus();
    // Only the eleven digits are typed; the mask supplies the rest, giving "(41) 99999-0000".
    QTest::keyClicks(g.edtTelefone1, "41999990000");
    EXPECT_EQ(g.edtTelefone1->text(), "(41) 99999-0000");

    // A new lead already starts on channel 1. Both the field and the box are emptied first,
    // otherwise the check would pass without the key doing anything.
    f.dados().setValue("VEICULOCOMUNICACAO_ID", QVariant());
    f.ui().cbxVeiculo->setCurrentIndex(-1);
    QTest::keyClick(f.ui().cbxVeiculo, Qt::Key_A);
    EXPECT_EQ(f.dados().value("VEICULOCOMUNICACAO_ID").toInt(), 1) << "the first key starts from the default channel";

    // A stored phone is shown as written, and the menu says so.
    leadDeOutroCorretor();
    // Without brackets round the area code the number fits neither of the two formats, so the form
    // has to drop the mask rather than reshape what is stored.
    banco().execute("UPDATE precadastros SET telefone1 = '41 3333-1111' WHERE id = 40");
    // Drops the new lead and what was typed in it, so that opening the stored one does not meet
    // unsaved work.
    f.dados().cancel();
    ASSERT_TRUE(FormulariosAbertos::Executar("TfrmPreCadastro.AbrirUnicoPreCadastro", {40}));
    // The tick is brought up to date when the menu is about to show, so the signal is sent by hand
    // instead of opening the menu on the screen.
    emit menu.aboutToShow();
    EXPECT_EQ(marcado(), "Sem formatação");
    EXPECT_EQ(g.edtTelefone1->text(), "41 3333-1111");
    f.close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    conectarCorretorBruno();
    banco().execute("UPDATE usuarios SET nome = 'Bruno Dias', telefone = '(41) 3030-4040', email = 'bruno@imob.com.br' WHERE id = 20");
    // Connects a second time because the name, phone and e-mail were changed after the first
    // connection, and the proposal must be signed with the new ones.
    conectar("BRUNO", Senha);
    TfrmPreCadastro &outro = abrir();
    ASSERT_TRUE(FormulariosAbertos::Executar("TfrmPreCadastro.AbrirUnicoPreCadastro", {40}));
    ASSERT_FALSE(outro.ui().pnAviso->isHidden());
    emit outro.ui().lblParceria->linkActivated("#");
    ASSERT_EQ(email.recebidos.size(), 1) << prompts->texts().join(" | ").toStdString();
    // The arguments are positional: 0 is the address, 2 the body as a list of lines, 3 the
    // subject. The address comes from the lead's broker, Carla, while the signature comes from the
    // connected user.
    const QVariantList &a = email.recebidos.first();
    EXPECT_EQ(a.value(0).toString(), "carla@imob.com.br");
    EXPECT_EQ(a.value(3).toString(), "Proposta de parceria (Pré-Cadastro: 40)");
    EXPECT_EQ(a.value(2).toStringList(),
              (QStringList{"Olá.", "", "Tenho um imóvel com as características do Pré-Cadastro ", "de código 40 e quero lhe propor uma parceria para",
                           "uma negociação em conjunto. O que acha?", "", "Link do pré-cadastro:",
                           "<a href=\"https://app.tavrel.com.br/precadastros/40\">https://app.tavrel.com.br/precadastros/40</a>", "",
                           "Aguardo retorno.", "", "Atenciosamente,", "", "Bruno Dias", "Telefone: (41) 3030-4040", "Email: bruno@imob.com.br"}));
}

// A profile's neighbourhoods chosen in the picker (those kept come ticked; OK replaces them) and
// saved with the lead; "Localizar imóveis com este perfil" goes straight to the property search for
// a single profile, through the cross-match list for several, and refuses a profile of no type.
TEST_P(PreCadastroTest, NeighbourhoodsAndThePropertySearchFromAProfile)
{
    OutraArea &pesquisa = outraArea("TfrmPesquisaImovel", "TfrmPesquisaImovel.PerfilPesquisar");
    // Creates a picker for each request, so the test gets no reference to it and talks to it
    // through its static lists.
    Formularios::Registrar("TfrmBairroSelecao", [] { return new BairrosFalsos; });
    BairrosFalsos::recebidos.clear();
    BairrosFalsos::escolher = {"Água Verde", "Batel"};
    leadDeOutroCorretor(); // Ana Lima, one profile: Comprar, Casa, 300.000 to 450.000
    inserir("precadastro_perfil_bairros", {{"id", 1}, {"precadastro_perfil_id", 41}, {"bairro", "Centro"}, {"cidade", "Curitiba"}, {"uf", "PR"}});
    TfrmPreCadastro &f = abrir();
    ASSERT_TRUE(FormulariosAbertos::Executar("TfrmPreCadastro.AbrirUnicoPreCadastro", {40}));
    clicar(f.ui().btnPerfisEditar);
    clicar(f.ui().btnPerfilEditar);
    EXPECT_EQ(f.ui().cbxTipoImovel->currentText(), "Casa") << "the type box lists the types";
    EXPECT_EQ(f.ui().lblBairrosLista->text(), "Centro");
    // Stands for a click on the link. The false picker accepts at once, so the label can be
    // checked on the very next lines.
    emit f.ui().lblBairros->linkActivated("#");
    EXPECT_EQ(BairrosFalsos::recebidos, QStringList{"Centro"}) << "the neighbourhoods kept come ticked";
    EXPECT_EQ(f.ui().lblBairrosLista->text(), "Água Verde, Batel");
    capturar(f, "precadastro-perfil-bairros", {1000, 700});
    prompts->enqueue(PromptButton::Yes);
    clicar(f.ui().btnPerfilOk);
    EXPECT_EQ(valores("SELECT COUNT(*) FROM precadastro_perfil_bairros WHERE bairro IN ('Água Verde', 'Batel')"
                      " AND precadastro_perfil_id = 41 AND cidade = 'Curitiba' AND uf = 'PR'"),
              QStringList{"2"});
    // Two rows in the whole table, both matched by the query above, prove that OK replaced the
    // neighbourhoods instead of adding to them.
    EXPECT_EQ(valores("SELECT COUNT(*) FROM precadastro_perfil_bairros"), QStringList{"2"}) << "Centro went";
    EXPECT_EQ(pesquisa.recebidos.size(), 1) << "the save of an active lead's profile opens the properties search";

    // One profile: the search at once, from that profile.
    clicar(f.ui().btnLocalizarImoveis);
    ASSERT_EQ(pesquisa.recebidos.size(), 2) << prompts->texts().join(" | ").toStdString();
    const QVariantMap m = pesquisa.recebidos.last().value(0).toMap();
    // Only the second flag is set, for "Casa". As the interest is "Comprar", the profile's 300000
    // and 450000 go into the sale limits and the rental limit stays 0.
    EXPECT_EQ(m.value("Tipos").toList(), (QVariantList{false, true, false, false, false, false}));
    EXPECT_EQ(m.value("VendaMinimo").toDouble(), 300000);
    EXPECT_EQ(m.value("VendaMaximo").toDouble(), 450000);
    EXPECT_EQ(m.value("LocacaoMaximo").toDouble(), 0);
    EXPECT_EQ(m.value("Dormitorios").toString(), "3");
    const QStringList bairros = m.value("Bairros").toString().split(';');
    // Compared as sets, since the order in which the names are joined is of no importance.
    EXPECT_EQ(QSet<QString>(bairros.begin(), bairros.end()), (QSet<QString>{"Água Verde", "Batel"}));
    EXPECT_TRUE(Globais().PesquisaImovelOrigem.isEmpty()) << "the origin marker is cleared when the search closes";

    // Two profiles: the cross-match list; a profile of no type is refused.
    inserir("precadastro_perfils", {{"id", 42}, {"precadastro_id", 40}, {"interessado", "Alugar"}, {"tipoimovel", "(Nenhum)"}});
    // The second profile was inserted straight into the database, so the click has to read the
    // profiles again to find two of them and show the list instead of searching at once.
    clicar(f.ui().btnLocalizarImoveis);
    EXPECT_EQ(f.ui().stkPerfis->currentWidget(), f.ui().pgCruzamento);
    ASSERT_TRUE(f.perfis().locate("ID", {42}));
    const qsizetype marca = prompts->texts().size();
    EXPECT_FALSE(ActionGuard::run([&] { f.PerfilCruzar(); }));
    EXPECT_EQ(mensagensDesde(marca), QStringList{"Este perfil não pode ser cruzado, pois, o tipo de imóvel  é igual a '(Nenhum)'."});
    // Still two: the refused profile never reached the property search.
    EXPECT_EQ(pesquisa.recebidos.size(), 2);
    capturar(f, "precadastro-cruzamento", {1000, 700});
    // Going back to profile 41 shows that the refusal left the list usable: the search opens a
    // third time and the form returns to the summary.
    ASSERT_TRUE(f.perfis().locate("ID", {41}));
    ASSERT_TRUE(ActionGuard::run([&] { f.PerfilCruzar(); }));
    EXPECT_EQ(pesquisa.recebidos.size(), 3);
    EXPECT_EQ(f.ui().stkPerfis->currentWidget(), f.ui().pgResumo);
}

// Instantiates the suite for both databases; without it the TEST_P cases above would have no
// parameter to run with.
TAVREL_SERVICO_NOS_DOIS_BANCOS(PreCadastroTest);

} // namespace
