// The department and media-channel registers and the record controller on a real server over TCP,
// on both databases: what the user does on the window reaches the tables, refusals keep the rows.
#include "client/forms/Cadastro.h"
#include "client/people/Departamento.h"
#include "client/people/VeiculoComunicacao.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/rpc/client/TransportPassword.h"
#include "platform/ui/DataGrid.h"
#include "server/shared/TLogin.h"
#include "tests/server/services/ServicoTeste.h"
#include "tests/support/TestServer.h"
#include "ui_Departamento.h"
#include "ui_VeiculoComunicacao.h"
#include "tests/support/JanelasTeste.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Fixture for the register windows. ServicoTeste brings up the server and the database of the
// current kind, SetUp adds a desktop session, and a test then drives a window by clicks or by
// writes into the grid's model and reads the tables back with SQL, so that the value is followed
// from window to row.
class RegistrosTest : public ServicoTeste {
protected:
    void SetUp() override
    {
        ServicoTeste::SetUp();
        // A skip raised in the base SetUp ends just that function, so it has to be asked about
        // here. Without the return the session would be opened against a server that may not be
        // running.
        if (IsSkipped())
            return;
        GlobaisLimpar();
        Globais().BancoDadosTipo = tipo() == DatabaseKind::MySQL ? QStringLiteral("MySQL") : QStringLiteral("Firebird");
        Globais().UsuarioId = 1;
        conectar();
    }
    void TearDown() override
    {
        // The data modules were built on the connection inside sm, so they go first, and both go
        // before the base takes the server down.
        modulos.reset();
        sm.reset();
        ServicoTeste::TearDown();
    }
    // A desktop session of its own: the connection module and the data modules, logged in as MARIA.
    void conectar()
    {
        // SetUp has already connected once when a test calls this again, for example after
        // creating a trigger. The old session is released in dependency order, so whatever was
        // built on the former sm or modulos is unusable afterwards: windows and datasets are made
        // after the last call.
        modulos.reset();
        sm.reset();
        TSM::Parametros p;
        p.conexao = clientOptions(porta(), QStringLiteral("acme|maria|PRINCIPAL"), QString::fromLatin1(TransportPassword::Default));
        sm = std::make_unique<TSM>(p);
        sm->Conectar();
        TLogin::VerificarSenha(sm->Conexao(), QStringLiteral("MARIA"), senhaUsuario(), 0);
        modulos = std::make_unique<ModulosCliente>(sm->Conexao());
    }
    // The registers are captured at the size they open with in the main window.
    static void capturar(QWidget &janela, const QString &nome)
    {
        if (qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS"))
            return;
        janela.resize(560, 360);
        capturaSalvar(janela, nome);
    }
    // Types a value into a cell as the grid's editor would.
    static void digitar(DataGrid &grade, const QString &campo, const QVariant &valor)
    {
        // The row is the grid's current one, so the caller first makes it current with Novo,
        // locate or setCurrentIndex. The result of setData is dropped, so a refused write shows up
        // in a later expectation.
        grade.model()->setData(grade.model()->index(grade.currentIndex().row(), grade.colunaDoCampo(campo)), valor);
    }

    // Plays the user at the message boxes. An answer must be queued before the action that asks,
    // texts() keeps the messages in order, and answersLeft() tells whether a queued answer went
    // unused. escopo is declared after it and so is destroyed before it.
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
};

TEST_P(RegistrosTest, DepartmentsAreSavedAndOneInUseIsNotDeleted)
{
    auto *janela = new TfrmDepartamento(*sm, *modulos);
    janela->show();
    Ui::TfrmDepartamento &ui = janela->ui();
    DataGrid &grade = *ui.grdDepartamento;

    QTest::mouseClick(ui.btnNovo, Qt::LeftButton);
    digitar(grade, "CODIGO", "ALU");
    digitar(grade, "DESCRICAO", "Aluguéis");
    prompts->enqueue(PromptButton::Yes); // the list has changes: "Novo" asks to save them first
    QTest::mouseClick(ui.btnNovo, Qt::LeftButton);
    EXPECT_EQ(valores("SELECT descricao FROM departamentos"), QStringList{"Aluguéis"});
    digitar(grade, "CODIGO", "VEN");
    digitar(grade, "DESCRICAO", "Vendas");
    prompts->enqueue(PromptButton::Yes);
    QTest::mouseClick(ui.btnGravar, Qt::LeftButton);
    EXPECT_EQ(valores("SELECT descricao FROM departamentos ORDER BY descricao"), (QStringList{"Aluguéis", "Vendas"}));
    EXPECT_EQ(valores("SELECT COUNT(DISTINCT id) FROM departamentos WHERE id > 0"), QStringList{"2"});
    capturar(*janela, QStringLiteral("departamentos"));

    // A receivable uses "Aluguéis": the deletion is refused, named, and the row stays.
    const QString aluguel = valores("SELECT id FROM departamentos WHERE codigo = 'ALU'").value(0);
    banco().execute(QStringLiteral("INSERT INTO contarecebers (id, documento, departamento_id) VALUES (1, 'REC-1', :d)"),
                    {{QStringLiteral("d"), aluguel.toInt()}});
    ClientDataSet &lista = janela->lista();
    ASSERT_TRUE(lista.locate("ID", {aluguel.toInt()}));
    prompts->enqueue(PromptButton::Yes); // "Confirma exclusão?"
    // Messages from the earlier saves are still in the list. Taking the size before the click and
    // cutting there leaves those of this deletion: the question at 0 and the refusal at 1. The
    // size is asserted first because at() needs both to exist.
    const qsizetype antes = prompts->texts().size();
    QTest::mouseClick(ui.btnExcluir, Qt::LeftButton);
    const QStringList depois = prompts->texts().mid(antes);
    ASSERT_EQ(depois.size(), 2) << depois.join('|').toStdString();
    EXPECT_EQ(depois.at(0), "Confirma exclusão?");
    EXPECT_EQ(depois.at(1), "Não é possível apagar este registro!\r\nEste registro está sendo usado pela tela 'Contas a Receber'.\r\n"
                            "Por favor, verifique para continuar...");
    EXPECT_EQ(lista.value("ID").toString(), aluguel);
    EXPECT_EQ(lista.recordCount(), 2);
    EXPECT_EQ(valores("SELECT COUNT(*) FROM departamentos"), QStringList{"2"});

    // The other one goes.
    ASSERT_TRUE(lista.locate("CODIGO", {"VEN"}));
    prompts->enqueue(PromptButton::Yes);
    QTest::mouseClick(ui.btnExcluir, Qt::LeftButton);
    EXPECT_EQ(valores("SELECT codigo FROM departamentos"), QStringList{"ALU"});
    EXPECT_EQ(prompts->answersLeft(), 0);
    janela->close();
}

TEST_P(RegistrosTest, DepartmentPickerFillsTheCallersRecordOnlyInAMode)
{
    inserir("departamentos", {{"id", 5}, {"codigo", "ADM"}, {"descricao", "Administração"}});
    inserir("locacao_eventos", {{"id", 9}, {"nome", "Aluguel"}});
    ClientDataSet &eventos = modulos->DMC().dataSet("cdsEventoLocacao");
    eventos.open();
    ASSERT_TRUE(eventos.locate("ID", {9}));

    auto *janela = new TfrmDepartamento(*sm, *modulos);
    janela->show();
    DataGrid &grade = *janela->ui().grdDepartamento;
    // The double click is played by its signal, with no mouse position to compute. The cell is
    // made current first, because the signal alone does not move the grid.
    const auto duploClique = [&](int linha) {
        const QModelIndex celula = grade.model()->index(linha, grade.colunaDoCampo("DESCRICAO"));
        grade.setCurrentIndex(celula);
        emit grade.doubleClicked(celula);
    };
    const QVariant antes = eventos.value("DEPARTAMENTO_ID");
    duploClique(0); // no mode: nothing
    EXPECT_EQ(eventos.value("DEPARTAMENTO_ID"), antes);
    EXPECT_TRUE(janela->isVisible());

    // The mode is a static member, so it can be set while the window is open and counts from the
    // next double click. A successful pick must empty it again, as the end of the test checks; a
    // value left behind would carry over to the next window.
    TfrmDepartamento::Modo = QStringLiteral("EventoLocacao");
    janela->Novo(); // a row never saved cannot be picked
    ASSERT_TRUE(janela->lista().isNull("ID"));
    duploClique(grade.currentIndex().row());
    EXPECT_EQ(eventos.value("DEPARTAMENTO_ID"), antes);
    janela->lista().cancelUpdates();

    // A QPointer turns null when its widget is destroyed, which is how the test sees the window go
    // after the pick. The deletion is deferred and no event loop runs here, so it is delivered by
    // hand below.
    QPointer<TfrmDepartamento> aberta = janela;
    ASSERT_TRUE(janela->lista().locate("ID", {5}));
    // recNo counts from 1 and model rows from 0, hence the minus one: department 5 is record 1 and
    // row 0.
    duploClique(janela->lista().recNo() - 1);
    EXPECT_EQ(eventos.value("DEPARTAMENTO_ID").toInt(), 5);
    EXPECT_EQ(eventos.state(), ClientDataSet::State::Edit); // saving is the caller's
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aberta.isNull());
    EXPECT_TRUE(TfrmDepartamento::Modo.isEmpty());
}

