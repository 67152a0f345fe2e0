// The tenant and buyer register on a real server over TCP, on both databases: the partners saved
// with the tenant, the question on a move, the cloud's password and the history.
#include "tests/client/people/PessoasTeste.h"

#include "ui_InquilinoComprador.h"
#include "ui_PessoaCabecalho.h"
#include "ui_SiteSenha.h"
#include "client/people/InquilinoComprador.h"
#include "client/people/InquilinoCompradorSocios.h"
#include "client/people/PessoaCabecalho.h"
#include "client/shell/ModulosCliente.h"
#include "common/TextoCriptografar.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"

#include <QApplication>
#include <QTest>

namespace {

class InquilinoCompradorTest : public PessoasTeste {
protected:
    TfrmInquilinoComprador &abrir()
    {
        auto *f = new TfrmInquilinoComprador(*sm, *modulos);
        f->resize(860, 660);
        f->show();
        QApplication::processEvents();
        return *f;
    }
    static void clicar(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Adds a partner through the page's own controls. The callers bring pgSocios to the front
    // first. The partner stays in the form's dataset until the tenant is saved or a move is
    // answered with Yes. The share is fixed at 50, so two calls add up to 100.
    static void socioAdicionar(TfrmInquilinoComprador &f, const QString &nome)
    {
        clicar(f.ui().btnSocioAdicionar);
        f.ui().edtSocioNome->setText(nome);
        f.ui().edtSocioParticipacao->setText("50");
        clicar(f.ui().btnSocioOk);
    }
};

// The partners are typed while the tenant has no row yet. Saving has to store the tenant first and
// then give its id to both partners, which the query by inquilinocomprador_id proves.
TEST_P(InquilinoCompradorTest, PartnersAddedBeforeTheFirstSaveCarryTheNewTenantsId)
{
    TfrmInquilinoComprador &f = abrir();
    f.cabecalho().ui().txtNome->setText("Horizonte Comércio Ltda");
    f.ui().paginas->setCurrentWidget(f.ui().pgSocios);
    socioAdicionar(f, "Igor Teles");
    socioAdicionar(f, "Joana Pires");
    EXPECT_EQ(f.socios().socios().recordCount(), 2);
    capturar(f, "inquilino-socios", {860, 660});
    prompts->enqueue(PromptButton::Yes);
    clicar(f.cabecalho().ui().btnGravar);
    // value(0) gives an empty string when no row was found, so a failed save stops at the
    // assertion below instead of reading past the end of the list.
    const QString id = valores("SELECT id FROM inquilinocompradors WHERE nomerazao = 'Horizonte Comércio Ltda'").value(0);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(valores("SELECT nomerazao FROM inquilinocomprador_socios WHERE inquilinocomprador_id = :id ORDER BY nomerazao", {{"id", id}}),
              (QStringList{"Igor Teles", "Joana Pires"}));
    // Grouping folds equal values into one line, so a single "Sócio" means that both rows carry
    // it.
    EXPECT_EQ(valores("SELECT tipo FROM inquilinocomprador_socios GROUP BY tipo"), QStringList{"Sócio"});
}

// The trigger refuses the partner's insert, by which time the tenant's own insert has been sent.
// Both must be undone in the database, yet the form has to keep its data so that the user can try
// again.
TEST_P(InquilinoCompradorTest, ARefusedPartnerTakesTheTenantBackAndLeavesTheFormAsTyped)
{
    falhaProvocar("inquilinocomprador_socios", "INSERT");
    conectarMaria(); // a session that knows the trigger
    TfrmInquilinoComprador &f = abrir();
    f.cabecalho().ui().txtNome->setText("Kátia Reis");
    f.ui().paginas->setCurrentWidget(f.ui().pgSocios);
    socioAdicionar(f, "Luiz Reis");
    prompts->enqueue(PromptButton::Yes);
    clicar(f.cabecalho().ui().btnGravar);
    EXPECT_EQ(valores("SELECT COUNT(*) FROM inquilinocompradors"), QStringList{"0"}) << "the tenant went back with its partner";
    EXPECT_EQ(valores("SELECT COUNT(*) FROM inquilinocomprador_socios"), QStringList{"0"});
    // The Insert state matters as much as the values: in an edit state the next save would try to
    // update a row that no longer exists.
    EXPECT_EQ(f.dados().state(), ClientDataSet::State::Insert) << "the tenant waits to be saved again";
    EXPECT_EQ(f.dados().value("NOMERAZAO").toString(), "Kátia Reis");
    EXPECT_EQ(f.cabecalho().ui().txtNome->text(), "Kátia Reis");
    EXPECT_TRUE(f.socios().Alterado()) << "so does its partner";
}

TEST_P(InquilinoCompradorTest, MovingWithPartnerChangesAsksFirst)
{
    inserir("inquilinocompradors", {{"id", 1}, {"codigo", 1}, {"nomerazao", "Mário Sá"}, {"inativo", "Não"}});
    inserir("inquilinocompradors", {{"id", 2}, {"codigo", 2}, {"nomerazao", "Nina Sá"}, {"inativo", "Não"}});
    TfrmInquilinoComprador &f = abrir();
    // No comes first. If its partner were kept anywhere, it would be stored by the Yes of the
    // second pass, and the query after the loop would list two names instead of one.
    for (const auto resposta : {PromptButton::No, PromptButton::Yes}) {
        // The move at the end of a pass leaves the form on tenant 2, so each pass goes back to
        // tenant 1.
        ASSERT_TRUE(ActionGuard::run([&] { f.CadastroExibir(1); }));
        f.ui().paginas->setCurrentWidget(f.ui().pgSocios);
        socioAdicionar(f, resposta == PromptButton::Yes ? "Sócio Gravado" : "Sócio Descartado");
        prompts->enqueue(resposta);
        // The number of messages so far is noted before the click, so the comparison sees just the
        // question asked by this move and not those of the earlier pass.
        const qsizetype marca = prompts->texts().size();
        clicar(f.cabecalho().ui().btnProximo);
        EXPECT_EQ(mensagensDesde(marca), QStringList{"Os dados para sócios foram alterados. Deseja gravar?"});
        // Tenant 2 is reached after either answer: the question decides about the partners, not
        // about the move.
        EXPECT_EQ(f.dados().value("ID").toInt(), 2);
        EXPECT_TRUE(f.socios().socios().isEmpty()) << "the page shows the partners of the tenant moved to, none";
    }
    EXPECT_EQ(valores("SELECT nomerazao FROM inquilinocomprador_socios WHERE inquilinocomprador_id = 1"), QStringList{"Sócio Gravado"});
}

TEST_P(InquilinoCompradorTest, InTheCloudThePasswordIsOnlyGenerated)
{
    // The row holds the encrypted text while the field shows the plain one. The encrypted value is
    // kept to see whether the row has been touched.
    const QString cifrada = TextoCriptografar("xy98zw76", true);
    inserir("inquilinocompradors", {{"id", 3}, {"codigo", 3}, {"nomerazao", "Otávio Luz"}, {"inativo", "Não"}, {"sitesenha", cifrada}});
    conectar("MARIA", senhaUsuario(), true);
    TfrmInquilinoComprador &f = abrir();
    ASSERT_TRUE(ActionGuard::run([&] { f.CadastroExibir(3); }));
    f.ui().paginas->setCurrentWidget(f.ui().pgComercial);
    Ui::SiteSenha &s = f.ui().siteSenha->ui();
    EXPECT_EQ(s.edtSiteSenha->text(), "xy98zw76");
    EXPECT_TRUE(s.edtSiteSenha->isReadOnly()) << "nothing typed reaches the row";
    // Leaving the field is called directly. It must not write the shown text back, so the dataset
    // still holds the very same encrypted value; generating a password is what changes it.
    f.ui().siteSenha->Sair();
    EXPECT_EQ(f.dados().value("SITESENHA").toString(), cifrada);
    clicar(s.btnGerarSenha);
    EXPECT_NE(f.dados().value("SITESENHA").toString(), cifrada);
    prompts->enqueue(PromptButton::Yes);
    clicar(f.cabecalho().ui().btnGravar);
    EXPECT_NE(valores("SELECT sitesenha FROM inquilinocompradors WHERE id = 3"), QStringList{cifrada});
}

TEST_P(InquilinoCompradorTest, HistoryShowsRentalsReservationsAndSalesByKindThenNumber)
{
    inserir("inquilinocompradors", {{"id", 4}, {"codigo", 4}, {"nomerazao", "Paula Vaz"}, {"inativo", "Não"}});
    imovelCriar(50);
    // The contracts are inserted as 12 and then 11, so the order 11, 12 expected below cannot come
    // from the order of insertion.
    for (int contrato : {12, 11}) {
        inserir("locacaos", {{"id", contrato}, {"imovel_id", 50}, {"indicereajuste_id", 1}, {"datacontrato", QDate(2024, 1, 10)},
                             {"valorlocacao", 1500}, {"vencto1aluguel", QDate(2024, 2, 10)}, {"vigencia", 30}, {"contratonumero", contrato},
                             {"tipogarantia", "Fiador"}, {"status", "Ativo"}});
        inserir("locacao_inquilinos", {{"id", contrato}, {"locacao_id", contrato}, {"inquilinocomprador_id", 4}});
    }
    inserir("vendas", {{"id", 21}, {"imovel_id", 50}, {"contratonumero", 1}, {"valorvenda", 350000}, {"status", "Ativo"}});
    inserir("venda_compradors", {{"id", 1}, {"venda_id", 21}, {"inquilinocomprador_id", 4}});
    // A reservation is inserted without a contract number; the history shows its id, 31, in that
    // column.
    inserir("reservas", {{"id", 31}, {"imovel_id", 50}, {"inquilinocomprador_id", 4}, {"interesse", "Compra"}, {"valorproposto", 340000}});
    TfrmInquilinoComprador &f = abrir();
    ASSERT_TRUE(ActionGuard::run([&] { f.CadastroExibir(4); }));
    f.ui().paginas->setCurrentWidget(f.ui().pgHistorico);
    // The history is read from the dataset in the data module rather than from the grid, after its
    // page has been brought to the front.
    ClientDataSet &h = modulos->DMC().dataSet("cdsInquilinoCompradorHistorico");
    QStringList linhas;
    for (h.first(); !h.eof(); h.next())
        linhas.append(h.value("TABELA").toString() + "|" + h.value("CONTRATONUMERO").toString());
    // The kind is seven characters wide: "VENDA" arrives with two blanks behind it, to the length
    // of "LOCACAO" and "RESERVA". Code comparing this column has to allow for them.
    EXPECT_EQ(linhas, (QStringList{"LOCACAO|11", "LOCACAO|12", "RESERVA|31", "VENDA  |1"}));
    EXPECT_FALSE(f.ui().grdHistorico->isHidden());
    EXPECT_TRUE(f.ui().grdClienteArea->isHidden());
    capturar(f, "inquilino-historico", {860, 660});
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(InquilinoCompradorTest);

} // namespace
