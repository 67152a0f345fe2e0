// The reservations: the rules without a server, then the register on a real server over TCP on
// both databases (the property's status with the save and the deletion, the filter at a set clock,
// the conclusion handed to a stand-in for the rental wizard).
#include "client/property/registros/ReservaImovel.h"
#include "client/property/registros/ReservaRegras.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/DataGrid.h"
#include "tests/client/property/registros/RegistrosImovelTeste.h"
#include "ui_ReservaImovel.h"

#include <QDialog>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace {

using namespace ReservaRegras;

TEST(ReservaRegras, StatusFilterAndChecks)
{
    const QDate hoje(2024, 5, 10);
    // The expiry date still counts: a reservation valid until 10/05 is active on 10/05, one valid
    // until 09/05 has expired, and one without a date counts as expired.
    EXPECT_EQ(Status(hoje, hoje), "Ativa");
    EXPECT_EQ(Status(hoje.addDays(-1), hoje), "Expirada");
    EXPECT_EQ(Status({}, hoje), "Expirada");
    // The filter follows the same limit as the status, and "Todas" lets through even a reservation
    // that ended thirty days ago.
    EXPECT_TRUE(Listada(Ativas, hoje, hoje));
    EXPECT_FALSE(Listada(Ativas, hoje.addDays(-1), hoje));
    EXPECT_TRUE(Listada(Expiradas, hoje.addDays(-1), hoje));
    EXPECT_TRUE(Listada(Todas, hoje.addDays(-30), hoje));

    // Property, the two possible people and the interest, checked in that order. One of the two
    // people is enough, and an empty text means that the reservation may be saved.
    const QList<std::pair<Reserva, QString>> gravacoes{
        {{{}, 1, {}, "Alugar"}, "Para efetuar uma reserva, é necessário localizar um imóvel."},
        {{5, {}, {}, "Alugar"}, "Para efetuar uma reserva, é necessário localizar um proponente."},
        {{5, {}, 3, ""}, "Para efetuar uma reserva, é necessário escolher um tipo de interesse."},
        {{5, 1, {}, "Comprar"}, ""},
        {{5, {}, 3, "Temporada"}, ""},
    };
    for (const auto &[reserva, motivo] : gravacoes)
        EXPECT_EQ(GravacaoVerificar(reserva), motivo);

    // A holiday let leaves the property's status alone, while a rental reserves it.
    EXPECT_EQ(StatusAposGravar("Temporada", "Disponível"), "Disponível");
    EXPECT_EQ(StatusAposGravar("Alugar", "Disponível"), "Reservado");
    // The number is how many reservations the property still has. Only "Reservado" with none left
    // goes back to "Disponível"; "Alugado" is kept even at zero.
    EXPECT_EQ(StatusAposExcluir("Reservado", 1), "Reservado");
    EXPECT_EQ(StatusAposExcluir("Reservado", 0), "Disponível");
    EXPECT_EQ(StatusAposExcluir("Alugado", 0), "Alugado");
    // A holiday let is refused even with the business derived from its own interest, so it cannot
    // be concluded. The register gives the same text for reservation 2 in the conclusion test.
    EXPECT_EQ(ConclusaoVerificar(NegocioDe("Temporada"), "Temporada"), "Esta reserva está cadastrada apenas para Locação.");
    EXPECT_EQ(ConclusaoVerificar(Negocio::Locacao, "Comprar"), "Esta reserva está cadastrada apenas para Venda.");
    // The second argument is the property's own "Sim" or "Não" for that business, apart from what
    // the reservation says.
    EXPECT_EQ(ImovelVerificar(Negocio::Locacao, "Não"), "Este imóvel não está cadastrado para Locação.");
    EXPECT_EQ(ImovelVerificar(Negocio::Venda, "Não"), "Este imóvel não está cadastrado para Venda.");
    EXPECT_TRUE(ImovelVerificar(Negocio::Venda, "Sim").isEmpty());
}

