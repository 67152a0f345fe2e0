#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The rental events' forms, registered by class name for the main window and the finance screens.
void FormulariosEventosLocacaoRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
