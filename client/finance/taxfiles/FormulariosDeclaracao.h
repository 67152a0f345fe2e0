#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The tax files' forms, registered by class name.
void FormulariosDeclaracaoRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
