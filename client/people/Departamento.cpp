/*
 * Edits the departments in a grid and also serves as a picker for three other screens. The shared
 * Modo says which record is waiting; Selecionar finds that record, writes the chosen department's
 * ID into it and closes the form. An accepted close ends the picking by clearing Modo.
 */
#include "client/people/Departamento.h"

#include "ui_Departamento.h"
#include "client/shell/ModulosCliente.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QCloseEvent>
#include <QHeaderView>

namespace {

// The last two lists run in parallel, so an entry added to one needs its partner at the same
// position in the other: the third constraint, FK2LOCACAO_EVENTOS, goes with the third text,
// "Eventos de Locação".
RegistroParametro::Definicao definicao()
{
    return {QStringLiteral("Departamentos"),
            QStringLiteral("CODIGO"),
            QStringLiteral("departamentos"),
            {QStringLiteral("FK8CONTARECEBERS"), QStringLiteral("FK8CONTAPAGARS"), QStringLiteral("FK2LOCACAO_EVENTOS"),
             QStringLiteral("FK5PARAMETRIZACAOS"), QStringLiteral("FK3PARAMETRIZACAOS")},
            {QStringLiteral("Contas a Receber"), QStringLiteral("Contas a Pagar"), QStringLiteral("Eventos de Locação"),
             QStringLiteral("Administrador - Parametrização"), QStringLiteral("Administrador - Parametrização")}};
}

// The record a picking screen is editing; nullptr when its module does not hold it (yet).
ClientDataSet *alvo(ModulosCliente &modulos, const QString &modo)
{
    // An AppError from the lookup becomes nullptr, as does an unknown mode, so Selecionar simply
    // does nothing. Other exceptions pass through.
    try {
        if (modo == QLatin1String("ContasReceber"))
            return &modulos.DMF().dataSet(QStringLiteral("cdsCtaReceber"));
        if (modo == QLatin1String("ContasPagar"))
            return &modulos.DMF().dataSet(QStringLiteral("cdsCtaPagar"));
        if (modo == QLatin1String("EventoLocacao"))
            return &modulos.DMC().dataSet(QStringLiteral("cdsEventoLocacao"));
    } catch (const AppError &) {
    }
    return nullptr;
}

} // namespace

TfrmDepartamento::TfrmDepartamento(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : RegistroParametro(sm, modulos, modulos.DMC().dataSet(QStringLiteral("cdsDepartamento")), definicao(), parent),
      m_ui(std::make_unique<Ui::TfrmDepartamento>())
{
    m_ui->setupUi(this);
    ligar({m_ui->btnNovo, m_ui->btnGravar, m_ui->btnExcluir, m_ui->btnImprimir, m_ui->btnSair}, *m_ui->grdDepartamento);
    m_ui->grdDepartamento->setColumnWidth(m_ui->grdDepartamento->colunaDoCampo(QStringLiteral("CODIGO")), 90);
    m_ui->grdDepartamento->horizontalHeader()->setStretchLastSection(true);
}

TfrmDepartamento::~TfrmDepartamento() = default;

void TfrmDepartamento::Selecionar()
{
    ClientDataSet &departamentos = lista();
    if (!departamentos.isActive() || departamentos.isEmpty() || departamentos.isNull(QStringLiteral("ID")) || Modo.isEmpty())
        return;
    ClientDataSet *registro = alvo(m_modulos, Modo);
    if (!registro || !registro->isActive() || registro->isEmpty())
        return;
    // A record already being inserted or edited keeps its state and its pending values; only a
    // browsed one has to be put into edit.
    if (registro->state() == ClientDataSet::State::Browse)
        registro->edit();
    // Only the field is set. The record is not posted here, so saving it remains with the screen
    // that asked.
    registro->setValue(QStringLiteral("DEPARTAMENTO_ID"), departamentos.value(QStringLiteral("ID")));
    close();
}

void TfrmDepartamento::closeEvent(QCloseEvent *event)
{
    // The base class may refuse to close; Modo then survives and the picking goes on. Because Modo
    // is static, a value left behind would make a later double click write into a record nobody is
    // picking for.
    RegistroParametro::closeEvent(event);
    if (event->isAccepted())
        Modo.clear();
}
