#pragma once

#include <functional>

class ModulosCliente;
class QString;
class QWidget;
class TSM;

// The payable screens with an agency's payables: the editor on a two-owner rental payout (released
// rows, its event lines, the contract panel), an owner's bill without contract with its property,
// and the open payables widened with their CPMF figures. The people come from the person search's
// capture.
void ContasPagarCapturar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar);
