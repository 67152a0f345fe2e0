#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The receivable forms the main window opens by class name: the editor, the open receivables, the
// late charges and the withholding tables.
void FormulariosReceberRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
