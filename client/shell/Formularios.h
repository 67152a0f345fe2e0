#pragma once

#include <QString>
#include <QStringList>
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
// A dialog its area keeps, one for the run: the factory gives that one; opening it gives it (not as
// an MDI child) for its operations, and showing it does not free it.
void RegistrarDialogo(const QString &classe, Fabrica fabrica);
void Remover(const QString &classe);
// Empty when no area has built the form yet.
Fabrica Obter(const QString &classe);
bool Disponivel(const QString &classe);
// Every class registered, in name order.
QStringList Classes();

void AbridorDefinir(Abridor abridor);
// The form opened through the main window (a kept dialog: the dialog itself); "Disponível em uma
// próxima versão." when it is not built.
QWidget *Abrir(const QString &classe);
// Opens the form, then runs one of the operations it registers while open (FormulariosAbertos).
QVariant AbrirExecutar(const QString &classe, const QString &operacao, const QVariantList &argumentos = {});
// Shows the dialog of a class modally (the main window's dialog actions; a screen that opens another
// area's search), after running the operation it offers while open, when one is named. The dialog
// is freed afterwards unless its area keeps it. "Disponível em uma próxima versão." when the dialog
// or the operation is not there.
void Exibir(const QString &classe, const QString &operacao = {});
// Shows the dialog of a class modally with the properties given ("Titulo" ...), then frees it;
// "Disponível em uma próxima versão." when the dialog is not built.
void ExibirCom(const QString &classe, const QVariantMap &propriedades);
// A control that opens a form not built yet: disabled, its hint saying so.
void DisponibilidadeAplicar(QWidget *controle, const QString &classe);

} // namespace Formularios
