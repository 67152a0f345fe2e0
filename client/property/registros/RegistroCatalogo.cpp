/*
 * Joins a register form to one dataset of the data modules, chosen by a Catalogo. The constructor
 * only picks the dataset and the lookups; the derived form then builds its widgets and calls
 * ligarCatalogo, which creates the binder, connects the buttons and starts watching the grid's
 * keys. Until that call binder() returns null.
 */
#include "client/property/registros/RegistroCatalogo.h"

#include "client/shell/ModulosCliente.h"
#include "common/Mensagens.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataBinder.h"
#include "platform/ui/DataGrid.h"

#include <QKeyEvent>

RegistroCatalogo::RegistroCatalogo(TSM &sm, ModulosCliente &modulos, const Catalogo &catalogo, QWidget *parent)
    : RegistroParametro(sm, modulos, (catalogo.daDMA ? modulos.DMA() : modulos.DMC()).dataSet(catalogo.dataSet), catalogo.definicao,
                        parent),
      m_gradeExclui(catalogo.gradeExclui)
{
    Cadastro.DataSetLookup.clear();
    // Only the addresses are stored: the datasets belong to the data module, which has to outlive
    // this form.
    for (const QString &lookup : catalogo.lookups)
        Cadastro.DataSetLookup.append(&modulos.DMO().dataSet(lookup));
}

RegistroCatalogo::~RegistroCatalogo() = default;

void RegistroCatalogo::ligarCatalogo(const Botoes &botoes, DataGrid &grade)
{
    m_binder = new DataBinder(this, lista());
    ligar(botoes, grade);
    m_grade = &grade;
    grade.installEventFilter(this);
}

bool RegistroCatalogo::eventFilter(QObject *objeto, QEvent *evento)
{
    // The grid swallows Ctrl+Delete; these registers delete the row, kept until the next save.
    if (objeto == m_grade && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier)) {
            if (m_gradeExclui)
                acao([this] {
                    ClientDataSet &ds = lista();
                    if (ds.isActive() && !ds.isEmpty() && ExclusaoConfirmar() == PromptButton::Yes)
                        ds.deleteRecord();
                });
            // The key is consumed even when m_gradeExclui is false, so the grid itself does not
            // get to act on it.
            return true;
        }
    }
    return RegistroParametro::eventFilter(objeto, evento);
}