class ReservaImovelTest : public RegistrosImovelTeste {
protected:
    void SetUp() override
    {
        RegistrosImovelTeste::SetUp();
        // After a skip in the base SetUp nothing may be seeded, and the base's return does not end
        // this function.
        if (IsSkipped())
            return;
        // Hoje is a replaceable static function. With it fixed, 01/06/2024 is always ahead and
        // 01/05/2024 always past, whatever day the tests run.
        TfrmReservaImovel::Hoje = [] { return QDate(2024, 5, 10); };
        // Property 1 is offered for rent and sale, 2 is already let, and 3 is for sale and
        // holidays but not for ordinary rent.
        imovelCriar(1, {{"locacao", "Sim"}, {"venda", "Sim"}});
        imovelCriar(2, {{"locacao", "Sim"}, {"venda", "Sim"}, {"status", "Alugado"}});
        imovelCriar(3, {{"locacao", "Não"}, {"venda", "Sim"}, {"temporada", "Sim"}});
        for (int imovel : {1, 2, 3}) // an owner's share puts a property in the address lookup
            inserir("imovel_partilhas", {{"id", imovel}, {"imovel_id", imovel}, {"proprietario_id", 1}, {"porcentagem", 100}});
        inserir("inquilinocompradors", {{"id", 1}, {"codigo", 1}, {"nomerazao", "Ana Souza"}});
        inserir("precadastros", {{"id", 1}, {"codigo", 1}, {"telefone1", "1932324455"}, {"interessado", "Compra"}, {"valorinicial", 0},
                                 {"valorfinal", 0}, {"areainicial", 0}, {"areafinal", 0}, {"areaterinicial", 0}, {"areaterfinal", 0},
                                 {"nomerazao", "Bruno Lima"}, {"dormitorio", 2}, {"tipoimovel", "Casa"}});
    }
    void TearDown() override
    {
        // Hoje is static and would keep the fixed day for whatever runs next in the same program.
        TfrmReservaImovel::Hoje = [] { return QDate::currentDate(); };
        Formularios::Remover("TfrmLocacaoImovel");
        // The openers set by the tests capture their local variables, so none may stay behind once
        // the test has returned.
        Formularios::AbridorDefinir({});
        RegistrosImovelTeste::TearDown();
    }
    // Writes the row straight to the table, past the register's checks. The property's status is
    // not touched, so a test that needs "Reservado" sets it by an UPDATE. For a lead's reservation
    // pass {} as the tenant and then the lead's id.
    void reserva(int id, int imovel, const QString &interesse, const QDate &validade, const QVariant &inquilino = 1,
                 const QVariant &lead = {})
    {
        inserir("reservas", {{"id", id}, {"imovel_id", imovel}, {"inquilinocomprador_id", inquilino}, {"precadastro_id", lead},
                             {"interesse", interesse}, {"datareserva", QDate(2024, 5, 1)}, {"datavalidade", validade},
                             {"valorproposto", 2500}, {"finalidade", "Residencial"}, {"garantia", "Fiador"},
                             {"expirarautomatico", "Não"}});
    }
    // Reads the stored status, not the one a dataset may still hold.
    QString status(int imovel) { return valores("SELECT status FROM imovels WHERE id = :id", {{"id", imovel}}).value(0); }
    // The list opens on the "Ativas" filter, so reservations written by reserva() have to be there
    // before this call.
    TfrmReservaImovel *abrir()
    {
        auto *janela = new TfrmReservaImovel(*sm, *modulos);
        janela->show();
        return janela;
    }
    // A new reservation typed as the pickers would fill it.
    void digitar(TfrmReservaImovel &janela, const QVariant &imovel, const QVariant &inquilino, const QString &interesse)
    {
        janela.Novo();
        ClientDataSet &ds = janela.lista();
        ds.edit();
        ds.setValue("IMOVEL_ID", imovel);
        ds.setValue("INQUILINOCOMPRADOR_ID", inquilino);
        ds.post();
        // The ids went straight to the dataset; this brings them to the widgets before the
        // interest is chosen there.
        janela.binder()->recarregar();
        janela.ui().cboInteresse->setCurrentText(interesse);
        // setCurrentText does not raise activated, which a combo emits only for a user's choice,
        // so the signal is sent by hand.
        emit janela.ui().cboInteresse->activated(janela.ui().cboInteresse->currentIndex());
    }
    // Presses "Gravar" with a Yes ready and returns what was shown after the confirmation. mid(1)
    // drops that first question, so an empty list means that nothing was refused, and a refusal
    // comes back as its text alone.
    QStringList gravar(TfrmReservaImovel &janela)
    {
        prompts->enqueue(PromptButton::Yes);
        const qsizetype marca = prompts->texts().size();
        QTest::mouseClick(janela.ui().btnGravar, Qt::LeftButton);
        return textosDesde(marca).mid(1);
    }
};

