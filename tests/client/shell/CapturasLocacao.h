#pragma once

#include <functional>

class ModulosCliente;
class QString;
class QWidget;
class TSM;

// The rental wizard's six pages on a two-owner contract being made (deposit, fire insurance, a
// beneficiary, two commissions), then the same contract saved, a rent settled and opened again
// locked.
void LocacaoCapturar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar);
