/*
 * Runs a loan simulation from three inputs and shows the schedule in one grid, with two totals
 * beside it. Both buttons go through the simular template, which is given the table class that
 * computes the instalments and the dataset that receives them. The grid is then switched to the
 * dataset just filled. Since totaisMostrar reads whatever dataset the grid holds, that switch must
 * come before the totals. The operation registered for other forms fills the same inputs and then
 * takes the SAC button's path.
 */
#include "client/sales/FinanciamentoSimulacao.h"

#include "client/sales/financiamento/SimulacaoFinanciamento.h"
#include "client/sales/financiamento/TabelaPRICE.h"
#include "client/sales/financiamento/TabelaSAC.h"
#include "client/shell/FormulariosAbertos.h"
#include "platform/core/Clock.h"
#include "platform/ui/ActionGuard.h"
#include "ui_FinanciamentoSimulacao.h"

#include <QHeaderView>
#include <QIntValidator>

TfrmFinanciamentoSimulacao::TfrmFinanciamentoSimulacao(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TfrmFinanciamentoSimulacao>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The validator limits what is typed but lets the field be left empty, and setText, which
    // SimularSAC uses, does not go through it. That is why simular still checks that the text is a
    // number.
    m_ui->edtParcelaQuantidade->setValidator(new QIntValidator(0, 9999, m_ui->edtParcelaQuantidade));
    SimulacaoTabelaCriar(cdsSAC);
    SimulacaoTabelaCriar(cdsPRICE);
    m_ui->gridSimulacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->gridSimulacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->gridSimulacao->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_ui->gridSimulacao->setDataSet(&cdsSAC);

    ActionGuard::connect(m_ui->btnSACSimular, [this] { btnSACSimularClick(); });
    ActionGuard::connect(m_ui->btnPriceSimular, [this] { btnPriceSimularClick(); });
    connect(m_ui->btnSair, &QAbstractButton::clicked, this, &QWidget::close);
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmFinanciamentoSimulacao.SimularSAC"), [this](const QVariantList &a) -> QVariant {
        SimularSAC(a.value(0), a.value(1), a.value(2));
        return {};
    });
    totaisMostrar();
}

TfrmFinanciamentoSimulacao::~TfrmFinanciamentoSimulacao() = default;

template <class Tabela>
void TfrmFinanciamentoSimulacao::simular(ClientDataSet &ds)
{
    bool numero = false;
    const int quantidade = m_ui->edtParcelaQuantidade->text().toInt(&numero);
    if (!numero) // an empty count cannot be read: nothing is simulated
        return;
    Tabela tabela;
    tabela.ValorFinanciado = m_ui->edtFinanciamentoValor->valor().value<Currency>();
    tabela.TaxaJuros = m_ui->edtJurosPercentual->valor().toDouble();
    tabela.ParcelaQuantidade = quantidade;
    tabela.LimparParcelas();
    tabela.Simular();
    SimulacaoPreencher(ds, tabela, Clock::today());
    m_ui->gridSimulacao->setDataSet(&ds);
    totaisMostrar();
}

void TfrmFinanciamentoSimulacao::btnSACSimularClick()
{
    simular<TTabelaSAC>(cdsSAC);
}

void TfrmFinanciamentoSimulacao::btnPriceSimularClick()
{
    simular<TTabelaPRICE>(cdsPRICE);
}

void TfrmFinanciamentoSimulacao::SimularSAC(const QVariant &taxa, const QVariant &quantidade, const QVariant &valor)
{
    m_ui->edtJurosPercentual->setValor(taxa.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    m_ui->edtParcelaQuantidade->setText(quantidade.toString());
    if (valor.isValid() && !valor.isNull())
        m_ui->edtFinanciamentoValor->setValor(valor);
    btnSACSimularClick();
}

void TfrmFinanciamentoSimulacao::totaisMostrar()
{
    ClientDataSet *ds = m_ui->gridSimulacao->dataSet();
    const auto total = [ds](const char *agregado) {
        const QVariant v = ds ? ds->aggregateValue(QString::fromLatin1(agregado)) : QVariant();
        // A total that is already Currency is shown without passing through double. Other types
        // are converted, and a missing dataset or a failed conversion shows a default Currency.
        if (v.userType() == qMetaTypeId<Currency>())
            return v.value<Currency>().toBrText();
        return Currency::fromDouble(v.toDouble()).value_or(Currency()).toBrText();
    };
    m_ui->lblValorTotalPago->setText(total("VALORTOTALPAGO"));
    m_ui->lblJurosTotal->setText(total("JUROSTOTAL"));
}