TEST_P(ReservaImovelTest, SavingChecksAndSetsThePropertyReservedButAHolidayLet)
{
    TfrmReservaImovel *janela = abrir();
    digitar(*janela, {}, 1, "Alugar");
    EXPECT_EQ(gravar(*janela), QStringList{"Para efetuar uma reserva, é necessário localizar um imóvel."});
    janela->lista().cancelUpdates(); // a refused reservation keeps its typing; dropped here
    digitar(*janela, 1, {}, "Alugar");
    EXPECT_EQ(gravar(*janela), QStringList{"Para efetuar uma reserva, é necessário localizar um proponente."});
    // Neither refused attempt has written a row.
    EXPECT_EQ(valores("SELECT COUNT(*) FROM reservas"), QStringList{"0"});

    janela->lista().cancelUpdates();
    digitar(*janela, 1, 1, "Alugar");
    EXPECT_TRUE(gravar(*janela).isEmpty());
    EXPECT_EQ(status(1), "Reservado");
    EXPECT_EQ(valores("SELECT expirarautomatico FROM reservas WHERE imovel_id = 1"), QStringList{"Não"});
    EXPECT_EQ(janela->ui().lblStatus->text(), "Ativa");

    // A second reservation in the same window, this time for the holiday property.
    digitar(*janela, 3, 1, "Temporada");
    janela->lista().edit();
    janela->lista().setValue("NOMERAZAO", "Ana Souza");
    janela->lista().setValue("FINALIDADE", "Férias da família");
    janela->lista().setValue("GARANTIA", "Caução");
    janela->lista().post();
    // The dataset goes to the widgets before the value and the dates are typed. Done afterwards,
    // it would replace that typing with what the dataset holds.
    janela->binder()->recarregar();
    janela->ui().edtValorProposto->setText("3.200,00");
    EXPECT_TRUE(janela->ui().pnTemporada->isVisible());
    janela->ui().edtTemporadaDe->setText("01/12/2024");
    janela->ui().edtTemporadaAte->setText("15/12/2024");
    // setText only changes the boxes; this sends the proposed value and the season's dates to the
    // dataset for the save.
    janela->binder()->enviar();
    capturar(*janela, "reserva-temporada", 860, 600);
    EXPECT_TRUE(gravar(*janela).isEmpty());
    // The holiday let is saved, yet property 3 can still be reserved for other dates.
    EXPECT_EQ(status(3), "Disponível");
    EXPECT_EQ(valores("SELECT COUNT(*) FROM reservas"), QStringList{"2"});
    EXPECT_EQ(prompts->answersLeft(), 0);
    janela->close();
}

TEST_P(ReservaImovelTest, ARefusedReservationLeavesTheStatus)
{
    // Makes the INSERT into reservas fail, so the save breaks after the register's own checks have
    // passed.
    falhaProvocar("reservas", "INSERT");
    conectar();
    TfrmReservaImovel *janela = abrir();
    digitar(*janela, 1, 1, "Comprar");
    gravar(*janela);
    // The status and the reservation stand or fall together: a failed insert must not leave the
    // property "Reservado" with nothing holding it.
    EXPECT_EQ(status(1), "Disponível");
    EXPECT_EQ(valores("SELECT COUNT(*) FROM reservas"), QStringList{"0"});
    // Drops the row that could not be saved, so that closing has no pending change to ask about.
    janela->lista().cancelUpdates();
    janela->close();
}

