#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The shell's own dialogs of the Help menu: the about box, the release notes and the user's settings.
void FormulariosAjudaRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
