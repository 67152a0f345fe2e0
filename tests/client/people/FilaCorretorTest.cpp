// The broker queue form on a real server over TCP, on both databases: who stands in today's queues
// and in which order, the roster's rights and the duty board's exceptions.
#include "tests/client/people/PessoasTeste.h"

#include "ui_GerenciamentoFilaCorretor.h"
#include "client/people/GerenciamentoFilaCorretor.h"
#include "client/people/PlantaoDia.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/Clock.h"
#include "platform/ui/ActionGuard.h"

#include <QApplication>
#include <QDateTime>
#include <QListWidget>
#include <QTest>
#include <QTimer>

namespace {

class FilaCorretorTest : public PessoasTeste {
protected:
    void TearDown() override
    {
        Clock::reset();
        PessoasTeste::TearDown();
    }
    TfrmGerenciamentoFilaCorretor &abrir()
    {
        auto *f = new TfrmGerenciamentoFilaCorretor(*sm, *modulos);
        f->resize(980, 640);
        f->show();
        QApplication::processEvents();
        f->timerAdministracaoCorretores().stop(); // the test refreshes when it wants
        return *f;
    }
    // A broker on the Sales queue with a user logged in today; roster: the weekdays on duty, Sunday first.
    void corretorLogado(int id, const QString &nome, const QString &dias, QTime hora)
    {
        inserir("corretors", {{"id", id}, {"codigo", id}, {"nomerazao", nome}, {"corretor", "Sim"}, {"inativo", "Não"}, {"filaacesso", "Vendas"}});
        QVariantMap roster{{"id", id}, {"corretor_id", id}, {"excecao", "Não"}};
        for (int i = 0; i < 7; ++i)
            roster.insert(QStringList{"domingo", "segunda", "terca", "quarta", "quinta", "sexta", "sabado"}[i],
                          dias.at(i) == QLatin1Char('S') ? "Sim" : "Não");
        inserir("corretor_plantaos", roster);
        usuarioCriar(id, nome.section(' ', 0, 0).toUpper(), false, 0, id);
        banco().execute("UPDATE usuarios SET nome = :nome WHERE id = :id", {{"nome", nome}, {"id", id}}); // the queues show it
        inserir("usuario_logados", {{"id", 100 + id}, {"usuario_id", id}, {"datahora", QDateTime(QDate::currentDate(), hora)},
                                    {"status", "ONLINE"}, {"fila_ordem", 1}});
    }
    static QStringList itens(const QListWidget &lista)
    {
        QStringList nomes;
        for (int i = 0; i < lista.count(); ++i)
            nomes.append(lista.item(i)->text());
        return nomes;
    }
    void excecao(int corretor, const QDate &data)
    {
        sm->Corretor().PlantaoExcessaoCriar(corretor, data.toString("dd/MM/yyyy"), "teste");
    }
    // The on-duty column of today's weekday: "SSSSSSS" for every day.
    static QString soHoje(bool hoje)
    {
        QString dias(7, QLatin1Char('N'));
        dias[Clock::today().dayOfWeek() % 7] = hoje ? QLatin1Char('S') : QLatin1Char('N');
        return dias;
    }
};

TEST_P(FilaCorretorTest, TodaysQueueListsTheBrokersOnDutyInTheirOrderInEverySession)
{
    corretorLogado(10, "Ana Queiroz", soHoje(true), QTime(7, 30));
    corretorLogado(11, "Bia Ramos", soHoje(false), QTime(7, 40));  // online, not on duty today
    corretorLogado(12, "Caio Souto", soHoje(false), QTime(7, 50)); // on duty by an exception for today
    excecao(12, Clock::today());
    TfrmGerenciamentoFilaCorretor &f = abrir();
    Ui::TfrmGerenciamentoFilaCorretor &ui = f.ui();
    EXPECT_EQ(itens(*ui.lstFilaVenda), (QStringList{"Ana Queiroz", "Caio Souto"}));
    EXPECT_EQ(ui.lblRodapeVenda->text(), "2 corretores logados.");
    EXPECT_EQ(ui.lblRodapeLocacao->text(), "Nenhum corretor logado.");
    EXPECT_EQ(f.VendaLogados, (QList<qint32>{10, 12}));

    // Another client sends Ana to the end; the next refresh shows it here.
    telasCompletar();
    usuarioDireitos(11, "Fila de Corretores", "ALTERACAO", "Sim");
    auto outro = logar("BIA");
    outro->callWith("TServidorCorretor.FilaFim", qint32(10));
    f.FilasAtualizar();
    EXPECT_EQ(itens(*ui.lstFilaVenda), (QStringList{"Caio Souto", "Ana Queiroz"}));

    // Here: the selected broker goes to the end.
    ui.lstFilaVenda->setCurrentRow(0);
    ASSERT_TRUE(ActionGuard::run([&] { f.EnviarFinalFila(*ui.lstFilaVenda); }));
    EXPECT_EQ(itens(*ui.lstFilaVenda), (QStringList{"Ana Queiroz", "Caio Souto"}));

    // Browsing another week on the board leaves today's queue alone.
    ui.paginas->setCurrentWidget(ui.pgPlantao);
    ASSERT_TRUE(ActionGuard::run([&] { f.SemanaDefinir(0); }));
    ASSERT_TRUE(ActionGuard::run([&] { f.FilasAtualizar(); }));
    EXPECT_EQ(itens(*ui.lstFilaVenda), (QStringList{"Ana Queiroz", "Caio Souto"}));
    EXPECT_EQ(ui.lblRodapeVendaLocacao->text(), "Nenhum corretor logado.");
    ui.paginas->setCurrentWidget(ui.pgFilas);
    capturar(f, "fila-filas", {980, 640});
}

TEST_P(FilaCorretorTest, OnASundayTheSundayRosterQueuesAndTheSundayPanelOpens)
{
    QDate domingo = QDate::currentDate();
    while (domingo.dayOfWeek() != 7)
        domingo = domingo.addDays(1);
    Clock::fix(QDateTime(domingo, QTime(9, 0)));
    corretorLogado(20, "Davi Teles", "SNNNNNN", QTime(8, 0));
    corretorLogado(21, "Eva Lins", "NSSSSSS", QTime(8, 5));
    TfrmGerenciamentoFilaCorretor &f = abrir();
    EXPECT_EQ(itens(*f.ui().lstFilaVenda), QStringList{"Davi Teles"});
    f.ui().paginas->setCurrentWidget(f.ui().pgPlantao);
    EXPECT_TRUE(f.painelDia(6).expandido());
    EXPECT_FALSE(f.painelDia(0).expandido());
    EXPECT_NE(f.painelDia(6).cartao(20), nullptr);
    EXPECT_EQ(f.painelDia(6).cartao(21), nullptr);
}

TEST_P(FilaCorretorTest, TheBoardPutsOnAndTakesOffByExceptionsOfThatDate)
{
    corretorLogado(30, "Fábio Nunes", "SSSSSSS", QTime(8, 0)); // on duty every day by the roster
    corretorLogado(31, "Gil Prado", "NNNNNNN", QTime(8, 0));
    TfrmGerenciamentoFilaCorretor &f = abrir();
    Ui::TfrmGerenciamentoFilaCorretor &ui = f.ui();
    ui.paginas->setCurrentWidget(ui.pgPlantao);
    const int hoje = Clock::today().dayOfWeek() - 1;
    const QDate data = f.SemanaDias[size_t(hoje)];
    const auto excecoes = [&](int corretor) {
        return valores("SELECT observacao FROM corretor_plantaos WHERE excecao = 'Sim' AND corretor_id = :c", {{"c", corretor}});
    };

    // Gil, off the roster, is dropped on today: an exception puts him on.
    ui.lstCorretores->setCurrentRow(1);
    ASSERT_TRUE(ActionGuard::run([&] { f.PlantaoIncluir(hoje); }));
    EXPECT_EQ(excecoes(31), QStringList{"Incluído no plantão."});
    EXPECT_NE(f.painelDia(hoje).cartao(31), nullptr);

    // Fábio, on duty by the roster, cannot be put on again.
    ui.lstCorretores->setCurrentRow(0);
    qsizetype marca = prompts->texts().size();
    EXPECT_FALSE(ActionGuard::run([&] { f.PlantaoIncluir(hoje); }));
    EXPECT_EQ(mensagensDesde(marca), QStringList{"Este corretor já está no plantão."});
    EXPECT_TRUE(excecoes(30).isEmpty());

    // Taking Fábio off his roster day makes an exception; taking Gil off deletes his.
    prompts->enqueue(PromptButton::Yes);
    marca = prompts->texts().size();
    ASSERT_TRUE(ActionGuard::run([&] { f.PlantaoRetirar(hoje, 30); }));
    EXPECT_EQ(mensagensDesde(marca), QStringList{"Deseja remover este corretor do plantão do dia " + data.toString("dd/MM/yyyy") + "?"});
    EXPECT_EQ(excecoes(30), QStringList{"Retirado do plantão."});
    prompts->enqueue(PromptButton::Yes);
    ASSERT_TRUE(ActionGuard::run([&] { f.PlantaoRetirar(hoje, 31); }));
    EXPECT_TRUE(excecoes(31).isEmpty());
    EXPECT_EQ(f.painelDia(hoje).cartao(30), nullptr);
    EXPECT_EQ(f.painelDia(hoje).cartao(31), nullptr);

    // A click on a card's picture asks for its removal; the rebuild waits for the click to return.
    prompts->enqueue(PromptButton::No);
    ui.lstCorretores->setCurrentRow(1);
    ASSERT_TRUE(ActionGuard::run([&] { f.PlantaoIncluir(hoje); }));
    QFrame *cartao = f.painelDia(hoje).cartao(31);
    ASSERT_NE(cartao, nullptr);
    QWidget *retirar = cartao->findChild<QWidget *>(QStringLiteral("imgPlantao") + f.painelDia(hoje).diaSemana() + "Corretor31");
    ASSERT_NE(retirar, nullptr);
    QTest::mouseClick(retirar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(excecoes(31), QStringList{"Incluído no plantão."}) << "answered No";
    capturar(f, "fila-plantao", {980, 640});
}

TEST_P(FilaCorretorTest, TheRosterSavesTheWeekAndAClickWithoutTheRightGoesBack)
{
    corretorLogado(40, "Hugo Reis", "NNNNNNN", QTime(8, 0));
    TfrmGerenciamentoFilaCorretor &f = abrir();
    Ui::TfrmGerenciamentoFilaCorretor &ui = f.ui();
    ui.paginas->setCurrentWidget(ui.pgRoster);
    ui.ckbTerca->click();
    ui.ckbSabado->click();
    prompts->enqueue(PromptButton::Yes); // "Dados incluídos ou alterados, deseja gravar?"
    QTest::mouseClick(ui.btnSalvar, Qt::LeftButton);
    for (const char *dia : {"terca", "sabado", "segunda"})
        EXPECT_EQ(valores(QStringLiteral("SELECT %1 FROM corretor_plantaos WHERE corretor_id = 40 AND excecao = 'Não'").arg(dia)),
                  QStringList{dia[1] == 'e' && dia[2] == 'g' ? "Não" : "Sim"})
            << dia;
    capturar(f, "fila-roster", {980, 640});
    f.close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    usuarioCriar(2, "JOSE", false);
    telasCompletar();
    usuarioDireitos(2, "Fila de Corretores", "*", "Sim");
    usuarioDireitos(2, "Fila de Corretores", "ALTERACAO", "Não");
    conectar("JOSE", Senha);
    TfrmGerenciamentoFilaCorretor &g = abrir();
    g.ui().paginas->setCurrentWidget(g.ui().pgRoster);
    ASSERT_TRUE(g.ui().ckbTerca->isChecked());
    const qsizetype marca = prompts->texts().size();
    g.ui().ckbTerca->click();
    EXPECT_TRUE(g.ui().ckbTerca->isChecked()) << "the box goes back";
    EXPECT_EQ(mensagensDesde(marca), QStringList{"Não há permissão para 'alteração' de registros!"});
    EXPECT_FALSE(g.SemanaDiasAlterado);
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(FilaCorretorTest);

} // namespace
