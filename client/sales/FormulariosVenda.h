#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The sale area's forms, by class name.
void FormulariosVendaRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
