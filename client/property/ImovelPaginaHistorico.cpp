/*
 * Shows a property's past in one of three views chosen by a combo: a grid of contracts, a grid of
 * visits, or six monthly calendars coloured by occupation. Mostrar picks the starting view from
 * the property record and hands over to Exibir, which toggles the widgets and reopens the data for
 * the current property. The two grid data sets come from the shared DMC module, while the calendar
 * rows sit in a data set the page owns. MesesMover only recolours from those rows, so Exibir must
 * have loaded them first.
 */
#include "client/property/ImovelPaginaHistorico.h"

#include "client/forms/Utils.h"
#include "client/property/Imovel.h"
#include "client/property/ImovelCalendario.h"
#include "client/property/ImovelHistorico.h"
#include "client/shell/ModulosCliente.h"
#include "common/DataSetRotinas.h"
#include "common/SimNao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataGrid.h"
#include "ui_ImovelPaginaHistorico.h"
#include "common/HistoricoTipos.h"
#include "platform/ui/GradeCodigos.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

// These texts are both written to the combo and compared with its current text, so they must equal
// its entries character for character.
const QString Contratos = QStringLiteral("Locação, Venda e Reserva");
const QString Visitas = QStringLiteral("Visitas");
const QString Temporada = QStringLiteral("Temporada");

// A legend square painted as the calendar paints such a day.
void legendaPintar(QLabel &quadro, const QString &tipo, int parcelasEmAberto)
{
    // One in-memory row plays the part of a contract that starts and ends on the very day asked
    // about, so the day lies inside its period. Asking CalendarioColorir for the colour keeps the
    // legend in step with the calendars when the colours change.
    ClientDataSet linha;
    linha.addField(ClientField::data(QStringLiteral("DATAVIGORAR"), FieldType::Date));
    linha.addField(ClientField::data(QStringLiteral("DATAFINAL"), FieldType::Date));
    linha.addField(ClientField::data(QStringLiteral("TIPO"), FieldType::String, 20));
    linha.addField(ClientField::data(QStringLiteral("PARCELAEMABERTO"), FieldType::Integer));
    linha.createDataSet();
    linha.append();
    linha.setValue(QStringLiteral("DATAVIGORAR"), QDate(2000, 1, 1));
    linha.setValue(QStringLiteral("DATAFINAL"), QDate(2000, 1, 1));
    linha.setValue(QStringLiteral("TIPO"), tipo);
    linha.setValue(QStringLiteral("PARCELAEMABERTO"), parcelasEmAberto);
    linha.post();
    // Without a colour the square keeps the style it had. The two colours become the top and
    // bottom of a vertical gradient.
    if (const auto cor = ImovelCalendario::CalendarioColorir(linha, QDate(2000, 1, 1)))
        quadro.setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);"
                                            " border: 1px solid #888;")
                                 .arg(cor->de.name(), cor->ate.name()));
}

} // namespace

