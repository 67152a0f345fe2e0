/*
 * Registers a factory that calls sm and modulos when the form is created, not at registration
 * time.
 */
#include "client/rentals/FormulariosLocacao.h"

#include "client/rentals/LocacaoImovel.h"
#include "client/shell/Formularios.h"

void FormulariosLocacaoRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmLocacaoImovel"), [sm, modulos] { return new TfrmLocacaoImovel(sm(), modulos()); });
}
