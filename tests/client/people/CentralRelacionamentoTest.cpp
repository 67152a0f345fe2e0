// The relationship centre on a real server over TCP, on both databases, at a fixed today: the
// inbox as it opens (today's notes and the overdue unread ones), the read mark written at a click,
// the search box, a scheduling alert's note found, the period panel, and the agenda's birthdays,
// leads without return and finance.
#include "tests/client/people/PessoasTeste.h"

#include "ui_CentralRelacionamento.h"
#include "client/finance/pesquisa/FormulariosPesquisaFinanceiro.h"
#include "client/people/central/CentralRelacionamento.h"
#include "client/property/registros/FormulariosRegistrosImovel.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "common/MelroSqlConstrutor.h"
#include "platform/core/Clock.h"
#include "platform/data/Connection.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QTest>

namespace {

// Note dates are offsets from this day, while birthdays are absolute. A day outside March would
// change who appears in the birthday lists below.
const QDate Hoje(2026, 3, 10);

// Fixture for the tests below: five notes delivered to two users, and the window itself. The
// window is opened by each test through abrir(), after the test has added its own rows and
// connected, so that its first load already sees them.
class CentralRelacionamentoTest : public PessoasTeste {
protected:
    // The base goes first because the following lines write to its database. The clock is fixed
    // before any window exists, so "today" is 10 March at 9:30 from the first load on.
    void SetUp() override
    {
        PessoasTeste::SetUp();
        Clock::fix(QDateTime(Hoje, QTime(9, 30)));
        usuarioCriar(2, "JOSE", false);
        banco().execute("UPDATE usuarios SET nome = 'José Alves', inativo = 'Não' WHERE id = 2");
        // Each note covers one case of the opening inbox of user 1: note 1 is due today and
        // unread, 2 is due today though read, 3 is three days overdue and unread, and all three
        // are listed. Note 4 is due tomorrow and note 5 went to user 2, so both stay out.
        nota(1, "Ligar para o proprietário", "Pendente", Hoje, 1, "Não");
        nota(2, "Conferir contrato", "Resolvido", Hoje, 1, "Sim");
        nota(3, "Cobrança atrasada", "Resolvido", Hoje.addDays(-3), 1, "Não");
        nota(4, "Reunião amanhã", "Pendente", Hoje.addDays(1), 1, "Não");
        nota(5, "Recado do José", "Pendente", Hoje, 2, "Não");
    }
    // The window was built from *sm and *modulos, so it is destroyed before the base tears down.
    // The clock is released so that the fixed time does not reach other tests in the same process.
    void TearDown() override
    {
        m_central.reset();
        Clock::reset();
        PessoasTeste::TearDown();
    }
    // Writes the note and its delivery to one recipient under the same id, which is why lido() can
    // take a note's number. The read mark belongs to the delivery, not to the note. User 2 is the
    // author of every note, whoever receives it, and the warning hour of 8:00 is already past at
    // the fixed 9:30.
    void nota(int id, const char *assunto, const char *status, const QDate &aviso, int para, const char *lido)
    {
        inserir("anotacaos", {{"id", id}, {"assunto", assunto}, {"descricao", QStringLiteral("Descrição de %1").arg(assunto)},
                              {"status", status}, {"ocorrencia", "Ligação"}, {"privado", "Não"},
                              {"dataemitiraviso", QDateTime(aviso, QTime(8, 0))}, {"data", QDateTime(Hoje.addDays(-5), QTime(10, 0))},
                              {"usuario_id", 2}});
        inserir("anotacao_enviados", {{"id", id}, {"anotacao_id", id}, {"usuario_id", para}, {"lido", lido}, {"status", status}});
    }
    // Call it after connecting. The returned reference points into m_central, so it is valid until
    // TearDown or another call to abrir().
    TfrmCentralRelacionamento &abrir()
    {
        m_central = std::make_unique<TfrmCentralRelacionamento>(*sm, *modulos);
        // The unique_ptr owns the window. Were it also to delete itself on closing, the later
        // reset would delete it a second time.
        m_central->setAttribute(Qt::WA_DeleteOnClose, false);
        m_central->resize(1000, 680);
        m_central->show();
        // Handles the events queued by show() before the test reads or clicks anything.
        QApplication::processEvents();
        return *m_central;
    }
    // The subjects come back sorted, so the comparison does not depend on the server's row order,
    // and the expected lists must be written in sorted order. A closed dataset gives an empty
    // list, just as an open one without rows does.
    static QStringList assuntos(const ClientDataSet &a)
    {
        QStringList lista;
        if (!a.isActive())
            return lista;
        const int campo = a.fieldIndex("ASSUNTO");
        for (int i = 0; i < a.recordCount(); ++i)
            lista.append(a.valueAt(i, campo).toString());
        lista.sort();
        return lista;
    }
    // Reads the mark from the database and not from the window's dataset, so it shows what was
    // really stored. A missing delivery gives a text of its own and cannot be taken for an unread
    // note.
    QString lido(int id)
    {
        Reader r = banco().query("SELECT lido FROM anotacao_enviados WHERE id = :id", {{"id", id}});
        return r.next() ? r.value(0).toString() : QStringLiteral("(sem linha)");
    }
    std::unique_ptr<TfrmCentralRelacionamento> m_central;
};

// One window goes through all the steps, so each starts from the filter and the current record the
// previous one left. A step inserted or moved changes what the following ones see.
TEST_P(CentralRelacionamentoTest, TheInboxOpensOnTodayMarksReadAndFindsAnAlertsNote)
{
    conectarMaria();
    TfrmCentralRelacionamento &f = abrir();
    EXPECT_EQ(prompts->texts(), QStringList());
    EXPECT_EQ(assuntos(f.Anotacoes()), QStringList({"Cobrança atrasada", "Conferir contrato", "Ligar para o proprietário"}))
        << "today's own notes and the overdue unread one";
    EXPECT_EQ(f.ui().lblTotal->text(), "3 Anotações / Mensagens");

    // Unread rows bold (not their "Lido" cell).
    DataGrid &grade = *f.ui().DbGridCentralRelacionamento;
    const int colunaAssunto = grade.colunaDoCampo("ASSUNTO");
    // Grid row and dataset record are matched by the same zero-based number. Notes 1 and 3 have
    // LIDO "Não" and must be bold; note 2 has "Sim" and must not be.
    for (int linha = 0; linha < grade.model()->rowCount(); ++linha) {
        const bool naoLido = f.Anotacoes().valueAt(linha, f.Anotacoes().fieldIndex("LIDO")).toString() == "Não";
        EXPECT_EQ(grade.model()->index(linha, colunaAssunto).data(Qt::FontRole).value<QFont>().bold(), naoLido) << linha;
    }
    capturar(f, "central-anotacoes", {1000, 680});

    // A click on an unread note marks it read on the server.
    ASSERT_TRUE(f.Anotacoes().locate("ANOTACAO_ID", {1}));
    // recNo() counts from 1 and the model's rows from 0: the first record is row 0.
    const QModelIndex celula = grade.model()->index(f.Anotacoes().recNo() - 1, colunaAssunto);
    grade.setCurrentIndex(celula);
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // grid. Making the cell current beforehand also lets the view scroll to it.
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(celula).center());
    EXPECT_EQ(lido(1), "Sim");
    EXPECT_EQ(prompts->texts(), QStringList());

