// The visits of a lead on a real server over TCP, on both databases: a visit note per opening with
// its property, the properties saved with their note, a broker's notes private.
#include "client/forms/Cadastro.h"
#include "client/forms/Utils.h"
#include "client/property/registros/ImovelVisita.h"
#include "client/shell/Globais.h"
#include "client/shell/Login.h"
#include "client/shell/Principal.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/client/property/registros/RegistrosImovelTeste.h"
#include "tests/client/shell/AmbienteInerte.h"
#include "tests/client/shell/Roteiro.h"
#include "ui_ImovelVisita.h"
#include "ui_Login.h"

#include <QComboBox>
#include <QDateTime>
#include <QTemporaryDir>
#include <QPointer>
#include <QTextEdit>
#include <QTest>

namespace {

// Drives the visit window as the lead form would open it. The fixture seeds a lead and three
// properties, builds the TUtils and TCadastro the window takes, and makes lead 1 and property 1
// current. utils->Tela picks the mode and must be set before abrir(): "ImovelVisita" makes a note
// at each opening, "Pré-Cadastro" browses the lead's notes and starts one when there are none. The
// tests then add properties to cdsImovelVisita, save them by the button or by moving to another
// note, and compare anotacaos with imovel_visitas in the database.
class ImovelVisitaTest : public RegistrosImovelTeste {
protected:
    void SetUp() override
    {
        RegistrosImovelTeste::SetUp();
        // The base SetUp may have skipped the test, which does not stop this function by itself.
        if (IsSkipped())
            return;
        inserir("precadastros", {{"id", 1}, {"codigo", 1}, {"telefone1", "1932324455"}, {"interessado", "Compra"}, {"valorinicial", 0},
                                 {"valorfinal", 0}, {"areainicial", 0}, {"areafinal", 0}, {"areaterinicial", 0}, {"areaterfinal", 0},
                                 {"nomerazao", "Bruno Lima"}, {"dormitorio", 2}, {"tipoimovel", "Casa"}});
        const QList<std::pair<int, QString>> imoveis{{1, "das Flores"}, {2, "Barão de Jaguara"}, {3, "Norte-Sul"}};
        for (const auto &[id, rua] : imoveis) {
            // The number follows the id, so property 2 stands at number 200.
            imovelCriar(id, {{"endereco", rua}, {"numero", QString::number(100 * id)}});
            inserir("imovel_partilhas", {{"id", id}, {"imovel_id", id}, {"proprietario_id", 1}, {"porcentagem", 100}});
        }
        // Comes last because it locates the lead and the property inserted above.
        preparar();
    }
    void TearDown() override
    {
        // cadastro was built on *utils, so it goes first, and both go before the base class takes
        // down the session.
        cadastro.reset();
        utils.reset();
        RegistrosImovelTeste::TearDown();
    }
    // The lead form as the caller: its gate and controller on lead 1; the property chosen is 1.
    void preparar()
    {
        // The user's row is made current before Ligar receives the module that holds it. A test
        // that changes the user and reconnects calls preparar() again to go through this once
        // more.
        ClientDataSet &usuarios = modulos->DMO().dataSet("cdsUsuario");
        usuarios.open();
        ASSERT_TRUE(usuarios.locate("ID", {1}));
        utils = std::make_unique<TUtils>();
        // The default mode; a test that browses notes changes it after preparar(), which would
        // otherwise set it back.
        utils->Tela = QStringLiteral("ImovelVisita");
        utils->Ligar(modulos->DMO(), *sm);
        cadastro = std::make_unique<TCadastro>(*utils);
        ClientDataSet &leads = modulos->DMC().dataSet("cdsPreCadastro");
        leads.open();
        ASSERT_TRUE(leads.locate("ID", {1}));
        cadastro->DataSetTela = &leads;
        cadastro->NomeTabela = QStringLiteral("precadastros");
        // In visit mode the note takes its property from this row, which is why the first test
        // finds imovel_id 1 in imovel_visitas.
        ClientDataSet &imovel = modulos->DMC().dataSet("cdsImovel");
        imovel.open();
        ASSERT_TRUE(imovel.locate("ID", {1}));
    }
    // Opens the window on whatever preparar() and the test have made current. In visit mode
    // showing it already saves a note, so a Yes must be queued before the call.
    TfrmImovelVisita *abrir()
    {
        auto *janela = new TfrmImovelVisita(*sm, *modulos, *cadastro, *utils);
        janela->show();
        return janela;
    }

