#include "client/rentals/administracao/FormulariosAdministracaoLocacao.h"

#include "client/rentals/administracao/AdministracaoLocacao.h"
#include "client/shell/Formularios.h"

void FormulariosAdministracaoLocacaoRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmAdministracaoLocacao"),
                           [sm, modulos] { return new TfrmAdministracaoLocacao(sm(), modulos()); });
}
