#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

// The business forms the main window opens, by class name ("TfrmImovel"): each client area registers
// the forms it builds. An action whose form is not registered stays disabled. Forms of one area reach
// another area's forms only through here and the open-forms registry, never by its header.
namespace Formularios {

using Fabrica = std::function<QWidget *()>;
// Opens (or brings to the front) the MDI form of a class; installed by the main window.
using Abridor = std::function<QWidget *(const QString &classe)>;

void Registrar(const QString &classe, Fabrica fabrica);
void Remover(const QString &classe);
// Empty when no area has built the form yet.
Fabrica Obter(const QString &classe);
bool Disponivel(const QString &classe);

void AbridorDefinir(Abridor abridor);
// The form opened through the main window; "Disponível em uma próxima versão." when it is not built.
QWidget *Abrir(const QString &classe);
// Opens the form, then runs one of the operations it registers while open (FormulariosAbertos).
QVariant AbrirExecutar(const QString &classe, const QString &operacao, const QVariantList &argumentos = {});
// Shows the dialog of a class modally (the main window's dialog actions; a form that picks through
// another area's dialog). The dialog is freed afterwards, unless its area keeps one for the run and
// marks it with the property InstanciaUnica. "Disponível em uma próxima versão." when not built.
void Exibir(const QString &classe);
inline const char *const InstanciaUnica = "instanciaUnica";
// A control that opens a form not built yet: disabled, its hint saying so.
void DisponibilidadeAplicar(QWidget *controle, const QString &classe);

} // namespace Formularios
