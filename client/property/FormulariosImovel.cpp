/*
 * Registers by class name how the property form and the property search are built. The session and
 * the modules come in as functions that run when a form is built, so registration can happen
 * before either exists.
 */
#include "client/property/FormulariosImovel.h"

#include "client/property/Imovel.h"
#include "client/property/PesquisaImovel.h"
#include "client/shell/Formularios.h"

#include <QApplication>
#include <QPointer>

namespace {

// Returns null when no top-level widget has that object name; the search is then built without a
// parent.
QWidget *principal()
{
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (janela->objectName() == QLatin1String("frmPrincipal"))
            return janela;
    return nullptr;
}

} // namespace

void FormulariosImovelRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmImovel"), [sm, modulos] { return new TfrmImovel(sm(), modulos()); });
    // The property search is one for the run: kept, hidden between uses, over the main window.
    Formularios::RegistrarDialogo(QStringLiteral("TfrmPesquisaImovel"), [sm, modulos]() -> QWidget * {
        // The guarded pointer turns null if the dialog is destroyed, so the next use builds a new
        // one.
        static QPointer<TfrmPesquisaImovel> formulario;
        if (!formulario) {
            formulario = new TfrmPesquisaImovel(sm(), modulos(), principal());
            PesquisaImovelPerfilRegistrar(*formulario);
        }
        return formulario;
    });
}