    // Declared before cadastro, so it is also destroyed after it.
    std::unique_ptr<TUtils> utils;
    std::unique_ptr<TCadastro> cadastro;
};

TEST_P(ImovelVisitaTest, EachOpeningInVisitModeMakesOneNoteWithItsProperty)
{
    for (int abertura = 1; abertura <= 2; ++abertura) {
        prompts->enqueue(PromptButton::Yes); // the visit note is saved with a confirmation
        // The QPointer turns null once the window is deleted, which happens inside the loop.
        QPointer<TfrmImovelVisita> janela = abrir();
        // Back from the property search the window shows again: no further note.
        janela->hide();
        janela->show();
        // The count equals the number of the opening, although each window has been shown twice by
        // now.
        EXPECT_EQ(valores("SELECT COUNT(*) FROM anotacaos"), QStringList{QString::number(abertura)});
        janela->reject();
        // Runs the deletion left waiting by reject(), so the first window is gone before the
        // second opens on the same datasets.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(valores("SELECT ocorrencia FROM anotacaos ORDER BY id"), (QStringList{"Visita", "Visita"}));
    EXPECT_EQ(valores("SELECT assunto FROM anotacaos WHERE precadastro_id = 1 ORDER BY id"),
              (QStringList{"Apresentação de Imóvel", "Apresentação de Imóvel"}));
    // One row each, carrying its note's id.
    EXPECT_EQ(valores("SELECT COUNT(*) FROM imovel_visitas iv INNER JOIN anotacaos a ON a.id = iv.anotacao_id WHERE iv.imovel_id = 1"),
              QStringList{"2"});
    // The join above would also count 2 if both rows carried the same note; this rules that out.
    EXPECT_EQ(valores("SELECT COUNT(DISTINCT anotacao_id) FROM imovel_visitas"), QStringList{"2"});
    EXPECT_EQ(prompts->answersLeft(), 0);
}

TEST_P(ImovelVisitaTest, ABrokersNoteIsPrivateAndRemovingTheLastPropertyKeepsTheNote)
{
    // A corretor_id makes the user a broker. The change is made in the database, so the session is
    // opened again and the caller's objects are rebuilt to see it.
    banco().execute("UPDATE usuarios SET corretor_id = 5 WHERE id = 1");
    conectar();
    preparar();
    utils->Tela = QStringLiteral("Pré-Cadastro"); // browsing the lead's notes
    TfrmImovelVisita *janela = abrir();
    ASSERT_EQ(modulos->DMC().dataSet("cdsAnotacao").recordCount(), 1); // the lead had none: a new one
    EXPECT_EQ(modulos->DMC().dataSet("cdsAnotacao").value("PRIVADO").toString(), "Sim");

    // Three properties shown, saved with the note in one go.
    ClientDataSet &visitados = modulos->DMC().dataSet("cdsImovelVisita");
    // Only the property is filled in. The note's id reaches the three rows with the save, as the
    // query further down shows.
    for (int imovel : {1, 2, 3}) {
        visitados.append();
        visitados.setValue("IMOVEL_ID", imovel);
        visitados.post();
    }
    ClientDataSet &anotacoes = modulos->DMC().dataSet("cdsAnotacao");
    anotacoes.edit();
    anotacoes.setValue("ASSUNTO", "Visita com a família");
    anotacoes.post();
    if (QTextEdit *descricao = janela->ui().txtDescricao) {
        descricao->setPlainText("Gostaram do quintal do primeiro; o segundo fica longe da escola.");
        // setPlainText leaves the document marked as unmodified, which typing would not.
        descricao->document()->setModified(true); // as typed
    }
    // A single Yes covers the note and its three properties.
    prompts->enqueue(PromptButton::Yes);
    QTest::mouseClick(janela->ui().btnGravar, Qt::LeftButton);
    const QString nota = valores("SELECT id FROM anotacaos").value(0);
    EXPECT_EQ(valores("SELECT privado FROM anotacaos"), QStringList{"Sim"});
    EXPECT_EQ(valores("SELECT anotacao_id FROM imovel_visitas ORDER BY imovel_id"), (QStringList{nota, nota, nota}));
    capturar(*janela, "visitas", 900, 620);

    // Each removal asks once and is written without "Gravar": the table is empty after three
    // clicks, while the note stays.
    for (int i = 0; i < 3; ++i) {
        prompts->enqueue(PromptButton::Yes); // "Deseja remover este imóvel da lista de visitas?"
        QTest::mouseClick(janela->ui().btnRemover, Qt::LeftButton);
    }
    EXPECT_EQ(valores("SELECT COUNT(*) FROM imovel_visitas"), QStringList{"0"});
    EXPECT_EQ(valores("SELECT COUNT(*) FROM anotacaos"), QStringList{"1"});
    EXPECT_EQ(prompts->answersLeft(), 0);
    janela->reject();
}

// Leaving a note with properties added but not saved saves them with that note first.
// "&Alterar" asks the main window for an administrator's credentials: cancelled, the author stays
// locked; given, the author may be changed.
TEST_P(ImovelVisitaTest, ChangingTheAuthorAsksTheMainWindowForAnAdministrator)
{
    // Declared before the main window, so the folder is removed only after that window is gone.
    QTemporaryDir pasta;
    TfrmPrincipal principal(*sm, *modulos, AmbienteInerte(pasta.path()));

    prompts->enqueue(PromptButton::Yes); // the visit note is saved with a confirmation
    TfrmImovelVisita *janela = abrir();
    // An ID here means that the opening has saved the note, the state in which its author is
    // locked.
    ASSERT_FALSE(modulos->DMC().dataSet("cdsAnotacao").isNull("ID")) << textosDesde(0).join(" | ").toStdString();
    QComboBox &de = *janela->ui().cbxDe;
    ASSERT_FALSE(de.isEnabled());

    // senha is only a switch: null leaves the login by btnSair, anything else signs in with
    // senhaUsuario(). The cancelled case runs first, while the author is still locked.
    const struct {
        const char *senha;
        bool liberado;
    } casos[] = {{nullptr, false}, {"", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.senha ? "credenciais" : "cancelado");
        bool perguntou = false;
        // Set up before the click, because the login is answered during it and the checks right
        // after rely on the result.
        QuandoAparecer<TfrmLogin>([&](TfrmLogin &login) {
            perguntou = true;
            if (!c.senha) {
                login.controles().btnSair->click();
                return;
            }
            login.controles().txtUsuario->setText(QStringLiteral("MARIA"));
            login.controles().txtSenha->setText(senhaUsuario());
            login.controles().btnOk->click();
        });
        QTest::mouseClick(janela->ui().btnAlterar, Qt::LeftButton);
        // Without this the cancelled case would pass even if the button did nothing.
        EXPECT_TRUE(perguntou);
        EXPECT_EQ(de.isEnabled(), c.liberado) << textosDesde(0).join(" | ").toStdString();
    }
    EXPECT_EQ(Globais().TelaAutorizacao, QString()) << "the screen asked for is cleared afterwards";
    janela->reject();
}

TEST_P(ImovelVisitaTest, MovingToAnotherNoteSavesThePropertiesOfTheOneLeft)
{
    // The id doubles as the day, so the notes fall on 10 and 11 May 2026.
    for (int id : {10, 11}) {
        inserir("anotacaos", {{"id", id}, {"precadastro_id", 1}, {"usuario_id", 1}, {"descricao", "Nota " + QString::number(id)},
                              {"status", "(Nenhum)"}, {"ocorrencia", "Visita"}, {"privado", "Não"},
                              {"data", QDateTime(QDate(2026, 5, id), QTime(10, 0))}});
        inserir("anotacao_enviados", {{"id", id}, {"anotacao_id", id}, {"usuario_id", 1}, {"lido", "Não"}});
    }
    utils->Tela = QStringLiteral("Pré-Cadastro");
    QPointer<TfrmImovelVisita> janela = abrir();
    ClientDataSet &anotacoes = modulos->DMC().dataSet("cdsAnotacao");
    // Both stored notes are listed and no new one is started, unlike with a lead that has none.
    ASSERT_EQ(anotacoes.recordCount(), 2);
    // Taken from the current row, so the test holds whichever note comes first.
    const QString deixada = anotacoes.value("ID").toString();
    ClientDataSet &visitados = modulos->DMC().dataSet("cdsImovelVisita");
    visitados.append();
    visitados.setValue("IMOVEL_ID", 2);
    visitados.post();
    prompts->enqueue(PromptButton::Yes); // the save's confirmation
    // Goes to the other of the two notes: from record 1 to 2, otherwise to 1. The move itself
    // triggers the save, so the answer is queued beforehand.
    anotacoes.setRecNo(anotacoes.recNo() == 1 ? 2 : 1);
    EXPECT_NE(anotacoes.value("ID").toString(), deixada);
    // The property must carry the id of the note that was left, not of the one moved to.
    EXPECT_EQ(valores("SELECT anotacao_id FROM imovel_visitas WHERE imovel_id = 2"), QStringList{deixada});
    EXPECT_EQ(prompts->answersLeft(), 0);
    janela->reject();
}

// Gives the TEST_P tests above their parameters, without which they would not run.
TAVREL_SERVICO_NOS_DOIS_BANCOS(ImovelVisitaTest);

} // namespace
