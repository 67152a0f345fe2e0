#pragma once

#include <QString>

class QWidget;

// Lays a bundled theme (a Designer file under ":/temas/", by the theme's name) out on an existing
// form, after its own controls were freed. The theme's root fills the form; our data-aware widgets
// are created by their class names; what the file sets that a widget does not know is ignored; a
// name already taken on the form is given to the class name followed by 1, 2, ... (the first free).
// Nothing happens without a form; a theme that is not bundled raises AppError.
void FormularioTemaCarregar(QWidget *formulario, const QString &tema);