TEST_P(RegistrosTest, ChannelsOfTheSystemAreLocked)
{
    // Channel 1 carries no type and still may not be deleted, 2 has the type integracaoportal, and
    // 3 is an ordinary one used for the pick at the end.
    inserir("veiculocomunicacaos", {{"id", 1}, {"nome", "Indicação"}, {"inativo", "Não"}});
    inserir("veiculocomunicacaos", {{"id", 2}, {"nome", "Portal Casa Fácil"}, {"inativo", "Não"}, {"tipo", "integracaoportal"}});
    inserir("veiculocomunicacaos", {{"id", 3}, {"nome", "Jornal"}, {"inativo", "Não"}});
    auto *janela = new TfrmVeiculoComunicacao(*sm, *modulos);
    janela->show();
    Ui::TfrmVeiculoComunicacao &ui = janela->ui();
    DataGrid &grade = *ui.grdVeiculoComunicacao;
    ClientDataSet &lista = janela->lista();
    const QString padrao = QStringLiteral("Este veículo é padrão, por tanto, não pode ser excluído.");

    for (int id : {1, 2}) {
        ASSERT_TRUE(lista.locate("ID", {id}));
        QTest::mouseClick(ui.btnExcluir, Qt::LeftButton);
        EXPECT_EQ(prompts->texts().last(), padrao) << id;
    }
    EXPECT_EQ(valores("SELECT COUNT(*) FROM veiculocomunicacaos"), QStringList{"3"});

    // The portal keeps its name but may be set inactive; channel 1 may be renamed.
    ASSERT_TRUE(lista.locate("ID", {2}));
    const QModelIndex nomePortal = grade.model()->index(lista.recNo() - 1, grade.colunaDoCampo("NOME"));
    grade.setCurrentIndex(nomePortal);
    emit grade.clicked(nomePortal);
    EXPECT_EQ(prompts->texts().last(), "Este veículo é padrão, por tanto, não pode ser editado.");
    // The lock is per cell and follows the row: NOME is closed on the portal, the same column is
    // editable on channel 1 below, and INATIVO can be written on the portal.
    EXPECT_FALSE(grade.model()->flags(nomePortal) & Qt::ItemIsEditable);
    digitar(grade, "INATIVO", "Sim");
    ASSERT_TRUE(lista.locate("ID", {1}));
    grade.setCurrentIndex(grade.model()->index(lista.recNo() - 1, grade.colunaDoCampo("NOME")));
    EXPECT_TRUE(grade.model()->flags(grade.currentIndex()) & Qt::ItemIsEditable);
    digitar(grade, "NOME", "Indicação de cliente");
    prompts->enqueue(PromptButton::Yes);
    QTest::mouseClick(ui.btnGravar, Qt::LeftButton);
    EXPECT_EQ(valores("SELECT nome FROM veiculocomunicacaos WHERE id = 1"), QStringList{"Indicação de cliente"});
    EXPECT_EQ(valores("SELECT inativo FROM veiculocomunicacaos WHERE id = 2"), QStringList{"Sim"});
    capturar(*janela, QStringLiteral("veiculos"));

    // A lead heard of the agency through the paper: picked into the lead being edited.
    inserir("precadastros", {{"id", 7}, {"telefone1", "4133334444"}, {"interessado", "Locação"}, {"valorinicial", 0}, {"valorfinal", 0},
                             {"areainicial", 0}, {"areafinal", 0}, {"areaterinicial", 0}, {"areaterfinal", 0}, {"nomerazao", "Paula Dias"},
                             {"dormitorio", 2}, {"tipoimovel", "Apartamento"}});
    // Unlike in the department picker's test, no mode is set here. The lead's dataset is open on
    // its one row, lead 7, and the double click on channel 3 writes the id there.
    ClientDataSet &leads = modulos->DMC().dataSet("cdsPreCadastro");
    leads.open();
    ASSERT_TRUE(lista.locate("ID", {3}));
    emit grade.doubleClicked(grade.model()->index(lista.recNo() - 1, 0));
    EXPECT_EQ(leads.value("VEICULOCOMUNICACAO_ID").toInt(), 3);
}

