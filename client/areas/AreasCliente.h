#pragma once

class ProgramaCliente;

// Registers every area's forms over the session the program holds once the user has logged in.
void AreasClienteRegistrar(ProgramaCliente &programa);
