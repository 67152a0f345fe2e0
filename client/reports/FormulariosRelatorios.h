#pragma once

#include <functional>
#include <memory>

class ModulosCliente;
class TfrmRelatorio;
class TSM;

// The report runner the main window's report actions and the registers' "Imprimir" open by class
// name ("TfrmRelatorio"); opened so, it offers the record list of its screen's register.
void FormulariosRelatoriosRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);

// A new runner from the registry (tests register their own); a registered form that runs no
// reports is a fault of the program (Formularios::FormularioAusente).
std::unique_ptr<TfrmRelatorio> RelatorioCriar();
