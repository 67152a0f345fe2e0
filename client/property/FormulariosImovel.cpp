#include "client/property/FormulariosImovel.h"

#include "client/property/Imovel.h"
#include "client/shell/Formularios.h"

void FormulariosImovelRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmImovel"), [sm, modulos] { return new TfrmImovel(sm(), modulos()); });
}
