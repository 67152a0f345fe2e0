/*
 * Maintains the list of property features, with a read-only grid for walking it and bound controls
 * for editing the current row. Novo gives a new row its starting values, Localizar moves to a name
 * by its beginning, and ProximoAnterior settles pending changes before it moves. All of them work
 * on the one dataset returned by lista(), and the binder carries values between it and the
 * controls.
 */
#include "client/property/registros/ImovelCaracteristica.h"

#include "ui_ImovelCaracteristica.h"
#include "client/shell/ModulosCliente.h"
#include "common/DataSetRotinas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataBinder.h"

#include <QHeaderView>

namespace {

RegistroCatalogo::Catalogo catalogo()
{
    return {{QStringLiteral("ImovelCaracteristica"),
             QStringLiteral("NOME"),
             QStringLiteral("imovel_caracteristica_opcaos"),
             {QStringLiteral("FK1IMOVEL_CARACTERISTICAS")},
             {QStringLiteral("Características do Imóvel")}},
            QStringLiteral("cdsImovelCaracteristica"),
            false,
            {},
            true};
}

} // namespace

TfrmImovelCaracteristica::TfrmImovelCaracteristica(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : RegistroCatalogo(sm, modulos, catalogo(), parent), m_ui(std::make_unique<Ui::TfrmImovelCaracteristica>())
{
    m_ui->setupUi(this);
    DataGrid &grade = *m_ui->grdPesquisa;
    ligarCatalogo({m_ui->btnNovo, m_ui->btnGravar, m_ui->btnExcluir, m_ui->btnImprimir, m_ui->btnSair}, grade);
    // The grid serves for choosing a row; values are edited in the controls beside it.
    grade.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade.horizontalHeader()->setSectionResizeMode(grade.colunaDoCampo(QStringLiteral("NOME")), QHeaderView::Stretch);
    grade.setColumnWidth(grade.colunaDoCampo(QStringLiteral("REFERENTE")), 170);
    grade.setColumnWidth(grade.colunaDoCampo(QStringLiteral("ATRIBUIRDESCRICAO")), 190);
    // Every button of the bar leaves the search first.
    for (QAbstractButton *botao : {static_cast<QAbstractButton *>(m_ui->btnNovo), static_cast<QAbstractButton *>(m_ui->btnGravar),
                                   static_cast<QAbstractButton *>(m_ui->btnExcluir), static_cast<QAbstractButton *>(m_ui->btnImprimir)})
        connect(botao, &QAbstractButton::pressed, this, [this] { PesquisaMostrar(false); });
    // isHidden reads the panel's own state, so the button toggles it. isVisible would also be
    // false whenever the window itself is not shown.
    connect(m_ui->btnPesquisar, &QAbstractButton::clicked, this, [this] { PesquisaMostrar(m_ui->pnPesquisa->isHidden()); });
    connect(m_ui->btnLocalizar, &QAbstractButton::clicked, this, [this] { acao([this] { Localizar(m_ui->edtPesquisa->text()); }); });
    connect(m_ui->edtPesquisa, &QLineEdit::returnPressed, this, [this] { acao([this] { Localizar(m_ui->edtPesquisa->text()); }); });
    connect(m_ui->btnProximo, &QAbstractButton::clicked, this, [this] { acao([this] { ProximoAnterior(QStringLiteral("Proximo")); }); });
    connect(m_ui->btnAnterior, &QAbstractButton::clicked, this, [this] { acao([this] { ProximoAnterior(QStringLiteral("Anterior")); }); });
    PesquisaMostrar(false);
}

TfrmImovelCaracteristica::~TfrmImovelCaracteristica() = default;

void TfrmImovelCaracteristica::PesquisaMostrar(bool mostrar)
{
    m_ui->pnPesquisa->setVisible(mostrar);
    // The spacer takes up the room the panel leaves: 10 high and expanding while the panel is
    // hidden, zero and fixed while it is shown.
    m_ui->espacoFinal->changeSize(0, mostrar ? 0 : 10, QSizePolicy::Minimum, mostrar ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    if (mostrar)
        m_ui->edtPesquisa->setFocus();
}

void TfrmImovelCaracteristica::Novo()
{
    RegistroCatalogo::Novo(); // the empty row is posted at once, for the grid
    ClientDataSet &nova = lista();
    // Without a current row there is nothing to fill in.
    if (!nova.isActive() || nova.isEmpty())
        return;
    nova.edit();
    for (const char *caixa : {"TIPOCASA", "TIPOAPARTAMENTO", "TIPORURAL", "TIPOFLAT", "TIPOCOMERCIAL", "TIPOTERRENO", "TIPOBOX",
                              "ATRIBUIRDESCRICAO", "INATIVO"})
        nova.setValue(QString::fromLatin1(caixa), QStringLiteral("Não"));
    nova.post();
    // The values were set directly in the dataset, so the controls have to read them again.
    binder()->recarregar();
}

void TfrmImovelCaracteristica::Selecionar()
{
    PesquisaMostrar(false);
    m_ui->edtNome->setFocus();
}

bool TfrmImovelCaracteristica::Localizar(const QString &inicio)
{
    ClientDataSet &ds = lista();
    // An empty text is refused because any name begins with it, and the search would jump to the
    // first row.
    if (!ds.isActive() || inicio.isEmpty())
        return false;
    const int nome = ds.fieldIndex(QStringLiteral("NOME"));
    // Rows are read by index, so the current record stays where it is unless a match is found.
    for (int linha = 0; linha < ds.recordCount(); ++linha)
        if (ds.valueAt(linha, nome).toString().startsWith(inicio, Qt::CaseInsensitive)) {
            // Rows count from 0 and record numbers from 1: a match at linha 4 moves to record 5.
            ds.setRecNo(linha + 1);
            return true;
        }
    return false;
}

void TfrmImovelCaracteristica::ProximoAnterior(const QString &sentido)
{
    Utils.VerificaPermissao(QStringLiteral("Consulta"));
    // What is still in the controls must reach the dataset first, or DataSetAlterado would miss
    // it.
    binder()->enviar();
    ClientDataSet &ds = lista();
    if (Utils.VerificaPermissao(QStringLiteral("Sair")) && DataSetAlterado(ds))
        Gravar();
    // Two levels are undone in turn: cancel drops the record still open for editing, then
    // cancelUpdates drops changes posted but not yet saved.
    if (ds.state() != ClientDataSet::State::Browse)
        ds.cancel();
    if (ds.changeCount() > 0)
        ds.cancelUpdates();
    if (sentido == QLatin1String("Proximo"))
        ds.next();
    else
        ds.prior();
    // Logged after the move, so the entry is made with the new record current.
    Utils.LogUsuario(QStringLiteral("Consulta"));
}
