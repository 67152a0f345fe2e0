/*
 * Keeps the reservation register: a filtered list with its edit fields, where saving and deleting
 * also adjust the status of the reserved property. Signals run the methods through acao; the
 * methods work on the shared list, and binder() carries values between it and the fields. Gravar
 * and Excluir write reservation and status in one transaction and pass SilentAbort on, so the
 * caller stops too. The status sits in a single dataset that each statusImovel call reopens, and
 * StatusReserva brings labels, counter and date page back in line with the current row.
 */
#include "client/property/registros/ReservaImovel.h"

#include "ui_ReservaImovel.h"
#include "client/search/PesquisaPadrao.h"
#include "client/search/PesquisaPadraoEscolhido.h"
#include "client/property/registros/ReservaRegras.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataBinder.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

const QString ID = QStringLiteral("ID");
const QString IMOVEL_ID = QStringLiteral("IMOVEL_ID");
const QString Temporada = QStringLiteral("Temporada");

// The first flag takes the list from DMA. The last one keeps Ctrl+Delete from deleting in the
// grid, so a deletion goes through Excluir, which also corrects the property's status.
RegistroCatalogo::Catalogo catalogo()
{
    return {{QStringLiteral("Reserva de Imóvel"), QStringLiteral("NOMERAZAO"), QStringLiteral("reservas"), {}, {}},
            QStringLiteral("cdsReservaImovel"),
            true,
            {},
            false};
}

} // namespace

TfrmReservaImovel::TfrmReservaImovel(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : RegistroCatalogo(sm, modulos, catalogo(), parent), m_ui(std::make_unique<Ui::TfrmReservaImovel>())
{
    m_ui->setupUi(this);
    Cadastro.DataSetEmail = &modulos.DMO().dataSet(QStringLiteral("cdsEmail"));
    // The interest is asked by the save's own check, with its message.
    lista().fieldByName(QStringLiteral("INTERESSE")).def.required = false;
    ClientDataSet &imoveis = modulos.DMO().dataSet(QStringLiteral("cdsLookupImovel"));
    if (!imoveis.isActive())
        imoveis.open();
    ClientDataSet &corretores = modulos.DMO().dataSet(QStringLiteral("cdsLookupCorretor"));
    if (!corretores.isActive())
        corretores.open();
    DataGrid &grade = *m_ui->grdReservas;
    ligarCatalogo({m_ui->btnNovo, m_ui->btnGravar, m_ui->btnExcluir, m_ui->btnImprimir, m_ui->btnSair}, grade);
    grade.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade.horizontalHeader()->setSectionResizeMode(grade.colunaDoCampo(QStringLiteral("LookupEndereco")), QHeaderView::Stretch);
    grade.setColumnWidth(grade.colunaDoCampo(QStringLiteral("NOMERAZAO")), 200);
    for (const char *campo : {"DATARESERVA", "DATAVALIDADE"})
        grade.setColumnWidth(grade.colunaDoCampo(QString::fromLatin1(campo)), 100);
    // setCurrentText does not emit activated, so this only selects the text; the Filtrar call at
    // the end of the constructor applies it.
    m_ui->cboFiltro->setCurrentText(ReservaRegras::Ativas);

    // trabalho is captured by value because the connection outlives the constructor. Running it
    // through acao gives each button the same handling.
    const auto clicar = [this](QAbstractButton *botao, std::function<void()> trabalho) {
        connect(botao, &QAbstractButton::clicked, this, [this, trabalho] { acao(trabalho); });
    };
    clicar(m_ui->btnConcretizar, [this] { Concretizar(); });
    clicar(m_ui->btnImprimirContratos, [this] { imprimirContratos(); });
    clicar(m_ui->btnTemporadaExibir, [this] { TemporadaExibir(true); });
    clicar(m_ui->btnReservaExibir, [this] { TemporadaExibir(false); });
    clicar(m_ui->btnImovel, [this] {
        Formularios::AbrirExecutar(QStringLiteral("TfrmPesquisaImovel"), QStringLiteral("TfrmPesquisaImovel.Pesquisar"),
                                   {QStringLiteral("ReservaImovel")});
        // The search form changes the reservation without going through these fields, so they are
        // read again from the dataset.
        binder()->recarregar();
    });
    clicar(m_ui->btnProponente, [this] { pesquisar(QStringLiteral("ReservaProponente")); });
    clicar(m_ui->btnCorretor, [this] { pesquisar(QStringLiteral("ReservaCorretor")); });
    connect(m_ui->cboFiltro, &QComboBox::activated, this, [this] { acao([this] { Filtrar(); }); });
    connect(m_ui->cboInteresse, &QComboBox::activated, this, [this] { acao([this] { InteresseAlterado(); }); });
    connect(&grade, &QAbstractItemView::clicked, this, [this] { acao([this] { ListaEscolhida(); }); });
    // Each label's link opens the form of its role; papel is copied into the lambda, as the loop's
    // pair is gone by the time of the click.
    for (const auto &[rotulo, papel] : {std::pair{m_ui->lblProponente, QStringLiteral("Proponente")},
                                        std::pair{m_ui->lblImovel, QStringLiteral("Imóvel")},
                                        std::pair{m_ui->lblCorretor, QStringLiteral("Corretor")}})
        connect(rotulo, &QLabel::linkActivated, this, [this, papel] { acao([this, papel] { pessoaAbrir(papel); }); });

    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmReservaImovel.StatusReserva"), [this] { StatusReserva(); });
    FormulariosAbertos::Registrar(this, PesquisaPadraoEscolhido::Operacao(QStringLiteral("TfrmReservaImovel")),
                                  [this](const QVariantList &) {
                                      binder()->recarregar();
                                      return QVariant();
                                  });
    // The property's history opens the register on one reservation, whatever its validity.
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmReservaImovel.ReservaLocalizar"), [this](const QVariantList &a) {
        // Selecting the text does not filter by itself, hence the explicit Filtrar. It has to run
        // before locate, which could not find a reservation the old filter hides. The caller
        // receives whether it was found.
        m_ui->cboFiltro->setCurrentText(ReservaRegras::Todas);
        acao([this] { Filtrar(); });
        return QVariant(lista().locate(ID, {a.value(0)}));
    });
    acao([this] { Filtrar(); });
}

