// The charges window's run on the rental's overdue rents (10, 11 and 12 of the 12, as of
// 15/03/2016): the main window opens it at start-up only when the user asks for it and overdue
// instalments exist, and it cannot be left while its work runs.
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/receber/AtualizarRecebimento.h"
#include "client/finance/receber/FormulariosReceber.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Principal.h"
#include "platform/ui/MdiWindows.h"
#include "tests/client/shell/AmbienteInerte.h"
#include "ui_AtualizarRecebimento.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

const QString PerguntaEncargos =
    QStringLiteral("Deseja calcular agora juros, multa e atualização monetária para os aluguéis e parcelamentos vencidos?");
const QString PerguntaReajuste = QStringLiteral("Deseja processar o reajuste dos parcelamentos de venda?");
const QString AvisoImposto = QStringLiteral("Atenção! O Imposto de Renda será atualizado para as parcelas.\r\nPor favor, aguarde o termino para continuar...");

// Answers as scripted and lets the test look at the windows while a question is on screen.
class PromptsObservados : public ScriptedPrompts {
public:
    std::function<void(const QString &texto)> aoPerguntar;

    PromptButton answer(const PromptRequest &request) override
    {
        if (aoPerguntar)
            aoPerguntar(request.text);
        return ScriptedPrompts::answer(request);
    }
};

class AtualizarRecebimentoTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        if (!aluguelPreparar())
            return;
        banco().execute("UPDATE locacaos SET multa = 10, multaapos = 0, juros = 0.033, jurosapos = 0");
    }
    void TearDown() override
    {
        // The start-up check registered by the receivables area stays with the application: it must
        // not reach this test's session once it is gone.
        FormulariosAbertos::Registrar(nullptr, QStringLiteral("TfrmAtualizarRecebimento.VerificaVencidos"), FormulariosAbertos::Operacao());
        for (const char *classe : {"TfrmContaReceber", "TfrmRecebimentoAberto", "TfrmAtualizarRecebimento", "TfrmImpostoRenda"})
            Formularios::Remover(QString::fromLatin1(classe));
        ReceberTeste::TearDown();
    }
    void calculoAoAbrir(const char *valor)
    {
        banco().execute(QStringLiteral("UPDATE usuarios SET configuracoes = :c WHERE login = 'MARIA'"),
                        {{QStringLiteral("c"), QStringLiteral("{\"Aplicacao\":{\"Windows\":{\"Agenda\":{\"Exibir\":\"Não\",\"Posicao\":\"0\"},"
                                                              "\"MultaJuros\":{\"CalcularAoAbrir\":\"%1\"}},\"Web\":{}}}")
                                                   .arg(QString::fromLatin1(valor))}});
        entrar(); // the settings are read at login
    }
};

// The start-up check: the user's setting, overdue instalments up to yesterday, and the action the
// user's rights show. Only all three open the charges window, which asks its question.
TEST_P(AtualizarRecebimentoTest, TheMainWindowStartsTheChargesOnlyWhenAskedAndInstalmentsAreOverdue)
{
    const QDate hoje = Hoje;
    const struct {
        const char *caso, *calcular;
        std::function<void()> ajuste;
        bool abre;
    } casos[] = {
        {"asked, three rents overdue", "Sim", [] {}, true},
        {"not asked", "Não", [] {}, false},
        {"nothing overdue", "Sim", [&] { banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE vencimento < :d", {{"d", hoje}}); }, false},
        {"only a rent due today open", "Sim",
         [&] {
             banco().execute("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE id IN (101, 102)");
             banco().execute("UPDATE contareceber_parcelas SET vencimento = :d WHERE id = 103", {{"d", hoje}});
         },
         false},
    };
    bool primeiro = true;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (!primeiro) { // each case on the world as SetUp leaves it
            TearDown();
            SetUp();
        }
        primeiro = false;
        c.ajuste();
        calculoAoAbrir(c.calcular);
        FormulariosReceberRegistrar([this]() -> TSM & { return *sm; }, [this]() -> ModulosCliente & { return *modulos; });
        QTemporaryDir pasta;
        auto principal = std::make_unique<TfrmPrincipal>(*sm, *modulos, AmbienteInerte(pasta.path()));
        bool pronta = false;
        QObject::connect(principal.get(), &TfrmPrincipal::primeiraPinturaConcluida, [&pronta] { pronta = true; });
        const qsizetype antes = prompts->texts().size();
        if (c.abre)
            for (int i = 0; i < 2; ++i)
                prompts->enqueue(PromptButton::No); // the charges, then the yearly readjustment
        principal->resize(1200, 700);
        principal->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return pronta; }, 20000));
        esperar();
        EXPECT_TRUE(principal->acao(QStringLiteral("alAtualizarRecebimento"))->isVisible());
        QMdiSubWindow *janela = MdiWindows::find(principal->area(), QStringLiteral("TfrmAtualizarRecebimento"));
        EXPECT_EQ(janela != nullptr, c.abre);
        EXPECT_EQ(textosDesde(antes).contains(PerguntaEncargos), c.abre) << textosDesde(antes).join(" | ").toStdString();
        EXPECT_EQ(prompts->answersLeft(), 0);
        if (janela)
            janela->close();
        principal.reset();
        esperar();
    }
}

