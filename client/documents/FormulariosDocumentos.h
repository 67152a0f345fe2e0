#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The document area's forms, by class name: receipts, payout statements, cheques and the template
// tree as MDI windows; the contract printer and the two contract searches as modal dialogs their
// openers show.
void FormulariosDocumentosRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
