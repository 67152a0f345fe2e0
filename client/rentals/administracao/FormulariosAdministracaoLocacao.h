#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The rental administration's forms, registered by class name for the main window and other areas.
void FormulariosAdministracaoLocacaoRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
