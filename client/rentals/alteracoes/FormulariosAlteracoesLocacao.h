#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The rental changes' forms, registered by class name for the rental administration.
void FormulariosAlteracoesLocacaoRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
