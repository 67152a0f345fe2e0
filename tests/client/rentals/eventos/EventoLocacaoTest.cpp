// The event-type register on a real server over TCP, on both databases: the system's types and the
// types in use keep what the postings rely on, saving carries the department and account to the
// documents posted with the type, and the batch change re-prices the open lines only.
#include "tests/client/users/ClienteUsuariosTeste.h"

#include "client/finance/planoconta/FormulariosPlanoConta.h"
#include "client/finance/planoconta/PlanoConta.h"
#include "client/people/Departamento.h"
#include "client/rentals/eventos/EventoLocacao.h"
#include "client/shell/Formularios.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/JanelasTeste.h"
#include "tests/support/LinhasFinanceiras.h"
#include "ui_Departamento.h"
#include "ui_EventoLocacao.h"
#include "ui_PlanoConta.h"

#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

namespace {

// Each test starts from three types of its own: 201 with one open receivable, 202 with no
// documents, and 203, to which the batch test adds documents. Their ids are above 100, so the
// rules treat them as the user's types and not the system's.
class EventoLocacaoTest : public ClienteUsuariosTeste {
protected:
    void SetUp() override
    {
        aplicacaoJanelas();
        ClienteUsuariosTeste::SetUp();
        // A skip in the base class only leaves the base's SetUp, so without this check the inserts
        // below would still run.
        if (IsSkipped())
            return;
        tipo(201, "Condomínio", "Cobrar do inquilino", "Descontar do proprietário");
        tipo(202, "Taxa extra", "Cobrar do inquilino", "(Nenhum)");
        tipo(203, "Água", "Cobrar do inquilino", "Repassar para o proprietário");
        inserir(QStringLiteral("departamentos"), {{"id", 4}, {"codigo", "4"}, {"descricao", "Condomínios"}});
        // Type 201 is in use: a tenant's document with one line.
        documentoCriar(banco(), QStringLiteral("contarecebers"), 50, {{"locacao_id", 1}, {"locacao_evento_id", 201}, {"tiporeceita", "EVENTO"}});
        // "Não" in "ok" is what makes the line open. As the only line of type 201, its 80 is also
        // the single old amount the batch test reads back as "80,00".
        parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 5001, 50, {{"parcela", 1}, {"valorparcela", 80}, {"ok", "Não"}});
    }
    // The name doubles as the short description and the id as the code, and the yes/no columns all
    // start at "Não", so a test only has to change the one it is about.
    void tipo(qint32 id, const char *nome, const char *inquilino, const char *proprietario)
    {
        inserir(QStringLiteral("locacao_eventos"),
                {{"id", id}, {"codigo", QString::number(id)}, {"nome", QString::fromUtf8(nome)}, {"brevedescricao", QString::fromUtf8(nome)},
                 {"modoeventoinquilino", QString::fromUtf8(inquilino)}, {"modoeventoproprietario", QString::fromUtf8(proprietario)},
                 {"pagamentoadministrado", "Não"}, {"cobraradministracaomensal", "Não"}, {"eventosomardimob", "Não"}, {"inativo", "Não"},
                 {"cobrarjuros", "Não"}, {"cobrarmulta", "Não"}, {"atualizarmonetariamente", "Não"}, {"descontarcpmf", "Não"}});
    }
    std::unique_ptr<TfrmEventoLocacao> registro()
    {
        auto r = std::make_unique<TfrmEventoLocacao>(*sm, *modulos);
        // The unique_ptr owns the window. Were it also deleted on closing, the pointer would
        // delete it a second time.
        r->setAttribute(Qt::WA_DeleteOnClose, false);
        r->show();
        return r;
    }
    // Moves the register to a type and applies the locks by a direct call, so that what the test
    // sees belongs to the new record. A type that isn't found ends only this helper: the failure
    // is recorded, the locks are not applied, and the calling test goes on.
    void ir(TfrmEventoLocacao &r, qint32 id)
    {
        ASSERT_TRUE(r.eventos().locate(QStringLiteral("ID"), {id})) << id;
        r.TravasAplicar();
    }
};

