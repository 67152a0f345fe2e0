#pragma once

#include <functional>

class ModulosCliente;
class QString;
class QWidget;
class TSM;

// The sale wizard with a realistic sale (300.000,00, two buyers, owners 60/40, a listing and a
// referring broker): its four steps of an administered sale with the owners' payout accounts and a
// commission being edited, the same sale locked once an instalment is paid, the agency's own
// property in two custom tables with the clause, and the instalment plan of a commission-only sale.
// The people come from the person search's capture.
void VendaCapturar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar);