// The channel is the one row of the list, so the window stands on it without a locate. It is not a
// locked channel, so the confirmation comes first and the refusal, naming the register that uses
// it, follows the Yes.
TEST_P(RegistrosTest, JornalInUseByALeadIsNotDeleted)
{
    inserir("veiculocomunicacaos", {{"id", 3}, {"nome", "Jornal"}, {"inativo", "Não"}});
    inserir("precadastros", {{"id", 7}, {"telefone1", "4133334444"}, {"interessado", "Locação"}, {"valorinicial", 0}, {"valorfinal", 0},
                             {"areainicial", 0}, {"areafinal", 0}, {"areaterinicial", 0}, {"areaterfinal", 0}, {"nomerazao", "Paula Dias"},
                             {"dormitorio", 2}, {"tipoimovel", "Apartamento"}, {"veiculocomunicacao_id", 3}});
    auto *janela = new TfrmVeiculoComunicacao(*sm, *modulos);
    janela->show();
    prompts->enqueue(PromptButton::Yes);
    QTest::mouseClick(janela->ui().btnExcluir, Qt::LeftButton);
    EXPECT_TRUE(prompts->texts().last().contains("'Pré-cadastros'")) << prompts->texts().join('|').toStdString();
    EXPECT_EQ(janela->lista().value("ID").toInt(), 3);
    EXPECT_EQ(valores("SELECT COUNT(*) FROM veiculocomunicacaos"), QStringList{"1"});
}