TEST_P(ReservaImovelTest, DeletingTheLastReservationFreesAReservedPropertyOnly)
{
    // reserva() does not set the status, so it is set here as a save would have left it.
    banco().execute("UPDATE imovels SET status = 'Reservado' WHERE id = 1");
    reserva(1, 1, "Alugar", QDate(2024, 6, 1));
    reserva(2, 1, "Comprar", QDate(2024, 5, 1)); // expired: not listed under "Ativas", still holding the property
    reserva(3, 2, "Alugar", QDate(2024, 6, 1));
    TfrmReservaImovel *janela = abrir();
    ClientDataSet &lista = janela->lista();
    EXPECT_EQ(lista.recordCount(), 2); // "Ativas" at 10/05/2024
    // Deletes one reservation through the button. The lambda returns nothing, as ASSERT_TRUE
    // requires, and a failed ASSERT leaves only the lambda. The reservation must be visible under
    // the current filter to be found.
    const auto excluir = [&](int id) {
        ASSERT_TRUE(lista.locate("ID", {id}));
        prompts->enqueue(PromptButton::Yes);
        QTest::mouseClick(janela->ui().btnExcluir, Qt::LeftButton);
    };
    excluir(1);
    // Reservation 2 still holds the property although the list does not show it, so the count of
    // what is left cannot come from the filtered list.
    EXPECT_EQ(status(1), "Reservado");
    janela->ui().cboFiltro->setCurrentText("Expiradas");
    // The filter is applied on activated, which setCurrentText does not raise. The number is the
    // item's index: 2 for "Expiradas", 0 for all reservations.
    emit janela->ui().cboFiltro->activated(2);
    EXPECT_EQ(janela->ui().lblStatus->text(), "Expirada");
    excluir(2);
    // The last reservation is gone, so property 1 is free again.
    EXPECT_EQ(status(1), "Disponível");
    janela->ui().cboFiltro->setCurrentText("(Todas Reservas)");
    emit janela->ui().cboFiltro->activated(0);
    excluir(3);
    // Property 2 has no reservation left either, but it was let and stays so.
    EXPECT_EQ(status(2), "Alugado");
    EXPECT_EQ(valores("SELECT COUNT(*) FROM reservas"), QStringList{"0"});
    EXPECT_EQ(prompts->answersLeft(), 0);
    janela->close();
}