TfrmReservaImovel::~TfrmReservaImovel() = default;

void TfrmReservaImovel::Filtrar()
{
    ClientDataSet &ds = lista();
    const QString item = m_ui->cboFiltro->currentText();
    // Taken once and copied into the filter, so all rows are compared with the same day.
    const QDate hoje = Hoje();
    ds.setFilter([item, hoje](const RecordValues &linha) {
        return ReservaRegras::Listada(item, linha.value(QStringLiteral("DATAVALIDADE")).toDate(), hoje);
    });
    // For "Todas" the filter is switched off instead of being asked about each row.
    ds.setFiltered(item != ReservaRegras::Todas);
    StatusReserva();
}

void TfrmReservaImovel::ListaEscolhida()
{
    StatusReserva();
    // A listed reservation keeps its property, so the search button is locked. This must come
    // before Novo, which unlocks it for a new reservation.
    m_ui->btnImovel->setEnabled(false);
    // Nothing listed: what the user types next is a new reservation.
    const ClientDataSet &ds = lista();
    if (ds.isActive() && ds.isEmpty())
        Novo();
}

bool TfrmReservaImovel::eventFilter(QObject *objeto, QEvent *evento)
{
    // Moving through the list with the keys shows each reservation's status as a click does.
    if (objeto == m_ui->grdReservas && evento->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(evento)->isAutoRepeat())
        acao([this] { ListaEscolhida(); });
    // The base class watches the same grid for Ctrl+Delete, so the event has to be passed on.
    return RegistroCatalogo::eventFilter(objeto, evento);
}

void TfrmReservaImovel::StatusReserva()
{
    const ClientDataSet &ds = lista();
    const bool vazia = !ds.isActive() || ds.isEmpty();
    // An empty or closed list has no current row to read, so the label is cleared and the counter
    // shows 0.
    m_ui->lblStatus->setText(vazia ? QString() : ReservaRegras::Status(ds.value(QStringLiteral("DATAVALIDADE")).toDate(), Hoje()));
    m_ui->lblContador->setText(QStringLiteral("Reservas: %1").arg(vazia ? 0 : ds.recordCount()));
    const bool temporada = !vazia && ds.value(QStringLiteral("INTERESSE")).toString() == Temporada;
    m_ui->btnTemporadaExibir->setVisible(temporada);
    m_ui->btnReservaExibir->setVisible(false);
    TemporadaExibir(temporada);
}