// The road of one request on a record form over the other contacts.
class RegistroOutros : public RegistrosTest {
protected:
    // Wires TCadastro to a dataset and a line edit without a form. Pointers to sm and the
    // connection of the data module are taken here, so a test that reconnects must do it before
    // this call.
    void preparar()
    {
        outros = std::make_unique<ClientDataSet>();
        outros->setProvider(&modulos->DMC().conexao(), QStringLiteral("dspOutros"));
        utils.Tela = QStringLiteral("Outros");
        utils.FieldLog = QStringLiteral("NOMERAZAO");
        utils.DataSetTela = outros.get();
        utils.ConexaoBD = sm.get();
        cadastro = std::make_unique<TCadastro>(utils);
        cadastro->DataSetTela = outros.get();
        cadastro->Nome = &nome;
        cadastro->NomeField = QStringLiteral("NOMERAZAO");
        cadastro->NomeTabela = QStringLiteral("outros");
        cadastro->ConsultaPermissao = true;
        outros->open();
    }
    // Turns the SilentAbort with which a refused action ends into false. Another exception passes
    // through and fails the test.
    bool executar(const std::function<void()> &acao)
    {
        try {
            acao();
            return true;
        } catch (const SilentAbort &) {
            return false;
        }
    }

    TUtils utils;
    QLineEdit nome;
    std::unique_ptr<ClientDataSet> outros;
    std::unique_ptr<TCadastro> cadastro;
};