ImovelPaginaHistorico::ImovelPaginaHistorico(TfrmImovel &form, TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : QWidget(parent), m_form(form), m_sm(sm), m_modulos(modulos), m_ui(std::make_unique<Ui::TfrmImovelHistorico>()),
      m_calendario(std::make_unique<ClientDataSet>())
{
    m_ui->setupUi(this);
    m_ui->grdHistorico->setDataSet(&historico());
    m_ui->grdVisitas->setDataSet(&visitas());
    for (DataGrid *grade : {m_ui->grdHistorico, m_ui->grdVisitas}) {
        grade->horizontalHeader()->setStretchLastSection(true);
        // The lambda keeps the grid and looks its data set up at each click, so a later setDataSet
        // is respected; a title clicked while the data is closed does nothing.
        connect(grade, &DataGrid::tituloClicado, this, [grade](const QString &campo) {
            ActionGuard::run([grade, campo] {
                if (grade->dataSet() && grade->dataSet()->isActive())
                    DataSetOrdenar(*grade->dataSet(), campo);
            });
        });
    }
    m_ui->grdHistorico->installEventFilter(this);
    GradeCodigosPalavras(*m_ui->grdHistorico, QStringLiteral("TABELA"), HistoricoTipos());
    // Two rows of three: n = 4 becomes calTemporada5 in row 1, column 1. The panel owns the
    // calendars as their parent; m_calendarios only points to them.
    for (int n = 0; n < 6; ++n) {
        auto *calendario = new QCalendarWidget(m_ui->pnlCalendarios);
        calendario->setObjectName(QStringLiteral("calTemporada%1").arg(n + 1));
        ImovelCalendario::Preparar(*calendario);
        m_ui->layoutCalendarios->addWidget(calendario, n / 3, n % 3);
        m_calendarios.append(calendario);
    }
    m_ui->pnlLegenda->hide();
    legendaPintar(*m_ui->corLocado, QStringLiteral("Locação"), 0);
    legendaPintar(*m_ui->corReservado, QStringLiteral("Reserva"), 0);
    // Same type as the first square; only the one open instalment can give it another colour.
    legendaPintar(*m_ui->corEmAberto, QStringLiteral("Locação"), 1);
    legendaPintar(*m_ui->corIndisponivel, QStringLiteral("Indisponibilidade"), 0);
    m_ui->lblLegenda->installEventFilter(this);
    // The activated signal comes from the user's choice and not from setCurrentText, which is why
    // Mostrar calls Exibir itself.
    connect(m_ui->cbxHistorico, &QComboBox::activated, this, [this] { ActionGuard::run([this] { Exibir(); }); });
    ActionGuard::connect(m_ui->btnMesesVoltar, [this] { MesesMover(QStringLiteral("Voltar")); });
    ActionGuard::connect(m_ui->btnMesesAvancar, [this] { MesesMover(QStringLiteral("Avancar")); });
    connect(m_ui->grdHistorico, &QAbstractItemView::doubleClicked, this, [this] { ActionGuard::run([this] { HistoricoDuploClick(); }); });
    connect(m_ui->grdVisitas, &QAbstractItemView::doubleClicked, this, [this] { ActionGuard::run([this] { VisitaDuploClick(); }); });
}

// Defined here because the header only forward-declares the form class and ClientDataSet, and
// unique_ptr needs the complete types to delete them.
ImovelPaginaHistorico::~ImovelPaginaHistorico() = default;

ClientDataSet &ImovelPaginaHistorico::historico()
{
    return m_modulos.DMC().dataSet(QStringLiteral("cdsImovelHistorico"));
}

ClientDataSet &ImovelPaginaHistorico::visitas()
{
    return m_modulos.DMC().dataSet(QStringLiteral("cdsImovelVisitaHistorico"));
}

void ImovelPaginaHistorico::Mostrar()
{
    // With the property closed or empty the field is not read, and the contracts view is chosen.
    const bool temporada = m_form.imovel().isActive() && !m_form.imovel().isEmpty()
                           && m_form.imovel().value(QStringLiteral("TEMPORADA")).toString() == Sim;
    m_ui->cbxHistorico->setCurrentText(temporada ? Temporada : Contratos);
    Exibir();
}

// The parameter is set between close and open so that the new query runs for the property now in
// the form and not for the one shown before.
void ImovelPaginaHistorico::reabrir(ClientDataSet &ds)
{
    ds.close();
    ds.setParam(QStringLiteral("IMOVEL_ID"), m_form.imovel().value(QStringLiteral("ID")).toInt());
    ds.open();
}

void ImovelPaginaHistorico::Exibir()
{
    const QString escolha = m_ui->cbxHistorico->currentText();
    const bool temporada = escolha == Temporada;
    m_ui->pnlLegenda->hide();
    m_ui->grdHistorico->setVisible(escolha == Contratos);
    m_ui->grdVisitas->setVisible(escolha == Visitas);
    m_ui->pnlCalendarios->setVisible(temporada);
    for (QWidget *w : {static_cast<QWidget *>(m_ui->lblLegenda), static_cast<QWidget *>(m_ui->btnMesesVoltar),
                       static_cast<QWidget *>(m_ui->btnMesesAvancar)})
        w->setVisible(temporada);
    if (escolha == Contratos) {
        reabrir(historico());
        // The money format is applied only when the result has this column; fieldIndex gives a
        // negative number otherwise.
        if (historico().fieldIndex(QStringLiteral("VALORLOCACAO")) >= 0)
            historico().fieldByName(QStringLiteral("VALORLOCACAO")).displayFormat = QStringLiteral("#,##0.00");
        m_ui->grdHistorico->setDataSet(&historico());
    } else if (escolha == Visitas) {
        reabrir(visitas());
        m_ui->grdVisitas->setDataSet(&visitas());
    } else {
        // The current month and the five following.
        for (int n = 0; n < m_calendarios.size(); ++n) {
            // Each calendar is prepared anew and then moved by its own index, 0 for the first and
            // 5 for the last, so returning to this view undoes earlier moves by MesesMover.
            ImovelCalendario::Preparar(*m_calendarios[n]);
            ImovelCalendario::CalendarioProximoMes(*m_calendarios[n], n, QStringLiteral("Avancar"));
        }
        ImovelCalendario::CalendarioDataSetAbrir(m_sm, *m_calendario, m_form.imovel().value(QStringLiteral("ID")).toInt());
        calendariosColorir();
    }
}

// Both callers run this after the months have been moved, so the colours go to the months now on
// screen.
void ImovelPaginaHistorico::calendariosColorir()
{
    for (QCalendarWidget *calendario : m_calendarios)
        ImovelCalendario::MesColorir(*calendario, *m_calendario);
}

void ImovelPaginaHistorico::MesesMover(const QString &sentido)
{
    // The step equals the number of calendars, so the windows follow on without gap or overlap:
    // January to June becomes July to December.
    for (QCalendarWidget *calendario : m_calendarios)
        ImovelCalendario::CalendarioProximoMes(*calendario, 6, sentido);
    calendariosColorir();
}

namespace {

// The gate of a history: the right of the target screen, with the usage log of that screen.
ImovelHistorico::Portao portao(ModulosCliente &modulos, TSM &sm)
{
    // The modules are captured by reference and must outlive the gate; the returned callbacks hold
    // copies of this lambda and build a fresh TUtils for each call.
    const auto utils = [&modulos, &sm](const QString &tela) {
        TUtils u;
        u.Tela = tela;
        u.Ligar(modulos.DMO(), sm);
        return u;
    };
    return {[utils](const QString &, const QString &tela) { utils(tela).VerificaPermissao(QStringLiteral("Consulta")); },
            [utils](const QString &, const QString &tela) { utils(tela).LogUsuario(QStringLiteral("Consulta")); }};
}

} // namespace

void ImovelPaginaHistorico::HistoricoDuploClick()
{
    HistoricoDuploClick(historico());
}

void ImovelPaginaHistorico::HistoricoDuploClick(ClientDataSet &dados)
{
    ImovelHistorico::HistoricoDuploClick(dados, dados.objectName(), portao(m_modulos, m_sm));
}

void ImovelPaginaHistorico::VisitaDuploClick()
{
    ImovelHistorico::VisitaDuploClick(visitas(), portao(m_modulos, m_sm));
}

bool ImovelPaginaHistorico::eventFilter(QObject *objeto, QEvent *evento)
{
    // The legend appears while the mouse is over its label. The event is not consumed and still
    // reaches the base class below.
    if (objeto == m_ui->lblLegenda && (evento->type() == QEvent::Enter || evento->type() == QEvent::Leave))
        m_ui->pnlLegenda->setVisible(evento->type() == QEvent::Enter);
    // Ctrl+Delete would delete a history row in the grid.
    if (objeto == m_ui->grdHistorico && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // testFlag looks at Ctrl alone, so Ctrl+Shift+Delete is swallowed too. Returning true
        // keeps the key from reaching the grid.
        if (tecla->key() == Qt::Key_Delete && tecla->modifiers().testFlag(Qt::ControlModifier))
            return true;
    }
    return QWidget::eventFilter(objeto, evento);
}
