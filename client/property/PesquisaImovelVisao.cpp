// The expanded view of the property search: the grid over the whole form and, for "Disponibilidade",
// the availability calendars of the current property beside it, as many as fit under each other.
#include "client/property/ImovelCalendario.h"
#include "client/property/PesquisaImovel.h"
#include "client/property/PesquisaImovelTela.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "ui_PesquisaImovel.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QScreen>

namespace {

constexpr int CalendarioLargura = 212;
constexpr int CalendarioAltura = 160;
const QString CalendarioNome = QStringLiteral("CalendarioAdv");
const QString DadosNome = QStringLiteral("cdsPesquisaCalendario");

// The main window the search stands over; the screen when there is none.
QRect areaPrincipal(const QWidget &formulario)
{
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (janela->objectName() == QLatin1String("frmPrincipal") && janela->isVisible())
            return janela->frameGeometry();
    // A form without a screen falls back to the primary one, and the fixed rectangle keeps the
    // later size arithmetic valid when there is no screen at all.
    const QScreen *tela = formulario.screen() ? formulario.screen() : QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry() : QRect(0, 0, 1280, 800);
}

} // namespace

// Toggles between the two views on m_expandido. Collapsing destroys the calendars and expanding
// builds them anew, since their number depends on the grid's height at that moment.
void TfrmPesquisaImovel::btnExpandirRecolherClick()
{
    const QRect principal = areaPrincipal(*this);
    if (m_expandido) {
        m_expandido = false;
        m_ui->btnExpandirRecolher->setToolTip(QStringLiteral("Expandir Pesquisa"));
        m_ui->btnExpandirRecolher->setText(QStringLiteral("⤢"));
        m_ui->pnCriterios->show();
        CalendarioLimparObjetos();
        m_ui->btnCalendarioVoltar->hide();
        m_ui->btnCalendarioAvancar->hide();
        resize(960, 700);
    } else {
        m_expandido = true;
        m_ui->btnExpandirRecolher->setToolTip(QStringLiteral("Recolher Pesquisa"));
        m_ui->btnExpandirRecolher->setText(QStringLiteral("⤡"));
        m_ui->pnCriterios->hide();
        resize(principal.width() - 80, principal.height() - 150);
        // Comes after hiding the criteria and resizing, because CalendariosExibir measures the
        // grid to decide how many calendars fit.
        if (m_ui->lbProcurarPor->currentRow() == ProcurarPor::Disponibilidade)
            CalendariosExibir();
    }
    // Centres the form with its new width and height, so it has to follow the resize in both
    // branches. Over a main window at left 0 and 1280 wide, the expanded form is 1200 wide and
    // lands at 640 - 600 = 40.
    move(principal.left() + qRound(principal.width() / 2.0) - qRound(width() / 2.0),
         principal.top() + qRound(principal.height() / 2.0) - qRound(height() / 2.0));
}

// The pointers stay owned by the form and dangle after the next CalendarioLimparObjetos, so
// callers should not keep them.
QList<QCalendarWidget *> TfrmPesquisaImovel::Calendarios() const
{
    QList<QCalendarWidget *> calendarios;
    for (const auto &[calendario, dados] : m_calendarios)
        calendarios.append(calendario);
    return calendarios;
}

void TfrmPesquisaImovel::CalendariosExibir()
{
    // Clears the earlier set first, so a repeated call replaces the calendars instead of adding to
    // them.
    CalendarioLimparObjetos();
    // Applies the pending layout now; otherwise the grid could still report its height from before
    // the resize.
    layout()->activate();
    const int quantidade = PesquisaImovelTela::CalendariosQuantidade(m_ui->DbGridResultado->height(), CalendarioAltura);
    for (int n = 0; n < quantidade; ++n) {
        auto *calendario = new QCalendarWidget(m_ui->GroupBox1);
        calendario->setObjectName(CalendarioNome + QString::number(n));
        calendario->setFixedSize(CalendarioLargura, CalendarioAltura);
        ImovelCalendario::Preparar(*calendario);
        // The index n is passed as the distance, so the first calendar gets 0 and each later one
        // gets one more.
        ImovelCalendario::CalendarioProximoMes(*calendario, n, QStringLiteral("Avancar"));
        auto *dados = new ClientDataSet(this);
        dados->setObjectName(DadosNome + QString::number(n));
        m_ui->layoutCalendarios->addWidget(calendario);
        // The pair must be in the list before CalendarioDatasAtualizar runs, because that method
        // only visits m_calendarios.
        m_calendarios.append({calendario, dados});
        if (n == 0) {
            CalendarioPrincipal = calendario;
            // The first month shows at once; the others follow.
            CalendarioDatasAtualizar();
            repaint();
            // Lets the first calendar be painted while user input is held back: a click handled
            // here could collapse the form and delete the calendars this loop is still building.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    m_ui->layoutCalendarios->addStretch();
    // The call inside the loop saw only the first calendar; this one reads the periods again and
    // colours the whole set.
    CalendarioDatasAtualizar();
    m_ui->btnCalendarioVoltar->show();
    m_ui->btnCalendarioAvancar->show();
}

// Refills every calendar from the current row of the result. Without an open result or a row, no
// server call is made and the datasets stay closed and without fields, so the months are coloured
// from no periods.
void TfrmPesquisaImovel::CalendarioDatasAtualizar()
{
    const ClientDataSet &resultado = Resultado();
    const bool linha = resultado.isActive() && !resultado.isEmpty();
    // One read of the property's calendar for all of them.
    const DataPacket periodos = linha ? m_sm.Imovel().CalendarioDisponibilidade(resultado.value(QStringLiteral("IMOVEL_ID")).toInt())
                                      : DataPacket();
    for (const auto &[calendario, dados] : std::as_const(m_calendarios)) {
        // The dataset is reused between refreshes, so the old rows and field definitions go before
        // the packet is loaded again.
        dados->close();
        dados->clearFields();
        if (linha) {
            dados->loadPacket(periodos);
            dados->first();
        }
        ImovelCalendario::MesColorir(*calendario, *dados);
        calendario->update();
    }
}

void TfrmPesquisaImovel::CalendarioLimparObjetos()
{
    // Deleting a calendar also removes it from its layout, so the loop at the end only has to drop
    // what remains after item 0.
    for (const auto &[calendario, dados] : std::as_const(m_calendarios)) {
        delete calendario;
        delete dados;
    }
    m_calendarios.clear();
    // CalendarioPrincipal points at the first calendar, which has just been deleted, so it must
    // not outlive the list.
    CalendarioPrincipal = nullptr;
    // The stretch under the calendars goes with them.
    while (m_ui->layoutCalendarios->count() > 1)
        delete m_ui->layoutCalendarios->takeAt(m_ui->layoutCalendarios->count() - 1);
}

void TfrmPesquisaImovel::btnCalendarioVoltarClick()
{
    // Each calendar gets the same distance, the number shown: with 3 calendars, each is passed 3,
    // so the set turns as a page and keeps its order. The dates are coloured only after all have
    // moved.
    for (const auto &[calendario, dados] : std::as_const(m_calendarios))
        ImovelCalendario::CalendarioProximoMes(*calendario, int(m_calendarios.size()), QStringLiteral("Voltar"));
    CalendarioDatasAtualizar();
}

void TfrmPesquisaImovel::btnCalendarioAvancarClick()
{
    for (const auto &[calendario, dados] : std::as_const(m_calendarios))
        ImovelCalendario::CalendarioProximoMes(*calendario, int(m_calendarios.size()), QStringLiteral("Avancar"));
    CalendarioDatasAtualizar();
}