    // The search box filters the rows in memory, by subject or description.
    f.ui().txtPesquisa->setText("contrato");
    EXPECT_EQ(assuntos(f.Anotacoes()), QStringList({"Conferir contrato"}));
    EXPECT_EQ(f.ui().lblTotal->text(), "1 Anotações / Mensagens");
    // Emptied before the period changes, so that the following steps start without a search text.
    f.ui().txtPesquisa->clear();

    // A scheduling alert's note: the own notes again, the row found, its description shown.
    f.ui().cbxExibir->setCurrentIndex(AnotacoesFiltro::Amanha);
    FormulariosAbertos::Executar("TfrmCentralRelacionamento.MinhasAnotacoesLocalizar", {3});
    EXPECT_NE(f.Anotacoes().value("ANOTACAO_ID").toInt(), 3) << "tomorrow's list has no note 3";
    f.ui().cbxExibir->setCurrentIndex(AnotacoesFiltro::DoDia);
    FormulariosAbertos::Executar("TfrmCentralRelacionamento.MinhasAnotacoesLocalizar", {3});
    EXPECT_EQ(f.Anotacoes().value("ANOTACAO_ID").toInt(), 3);
    EXPECT_EQ(f.ui().txtDescricao->toPlainText(), "Descrição de Cobrança atrasada");