// While the charges, the readjustment or the tax run, "Sair" is off and the window refuses to
// close; the tax also stops the main window's tool bar. Afterwards both are back.
TEST_P(AtualizarRecebimentoTest, TheWindowCannotBeLeftWhileItsWorkRuns)
{
    banco().execute("UPDATE inquilinocompradors SET tfj = 'J' WHERE id = 3");
    banco().execute("UPDATE locacaos SET irrfcalcularmanual = 'Não'");
    banco().execute("UPDATE contareceber_parcelas SET valorparcela = 10000 WHERE id = 104");
    tabelaImpostoCriar();
    auto observadas = std::make_shared<PromptsObservados>();
    ScopedPrompts escopoObservado(observadas);
    observadas->enqueue(PromptButton::Yes); // the charges
    observadas->enqueue(PromptButton::No);  // the yearly readjustment

    QMainWindow principal;
    auto *barra = principal.addToolBar(QStringLiteral("Ações"));
    barra->addAction(QStringLiteral("Imóveis"));
    auto *area = new QMdiArea;
    principal.setCentralWidget(area);
    auto *atualizar = new TfrmAtualizarRecebimento(*sm, *modulos);
    const QPointer<TfrmAtualizarRecebimento> vivo(atualizar);
    // What the window allows at each moment of its work: Sair, a close, the tool bar.
    QStringList vistos;
    const auto olhar = [&](const QString &momento) {
        QCloseEvent fechar;
        QApplication::sendEvent(atualizar, &fechar);
        vistos << QStringLiteral("%1: Sair %2, fecha %3, barra %4")
                      .arg(momento, atualizar->ui().btnSair->isEnabled() ? "sim" : "não", fechar.isAccepted() ? "sim" : "não",
                           barra->isEnabled() ? "sim" : "não");
    };
    QObject::connect(atualizar->ui().Progresso, &QProgressBar::valueChanged, atualizar, [&](int linha) {
        if (linha == 1)
            olhar(QStringLiteral("encargos"));
    });
    observadas->aoPerguntar = [&](const QString &texto) {
        if (texto == PerguntaReajuste)
            olhar(QStringLiteral("reajuste"));
        else if (texto == AvisoImposto)
            olhar(QStringLiteral("imposto"));
    };
    area->addSubWindow(atualizar);
    principal.resize(1100, 650);
    principal.show();
    atualizar->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return vistos.size() >= 3 && atualizar->ui().btnSair->isEnabled(); }, 20000))
        << vistos.join(" | ").toStdString() << " / " << observadas->texts().join(" | ").toStdString();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("encargos: Sair não, fecha não, barra sim"),
                                   QStringLiteral("reajuste: Sair não, fecha não, barra sim"),
                                   QStringLiteral("imposto: Sair não, fecha não, barra não")}));
    EXPECT_EQ(dinheiroDe("SELECT multa FROM contareceber_parcelas WHERE id = 101"), reais(100)) << "the charges were stored";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contapagar_parcelas p INNER JOIN contapagars c ON c.id = p.contapagar_id"
                     " WHERE c.locacao_evento_id = 18 AND p.parcela = 4 AND p.valorparcela <> 0"),
              2)
        << "the 10.000,00 rent's tax was posted for both owners";
    EXPECT_TRUE(barra->isEnabled());
    atualizar->close();
    esperar();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull()) << "once the work is over the window closes";
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(AtualizarRecebimentoTest);

} // namespace
