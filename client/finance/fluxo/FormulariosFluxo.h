#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The cash flow, by class name.
void FormulariosFluxoRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
