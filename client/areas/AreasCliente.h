#pragma once

#include <functional>

class ModulosCliente;
class ProgramaCliente;
class TSM;

// Registers every area's forms over the session the program holds once the user has logged in.
void AreasClienteRegistrar(ProgramaCliente &programa);
// The same over the session and data modules the two give (a test's session).
void AreasClienteRegistrar(const std::function<TSM &()> &sm, const std::function<ModulosCliente &()> &modulos);
