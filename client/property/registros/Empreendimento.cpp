/*
 * Binds the grid of condominiums and buildings to the catalogue base class and hands the chosen
 * row to the property being edited. The constructor describes the table through catalogo(), wires
 * the buttons and publishes a locate action that other windows call by name. Selecionar writes
 * into the property dataset shared through ModulosCliente and leaves the posting to others.
 */
#include "client/property/registros/Empreendimento.h"

#include "ui_Empreendimento.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "platform/dataset/ClientDataSet.h"

#include <QHeaderView>

namespace {

RegistroCatalogo::Catalogo catalogo()
{
    return {{QStringLiteral("Empreendimento"),
             QStringLiteral("NOME"),
             QStringLiteral("empreendimentos"),
             {QStringLiteral("FK3IMOVELS"), QStringLiteral("FK7ANOTACAOS")},
             {QStringLiteral("Cadastro de Imóvel"), QStringLiteral("Anotações")}},
            QStringLiteral("cdsEmpreendimento"),
            false,
            {},
            true};
}

} // namespace

TfrmEmpreendimento::TfrmEmpreendimento(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : RegistroCatalogo(sm, modulos, catalogo(), parent), m_ui(std::make_unique<Ui::TfrmEmpreendimento>())
{
    // The widgets behind m_ui exist from here on, so the grid can be dereferenced only after this
    // call.
    m_ui->setupUi(this);
    DataGrid &grade = *m_ui->grdEmpreendimento;
    ligarCatalogo({m_ui->btnNovo, m_ui->btnGravar, m_ui->btnExcluir, m_ui->btnImprimir, m_ui->btnSair}, grade);
    grade.horizontalHeader()->setSectionResizeMode(grade.colunaDoCampo(QStringLiteral("NOME")), QHeaderView::Stretch);
    for (const char *campo : {"PORTEIRO", "ZELADOR"})
        grade.setColumnWidth(grade.colunaDoCampo(QString::fromLatin1(campo)), 140);
    grade.setColumnWidth(grade.colunaDoCampo(QStringLiteral("TELEFONE1")), 110);
    FormulariosAbertos::Registrar(this, QStringLiteral("TfrmEmpreendimento.Localizar"), [this](const QVariantList &a) {
        return QVariant(lista().locate(QStringLiteral("ID"), {a.value(0)}));
    });
}

TfrmEmpreendimento::~TfrmEmpreendimento() = default;

void TfrmEmpreendimento::Selecionar()
{
    ClientDataSet &empreendimentos = lista();
    if (!empreendimentos.isActive() || empreendimentos.isEmpty() || empreendimentos.isNull(QStringLiteral("ID")))
        return;
    // The property must already be in an insert or edit state. In Browse the double click changes
    // nothing and this window stays open.
    ClientDataSet &imovel = m_modulos.DMC().dataSet(QStringLiteral("cdsImovel"));
    if (!imovel.isActive() || imovel.state() == ClientDataSet::State::Browse)
        return;
    // The id goes into the property's pending record without a post.
    imovel.setValue(QStringLiteral("EMPREENDIMENTO_ID"), empreendimentos.value(QStringLiteral("ID")));
    close();
}
