#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The return-file panel, by its class name, for the open-receivables window.
void FormulariosRetornoRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
