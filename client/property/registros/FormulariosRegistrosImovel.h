#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The property catalogue's registers (neighbourhoods, unavailability periods, features, subtypes,
// developments), by class name.
void FormulariosRegistrosImovelRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
