#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The property catalogue's forms, registered by class name at start-up.
void FormulariosImovelRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