TEST_P(EventoLocacaoTest, StandardTypesAndTypesInUseKeepWhatThePostingsRelyOn)
{
    auto r = registro();
    // Type 12 isn't among the fixture's own inserts; it has to be in the table already. It falls
    // under the ids up to 100, so its record is locked although nothing uses it.
    ir(*r, 12);
    EXPECT_FALSE(r->ui().edtNome->isEnabled()) << "the system's own";
    EXPECT_FALSE(r->ui().chkInativo->isEnabled());
    EXPECT_TRUE(r->ui().lblAviso->isHidden()) << "no documents yet";

    ir(*r, 201);
    // Use locks only what the postings depend on: the name of a user's type stays editable while
    // both mode panels and the administered box close.
    EXPECT_TRUE(r->ui().edtNome->isEnabled());
    EXPECT_FALSE(r->ui().grpInquilino->isEnabled()) << "in use";
    EXPECT_FALSE(r->ui().grpProprietario->isEnabled());
    EXPECT_FALSE(r->ui().chkPagamentoAdministrado->isEnabled());
    EXPECT_FALSE(r->ui().lblAviso->isHidden());

    ir(*r, 202);
    EXPECT_TRUE(r->ui().grpInquilino->isEnabled());
    EXPECT_TRUE(r->ui().chkPagamentoAdministrado->isEnabled());
    EXPECT_TRUE(r->ui().lblAviso->isHidden());
    // Administered by the agency: the owner's mode goes and its panel closes.
    r->ui().chkPagamentoAdministrado->setChecked(true);
    // The handler writes to the open record as well as closing the panel, so the field is read
    // from the dataset before the change is cancelled. Type 202 already had "(Nenhum)" as its
    // owner's mode, so here the value must simply hold.
    r->AdministradoAlterado();
    EXPECT_EQ(r->eventos().value(QStringLiteral("MODOEVENTOPROPRIETARIO")).toString(), QStringLiteral("(Nenhum)"));
    EXPECT_FALSE(r->ui().grpProprietario->isEnabled());
    // Drops the pending change, so the deletions below start from a record that isn't being
    // edited.
    r->eventos().cancel();

    // Tries to delete a type and returns only the prompts this attempt raised, joined into one
    // text. The "Yes" has to be queued first, because the question is asked while Excluir is
    // running and the test can't answer it from outside.
    const auto excluir = [&](qint32 id) {
        ir(*r, id);
        prompts->enqueue(PromptButton::Yes); // "Confirma exclusão?"
        const qsizetype antes = prompts->texts().size();
        ActionGuard::run([&] { r->Excluir(); });
        return textosDesde(antes).join(QLatin1Char(' '));
    };
    // The whole text is compared, so the confirmation question must not appear in it: a system
    // type is refused before the user is asked anything.
    EXPECT_EQ(excluir(12), QStringLiteral("Não é possível excluir este evento!\rEste é um evento padrão criado pela Torvanell e está sendo "
                                          "utilizado pelo tavrel."));
    EXPECT_TRUE(excluir(201).contains(QStringLiteral("Contas a Receber"))) << "a receivable uses it";
    excluir(202);
    // Only 202, with no documents and not the system's, is gone. The two refused types are still
    // in the table.
    EXPECT_EQ(valores(QStringLiteral("SELECT id FROM locacao_eventos WHERE id IN (12, 201, 202) ORDER BY id")), (QStringList{"12", "201"}));
}

