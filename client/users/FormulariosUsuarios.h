#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The users screen the main window opens by class name, built over the session the program has
// when it is opened.
void FormulariosUsuariosRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
