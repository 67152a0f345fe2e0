#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The finance search, the finance notes and the attachment viewer, opened by class name.
void FormulariosPesquisaFinanceiroRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
