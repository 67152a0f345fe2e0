#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>

class QWidget;

// The business forms the main window opens, by class name ("TfrmImovel"): each client area registers
// the forms it builds. Forms of one area reach another area's forms only through here and the
// open-forms registry, never by its header. Every form of the program is registered when it starts:
// a class asked for and not registered (or an operation its form does not offer) is a fault of the
// program, thrown as FormularioAusente.
namespace Formularios {

// A form or an operation the program asked for and does not have: a fault of the build, not of the
// user's input; its message names what is missing.
class FormularioAusente : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

using Fabrica = std::function<QWidget *()>;
// Opens (or brings to the front) the MDI form of a class; installed by the main window.
using Abridor = std::function<QWidget *(const QString &classe)>;

void Registrar(const QString &classe, Fabrica fabrica);
// A dialog its area keeps, one for the run: the factory gives that one; opening it gives it (not as
// an MDI child) for its operations, and showing it does not free it.
void RegistrarDialogo(const QString &classe, Fabrica fabrica);
void Remover(const QString &classe);
// The factory of the class; FormularioAusente when no area registered it.
Fabrica Obter(const QString &classe);
// Every class registered, in name order.
QStringList Classes();

void AbridorDefinir(Abridor abridor);
// The form opened through the main window (a kept dialog: the dialog itself).
QWidget *Abrir(const QString &classe);
// Opens the form, then runs one of the operations it registers while open (FormulariosAbertos).
QVariant AbrirExecutar(const QString &classe, const QString &operacao, const QVariantList &argumentos = {});
// Shows the dialog of a class modally (the main window's dialog actions; a screen that opens another
// area's search), after running the operation it offers while open, when one is named. The dialog
// is freed afterwards unless its area keeps it.
void Exibir(const QString &classe, const QString &operacao = {});
// Shows the dialog of a class modally with the properties given ("Titulo" ...), then frees it.
void ExibirCom(const QString &classe, const QVariantMap &propriedades);

} // namespace Formularios
