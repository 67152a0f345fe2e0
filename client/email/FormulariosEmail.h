#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The e-mail composer the main window opens ("Enviar E-mail"), built over the session the program
// has when it is opened.
void FormulariosEmailRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
