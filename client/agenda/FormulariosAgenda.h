#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The agenda, which the main window's "A&genda" opens by its class name ("TfrmAgenda").
void FormulariosAgendaRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