TEST_P(EventoLocacaoTest, SavingCarriesTheDepartmentToTheDocumentsOfTheType)
{
    auto r = registro();
    ir(*r, 201);
    ClientDataSet &e = r->eventos();
    e.edit();
    e.setValue(QStringLiteral("DEPARTAMENTO_ID"), 4);
    e.setValue(QStringLiteral("BREVEDESCRICAO"), QStringLiteral("Cond."));
    // post() only closes the edit in the client's dataset. The row reaches the database through
    // Gravar, which is why the checks below query the tables and not the dataset.
    e.post();
    prompts->enqueue(PromptButton::Yes); // "Deseja Gravar?"
    ASSERT_TRUE(ActionGuard::run([&] { r->Gravar(); }));
    EXPECT_EQ(valor(QStringLiteral("SELECT brevedescricao FROM locacao_eventos WHERE id = 201")).toString(), QStringLiteral("Cond."));
    // SetUp created document 50 without a department, so the 4 can only have come from saving its
    // type.
    EXPECT_EQ(valor(QStringLiteral("SELECT departamento_id FROM contarecebers WHERE id = 50")).toInt(), 4);

    // A new type gets its id from the id source and starts with no modes.
    r->Novo();
    EXPECT_EQ(e.value(QStringLiteral("MODOEVENTOINQUILINO")).toString(), QStringLiteral("(Nenhum)"));
    // The record and the edit boxes get the same texts, so they agree whichever of the two Gravar
    // takes a value from.
    e.setValue(QStringLiteral("NOME"), QStringLiteral("Limpeza"));
    e.setValue(QStringLiteral("CODIGO"), QStringLiteral("LIMP"));
    e.setValue(QStringLiteral("BREVEDESCRICAO"), QStringLiteral("Limpeza"));
    r->ui().edtNome->setText(QStringLiteral("Limpeza"));
    r->ui().edtCodigo->setText(QStringLiteral("LIMP"));
    r->ui().edtBreveDescricao->setText(QStringLiteral("Limpeza"));
    prompts->enqueue(PromptButton::Yes);
    ASSERT_TRUE(ActionGuard::run([&] { r->Gravar(); })) << prompts->texts().join(QLatin1Char(' ')).toStdString();
    // Ids up to 100 get the system's locks, so a new type numbered there would be closed to the
    // user who created it.
    EXPECT_GT(valor(QStringLiteral("SELECT id FROM locacao_eventos WHERE codigo = 'LIMP'")).toInt(), 100) << "past the system's ids";
}

TEST_P(EventoLocacaoTest, TheBatchChangeRepricesTheOpenLinesOnly)
{
    // Type 203: open lines of 50,00 and 60,00 (tenant side), a settled one of 40,00; the owner's
    // open 30,00 moves with them.
    documentoCriar(banco(), QStringLiteral("contarecebers"), 60, {{"locacao_id", 2}, {"locacao_evento_id", 203}, {"tiporeceita", "EVENTO"}});
    // "Sim" marks the line as settled. Its 40 must come through the batch change untouched, while
    // the two lines after it are re-priced.
    parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 6001, 60, {{"parcela", 1}, {"valorparcela", 40}, {"ok", "Sim"}});
    parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 6002, 60, {{"parcela", 2}, {"valorparcela", 50}, {"ok", "Não"}});
    parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 6003, 60, {{"parcela", 3}, {"valorparcela", 60}, {"ok", "Não"}});
    documentoCriar(banco(), QStringLiteral("contapagars"), 61, {{"locacao_id", 2}, {"locacao_evento_id", 203}, {"tipodespesa", "EVENTO"}});
    // The owner's side is a payable for the same rental and type, kept in other tables. The batch
    // change has to reach both sides, or the tenant and the owner would be moved by different
    // amounts.
    parcelaCriar(banco(), QStringLiteral("contapagar_parcelas"), 6101, 61, {{"parcela", 2}, {"valorparcela", 30}, {"ok", "Não"}});
    auto r = registro();

    ir(*r, 202);
    const qsizetype antes = prompts->texts().size();
    // Finding no postings is an ordinary outcome with a message, not a failure, so the guarded
    // call still returns true.
    ASSERT_TRUE(ActionGuard::run([&] { r->LoteIniciar(); }));
    EXPECT_EQ(textosDesde(antes), QStringList{"Não há lançamentos, no financeiro, para este evento."});
    EXPECT_TRUE(r->ui().grpLote->isHidden());
    // The record panel must stay usable here. It is closed only while a batch change is really
    // open, as the case of type 203 shows.
    EXPECT_TRUE(r->ui().grpCadastro->isEnabled());

    ir(*r, 203);
    ASSERT_TRUE(ActionGuard::run([&] { r->LoteIniciar(); }));
    // The open lines hold 50 and 60, so there is no single old amount to set a new one against.
    // That is why the new-value box is closed and the change has to be given as a percentage.
    EXPECT_EQ(r->lote().tipo, EventoLocacaoRegras::Lote::Varios);
    EXPECT_FALSE(r->ui().edtLoteNovo->isEnabled()) << "only a percentage";
    EXPECT_FALSE(r->ui().grpCadastro->isEnabled());
    r->ui().edtLotePorcentagem->setText(QStringLiteral("10"));
    // Ten per cent makes the factor 1.1: 50 becomes 55, 60 becomes 66, and the owner's 30 becomes
    // 33. The settled 40 keeps its value.
    ASSERT_TRUE(ActionGuard::run([&] { r->LoteConfirmar(); }));
    QStringList linhas;
    // Each amount is written out with two decimals before comparing, so the test doesn't depend on
    // how either database returns the number. Ordering by "parcela" keeps the settled line first.
    for (const QString &v : valores(QStringLiteral("SELECT valorparcela FROM contareceber_parcelas WHERE contareceber_id = 60 ORDER BY parcela")))
        linhas << QString::number(v.toDouble(), 'f', 2);
    EXPECT_EQ(linhas.join(QLatin1Char(' ')), QStringLiteral("40.00 55.00 66.00"))
        << "settled lines stay";
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT valorparcela FROM contapagar_parcelas WHERE id = 6101")).toDouble(), 33);
    EXPECT_TRUE(r->ui().grpLote->isHidden());

    // One amount: the new value gives the percentage.
    ir(*r, 201);
    ASSERT_TRUE(ActionGuard::run([&] { r->LoteIniciar(); }));
    ASSERT_EQ(r->lote().tipo, EventoLocacaoRegras::Lote::Um);
    EXPECT_EQ(r->ui().edtLoteValor->text(), QStringLiteral("80,00"));
    r->ui().edtLoteNovo->setText(QStringLiteral("100,00"));
    // The handler for leaving the new-value box is called directly. It works the percentage out
    // from the two amounts: 100 against 80 is 25 %, shown with the four decimals the rules round
    // to.
    r->LoteNovoValorSaida();
    EXPECT_EQ(r->ui().edtLotePorcentagem->text(), QStringLiteral("25,0000"));
    // Closes the batch panel without confirming; the amounts typed above were only there to
    // produce the percentage.
    r->LoteFechar();
}

