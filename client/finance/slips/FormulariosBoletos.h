#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The bank-slip forms, registered by class name.
void FormulariosBoletosRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
