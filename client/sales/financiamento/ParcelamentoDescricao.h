#pragma once

#include <QString>

struct VendaContexto;

// The payment clause of a sale's contract ("PREÇO E FORMA DE PAGAMENTO") from its custom tables,
// in the tables' order: the sale value, then each table with its value, instalments, interval and
// first due date (a SAC table with its first and last instalment, and its monthly readjustment by
// the table's price index), amounts with thousands points and in words. Lines end in CR LF. The
// SAC schedule of the context is used for the SAC tables; the tables' cursor ends where it began.
QString ParcelamentoDescricaoGerar(VendaContexto &contexto);