// Chooses the date page and offers the button that leads to the other one. With "Temporada" in the
// box and exibir true, only btnReservaExibir shows; with exibir false, only btnTemporadaExibir.
// For other interests both are hidden.
void TfrmReservaImovel::TemporadaExibir(bool exibir)
{
    m_ui->stkDatas->setCurrentWidget(exibir ? m_ui->pnTemporada : m_ui->pnReserva);
    const bool temporada = m_ui->cboInteresse->currentText() == Temporada;
    m_ui->btnTemporadaExibir->setVisible(temporada && !exibir);
    m_ui->btnReservaExibir->setVisible(temporada && exibir);
}

void TfrmReservaImovel::InteresseAlterado()
{
    // The choice must be in the dataset before recarregar below, which would otherwise bring the
    // previous interest back into the box.
    binder()->enviar(m_ui->cboInteresse);
    if (m_ui->cboInteresse->currentText() == Temporada) {
        TemporadaExibir(true);
        return;
    }
    ClientDataSet &ds = lista();
    // Leaving "Temporada" clears the season's dates, so they are not saved with another interest.
    // The row is put in edit only when one of them is filled.
    if (ds.isActive() && !ds.isEmpty() && (!ds.isNull(QStringLiteral("TEMPORADADE")) || !ds.isNull(QStringLiteral("TEMPORADAATE")))) {
        if (ds.state() == ClientDataSet::State::Browse)
            ds.edit();
        ds.setValue(QStringLiteral("TEMPORADADE"), QVariant());
        ds.setValue(QStringLiteral("TEMPORADAATE"), QVariant());
        binder()->recarregar();
    }
    TemporadaExibir(false);
}

void TfrmReservaImovel::changeEvent(QEvent *event)
{
    RegistroCatalogo::changeEvent(event);
    // Qt sends this event both when the window gains and when it loses activation; isActiveWindow
    // keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        acao([this] { ativar(); });
}

void TfrmReservaImovel::ativar()
{
    // Back to the window: the list as it is now (the server may have expired reservations), unless
    // a reservation is being typed.
    ClientDataSet &ds = lista();
    if (!ds.isActive() || ds.state() != ClientDataSet::State::Browse || ds.changeCount() > 0)
        return;
    // An empty list gives an invalid id, and then no new row is started below.
    const QVariant id = ds.isEmpty() ? QVariant() : ds.value(ID);
    ds.refresh();
    // The reservation that was selected is gone from the refreshed list, so the form starts a new
    // one instead of showing some other row in its place.
    if (id.isValid() && !ds.locate(ID, {id})) {
        Novo();
        m_ui->btnImovel->setEnabled(true);
    }
    StatusReserva();
}

void TfrmReservaImovel::Novo()
{
    ClientDataSet &ds = lista();
    ds.setFiltered(false); // the new row is listed whatever its validity, until saved
    RegistroCatalogo::Novo();
    // Edits the row the base class has just added, so the order matters. Both dates start as
    // today, and the binder is reloaded because they were written straight into the dataset.
    ds.edit();
    ds.setValue(QStringLiteral("DATARESERVA"), Hoje());
    ds.setValue(QStringLiteral("DATAVALIDADE"), Hoje());
    ds.post();
    binder()->recarregar();
    m_ui->btnImovel->setEnabled(true);
    StatusReserva();
}

// The parameter takes effect on opening, hence the close first. Callers share the returned
// dataset: a later call replaces its rows, so values needed afterwards have to be copied.
ClientDataSet &TfrmReservaImovel::statusImovel(const QVariant &imovelId)
{
    ClientDataSet &status = m_modulos.DMA().dataSet(QStringLiteral("cdsReservaStatus"));
    status.close();
    status.setParam(ID, imovelId);
    status.open();
    return status;
}

// Does nothing when the property has no status row or already has the wanted status. Run it inside
// ExecutarEmTransacao: the SilentAbort on failure is what undoes the writes made beside it.
void TfrmReservaImovel::statusGravar(const QVariant &imovelId, const QString &novo)
{
    ClientDataSet &status = statusImovel(imovelId);
    if (status.isEmpty() || status.value(QStringLiteral("STATUS")).toString() == novo)
        return;
    status.edit();
    status.setValue(QStringLiteral("STATUS"), novo);
    status.post();
    if (status.applyUpdates(0) > 0)
        throw SilentAbort();
}

