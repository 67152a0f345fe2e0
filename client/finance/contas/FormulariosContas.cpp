/*
 * Registers the statement, account, bank and currency windows by class name; the TSM and the
 * modules come as functions called at each creation, so registering fetches neither.
 */
#include "client/finance/contas/FormulariosContas.h"

#include "client/finance/contas/ContaCorrente.h"
#include "client/finance/contas/LancamentoBancario.h"
#include "client/finance/contas/ListaContaCorrente.h"
#include "client/shell/Formularios.h"

void FormulariosContasRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmLancamentoBancario"),
                           [sm, modulos] { return new TfrmLancamentoBancario(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmContaCorrente"), [sm, modulos] { return new TfrmContaCorrente(sm(), modulos()); });
    // BancoAbrir and MoedaAbrir open these two by the same names, so they must match.
    Formularios::Registrar(QStringLiteral("TfrmBanco"), [sm, modulos] { return new TfrmBanco(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmMoeda"), [sm, modulos] { return new TfrmMoeda(sm(), modulos()); });
}
