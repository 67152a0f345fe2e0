#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The rental area's forms, registered by class name.
void FormulariosLocacaoRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