TEST_P(RegistroOutros, NewRecordTakesItsIdInsideTheServerTransaction)
{
    preparar();
    cadastro->Incluir();
    prompts->enqueue(PromptButton::Yes); // no id yet: confirmed, and still nothing happens
    cadastro->Excluir();
    EXPECT_EQ(outros->state(), ClientDataSet::State::Insert);

    nome.setText(QStringLiteral("Carlos Pereira"));
    prompts->enqueue(PromptButton::Yes);
    // The name reaches the table from the line edit alone; the test sets no field of the dataset.
    // The id is not known before the save, so it is read back from the table and compared with
    // ValorChave.
    EXPECT_TRUE(cadastro->Gravar());
    const QStringList ids = valores("SELECT id FROM outros WHERE nomerazao = 'Carlos Pereira'");
    ASSERT_EQ(ids.size(), 1);
    EXPECT_EQ(cadastro->ValorChave, ids.at(0).toInt());
    EXPECT_GT(cadastro->ValorChave, 0);
    EXPECT_EQ(outros->value("ID").toInt(), cadastro->ValorChave); // refreshed and back on it
    EXPECT_EQ(outros->changeCount(), 0);

    // "Não" discards the change and starts a new record.
    outros->edit();
    outros->setValue("NOMERAZAO", "Outro nome");
    prompts->enqueue(PromptButton::No);
    EXPECT_FALSE(cadastro->Gravar());
    EXPECT_EQ(outros->state(), ClientDataSet::State::Insert);
    EXPECT_TRUE(nome.text().isEmpty());
    EXPECT_EQ(valores("SELECT nomerazao FROM outros"), QStringList{"Carlos Pereira"});

    // A typed prefix is sought before moving.
    outros->cancel();
    inserir("outros", {{"id", 900}, {"nomerazao", "Ana Lima"}});
    inserir("outros", {{"id", 901}, {"nomerazao", "Zuleica Matos"}});
    // The two rows went in by SQL, so the dataset needs a refresh to see them. In name order the
    // records are now Ana Lima, Carlos Pereira and Zuleica Matos. The lower case zul jumps from
    // the first to 901, past Carlos, and Anterior from there gives Carlos.
    outros->refresh();
    outros->first();
    nome.setText(QStringLiteral("zul"));
    cadastro->ProximoAnterior(QStringLiteral("Proximo"));
    EXPECT_EQ(outros->value("ID").toInt(), 901);
    EXPECT_EQ(nome.text(), "Zuleica Matos");
    cadastro->ProximoAnterior(QStringLiteral("Anterior"));
    EXPECT_EQ(nome.text(), "Carlos Pereira");
}

TEST_P(RegistroOutros, AFailedApplyLeavesNothingInTheTable)
{
    // The order is fixed: the trigger first, then a new session opened with the trigger in place,
    // then the dataset and TCadastro built on that session.
    falhaProvocar("outros", "INSERT");
    conectar();
    preparar();
    cadastro->Incluir();
    nome.setText(QStringLiteral("Carlos Pereira"));
    prompts->enqueue(PromptButton::Yes);
    EXPECT_FALSE(executar([&] { cadastro->Gravar(); }));
    EXPECT_EQ(valores("SELECT COUNT(*) FROM outros"), QStringList{"0"});
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(RegistrosTest);
TAVREL_SERVICO_NOS_DOIS_BANCOS(RegistroOutros);

} // namespace
