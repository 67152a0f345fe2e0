#pragma once

#include <functional>

class ModulosCliente;
class TSM;

// The administrator's forms, opened by class name from the main window: "TfrmFerramentas" and
// "TfrmParametrizacao" (registering it enables alParametrizacao).
void FormulariosAdminRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos);
