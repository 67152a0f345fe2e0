#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The chart of accounts, by class name.
void FormulariosPlanoContaRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