// "Pesquisar" lists the types whose name holds the text anywhere; a double click on a result goes
// to that type with its locks and closes the search.
TEST_P(EventoLocacaoTest, TheSearchGoesToATypeFoundByPartOfItsName)
{
    auto r = registro();
    // Starting on the type in use matters: its modes are locked, so the enabled panel after the
    // search shows that the locks were worked out again for the type found.
    ir(*r, 201);
    r->ui().btnPesquisa->click();
    EXPECT_FALSE(r->ui().grpPesquisa->isHidden());
    EXPECT_EQ(r->ui().grpCadastro->title(), QStringLiteral(" Pesquisa "));
    r->ui().edtPesquisa->setText(QStringLiteral("gua"));
    // Setting the text isn't enough; Return in the box is what runs the search.
    QTest::keyClick(r->ui().edtPesquisa, Qt::Key_Return);
    DataGrid &grade = *r->ui().gridPesquisa;
    // A count of 1 also asks that no other type in the table, the system's own included, has "gua"
    // in its name. Keep that in mind when adding types to the fixture.
    ASSERT_EQ(grade.model()->rowCount(), 1);
    EXPECT_EQ(grade.model()->index(0, grade.colunaDoCampo(QStringLiteral("NOME"))).data().toString(), QStringLiteral("Água"));
    // The signal is emitted directly in place of a mouse double click. From here on the register
    // has to move to the type and apply its locks by itself, as the test doesn't call ir().
    emit grade.doubleClicked(grade.model()->index(0, 0));
    EXPECT_TRUE(r->ui().grpPesquisa->isHidden());
    EXPECT_EQ(r->ui().grpCadastro->title(), QStringLiteral(" Cadastro "));
    EXPECT_EQ(r->eventos().value(QStringLiteral("ID")).toInt(), 203);
    EXPECT_TRUE(r->ui().grpInquilino->isEnabled()) << "not in use: its modes may change";

    // Back to the type in use: its locks follow.
    r->ui().btnPesquisa->click();
    // A piece from the middle of "Condomínio" with its accented letter, so the match can't depend
    // on the start of the name or on plain letters alone.
    r->ui().edtPesquisa->setText(QStringLiteral("omín"));
    QTest::keyClick(r->ui().edtPesquisa, Qt::Key_Return);
    ASSERT_EQ(grade.model()->rowCount(), 1);
    emit grade.doubleClicked(grade.model()->index(0, 0));
    EXPECT_EQ(r->eventos().value(QStringLiteral("ID")).toInt(), 201);
    EXPECT_FALSE(r->ui().grpInquilino->isEnabled());
}

