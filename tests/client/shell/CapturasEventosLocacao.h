#pragma once

#include <functional>

class ModulosCliente;
class QString;
class QWidget;
class TSM;

// The rental event types' register on an agency type in use (its warning showing) and the event
// adder over contract 801's rent instalments, a type chosen by its code. Runs after the rental
// administration's capture, whose contract 801 it uses.
void EventosLocacaoCapturar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar);
