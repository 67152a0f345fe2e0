// The financing simulator's window: the property register's request fills the inputs and shows the
// SAC schedule, the PRICE button its own, read-only rows due month by month from today, the totals.
#include "client/sales/FinanciamentoSimulacao.h"
#include "client/shell/FormulariosAbertos.h"
#include "platform/core/Clock.h"
#include "platform/core/Currency.h"
#include "tests/support/JanelasTeste.h"
#include "ui_FinanciamentoSimulacao.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Opens the simulator under a clock fixed at 31/01/2024 and checks both schedules through the
// grid. A request by name or a button click fills one of two datasets and points the grid at it,
// so `grade()` reads whichever was simulated last.
Currency reais(const char *texto)
{
    return *Currency::fromBrText(QString::fromUtf8(texto));
}

class FinanciamentoSimulacaoTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Comes first because Qt widgets need an application object.
        aplicacaoJanelas();
        form = new TfrmFinanciamentoSimulacao;
        form->show();
    }
    // Null when a test has closed the window and let it be destroyed.
    void TearDown() override { delete form.data(); }
    ClientDataSet &grade() { return *form->ui().gridSimulacao->dataSet(); }
    Currency dinheiro(const char *campo) { return grade().value(QString::fromLatin1(campo)).value<Currency>(); }

    // The last day of a long month exercises the shortening of due dates.
    FixedClock relogio{QDate(2024, 1, 31)};
    QPointer<TfrmFinanciamentoSimulacao> form;
};

TEST_F(FinanciamentoSimulacaoTest, ThePropertyRegistersRequestShowsTheSacScheduleOfItsPrice)
{
    EXPECT_EQ(form->ui().edtParcelaQuantidade->text(), "360");
    ASSERT_TRUE(FormulariosAbertos::Executar("TfrmFinanciamentoSimulacao.SimularSAC", {"1", "360", QVariant::fromValue(reais("100.000,00"))}));
    EXPECT_EQ(&grade(), &form->cdsSAC);
    ASSERT_EQ(grade().recordCount(), 360);
    EXPECT_EQ(grade().recNo(), 1);
    // 100.000,00 / 360 = 277,78 of principal plus 1 % interest, 1.000,00.
    EXPECT_EQ(dinheiro("VALOR"), reais("1.277,78"));
    EXPECT_EQ(grade().value("VENCIMENTO").toDate(), QDate(2024, 2, 29)); // 31 January + 1 month
    grade().next();
    // Counted from 31 January; counting on from 29 February would give 29 March.
    EXPECT_EQ(grade().value("VENCIMENTO").toDate(), QDate(2024, 3, 31));
    grade().last();
    // The last row absorbs the rounding: 100.000,00 - 359 × 277,78 = 276,98, plus 2,77 of
    // interest.
    EXPECT_EQ(dinheiro("VALOR"), reais("279,75"));
    EXPECT_EQ(form->ui().lblValorTotalPago->text(), "280.498,60");
    EXPECT_EQ(form->ui().edtFinanciamentoValor->text(), "100.000,00");
    EXPECT_EQ(form->ui().gridSimulacao->editTriggers(), QAbstractItemView::NoEditTriggers);

    // Without a price the principal typed stays; the PRICE button shows its own rows.
    ASSERT_TRUE(FormulariosAbertos::Executar("TfrmFinanciamentoSimulacao.SimularSAC", {"1", "3", QVariant()}));
    EXPECT_EQ(grade().recordCount(), 3);
    form->ui().edtFinanciamentoValor->setValor(QVariant::fromValue(reais("1.000,00")));
    QTest::mouseClick(form->ui().btnPriceSimular, Qt::LeftButton);
    EXPECT_EQ(&grade(), &form->cdsPRICE);
    EXPECT_EQ(dinheiro("VALOR"), reais("340,02"));
    // Three times 340,02 would be 1.020,06; the extra cent comes from rounding. Less the 1.000,00
    // borrowed, this leaves the 20,07 of interest below.
    EXPECT_EQ(form->ui().lblValorTotalPago->text(), "1.020,07");
    EXPECT_EQ(form->ui().lblJurosTotal->text(), "20,07");
}

TEST_F(FinanciamentoSimulacaoTest, AnEmptyCountOrPrincipalSimulatesNothingAndNeverFails)
{
    form->ui().edtFinanciamentoValor->setValor(QVariant::fromValue(reais("1.000,00")));
    form->ui().edtParcelaQuantidade->clear();
    QTest::mouseClick(form->ui().btnSACSimular, Qt::LeftButton);
    EXPECT_EQ(form->cdsSAC.recordCount(), 0);
    // Zero must behave like the cleared field above.
    form->ui().edtParcelaQuantidade->setText("0");
    QTest::mouseClick(form->ui().btnPriceSimular, Qt::LeftButton);
    EXPECT_EQ(form->cdsPRICE.recordCount(), 0);
    EXPECT_EQ(form->ui().lblValorTotalPago->text(), "0,00");
    QTest::mouseClick(form->ui().btnSair, Qt::LeftButton);
    // Delivers the deferred deletion, after which the window is gone and its action no longer
    // registered.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_FALSE(FormulariosAbertos::Existe("TfrmFinanciamentoSimulacao.SimularSAC"));
}

} // namespace