// A name is found however the user types its case, accented letters included, on both databases.
TEST_P(EventoLocacaoTest, TheSearchIgnoresTheCaseOfWhatIsTyped)
{
    auto r = registro();
    r->ui().btnPesquisa->click();
    DataGrid &grade = *r->ui().gridPesquisa;
    // The last two cases need more than ASCII case folding: "á" must match the "Á" of "Água", and
    // "Í" the "í" of "Condomínio". "tAxA eX" mixes cases across a space.
    const struct {
        const char *digitado, *achado;
    } casos[] = {{"extra", "Taxa extra"}, {"EXTRA", "Taxa extra"}, {"tAxA eX", "Taxa extra"}, {"água", "Água"}, {"CONDOMÍNIO", "Condomínio"}};
    // The search panel stays open from case to case, so each search must replace the previous
    // result; rows left over would break the count of 1.
    for (const auto &caso : casos) {
        r->ui().edtPesquisa->setText(QString::fromUtf8(caso.digitado));
        QTest::keyClick(r->ui().edtPesquisa, Qt::Key_Return);
        ASSERT_EQ(grade.model()->rowCount(), 1) << caso.digitado;
        EXPECT_EQ(grade.model()->index(0, grade.colunaDoCampo(QStringLiteral("NOME"))).data().toString(), QString::fromUtf8(caso.achado))
            << caso.digitado;
    }
}