TEST_P(ReservaImovelTest, ConcludingHandsTheReservationToTheRentalWizard)
{
    // One reservation for each outcome: a rental that is concluded, a holiday let and a lead's
    // reservation that are both refused.
    reserva(1, 1, "Alugar", QDate(2024, 6, 1));
    reserva(2, 3, "Temporada", QDate(2024, 6, 1));
    reserva(3, 1, "Comprar", QDate(2024, 6, 1), {}, 1); // a lead's
    banco().execute("UPDATE imovels SET status = 'Reservado' WHERE id = 1");
    // A stand-in for the rental wizard: it opens an empty contract and its tenants for the property.
    QWidget assistente;
    QVariant imovelDado;
    Formularios::Registrar("TfrmLocacaoImovel", [] { return new QWidget; });
    // Whatever class is asked for, the opener hands back the one local widget, on which the
    // operation below is registered.
    Formularios::AbridorDefinir([&](const QString &) { return &assistente; });
    FormulariosAbertos::Registrar(&assistente, "TfrmLocacaoImovel.AbreImovel", [&] {
        // Copied during the call, because it shows that the register sets the property before it
        // runs the operation.
        imovelDado = modulos->DMA().dataSet("cdsLocacaoImovel").param("IMOVEL_ID");
        for (const char *nome : {"cdsLocacao", "cdsLocacaoInquilino"}) {
            ClientDataSet &ds = modulos->DMA().dataSet(nome);
            ds.close();
            // No record has id 0, so both datasets open empty. They are closed first so that the
            // new parameter is used when they open again.
            ds.setParam(QString::fromLatin1(nome) == "cdsLocacao" ? "ID" : "LOCACAO_ID", 0);
            ds.open();
        }
        modulos->DMA().dataSet("cdsLocacao").append(); // the contract being made
    });
    TfrmReservaImovel *janela = abrir();
    ClientDataSet &lista = janela->lista();
    // Presses "Concretizar" on a reservation and returns the texts it raised. EXPECT_TRUE is used
    // because ASSERT_TRUE cannot stand in a lambda that returns a value.
    const auto concretizar = [&](int id) {
        EXPECT_TRUE(lista.locate("ID", {id}));
        const qsizetype marca = prompts->texts().size();
        QTest::mouseClick(janela->ui().btnConcretizar, Qt::LeftButton);
        return textosDesde(marca);
    };
    EXPECT_TRUE(janela->ui().btnConcretizar->isEnabled());

    prompts->enqueue(PromptButton::No); // the lead's: not migrated now
    EXPECT_TRUE(concretizar(3).value(0).startsWith("A opção 'Concretizar Negócio' somente é permitida para reservas"));
    // Only a message is shown, with no question, so no answer is queued for it.
    EXPECT_EQ(concretizar(2), QStringList{"Esta reserva está cadastrada apenas para Locação."});

    ASSERT_TRUE(lista.locate("ID", {1}));
    // Read now, because concluding deletes the reservation it comes from.
    const QVariant valorProposto = lista.value("VALORPROPOSTO");
    ASSERT_FALSE(valorProposto.isNull());
    prompts->enqueue(PromptButton::Yes); // "Esta opção implicará na exclusão da Reserva. Deseja continuar?"
    concretizar(1);
    EXPECT_EQ(imovelDado.toInt(), 1);
    ClientDataSet &contrato = modulos->DMA().dataSet("cdsLocacao");
    EXPECT_EQ(contrato.value("FINALIDADELOCACAO").toString(), "Residencial");
    EXPECT_EQ(contrato.value("TIPOGARANTIA").toString(), "Fiador");
    EXPECT_EQ(contrato.value("VALORLOCACAO"), valorProposto);
    ClientDataSet &inquilinos = modulos->DMA().dataSet("cdsLocacaoInquilino");
    ASSERT_EQ(inquilinos.recordCount(), 1);
    EXPECT_EQ(inquilinos.value("INQUILINOCOMPRADOR_ID").toInt(), 1);
    // The tenant's row already has an id although the contract has not been saved yet.
    EXPECT_FALSE(inquilinos.isNull("ID"));
    // Only the concluded reservation is deleted; the two refused ones are still there.
    EXPECT_EQ(valores("SELECT id FROM reservas ORDER BY id"), (QStringList{"2", "3"}));
    // Reservation 3 is also on property 1, yet the property is freed. Concluding does not keep
    // "Reservado" for a remaining reservation as a deletion does.
    EXPECT_EQ(status(1), "Disponível");
    EXPECT_EQ(prompts->answersLeft(), 0);
    janela->close();
}

