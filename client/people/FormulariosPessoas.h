#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The forms of the people area the main window opens by class name, built over the session the
// program has when they are opened.
void FormulariosPessoasRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
