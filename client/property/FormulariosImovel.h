#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The property area's forms the main window opens by class name, built over the session the
// program has when they are opened: the property form and the property search.
void FormulariosImovelRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