    // "(Definir período)" waits for its panel.
    f.ui().cbxExibir->setCurrentIndex(AnotacoesFiltro::DefinirPeriodo);
    // Setting the index from code is not a user closing the list, so the handler is called
    // directly. The dataset must stay closed until the panel's OK button gives it a period.
    ASSERT_TRUE(ActionGuard::run([&] { f.cbxStatusCloseUp(); }));
    EXPECT_FALSE(f.Anotacoes().isActive());
    // isHidden() tells whether the panel itself was hidden, whatever the visibility of its
    // parents.
    EXPECT_FALSE(f.ui().pnPeriodo->isHidden());
    // The period is 11 to 12 March: note 4, due on the 11th, falls inside, and the notes due on or
    // before the 10th fall outside.
    f.ui().dtpDataInicial->setDate(Hoje.addDays(1));
    f.ui().dtpDataFinal->setDate(Hoje.addDays(2));
    QTest::mouseClick(f.ui().btnOkPeriodo, Qt::LeftButton);
    EXPECT_TRUE(f.ui().pnPeriodo->isHidden());
    EXPECT_EQ(assuntos(f.Anotacoes()), QStringList({"Reunião amanhã"}));

    // Another user's notes.
    const int jose = f.UsuariosIds().indexOf(2);
    ASSERT_GE(jose, 0);
    f.ui().cbxLido->setCurrentIndex(AnotacoesFiltro::OutroUsuario + jose);
    f.ui().cbxExibir->setCurrentIndex(AnotacoesFiltro::DoDia);
    ASSERT_TRUE(ActionGuard::run([&] { f.AnotacoesFiltrar("cbxStatus"); }));
    // José wrote all five notes but received only this one: the list goes by the recipient, not by
    // the author.
    EXPECT_EQ(assuntos(f.Anotacoes()), QStringList({"Recado do José"}));
}

