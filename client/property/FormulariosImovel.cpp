#include "client/property/FormulariosImovel.h"

#include "client/property/PesquisaImovel.h"
#include "client/shell/Formularios.h"

#include <QApplication>
#include <QPointer>

namespace {

// The property search is one for the run: kept (hidden) between uses, over the main window.
QPointer<TfrmPesquisaImovel> &pesquisaImovel()
{
    static QPointer<TfrmPesquisaImovel> formulario;
    return formulario;
}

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
    Formularios::Registrar(QStringLiteral("TfrmPesquisaImovel"), [sm, modulos]() -> QWidget * {
        QPointer<TfrmPesquisaImovel> &formulario = pesquisaImovel();
        if (!formulario) {
            formulario = new TfrmPesquisaImovel(sm(), modulos(), principal());
            formulario->setProperty(Formularios::InstanciaUnica, true);
        }
        return formulario;
    });
}
