/*
 * Registers one form under its class name; the two providers are copied into the factory and
 * called only when it builds the form.
 */
#include "client/rentals/alteracoes/FormulariosAlteracoesLocacao.h"

#include "client/rentals/alteracoes/SeguroRenovacaoDialogo.h"
#include "client/shell/Formularios.h"

void FormulariosAlteracoesLocacaoRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmSeguroRenovacao"), [sm, modulos] { return new TfrmSeguroRenovacao(sm(), modulos()); });
}