// A double click opens a payable's note in the finance notes window and a lead's in the lead's
// visits window (with the property shown on that visit), each window found by its class name and
// showing that note alone; any other note opens in the notes window.
TEST_P(CentralRelacionamentoTest, ANoteOpensInTheWindowOfTheRecordItBelongsTo)
{
    // The registrations receive functions instead of objects, so sm and modulos are read when a
    // function is called, not at registration.
    FormulariosPesquisaFinanceiroRegistrar([this]() -> TSM & { return *sm; }, [this]() -> ModulosCliente & { return *modulos; });
    FormulariosRegistrosImovelRegistrar([this]() -> TSM & { return *sm; }, [this]() -> ModulosCliente & { return *modulos; });
    inserir("contapagars", {{"id", 301}, {"documento", "45-P"}, {"datacompetencia", Hoje}, {"dataemissao", Hoje}, {"parcelamento_id", 1},
                            {"valor", 80}});
    inserir("precadastros", {{"id", 40}, {"codigo", 40}, {"nomerazao", "Ana Lima"}, {"telefone1", "(41) 3333-0000"}, {"interessado", "Comprar"},
                             {"valorinicial", 0}, {"valorfinal", 0}, {"areainicial", 0}, {"areafinal", 0}, {"areaterinicial", 0},
                             {"areaterfinal", 0}, {"dormitorio", 0}, {"tipoimovel", "Casa"}, {"inativo", "Não"}});
    imovelCriar(77);
    // Note 1 now belongs to a payable and note 2 to a lead, with a visit to property 77. Note 3 is
    // left without a record, to reach the general notes window.
    banco().execute("UPDATE anotacaos SET contapagar_id = 301 WHERE id = 1");
    banco().execute("UPDATE anotacaos SET precadastro_id = 40 WHERE id = 2");
    inserir("imovel_visitas", {{"id", 1}, {"anotacao_id", 2}, {"imovel_id", 77}});
    conectarMaria();
    TfrmCentralRelacionamento &f = abrir();

    struct Caso {
        int nota;
        const char *janela;
        QList<int> imoveis; // the visits window's properties
    };
    const Caso casos[] = {
        {1, "TfrmAnotacaoFinanceiro", {}},
        {2, "TfrmImovelVisita", {77}},
        {3, "TfrmAnotacao", {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nota);
        ASSERT_TRUE(f.Anotacoes().locate("ANOTACAO_ID", {caso.nota}));
        QString janela;
        QList<int> notas, imoveis;
        // Set up before the opening call, because the window is examined while it is open. The
        // callback copies what it finds into the locals, which are checked once AnotacaoAbrir()
        // has returned.
        dialogoAtender<QDialog>([&](QDialog &d) {
            // The meta-object gives the real class behind the QDialog reference, so the test needs
            // no header of these windows.
            janela = QString::fromLatin1(d.metaObject()->className());
            const ClientDataSet &a = modulos->DMC().dataSet("cdsAnotacao");
            for (int i = 0; a.isActive() && i < a.recordCount(); ++i)
                notas << a.valueAt(i, a.fieldIndex("ID")).toInt();
            const ClientDataSet &v = modulos->DMC().dataSet("cdsImovelVisita");
            // Visits are collected for their own window only. Case 3 runs after case 2, and rows
            // still loaded in cdsImovelVisita would otherwise count against its empty list.
            if (janela == QLatin1String("TfrmImovelVisita"))
                for (int i = 0; v.isActive() && i < v.recordCount(); ++i)
                    imoveis << v.valueAt(i, v.fieldIndex("IMOVEL_ID")).toInt();
        });
        ASSERT_TRUE(ActionGuard::run([&] { f.AnotacaoAbrir(); })) << prompts->texts().join(" | ").toStdString();
        EXPECT_EQ(janela.toStdString(), caso.janela);
        // The braces make a list holding the note's id; parentheses would make a list of that many
        // zeros. Comparing whole lists also catches a window that shows further notes.
        EXPECT_EQ(notas, QList<int>{caso.nota});
        EXPECT_EQ(imoveis, caso.imoveis);
        EXPECT_EQ(prompts->texts(), QStringList());
    }
}

TEST_P(CentralRelacionamentoTest, TheAgendaListsBirthdaysLeadsWithoutReturnAndWhatIsDue)
{
    // Ana's lead, last updated 45 days before today, lies beyond these 30 days.
    banco().execute("UPDATE parametrizacaos SET corretornotificardias = 30");
    inserir("proprietarios", {{"id", 11}, {"codigo", 11}, {"nomerazao", "Helena Prado"}, {"tfj", "F"}, {"inativo", "Não"},
                              {"datanascimento", QDate(1980, 3, 22)}, {"telefone1", "(41) 3333-2222"}, {"email1", "helena@exemplo.com.br"}});
    // Born in July, he is the owner who must be missing from the March list.
    inserir("proprietarios", {{"id", 12}, {"codigo", 12}, {"nomerazao", "Otávio Reis"}, {"tfj", "F"}, {"inativo", "Não"},
                              {"datanascimento", QDate(1975, 7, 2)}});
    leadInserir({{"id", 40}, {"codigo", 40}, {"nomerazao", "Ana Lima"}, {"telefone1", "(41) 3333-1111"},
                 {"dataatualizacao", QDateTime(Hoje.addDays(-45), QTime(10, 0))}, {"datanascimento", QDate(1990, 3, 5)}});
    inserir("precadastro_perfils", {{"id", 41}, {"precadastro_id", 40}, {"interessado", "Comprar"}, {"tipoimovel", "Casa"},
                                    {"valorinicial", 300000}, {"valorfinal", 450000}, {"dormitorio", 3}});
    inserir("contacorrentes", {{"id", 1}, {"agencia", "3456-7"}, {"conta", "12345-6"}, {"saldo", 1234.56}, {"inativo", "Não"}});
    conectarMaria();
    TfrmCentralRelacionamento &f = abrir();

    f.ui().paginas->setCurrentWidget(f.ui().tsAniversariantes);
    f.ui().cbxAniversariantes->setCurrentText("Do mês");
    ASSERT_TRUE(ActionGuard::run([&] { f.cbxAniversariantesCloseUp(); }));
    ClientDataSet &aniversarios = *f.ui().DbGridAniversariantes->dataSet();
    // These names are not sorted, unlike those of assuntos(), so the order of the rows is checked
    // too. Ana comes from the leads and Helena from the owners: one list joins both registers.
    QStringList nomes;
    for (int i = 0; i < aniversarios.recordCount(); ++i)
        nomes << aniversarios.valueAt(i, aniversarios.fieldIndex("NOMERAZAO")).toString();
    EXPECT_EQ(nomes, QStringList({"Ana Lima", "Helena Prado"})) << "March, by day";
    EXPECT_EQ(f.ui().lblAniversariantesTotal->text(), "Total de 2 aniversariantes");
    // The label follows the current record, here the first row. Ana's birthday on 5 March has
    // already passed on the 10th, so 2026 - 1990 gives 36.
    EXPECT_EQ(f.ui().lblIdade->text(), "36 Anos") << "Ana, born 05/03/1990";
    capturar(f, "central-aniversariantes", {1000, 680});

    // No handler is called here: after the change of page alone the list must be open and filled.
    f.ui().paginas->setCurrentWidget(f.ui().tsPreCadastro);
    ClientDataSet &leads = *f.ui().DbGridPreCadastro->dataSet();
    ASSERT_TRUE(leads.isActive());
    EXPECT_EQ(leads.recordCount(), 1);
    EXPECT_EQ(leads.value("INTERESSADO").toString(), "Comprar");
    EXPECT_EQ(f.ui().lblPreCadastroTotal->text(), "1 Pré-Cadastros");
    // "Definir período" first asks for the period, then lists the leads last updated inside it.
    QComboBox &semRetorno = *f.ui().cboSemRetorno;
    semRetorno.setCurrentIndex(semRetorno.findText(QStringLiteral("Definir período")));
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it.
    emit semRetorno.activated(semRetorno.currentIndex());
    EXPECT_FALSE(f.ui().pnSemRetornoPeriodo->isHidden());
    EXPECT_EQ(f.ui().lblPreCadastroTotal->text(), "0 Pré-Cadastros");
    // Offsets in days from today. The lead was updated on 24 January: the first period, 19 to 29
    // January, contains it, and the second, 8 February to 10 March, does not.
    const struct {
        int de, ate, leads;
    } periodos[] = {{-50, -40, 1}, {-30, 0, 0}};
    for (const auto &periodo : periodos) {
        f.ui().dtpSemRetornoInicial->setDate(Hoje.addDays(periodo.de));
        f.ui().dtpSemRetornoFinal->setDate(Hoje.addDays(periodo.ate));
        QTest::mouseClick(f.ui().btnSemRetornoOk, Qt::LeftButton);
        EXPECT_TRUE(f.ui().pnSemRetornoPeriodo->isHidden());
        EXPECT_EQ(leads.recordCount(), periodo.leads) << periodo.de;
        EXPECT_EQ(f.ui().lblPreCadastroTotal->text(), QStringLiteral("%1 Pré-Cadastros").arg(periodo.leads));
        emit semRetorno.activated(semRetorno.currentIndex()); // the panel again for the next period
    }

    f.ui().paginas->setCurrentWidget(f.ui().tsFinanceiro);
    // With a single account the total equals its balance: 1234.56 is shown with a point for
    // thousands and a comma for decimals, both in the label and in the grid.
    EXPECT_EQ(f.ui().lblContasTotal->text(), "1.234,56");
    EXPECT_EQ(f.ui().DbGridContas->model()->index(0, 1).data().toString(), "1.234,56");
    capturar(f, "central-financeiro", {1000, 680});
    EXPECT_EQ(prompts->texts(), QStringList());
}

// What the server sends a broker who is no administrator, whatever statement his client sends: no
// note of another user attached to a lead (nor its text), birthdays of his own leads only (not of
// other brokers' leads nor of other registers), the accounts without a password only.
TEST_P(CentralRelacionamentoTest, TheServerNarrowsTheCentresListsForABroker)
{
    inserir("corretors", {{"id", 7}, {"codigo", 7}, {"nomerazao", "Carla Nunes"}, {"inativo", "Não"}});
    inserir("corretors", {{"id", 8}, {"codigo", 8}, {"nomerazao", "Bruno Dias"}, {"inativo", "Não"}, {"datanascimento", QDate(1985, 3, 12)}});
    // Lead 40 belongs to broker 8, who is BRUNO's, and lead 41 to broker 7. Both have the same
    // birthday, so only the broker can explain why one is listed and the other is not. Broker
    // Bruno Dias and the owner Helena also have March birthdays, but in other registers.
    for (auto [id, nome, corretor] : {std::tuple{40, "Ana Lima", 8}, std::tuple{41, "Beto Reis", 7}})
        leadInserir({{"id", id}, {"codigo", id}, {"nomerazao", nome}, {"corretor_id", corretor}, {"datanascimento", QDate(1990, 3, 5)}});
    inserir("proprietarios", {{"id", 11}, {"codigo", 11}, {"nomerazao", "Helena Prado"}, {"tfj", "F"}, {"inativo", "Não"},
                              {"datanascimento", QDate(1980, 3, 22)}});
    banco().execute("UPDATE anotacaos SET precadastro_id = 41 WHERE id = 1"); // MARIA's, on a lead
    inserir("contacorrentes", {{"id", 1}, {"agencia", "1"}, {"conta", "Livre"}, {"saldo", 10}, {"inativo", "Não"}});
    inserir("contacorrentes", {{"id", 2}, {"agencia", "1"}, {"conta", "Com senha"}, {"saldo", 20}, {"inativo", "Não"}, {"senha", "x"}});
    usuarioCriar(20, "BRUNO", false, 0, 8);
    banco().execute("UPDATE usuarios SET administradorliberarfuncao = 'Não', inativo = 'Não' WHERE id = 20");
    telasCompletar();
    // The inbox's statement names every register it shows a note's record from.
    for (const char *tela : {"Central de Relacionamento", "Pré-Cadastro", "Proprietário", "Outros", "Fiador e Avalista",
                             "Inquilino e Comprador", "Corretor", "Imóvel", "Contas", "Contas a Pagar", "Contas a Receber",
                             "Contas a Pagar em aberto", "Contas a Receber em aberto", "Administração de Locação",
                             "Administração de Venda"})
        usuarioDireitos(20, tela, "CONSULTA", "Sim");
    conectar("BRUNO", Senha);
    TfrmCentralRelacionamento &f = abrir();

    // His client asks for MARIA's notes of every screen, past the screen's restriction.
    AnotacoesFiltro::Selecao s;
    s.ler = AnotacoesFiltro::OutroUsuario;
    s.outroUsuarioId = 1;
    s.exibir = AnotacoesFiltro::TodosPeriodos;
    const AnotacoesFiltro::Usuario bruno{20, false, true};
    TMelroSqlConstrutor &construtor = modulos->DMA().construtor("mscCentralRelacionamento");
    // The conditions and the parameters further down must come from the same selection and user,
    // or the statement's parameters and the values set would not match.
    AnotacoesFiltro::CondicoesMontar(construtor, s, bruno);
    ClientDataSet &a = f.Anotacoes();
    // The window's own dataset is reused, so the request travels the way the screen's does. It is
    // closed before its statement is replaced, and the parameters are set before it opens again.
    a.close();
    // The builder holds the statement for each kind of server, and the test's parameter picks the
    // one for the database under test.
    a.setCommandText(construtor.Querys().Items(0).Texto(GetParam() == DatabaseKind::MySQL ? TDatabaseServer::dsMySQL
                                                                                         : TDatabaseServer::dsFirebird));
    const QVariantMap parametros = AnotacoesFiltro::Parametros(s, bruno, Hoje);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        a.setParam(it.key(), it.value());
    a.open();
    // Every period is asked for, so tomorrow's note 4 appears as well. Of the four notes delivered
    // to MARIA only note 1, on the other broker's lead, is left out.
    EXPECT_EQ(assuntos(a), QStringList({"Cobrança atrasada", "Conferir contrato", "Reunião amanhã"})) << "not the lead's note";
    ClientDataSet &descricao = f.Descricao();
    descricao.close();
    // Asks for the text directly by the note's id, without going through the list: leaving the row
    // out of the inbox would not be enough.
    descricao.setParam("ID", 1);
    descricao.open();
    EXPECT_TRUE(descricao.isEmpty()) << "nor its text";

    f.ui().paginas->setCurrentWidget(f.ui().tsAniversariantes);
    ClientDataSet &aniversarios = *f.ui().DbGridAniversariantes->dataSet();
    QStringList nomes;
    for (int i = 0; aniversarios.isActive() && i < aniversarios.recordCount(); ++i)
        nomes << aniversarios.valueAt(i, aniversarios.fieldIndex("NOMERAZAO")).toString();
    EXPECT_EQ(nomes, QStringList({"Ana Lima"})) << "his lead only (no owner he holds a commission on here)";

    f.ui().paginas->setCurrentWidget(f.ui().tsFinanceiro);
    ClientDataSet &contas = *f.ui().DbGridContas->dataSet();
    ASSERT_TRUE(contas.isActive());
    EXPECT_EQ(contas.recordCount(), 1);
    EXPECT_EQ(contas.value("CONTA").toString(), "Livre");
    EXPECT_EQ(prompts->texts(), QStringList());
}

// A user who may consult only some registers still gets his inbox: a note on a record of a register
// he may not read is listed without the record's name.
TEST_P(CentralRelacionamentoTest, TheInboxLeavesOutOnlyTheRecordsTheUserMayNotRead)
{
    inserir("proprietarios", {{"id", 11}, {"codigo", 11}, {"nomerazao", "Helena Prado"}, {"tfj", "F"}, {"inativo", "Não"}});
    inserir("inquilinocompradors", {{"id", 12}, {"codigo", 12}, {"nomerazao", "Rui Costa"}, {"tfj", "F"}, {"inativo", "Não"}});
    banco().execute("UPDATE anotacaos SET proprietario_id = 11 WHERE id = 5");
    nota(6, "Visita do inquilino", "Pendente", Hoje, 2, "Não");
    banco().execute("UPDATE anotacaos SET inquilinocomprador_id = 12 WHERE id = 6");
    banco().execute("UPDATE usuarios SET administradorliberarfuncao = 'Não' WHERE id = 2");
    telasCompletar();
    for (const char *tela : {"Central de Relacionamento", "Inquilino e Comprador"})
        usuarioDireitos(2, tela, "CONSULTA", "Sim");
    conectar("JOSE", Senha);
    TfrmCentralRelacionamento &f = abrir();
    EXPECT_EQ(prompts->texts(), QStringList());
    ClientDataSet &a = f.Anotacoes();
    ASSERT_TRUE(a.isActive());
    QStringList linhas;
    // Subject and record name are joined so that one comparison covers both. Trimming makes a
    // blank name equal to an empty one: the owner's note ends right after the separator, while the
    // tenant's shows the name with the code, "Rui Costa (12)".
    for (int i = 0; i < a.recordCount(); ++i)
        linhas << a.valueAt(i, a.fieldIndex("ASSUNTO")).toString() + " | " + a.valueAt(i, a.fieldIndex("REGISTRO")).toString().trimmed();
    linhas.sort();
    EXPECT_EQ(linhas, QStringList({"Recado do José | ", "Visita do inquilino | Rui Costa (12)"}));
    // "Pré-Cadastro" is not among the screens granted above, so the whole page is disabled.
    EXPECT_FALSE(f.ui().tsPreCadastro->isEnabled()) << "the leads without return are leads";
}

// TEST_P only defines the tests; this instantiation makes them run, once for each database, with
// the kind available through GetParam().
TAVREL_SERVICO_NOS_DOIS_BANCOS(CentralRelacionamentoTest);

} // namespace
