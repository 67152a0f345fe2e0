/*
 * Runs the municipality register on top of RegistroCatalogo: the constructor joins the form to the
 * shared list, and saving or deleting passes this register's own checks before the base class does
 * the work. A save closes the open row edit, tidies the rows and asks for a refusal text, which
 * stops it as an AppError. A deletion is refused in the same way when the server reports
 * neighbourhoods for the selected municipality.
 */
#include "client/property/registros/Municipio.h"

#include "ui_Municipio.h"
#include "client/property/registros/MunicipioRegras.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/packet/DataPacket.h"
#include "platform/ui/DataGrid.h"

#include <QHeaderView>

namespace {

// The values are positional: with daDMA false the list cdsMunicipio comes from DMC, no lookup is
// reopened afterwards, and the last one is gradeExclui.
RegistroCatalogo::Catalogo catalogo()
{
    return {{QStringLiteral("Bairros"), QStringLiteral("NOME"), QStringLiteral("municipios"), {}, {}},
            QStringLiteral("cdsMunicipio"),
            false,
            {},
            true};
}

} // namespace

TfrmMunicipio::TfrmMunicipio(TSM &sm, ModulosCliente &modulos, QWidget *parent)
    : RegistroCatalogo(sm, modulos, catalogo(), parent), m_ui(std::make_unique<Ui::TfrmMunicipio>())
{
    m_ui->setupUi(this);
    DataGrid &grade = *m_ui->grdMunicipio;
    ligarCatalogo({m_ui->btnNovo, m_ui->btnGravar, m_ui->btnExcluir, m_ui->btnImprimir, m_ui->btnSair}, grade);
    grade.horizontalHeader()->setSectionResizeMode(grade.colunaDoCampo(QStringLiteral("NOME")), QHeaderView::Stretch);
    grade.setColumnWidth(grade.colunaDoCampo(QStringLiteral("UF")), 50);
    for (const char *campo : {"CODIGO", "CODIGONOVO"})
        grade.setColumnWidth(grade.colunaDoCampo(QString::fromLatin1(campo)), 110);
    grade.setColumnWidth(grade.colunaDoCampo(QStringLiteral("CEP")), 90);
    // Typing moves the current row instead of filtering the list: with partialKey, "camp" is
    // enough to reach "Campinas". An emptied box leaves the row where it is.
    connect(m_ui->edtLocalizar, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (!texto.trimmed().isEmpty())
            lista().locate(QStringLiteral("NOME"), {texto.trimmed()}, {.caseInsensitive = true, .partialKey = true});
    });
}

TfrmMunicipio::~TfrmMunicipio() = default;

void TfrmMunicipio::Gravar()
{
    ClientDataSet &municipios = lista();
    if (municipios.isActive()) {
        // Must come before the two calls below, so that the row still being typed is tidied and
        // checked with the others.
        municipios.checkBrowseMode();
        MunicipiosNormalizar(municipios);
        if (const QString recusa = MunicipiosRecusa(municipios); !recusa.isEmpty())
            throw AppError(recusa);
    }
    RegistroCatalogo::Gravar();
}

void TfrmMunicipio::Excluir()
{
    // Neighbourhoods are read joined to their municipality: one left without it would vanish from
    // every list, so the municipality stays while any is registered in it.
    // The server lists the municipalities that have neighbourhoods (the neighbourhood register's
    // own list is left alone: it may hold changes not saved yet).
    ClientDataSet &municipios = lista();
    if (municipios.isActive() && !municipios.isEmpty()) {
        const DataPacket comBairros = m_sm.Bairro().Cidades();
        const int cidade = comBairros.fieldIndex(QStringLiteral("CIDADE_ID"));
        // Both sides are compared as whole numbers, so the match does not depend on the integer
        // type each variant holds.
        const int id = municipios.value(QStringLiteral("ID")).toInt();
        for (const QVariantList &linha : comBairros.rows)
            if (linha.value(cidade).toInt() == id)
                throw AppError(QStringLiteral("O município \"%1\" tem bairros cadastrados e não pode ser excluído.")
                                   .arg(municipios.value(QStringLiteral("NOME")).toString()));
    }
    RegistroCatalogo::Excluir();
}
