#pragma once

#include <QString>

class ClientDataSet;
struct VendaContexto;

// Why a property cannot start a sale: inactive, not offered for sale, or not available (its status
// named); empty when it can. The row holds INATIVO, VENDA and STATUS. A transfer sells the property
// its old contract holds: the status does not count then.
QString ImovelVendaRecusa(const ClientDataSet &imovel, bool transferencia = false);

// The checks of a sale before it is saved, in order: a property, a buyer, the first due dates of
// the counts given, a balance left to finance in the built-in modes, a balance fully financed by the
// custom tables, which an administered sale cannot use. A refusal shows its message and ends the
// action.
void VendaValidar(const VendaContexto &contexto);