// The account and the department picked for a type, each by the two ways the register offers (the
// chart's or the departments' window opened by the button beside the field, a double click there;
// the field's own list), reach the database on saving, with the documents posted with the type.
TEST_P(EventoLocacaoTest, TheAccountAndDepartmentPickedAreSavedWithTheTypesDocuments)
{
    // Clears the chart so that ids 7 and 8 are free and the two accounts inserted below are the
    // only ones to choose from.
    banco().execute("DELETE FROM planocontas");
    inserir(QStringLiteral("planocontas"), {{"id", 7}, {"planoconta_id", 0}, {"codigo", "3"}, {"descricao", "Despesas"}, {"icone", 1}});
    // Account 8 hangs under account 7 and has the same description as department 4. They sit in
    // different lists, so the searches by text further down don't mix them up.
    inserir(QStringLiteral("planocontas"), {{"id", 8}, {"planoconta_id", 7}, {"codigo", "3.01"}, {"descricao", "Condomínios"}, {"icone", 1}});
    inserir(QStringLiteral("departamentos"), {{"id", 5}, {"codigo", "5"}, {"descricao", "Manutenção"}});
    // The main window's part: the two registers opened by class name and shown.
    FormulariosPlanoContaRegistrar([this]() -> TSM & { return *sm; }, [this]() -> ModulosCliente & { return *modulos; });
    Formularios::Registrar(QStringLiteral("TfrmDepartamento"), [this] { return new TfrmDepartamento(*sm, *modulos); });
    // The windows may delete themselves on closing. A QPointer turns null when that happens, where
    // a plain pointer would be left dangling.
    QPointer<QWidget> aberta;
    QList<QPointer<QWidget>> abertas;
    // Takes the main window's place: builds the window registered under the class name, shows it,
    // and keeps the latest in "aberta" for the test and every one in "abertas" for the clean-up.
    Formularios::AbridorDefinir([&](const QString &classe) -> QWidget * {
        aberta = Formularios::Obter(classe)();
        aberta->show();
        abertas << aberta;
        return aberta.data();
    });
    // Runs on every way out of the test, a failed ASSERT included. The opener captures local
    // variables by reference, so it must be removed before they go out of scope, and the two
    // registrations must not reach the next test. Deleting a window that is already gone does
    // nothing, because its QPointer is null.
    const auto limpar = qScopeGuard([&] {
        for (const QPointer<QWidget> &janela : abertas)
            delete janela.data();
        Formularios::AbridorDefinir({});
        Formularios::Remover(QStringLiteral("TfrmPlanoConta"));
        Formularios::Remover(QStringLiteral("TfrmDepartamento"));
    });
    // A row's account and department as the database holds them: "8 5".
    const auto escolhidos = [&](const QString &tabela, qint32 id) {
        const QString onde = QStringLiteral(" FROM %1 WHERE id = %2").arg(tabela).arg(id);
        return valor(QStringLiteral("SELECT planoconta_id") + onde).toString() + QLatin1Char(' ')
               + valor(QStringLiteral("SELECT departamento_id") + onde).toString();
    };
    auto r = registro();
    ir(*r, 201);

    r->ui().btnPlanoConta->click();
    // The cast gives null when no window was opened or it is of another class. The prompts are
    // printed then, since a refusal would have left its reason there.
    auto *plano = qobject_cast<TfrmPlanoConta *>(aberta.data());
    ASSERT_TRUE(plano) << prompts->texts().join(QLatin1Char(' ')).toStdString();
    // The test moves the chart's dataset, not the tree, and relies on the tree's current item
    // following it to account 8 before that item is double-clicked.
    ASSERT_TRUE(modulos->DMC().dataSet(QStringLiteral("cdsPlanoConta")).locate(QStringLiteral("ID"), {8}));
    QTreeWidget &arvore = *plano->ui().DBTreeView;
    emit arvore.itemDoubleClicked(arvore.currentItem(), 0);
    // Objects handed to deleteLater normally wait for the event loop. Sending those events now
    // lets a window that closed itself really disappear before it is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aberta.isNull() || !aberta->isVisible()) << "the chart closes on the pick";
    EXPECT_EQ(r->eventos().value(QStringLiteral("PLANOCONTA_ID")).toInt(), 8) << "the chart hands the account to the type";

    r->ui().btnDepartamento->click();
    auto *departamentos = qobject_cast<TfrmDepartamento *>(aberta.data());
    ASSERT_TRUE(departamentos) << prompts->texts().join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(departamentos->lista().locate(QStringLiteral("ID"), {5}));
    DataGrid &grade = *departamentos->ui().grdDepartamento;
    // recNo() counts from 1 and the model's rows from 0, so the first record is row 0.
    const QModelIndex celula = grade.model()->index(departamentos->lista().recNo() - 1, grade.colunaDoCampo(QStringLiteral("DESCRICAO")));
    grade.setCurrentIndex(celula);
    emit grade.doubleClicked(celula);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(r->eventos().value(QStringLiteral("DEPARTAMENTO_ID")).toInt(), 5);
    EXPECT_EQ(r->ui().cbDepartamento->currentText(), QStringLiteral("Manutenção")) << "the field shows the pick";

    prompts->enqueue(PromptButton::Yes); // "Deseja Gravar?"
    ASSERT_TRUE(ActionGuard::run([&] { r->Gravar(); })) << prompts->texts().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(escolhidos(QStringLiteral("locacao_eventos"), 201), u"8 5");
    // Document 50 had neither account nor department when it was created, so both values must have
    // come with the type.
    EXPECT_EQ(escolhidos(QStringLiteral("contarecebers"), 50), u"8 5") << "the type's documents follow";

    // The fields' own lists, on another type.
    ir(*r, 203);
    DbLookupCombo &contas = *r->ui().cbPlanoConta;
    DbLookupCombo &setores = *r->ui().cbDepartamento;
    // The account's entry only has to contain "Despesas", so other text may stand beside it in the
    // list. The department's entry must match exactly, which is findText's default.
    const int conta = contas.findText(QStringLiteral("Despesas"), Qt::MatchContains);
    const int setor = setores.findText(QStringLiteral("Condomínios"));
    // findText answers -1 for a missing entry, and setting that index would clear the field
    // instead of picking something.
    ASSERT_GE(conta, 0);
    ASSERT_GE(setor, 0);
    contas.setCurrentIndex(conta);
    setores.setCurrentIndex(setor);
    prompts->enqueue(PromptButton::Yes);
    ASSERT_TRUE(ActionGuard::run([&] { r->Gravar(); })) << prompts->texts().join(QLatin1Char(' ')).toStdString();
    // "Despesas" is account 7 and "Condomínios" among the departments is 4, inserted by SetUp;
    // hence "7 4".
    EXPECT_EQ(escolhidos(QStringLiteral("locacao_eventos"), 203), u"7 4");
}

} // namespace

// TEST_P bodies don't run until the suite is instantiated. This line does it for both databases,
// and a new TEST_P of this fixture is picked up without any change here.
TAVREL_SERVICO_NOS_DOIS_BANCOS(EventoLocacaoTest);
