#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The report runner the main window's report actions and the registers' "Imprimir" open by class
// name ("TfrmRelatorio"); opened so, it offers the record list of its screen's register.
void FormulariosRelatoriosRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
