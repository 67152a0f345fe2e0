#include "client/finance/receber/FormulariosReceber.h"

#include "client/finance/receber/ContaReceber.h"
#include "client/finance/receber/RecebimentoAberto.h"
#include "client/shell/Formularios.h"

void FormulariosReceberRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmContaReceber"), [sm, modulos] { return new TfrmContaReceber(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmRecebimentoAberto"), [sm, modulos] { return new TfrmRecebimentoAberto(sm(), modulos()); });
}