// The labels open the tenant or the lead, the broker and the property at the reservation's records.
TEST_P(ReservaImovelTest, TheLabelsOpenThePeopleAndThePropertyAtTheirRecords)
{
    inserir("corretors", {{"id", 4}, {"nomerazao", "Davi Rocha"}, {"inativo", "Não"}, {"corretor", "Sim"}});
    reserva(1, 1, "Alugar", QDate(2030, 6, 1));
    reserva(2, 3, "Comprar", QDate(2030, 6, 1), {}, 1); // a lead's, without a broker
    // reserva() takes no broker, so the broker is added to the first reservation here.
    banco().execute("UPDATE reservas SET corretor_id = 4 WHERE id = 1");
    // Stand-ins for the forms the labels open, each answering its operation with the id it is given.
    const QStringList classes{"TfrmInquilinoComprador", "TfrmPreCadastro", "TfrmCorretor", "TfrmImovel"};
    for (const QString &classe : classes)
        Formularios::Registrar(classe, [] { return new QWidget; });
    QWidget destino;
    QStringList abertos;
    // Notes the class asked for. The operation then adds its own entry, so a click leaves two in
    // order: the form opened, then the record shown.
    Formularios::AbridorDefinir([&](const QString &classe) {
        abertos << classe;
        return &destino;
    });
    for (const QString operacao : {"TfrmInquilinoComprador.CadastroExibir", "TfrmPreCadastro.CadastroExibir", "TfrmCorretor.CadastroExibir",
                                   "TfrmImovel.AbrirImovel"})
        FormulariosAbertos::Registrar(&destino, operacao, [&abertos, operacao](const QVariantList &a) {
            // Gives texts such as "TfrmCorretor.CadastroExibir(4)". operacao is captured by value
            // because the loop variable is gone by the time the operation runs.
            abertos << QStringLiteral("%1(%2)").arg(operacao).arg(a.value(0).toInt());
            return QVariant();
        });
    TfrmReservaImovel *janela = abrir();
    // Empties the notes and raises the signal that a click on the label's link would, then returns
    // what was opened by it.
    const auto clicar = [&](QLabel *rotulo) {
        abertos.clear();
        emit rotulo->linkActivated(QString());
        return abertos;
    };
    // Tenant and lead both have id 1, so only the class tells whether the right one was opened.
    // Reservation 2 has no broker, and its label must open nothing.
    const struct {
        int reserva;
        QLabel *rotulo;
        QStringList abertos;
    } casos[] = {
        {1, janela->ui().lblProponente, {"TfrmInquilinoComprador", "TfrmInquilinoComprador.CadastroExibir(1)"}},
        {1, janela->ui().lblCorretor, {"TfrmCorretor", "TfrmCorretor.CadastroExibir(4)"}},
        {1, janela->ui().lblImovel, {"TfrmImovel", "TfrmImovel.AbrirImovel(1)"}},
        {2, janela->ui().lblProponente, {"TfrmPreCadastro", "TfrmPreCadastro.CadastroExibir(1)"}},
        {2, janela->ui().lblCorretor, {}},
        {2, janela->ui().lblImovel, {"TfrmImovel", "TfrmImovel.AbrirImovel(3)"}},
    };
    for (const auto &caso : casos) {
        // The labels follow the list's current reservation, so it is located before each click.
        ASSERT_TRUE(janela->lista().locate("ID", {caso.reserva}));
        EXPECT_EQ(clicar(caso.rotulo), caso.abertos) << caso.reserva << " " << caso.rotulo->objectName().toStdString();
    }
    // The label without a broker stays silent as well.
    EXPECT_EQ(prompts->texts(), QStringList());
    janela->close();
    for (const QString &classe : classes) // none of them is built in this program
        Formularios::Remover(classe);
}