void TfrmReservaImovel::Gravar()
{
    Utils.VerificaPermissao(QStringLiteral("Alteração"));
    // The fields are sent and the row posted before the question, so that a "No" discards them and
    // a "Yes" checks what was really typed.
    binder()->enviar();
    ClientDataSet &ds = lista();
    ds.checkBrowseMode();
    switch (GravacaoPerguntar()) {
    case PromptButton::Yes:
        break;
    case PromptButton::No:
        ds.cancelUpdates();
        Novo();
        // Novo has just enabled the button; after a discarded edit it is turned off again.
        m_ui->btnImovel->setEnabled(false);
        return;
    default:
        // Any other answer cancels the save. Throwing instead of returning also stops whatever
        // asked for it, and the typed values stay in the list.
        throw SilentAbort();
    }
    const QString motivo = ReservaRegras::GravacaoVerificar(
        {ds.value(IMOVEL_ID), ds.value(QStringLiteral("INQUILINOCOMPRADOR_ID")), ds.value(QStringLiteral("PRECADASTRO_ID")),
         ds.value(QStringLiteral("INTERESSE")).toString()});
    if (!motivo.isEmpty()) {
        MensagemInformacao(motivo);
        StatusReserva();
        // The pending row is kept, so the user can fill in what is missing and save again.
        throw SilentAbort();
    }
    ds.edit();
    // Only a new reservation asks the server for a number. The number is posted with the row, so
    // another try after a failed save uses the same one.
    if (ds.isNull(ID))
        ds.setValue(ID, qint32(m_sm.Utils().ObterId(QStringLiteral("reservas"))));
    if (ds.value(QStringLiteral("EXPIRARAUTOMATICO")).toString().isEmpty())
        ds.setValue(QStringLiteral("EXPIRARAUTOMATICO"), QStringLiteral("Não"));
    ds.post();
    // Copied before the refresh below replaces the rows; the ID then finds the saved reservation
    // again.
    const QVariant id = ds.value(ID), imovelId = ds.value(IMOVEL_ID);
    const QString interesse = ds.value(QStringLiteral("INTERESSE")).toString();
    // The property's status and the reservation are written together or not at all.
    try {
        ExecutarEmTransacao(m_sm, [&] {
            // A season reservation leaves the property's status as it is; the other interests mark
            // it "Reservado".
            if (interesse != Temporada)
                statusGravar(imovelId, QStringLiteral("Reservado"));
            if (ds.applyUpdates(0) > 0)
                throw SilentAbort();
        });
    } catch (const SilentAbort &) {
        // The dataset may hold a status that the transaction has undone, so it is closed. The
        // reservation's own changes are kept for another try.
        m_modulos.DMA().dataSet(QStringLiteral("cdsReservaStatus")).close();
        StatusReserva();
        throw;
    }
    ds.refresh();
    // Novo had switched the filter off; it comes back here. locate follows, as it can only select
    // what the filter still lists: an expired reservation saved under "Ativas" may not be found.
    Filtrar();
    ds.locate(ID, {id});
    m_ui->btnImovel->setEnabled(false);
    StatusReserva();
}

// Counts the property's reservations other than excetoId: if property 7 has reservations 10 and
// 11, leaving out 10 gives 1. The filter is switched off for the count and then put back as it
// was.
int TfrmReservaImovel::reservasDoImovel(const QVariant &imovelId, const QVariant &excetoId)
{
    // Every reservation the database holds, whatever the filter shows.
    ClientDataSet &ds = lista();
    const bool filtrada = ds.filtered();
    ds.setFiltered(false);
    int quantas = 0;
    const int imovel = ds.fieldIndex(IMOVEL_ID), id = ds.fieldIndex(ID);
    for (int linha = 0; linha < ds.recordCount(); ++linha)
        if (ds.valueAt(linha, imovel) == imovelId && ds.valueAt(linha, id) != excetoId)
            ++quantas;
    ds.setFiltered(filtrada);
    return quantas;
}

void TfrmReservaImovel::Excluir()
{
    Utils.VerificaPermissao(QStringLiteral("Exclusão"));
    ClientDataSet &ds = lista();
    // A reservation without an ID was never saved, so there is nothing on the server to delete.
    if (!ds.isActive() || ds.isEmpty() || ds.isNull(ID) || ExclusaoConfirmar() != PromptButton::Yes)
        return;
    const QVariant id = ds.value(ID), imovelId = ds.value(IMOVEL_ID);
    Exception.ChaveValor = id.toInt();
    try {
        ExecutarEmTransacao(m_sm, [&] {
            ds.deleteRecord();
            if (ds.applyUpdates(0) > 0)
                throw SilentAbort();
            // Rows are read again before counting, so that reservations made elsewhere meanwhile
            // are included. Inside the transaction, the count and the status it leads to stand
            // with the deletion.
            ds.refresh();
            // Held as a QString because statusGravar reopens the dataset it was read from.
            const QString atual = statusImovel(imovelId).value(QStringLiteral("STATUS")).toString();
            statusGravar(imovelId, ReservaRegras::StatusAposExcluir(atual, reservasDoImovel(imovelId, id)));
        });
    } catch (const SilentAbort &) {
        // The row is still marked as deleted in memory after a failure, so the deletion is
        // cancelled and the reservation read and selected again.
        ds.cancelUpdates();
        ds.refresh();
        ds.locate(ID, {id});
        StatusReserva();
        throw;
    }
    StatusReserva();
}

