/*
 * Registers the Help dialogs by form name, each with a factory that builds a new one. The
 * factories keep copies of sm and modulos and call them only when a dialog is created, so
 * registration may come before those objects exist.
 */
#include "client/shell/FormulariosAjuda.h"

#include "client/shell/Configuracoes.h"
#include "client/shell/Formularios.h"
#include "client/shell/RelatorioAtualizacao.h"
#include "client/shell/Sobre.h"

void FormulariosAjudaRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmSobre"), [sm, modulos] { return new TfrmSobre(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmRelatorioAtualizacao"),
                           [sm, modulos] { return new TfrmRelatorioAtualizacao(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmConfiguracoes"), [sm, modulos] { return new TfrmConfiguracoes(sm(), modulos()); });
}