// "Imprimir" opens the report dialog of the reservations with the tenant's e-mail addresses at hand.
// Moving through the list with the keys shows each reservation's status and season as a click does,
// the property kept; a key in an empty list starts a new reservation.
TEST_P(ReservaImovelTest, TheListsKeysShowEachReservationAndAnEmptyListStartsANewOne)
{
    reserva(1, 1, "Alugar", QDate(2024, 6, 1));
    // Expired by one day on the fixed clock, so the two reservations differ both in status and in
    // the page of dates.
    reserva(2, 3, "Temporada", QDate(2024, 5, 9));
    TfrmReservaImovel *janela = abrir();
    Ui::TfrmReservaImovel &ui = janela->ui();
    ui.cboFiltro->setCurrentText(Todas);
    // setCurrentText alone does not filter, so the filter is applied directly.
    janela->Filtrar();
    ClientDataSet &lista = janela->lista();
    ASSERT_EQ(lista.recordCount(), 2);
    DataGrid &grade = *ui.grdReservas;
    grade.setFocus();
    grade.setCurrentIndex(grade.model()->index(0, grade.colunaDoCampo("NOMERAZAO")));
    // Enabled by hand, so that finding it disabled in the loop shows that moving by keys has
    // updated the form.
    ui.btnImovel->setEnabled(true);
    for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down}) {
        QTest::keyClick(&grade, tecla);
        // What to expect comes from the row the cursor is on, so the test does not depend on how
        // the list is sorted.
        const bool temporada = lista.value("ID").toInt() == 2;
        SCOPED_TRACE(lista.value("ID").toString().toStdString());
        EXPECT_EQ(ui.lblStatus->text(), temporada ? "Expirada" : "Ativa");
        EXPECT_EQ(ui.stkDatas->currentWidget(), temporada ? ui.pnTemporada : ui.pnReserva);
        EXPECT_FALSE(ui.btnImovel->isEnabled());
    }
    EXPECT_EQ(ui.lblContador->text(), "Reservas: 2");

    ui.cboFiltro->setCurrentText(Expiradas);
    janela->Filtrar();
    // Under "Expiradas" only reservation 2 is listed. It is removed behind the window's back, so
    // the refresh leaves an empty list.
    banco().execute("DELETE FROM reservas WHERE id = 2");
    lista.refresh();
    janela->Filtrar();
    ASSERT_TRUE(lista.isEmpty());
    QTest::keyClick(&grade, Qt::Key_Down);
    EXPECT_EQ(lista.changeCount(), 1) << "a new row waits";
    // The new row has not been saved, so it has no real id yet.
    EXPECT_TRUE(lista.isNull("ID") || lista.value("ID").toInt() == 0);
    // The reservation date comes from Hoje, not from the computer's clock.
    EXPECT_EQ(lista.value("DATARESERVA").toDate(), QDate(2024, 5, 10));
    EXPECT_TRUE(ui.btnImovel->isEnabled()) << "a new reservation picks its property";
    janela->close();
}

TEST_P(ReservaImovelTest, PrintingFindsTheTenantsEmailAddresses)
{
    banco().execute("UPDATE inquilinocompradors SET email1 = 'ana.souza@exemplo.com.br' WHERE id = 1");
    reserva(1, 1, "Alugar", QDate(2030, 6, 1));
    QStringList enderecos;
    QString tela;
    Formularios::Registrar("TfrmRelatorio", [&] {
        auto *dialogo = new QDialog;
        // The click returns only when the dialog has closed, so the dialog is inspected from
        // inside its own event loop. The delay also lets the register set RelatorioTela, which it
        // can do only after this function has returned the dialog.
        QTimer::singleShot(0, dialogo, [&, dialogo] {
            tela = dialogo->property("RelatorioTela").toString();
            ClientDataSet &email = modulos->DMO().dataSet("cdsEmail");
            for (email.first(); email.isActive() && !email.eof(); email.next())
                enderecos << email.value("EMAIL1").toString();
            // Ends the dialog, without which the click on "Imprimir" would never return.
            dialogo->reject();
        });
        return dialogo;
    });
    TfrmReservaImovel *janela = abrir();
    ASSERT_TRUE(janela->lista().locate("ID", {1}));
    QTest::mouseClick(janela->ui().btnImprimir, Qt::LeftButton);
    Formularios::Remover("TfrmRelatorio"); // the report dialog is not built in this program
    EXPECT_EQ(tela, "Reserva de Imóvel");
    // The one address stored for the reservation's tenant was in cdsEmail while the dialog was
    // open.
    EXPECT_EQ(enderecos, QStringList{"ana.souza@exemplo.com.br"});
    janela->close();
}

// Instantiates the TEST_P tests, which would otherwise stay defined but not run.
TAVREL_SERVICO_NOS_DOIS_BANCOS(ReservaImovelTest);

} // namespace
