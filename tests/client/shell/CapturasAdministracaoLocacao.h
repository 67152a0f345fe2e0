#pragma once

#include <functional>

class ModulosCliente;
class QString;
class QWidget;
class TSM;

// The rental administration over twenty contracts of every status: the summary, the adjustment and
// the rent instalments of a two-owner contract, and the renewal panel prefilled to add rents; the
// index register with two years of rates. The people come from the person search's capture.
void AdministracaoLocacaoCapturar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar);