void TfrmReservaImovel::pesquisar(const QString &modo)
{
    // The mode is a static member, so it is set before the dialog is built. Closing the result
    // dataset keeps the rows of an earlier search from appearing in this one.
    TfrmPesquisaPadrao::PesquisaPadraoTela = modo;
    m_modulos.DMO().dataSet(QStringLiteral("cdsPesquisaPadrao")).close();
    TfrmPesquisaPadrao pesquisa(m_sm, m_modulos, this);
    pesquisa.exec();
    // exec returns once the dialog is closed; the fields then show what was chosen in it.
    binder()->recarregar();
}

// Opens the form behind a label, after checking the permission to consult that form's own screen.
// A papel other than "Imóvel" and "Corretor" is taken as the proponent.
void TfrmReservaImovel::pessoaAbrir(const QString &papel)
{
    const ClientDataSet &ds = lista();
    if (!ds.isActive() || ds.isEmpty())
        return;
    if (papel == QStringLiteral("Imóvel")) {
        TUtils utils;
        utils.Tela = papel;
        utils.Ligar(m_modulos.DMO(), m_sm);
        utils.VerificaPermissao(QStringLiteral("Consulta"));
        if (!ds.isNull(ID))
            Formularios::AbrirExecutar(QStringLiteral("TfrmImovel"), QStringLiteral("TfrmImovel.AbrirImovel"), {ds.value(IMOVEL_ID)});
        return;
    }
    struct Alvo {
        QString campo, tela, classe;
    };
    // The proponent may be in either of two registers, so both are tried and the loop passes over
    // the one whose field is null.
    QList<Alvo> alvos;
    if (papel == QLatin1String("Corretor"))
        alvos = {{QStringLiteral("CORRETOR_ID"), QStringLiteral("Corretor"), QStringLiteral("TfrmCorretor")}};
    else
        alvos = {{QStringLiteral("INQUILINOCOMPRADOR_ID"), QStringLiteral("Inquilino e Comprador"), QStringLiteral("TfrmInquilinoComprador")},
                 {QStringLiteral("PRECADASTRO_ID"), QStringLiteral("Pré-Cadastro"), QStringLiteral("TfrmPreCadastro")}};
    for (const Alvo &alvo : alvos) {
        if (ds.isNull(alvo.campo) || ds.isNull(ID))
            continue;
        TUtils utils;
        utils.Tela = alvo.tela;
        utils.Ligar(m_modulos.DMO(), m_sm);
        utils.VerificaPermissao(QStringLiteral("Consulta"));
        Formularios::AbrirExecutar(alvo.classe, alvo.classe + QStringLiteral(".CadastroExibir"), {ds.value(alvo.campo)});
    }
}

void TfrmReservaImovel::Imprimir()
{
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    // The addresses are looked up before the base class prints, so that they are there when it
    // runs.
    emailsBuscar();
    RegistroCatalogo::Imprimir();
}

void TfrmReservaImovel::emailsBuscar()
{
    if (lista().isActive() && !lista().isEmpty())
        Cadastro.BuscarEmail(QStringLiteral("INQUILINOCOMPRADOR_ID"), QStringLiteral("INQUILINOCOMPRADOR_ID"));
}

void TfrmReservaImovel::imprimirContratos()
{
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    // Contracts are printed for a saved reservation only, one that already has its ID.
    if (lista().isEmpty() || lista().isNull(ID))
        return;
    emailsBuscar();
    Formularios::ExibirCom(QStringLiteral("TfrmImprimirContrato"), {{QStringLiteral("Titulo"), QStringLiteral("Reserva de Imóvel")},
                                                                   {QStringLiteral("ImprimirContratoTela"), QStringLiteral("Reserva de Imovel")}});
}
