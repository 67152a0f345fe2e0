#pragma once

#include <QString>
#include <functional>

class ModulosCliente;
class QWidget;
class TSM;

// The set-up wizard's eleven steps over an agency filled in as a real one would be, a logo and a
// watermark included; the changes are dropped afterwards.
void ParametrizacaoCapturar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar);
