#pragma once

class ModulosCliente;
class TSM;
struct VendaContexto;

// The sale wizard's data sets in the client's data modules: the sale and its children of TDMA, the
// settings and lists of TDMO; child data sets reopened through their providers, ids from the server.
void VendaContextoLigar(VendaContexto &contexto, ModulosCliente &modulos, TSM &sm);
