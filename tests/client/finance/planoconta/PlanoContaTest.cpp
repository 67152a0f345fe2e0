/*
 * Runs the chart of accounts window against a real server: adding child and root accounts,
 * refusing to delete an account that is still needed, and handing the picked account to whoever
 * opened the chart. Each test starts from the same four accounts, and the window and its dataset
 * share one current row, so locating a record is how a test selects an account. The actions mostly
 * run through ActionGuard::run, whose result tells whether they went through, while the text of a
 * refusal is read from the scripted prompts. The caller is named in the static PlanoContaOrigem,
 * which has to be set before a pick and outlives the window.
 */
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/planoconta/FormulariosPlanoConta.h"
#include "client/finance/planoconta/PlanoConta.h"
#include "client/finance/receber/ContaReceber.h"
#include "client/shell/Formularios.h"
#include "platform/ui/ActionGuard.h"
#include "schema/IdSource.h"
#include "ui_ContaReceber.h"
#include "ui_PlanoConta.h"

#include <QApplication>
#include <QScopeGuard>

namespace {

// "1 Receitas" > "1.01 Aluguéis" > "1.01.001 Residenciais", and an old root "0 Novo item".
class PlanoContaTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        ReceberTeste::SetUp();
        if (IsSkipped())
            return;
        // The tests count accounts and roots exactly, so whatever the base fixture put in the
        // table has to go.
        banco().execute("DELETE FROM planocontas");
        const struct {
            // A parent of 0 marks a root, which makes 1 and 4 the roots, 2 a child of 1 and 3 a
            // child of 2.
            qint32 id, pai;
            const char *codigo, *descricao;
        } contas[] = {{1, 0, "1", "Receitas"}, {2, 1, "1.01", "Aluguéis"}, {3, 2, "1.01.001", "Residenciais"}, {4, 0, "0", "Novo item"}};
        for (const auto &c : contas)
            inserir("planocontas", {{"id", c.id}, {"planoconta_id", c.pai}, {"codigo", c.codigo}, {"descricao", c.descricao}, {"icone", 1}});
        // The ids 1 to 4 were written by hand, so the id source has not counted them. Four draws
        // move it past them, and the next inserted account cannot collide.
        for (int i = 0; i < 4; ++i)
            IdSource::next(banco(), QStringLiteral("planocontas"));
        janela = std::make_unique<TfrmPlanoConta>(*sm, *modulos);
        janela->resize(560, 520);
        janela->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        janela.reset();
        // The name is static and would still be there for the next test, which has to begin with
        // no caller.
        TfrmPlanoConta::PlanoContaOrigem.clear();
        ReceberTeste::TearDown();
    }
    ClientDataSet &plano() { return modulos->DMC().dataSet("cdsPlanoConta"); }
    QString mensagens() const { return prompts->texts().join(" | "); }
    std::unique_ptr<TfrmPlanoConta> janela;
};

TEST_P(PlanoContaTest, AChildTakesItsParentsCodeAndANewRootIsFoundByItsId)
{
    EXPECT_EQ(janela->ui().DBTreeView->topLevelItemCount(), 2);
    // The current row becomes the parent of the next insertion, here "1.01" with id 2.
    ASSERT_TRUE(plano().locate("ID", {2}));
    ASSERT_TRUE(ActionGuard::run([this] { janela->Inserir(); })) << mensagens().toStdString();
    // The new code is the parent's code plus a dot, "1.01" giving "1.01.", left for the user to
    // complete.
    EXPECT_EQ(plano().value("CODIGO").toString(), u"1.01.");
    EXPECT_EQ(plano().value("DESCRICAO").toString(), u"Novo item");
    EXPECT_FALSE(janela->ui().panNovo->isHidden());
    // An empty code is refused, and the insertion has to survive the refusal: the same record is
    // completed and accepted right after.
    janela->ui().txtCodigo->setText("");
    EXPECT_FALSE(ActionGuard::run([this] { janela->Ok(); }));
    EXPECT_TRUE(mensagens().contains(u"O valor '' inserido no campo 'Código' não é válido!")) << mensagens().toStdString();
    janela->ui().txtCodigo->setText("1.01.002");
    janela->ui().txtDescricao->setText("Comerciais");
    ASSERT_TRUE(ActionGuard::run([this] { janela->Ok(); })) << mensagens().toStdString();
    EXPECT_EQ(texto("SELECT descricao FROM planocontas WHERE codigo = '1.01.002' AND planoconta_id = 2"), u"Comerciais");

    ASSERT_TRUE(ActionGuard::run([this] { janela->InserirRaiz(); })) << mensagens().toStdString();
    // Old root 4 also has code "0" and the description "Novo item", so only the id can tell the
    // new root apart. The highest id is the one just drawn.
    const qint64 nova = contar("SELECT MAX(id) FROM planocontas");
    EXPECT_GT(nova, 4);
    EXPECT_EQ(plano().value("ID").toLongLong(), nova) << "not the old root that carries the same description";
    EXPECT_EQ(texto(QStringLiteral("SELECT codigo FROM planocontas WHERE id = %1").arg(nova)), u"0");
}

