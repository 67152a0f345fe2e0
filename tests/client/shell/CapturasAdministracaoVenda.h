#pragma once

#include <functional>

class ModulosCliente;
class QString;
class QWidget;
class TSM;

// The sale administration over thirty sales of mixed status (ids 7301 to 7330): the list with a
// contract's panel, its readjustment proposed from the rental captures' index, its instalments with
// six paid and an expense, and the list of the rescinded ones; the instalment plans register; the
// promissory notes of that sale's open instalments. Runs after the sale and rental captures, whose
// people and index it uses.
void AdministracaoVendaCapturar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar);
