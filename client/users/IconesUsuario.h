#pragma once

#include <QIcon>

// The pictures in front of the entries of the user and group lists.
namespace IconesUsuario {

QIcon Usuario();
QIcon Grupo();

} // namespace IconesUsuario
