#pragma once

#include <QString>
#include <functional>

class QWidget;

// The business forms the main window opens, by class name ("TfrmImovel"): each client area registers
// the forms it builds. An action whose form is not registered stays disabled.
namespace Formularios {

using Fabrica = std::function<QWidget *()>;

void Registrar(const QString &classe, Fabrica fabrica);
void Remover(const QString &classe);
// Empty when no area has built the form yet.
Fabrica Obter(const QString &classe);

} // namespace Formularios
