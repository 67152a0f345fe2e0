/*
 * Registers a factory for the return-file panel; the session and modules are fetched only when a
 * panel is created, not at registration.
 */
#include "client/finance/retorno/FormulariosRetorno.h"

#include "client/finance/retorno/ArquivoRetorno.h"
#include "client/finance/retorno/HospedeRecebimentoAberto.h"
#include "client/shell/Formularios.h"

void FormulariosRetornoRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmArquivoRetorno"),
                           [sm, modulos] { return new TfrmArquivoRetorno(sm(), modulos(), HospedeRecebimentoAbertoLocalizar); });
}