TEST_P(PlanoContaTest, AnAccountWithSubAccountsOrInUseIsNotDeleted)
{
    ASSERT_TRUE(plano().locate("ID", {2}));
    // The user agrees to the deletion, so what stops it is the check on sub-accounts and not the
    // answer.
    prompts->enqueue(PromptButton::Yes);
    EXPECT_FALSE(ActionGuard::run([this] { janela->Apagar(); }));
    EXPECT_TRUE(mensagens().contains(u"possui sub-contas")) << mensagens().toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM planocontas"), 4);

    // Account 3 has no children, so the only thing that can hold it back is this receivable.
    documentoCriar("contarecebers", 77, {{"planoconta_id", 3}});
    ASSERT_TRUE(plano().locate("ID", {3}));
    prompts->enqueue(PromptButton::Yes);
    EXPECT_FALSE(ActionGuard::run([this] { janela->Apagar(); }));
    EXPECT_TRUE(mensagens().contains(u"Contas a Receber")) << mensagens().toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM planocontas WHERE id = 3"), 1);

    // Account 4 has neither children nor a document using it, which makes it the one that may go.
    ASSERT_TRUE(plano().locate("ID", {4}));
    prompts->enqueue(PromptButton::Yes);
    EXPECT_TRUE(ActionGuard::run([this] { janela->Apagar(); })) << mensagens().toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM planocontas WHERE id = 4"), 0);
}

TEST_P(PlanoContaTest, ADoubleClickFillsTheCallersRecordOnlyWhenItIsOpen)
{
    ASSERT_TRUE(plano().locate("ID", {3}));
    janela->Selecionar();
    EXPECT_TRUE(janela->isVisible()) << "no caller: nothing happens";

    TfrmPlanoConta::PlanoContaOrigem = QStringLiteral("EventoLocacao");
    ClientDataSet &eventos = modulos->DMC().dataSet("cdsEventoLocacao");
    // Closed on purpose: a caller has been named, but there is no open record to write the account
    // into, so the chart has to stay.
    eventos.close();
    janela->Selecionar();
    EXPECT_TRUE(janela->isVisible()) << "the caller's record is not open";

    eventos.open();
    ASSERT_TRUE(eventos.locate("ID", {13}));
    janela->Selecionar();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(eventos.value("PLANOCONTA_ID").toInt(), 3);
    // The name is used up by the pick, so a later double click cannot write into this caller
    // again.
    EXPECT_TRUE(TfrmPlanoConta::PlanoContaOrigem.isEmpty());
}

// The receivable editor's button beside its account opens the chart told who picks: a double click
// there lands in the editor's document.
TEST_P(PlanoContaTest, TheReceivableEditorsButtonTakesTheAccountPickedInTheChart)
{
    inquilinoVincular();
    cronogramaInserir();
    FormulariosPlanoContaRegistrar([this]() -> TSM & { return *sm; }, [this]() -> ModulosCliente & { return *modulos; });
    // Whatever class is asked for, the opener returns the fixture's own chart, so the window the
    // button opens is the one this test can drive.
    Formularios::AbridorDefinir([this](const QString &) -> QWidget * { return janela.get(); });
    // The opener captures this fixture, so it must be removed even when an ASSERT leaves the test
    // early.
    const auto limpar = qScopeGuard([] {
        Formularios::AbridorDefinir({});
        Formularios::Remover(QStringLiteral("TfrmPlanoConta"));
    });
    TfrmContaReceber &documento = editar(3);
    documento.ui().btnContabil->click();
    EXPECT_EQ(TfrmPlanoConta::PlanoContaOrigem, u"ContasReceber") << mensagens().toStdString();
    ASSERT_TRUE(plano().locate("ID", {3}));
    janela->Selecionar();
    EXPECT_FALSE(janela->isVisible()) << "the chart closes on the pick";
    // Checks the editor's dataset only; nothing has been saved to the server at this point.
    EXPECT_EQ(modulos->DMF().dataSet("cdsCtaReceber").value("PLANOCONTA_ID").toInt(), 3);
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(PlanoContaTest);

} // namespace
