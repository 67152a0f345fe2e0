/*
 * Lets the user choose an event type and the terms of its posting, and leaves the posting to
 * EventoInsercao. The chosen type is not passed along: it is the current row of
 * cdsAdicionarEvento, which EventoInsercao reads for itself, while dados() collects the rest from
 * the widgets. AdicionarEvento::OrigemEvento must be set before the constructor runs, because it
 * decides which instalments are shown. Closing clears it, so each opening needs it set again.
 */
#include "client/rentals/eventos/AdicionarEventoDialogo.h"

#include "client/forms/Utils.h"
#include "client/finance/AdicionarEvento.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "common/DataSetRotinas.h"
#include "platform/core/Clock.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataGrid.h"
#include "ui_AdicionarEventoDialogo.h"

#include <QKeyEvent>

namespace {

// Ctrl+Delete on the types' grid deletes nothing here.
class SemExclusao : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key press before the grid receives it. A plain Delete and all
    // other events go on to the default filter, which lets them through.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            if (tecla->key() == Qt::Key_Delete && tecla->modifiers().testFlag(Qt::ControlModifier))
                return true;
        }
        return QObject::eventFilter(objeto, evento);
    }
};

} // namespace

TfrmAdicionarEvento::TfrmAdicionarEvento(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmAdicionarEvento>()), m_sm(sm), m_modulos(modulos)
{
    m_ui->setupUi(this);
    // Compared by exact text: anything other than "Contas a Receber", an empty origin included,
    // leads to the payable instalments.
    const bool receber = AdicionarEvento::OrigemEvento == QLatin1String("Contas a Receber");
    m_parcelas = &modulos.DMF().dataSet(receber ? QStringLiteral("cdsCtaReceberDet") : QStringLiteral("cdsCtaPagarDet"));
    // Today is the fallback; the selected instalment's due date replaces it below when there is
    // one.
    m_ui->txtVencimento->setDate(Clock::today());
    ActionGuard::run([this] {
        if (!m_parcelas->isActive())
            m_parcelas->open();
        if (!m_parcelas->isEmpty() && !m_parcelas->isNull(QStringLiteral("VENCIMENTO")))
            m_ui->txtVencimento->setDate(m_parcelas->value(QStringLiteral("VENCIMENTO")).toDate());
        DataSetReabrir(eventos());
    });
    for (DataGrid *grade : {m_ui->gridParcelas, m_ui->gridEventos}) {
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The grid pointer is captured by value, as the loop variable is gone when a title is
        // clicked. The dataset is asked for at the click, so the grid sorts whatever it shows at
        // that moment.
        connect(grade, &DataGrid::tituloClicado, this, [grade](const QString &campo) {
            if (ClientDataSet *ds = grade->dataSet())
                DataSetOrdenar(*ds, campo);
        });
    }
    m_ui->gridParcelas->setDataSet(m_parcelas);
    m_ui->gridEventos->setDataSet(&eventos());
    // Installing a filter does not transfer ownership, so the filter is made a child of the grid
    // and is destroyed with it.
    m_ui->gridEventos->installEventFilter(new SemExclusao(m_ui->gridEventos));
    // textEdited is emitted for the user's typing and not for setText, so filling the field from
    // code does not move the selection.
    connect(m_ui->txtCodigoEvento, &QLineEdit::textEdited, this, &TfrmAdicionarEvento::CodigoLocalizar);
    connect(m_ui->btnInserir, &QPushButton::clicked, this, [this] { ActionGuard::run([this] { Inserir(); }); });
    connect(m_ui->btnEventoCadastro, &QPushButton::clicked, this, [this] { ActionGuard::run([this] { EventoCadastroAbrir(); }); });
    connect(m_ui->btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmAdicionarEvento::~TfrmAdicionarEvento() = default;

ClientDataSet &TfrmAdicionarEvento::eventos() const
{
    return m_modulos.DMF().dataSet(QStringLiteral("cdsAdicionarEvento"));
}

// Scans by row index, which leaves the dataset's cursor alone until a code matches. The whole code
// has to match, ignoring case: "1" does not pick "12". An empty text matches nothing.
void TfrmAdicionarEvento::CodigoLocalizar(const QString &codigo)
{
    ClientDataSet &e = eventos();
    const int campo = e.fieldIndex(QStringLiteral("CODIGO"));
    for (int linha = 0; linha < e.recordCount(); ++linha)
        if (!codigo.isEmpty() && e.valueAt(linha, campo).toString().compare(codigo, Qt::CaseInsensitive) == 0) {
            // Rows count from 0 in valueAt and selectRow but from 1 in setRecNo: a match at row 3
            // is record 4.
            e.setRecNo(linha + 1);
            m_ui->gridEventos->selectRow(linha);
            return;
        }
    m_ui->gridEventos->clearSelection();
}

EventoInsercao::Dados TfrmAdicionarEvento::dados() const
{
    EventoInsercao::Dados d;
    // Text that is not an amount becomes zero, which EventoInsercao::Inserir refuses with a
    // message.
    d.Valor = Currency::fromBrText(m_ui->txtValorDoc->text()).value_or(Currency());
    d.Vencimento = m_ui->txtVencimento->date();
    d.Parcelas = m_ui->JvSpinEditTotalParcela->value();
    d.ParcelaInicial = m_ui->JvSpinEditParcelaInicial->value();
    d.Complemento = m_ui->edtDescricao->text();
    // With none of the four longer periods checked, the event is monthly.
    d.PeriodoMeses = m_ui->rbBimestral->isChecked()    ? 2
                     : m_ui->rbTrimestral->isChecked() ? 3
                     : m_ui->rbSemestral->isChecked()  ? 6
                     : m_ui->rbAnual->isChecked()      ? 12
                                                       : 1;
    return d;
}

// An exception from the posting skips accept, so what was typed is still there for another try.
void TfrmAdicionarEvento::Inserir()
{
    const EventoInsercao::Resultado r = EventoInsercao(m_sm, m_modulos).Inserir(dados());
    if (r == EventoInsercao::Resultado::Lancado || r == EventoInsercao::Resultado::Desistiu)
        accept();
}

void TfrmAdicionarEvento::EventoCadastroAbrir()
{
    TUtils eventosTela;
    // Permission is asked under the name of the event types' screen, the one about to open, and
    // not under this dialog's.
    eventosTela.Tela = QStringLiteral("Eventos de Locação");
    eventosTela.Ligar(m_modulos.DMO(), m_sm);
    eventosTela.VerificaPermissao(QStringLiteral("Consulta"));
    Formularios::Abrir(QStringLiteral("TfrmEventoLocacao"));
}

void TfrmAdicionarEvento::done(int resultado)
{
    // With the dataset closed, a later save on the event types' screen does not reload it:
    // TfrmEventoLocacao::adicionarEventoReabrir acts only while it is active.
    eventos().close();
    AdicionarEvento::OrigemEvento.clear();
    QDialog::done(resultado);
}
