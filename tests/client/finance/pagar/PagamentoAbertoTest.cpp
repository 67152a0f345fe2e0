// The open payables paid in one go: the refusal of an unreleased payout before anything is paid,
// the CPMF figures, a row without contract, other expenses stored, marks kept on activation.
#include "tests/client/finance/receber/ReceberTeste.h"

#include "client/finance/PagamentoRegras.h"
#include "client/finance/pagar/PagamentoAberto.h"
#include "platform/core/BrFormat.h"
#include "ui_PagamentoAberto.h"

#include <QApplication>

namespace {

class PagamentoAbertoTest : public ReceberTeste {
protected:
    void SetUp() override
    {
        if (!aluguelPreparar())
            return;
        // Only instalment 3 of the payouts stays open, and a bill of the agency without contract.
        banco().execute("UPDATE contapagar_parcelas SET ok = 'Sim' WHERE parcela <> 3");
        documentoCriar("contapagars", 95, {{"outro_id", 9}, {"tipodespesa", "OUTROS"}, {"documento", "Luz"}});
        parcelaCriar("contapagar_parcelas", 950, 95, {{"parcela", 1}, {"valorparcela", 80}, {"vencimento", QDate(2016, 3, 1)}});
        form = std::make_unique<TfrmPagamentoAberto>(*sm, *modulos);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        QApplication::processEvents();
        form->Filtrar();
    }
    void TearDown() override
    {
        form.reset();
        ReceberTeste::TearDown();
    }
    ClientDataSet &lista() { return modulos->DMF().dataSet("cdsCtaPagarAberto"); }
    void marcar(qint32 id, const QVariantMap &mais = {})
    {
        ASSERT_TRUE(lista().locate("ID", {id}));
        lista().edit();
        lista().setValue("OK", "Sim");
        lista().setValue("CONTACORRENTE_ID", 1);
        lista().setValue("DATAPAGTO", Hoje);
        lista().setValue("OPERACAO", "Dinheiro");
        lista().setValue("DOCUMENTOPARCELA", "Recibo");
        for (auto it = mais.cbegin(); it != mais.cend(); ++it)
            lista().setValue(it.key(), it.value());
        lista().post();
    }
    void gravar()
    {
        prompts->enqueue(PromptButton::Yes);
        form->ui().btnGravar->click();
    }
    QString ok(qint32 id) { return texto(QStringLiteral("SELECT ok FROM contapagar_parcelas WHERE id = %1").arg(id)); }

    std::unique_ptr<TfrmPagamentoAberto> form;
};

TEST_P(PagamentoAbertoTest, TheWindowAndTheTwoTotals)
{
    EXPECT_EQ(form->ui().txtDataInicial->text(), u"01/01/2000");
    EXPECT_EQ(form->ui().txtDataFinal->text(), BrFormat::date(Hoje.addDays(60)));
    EXPECT_EQ(lista().recordCount(), 3);
    EXPECT_EQ(form->ui().lblTotalPagar->text(), u"1.080,00");
    EXPECT_EQ(form->ui().lblVencidos->text(), u"80,00") << "the bill of 01/03 is overdue; the payouts fall due today";
}

TEST_P(PagamentoAbertoTest, AnUnreleasedPayoutAmongTheTickedPaysNone)
{
    banco().execute("UPDATE contapagar_parcelas SET repasseliberado = 'Sim' WHERE id = 303");
    form->Filtrar();
    marcar(203);
    marcar(303);
    const qsizetype antes = prompts->texts().size();
    gravar();
    EXPECT_TRUE(textosDesde(antes).contains(PagamentoRegras::RepasseNaoLiberadoMensagem));
    EXPECT_EQ(ok(203), u"Não");
    EXPECT_EQ(ok(303), u"Não") << "the released one is not paid either";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM contacorrente_lancamentos"), 0);

    marcar(303);
    marcar(950, {{"DESPESAOUTRA", QVariant::fromValue(reais(4.5))}});
    const qsizetype depois = prompts->texts().size();
    gravar();
    EXPECT_EQ(textosDesde(depois), QStringList{QStringLiteral("Dados Incluídos ou Alterados. Deseja Gravar?")});
    EXPECT_EQ(ok(303), u"Sim");
    EXPECT_EQ(ok(950), u"Sim");
    EXPECT_EQ(dinheiro("SELECT despesaoutra FROM contapagar_parcelas WHERE id = 950"), reais(4.5)) << "other expenses stored";
    EXPECT_EQ(dinheiro("SELECT saldo FROM contacorrentes WHERE id = 1"), reais(1000 - 400 - 84.5));
}

TEST_P(PagamentoAbertoTest, CpmfOfAPayoutRowAndARowWithoutContract)
{
    configurar({{"valorcpmf", 0.38}});
    banco().execute("UPDATE contapagar_parcelas SET valorparcela = 1000 WHERE id = 203");
    form->Filtrar();
    ASSERT_TRUE(lista().locate("ID", {203}));
    form->btnExpandirClick();
    EXPECT_EQ(form->ui().lblValorDespesas->text(), u"996,20");
    form->btnDescontarCPMFClick();
    EXPECT_EQ(CampoValor(lista(), "CPMF"), reais(-3.80));

    ASSERT_TRUE(lista().locate("ID", {950}));
    form->PainelLateral();
    EXPECT_TRUE(form->ui().lblAviso->isVisibleTo(form.get()));
    EXPECT_FALSE(form->ui().btnDescontarCPMF->isVisibleTo(form.get()));
}

TEST_P(PagamentoAbertoTest, MarksSurviveTheWindowComingBack)
{
    marcar(950);
    QEvent ativar(QEvent::WindowActivate);
    QApplication::sendEvent(form.get(), &ativar);
    ASSERT_TRUE(lista().locate("ID", {950}));
    EXPECT_EQ(lista().value("OK").toString(), u"Sim");
}

TEST(PagamentoRegrasTest, TheOpenListsCpmfFigures)
{
    const auto reais = [](double v) { return *Currency::fromDouble(v); };
    struct Caso {
        double total, despesas, taxa, semCpmf, cpmf;
    };
    for (const Caso &c : {Caso{1000, 0, 0.38, 996.20, -3.80}, Caso{1000, -100, 0.38, 995.82, -4.18}, Caso{333.33, 0, 0.38, 332.06, -1.27},
                          Caso{500, 0, 0, 500, 0}}) {
        EXPECT_EQ(PagamentoRegras::ValorMenosCpmf(reais(c.total), reais(c.despesas), c.taxa), reais(c.semCpmf)) << c.total;
        EXPECT_EQ(PagamentoRegras::CpmfAberto(reais(c.total), reais(c.despesas), c.taxa), reais(c.cpmf)) << c.total;
    }
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(PagamentoAbertoTest);

} // namespace
