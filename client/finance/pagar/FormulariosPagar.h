#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The payable forms by class name: the editor (TfrmContaPagar) and the open payables
// (TfrmPagamentoAberto).
void FormulariosPagarRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
