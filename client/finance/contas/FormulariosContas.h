#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The bank and cash accounts, their statement, the bank and currency lists, by class name.
void FormulariosContasRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
