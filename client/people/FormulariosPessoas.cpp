#include "client/people/FormulariosPessoas.h"

#include "client/people/Departamento.h"
#include "client/people/VeiculoComunicacao.h"
#include "client/shell/Formularios.h"

void FormulariosPessoasRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmDepartamento"), [sm, modulos] { return new TfrmDepartamento(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmVeiculoComunicacao"),
                           [sm, modulos] { return new TfrmVeiculoComunicacao(sm(), modulos()); });
}
