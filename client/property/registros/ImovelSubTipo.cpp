/*
 * Sets up the property subtype form on the shared catalogue form: catalogo() describes the table
 * and its lookups, and the constructor passes the base class that description, the buttons and the
 * grid. The addition here is the guard on the type. A choice in the combo runs TipoAlterado, which
 * asks the server whether the subtype is in use and then either sends the choice to the record or
 * undoes the edits.
 */
#include "client/property/registros/ImovelSubTipo.h"

#include "ui_ImovelSubTipo.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataBinder.h"

#include <QHeaderView>

namespace {

RegistroCatalogo::Catalogo catalogo()
{
    const QString imovel = QStringLiteral("Cadastro de Imóvel");
    return {{QStringLiteral("Subtipo de Imóvel"),
             QStringLiteral("SUBTIPO"),
             QStringLiteral("imovel_subtipos"),
             {QStringLiteral("fk2imovels"), QStringLiteral("fk4imovels")},
             {imovel, imovel}},
            QStringLiteral("cdsSubtipo"),
            false,
            {QStringLiteral("cdsLookupSubTipo")},
            false};
}

} // namespace

TfrmImovelSubTipo::TfrmImovelSubTipo(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : RegistroCatalogo(sm, modulos, catalogo(), parent), m_ui(std::make_unique<Ui::TfrmImovelSubTipo>())
{
    m_ui->setupUi(this);
    DataGrid &grade = *m_ui->grdSubtipo;
    ligarCatalogo({m_ui->btnNovo, m_ui->btnGravar, m_ui->btnExcluir, m_ui->btnImprimir, m_ui->btnSair}, grade);
    grade.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade.horizontalHeader()->setSectionResizeMode(grade.colunaDoCampo(QStringLiteral("SUBTIPO")), QHeaderView::Stretch);
    grade.setColumnWidth(grade.colunaDoCampo(QStringLiteral("TIPO")), 140);
    // Qt emits activated only for a choice made by the user, so reloading the combo from the
    // record does not run the check again.
    connect(m_ui->cboTipo, &QComboBox::activated, this, [this] { acao([this] { TipoAlterado(); }); });
}

TfrmImovelSubTipo::~TfrmImovelSubTipo() = default;

void TfrmImovelSubTipo::Selecionar()
{
    m_ui->edtSubtipo->setFocus();
}

void TfrmImovelSubTipo::TipoAlterado()
{
    ClientDataSet &ds = lista();
    if (!ds.isActive() || ds.isEmpty() || ds.isNull(QStringLiteral("ID")))
        return;
    // Until enviar runs, the choice has not been sent from here to the record, which is why the
    // question to the server comes first.
    if (!m_sm.Imovel().SubtipoEmUso(ds.value(QStringLiteral("ID")).toInt())) {
        binder()->enviar(m_ui->cboTipo);
        return;
    }
    // The text as the users know it, its spelling included.
    MensagemInformacao(QStringLiteral("Este subtipo já está vinculado a um ou mais imóveis. Para alterá-lo, será necessário "
                                      "removê-lo dos imóveis que fazem uso dele.\r\nAs altarações serão desfeitas."));
    if (ds.state() != ClientDataSet::State::Browse)
        ds.cancel();
    // The row being edited is cancelled first, then the changes already posted; reloading the
    // binder puts the old type back in the combo.
    ds.cancelUpdates();
    binder()->recarregar();
}
